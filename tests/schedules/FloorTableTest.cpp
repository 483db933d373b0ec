// The floor table: the reader of tables with merged cells, the header,
// unfolding, roof and unit steps on rows alone, and dialog 240 headless on a
// FloorTableData (names, cell colours, the row tools and the registration).
#include "schedules/FloorTableDlg.h"
#include "schedules/OneUniteTableCreate.h"
#include "schedules/TransFloorTable.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/fixtures/schedules/FloorTablePlan.h"
#include "tests/fixtures/schedules/SchedulePlan.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kxtest::schedules::Grid;
using kxtest::schedules::ToGrid;

bool Has(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// Rows of a floor table as the readers give them, top first.
void SetRows(FloorTableData& data, const Grid& rows) {
    // Tests reuse one FloorTableData for several tables, so the rows of the previous one are
    // released before new ones are appended.
    data.ReleaseData();
    for (const auto& r : rows) {
        // Each row is a heap array whose raw pointer goes into m_arrTableData. Nothing deletes it
        // here: the table holds it from then on, until the rows are released.
        auto* cells = new CStringArray();
        for (const auto& c : r)
            cells->Add(c.c_str());
        data.m_arrTableData.append(cells);
    }
}

// What each `show` of the dialog printed, in order.
std::vector<std::wstring> Shows(const std::wstring& printed) {
    // The heading a show prints serves as separator. Text before the first heading is dropped,
    // while anything printed between two shows, such as a message, stays at the end of the earlier
    // one. Without a heading the result is empty.
    const std::wstring mark = L"对话框 FloorTableDlg (240)";
    std::vector<std::wstring> out;
    for (auto at = printed.find(mark); at != std::wstring::npos;) {
        // Searching past the current heading keeps the loop moving; from at itself it would find
        // the same heading again. The last piece has no next heading and runs to the end of the
        // text.
        const auto next = printed.find(mark, at + mark.size());
        out.push_back(printed.substr(at, next == std::wstring::npos ? std::wstring::npos : next - at));
        at = next;
    }
    return out;
}

// Copies the codes into a std::vector, which EXPECT_EQ can compare and print. The index is the
// table's column and 0 means a column without a meaning.
std::vector<int> Meanings(const FloorTableData& data) {
    return std::vector<int>(data.m_arrTitleType.begin(), data.m_arrTitleType.end());
}

// ------------------------------------------------------------ rows alone

TEST(FloorTableRows, TheHeaderGoesFromTheRowsAtTheBottomAsAtTheTop) {
    // Rows run from the top storey down. The roof has an elevation but an empty storey height, and
    // that is what makes CheckData drop it.
    const Grid storeys = {{L"屋面", L"18.600", L""}, {L"2", L"3.000", L"3.000"}, {L"1", L"0.000", L"3.000"}};
    const std::vector<std::wstring> header = {L"层号", L"楼面标高(m)", L"层高(m)"};
    for (bool atBottom : {false, true}) {
        SCOPED_TRACE(atBottom ? "header at the bottom" : "header at the top");
        Grid rows = storeys;
        // A merged title beyond the header, as tables are drawn.
        if (atBottom) {
            rows.push_back(header);
            rows.push_back({L"楼层表", L"楼层表", L"楼层表"});
        } else {
            rows.insert(rows.begin(), header);
            rows.insert(rows.begin(), {L"楼层表", L"楼层表", L"楼层表"});
        }
        FloorTableData data;
        SetRows(data, rows);
        // One call does all the steps on rows alone: it finds the header, takes it and the title
        // away, drops the roof and sets a meaning for each column. Five or six drawn cells' worth
        // of text is enough, no drawing is read.
        CTransFloorTable::CheckData(data);
        // The roof row without a storey height is dropped too.
        EXPECT_EQ(ToGrid(data.m_arrTableData),
                  (Grid{{L"2", L"3.000", L"3.000"}, {L"1", L"0.000", L"3.000"}}));
        EXPECT_EQ(Meanings(data), (std::vector<int>{kFloorNumber, kFloorElevation, kFloorHeightM}));
        // CheckData leaves the first floor unset although a row named "1" is there. The dialog
        // tests further down show a first floor being found when the dialog opens.
        EXPECT_EQ(data.m_nFirstFloor, -1);
    }
}

TEST(FloorTableRows, HeaderUnfoldingDuplicatesRoofAndUnit) {
    // The rows go in with their header, expected is what remains of them, and meanings has one
    // code for each remaining column. When blocks unfold, that is fewer columns than went in.
    struct Case {
        const char* name;
        Grid rows;
        Grid expected;
        std::vector<int> meanings;
    };
    // In the first case six columns of two storeys become three columns of four, and the meanings
    // shrink to three with them. The unit cases show that one height of 3600 turns the whole
    // column to millimetres, even with 3.600 beside it, whereas 1000 is not yet large enough to do
    // so.
    const Case cases[] = {
        {"two blocks side by side unfold, the right block first",
         {{L"层号", L"标高", L"层高", L"层号", L"标高", L"层高"},
          {L"6", L"18.000", L"3.000", L"2", L"6.000", L"3.000"},
          {L"5", L"15.000", L"3.000", L"1", L"0.000", L"6.000"}},
         {{L"2", L"6.000", L"3.000"},
          {L"1", L"0.000", L"6.000"},
          {L"6", L"18.000", L"3.000"},
          {L"5", L"15.000", L"3.000"}},
         {kFloorNumber, kFloorElevation, kFloorHeightM}},
        {"of two storey-height columns the left one keeps the meaning",
         {{L"层号", L"层高", L"结构层高"}, {L"2", L"3.000", L"3.000"}, {L"1", L"3.000", L"3.000"}},
         {{L"2", L"3.000", L"3.000"}, {L"1", L"3.000", L"3.000"}},
         {kFloorNumber, kFloorHeightM, 0}},
        {"3600 makes the storey heights millimetres",
         {{L"层号", L"层高", L"备注"}, {L"2", L"3600", L"x"}, {L"1", L"3.600", L"y"}},
         {{L"2", L"3600", L"x"}, {L"1", L"3.600", L"y"}},
         {kFloorNumber, kFloorHeightMm, 0}},
        {"1000 or 3.600 leave them in metres",
         {{L"层号", L"层高", L"备注"}, {L"2", L"1000", L"x"}, {L"1", L"3.600", L"y"}},
         {{L"2", L"1000", L"x"}, {L"1", L"3.600", L"y"}},
         {kFloorNumber, kFloorHeightM, 0}},
        {"a roof of storey height 0 is dropped",
         {{L"层号", L"标高", L"层高"}, {L"屋面", L"9.000", L"0"}, {L"3", L"6.000", L"3.000"}},
         {{L"3", L"6.000", L"3.000"}},
         {kFloorNumber, kFloorElevation, kFloorHeightM}},
        {"without any header word every row stays, meaning nothing",
         {{L"3", L"6.000", L"3.000"}, {L"2", L"3.000", L"3.000"}},
         {{L"3", L"6.000", L"3.000"}, {L"2", L"3.000", L"3.000"}},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloorTableData data;
        SetRows(data, c.rows);
        CTransFloorTable::CheckData(data);
        EXPECT_EQ(ToGrid(data.m_arrTableData), c.expected);
        EXPECT_EQ(Meanings(data), c.meanings);
    }
}

TEST(FloorTableRows, HeaderWordsFloorNamesAndCellTexts) {
    // Several words contain others, so the order of matching matters: "柱墙梁板砼" names all members
    // although "柱" alone is a column, and "结构层楼面标高" is an elevation although it contains "层".
    // Spaces inside a word do not count. "楼层表" must give 0, or a title row could pass for a
    // header.
    const std::pair<const wchar_t*, int> words[] = {
        {L"层 号", kFloorNumber},
        {L"结构层楼面标高", kFloorElevation},
        {L"层高(m)", kFloorHeightM},
        {L"柱墙梁板砼", kFloorGradeAll},
        {L"柱墙砼标号", kFloorGradeColWall},
        {L"梁板", kFloorGradeBeamSlab},
        {L"柱", kFloorGradeColumn},
        {L"剪力墙", kFloorGradeWall},
        {L"梁", kFloorGradeBeam},
        {L"楼板", kFloorGradeSlab},
        {L"竖向构件", kFloorGradeColWall},
        {L"砼强度", kFloorGradeAll},
        {L"混凝土等级", kFloorGradeAll},
        {L"备注", 0},
        {L"楼层表", 0},
    };
    for (const auto& [text, code] : words)
        EXPECT_EQ(CTransFloorTable::GetTitleType(text), code) << kx::ToUtf8(text);
    for (const wchar_t* first : {L"1", L"首层", L"1F", L"一层"})
        EXPECT_TRUE(CTransFloorTable::IsFirstFloor(first)) << kx::ToUtf8(first);
    // A "1" somewhere in the name is not enough: 11, 10, 21 and -1 all contain one and are other
    // floors.
    for (const wchar_t* other : {L"11", L"10", L"-1", L"21", L"2", L"屋面"})
        EXPECT_FALSE(CTransFloorTable::IsFirstFloor(other)) << kx::ToUtf8(other);
    // A storey height takes no sign and no fourth decimal, while an elevation may carry a plus or
    // a minus. Neither accepts a unit after the number, as "3.0m" shows for elevations.
    EXPECT_TRUE(CTransFloorTable::IsCg(L"3.600"));
    EXPECT_FALSE(CTransFloorTable::IsCg(L"-3.600"));
    EXPECT_FALSE(CTransFloorTable::IsCg(L"3.6000"));
    EXPECT_TRUE(CTransFloorTable::IsBg(L"-0.050"));
    EXPECT_TRUE(CTransFloorTable::IsBg(L"+3"));
    EXPECT_FALSE(CTransFloorTable::IsBg(L"3.0m"));
    EXPECT_TRUE(CTransFloorTable::IsTbh(L"C30"));
    EXPECT_FALSE(CTransFloorTable::IsTbh(L"c30"));
    // The last character is the letter O, not a zero. This is the mistyping the dialog has to show
    // in red.
    EXPECT_FALSE(CTransFloorTable::IsTbh(L"C4O"));
}

TEST(FloorTableRows, AutomaticNumbersHaveOneEntryMoreThanRows) {
    FloorTableData data;
    SetRows(data, {{L"3"}, {L"2"}, {L"1"}, {L"B1"}});
    // Nothing has marked a first floor yet, so there is no row to count from and the call refuses.
    EXPECT_FALSE(data.CreateAutoFloorName());
    data.m_nFirstFloor = 2;
    ASSERT_TRUE(data.CreateAutoFloorName());
    // With the first floor at index 2 the entries follow the distance |3 - i|: 3, 2, 1, 0 for the
    // four rows, and 1 for the additional entry at i = 4. Code that walks this array by its own
    // length would run one past the rows.
    EXPECT_EQ(std::vector<int>(data.m_arrAutoFloorName.begin(), data.m_arrAutoFloorName.end()),
              (std::vector<int>{3, 2, 1, 0, 1}));
    // Four rows have the indices 0 to 3, so 4 is one past the end and is refused, even though the
    // array of numbers has an entry there.
    data.m_nFirstFloor = 4;
    EXPECT_FALSE(data.CreateAutoFloorName());
}

// -------------------------------------------------- tables with merged cells

class MergedCells : public ::testing::Test {
protected:
    // Hands every entity of model space, lines and texts together, to the reader. The ids are
    // copied because Create takes an AcArray.
    Grid Read() {
        KxArray<CStringArray*> rows;
        const auto ids = drawing.ModelSpaceIds();
        AcArray<AcDbObjectId> all;
        for (const AcDbObjectId& id : ids)
            all.append(id);
        COneUniteTableCreate::Create(rows, all);
        Grid out = ToGrid(rows);
        // ToGrid has copied the texts by now, so the row arrays can be freed here; the caller gets
        // plain strings and owns nothing else.
        rows.DeleteAll();
        return out;
    }
    // The point is the text's insertion point, so a text drawn with x and y inside a cell starts
    // there and grows to the right and upwards. The document takes over the new entity.
    void Text(double x, double y, const wchar_t* text, double height = 350) {
        auto* t = new AcDbText(AcGePoint3d(x, y, 0), text);
        t->setHeight(height);
        drawing.Add(t);
    }
    kxtest::ScopedDocument drawing;
};

// The header's inner column lines start only below it.
TEST_F(MergedCells, AHeaderOverThreeColumnsStandsInEachOfThem) {
    drawing.Line(0, 0, 3000, 0);
    drawing.Line(0, 600, 3000, 600);
    drawing.Line(0, 1200, 3000, 1200);
    drawing.Line(0, 0, 0, 1200);
    drawing.Line(3000, 0, 3000, 1200);
    // Both inner column lines stop at y = 600, the lower edge of the header row. The header text
    // starts at x = 1200, above the middle column, and still has to appear in all three columns,
    // because no line divides the cell around it.
    drawing.Line(1000, 0, 1000, 600);
    drawing.Line(2000, 0, 2000, 600);
    Text(1200, 800, L"砼标号");
    Text(100, 100, L"C30");
    Text(1100, 100, L"C35");
    Text(2100, 100, L"C40");
    EXPECT_EQ(Read(), (Grid{{L"砼标号", L"砼标号", L"砼标号"}, {L"C30", L"C35", L"C40"}}));
}

// A cell over two rows, and two column lines 30 apart that are one position.
TEST_F(MergedCells, ACellOverTwoRowsAndColumnLinesCloseTogether) {
    drawing.Line(0, 0, 2000, 0);
    drawing.Line(1000, 600, 2000, 600); // the middle line starts right of the tall cell
    drawing.Line(0, 1200, 2000, 1200);
    drawing.Line(0, 0, 0, 1200);
    drawing.Line(1000, 0, 1000, 1200);
    // Taken as a position of its own, this line would add an empty column 30 wide between the two
    // real ones. The expected grid has two columns.
    drawing.Line(1030, 0, 1030, 1200);
    drawing.Line(2000, 0, 2000, 1200);
    Text(100, 400, L"1层");
    // The lower text is drawn before the upper one, so the order of the rows has to come from the
    // geometry and not from the order of drawing.
    Text(1100, 100, L"下");
    Text(1100, 700, L"上");
    EXPECT_EQ(Read(), (Grid{{L"1层", L"上"}, {L"1层", L"下"}}));
}

// Pieces drawn in any order read top line first, each line left to right;
// the right border is missing and texts outside every cell are ignored.
TEST_F(MergedCells, TwoLinesOfTwoPiecesReadInReadingOrder) {
    drawing.Line(0, 0, 2400, 0);
    drawing.Line(0, 1000, 2400, 1000);
    drawing.Line(0, 0, 0, 1000);
    drawing.Line(1000, 0, 1000, 1000);
    Text(1500, 100, L"D");
    Text(1100, 100, L"C");
    // B stands 20 higher than A, far less than the text height of 350, so both are on one line and
    // x decides: A at 1100, then B at 1500. Sorting by y alone would give "BACD".
    Text(1500, 560, L"B");
    Text(1100, 540, L"A");
    Text(100, 300, L"层号");
    Text(100, -800, L"注");
    EXPECT_EQ(Read(), (Grid{{L"层号", L"ABCD"}}));
}

// The abstract table type of other modules reads a picked window; a
// cancelled pick is still a success, with no rows.
class UnitedType : public COneUniteTransTable {
public:
    // The three overrides only make the type concrete. They all return false and GetTableDatas
    // still succeeds below, so reading a picked window does not depend on them.
    bool CreateTableParams(TableParams&) override { return false; }
    bool SaveTableDatas(const KxArray<CStringArray*>&) override { return false; }
    bool CreateRegrexParams() override { return false; }
};

TEST_F(MergedCells, TheTableTypeReadsAPickedWindow) {
    drawing.Line(0, 0, 2000, 0);
    drawing.Line(0, 600, 2000, 600);
    drawing.Line(0, 0, 0, 600);
    drawing.Line(1000, 0, 1000, 600);
    drawing.Line(2000, 0, 2000, 600);
    Text(100, 100, L"1");
    Text(1100, 100, L"3.000");
    UnitedType type;
    KxArray<CStringArray*> rows;
    // The window reaches 100 beyond the border on each side, so the border lines lie wholly inside
    // it.
    kxtest::Script({L"-100,-100", L"2100,700"});
    EXPECT_TRUE(type.GetTableDatas(rows, false));
    EXPECT_EQ(ToGrid(rows), (Grid{{L"1", L"3.000"}}));
    // The row of the first pick is freed before the second one, so that the isEmpty check below
    // speaks of the cancelled pick alone.
    rows.DeleteAll();
    kxtest::Script({L"*cancel*"});
    EXPECT_TRUE(type.GetTableDatas(rows, false));
    EXPECT_TRUE(rows.isEmpty());
}

// ------------------------------------------------------------- the dialog

class FloorDialog : public ::testing::Test {
protected:
    // Dialog 240 on the data with the actions; what it printed and answered.
    std::wstring Run(std::vector<std::wstring> actions, INT_PTR* answer = nullptr) {
        // The script has to be in place before DoModal, which takes its actions from it while it
        // runs. The capture is opened before the dialog too, so that what is printed on opening is
        // included.
        kxtest::Script(std::move(actions));
        kx::ed::CommandLineCapture out;
        CFloorTableDlg dialog(&data);
        const INT_PTR a = dialog.DoModal();
        if (answer)
            *answer = a;
        return out.Text();
    }
    // Sets rows and meanings directly, without CheckData, so a test can pair any columns with any
    // meanings. No header row belongs in the rows here. The meanings are emptied first because
    // append would otherwise put the new ones behind those of an earlier Set.
    void Set(const Grid& rows, std::vector<int> meanings) {
        SetRows(data, rows);
        data.m_arrTitleType.removeAll();
        for (int m : meanings)
            data.m_arrTitleType.append(m);
    }
    kxtest::ScopedDocument drawing;
    FloorTableData data;
};

// Each elevation plus its storey height gives the elevation of the row above, for example -3.000 +
// 3.000 = 0.000 for B2 and B1, so the table agrees with itself throughout.
const Grid kSevenStoreys = {
    {L"5", L"15.000", L"3.000", L"C30"},  {L"4", L"12.000", L"3.000", L"C30"},
    {L"3", L"9.000", L"3.000", L"C30"},   {L"2", L"6.000", L"3.000", L"C30"},
    {L"1", L"3.000", L"3.000", L"C35"},   {L"B1", L"0.000", L"3.000", L"C35"},
    {L"B2", L"-3.000", L"3.000", L"C40"},
};
const std::vector<int> kSevenMeanings = {kFloorNumber, kFloorElevation, kFloorHeightM, kFloorGradeAll};

// "B1" reads as a first floor (one "1", no other floor's token): the user
// marks the fifth row.
TEST_F(FloorDialog, NamesFollowTheFirstFloor) {
    Set(kSevenStoreys, kSevenMeanings);
    const auto shows = Shows(Run({L"show", L"select 346 4", L"click 340", L"show"}));
    // An ASSERT, because the lines below index both shows.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_TRUE(Has(shows[0], L"\n      5   1 | B1 |")) << kx::ToUtf8(shows[0]);
    const std::wstring& after = shows[1];
    for (const wchar_t* row :
         {L"0   5 | 5 |", L"3   2 | 2 |", L"4 * 1 | 1 |", L"5   -1 | B1 |", L"6   -2 | B2 |"})
        EXPECT_TRUE(Has(after, row)) << kx::ToUtf8(row) << "\n" << kx::ToUtf8(after);
    // Pairs are row/column, counted from 0, with the generated name in column 0. The table's own
    // columns therefore start at 1 in the dialog: data column 3 is cell column 4.
    EXPECT_TRUE(Has(after, L"green text: 4/0")) << kx::ToUtf8(after);
}

TEST_F(FloorDialog, WithoutAFirstFloorEveryNameIsZeroOnRedAndOkRefuses) {
    // Neither "A" nor "B" reads as a first floor and the first column has no meaning, so there is
    // nothing to number from and both names become 0.
    Set({{L"A", L"6.000", L"3.000"}, {L"B", L"3.000", L"3.000"}}, {0, kFloorElevation, kFloorHeightM});
    INT_PTR answer = 0;
    const std::wstring printed = Run({L"show", L"ok"}, &answer);
    EXPECT_TRUE(Has(printed, L"0   0 | A |")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"red: 0/0 1/0")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"红色背景处属性值有误,请先修改再保存!")) << kx::ToUtf8(printed);
    EXPECT_NE(answer, IDOK);
}

TEST_F(FloorDialog, CellsAreRedWhereTheyDoNotAgree) {
    struct Case {
        const char* name;
        Grid rows;
        std::vector<int> meanings;
        const wchar_t* red; // the "red:" line, or null for none
    };
    // The height is checked against the row above: 3.000 + 2.999 is 5.999 and not 6.000, and the
    // cell marked is the lower floor's height. In a millimetre column 3000 counts as 3.000. In the
    // falling case the third column has no meaning, so just the order of the elevations is
    // checked: 2.000 lies below the 3.000 under it.
    const Case cases[] = {
        {"6.000 over 3.000 with a storey height of 3.000",
         {{L"2", L"6.000", L"3.000"}, {L"1", L"3.000", L"3.000"}},
         {kFloorNumber, kFloorElevation, kFloorHeightM},
         nullptr},
        {"a storey height of 2.999 does not fit",
         {{L"2", L"6.000", L"3.000"}, {L"1", L"3.000", L"2.999"}},
         {kFloorNumber, kFloorElevation, kFloorHeightM},
         L"red: 1/3"},
        {"3000 in a millimetre column fits",
         {{L"2", L"6.000", L"3000"}, {L"1", L"3.000", L"3000"}},
         {kFloorNumber, kFloorElevation, kFloorHeightMm},
         nullptr},
        {"an elevation below the one under it",
         {{L"2", L"6.000", L"3.000"}, {L"1", L"2.000", L"3.000"}, {L"B1", L"3.000", L"3.000"}},
         {kFloorNumber, kFloorElevation, 0},
         L"red: 1/2"},
        {"grades and elevations that do not read",
         {{L"2", L"6.0m", L"c30"}, {L"1", L"3.000", L"C30"}},
         {kFloorNumber, kFloorElevation, kFloorGradeAll},
         L"red: 0/2 0/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.rows, c.meanings);
        const std::wstring printed = Run({L"show"});
        // The line break after the expected list makes it match to its end, so an additional red
        // cell fails the case as well.
        if (c.red)
            EXPECT_TRUE(Has(printed, std::wstring(c.red) + L"\n")) << kx::ToUtf8(printed);
        else
            EXPECT_FALSE(Has(printed, L"red:")) << kx::ToUtf8(printed);
    }
}

TEST_F(FloorDialog, InsertingAboveProposesTheNextElevationAndDeletingTheFirstFloorMovesItUp) {
    Set({{L"2", L"6.000", L"3.000", L"C30"}, {L"1", L"3.000", L"3.000", L"C35"}}, kSevenMeanings);
    // Row numbers refer to the list as it stands at that moment: after the insertion above row 1
    // the first floor is at row 2, which is the one deleted. "yes" answers the question the
    // deletion asks.
    const std::wstring printed =
        Run({L"select 346 1", L"click 344", L"show", L"select 346 2", L"click 205", L"yes", L"show"});
    const auto shows = Shows(printed);
    ASSERT_EQ(shows.size(), 2u);
    const std::wstring &inserted = shows[0], &after = shows[1];
    // The proposed elevation is that of the selected floor plus its height, 3.000 + 3.000 = 6.000.
    // The new row has an empty original name and height 0 and copies the grade C35.
    EXPECT_TRUE(Has(inserted, L"1   2 |  | 6.000 | 0 | C35")) << kx::ToUtf8(inserted);
    EXPECT_TRUE(Has(inserted, L"2 * 1 | 1 | 3.000 | 3.000 | C35")) << kx::ToUtf8(inserted);
    EXPECT_TRUE(Has(printed, L"是否删除选中行?")) << kx::ToUtf8(printed);
    // The first floor was the deleted row: the row above takes its place.
    EXPECT_TRUE(Has(after, L"1   1 |  | 6.000 |")) << kx::ToUtf8(after);
    EXPECT_TRUE(Has(after, L"green text: 1/0")) << kx::ToUtf8(after);
}

TEST_F(FloorDialog, HeightsFromElevationsAndBack) {
    // The old heights, including the unreadable "x", are overwritten: 9.0 - 6.0 and 6.0 - 3.0 both
    // give 3.000. The top row has nothing above it to subtract from and gets 0.
    Set({{L"3", L"9.0", L""}, {L"2", L"6.0", L"x"}, {L"1", L"3.0", L"1"}},
        {kFloorNumber, kFloorElevation, kFloorHeightM});
    std::wstring printed = Run({L"click 341", L"show"});
    EXPECT_TRUE(Has(printed, L"0   3 | 3 | 9.0 | 0\n")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"1   2 | 2 | 6.0 | 3.000\n")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"2   1 | 1 | 3.0 | 3.000\n")) << kx::ToUtf8(printed);
    EXPECT_FALSE(Has(printed, L"red:")) << kx::ToUtf8(printed);

    // Elevations build up from the bottom one: -0.050 + 4.200 = 4.150, then 4.150 + 3.600 = 7.750.
    // The upper two may be empty, and the height of the top row is not needed.
    Set({{L"3", L"", L"0"}, {L"2", L"", L"3600"}, {L"1", L"-0.050", L"4200"}},
        {kFloorNumber, kFloorElevation, kFloorHeightMm});
    printed = Run({L"click 342", L"show"});
    EXPECT_TRUE(Has(printed, L"0   3 | 3 | 7.750 |")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"1   2 | 2 | 4.150 |")) << kx::ToUtf8(printed);

    // Each needs its columns and readable values.
    Set({{L"2", L"6.0"}, {L"1", L"x"}}, {kFloorNumber, kFloorElevation});
    EXPECT_TRUE(Has(Run({L"click 341"}), L"请先设置层高列"));
    Set({{L"2", L"6.0", L"3.0"}, {L"1", L"x", L"3.0"}}, {kFloorNumber, 0, kFloorHeightM});
    EXPECT_TRUE(Has(Run({L"click 342"}), L"请先设置楼地面标高列"));
    Set({{L"2", L"6.0", L"3.0"}, {L"1", L"x", L"3.0"}}, {kFloorNumber, kFloorElevation, kFloorHeightM});
    // The same unreadable "x" stops both tools with different messages: heights need the
    // elevations to be readable, while elevations need just the lowest one, which is the "x" here.
    EXPECT_TRUE(Has(Run({L"click 341"}), L"请先设置好楼地面标高"));
    EXPECT_TRUE(Has(Run({L"click 342"}), L"请先设置好最底层的楼地面标高"));
}

TEST_F(FloorDialog, OkRefusesWithoutItsColumns) {
    Set({{L"2", L"6.000"}, {L"1", L"3.000"}}, {kFloorNumber, kFloorElevation});
    EXPECT_TRUE(Has(Run({L"ok"}), L"请先设置层高列再保存!"));
    Set({{L"2", L"3.000"}, {L"1", L"3.000"}}, {kFloorNumber, kFloorHeightM});
    EXPECT_TRUE(Has(Run({L"ok"}), L"请先设置楼地面标高列再保存!"));
}

// The last click's row and column, read through a dialog that clicks its
// list as a user would.
class ClickingDialog : public CFloorTableDlg {
public:
    using CFloorTableDlg::CFloorTableDlg;
    std::vector<std::pair<int, int>> hits;
    std::vector<CPoint> points;

protected:
    BOOL OnInitDialog() override {
        // The base class goes first, since the clicks need a list that is already set up.
        CFloorTableDlg::OnInitDialog();
        for (const CPoint& p : points) {
            // SendMessage returns after the list has handled the click, so the row and column can
            // be read straight away.
            List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            hits.emplace_back(List().GetCurItem(), List().GetCurColumn());
        }
        // Ending the dialog during its initialisation lets DoModal return without any scripted
        // action, which is why the test sets no script.
        EndDialog(IDCANCEL);
        return TRUE;
    }
};

TEST_F(FloorDialog, TheListKeepsTheRowAndColumnOfTheLastClick) {
    Set({{L"2", L"6.000"}, {L"1", L"3.000"}}, {kFloorNumber, kFloorElevation});
    ClickingDialog dialog(&data);
    // The heights 30 and 48 fall on the first and second row, and x = 10 and 70 on the first and
    // second column. The third click is below the last row and resets both values to -1, although
    // its x is that of a column.
    dialog.points = {CPoint(10, 30), CPoint(70, 48), CPoint(70, 200)};
    dialog.DoModal();
    EXPECT_EQ(dialog.hits, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {-1, -1}}));
}

// ------------------------------------------------------------ registration

struct Registered {
    // Both values are in millimetres, whatever unit the table used.
    std::wstring name;
    double bottom, height;
};

std::vector<Registered> Floors() {
    std::vector<Registered> out;
    // The query returns a set the caller must delete, hence the unique_ptr. Its rows count from 1
    // up to and including GetRowCount, and a null set yields an empty list.
    std::unique_ptr<CQueryDataSet> set(CProjectAccess_FloorTable::GetSortDataSet());
    for (int r = 1; set && r <= set->GetRowCount(); ++r)
        out.push_back({set->GetFieldString(L"lcmc", r).str(), set->GetFieldDouble(L"ldmbg", r),
                       set->GetFieldDouble(L"cg", r)});
    return out;
}

// Looks the floor up by its registered name, so a basement is "-1" and not "B1". An unknown name
// gives 0.
int FloorId(const wchar_t* name) {
    std::unique_ptr<CQueryDataSet> set(CProjectAccess_FloorTable::GetDataSet());
    for (int r = 1; set && r <= set->GetRowCount(); ++r)
        if (set->GetFieldString(L"lcmc", r) == CString(name))
            return set->GetFieldInt(L"id", r);
    return 0;
}

// The doubles are compared exactly, so a registered elevation has to be the whole millimetre
// value, -4550 for -4.550, without a rounding remainder.
bool operator==(const Registered& a, const Registered& b) {
    return a.name == b.name && a.bottom == b.bottom && a.height == b.height;
}

TEST_F(FloorDialog, FloorsElevationsHeightsAndGradesPerKind) {
    kxtest::ScopedProject project;
    // The elevations agree to the millimetre: -4.550 + 4.500 = -0.050 and -0.050 + 3.650 = 3.600.
    // A difference would turn a cell red and "ok" would refuse.
    Set({{L"2", L"3.600", L"3.600", L"C30", L"C35", L"C25", L"C20"},
         {L"1", L"-0.050", L"3.650", L"C40", L"C45", L"C35", L"C30"},
         {L"B1", L"-4.550", L"4.500", L"C50", L"C55", L"C45", L"C40"}},
        {kFloorNumber, kFloorElevation, kFloorHeightM, kFloorGradeColumn, kFloorGradeWall, kFloorGradeBeam,
         kFloorGradeSlab});
    INT_PTR answer = 0;
    Run({L"select 346 1", L"click 340", L"ok"}, &answer);
    EXPECT_EQ(answer, IDOK);
    // Floor "0" is added to the three rows. It takes the elevation of the lowest row, -4550, has
    // height 0 and sorts before the basement at the same elevation.
    EXPECT_EQ(Floors(), (std::vector<Registered>{
                            {L"0", -4550, 0}, {L"-1", -4550, 4500}, {L"1", -50, 3650}, {L"2", 3600, 3600}}));
    struct Grade {
        const wchar_t* floor;
        int kind;
        const wchar_t* grade;
    };
    // One grade column serves several kinds: on floor 1 the wall's C45 answers for 300, 111 and
    // 203, and the beam's C35 for 100 and 102. Floor "0" repeats the grades of the lowest row, B1.
    const Grade grades[] = {
        {L"1", 200, L"C40"},  {L"1", 300, L"C45"}, {L"1", 111, L"C45"}, {L"1", 203, L"C45"},
        {L"1", 100, L"C35"},  {L"1", 102, L"C35"}, {L"1", 400, L"C30"}, {L"2", 200, L"C30"},
        {L"-1", 400, L"C40"}, {L"0", 200, L"C50"}, {L"0", 102, L"C45"},
    };
    for (const Grade& g : grades)
        EXPECT_EQ(CProject_FloorRegister::GetFloorGJXX_TQD(FloorId(g.floor), g.kind), CString(g.grade))
            << kx::ToUtf8(g.floor) << " " << g.kind;
}

// With no storey below the first floor, "0" still lies at the bottom row.
TEST_F(FloorDialog, FloorZeroTakesTheBottomRowAndOneGradeColumnCoversEveryKind) {
    kxtest::ScopedProject project;
    // The column for all members stands beside one for beams and slabs. The first decides: its
    // grade becomes the floor's, and the C20 of the other is not registered for beams, as the last
    // check shows.
    Set({{L"2", L"3.000", L"3.000", L"C30", L"C20"}, {L"1", L"0.000", L"3.000", L"C35", L"C20"}},
        {kFloorNumber, kFloorElevation, kFloorHeightM, kFloorGradeAll, kFloorGradeBeamSlab});
    INT_PTR answer = 0;
    Run({L"ok"}, &answer);
    ASSERT_EQ(answer, IDOK);
    EXPECT_EQ(Floors(), (std::vector<Registered>{{L"0", 0, 0}, {L"1", 0, 3000}, {L"2", 3000, 3000}}));
    std::unique_ptr<CQueryDataSet> set(CProjectAccess_FloorTable::GetDataSet());
    ASSERT_TRUE(set);
    for (int r = 1; r <= set->GetRowCount(); ++r) {
        // The loop checks a grade just where it meets floor "0"; that this floor exists is
        // established by the comparison of Floors() above.
        if (set->GetFieldString(L"lcmc", r) == CString(L"0")) {
            EXPECT_EQ(set->GetFieldString(L"grade", r), CString(L"C35"));
        }
    }
    // The one grade of all members is the floor's; none is set per kind.
    EXPECT_EQ(CProject_FloorRegister::GetFloorGJXX_TQD(FloorId(L"2"), 100), CString());
}

// A refused registration is said, keeps the dialog open and changes nothing.
TEST_F(FloorDialog, ARefusedRegistrationKeepsTheDialogOpen) {
    // The cells agree and "1" is recognised as the first floor, so "ok" gets past the dialog's own
    // checks and the refusal comes from the registration.
    Set({{L"2", L"3.000", L"3.000"}, {L"1", L"0.000", L"3.000"}},
        {kFloorNumber, kFloorElevation, kFloorHeightM});
    INT_PTR answer = 0;
    // No project takes floors here; the message box is answered, then the dialog shown.
    const std::wstring printed = Run({L"ok", L"ok", L"show"}, &answer);
    EXPECT_TRUE(Has(printed, L"楼层注册失败,项目中的楼层未作修改!")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"对话框 FloorTableDlg (240)")) << kx::ToUtf8(printed); // still open
    EXPECT_NE(answer, IDOK);
}

// ------------------------------------------------------------- the command

int gFloorSettings = 0;
// A command function is a plain function without arguments, so the number of its runs is kept in a
// global.
void FloorSettings() {
    ++gFloorSettings;
}

class FloorCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The count outlives a single test and has to start from 0 in each.
        gFloorSettings = 0;
        // The command gets a group of its own, so that TearDown can remove it by the group's name
        // and later tests do not find it registered.
        acedRegCmds->addCommand(L"KX_TEST_FLOORS", L"KXGLOBALSET_FLOOR", L"KXGLOBALSET_FLOOR", ACRX_CMD_MODAL,
                                &FloorSettings);
        extent = kxtest::floors::DrawFloorTable(drawing, true);
    }
    void TearDown() override { acedRegCmds->removeGroup(L"KX_TEST_FLOORS"); }
    std::vector<std::wstring> Pick(std::vector<std::wstring> actions) const {
        // The two corners answer the window pick and must come first. The next steps mark the
        // fifth row as the first floor and correct the mistyped grade, which would otherwise keep
        // "ok" from registering. The test's own actions follow.
        std::vector<std::wstring> script = {extent.Corner0(), extent.Corner1(), L"select 346 4", L"click 340",
                                            L"cell 346 3 4 \"C40\""};
        script.insert(script.end(), actions.begin(), actions.end());
        return script;
    }
    kxtest::ScopedDocument drawing;
    kxtest::floors::Extent extent{};
};

TEST_F(FloorCommand, AcceptedFloorsRunTheFloorSettings) {
    kxtest::ScopedProject project;
    kxtest::Script(Pick({L"ok"}));
    EXPECT_EQ(CTransFloorTableManage::DoTrans(), 1);
    EXPECT_EQ(gFloorSettings, 1);
    // Seven storeys and floor "0".
    EXPECT_EQ(Floors().size(), 8u);
}

TEST_F(FloorCommand, ARefusedRegistrationSendsNoFloorSettings) {
    // Unlike the test before, no project is opened here, so the same accepted table fails at
    // registration. DoTrans then returns 0 and the floor settings are not run.
    kxtest::Script(Pick({L"ok", L"cancel"}));
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(CTransFloorTableManage::DoTrans(), 0);
    EXPECT_EQ(gFloorSettings, 0);
    EXPECT_TRUE(Has(out.Text(), L"楼层注册失败")) << kx::ToUtf8(out.Text());
}

TEST_F(FloorCommand, NothingPickedIsNoTable) {
    kxtest::Script({L"0,0", L"10,10"});
    kx::ed::CommandLineCapture out;
    // The result is 0 here as it is after a refused registration; the message is what tells the
    // two apart.
    EXPECT_EQ(CTransFloorTableManage::DoTrans(), 0);
    EXPECT_TRUE(Has(out.Text(), L"\n程序未能识别到表格!\n")) << kx::ToUtf8(out.Text());
}

} // namespace
