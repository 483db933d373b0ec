// Drawn tables read into rows: the grid, missing borders, the cluster of
// crossing lines, texts split over a cell, and what falls outside.
#include "schedules/TableCreate.h"

#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"
#include "tests/fixtures/schedules/SchedulePlan.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using kxtest::schedules::CellText;
using kxtest::schedules::DrawnTable;
using kxtest::schedules::Grid;
using kxtest::schedules::ToGrid;

AcArray<AcDbObjectId> Ids(const kxtest::Drawing& d) {
    AcArray<AcDbObjectId> ids;
    for (const AcDbObjectId& id : d.ModelSpaceIds())
        ids.append(id);
    return ids;
}

Grid Read(const kxtest::Drawing& d) {
    CTableCreate::Rows rows;
    CTableCreate::Create(rows, Ids(d));
    Grid g = ToGrid(rows);
    rows.DeleteAll();
    return g;
}

DrawnTable FourByThree() {
    DrawnTable t;
    t.left = 1000;
    t.bottom = 1000;
    t.columns = {1000, 1500, 1200};
    t.rows = {{L"编号", L"宽", L"高"}, {L"A1", L"100", L"200"}, {L"A2", L"", L"300"}, {L"A3", L"4", L"5"}};
    return t;
}

TEST(TableGrid, FourRowsOfThreeReadTopFirst) {
    kxtest::ScopedDrawing d;
    kxtest::schedules::DrawTable(d, FourByThree());
    EXPECT_EQ(
        Read(d),
        (Grid{{L"编号", L"宽", L"高"}, {L"A1", L"100", L"200"}, {L"A2", L"", L"300"}, {L"A3", L"4", L"5"}}));
}

// Without a left or a right border line the lowest line's end stands in for
// it, once it lies more than a text height beyond the outermost vertical.
TEST(TableGrid, AMissingSideBorderIsTakenFromTheLowestLine) {
    struct Case {
        const char* name;
        bool left, right;
    } cases[] = {{"no left border", false, true}, {"no right border", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDrawing d;
        for (double y : {0.0, 600.0, 1200.0})
            d.Line(0, y, 3000, y);
        if (c.left)
            d.Line(0, 0, 0, 1200);
        d.Line(1000, 0, 1000, 1200);
        d.Line(2000, 0, 2000, 1200);
        if (c.right)
            d.Line(3000, 0, 3000, 1200);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                CellText(d, col * 1000 + 100, 1200 - (row + 1) * 600 + 175,
                         (std::to_wstring(row) + L"," + std::to_wstring(col)).c_str());
        EXPECT_EQ(Read(d), (Grid{{L"0,0", L"0,1", L"0,2"}, {L"1,0", L"1,1", L"1,2"}}));
    }
}

// Texts above the highest or below the lowest row line are no cell's; a
// text on the last column line is outside, one on the first inside.
TEST(TableGrid, TextsOutsideTheGridAndOnItsLastLineAreDropped) {
    kxtest::ScopedDrawing d;
    for (double y : {0.0, 600.0, 1200.0})
        d.Line(0, y, 2000, y);
    for (double x : {0.0, 1000.0, 2000.0})
        d.Line(x, 0, x, 1200);
    CellText(d, 100, 1300, L"表头之上");
    CellText(d, 100, -400, L"表底之下");
    CellText(d, 100, 700, L"A");
    CellText(d, 1100, 100, L"B");
    // A text whose box centre lies on the last column line (x 2000): the
    // host's metric gives "X" a width of 0.6 × height.
    AcDbText* onLast = new AcDbText(AcGePoint3d(2000 - 0.3 * 250, 700, 0), L"X");
    onLast->setHeight(250);
    d.Add(onLast);
    EXPECT_EQ(Read(d), (Grid{{L"A", L""}, {L"", L"B"}}));
}

// Lines that cross none of the table's (a note frame, a second smaller
// table beside it) are left out, and so is a vertical that meets nothing.
TEST(TableGrid, OnlyTheLargestClusterOfCrossingLinesCounts) {
    kxtest::ScopedDrawing d;
    kxtest::schedules::DrawTable(d, FourByThree());
    DrawnTable beside;
    beside.left = 5000;
    beside.bottom = 1000;
    beside.columns = {800, 800};
    beside.rows = {{L"X", L"Y"}, {L"1", L"2"}};
    kxtest::schedules::DrawTable(d, beside);
    for (auto [x0, y0, x1, y1] :
         {std::array{1000.0, 0.0, 4700.0, 0.0}, std::array{1000.0, 500.0, 4700.0, 500.0},
          std::array{1000.0, 0.0, 1000.0, 500.0}, std::array{4700.0, 0.0, 4700.0, 500.0}})
        d.Line(x0, y0, x1, y1);
    CellText(d, 1100, 150, L"注");
    d.Line(8000, 0, 8000, 3000); // crosses nothing
    EXPECT_EQ(
        Read(d),
        (Grid{{L"编号", L"宽", L"高"}, {L"A1", L"100", L"200"}, {L"A2", L"", L"300"}, {L"A3", L"4", L"5"}}));
}

// Of two clusters of the same extent the first made wins.
TEST(TableGrid, OfTwoEqualTablesTheFirstDrawnWins) {
    kxtest::ScopedDrawing d;
    DrawnTable a;
    a.left = 0;
    a.bottom = 0;
    a.columns = {1000, 1000};
    a.rows = {{L"左1", L"左2"}};
    DrawnTable b = a;
    b.left = 5000;
    b.rows = {{L"右1", L"右2"}};
    kxtest::schedules::DrawTable(d, a);
    kxtest::schedules::DrawTable(d, b);
    EXPECT_EQ(Read(d), (Grid{{L"左1", L"左2"}}));
}

// A T-joint a little short still crosses: within 5 it counts, at 6 the
// vertical joins no cluster (seen in the grid's column positions).
TEST(TableGrid, AShortJointCountsUpToFiveUnits) {
    for (double gap : {5.0, 6.0}) {
        SCOPED_TRACE(gap);
        kxtest::ScopedDrawing d;
        d.Line(0, 0, 2000 - gap, 0);
        d.Line(0, 600, 2000 - gap, 600);
        d.Line(0, 0, 0, 600);
        d.Line(1000, 0, 1000, 600);
        d.Line(2000, 0, 2000, 600);
        CellText(d, 100, 175, L"A");
        CellText(d, 1100, 175, L"B");
        TextTable table;
        CTableCreate::GetTextTable(table, Ids(d), false);
        ASSERT_EQ(table.xPosArr.length(), 3);
        EXPECT_DOUBLE_EQ(table.xPosArr[2], gap == 5.0 ? 2000.0 : 2000.0 - gap);
        ASSERT_EQ(table.rowArr.length(), 1);
        EXPECT_EQ(table.rowArr[0]->strCells[1], L"B");
    }
}

// Several texts in one cell.
TEST(TableGrid, TextsOfOneCellAreJoined) {
    struct Case {
        const wchar_t* left;
        const wchar_t* right;
        const wchar_t* third;
        const wchar_t* reads;
    } cases[] = {
        {L"1000", L"2100", nullptr, L"1000×2100"},  // a width and a height
        {L"1000", L"2100a", nullptr, L"10002100a"}, // not both digits: joined
        {L"乳胶漆", L"乳胶漆", nullptr, L"乳胶漆"}, // the same word once
        {L"1", L"2", L"3", L"123"},                 // three numbers are words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reads);
        kxtest::ScopedDrawing d;
        for (double y : {0.0, 600.0})
            d.Line(0, y, 3000, y);
        for (double x : {0.0, 3000.0})
            d.Line(x, 0, x, 600);
        // Drawn right to left: the reading goes by position.
        if (c.third)
            CellText(d, 2000, 175, c.third);
        CellText(d, 1000, 175, c.right);
        CellText(d, 100, 175, c.left);
        EXPECT_EQ(Read(d), (Grid{{c.reads}}));
    }
}

// Multiline texts give their lines, attribute definitions their tags; a
// row of empty texts only, and a column between two collinear pieces of a
// line drawn apart, are removed as empty.
TEST(TableGrid, MultilineTextsAttributeTagsAndEmptyRowsAndColumns) {
    kxtest::ScopedDrawing d;
    for (double y : {0.0, 600.0, 1200.0, 1800.0})
        d.Line(0, y, 2000, y);
    d.Line(0, 0, 0, 1800);
    // The middle line in two pieces 2 units apart: two equal positions.
    d.Line(1000, 0, 1000, 899);
    d.Line(1000, 901, 1000, 1800);
    d.Line(2000, 0, 2000, 1800);
    auto* m = new AcDbMText;
    m->setLocation(AcGePoint3d(100, 1700, 0));
    m->setTextHeight(250);
    m->setContents(L"M1021");
    d.Add(m);
    auto* tag = new AcDbAttributeDefinition(AcGePoint3d(1100, 1375, 0), L"", L"C1518", L"", AcDbObjectId());
    tag->setHeight(250);
    d.Add(tag);
    CellText(d, 100, 775, L"");
    CellText(d, 100, 175, L"底行");
    EXPECT_EQ(Read(d), (Grid{{L"M1021", L"C1518"}, {L"底行", L""}}));
}

TEST(TableGrid, NoTableGivesNoRows) {
    struct Case {
        const char* name;
        void (*draw)(kxtest::Drawing&);
    } cases[] = {
        {"empty", [](kxtest::Drawing&) {}},
        {"texts without lines", [](kxtest::Drawing& d) { CellText(d, 0, 0, L"M1"); }},
        {"lines without texts",
         [](kxtest::Drawing& d) {
             for (double v : {0.0, 600.0}) {
                 d.Line(0, v, 1000, v);
                 d.Line(v, 0, v, 1000);
             }
         }},
        {"parallel lines only",
         [](kxtest::Drawing& d) {
             for (double y : {0.0, 600.0, 1200.0, 1800.0})
                 d.Line(0, y, 1000, y);
             CellText(d, 100, 100, L"M1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDrawing d;
        c.draw(d);
        EXPECT_TRUE(Read(d).empty());
    }
}

// The grid is kept: positions, the remaining columns and each row's number
// counted from the lowest row line.
TEST(TableGrid, TheTextTableKeepsTheGrid) {
    kxtest::ScopedDrawing d;
    DrawnTable t = FourByThree();
    for (auto& row : t.rows)
        row[1] = L""; // an empty column
    kxtest::schedules::DrawTable(d, t);
    TextTable table;
    CTableCreate::GetTextTable(table, Ids(d), true);
    EXPECT_EQ(table.xPosArr.length(), 4);
    EXPECT_EQ(table.yPosArr.length(), 5);
    EXPECT_EQ(table.idArr.length(), static_cast<int>(d.ModelSpaceIds().size()));
    ASSERT_EQ(table.rowArr.length(), 4);
    EXPECT_EQ(table.rowArr[0]->nRowIndex, 3); // the top row, counted from the bottom
    EXPECT_EQ(table.rowArr[3]->nRowIndex, 0);
    EXPECT_EQ(table.colIndexArr, (AcArray<int>{0, 2}));
    EXPECT_EQ(table.rowArr[1]->strCells.GetSize(), 2);
}

} // namespace
