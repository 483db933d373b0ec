// What a read drawing holds: the values of the fixture's entities, tables and
// objects as the database gives them, and what survives a write and a read.

#include "base/Utf.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDimension.h"
#include "db/AcDbHatch.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSpline.h"
#include "db/AcDbUnmodelledEntity.h"
#include "db/AcDbZombieEntity.h"
#include "db/AcDbBlockBegin.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbSolid.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfFile.h"
#include "tests/support/Drawing.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numbers>
#include <memory>

namespace fs = std::filesystem;

namespace {
std::unique_ptr<AcDbDatabase> readFixture(const char* name) {
    AcDbDatabase* db = nullptr;
    std::wstring msg;
    EXPECT_EQ(kx::dxf::ReadDxf(kxtest::FixtureDir() / "dxf" / name, db, msg), Acad::eOk) << kx::ToUtf8(msg);
    return std::unique_ptr<AcDbDatabase>(db);
}

std::unique_ptr<AcDbDatabase> writeAndRead(const AcDbDatabase& db) {
    const fs::path p = kxtest::ScratchDir() / "again.dxf";
    std::wstring msg;
    EXPECT_EQ(kx::dxf::WriteDxf(db, p, msg), Acad::eOk) << kx::ToUtf8(msg);
    AcDbDatabase* again = nullptr;
    EXPECT_EQ(kx::dxf::ReadDxf(p, again, msg), Acad::eOk) << kx::ToUtf8(msg);
    return std::unique_ptr<AcDbDatabase>(again);
}

// The entities of a block, by their class name, in order.
std::vector<const AcDbEntity*> entitiesOf(const AcDbDatabase& db, AcDbObjectId btrId) {
    std::vector<const AcDbEntity*> out;
    const auto* btr = AcDbBlockTableRecord::cast(kx::PeekObject(btrId));
    if (btr)
        for (AcDbObjectId id : btr->entityIds())
            if (const auto* e = AcDbEntity::cast(kx::PeekObject(id)))
                out.push_back(e);
    return out;
}

template <class T>
const T* first(const AcDbDatabase& db, int skip = 0) {
    for (const AcDbEntity* e : entitiesOf(db, db.modelSpaceId()))
        if (e->isA() == T::desc() && skip-- == 0)
            return static_cast<const T*>(e);
    return nullptr;
}

// The kinds kept as read have a class of their own each.
const AcDbUnmodelledEntity* unmodelled(const AcDbDatabase& db, int skip = 0) {
    for (const AcDbEntity* e : entitiesOf(db, db.modelSpaceId()))
        if (const auto* u = AcDbUnmodelledEntity::cast(e); u && skip-- == 0)
            return u;
    return nullptr;
}

std::wstring layerOf(const AcDbEntity& e) {
    const auto* rec = AcDbSymbolTableRecord::cast(kx::PeekObject(e.layerId()));
    return rec ? rec->name() : L"";
}
} // namespace

// The simple kinds, checked on the drawing as read and after a round trip.
TEST(DxfContent, SimpleEntitiesKeepTheirValues) {
    auto read = readFixture("entities_r2000.dxf");
    ASSERT_TRUE(read);
    auto again = writeAndRead(*read);
    ASSERT_TRUE(again);
    for (const AcDbDatabase* db : {read.get(), again.get()}) {
        const auto* line = first<AcDbLine>(*db);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->endPoint(), AcGePoint3d(6000, 0, 0));
        EXPECT_EQ(layerOf(*line), L"WALL");
        EXPECT_EQ(line->colorIndex(), 1);
        EXPECT_EQ(line->lineWeight(), AcDb::kLnWt030);
        resbuf* xd = line->xData(L"KX_MODEL");
        ASSERT_TRUE(xd);
        int n = 0;
        for (resbuf* rb = xd; rb; rb = rb->rbnext)
            ++n;
        EXPECT_EQ(n, 13); // 1001, 1000, 1071 x2, 1000, 1011 x2, 1040 x3, 1002, 1070, 1002
        EXPECT_EQ(xd->rbnext->rbnext->restype, 1071);
        EXPECT_EQ(xd->rbnext->rbnext->resval.rlong, 302);
        acutRelRb(xd);
        ASSERT_FALSE(line->extensionDictionary().isNull());
        const auto* xdict = AcDbDictionary::cast(kx::PeekObject(line->extensionDictionary()));
        ASSERT_TRUE(xdict);
        AcDbObjectId recId;
        ASSERT_EQ(xdict->getAt(L"WALLDATA", recId), Acad::eOk);
        const auto* xrec = AcDbXrecord::cast(kx::PeekObject(recId));
        ASSERT_TRUE(xrec);
        ASSERT_TRUE(xrec->data());
        EXPECT_STREQ(xrec->data()->resval.rstring, L"砼外墙");

        const auto* circle = first<AcDbCircle>(*db);
        ASSERT_TRUE(circle);
        EXPECT_TRUE(circle->color().isByColor());
        EXPECT_EQ(circle->color().red(), 0xFF);
        EXPECT_EQ(circle->color().green(), 0x80);

        // An arc whose normal is -Z: its centre is given in its own coordinates.
        const auto* arc = first<AcDbArc>(*db);
        ASSERT_TRUE(arc);
        EXPECT_EQ(arc->normal(), AcGeVector3d(0, 0, -1));
        EXPECT_EQ(arc->center(), AcGePoint3d(0, 0, -5));
        EXPECT_NEAR(arc->startAngle(), 30 * std::numbers::pi / 180, 1e-12);

        const auto* ellipse = first<AcDbEllipse>(*db);
        ASSERT_TRUE(ellipse);
        EXPECT_DOUBLE_EQ(ellipse->radiusRatio(), 0.5);
        EXPECT_DOUBLE_EQ(ellipse->endParam(), std::numbers::pi);

        const auto* text = first<AcDbText>(*db);
        ASSERT_TRUE(text);
        EXPECT_STREQ(text->textStringConst(), L"KL1(2) 300x600");
        EXPECT_NEAR(text->rotation(), std::numbers::pi / 2, 1e-12);
        EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
        EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
        EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid);
        const auto* style = AcDbTextStyleTableRecord::cast(kx::PeekObject(text->textStyle()));
        ASSERT_TRUE(style);
        EXPECT_EQ(style->name(), L"HZ");
        EXPECT_STREQ(style->bigFontFileName(), L"hztxt.shx");
        EXPECT_NEAR(style->obliquingAngle(), 15 * std::numbers::pi / 180, 1e-12);

        // Paper space keeps its entity.
        EXPECT_EQ(entitiesOf(*db, db->paperSpaceId()).size(), 1u);
    }
}

// The kinds with lists and followers, as read and after a round trip.
TEST(DxfContent, ComplexEntitiesKeepTheirData) {
    auto read = readFixture("entities_r2000.dxf");
    ASSERT_TRUE(read);
    auto again = writeAndRead(*read);
    ASSERT_TRUE(again);
    for (const AcDbDatabase* db : {read.get(), again.get()}) {
        // A wall drawn as a wide polyline keeps its width and bulge.
        const auto* wall = first<AcDbPolyline>(*db);
        ASSERT_TRUE(wall);
        double width = 0, bulge = 0;
        ASSERT_EQ(wall->getConstantWidth(width), Acad::eOk);
        EXPECT_DOUBLE_EQ(width, 240);
        wall->getBulgeAt(1, bulge);
        EXPECT_DOUBLE_EQ(bulge, 0.5);
        const auto* tapered = first<AcDbPolyline>(*db, 1);
        ASSERT_TRUE(tapered);
        double s = 0, e = 0;
        tapered->getWidthsAt(1, s, e);
        EXPECT_DOUBLE_EQ(s, 20);
        EXPECT_DOUBLE_EQ(e, 10);
        EXPECT_DOUBLE_EQ(tapered->elevation(), 12.5);
        EXPECT_TRUE(tapered->isClosed());

        const auto* poly2d = first<AcDb2dPolyline>(*db);
        ASSERT_TRUE(poly2d);
        const auto vertices = poly2d->vertices();
        ASSERT_EQ(vertices.size(), 3u);
        EXPECT_DOUBLE_EQ(vertices[1]->bulge(), 1.0);
        EXPECT_DOUBLE_EQ(vertices[0]->startWidth(), 5.0);
        ASSERT_TRUE(first<AcDb3dPolyline>(*db));
        EXPECT_EQ(first<AcDb3dPolyline>(*db)->vertices().size(), 2u);

        const auto* spline = first<AcDbSpline>(*db);
        ASSERT_TRUE(spline);
        EXPECT_EQ(spline->numControlPoints(), 4);
        EXPECT_EQ(spline->degree(), 3);

        // Both loop forms, every edge kind, the pattern line and the seed.
        const auto* hatch = first<AcDbHatch>(*db);
        ASSERT_TRUE(hatch);
        ASSERT_EQ(hatch->numLoops(), 2);
        EXPECT_TRUE(hatch->loopAt(0).isPolyline());
        ASSERT_EQ(hatch->loopAt(0).bulges.size(), 4u);
        EXPECT_DOUBLE_EQ(hatch->loopAt(0).bulges[2], 0.5);
        ASSERT_EQ(hatch->loopAt(1).edges.size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(hatch->loopAt(1).edges[k].type, k + 1);
        EXPECT_NEAR(hatch->loopAt(1).edges[1].startAngle, 1.5 * std::numbers::pi, 1e-12);
        EXPECT_EQ(hatch->loopAt(1).edges[3].knots.size(), 6u);
        EXPECT_STREQ(hatch->patternName(), L"ANSI31");
        ASSERT_EQ(hatch->numPatternDefinitions(), 1);
        EXPECT_DOUBLE_EQ(hatch->patternDefinitions()[0].offset.y, 2.2);
        ASSERT_EQ(hatch->numSeedPoints(), 1);
        EXPECT_EQ(hatch->getSeedPointAt(0), AcGePoint2d(50, 50));

        // Contents continued in 3 groups come back whole.
        const auto* mtext = first<AcDbMText>(*db);
        ASSERT_TRUE(mtext);
        const std::wstring contents = mtext->contentsConst();
        EXPECT_EQ(contents,
                  std::wstring(250, L'A') + std::wstring(250, L'B') + L"{\\fSimSun|b0;end}\\Pline two");
        EXPECT_EQ(mtext->attachment(), AcDbMText::kTopLeft);
        EXPECT_EQ(mtext->flowDirection(), AcDbMText::kByStyle);

        // The reference with its attribute, mirrored; the grid form.
        const auto* ref = first<AcDbBlockReference>(*db);
        ASSERT_TRUE(ref);
        EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, -1.0);
        ASSERT_EQ(ref->attributeCount(), 1);
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        const auto* att = AcDbAttribute::cast(kx::PeekObject(it->objectId()));
        ASSERT_TRUE(att);
        EXPECT_STREQ(att->tagConst(), L"NO");
        EXPECT_STREQ(att->textStringConst(), L"M1021");
        const auto* grid = first<AcDbMInsertBlock>(*db);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->columns(), 3);
        EXPECT_EQ(grid->rows(), 2);
        EXPECT_DOUBLE_EQ(grid->rowSpacing(), 900);

        // The dimension keeps its block and its style override.
        const auto* dim = first<AcDbRotatedDimension>(*db);
        ASSERT_TRUE(dim);
        const auto* block = AcDbBlockTableRecord::cast(kx::PeekObject(dim->dimBlockId()));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->name(), L"*D1");
        EXPECT_EQ(block->entityIds().size(), 2u);
        EXPECT_DOUBLE_EQ(dim->dimlfac(), 2.0);
        EXPECT_EQ(dim->xLine2Point(), AcGePoint3d(3600, 0, 0));

        const auto* region = first<AcDbRegion>(*db);
        ASSERT_TRUE(region);
        ASSERT_EQ(region->acisData().size(), 2u);
        EXPECT_EQ(region->acisData()[1], "@7 unknown 0 continued");

        // The built-in kinds the database does not model keep their names
        // and groups, under class names of their own: no entity of a
        // missing application.
        EXPECT_FALSE(first<AcDbZombieEntity>(*db));
        const auto* leader = unmodelled(*db);
        ASSERT_TRUE(leader);
        EXPECT_STREQ(leader->isA()->name(), L"AcDbLeader");
        EXPECT_EQ(leader->dxfName(), L"LEADER");
        const auto* wipeout = unmodelled(*db, 1);
        ASSERT_TRUE(wipeout);
        EXPECT_STREQ(wipeout->isA()->name(), L"AcDbWipeout");
        EXPECT_EQ(wipeout->dxfName(), L"WIPEOUT");
        EXPECT_EQ(wipeout->foreignDxfTags().size(), 26u); // the subclass marker and its 25 groups
    }
}

TEST(DxfContent, TablesKeepFlagsAndHandles) {
    auto db = readFixture("entities_r2000.dxf");
    ASSERT_TRUE(db);
    const auto* layers = AcDbLayerTable::cast(kx::PeekObject(db->layerTableId()));
    ASSERT_TRUE(layers);
    AcDbObjectId id;
    ASSERT_EQ(layers->getAt(L"OFF", id), Acad::eOk);
    const auto* off = AcDbLayerTableRecord::cast(kx::PeekObject(id));
    EXPECT_TRUE(off->isOff());
    EXPECT_TRUE(off->isFrozen());
    EXPECT_EQ(off->color().colorIndex(), 5);
    ASSERT_EQ(layers->getAt(L"DOOR", id), Acad::eOk);
    // Extended data on a table record.
    resbuf* xd = kx::PeekObject(id)->xData(L"KX_MODEL");
    ASSERT_TRUE(xd);
    EXPECT_STREQ(xd->rbnext->resval.rstring, L"door layer");
    acutRelRb(xd);
    EXPECT_TRUE(AcDbLayerTableRecord::cast(kx::PeekObject(id))->isLocked());
    ASSERT_EQ(layers->getAt(L"AXIS", id), Acad::eOk);
    const auto* lt = AcDbLinetypeTableRecord::cast(
        kx::PeekObject(AcDbLayerTableRecord::cast(kx::PeekObject(id))->linetypeObjectId()));
    ASSERT_TRUE(lt);
    EXPECT_EQ(lt->name(), L"DASHDOT");
    EXPECT_EQ(lt->numDashes(), 4);
    EXPECT_DOUBLE_EQ(lt->dashLengthAt(1), -0.2);
    // Handles are the file's: the root dictionary is C, the layer table 2.
    EXPECT_EQ(db->namedObjectsDictionaryId().handle().value(), 0xCu);
    EXPECT_EQ(db->layerTableId().handle().value(), 0x2u);
    AcDbObjectId scale;
    ASSERT_EQ(db->getAcDbObjectId(scale, false, AcDbHandle(0xE002)), Acad::eOk);
    EXPECT_NE(kx::PeekObject(scale), nullptr);
    // The handle seed is above every handle.
    AcDbObjectIdArray all;
    kx::AllObjectIds(db.get(), all);
    for (int i = 0; i < all.length(); ++i)
        EXPECT_LT(all[i].handle().value(), db->handseed().value());
}

TEST(DxfContent, CodePagesAndEscapesDecode) {
    auto db = readFixture("codepage_gbk.dxf");
    ASSERT_TRUE(db);
    const auto* text = first<AcDbText>(*db);
    ASSERT_TRUE(text);
    EXPECT_STREQ(text->textStringConst(), L"卫生间");
    EXPECT_EQ(layerOf(*text), L"墙体");
    const auto* escaped = first<AcDbText>(*db, 1);
    ASSERT_TRUE(escaped);
    EXPECT_STREQ(escaped->textStringConst(), L"卧室 墙");
    // Written as UTF-8 and read back the same.
    auto again = writeAndRead(*db);
    ASSERT_TRUE(again);
    EXPECT_STREQ(first<AcDbText>(*again)->textStringConst(), L"卫生间");
    EXPECT_EQ(layerOf(*first<AcDbText>(*again)), L"墙体");
}

TEST(DxfContent, SharedCodePageVariantsReadAlike) {
    KX_REQUIRE_SHARED();
    const fs::path dir = kxtest::SharedDir() / "drawings" / "features";
    std::map<std::string, std::wstring> texts;
    for (const char* name : {"features_R2000_gbk.dxf", "features_R2000_uescape.dxf", "features_R2010.dxf"}) {
        AcDbDatabase* raw = nullptr;
        std::wstring msg;
        ASSERT_EQ(kx::dxf::ReadDxf(dir / name, raw, msg), Acad::eOk) << kx::ToUtf8(msg);
        std::unique_ptr<AcDbDatabase> db(raw);
        std::wstring all;
        for (const AcDbEntity* e : entitiesOf(*db, db->modelSpaceId()))
            if (const auto* t = AcDbText::cast(e))
                all += std::wstring(t->textStringConst()) + L"|";
        texts[name] = all;
    }
    EXPECT_NE(texts["features_R2010.dxf"].find(L"卫生间"), std::wstring::npos)
        << kx::ToUtf8(texts["features_R2010.dxf"]);
    EXPECT_EQ(texts["features_R2000_gbk.dxf"], texts["features_R2010.dxf"]);
    EXPECT_EQ(texts["features_R2000_uescape.dxf"], texts["features_R2010.dxf"]);
}

// What the database has no place for comes back in its place in the file.
TEST(DxfContent, UnknownTablesObjectsSectionsAndVariablesAreWrittenBack) {
    std::string text;
    auto tag = [&](int code, std::string_view value) {
        text += std::to_string(code);
        text += '\n';
        text += value;
        text += '\n';
    };
    for (auto [c, v] : std::initializer_list<std::pair<int, std::string_view>>{
             {0, "SECTION"},  {2, "HEADER"},           {9, "$ACADVER"},
             {1, "AC1015"},   {9, "$KXCUSTOM"},        {70, "7"},
             {0, "ENDSEC"},   {0, "SECTION"},          {2, "TABLES"},
             {0, "TABLE"},    {2, "KXTABLE"},          {5, "90"},
             {70, "1"},       {0, "KXENTRY"},          {2, "ONE"},
             {0, "ENDTAB"},   {0, "ENDSEC"},           {0, "SECTION"},
             {2, "ENTITIES"}, {0, "ENDSEC"},           {0, "SECTION"},
             {2, "OBJECTS"},  {0, "DICTIONARY"},       {5, "C"},
             {330, "0"},      {100, "AcDbDictionary"}, {3, "THING"},
             {350, "91"},     {0, "KXTHING"},          {5, "91"},
             {330, "C"},      {100, "KxThing"},        {1, "payload"},
             {0, "ENDSEC"},   {0, "SECTION"},          {2, "THUMBNAILIMAGE"},
             {90, "3"},       {310, "ABCDEF"},         {0, "ENDSEC"},
             {0, "EOF"}})
        tag(c, v);
    AcDbDatabase* raw = nullptr;
    std::wstring msg;
    ASSERT_EQ(kx::dxf::ReadDxfBytes(text, L"t.dxf", raw, msg), Acad::eOk) << kx::ToUtf8(msg);
    std::unique_ptr<AcDbDatabase> db(raw);
    const fs::path out = kxtest::ScratchDir() / "out.dxf";
    ASSERT_EQ(kx::dxf::WriteDxf(*db, out, msg), Acad::eOk) << kx::ToUtf8(msg);
    const std::string written = kxtest::ReadFile(out);
    for (const char* expected :
         {"  9\n$KXCUSTOM\n 70\n7\n", "  0\nTABLE\n  2\nKXTABLE\n", "  0\nKXENTRY\n  2\nONE\n",
          "  3\nTHING\n350\n91\n", "  0\nKXTHING\n  5\n91\n330\nC\n100\nKxThing\n  1\npayload\n",
          "  2\nTHUMBNAILIMAGE\n 90\n3\n310\nABCDEF\n"})
        EXPECT_NE(written.find(expected), std::string::npos) << expected;
}

// A space large enough to be formatted on several threads comes out as one
// thread writes it, with attributes and with a kind that is always written on
// the caller's thread (faces) among the others.
TEST(DxfContent, LargeSpacesAreWrittenAsOneThreadWritesThem) {
    kxtest::Drawing drawing;
    drawing.Layer(L"墙体");
    const AcDbObjectId door = drawing.Block(L"门M1");
    for (int i = 0; i < 45000; ++i) {
        const double x = 500000.0 + (i % 300) * 3600.0 + i * 1e-3, y = (i / 300) * 3000.0;
        switch (i % 6) {
        case 0:
            drawing.Line(x, y, x + 3600, y + 0.25, L"墙体");
            break;
        case 1:
            drawing.Polyline({{x, y, 0}, {x + 100, y + 240, 0}, {x + 200, y, 0.5}, {x + 300, y + 240, 0}},
                             L"墙体", i % 4 == 1);
            break;
        case 2:
            drawing.Text(x, y, i % 12 == 2 ? L"卧室" : L"M1021");
            break;
        case 3: {
            AcDbBlockReference* ref = nullptr;
            ASSERT_EQ(acdbOpenObject(ref, drawing.Insert(door, x, y), AcDb::kForWrite), Acad::eOk);
            ref->appendAttribute(new AcDbAttribute(AcGePoint3d(x, y + 100, 0), L"M1", L"NO"));
            ref->close();
            break;
        }
        case 4:
            if (i % 5000 == 4)
                drawing.Add(new AcDbFace(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1, y, 0),
                                         AcGePoint3d(x + 1, y + 1, 0), AcGePoint3d(x, y + 1, 0)));
            else
                drawing.Circle(x, y, 400);
            break;
        default:
            drawing.MText(x, y, L"{\\fSimSun;说明}\\P1. 尺寸以毫米计");
        }
    }
    ASSERT_TRUE(drawing.ok());
    const fs::path dir = kxtest::ScratchDir();
    kx::dxf::SetWriterThreads(1);
    ASSERT_TRUE(drawing.Save(dir / "one.dxf"));
    kx::dxf::SetWriterThreads(4);
    ASSERT_TRUE(drawing.Save(dir / "four.dxf"));
    kx::dxf::SetWriterThreads(0);
    const std::string one = kxtest::ReadFile(dir / "one.dxf"), four = kxtest::ReadFile(dir / "four.dxf");
    ASSERT_GT(one.size(), 4u << 20);
    EXPECT_EQ(one.size(), four.size());
    const auto diff = std::mismatch(one.begin(), one.end(), four.begin(), four.end());
    EXPECT_TRUE(diff.first == one.end())
        << "first difference at byte " << (diff.first - one.begin()) << ": "
        << std::string(diff.first, diff.first + std::min<std::ptrdiff_t>(80, one.end() - diff.first));
}

namespace {
// A large drawing as a file holds it: thousands of blocks and a large model
// space, with records among them that are written on the caller's thread
// (an old-style polyline with its vertices, a kind no reader models, a
// reference that needs a handle of the writer's), in UTF-8 or, before R2007,
// in a code page.
std::string largeDrawingText(bool codePage) {
    std::string t;
    std::uint64_t handle = 0x100;
    auto tag = [&](int code, std::string_view value) {
        t += std::to_string(code);
        t += '\n';
        t += value;
        t += '\n';
    };
    auto num = [&](int code, double value) { tag(code, std::to_string(value)); };
    auto head = [&](const char* kind, const char* layer) {
        tag(0, kind);
        char hex[24];
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(handle++));
        tag(5, hex);
        tag(8, layer);
    };
    const std::string room = codePage ? "\xCE\xD4\xCA\xD2" : "卧室"; // the same word in GBK and UTF-8
    auto numbered = [](std::string_view prefix, int n) {
        std::string out(prefix);
        out += std::to_string(n);
        return out;
    };
    auto entity = [&](int i, double x, double y) {
        switch (i % 5) {
        case 0:
            head("LINE", "WALL");
            num(10, x), num(20, y), num(30, 0), num(11, x + 3600), num(21, y + 0.25), num(31, 0);
            break;
        case 1:
            head("LWPOLYLINE", "WALL");
            tag(90, "3"), tag(70, "1");
            num(10, x), num(20, y), num(10, x + 240), num(20, y), num(10, x + 240), num(20, y + 900);
            break;
        case 2:
            head("TEXT", "TEXT");
            num(10, x), num(20, y), num(30, 0), num(40, 250), tag(1, numbered(room, i));
            break;
        case 3:
            head("CIRCLE", "0");
            num(10, x), num(20, y), num(30, 0), num(40, 400);
            break;
        default:
            head("INSERT", "DOOR");
            tag(2, numbered("B", i % 3000));
            num(10, x), num(20, y), num(30, 0);
        }
    };
    auto oldPolyline = [&](double x, double y) {
        head("POLYLINE", "WALL");
        tag(66, "1"), num(10, 0), num(20, 0), num(30, 0), tag(70, "1");
        for (int v = 0; v < 3; ++v) {
            head("VERTEX", "WALL");
            num(10, x + v * 100), num(20, y + (v % 2) * 240), num(30, 0);
        }
        head("SEQEND", "WALL");
    };
    // A reference that says attributes follow, with none and no SEQEND: the
    // writer gives the SEQEND it writes a handle of its own.
    auto lonelyReference = [&](double x, double y) {
        head("INSERT", "DOOR");
        tag(66, "1"), tag(2, "B7"), num(10, x), num(20, y), num(30, 0);
    };
    auto unknown = [&](double x, double y) {
        head("KXWIDGET", "0");
        tag(100, "AcDbEntity"), tag(100, "KxWidget"), num(10, x), num(20, y), num(30, 0), tag(1, "payload");
    };
    tag(0, "SECTION"), tag(2, "HEADER"), tag(9, "$ACADVER"), tag(1, codePage ? "AC1015" : "AC1032");
    if (codePage)
        tag(9, "$DWGCODEPAGE"), tag(3, "ANSI_936");
    tag(0, "ENDSEC"), tag(0, "SECTION"), tag(2, "BLOCKS");
    for (int b = 0; b < 3000; ++b) {
        const std::string name = numbered("B", b);
        head("BLOCK", "0");
        tag(2, name), tag(70, "0"), num(10, 0), num(20, 0), num(30, 0), tag(3, name), tag(1, "");
        for (int i = 0; i < 12; ++i)
            entity(i % 4, i * 10.0, b * 1.0); // no references: a block holds no copy of itself
        if (b == 900)
            oldPolyline(0, 0);
        if (b == 2100)
            unknown(0, 0);
        if (b == 2500)
            lonelyReference(0, 0);
        head("ENDBLK", "0");
    }
    tag(0, "ENDSEC"), tag(0, "SECTION"), tag(2, "ENTITIES");
    for (int i = 0; i < 60000; ++i) {
        const double x = 500000.0 + (i % 300) * 3600.0 + i * 1e-3, y = (i / 300) * 3000.0;
        if (i == 21000)
            oldPolyline(x, y);
        if (i == 43000)
            unknown(x, y);
        if (i == 52000)
            lonelyReference(x, y);
        entity(i, x, y);
    }
    tag(0, "ENDSEC"), tag(0, "EOF");
    return t;
}
} // namespace

// A drawing read from a file, with more pieces in its blocks and its model
// space than the helper threads keep in hand at once, comes out as one thread
// writes it, whatever the number of threads, in UTF-8 and in a code page.
TEST(DxfContent, LargeDrawingsReadFromFilesAreWrittenAsOneThreadWritesThem) {
    for (const bool codePage : {false, true}) {
        SCOPED_TRACE(codePage ? "ANSI_936" : "UTF-8");
        AcDbDatabase* raw = nullptr;
        std::wstring msg;
        ASSERT_EQ(kx::dxf::ReadDxfBytes(largeDrawingText(codePage), L"large.dxf", raw, msg), Acad::eOk)
            << kx::ToUtf8(msg);
        std::unique_ptr<AcDbDatabase> db(raw);
        const fs::path dir = kxtest::ScratchDir();
        std::map<unsigned, std::string> written;
        for (const unsigned threads : {1u, 3u, 8u}) {
            kx::dxf::SetWriterThreads(threads);
            const fs::path out = dir / (std::to_string(threads) + "threads.dxf");
            ASSERT_EQ(kx::dxf::WriteDxf(*db, out, msg), Acad::eOk) << kx::ToUtf8(msg);
            written[threads] = kxtest::ReadFile(out);
        }
        kx::dxf::SetWriterThreads(0);
        const std::string& one = written[1];
        ASSERT_GT(one.size(), 8u << 20);
        EXPECT_NE(one.find(codePage ? "\xCE\xD4\xCA\xD2"
                                      "43002"
                                    : "卧室43002"),
                  std::string::npos);
        EXPECT_NE(one.find("  0\nKXWIDGET\n"), std::string::npos);
        EXPECT_NE(one.find("  0\nVERTEX\n"), std::string::npos);
        for (const unsigned threads : {3u, 8u}) {
            const std::string& other = written[threads];
            EXPECT_EQ(one.size(), other.size()) << threads << " threads";
            const auto diff = std::mismatch(one.begin(), one.end(), other.begin(), other.end());
            EXPECT_TRUE(diff.first == one.end())
                << threads << " threads, first difference at byte " << (diff.first - one.begin()) << ": "
                << std::string(diff.first, diff.first + std::min<std::ptrdiff_t>(80, one.end() - diff.first));
        }
    }
}

// The database's own file calls come to this reader and writer.
TEST(DxfContent, DatabaseFileCallsReadAndWriteDxf) {
    AcDbDatabase db(false, true);
    const fs::path source = kxtest::FixtureDir() / "dxf" / "entities_r2000.dxf";
    ASSERT_EQ(db.readDwgFile(source.wstring().c_str()), Acad::eOk)
        << kx::ToUtf8(kx::LastDrawingFileMessage());
    ASSERT_TRUE(first<AcDbLine>(db));
    const fs::path out = kxtest::ScratchDir() / "saved.dxf";
    ASSERT_EQ(db.saveAs(out.wstring().c_str(), false), Acad::eOk) << kx::ToUtf8(kx::LastDrawingFileMessage());
    // In the version it was read in.
    EXPECT_TRUE(kxtest::ReadFile(out).starts_with("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"));

    const fs::path broken = kxtest::ScratchDir() / "broken.dxf";
    kxtest::WriteFile(broken, kxtest::ReadFile(source).substr(0, 5000));
    AcDbDatabase other(false, true);
    EXPECT_NE(other.readDwgFile(broken.wstring().c_str()), Acad::eOk);
    EXPECT_NE(kx::LastDrawingFileMessage().find(L"文件不完整"), std::wstring::npos)
        << kx::ToUtf8(kx::LastDrawingFileMessage());
}
