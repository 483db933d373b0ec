// The clean-up helpers other modules call on a floor's drawing: each erases
// only records that nothing refers to (also when that drawing is not the
// working one), so the drawing still saves and reads with every reference
// whole; records that only erased ones referred to go too.

#include "tools/ClearDirtyEnts.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"

#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// The names of a table's records that are not erased.
template <class Table>
std::set<std::wstring> Names(AcDbDatabase* db) {
    std::set<std::wstring> names;
    Table* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return names;
    for (AcDbObjectId id : table->recordIds())
        if (!id.isErased())
            names.insert(AcDbSymbolTableRecord::cast(kx::PeekObject(id))->getName());
    table->close();
    return names;
}

// A floor's drawing, beside a working drawing whose layers of the same
// names hold nothing: asking the wrong database would call them all unused.
class CleanUp : public ::testing::Test {
protected:
    void SetUp() override {
        working.Layer(L"USED");
        working.Layer(L"FREE");
        Fresh();
    }
    // A new floor drawing.
    void Fresh() {
        owned = std::make_unique<kxtest::Drawing>();
        kxtest::Drawing& floor = *owned;
        const AcDbObjectId usedLayer = floor.Layer(L"USED");
        floor.Layer(L"FREE");
        floor.Layer(L"IN_FREE_BLOCK");
        floor.Line(0, 0, 1000, 0, L"USED");
        const AcDbObjectId used = floor.Block(L"B_USED");
        floor.Line(0, 0, 10, 10, L"0", used);
        floor.Insert(used, 500, 500, L"USED");
        // A block no one inserts, which alone inserts another.
        const AcDbObjectId nested = floor.Block(L"B_NESTED");
        floor.Circle(0, 0, 5, L"0", nested);
        const AcDbObjectId unused = floor.Block(L"B_FREE");
        floor.Insert(nested, 0, 0, L"IN_FREE_BLOCK", unused);
        floor.Line(0, 0, 20, 0, L"IN_FREE_BLOCK", unused);
        const AcDbObjectId usedStyle = floor.TextStyle(L"TS_USED");
        floor.TextStyle(L"TS_FREE");
        // Appended as made: the builder would give it the standard style.
        auto* text = new AcDbText(AcGePoint3d(0, 100, 0), L"KL1", usedStyle, 300);
        text->setLayer(usedLayer);
        kxtest::AddToModelSpace(*db(), text);
        floor.DimStyle(L"DS_FREE");
        ASSERT_TRUE(floor.ok());
    }
    // The floor saves and reads back whole.
    void ExpectReadsBack() {
        const std::unique_ptr<AcDbDatabase> back =
            kxtest::SaveAndReopen(*db(), kxtest::ScratchDir() / "floor.dxf");
        ASSERT_TRUE(back);
        EXPECT_EQ(kxtest::ModelSpaceIds(back.get()).size(), kxtest::ModelSpaceIds(db()).size());
    }
    AcDbDatabase* db() const { return owned->db(); }

    kxtest::ScopedDrawing working;
    std::unique_ptr<kxtest::Drawing> owned;
};

TEST_F(CleanUp, LayersAreAskedOfTheirOwnDrawing) {
    CStringArray layers;
    for (const wchar_t* name : {L"USED", L"FREE", L"IN_FREE_BLOCK", L"MISSING"})
        layers.Add(name);
    EXPECT_EQ(CClearDirtyEnts::ClearLayer(layers, db()), 1);
    const std::set<std::wstring> left = Names<AcDbLayerTable>(db());
    EXPECT_TRUE(left.count(L"USED"));
    EXPECT_FALSE(left.count(L"FREE"));
    // Used by an entity of a block no one inserts: still used.
    EXPECT_TRUE(left.count(L"IN_FREE_BLOCK"));
    EXPECT_EQ(Names<AcDbLayerTable>(working.db()), (std::set<std::wstring>{L"0", L"USED", L"FREE"}));
    EXPECT_EQ(CClearDirtyEnts::ClearLayer(CStringArray(), db()), 0);
    ExpectReadsBack();
}

// Block definitions: referenced ones stay, and so do the spaces; a chain
// of definitions that only erased ones insert goes whole.
TEST_F(CleanUp, OnlyBlocksNothingInsertsAreErased) {
    struct Case {
        const char* name;
        int (*clear)(AcDbDatabase*);
    };
    for (const Case& c : {Case{"ClearTable", &CClearDirtyEnts::ClearTable},
                          Case{"ClearBlock", &CClearDirtyEnts::ClearBlock}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        EXPECT_EQ(c.clear(db()), 2);
        const std::set<std::wstring> left = Names<AcDbBlockTable>(db());
        EXPECT_TRUE(left.count(L"B_USED"));
        EXPECT_FALSE(left.count(L"B_FREE"));
        EXPECT_FALSE(left.count(L"B_NESTED"));
        EXPECT_TRUE(left.count(L"*Model_Space"));
        EXPECT_TRUE(left.count(L"*Paper_Space"));
        ExpectReadsBack();
    }
}

TEST_F(CleanUp, StylesNothingUsesAreErased) {
    EXPECT_EQ(CClearDirtyEnts::ClearTextStyle(db()), 1);
    const std::set<std::wstring> styles = Names<AcDbTextStyleTable>(db());
    EXPECT_TRUE(styles.count(L"TS_USED"));
    EXPECT_TRUE(styles.count(L"Standard")); // the current one
    EXPECT_FALSE(styles.count(L"TS_FREE"));
    EXPECT_EQ(CClearDirtyEnts::ClearDimStyle(db()), 1);
    EXPECT_EQ(Names<AcDbDimStyleTable>(db()), std::set<std::wstring>{L"Standard"});
    ExpectReadsBack();
}

// What is erased leaves the caller's ids; what stays is in them still.
TEST_F(CleanUp, PurgeEraseLeavesTheKeptIds) {
    AcDbObjectIdArray ids;
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId usedBlock;
    ASSERT_EQ(table->getAt(L"B_USED", usedBlock), Acad::eOk);
    for (const wchar_t* name : {L"B_USED", L"B_FREE", L"B_NESTED"}) {
        AcDbObjectId id;
        ASSERT_EQ(table->getAt(name, id), Acad::eOk);
        ids.append(id);
    }
    table->close();
    EXPECT_EQ(CClearDirtyEnts::PurgeErase(ids, db()), 2);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], usedBlock);
}

} // namespace
