// Slab creation: the thickness and type of each cell, the types registered
// once per run, and the earlier slabs a new one replaces.
#include "slabs/BoardDraw.h"

#include "ed/CommandLine.h"
#include "slabs/BoardRecognise.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/slabs/SlabTestDrawing.h"

namespace kxtest::slabs {
namespace {

class BoardDraw : public SlabDrawing {
protected:
    void TearDown() override {
        cells.DeleteAll();
        SlabDrawing::TearDown();
    }

    // A cell of 6000 x 6000 at the n-th place in a row, with an annotation
    // when a name or a thickness is given.
    BoardRegionData* AddCell(const wchar_t* name = nullptr, int thickness = 0) {
        const double x = 6000.0 * cells.length();
        BoardRegionData* cell = Cell(x, 0, x + 6000, 6000);
        if (name || thickness) {
            cell->pSymbol = std::make_unique<BoardSymbolData>();
            cell->pSymbol->strText[BoardSymbolData::kName] = name ? name : L"";
            cell->pSymbol->nThickness = thickness;
        }
        cells.append(cell);
        return cell;
    }

    // The slab types of the floor as "name:thickness", in the order registered.
    std::vector<std::string> SlabTypes() const {
        std::vector<std::string> out;
        for (const auto& row : Store().Components(Store().CurrentFloor(), 401)) {
            if (row.id == types.oldSlab)
                continue;
            out.push_back(kx::ToUtf8(row.name) + ":" +
                          kx::ToUtf8(Store().Attribute(row.id, L"板厚").value_or(L"")));
        }
        return out;
    }

    // Each cell's slab as "name:thickness", "-" for none.
    std::vector<std::string> Slabs() const {
        std::vector<std::string> out;
        for (const BoardRegionData* cell : cells) {
            TKxAcDbOpenAcTion<CKxAcBan> slab(cell->slabId);
            out.push_back(slab ? kx::ToUtf8(slab->GetComName().GetString()) + ":" +
                                     std::to_string(static_cast<int>(slab->GetThickness()))
                               : "-");
        }
        return out;
    }

    int SlabsInDrawing() const {
        int n = 0;
        for (const AcDbObjectId& id : AllIds())
            if (TKxAcDbOpenAcTion<CKxAcBan>(id))
                ++n;
        return n;
    }

    KxArray<BoardRegionData*> cells;
};

using Texts = std::vector<std::string>;

TEST_F(BoardDraw, UnnamedSlabsShareOneTypePerThicknessAndTooThinOnesTakeTheDefault) {
    AddCell();
    AddCell();
    AddCell(nullptr, 8);  // below 10: the default
    AddCell(nullptr, 10); // a thickness without a name registers no named type
    EXPECT_EQ(CBoardDraw().Draw(cells, 120, 0), 4);
    EXPECT_EQ(SlabTypes(), Texts({"XBH120:120", "XBH10:10"}));
    EXPECT_EQ(Slabs(), Texts({"XBH120:120", "XBH120:120", "XBH120:120", "XBH10:10"}));
    EXPECT_EQ(SlabsInDrawing(), 4);
}

TEST_F(BoardDraw, ANameKeepsTheTypeItWasFirstRegisteredWith) {
    // The first LB1 has no thickness: the first one that has decides.
    AddCell(L"LB1");
    AddCell(L"LB1", 150);
    AddCell(L"LB1", 120);
    AddCell(L"LB2", 120);
    AddCell(L"LB2", 150);
    EXPECT_EQ(CBoardDraw().Draw(cells, 100, 0), 5);
    EXPECT_EQ(SlabTypes(), Texts({"LB1:150", "LB2:120"}));
    EXPECT_EQ(Slabs(), Texts({"LB1:150", "LB1:150", "LB1:150", "LB2:120", "LB2:120"}));
}

TEST_F(BoardDraw, AGivenTypeTakesTheUnnamedSlabsAndNoThicknessTypeIsRegistered) {
    const int current = CBoardDraw().RegisterBoardType(L"B200", 200);
    ASSERT_GT(current, 0);
    AddCell();
    AddCell(nullptr, 150);
    AddCell(L"LB7", 130);
    EXPECT_EQ(CBoardDraw().Draw(cells, 120, current), 3);
    EXPECT_EQ(SlabTypes(), Texts({"B200:200", "LB7:130"}));
    EXPECT_EQ(Slabs(), Texts({"B200:200", "B200:200", "LB7:130"}));
}

TEST_F(BoardDraw, ATypeThatCannotBeRegisteredIsSaidOnceAndItsSlabsAreSkipped) {
    AddCell(L"LB1", 120);
    AddCell(L"LB1", 120);
    AddCell();
    // Without a project nothing registers; every cell asks again.
    kx::suite::CloseProject();
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(CBoardDraw().Draw(cells, 120, 0), 0);
    EXPECT_EQ(out.Text(), L"\n不能注册构件 LB1 !\n不能注册构件 XBH120 !");
    EXPECT_EQ(Slabs(), Texts({"-", "-", "-"}));
}

TEST_F(BoardDraw, ConvertingAgainReplacesTheSlabsInsideTheNewOnes) {
    const AcDbObjectId inside =
        Slab(types.oldSlab, {At(100, 100), At(5900, 100), At(5900, 5900), At(100, 5900)});
    // 3 past the cell's edge: still inside within the tolerance.
    const AcDbObjectId reaching =
        Slab(types.oldSlab, {At(5997, 0), At(12003, 0), At(12003, 6000), At(5997, 6000)});
    const AcDbObjectId beside =
        Slab(types.oldSlab, {At(20000, 0), At(23000, 0), At(23000, 3000), At(20000, 3000)});
    AddCell(L"LB1", 120);
    AddCell();
    EXPECT_EQ(CBoardDraw().Draw(cells, 120, 0), 2);
    EXPECT_TRUE(inside.isErased());
    EXPECT_TRUE(reaching.isErased());
    EXPECT_FALSE(beside.isErased());
    const AcDbObjectId first[] = {cells[0]->slabId, cells[1]->slabId};

    // The same cells again: the slabs of the first run go, nothing doubles.
    cells.DeleteAll();
    AddCell(L"LB1", 120);
    AddCell();
    EXPECT_EQ(CBoardDraw().Draw(cells, 120, 0), 2);
    EXPECT_TRUE(first[0].isErased());
    EXPECT_TRUE(first[1].isErased());
    EXPECT_EQ(SlabsInDrawing(), 3);
    EXPECT_EQ(Slabs(), Texts({"LB1:120", "XBH120:120"}));
}

} // namespace
} // namespace kxtest::slabs
