// Cloning within and between databases, inserting a drawing, purge, and
// reading and writing through the registered file handler.

#include "DbTestSupport.h"
#include "base/Utf.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace dbtest;

std::string kxtestRead(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

AcDbObjectId layerOf(AcDbObjectId entity) {
    return AcDbEntity::cast(kx::PeekObject(entity))->layerId();
}
std::wstring nameOf(AcDbObjectId record) {
    return AcDbSymbolTableRecord::cast(kx::PeekObject(record))->name();
}

// A floor drawing: a layer "AXIS" (red), a block "BUBBLE" with a circle on
// "AXIS", and in model space a line on "AXIS" and a reference to BUBBLE.
struct Source {
    AcDbDatabase db;
    AcDbObjectId axisLayer, bubble, line, ref;
    Source() {
        axisLayer = addLayer(db, L"AXIS");
        AcDbObjectPointer<AcDbLayerTableRecord> layer(axisLayer, AcDb::kForWrite);
        AcCmColor red;
        red.setColorIndex(1);
        layer->setColor(red);
        layer.close();
        bubble = addBlock(db, L"BUBBLE");
        auto* circle = new AcDbCircle({0, 0, 0}, {0, 0, 1}, 400);
        circle->setLayer(axisLayer);
        add(db, circle, bubble);
        auto* l = new AcDbLine({0, 0, 0}, {6000, 0, 0});
        l->setLayer(axisLayer);
        line = add(db, l);
        ref = add(db, new AcDbBlockReference({6000, 0, 0}, bubble));
    }
};

TEST(Clone, WblockCloneObjectsBringsTheRecordsAlong) {
    Source src;
    AcDbDatabase dest;
    // The destination already has an "axis" layer (green): it is kept.
    const AcDbObjectId destAxis = addLayer(dest, L"axis");
    AcDbObjectIdArray ids;
    ids.append(src.line);
    ids.append(src.ref);
    AcDbIdMapping map;
    ASSERT_EQ(src.db.wblockCloneObjects(ids, dest.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);

    AcDbIdPair pair(src.line, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_TRUE(pair.isCloned());
    EXPECT_TRUE(pair.isPrimary());
    const AcDbObjectId newLine = pair.value();
    EXPECT_EQ(newLine.database(), &dest);
    EXPECT_EQ(layerOf(newLine), destAxis) << "a record of the same name is used as it is";
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, destAxis, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 7) << "kDrcIgnore leaves it unchanged";
    layer->close();

    pair = AcDbIdPair(src.ref, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    auto* ref = AcDbBlockReference::cast(kx::PeekObject(pair.value()));
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->blockTableRecord().database(), &dest) << "the block came along";
    EXPECT_EQ(nameOf(ref->blockTableRecord()), L"BUBBLE");
    auto* block = AcDbBlockTableRecord::cast(kx::PeekObject(ref->blockTableRecord()));
    ASSERT_EQ(block->entityIds().size(), 1u);
    EXPECT_EQ(layerOf(block->entityIds()[0]), destAxis) << "and its contents point at the destination";

    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, dest.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ms->entityIds().size(), 2u);
    ms->close();
    EXPECT_EQ(src.db.wblockCloneObjects(ids, AcDbObjectId(), map, AcDb::kDrcIgnore),
              Acad::eInvalidOwnerObject);
}

TEST(Clone, ReplaceOverwritesRecordsOfTheSameName) {
    Source src;
    AcDbDatabase dest;
    const AcDbObjectId destAxis = addLayer(dest, L"AXIS");
    AcDbObjectIdArray ids;
    ids.append(src.line);
    AcDbIdMapping map;
    ASSERT_EQ(src.db.wblockCloneObjects(ids, dest.modelSpaceId(), map, AcDb::kDrcReplace), Acad::eOk);
    AcDbObjectPointer<AcDbLayerTableRecord> layer(destAxis, AcDb::kForRead);
    EXPECT_EQ(layer->color().colorIndex(), 1);
    EXPECT_EQ(layer->name(), L"AXIS");
}

TEST(Clone, DeepCloneStaysInTheDatabase) {
    Source src;
    AcDbObjectIdArray ids;
    ids.append(src.line);
    AcDbIdMapping map;
    const AcDbObjectId other = addBlock(src.db, L"OTHER");
    ASSERT_EQ(src.db.deepCloneObjects(ids, other, map), Acad::eOk);
    AcDbIdPair pair(src.line, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_EQ(layerOf(pair.value()), src.axisLayer) << "records stay shared";
    EXPECT_EQ(pair.value().handle() != src.line.handle(), true);
    AcDbDatabase dest;
    EXPECT_EQ(src.db.deepCloneObjects(ids, dest.modelSpaceId(), map), Acad::eWrongDatabase);
}

TEST(Clone, InsertMergesTablesAndTransforms) {
    Source src;
    addLayer(src.db, L"UNUSED");
    AcDbDatabase dest;
    const AcGeMatrix3d move = AcGeMatrix3d::translation({-1000, 0, 0});
    ASSERT_EQ(dest.insert(move, &src.db), Acad::eOk);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(dest.getLayerTable(layers), Acad::eOk);
    EXPECT_TRUE(layers->has(L"AXIS"));
    EXPECT_TRUE(layers->has(L"UNUSED")) << "every record comes, used or not";
    layers->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, dest.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(ms->entityIds().size(), 2u);
    auto* line = AcDbLine::cast(kx::PeekObject(ms->entityIds()[0]));
    ms->close();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(near(line->startPoint(), {-1000, 0, 0}));
    EXPECT_EQ(nameOf(line->layerId()), L"AXIS");
    EXPECT_EQ(line->layerId().database(), &dest);

    AcDbObjectId blockId;
    ASSERT_EQ(dest.insert(blockId, L"FLOOR1", &src.db), Acad::eOk);
    auto* block = AcDbBlockTableRecord::cast(kx::PeekObject(blockId));
    EXPECT_EQ(block->entityIds().size(), 2u);
    EXPECT_EQ(dest.insert(move, &dest), Acad::eSelfReference);
}

TEST(Clone, WblockMakesANewDrawing) {
    Source src;
    AcDbObjectIdArray ids;
    ids.append(src.line);
    AcDbDatabase* out = nullptr;
    ASSERT_EQ(src.db.wblock(out, ids, {100, 0, 0}), Acad::eOk);
    std::unique_ptr<AcDbDatabase> owned(out);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(ms->entityIds().size(), 1u);
    EXPECT_TRUE(near(AcDbLine::cast(kx::PeekObject(ms->entityIds()[0]))->startPoint(), {-100, 0, 0}))
        << "the base point becomes the origin";
    ms->close();
    AcDbDatabase* copy = nullptr;
    ASSERT_EQ(src.db.wblock(copy), Acad::eOk);
    std::unique_ptr<AcDbDatabase> ownedCopy(copy);
    EXPECT_TRUE(AcDbLayerTable::cast(kx::PeekObject(copy->layerTableId()))->has(L"AXIS"));
}

TEST(Purge, KeepsWhatIsReferred) {
    Source src;
    const AcDbObjectId unused = addLayer(src.db, L"UNUSED");
    const AcDbObjectId lonely = addBlock(src.db, L"LONELY");
    const AcDbObjectId app = addRegApp(src.db, L"NOBODY");
    AcDbObjectIdArray ids;
    for (AcDbObjectId id :
         {src.axisLayer, unused, src.db.layerZero(), src.bubble, lonely, app, src.db.modelSpaceId()})
        ids.append(id);
    ASSERT_EQ(src.db.purge(ids), Acad::eOk);
    EXPECT_EQ(ids.length(), 3);
    EXPECT_TRUE(ids.contains(unused));
    EXPECT_TRUE(ids.contains(lonely));
    EXPECT_TRUE(ids.contains(app));

    // Once the reference goes, its block becomes purgeable, then its layer.
    AcDbEntityPointer ref(src.ref, AcDb::kForWrite);
    ref->erase();
    ref.close();
    AcDbEntityPointer line(src.line, AcDb::kForWrite);
    line->erase();
    line.close();
    AcDbObjectIdArray again;
    again.append(src.bubble);
    again.append(src.axisLayer);
    src.db.purge(again);
    EXPECT_EQ(again.length(), 1) << "the circle in the block still uses the layer";
    EXPECT_TRUE(again.contains(src.bubble));
}

TEST(Files, ReadAndWriteGoThroughTheHandler) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "kx_db_files_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path good = dir / "good.dxf", bad = dir / "bad.dxf";
    std::ofstream(good) << "ok";
    std::ofstream(bad) << "broken";

    int writes = 0;
    kx::DrawingFileHandler handler;
    handler.read = [](AcDbDatabase& db, const std::wstring& path, std::wstring& message) {
        // A reader that adds its records and fails on "bad" half-way.
        auto* table = AcDbLayerTable::cast(kx::PeekObject(db.layerTableId()));
        EXPECT_FALSE(table->has(L"0")) << "reading starts from an empty database";
        db.headerVariables().setString(L"$CLAYER", 8, L"X");
        if (path.find(L"bad") != std::wstring::npos) {
            message = L"第 7 行：应为组码";
            return Acad::eDxfPartiallyRead;
        }
        return Acad::eOk;
    };
    handler.write = [&writes](AcDbDatabase&, const std::wstring& path, AcDb::AcDbDwgVersion, std::wstring&) {
        ++writes;
        std::ofstream(fs::path(path)) << "written";
        return Acad::eOk;
    };
    kx::SetDrawingFileHandler(handler);

    AcDbDatabase db(false, true);
    EXPECT_EQ(db.readDwgFile((dir / "none.dxf").wstring().c_str()), Acad::eFileNotFound);
    EXPECT_EQ(kx::LastDrawingFileMessage(), L"文件 " + (dir / "none.dxf").wstring() + L" 不存在");
    EXPECT_EQ(db.readDwgFile(bad.wstring().c_str()), Acad::eDxfPartiallyRead);
    EXPECT_EQ(kx::LastDrawingFileMessage(), L"第 7 行：应为组码");
    EXPECT_FALSE(db.headerVariables().has(L"$CLAYER")) << "nothing half-read stays";
    EXPECT_STREQ(db.originalFileName(), L"");

    ASSERT_EQ(db.readDwgFile(good.wstring().c_str()), Acad::eOk);
    EXPECT_EQ(db.originalFileName(), good.wstring());
    ASSERT_EQ(db.save(), Acad::eOk);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(fs::exists(dir / "good.bak")) << "the file saved over is kept as a backup";
    EXPECT_EQ(kxtestRead(dir / "good.bak"), "ok");
    kx::SetDrawingFileHandler({});
    EXPECT_EQ(db.save(), Acad::eNotImplementedYet);
    fs::remove_all(dir);
}

} // namespace

namespace {

using namespace dbtest;

TEST(Clone, DimensionStylesKeepTheirArrowBlocks) {
    AcDbDatabase src;
    const AcDbObjectId arrow = addBlock(src, L"_ARROW");
    add(src, new AcDbLine({0, 0, 0}, {1, 0, 0}), arrow);
    auto* style = new AcDbDimStyleTableRecord;
    style->setVariables({{140, "3.5"}, {343, arrow.handle().narrowText()}});
    const AcDbObjectId styleId = addRecord<AcDbDimStyleTable>(src, style, L"KX");
    AcDbObjectIdArray ids;
    ids.append(arrow);
    src.purge(ids);
    EXPECT_TRUE(ids.isEmpty()) << "a style's arrow block is in use";

    auto* dim = new AcDbAlignedDimension({0, 0, 0}, {10, 0, 0}, {5, 5, 0});
    dim->setDimensionStyle(styleId);
    const AcDbObjectId dimId = add(src, dim);
    AcDbDatabase dest;
    addBlock(dest, L"FILLER"); // handles of the two drawings differ from here on
    AcDbObjectIdArray one;
    one.append(dimId);
    AcDbIdMapping map;
    ASSERT_EQ(src.wblockCloneObjects(one, dest.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
    AcDbObjectId destStyle;
    ASSERT_EQ(AcDbDimStyleTable::cast(kx::PeekObject(dest.dimStyleTableId()))->getAt(L"KX", destStyle),
              Acad::eOk);
    auto* cloned = AcDbDimStyleTableRecord::cast(kx::PeekObject(destStyle));
    EXPECT_DOUBLE_EQ(cloned->dimtxt(), 3.5);
    AcDbObjectId destArrow;
    ASSERT_EQ(AcDbBlockTable::cast(kx::PeekObject(dest.blockTableId()))->getAt(L"_ARROW", destArrow),
              Acad::eOk);
    std::string handle;
    for (const kx::DxfTag& t : cloned->variables())
        if (t.code == 343)
            handle = t.value;
    EXPECT_EQ(handle, destArrow.handle().narrowText()) << "the handle names the cloned block";
}

} // namespace

namespace {

using namespace dbtest;

TEST(Clone, HandlesInKeptDxfDataFollowOrGo) {
    AcDbDatabase src;
    const AcDbObjectId layer = addLayer(src, L"L");
    auto* line = new AcDbLine({0, 0, 0}, {1, 0, 0});
    line->setLayer(layer);
    // 347 names the layer (it is cloned), 390 an object that is not.
    line->setForeignDxfTags({{440, "33554687"}, {347, layer.handle().narrowText()}, {390, "ABCDEF"}});
    const AcDbObjectId id = add(src, line);
    AcDbDatabase dest;
    addBlock(dest, L"FILLER");
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbIdMapping map;
    ASSERT_EQ(src.wblockCloneObjects(ids, dest.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
    AcDbIdPair pair(id, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    const auto* copy = AcDbEntity::cast(kx::PeekObject(pair.value()));
    const kx::DxfTags expected{{440, "33554687"}, {347, copy->layerId().handle().narrowText()}};
    EXPECT_EQ(copy->foreignDxfTags(), expected);
}

} // namespace

namespace {

using namespace dbtest;

TEST(Clone, ExtendedDataHandlesNameTheClones) {
    // A wall and an opening that names its wall by handle (1005).
    AcDbDatabase src;
    addRegApp(src, L"KX_MODEL");
    const AcDbObjectId wall = add(src, new AcDbLine({0, 0, 0}, {6000, 0, 0}));
    auto* opening = new AcDbLine({1000, 0, 0}, {1900, 0, 0});
    const std::wstring wallHandle = wall.handle().text();
    kx::RbPtr xd(acutBuildList(1001, L"KX_MODEL", 1000, L"DOOR", 1005, wallHandle.c_str(), 0));
    opening->setXData(xd.get());
    const AcDbObjectId door = add(src, opening);

    for (bool otherDatabase : {true, false}) {
        AcDbDatabase dest;
        addBlock(dest, L"FILLER");
        AcDbObjectIdArray ids;
        ids.append(wall);
        ids.append(door);
        AcDbIdMapping map;
        if (otherDatabase)
            ASSERT_EQ(src.wblockCloneObjects(ids, dest.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
        else
            ASSERT_EQ(src.deepCloneObjects(ids, src.modelSpaceId(), map), Acad::eOk);
        AcDbIdPair w(wall, AcDbObjectId(), false), d(door, AcDbObjectId(), false);
        ASSERT_TRUE(map.compute(w));
        ASSERT_TRUE(map.compute(d));
        kx::RbPtr back(kx::PeekObject(d.value())->xData(L"KX_MODEL"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::wstring(back->rbnext->rbnext->resval.rstring), w.value().handle().text())
            << (otherDatabase ? "across databases" : "within one");
    }
}

} // namespace

namespace {

// A polyline takes another's geometry, widths and closing included, and
// keeps what it is as an entity; nothing else is taken.
TEST(Clone, APolylineCopiesTheGeometryOfAnother) {
    AcDbPolyline source;
    source.addVertexAt(0, AcGePoint2d(0, 0), 0.5, 10, 20);
    source.addVertexAt(1, AcGePoint2d(100, 0));
    source.addVertexAt(2, AcGePoint2d(100, 50), -1);
    source.setClosed(true);
    source.setElevation(3);
    AcDbDatabase db;
    const AcDbObjectId layer = dbtest::addLayer(db, L"COLU");
    auto* target = new AcDbPolyline();
    target->addVertexAt(0, AcGePoint2d(7, 7));
    target->setLayer(layer);
    const AcDbObjectId id = dbtest::add(db, target);
    AcDbPolyline* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(open->copyFrom(&source), Acad::eNotOpenForWrite);
    open->close();
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(open->copyFrom(&source), Acad::eOk);
    EXPECT_EQ(open->numVerts(), 3u);
    EXPECT_TRUE(open->isClosed());
    EXPECT_EQ(open->elevation(), 3);
    double bulge = 0, start = 0, end = 0;
    open->getBulgeAt(2, bulge);
    open->getWidthsAt(0, start, end);
    EXPECT_EQ(bulge, -1);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 20);
    EXPECT_EQ(open->layerId(), layer);
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    EXPECT_EQ(open->copyFrom(&line), Acad::eWrongObjectType);
    EXPECT_EQ(open->numVerts(), 3u);
    open->close();
}

} // namespace
