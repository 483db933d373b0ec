// What other programs write that the reference does not say, read as they
// mean it and written back as it came: one small drawing of the fixture
// generator each (tests/fixtures/dxf/fidelity), checked in the database and
// in the file written.

#include "base/Utf.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/Resbuf.h"
#include "dxf/DxfFile.h"
#include "tests/support/Drawing.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Db = std::unique_ptr<AcDbDatabase>;

Db readPath(const fs::path& p) {
    return kxtest::ReadDrawing(p);
}

fs::path fixture(const char* name) {
    return kxtest::FixtureDir() / "dxf" / "fidelity" / name;
}

// The drawing written to a scratch file, and that file's text.
std::string written(const AcDbDatabase& db, const fs::path& p) {
    std::wstring msg;
    EXPECT_EQ(kx::dxf::WriteDxf(db, p, msg), Acad::eOk) << kx::ToUtf8(msg);
    return kxtest::ReadFile(p);
}

// A record of a written file: its type and its groups, values as written.
struct Rec {
    std::string type;
    std::vector<std::pair<int, std::string>> tags;
    int count(int code) const {
        int n = 0;
        for (const auto& t : tags)
            n += t.first == code;
        return n;
    }
    std::string value(int code) const {
        for (const auto& t : tags)
            if (t.first == code)
                return t.second;
        return "<none>";
    }
    bool has(int code, const std::string& v) const {
        for (const auto& t : tags)
            if (t.first == code && t.second == v)
                return true;
        return false;
    }
};

std::vector<Rec> records(const std::string& text) {
    std::vector<Rec> out;
    std::size_t pos = 0;
    auto line = [&]() {
        const std::size_t end = text.find('\n', pos);
        std::string l = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        return l;
    };
    while (pos < text.size()) {
        const int code = std::stoi(line());
        const std::string value = line();
        if (code == 0)
            out.push_back({value, {}});
        else if (!out.empty())
            out.back().tags.emplace_back(code, value);
    }
    return out;
}

std::vector<Rec> ofType(const std::vector<Rec>& all, const std::string& type) {
    std::vector<Rec> out;
    for (const Rec& r : all)
        if (r.type == type)
            out.push_back(r);
    return out;
}

template <class T>
std::vector<const T*> modelSpace(const AcDbDatabase& db) {
    return kxtest::ModelSpaceOf<T>(db);
}

// A fixture read, written and read again: the database read, the copy's text
// and the copy read.
struct Copied {
    Db db, again;
    std::string copy;
};

Copied readWriteRead(const char* name) {
    Copied c;
    const fs::path copyPath = kxtest::ScratchDir() / "copy.dxf";
    c.db = readPath(fixture(name));
    if (!c.db)
        return c;
    c.copy = written(*c.db, copyPath);
    c.again = readPath(copyPath);
    return c;
}

AcDbObjectId recordId(AcDbObjectId tableId, const wchar_t* name) {
    AcDbObjectId id;
    if (const auto* t = AcDbSymbolTable::cast(kx::PeekObject(tableId)))
        t->getAt(name, id);
    return id;
}

constexpr double kPi = std::numbers::pi;
} // namespace

// Complex linetypes load their shapes through text styles without names;
// a drawing may hold several, and the linetype points at its own.
TEST(DxfFidelity, UnnamedShapeFileStylesAreKept) {
    Db db = readPath(fixture("shape_styles.dxf"));
    ASSERT_TRUE(db);
    const auto* styles = AcDbSymbolTable::cast(kx::PeekObject(db->textStyleTableId()));
    std::vector<const AcDbTextStyleTableRecord*> unnamed;
    for (AcDbObjectId id : styles->recordIds())
        if (const auto* s = AcDbTextStyleTableRecord::cast(kx::PeekObject(id)); s && s->name().empty())
            unnamed.push_back(s);
    ASSERT_EQ(unnamed.size(), 2u);
    EXPECT_TRUE(unnamed[0]->isShapeFile());
    EXPECT_EQ(std::wstring(unnamed[0]->fileName()), L"ltypeshp.shx");
    EXPECT_EQ(std::wstring(unnamed[1]->fileName()), L"gdt.shx");
    const auto* batting =
        AcDbLinetypeTableRecord::cast(kx::PeekObject(recordId(db->linetypeTableId(), L"BATTING")));
    ASSERT_TRUE(batting);
    EXPECT_EQ(batting->shapeStyleAt(0), unnamed[0]->objectId());

    const auto copy = records(written(*db, kxtest::ScratchDir() / "copy.dxf"));
    int written = 0;
    for (const Rec& r : ofType(copy, "STYLE"))
        written += r.has(2, "") && r.has(70, "1");
    EXPECT_EQ(written, 2);
}

// Extended records and objects hold any group code in their data: 1000 and
// up, braces of their own, references. Only 1001 starts extended data.
TEST(DxfFidelity, ObjectDataHoldsAnyGroupCode) {
    Db db = readPath(fixture("object_data.dxf"));
    ASSERT_TRUE(db);
    const auto* root = AcDbDictionary::cast(kx::PeekObject(db->namedObjectsDictionaryId()));
    ASSERT_TRUE(root);
    AcDbObjectId plainId;
    ASSERT_EQ(root->getAt(L"KX_PLAIN", plainId), Acad::eOk);
    const auto* plain = AcDbXrecord::cast(kx::PeekObject(plainId));
    ASSERT_TRUE(plain);
    std::vector<int> codes;
    for (const resbuf* rb = plain->data(); rb; rb = rb->rbnext)
        codes.push_back(rb->restype);
    EXPECT_EQ(codes, (std::vector<int>{1, 1000, 1071, 1070, 1040, 1010, 1000}));
    EXPECT_EQ(plain->data()->rbnext->rbnext->resval.rlong, 70000);

    const auto copy = records(written(*db, kxtest::ScratchDir() / "copy.dxf"));
    const auto xrecords = ofType(copy, "XRECORD");
    ASSERT_EQ(xrecords.size(), 2u);
    EXPECT_TRUE(xrecords[1].has(102, "{ATTRRECORD") && xrecords[1].has(102, "ATTRRECORD}"))
        << "braces of the data";
    const auto dyn = ofType(copy, "ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION");
    ASSERT_EQ(dyn.size(), 1u);
    EXPECT_EQ(dyn[0].count(1071), 2);
    EXPECT_TRUE(dyn[0].has(1001, "ACAD") && dyn[0].has(1000, "kept"));
}

// LibreCAD names a dimension style's text style (340) by its name: the
// style it names is the one, and the copy names it by handle.
TEST(DxfFidelity, DimensionStyleNamingItsTextStyleByName) {
    Db db = readPath(fixture("dimstyle_by_name.dxf"));
    ASSERT_TRUE(db);
    const AcDbObjectId standard = recordId(db->textStyleTableId(), L"Standard");
    const auto* dimstyle =
        AcDbDimStyleTableRecord::cast(kx::PeekObject(recordId(db->dimStyleTableId(), L"Standard")));
    ASSERT_TRUE(dimstyle);
    EXPECT_EQ(dimstyle->dimtxsty(), standard);
    const auto copy = records(written(*db, kxtest::ScratchDir() / "copy.dxf"));
    const auto dimstyles = ofType(copy, "DIMSTYLE");
    ASSERT_EQ(dimstyles.size(), 1u);
    EXPECT_EQ(dimstyles[0].value(340), standard.handle().narrowText());
}

// A block name in a code page is decoded once, so that its references find it.
TEST(DxfFidelity, BlockNamesInACodePage) {
    struct Case {
        const char* file;
        std::wstring name;
        std::string bytes; // the name as the file and its copy hold it
    } cases[] = {
        {"block_names_gbk.dxf", L"门M1", "\xC3\xC5M1"},
        {"block_names_1252.dxf", L"Tür", "T\xFCr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Db db = readPath(fixture(c.file));
        ASSERT_TRUE(db);
        const auto refs = modelSpace<AcDbBlockReference>(*db);
        ASSERT_EQ(refs.size(), 1u);
        const auto* block = AcDbBlockTableRecord::cast(kx::PeekObject(refs[0]->blockTableRecord()));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->name(), c.name);
        EXPECT_EQ(block->entityIds().size(), 1u);
        // Written in the drawing's version and code page.
        const std::string copy = written(*db, kxtest::ScratchDir() / "copy.dxf");
        EXPECT_NE(copy.find("$ACADVER\n  1\nAC1015\n"), std::string::npos);
        EXPECT_NE(copy.find("  2\n" + c.bytes + "\n"), std::string::npos);
        EXPECT_EQ(copy.find(kx::ToUtf8(c.name)), std::string::npos) << "not UTF-8 before R2007";
    }
}

// Groups after an embedded object's 101 marker are its own; multiline text
// angles are degrees, and a direction beats an angle.
TEST(DxfFidelity, EmbeddedObjectsAndMultilineTextAngles) {
    const Copied c = readWriteRead("embedded_objects.dxf");
    ASSERT_TRUE(c.db && c.again);
    for (const AcDbDatabase* d : {c.db.get(), c.again.get()}) {
        const auto texts = modelSpace<AcDbMText>(*d);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0]->location(), AcGePoint3d(100, 200, 0));
        EXPECT_DOUBLE_EQ(texts[0]->textHeight(), 3.5);
        EXPECT_DOUBLE_EQ(texts[0]->width(), 40.0);
        EXPECT_EQ(texts[0]->attachment(), AcDbMText::kBottomLeft);
        EXPECT_NEAR(texts[1]->rotation(), kPi / 2, 1e-12) << "50 is in degrees";
        EXPECT_TRUE(texts[2]->direction().isEqualTo(AcGeVector3d(0, -1, 0))) << "the direction wins";
        const auto refs = modelSpace<AcDbBlockReference>(*d);
        ASSERT_EQ(refs.size(), 1u);
        std::unique_ptr<AcDbObjectIterator> it(refs[0]->attributeIterator());
        ASSERT_FALSE(it->done());
        const auto* att = AcDbAttribute::cast(kx::PeekObject(it->objectId()));
        ASSERT_TRUE(att);
        EXPECT_EQ(att->generationFlags(), 2) << "the embedded object's 71 is not the attribute's";
        EXPECT_EQ(att->position(), AcGePoint3d(300, 0, 0));
    }
    const auto mtexts = ofType(records(c.copy), "MTEXT");
    ASSERT_EQ(mtexts.size(), 3u);
    EXPECT_TRUE(mtexts[0].has(101, "Embedded Object") && mtexts[0].has(40, "9.0"));
    EXPECT_EQ(mtexts[1].value(50), "90.0");
    EXPECT_EQ(mtexts[1].count(11), 0) << "an angle is written back as an angle";
}

// A justified text stands at its alignment point: its first point is
// computed from it with the text metrics (0.6 of the height per character),
// whatever the file says; without an alignment point the text stays put.
TEST(DxfFidelity, JustifiedTextsStandAtTheirAlignmentPoint) {
    const Copied c = readWriteRead("justified_text.dxf");
    ASSERT_TRUE(c.db && c.again);
    struct Expected {
        const wchar_t* text;
        AcGePoint3d position, alignment;
    } expected[] = {
        {L"KL1", {1000 - 1.5 * 6, 500, 0}, {1000, 500, 0}},        // centred: half of 3 x 6 to the left
        {L"300x600", {2000 - 7 * 6, 500 - 10, 0}, {2000, 500, 0}}, // right and top
        {L"Z1", {3000, 500, 0}, {3000 + 6, 500 + 5, 0}},           // middle, no alignment point
        {L"M1", {4000, 500, 0}, {4100, 500, 0}},                   // left: both as read
        {L"FIT", {5000, 500, 0}, {5100, 500, 0}},                  // fitted between both
    };
    for (const AcDbDatabase* d : {c.db.get(), c.again.get()}) {
        const auto texts = modelSpace<AcDbText>(*d);
        ASSERT_EQ(texts.size(), std::size(expected));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(kx::ToUtf8(expected[i].text));
            EXPECT_EQ(std::wstring(texts[i]->textStringConst()), expected[i].text);
            EXPECT_TRUE(texts[i]->position().isEqualTo(expected[i].position)) << texts[i]->position().x;
            EXPECT_TRUE(texts[i]->alignmentPoint().isEqualTo(expected[i].alignment));
        }
    }
    const auto written = ofType(records(c.copy), "TEXT");
    EXPECT_EQ(written[3].value(11), "4100.0") << "a left text's own alignment point is kept";
}

// Handles from 0x4000000000000000 up are the file's like any other: kept,
// and their references hold; nothing the reader adds takes one of them.
TEST(DxfFidelity, HighHandlesAreKept) {
    Db db = readPath(fixture("high_handles.dxf"));
    ASSERT_TRUE(db);
    const auto lines = modelSpace<AcDbLine>(*db);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(lines[0]->handle().value(), 0x4000000000000000ull);
    const auto* xdict = AcDbDictionary::cast(kx::PeekObject(lines[0]->extensionDictionary()));
    ASSERT_TRUE(xdict);
    AcDbObjectId record;
    EXPECT_EQ(xdict->getAt(L"KX_DATA", record), Acad::eOk);
    EXPECT_TRUE(AcDbXrecord::cast(kx::PeekObject(record)));
    EXPECT_EQ(lines[0]->layerId(), db->layerZero());

    const auto copy = records(written(*db, kxtest::ScratchDir() / "copy.dxf"));
    const std::vector<std::string> tables = {"4000000000000001", "4000000000000002", "4000000000000003",
                                             "4000000000000004", "4000000000000005", "4000000000000006",
                                             "4000000000000007", "4000000000000008", "4000000000000009"};
    std::vector<std::string> got;
    for (const Rec& r : ofType(copy, "TABLE"))
        got.push_back(r.value(5));
    EXPECT_EQ(got, tables);
    int layerZero = 0;
    for (const Rec& r : ofType(copy, "LAYER"))
        layerZero += r.has(2, "0");
    EXPECT_EQ(layerZero, 1) << "default records added twice";
    EXPECT_EQ(ofType(copy, "CIRCLE").at(0).value(5), "2A");
}

// The vertices and end marker of meshes (kept as read) keep their layers,
// and the mesh names its own once.
TEST(DxfFidelity, MeshVerticesKeepTheirLayers) {
    Db db = readPath(fixture("meshes.dxf"));
    ASSERT_TRUE(db);
    const auto copy = records(written(*db, kxtest::ScratchDir() / "copy.dxf"));
    const auto polylines = ofType(copy, "POLYLINE");
    ASSERT_EQ(polylines.size(), 2u);
    for (const Rec& p : polylines)
        EXPECT_EQ(p.count(8), 1);
    std::vector<std::string> layers;
    for (const Rec& v : ofType(copy, "VERTEX"))
        layers.push_back(v.value(8));
    EXPECT_EQ(layers, (std::vector<std::string>{"V2", "V1", "V1", "V1", "V2", "V2", "V2", "V2"}));
    for (const Rec& s : ofType(copy, "SEQEND"))
        EXPECT_EQ(s.value(8), "END");
}

// What a file says that the database models otherwise is written back as
// it came: a colour index beside a true colour, dimension and spline flags,
// attributes that follow, a NUL inside a text.
TEST(DxfFidelity, ValuesAreWrittenBackAsRead) {
    const Copied c = readWriteRead("kept_values.dxf");
    ASSERT_TRUE(c.db && c.again);
    const auto copy = records(c.copy);
    const Rec line = ofType(copy, "LINE").back(); // the block's comes first
    EXPECT_EQ(line.value(62), "5");
    EXPECT_EQ(line.value(420), std::to_string(0xFF8000));
    const Rec circle = ofType(copy, "CIRCLE").at(0);
    EXPECT_EQ(circle.count(62), 0) << "no index where the file gave none";
    EXPECT_EQ(circle.value(420), std::to_string(0x123456));
    const Rec dim = ofType(copy, "DIMENSION").at(0);
    EXPECT_EQ(ofType(copy, "LINE").size(), 2u);
    EXPECT_EQ(dim.value(70), "32") << "no flag 128 added";
    EXPECT_EQ(dim.count(42), 0);
    EXPECT_EQ(ofType(copy, "SPLINE").at(0).value(70), std::to_string(8 | 32 | 1024));
    const Rec insert = ofType(copy, "INSERT").at(0);
    EXPECT_EQ(insert.value(66), "1");
    EXPECT_EQ(ofType(copy, "SEQEND").size(), 1u);
    EXPECT_EQ(ofType(copy, "TEXT").at(0).value(1), std::string("A\0B", 3));
    EXPECT_EQ(ofType(copy, "MTEXT").at(0).value(1), std::string("X\0Y", 3));

    const auto texts = modelSpace<AcDbText>(*c.again);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->textStringView(), std::wstring_view(L"A\0B", 3));
    const auto mtexts = modelSpace<AcDbMText>(*c.again);
    ASSERT_EQ(mtexts.size(), 1u);
    EXPECT_EQ(mtexts[0]->contentsView(), std::wstring_view(L"X\0Y", 3));
    const auto lines = modelSpace<AcDbLine>(*c.again);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->color().isByColor());
    EXPECT_EQ(lines[0]->color().red(), 0xFF);
}

// The blocks of an R13 file that no reference uses stay in the drawing.
TEST(DxfFidelity, UnusedBlocksOfAnR13FileAreKept) {
    const Copied c = readWriteRead("r13_blocks.dxf");
    ASSERT_TRUE(c.db && c.again);
    for (const wchar_t* name : {L"_SPARE", L"_UNUSED_ARROW"}) {
        const auto* block =
            AcDbBlockTableRecord::cast(kx::PeekObject(recordId(c.again->blockTableId(), name)));
        ASSERT_TRUE(block) << kx::ToUtf8(name);
        EXPECT_EQ(block->entityIds().size(), 1u);
    }
    EXPECT_NE(c.copy.find("$ACADVER\n  1\nAC1015\n"), std::string::npos) << "an R13 file is written as R2000";
}

// A drawing is written in the version it was read in, from R2000 on; older
// ones as R2000, a drawing made here as R2018.
TEST(DxfFidelity, WrittenInTheVersionRead) {
    struct Case {
        fs::path file;
        const char* version;
    } cases[] = {
        {kxtest::FixtureDir() / "dxf" / "entities_r12.dxf", "AC1015"},
        {fixture("r13_blocks.dxf"), "AC1015"},
        {kxtest::FixtureDir() / "dxf" / "entities_r2000.dxf", "AC1015"},
        {fixture("kept_values.dxf"), "AC1018"},
        {fixture("dimstyle_by_name.dxf"), "AC1021"},
        {fixture("object_data.dxf"), "AC1024"},
        {fixture("embedded_objects.dxf"), "AC1032"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        Db db = readPath(c.file);
        ASSERT_TRUE(db);
        const std::string copy = written(*db, kxtest::ScratchDir() / "copy.dxf");
        EXPECT_TRUE(copy.starts_with(std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") +
                                     c.version + "\n"))
            << copy.substr(0, 80);
    }
    AcDbDatabase made;
    EXPECT_NE(written(made, kxtest::ScratchDir() / "new.dxf").find("$ACADVER\n  1\nAC1032\n"),
              std::string::npos);
}
