// The schedule dialogs headless: the common dialog's meaning header and
// converted table (dialog 228), the door/window and beam dialog (206), and
// what the decoration schedule reads and registers.
#include "schedules/TransTableCommonDlg.h"
#include "schedules/TransTableDlg.h"
#include "schedules/TransTableZXB.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "gateway/RegMemberInfo.h"
#include "tests/fixtures/schedules/SchedulePlan.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kxtest::schedules::DrawnTable;
using kxtest::schedules::Grid;
using kxtest::schedules::ToGrid;

bool Has(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

// The decoration type, keeping what it was asked to save instead of saving.
class SpyType : public CTransTableZXB {
public:
    static Grid& Saved() {
        static Grid saved;
        return saved;
    }
    bool GetTableDatas(KxArray<CStringArray*>&, bool) override { return false; }
    bool SaveTableDatas(const KxArray<CStringArray*>& rows) override {
        Saved() = ToGrid(rows);
        return true;
    }
};

class CommonDialog : public ::testing::Test {
protected:
    void SetUp() override { SpyType::Saved().clear(); }
    // The table drawn, dialog 228 on the spy type with the actions after a
    // window pick of it; what it printed.
    std::wstring Run(const kxtest::schedules::TableRows& rows, std::vector<std::wstring> actions) {
        const DrawnTable t = kxtest::schedules::TableOf(rows);
        kxtest::schedules::DrawTable(drawing, t);
        const kxtest::schedules::Window w = kxtest::schedules::WindowOf(t);
        std::vector<std::wstring> script = {L"click 1338", w.Corner0(), w.Corner1()};
        script.insert(script.end(), actions.begin(), actions.end());
        kxtest::Script(std::move(script));
        kx::ed::CommandLineCapture out;
        CTransTableCommonDlg dialog;
        dialog.SetTableType(new SpyType);
        dialog.DoModal();
        return out.Text();
    }
    kxtest::ScopedDocument drawing;
};

const kxtest::schedules::TableRows kRooms = {
    {L"房间名称", L"楼地面", L"墙面", L"天棚", L"踢脚", L"墙裙"},
    {L"卧室", L"木地板楼面", L"乳胶漆墙面", L"乳胶漆顶棚", L"木踢脚", L""},
    {L"厨房", L"防滑地砖楼面", L"面砖墙面", L"铝扣板吊顶", L"", L"面砖墙裙"},
};

// Each header cell links its column; the ticked header row is left out.
TEST_F(CommonDialog, HeaderCellsLinkTheirColumnsAndATickedRowIsLeftOut) {
    const std::wstring printed = Run(kRooms, {L"show", L"check 292 0 on", L"click 206"});
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=楼地面 3=墙面 4=天棚 5=踢脚 6=墙裙"))
        << kx::ToUtf8(printed);
    EXPECT_EQ(SpyType::Saved(),
              (Grid{{L"卧室", L"木地板楼面", L"乳胶漆墙面", L"乳胶漆顶棚", L"木踢脚", L""},
                    {L"厨房", L"防滑地砖楼面", L"面砖墙面", L"铝扣板吊顶", L"", L"面砖墙裙"}}));
}

// "墙裙" left of "墙面" takes the wall meaning (".*墙.*" is tried first);
// the user gives it its own, a meaning another column holds cannot be
// chosen, and a column turned back to none frees its meaning.
TEST_F(CommonDialog, AMeaningIsCorrectedInTheHeader) {
    const kxtest::schedules::TableRows rows = {
        {L"房间名称", L"墙裙", L"墙面"},
        {L"卧室", L"木墙裙", L"乳胶漆墙面"},
    };
    const std::wstring printed = Run(rows, {
                                               L"show",
                                               L"header 292 2",
                                               L"menu 32769", // 房间名称: column 1 has it
                                               L"menu 32791", // 墙裙
                                               L"header 292 3",
                                               L"menu 32771", // 墙面, free again
                                               L"show",
                                               L"header 292 1",
                                               L"menu 32768", // none
                                               L"show",
                                               L"check 292 0 on",
                                               L"click 206",
                                           });
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=墙面 3=-- 无 --")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"菜单项 32769 已禁用。"));
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=墙裙 3=墙面"));
    EXPECT_TRUE(Has(printed, L"meanings: 1=-- 无 -- 2=墙裙 3=墙面"));
    EXPECT_EQ(SpyType::Saved(), (Grid{{L"", L"", L"乳胶漆墙面", L"", L"", L"木墙裙"}}));
}

// A table whose meanings stand in its first column is read turned: one
// list column per table row, linked by its cells.
TEST_F(CommonDialog, ATurnedTableIsLinkedByItsRows) {
    const kxtest::schedules::TableRows rows = {
        {L"房间名称", L"卧室", L"厨房"},
        {L"楼地面", L"木地板楼面", L"防滑地砖楼面"},
        {L"天棚", L"乳胶漆顶棚", L"铝扣板吊顶"},
    };
    const std::wstring printed = Run(rows, {L"click 304", L"show", L"check 292 0 on", L"click 206"});
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=楼地面 3=天棚")) << kx::ToUtf8(printed);
    EXPECT_EQ(SpyType::Saved(), (Grid{{L"卧室", L"木地板楼面", L"", L"乳胶漆顶棚", L"", L""},
                                      {L"厨房", L"防滑地砖楼面", L"", L"铝扣板吊顶", L"", L""}}));
}

// A cancelled pick leaves the tables as they were; "转化" saves what is shown.
TEST_F(CommonDialog, ACancelledPickKeepsTheTables) {
    Run(kRooms, {L"click 1338", L"*cancel*", L"check 292 0 on", L"click 206"});
    EXPECT_EQ(SpyType::Saved().size(), 2u);
}

// ----------------------------------------------------- dialog 206

TEST(ScheduleDialog, IdentifiersBecomePatterns) {
    EXPECT_EQ(CTransTableDlg::PatternOf(L"KL"), L"*KL*");
    EXPECT_EQ(CTransTableDlg::PatternOf(L"@KL"), L"KL*");
    EXPECT_EQ(CTransTableDlg::PatternOf(L" @ K L "), L"KL*");
    EXPECT_EQ(CTransTableDlg::PatternOf(L"@@KL"), L"KL*");
    EXPECT_EQ(CTransTableDlg::PatternOf(L"@"), L"");
    EXPECT_EQ(CTransTableDlg::PatternOf(L""), L"");
}

class TableDialog : public ::testing::Test {
protected:
    // The schedule drawn; dialog 206 with the actions, each "PICK" the
    // window pick of the table; what it printed.
    std::wstring Run(const kxtest::schedules::TableRows& rows, std::vector<std::wstring> actions) {
        const DrawnTable t = kxtest::schedules::TableOf(rows);
        kxtest::schedules::DrawTable(drawing, t);
        kxtest::Script(kxtest::schedules::WithTablePicks(t, actions));
        kx::ed::CommandLineCapture out;
        CTransTableDlg dialog;
        dialog.DoModal();
        return out.Text();
    }
    int TypeOf(int code, const wchar_t* name) const {
        auto row = project.store().FindComponent(project.store().CurrentFloor(), code, name);
        return row ? row->id : 0;
    }
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
};

TEST_F(TableDialog, DoorsAndWindowsAreRegisteredWithTheirSizes) {
    const std::wstring printed =
        Run({{L"M1021", L"1000X2100", L"4"}, {L"C1518", L"1500", L"1800"}, {L"M1", L"90", L"2100"}},
            {L"PICK", L"show", L"click 1339"});
    EXPECT_GT(TypeOf(601, L"M1021"), 0);
    EXPECT_GT(TypeOf(602, L"C1518"), 0);
    EXPECT_EQ(TypeOf(601, L"M1"), 0); // no size: skipped without a word
    EXPECT_TRUE(Has(printed, L"\n共转化了2个构件!")) << kx::ToUtf8(printed);
    EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
}

// Names that differ only in case both show red; an edited type turns a door
// into a window.
TEST_F(TableDialog, DuplicateNamesShowRedAndAnEditedTypeIsTaken) {
    const std::wstring printed =
        Run({{L"m1", L"900X2100"}, {L"M1", L"1000X2100"}, {L"M2", L"800X2000"}},
            {L"PICK", L"show", L"cell 220 2 2 \"窗\"", L"select 220 1", L"click 1341", L"click 1339"});
    EXPECT_TRUE(Has(printed, L"text colours: 0/0=0000FF 1/0=0000FF")) << kx::ToUtf8(printed);
    EXPECT_GT(TypeOf(601, L"m1"), 0);
    EXPECT_EQ(TypeOf(601, L"M1"), 0); // deleted from the preview
    EXPECT_GT(TypeOf(602, L"M2"), 0);
    EXPECT_EQ(TypeOf(601, L"M2"), 0);
}

// "@KL": only names that begin with KL are frame beams; WKL1 falls to the
// secondary beam's "L".
TEST_F(TableDialog, AnIdentifierWithAtMatchesTheBeginningOnly) {
    Run({{L"WKL1", L"300", L"600"}, {L"KL2", L"250", L"500"}},
        {L"select 219 1", L"click 1239", L"text 1227 \"@KL\"", L"PICK", L"click 1339"});
    EXPECT_GT(TypeOf(102, L"WKL1"), 0);
    EXPECT_GT(TypeOf(101, L"KL2"), 0);
}

// Without a project nothing registers: each row says so, no total.
TEST(ScheduleDialogNoProject, FailedRegistrationsAreNamedAndNoTotalIsPrinted) {
    kxtest::ScopedDocument drawing;
    DrawnTable t;
    t.left = 0;
    t.bottom = 0;
    t.columns = {1800, 1800};
    t.rows = {{L"M1021", L"1000X2100"}};
    kxtest::schedules::DrawTable(drawing, t);
    const kxtest::schedules::Window w = kxtest::schedules::WindowOf(t);
    kxtest::Script({L"click 1338", w.Corner0(), w.Corner1(), L"click 1339"});
    kx::ed::CommandLineCapture out;
    CTransTableDlg dialog;
    dialog.DoModal();
    EXPECT_TRUE(Has(out.Text(), L"\n门: M1021 没有转化成功!")) << kx::ToUtf8(out.Text());
    EXPECT_FALSE(Has(out.Text(), L"共转化了"));
}

// ----------------------------------------------------- decoration schedule

KxArray<CStringArray*> Rows(const Grid& g) {
    KxArray<CStringArray*> rows;
    for (const auto& r : g) {
        rows.append(new CStringArray());
        for (const auto& c : r)
            rows.last()->Add(c.c_str());
    }
    return rows;
}

TEST(DecorationRows, AMostlyEmptyFirstColumnAndEmptyColumnsGo) {
    KxArray<CStringArray*> rows = Rows({{L"一层", L"房间", L"", L"楼面", L""},
                                        {L"", L"卧室", L"", L"木地板", L""},
                                        {L"", L"厨房", L"", L"", L""},
                                        {L"", L"客厅", L"吊顶", L"", L""}});
    KxArray<CStringArray*> out;
    EXPECT_EQ(CTransZXTable::RemoveEmptyColumns(rows, out), 4);
    EXPECT_EQ(ToGrid(out), (Grid{{L"房间", L"", L"楼面"},
                                 {L"卧室", L"", L"木地板"},
                                 {L"厨房", L"", L""},
                                 {L"客厅", L"吊顶", L""}}));
    out.DeleteAll();
    KxArray<CStringArray*> empty = Rows({{L"", L""}, {L"", L""}});
    EXPECT_EQ(CTransZXTable::RemoveEmptyColumns(empty, out), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(empty.isEmpty());
}

TEST(DecorationSave, FinishesOnceRoomsWithTheirFinishesAndAShortRowNamed) {
    kxtest::ScopedProject project;
    KxArray<CStringArray*> rows =
        Rows({{L"卧室", L"木地板楼面", L"乳胶漆墙面", L"乳胶漆顶棚", L"木踢脚", L""},
              {L"客厅", L"木地板楼面", L"乳胶漆墙面", L"乳胶漆顶棚", L"木踢脚", L""},
              {L"", L"防滑地砖楼面", L"", L"", L"", L""},
              {L"厨房", L"防滑地砖楼面", L"面砖墙面", L"铝扣板吊顶", L""}});
    kx::ed::CommandLineCapture out;
    CTransTableZXB type;
    EXPECT_TRUE(type.SaveTableDatas(rows));
    rows.DeleteAll();
    EXPECT_TRUE(Has(out.Text(), L"第4行\"厨房\"不足6列, 未转化!")) << kx::ToUtf8(out.Text());
    EXPECT_TRUE(Has(out.Text(), L"转化共生成了 2 个房间!"));
    EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
    const kx::suite::ProjectStore& store = project.store();
    const int floor = store.CurrentFloor();
    EXPECT_EQ(store.Components(floor, 702).size(), 2u); // 木地板楼面 once, 防滑地砖楼面 of the unnamed row
    const auto wall = store.FindComponent(floor, 704, L"乳胶漆墙面");
    const auto ground = store.FindComponent(floor, 702, L"木地板楼面");
    const auto bedroom = store.FindComponent(floor, 701, L"卧室");
    const auto living = store.FindComponent(floor, 701, L"客厅");
    ASSERT_TRUE(wall && ground && bedroom && living);
    EXPECT_FALSE(store.FindComponent(floor, 701, L"厨房"));
    const auto finishes = store.RoomFinishesOf(living->id);
    ASSERT_TRUE(finishes);
    EXPECT_EQ(finishes->wallBrick, wall->id);
    EXPECT_EQ(finishes->floorFinish, ground->id);
    EXPECT_EQ(finishes->dado, 0);
    EXPECT_EQ(finishes->wallConcrete, 0);
}

TEST(DecorationSave, NothingToSaveIsNoSave) {
    kxtest::ScopedProject project;
    CTransTableZXB type;
    KxArray<CStringArray*> none;
    EXPECT_FALSE(type.SaveTableDatas(none));
    KxArray<CStringArray*> shortRows = Rows({{L"卧室", L"木地板楼面"}});
    kx::ed::CommandLineCapture out;
    EXPECT_FALSE(type.SaveTableDatas(shortRows));
    shortRows.DeleteAll();
    EXPECT_FALSE(Has(out.Text(), L"转化共生成了"));
}

} // namespace
