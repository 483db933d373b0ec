// The explosion of large blocks: which references go, what their pieces
// are, and that a reference which cannot be changed leaves nothing doubled.
#include "tests/support/Drawing.h"

#include "base/Utf.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "tools/ExplodeBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ExplodeLarge : public ::testing::Test {
protected:
    // A block whose one line spans w by h.
    AcDbObjectId Block(const wchar_t* name, double w, double h) {
        const AcDbObjectId block = drawing.Block(name);
        drawing.Line(0, 0, w, h, L"0", block);
        return block;
    }
    std::string Run() {
        kx::ed::CommandLineCapture out;
        explode.ExplodeLargeBlocks();
        return kx::ToUtf8(out.Text());
    }
    std::size_t References() const { return kxtest::ModelSpaceOf<AcDbBlockReference>(*drawing.db()).size(); }
    std::size_t Lines() const { return kxtest::ModelSpaceOf<AcDbLine>(*drawing.db()).size(); }

    kxtest::ScopedDocument drawing;
    CExplodeBlock explode;
};

TEST_F(ExplodeLarge, AReferenceStaysOnlyWhenBothSidesAreUnder2000) {
    struct Case {
        const char* what;
        double w, h;
        bool exploded;
    };
    const Case cases[] = {
        {"1999 x 1999", 1999, 1999, false},
        {"2000 x 10", 2000, 10, true},
        {"10 x 2000", 10, 2000, true},
        {"1999.99 x 1999.99", 1999.99, 1999.99, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::ScopedDocument fresh;
        const AcDbObjectId block = fresh.Block((L"B" + std::to_wstring(++n)).c_str());
        fresh.Line(0, 0, c.w, c.h, L"0", block);
        fresh.Insert(block, 5000, 7000, L"0");
        CExplodeBlock e;
        e.ExplodeLargeBlocks();
        EXPECT_EQ(e.Exploded(), c.exploded ? 1 : 0);
        const auto lines = kxtest::ModelSpaceOf<AcDbLine>(*fresh.db());
        const auto refs = kxtest::ModelSpaceOf<AcDbBlockReference>(*fresh.db());
        EXPECT_EQ(lines.size(), c.exploded ? 1u : 0u);
        EXPECT_EQ(refs.size(), c.exploded ? 0u : 1u);
        if (c.exploded) { // the piece where the reference put it
            EXPECT_TRUE(lines[0]->startPoint().isEqualTo(AcGePoint3d(5000, 7000, 0)));
        }
    }
}

TEST_F(ExplodeLarge, TitleBlocksAndInvisibleReferencesStayWhateverTheirSize) {
    const AcDbObjectId title = Block(L"TITLE", 8000, 3000);
    drawing.Add(
        new AcDbAttributeDefinition(AcGePoint3d(100, 100, 0), L"图名", L"NAME", L"图名", AcDbObjectId()),
        L"0", title);
    drawing.Insert(title, 0, 0);
    const AcDbObjectId big = Block(L"PLAN", 30000, 20000);
    const AcDbObjectId hidden = drawing.Insert(big, 0, 0);
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, hidden, AcDb::kForWrite), Acad::eOk);
        e->setVisibility(AcDb::kInvisible);
        e->close();
    }
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(References(), 2u);
    EXPECT_EQ(Lines(), 0u);
}

TEST_F(ExplodeLarge, NestedBlocksBecomeReferencesOneLevelPerRun) {
    const AcDbObjectId inner = Block(L"INNER", 5000, 5000);
    const AcDbObjectId outer = Block(L"OUTER", 3000, 0);
    drawing.Insert(inner, 10000, 0, L"0", outer);
    drawing.Insert(outer, 0, 0);
    const std::string out = Run();
    EXPECT_NE(out.find("\n分解了 1 个大块参照。"), std::string::npos) << out;
    EXPECT_EQ(Lines(), 1u);
    ASSERT_EQ(References(), 1u);
    EXPECT_EQ(kxtest::ModelSpaceOf<AcDbBlockReference>(*drawing.db())[0]->blockTableRecord(), inner);
    Run();
    EXPECT_EQ(Lines(), 2u);
    EXPECT_EQ(References(), 0u);
}

TEST_F(ExplodeLarge, AReferenceOnALockedLayerStaysWholeAndNothingIsDoubled) {
    const AcDbObjectId locked = drawing.Layer(L"LOCKED");
    const AcDbObjectId plan = Block(L"PLAN", 30000, 20000);
    drawing.Insert(plan, 0, 0, L"LOCKED");
    drawing.Insert(plan, 50000, 0, L"0");
    {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, locked, AcDb::kForWrite), Acad::eOk);
        layer->setIsLocked(true);
        layer->close();
    }
    const std::string out = Run();
    EXPECT_EQ(explode.Exploded(), 1);
    EXPECT_EQ(explode.Left(), 1);
    EXPECT_NE(out.find("\n分解了 1 个大块参照, 1 个未能分解"), std::string::npos) << out;
    // One reference's pieces, the other reference whole: no geometry twice.
    EXPECT_EQ(Lines(), 1u);
    ASSERT_EQ(References(), 1u);
    EXPECT_EQ(kxtest::ModelSpaceOf<AcDbBlockReference>(*drawing.db())[0]->position().x, 0.0);
}

TEST_F(ExplodeLarge, TheReferencesOfOneBlockGoWhateverTheirSize) {
    const AcDbObjectId small = Block(L"SMALL", 100, 100);
    drawing.Insert(small, 0, 0);
    drawing.Insert(small, 500, 0);
    const AcDbObjectId other = Block(L"OTHER", 100, 100);
    drawing.Insert(other, 0, 500);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, small, AcDb::kForRead), Acad::eOk);
    explode.ExplodeBlockReferences(block);
    block->close();
    EXPECT_EQ(explode.Exploded(), 2);
    EXPECT_EQ(Lines(), 2u);
    EXPECT_EQ(References(), 1u);
}

} // namespace
