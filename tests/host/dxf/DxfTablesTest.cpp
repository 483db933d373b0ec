// Large symbol tables read from a file: every record is kept, in order, and
// found again by name whatever its case; entities name their layers as files
// spell them (other case, blanks around), and the reader finds the record.

#include "base/Utf.h"
#include "db/DbMain.h"
#include "dxf/DxfFile.h"
#include "dxf/DxfOut.h"
#include "tests/support/Drawing.h"
#include "tests/support/Kxcad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// The name of layer i as an office might spell it: plain, Chinese, lower case.
std::string layerName(int i) {
    char buf[48];
    if (i % 7 == 3)
        std::snprintf(buf, sizeof buf, "楼层%05d-墙", i);
    else if (i % 11 == 5)
        std::snprintf(buf, sizeof buf, "a-anno-%05d", i);
    else
        std::snprintf(buf, sizeof buf, "Layer-%05d", i);
    return buf;
}

struct Reference {
    std::string spelled; // as the entity's group 8 has it
    std::string layer;   // the record it must end on
};

// A drawing with `count` layers (and one spelled twice, in other case) and a
// line on each reference's layer.
std::string drawing(int count, const std::vector<Reference>& refs) {
    kx::dxf::TagWriter w;
    w.Str(0, "SECTION");
    w.Str(2, "HEADER");
    w.Str(9, "$ACADVER");
    w.Str(1, "AC1032"); // UTF-8 text
    w.Str(0, "ENDSEC");
    w.Str(0, "SECTION");
    w.Str(2, "TABLES");
    w.Str(0, "TABLE");
    w.Str(2, "LAYER");
    w.Str(5, "2");
    w.Str(100, "AcDbSymbolTable");
    w.Int(70, count + 2);
    std::uint64_t handle = 0x100;
    auto layer = [&](const std::string& name) {
        w.Str(0, "LAYER");
        w.Hex(5, handle++);
        w.Str(330, "2");
        w.Str(100, "AcDbSymbolTableRecord");
        w.Str(100, "AcDbLayerTableRecord");
        w.Str(2, name);
        w.Int(70, 0);
        w.Int(62, 7);
        w.Str(6, "Continuous");
    };
    layer("0");
    for (int i = 0; i < count; ++i)
        layer(layerName(i));
    layer("LAYER-00001"); // a second record of a name: the first one stands
    w.Str(0, "ENDTAB");
    w.Str(0, "ENDSEC");
    w.Str(0, "SECTION");
    w.Str(2, "ENTITIES");
    for (const Reference& r : refs) {
        w.Str(0, "LINE");
        w.Hex(5, handle++);
        w.Str(100, "AcDbEntity");
        w.Str(8, r.spelled);
        w.Str(100, "AcDbLine");
        w.Pt(10, 0, 0, 0);
        w.Pt(11, 1, 0, 0);
    }
    w.Str(0, "ENDSEC");
    w.Str(0, "EOF");
    return w.buffer();
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

TEST(DxfTables, TwentyThousandLayersAreKeptInOrderAndFoundByName) {
    constexpr int kLayers = 20000;
    const std::vector<Reference> refs = {
        {"Layer-00042", "Layer-00042"},
        {"LAYER-00043", "Layer-00043"},     // other case
        {"  layer-00044  ", "Layer-00044"}, // blanks around, as some writers pad
        {"\tA-ANNO-00005", "a-anno-00005"}, // a tab before, lower case in the table
        {"楼层00003-墙", "楼层00003-墙"},   // non-ASCII
        {"Layer-19999", "Layer-19999"},     // the last one
        {"New layer", "New layer"},         // not in the table: made
        {"NEW LAYER", "New layer"},         // and found again in other case
        {"", "0"},                          // no name: layer 0
    };
    const std::string text = drawing(kLayers, refs);
    AcDbDatabase* raw = nullptr;
    std::wstring msg;
    ASSERT_EQ(kx::dxf::ReadDxfBytes(text, L"layers.dxf", raw, msg), Acad::eOk) << kx::ToUtf8(msg);
    std::unique_ptr<AcDbDatabase> db(raw);

    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table), Acad::eOk);
    // In file order: "0", the file's layers, then the one an entity made.
    const std::vector<AcDbObjectId>& ids = table->recordIds();
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kLayers + 2));
    for (int i = 0; i < kLayers; ++i) {
        const auto* rec = AcDbLayerTableRecord::cast(kx::PeekObject(ids[static_cast<std::size_t>(i) + 1]));
        ASSERT_NE(rec, nullptr);
        const std::wstring name = kx::FromUtf8(layerName(i));
        ASSERT_EQ(rec->name(), name) << i;
        EXPECT_EQ(rec->handle().value(), 0x101u + static_cast<unsigned>(i)) << "the file's handle is kept";
        // Found by name as spelled, in upper case and in lower case.
        std::wstring lower = name, capital = kx::FromUtf8(upper(layerName(i)));
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        for (const std::wstring& asked : {name, capital, lower}) {
            AcDbObjectId found;
            ASSERT_EQ(table->getAt(asked.c_str(), found), Acad::eOk) << kx::ToUtf8(asked);
            EXPECT_EQ(found, rec->objectId()) << kx::ToUtf8(asked);
        }
    }
    // The table compares names exactly but for case: blanks are part of a name.
    EXPECT_FALSE(table->has(L"Layer-00042 "));
    EXPECT_FALSE(table->has(L"Layer-20000"));
    const auto* first = AcDbLayerTableRecord::cast(kx::PeekObject(ids[2]));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), L"Layer-00001") << "the first of two records of a name stands";
    table->close();

    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> lines(ms->entityIds().begin(), ms->entityIds().end());
    ms->close();
    ASSERT_EQ(lines.size(), refs.size());
    for (std::size_t k = 0; k < refs.size(); ++k) {
        const auto* line = AcDbEntity::cast(kx::PeekObject(lines[k]));
        ASSERT_NE(line, nullptr);
        const auto* layer = AcDbLayerTableRecord::cast(kx::PeekObject(line->layerId()));
        ASSERT_NE(layer, nullptr) << refs[k].spelled;
        EXPECT_EQ(layer->name(), kx::FromUtf8(refs[k].layer)) << refs[k].spelled;
    }
}

// What a user does with such a drawing: kxcad opens and saves it, and the
// saved drawing has every layer, found by name, and the lines on theirs.
TEST(DxfTables, KxcadSavesADrawingOfTwentyThousandLayers) {
    constexpr int kLayers = 20000;
    kxtest::Kxcad kx;
    kx.Write("layers.dxf",
             drawing(kLayers, {{"  LAYER-07777 ", "Layer-07777"}, {"楼层19994-墙", "楼层19994-墙"}}));
    const kxtest::Outcome r = kx.SaveTo("out.dxf").Script("layers.dxf", "");
    ASSERT_EQ(r.status, 0) << r;
    const std::unique_ptr<AcDbDatabase> saved = r.Saved();
    ASSERT_TRUE(saved);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(saved->getLayerTable(table), Acad::eOk);
    // "0" and the file's layers, in order (the module may add layers of its own after them).
    ASSERT_GE(table->recordIds().size(), static_cast<std::size_t>(kLayers + 1));
    for (int i = 0; i < kLayers; i += 499) {
        const auto* rec =
            AcDbLayerTableRecord::cast(kx::PeekObject(table->recordIds()[static_cast<std::size_t>(i) + 1]));
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->name(), kx::FromUtf8(layerName(i)));
    }
    for (int i = 0; i < kLayers; i += 997) {
        AcDbObjectId id;
        EXPECT_EQ(table->getAt(kx::FromUtf8(upper(layerName(i))).c_str(), id), Acad::eOk) << i;
    }
    table->close();
    const std::vector<AcDbObjectId> lines = kxtest::ModelSpaceIds(saved.get());
    ASSERT_EQ(lines.size(), 2u);
    const char* expected[] = {"Layer-07777", "楼层19994-墙"};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto* line = AcDbEntity::cast(kx::PeekObject(lines[k]));
        ASSERT_NE(line, nullptr);
        const auto* layer = AcDbLayerTableRecord::cast(kx::PeekObject(line->layerId()));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name(), kx::FromUtf8(expected[k]));
    }
}
