// The earlier decoration-schedule dialog (223) headless: its header's
// meaning bookkeeping, the rooms it builds from a drawn table, and what
// "转化" registers.
#include "schedules/ListBoxHeadCtrl.h"
#include "schedules/TransZXBDlg.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "gateway/RegMemberInfo.h"
#include "tests/fixtures/schedules/SchedulePlan.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kx::schedules;

bool Has(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

TEST(DecorationHeader, MenuCommandsAndHeaderTexts) {
    struct Case {
        UINT id;
        int meaning;
    };
    // 32772 as stated and 32789 as menu 224 carries it both mean the ceiling.
    for (const Case c : {Case{32768, kZxbNone}, Case{32769, kZxbRoom}, Case{32770, kZxbFloor},
                         Case{32771, kZxbWall}, Case{32772, kZxbCeiling}, Case{32789, kZxbCeiling},
                         Case{32773, -1}, Case{32790, -1}, Case{32791, -1}, Case{1, -1}})
        EXPECT_EQ(CListBoxHeadCtrl::MeaningOfCommand(c.id), c.meaning) << c.id;

    bool free[kZxbMeaningCount] = {};
    EXPECT_EQ(ZxbMeaningOf(L"房间名称", free), kZxbRoom);
    EXPECT_EQ(ZxbMeaningOf(L"客厅", free), kZxbRoom);
    EXPECT_EQ(ZxbMeaningOf(L"楼地面", free), kZxbFloor);
    EXPECT_EQ(ZxbMeaningOf(L"内墙面", free), kZxbWall);
    EXPECT_EQ(ZxbMeaningOf(L"顶棚", free), kZxbCeiling);
    EXPECT_EQ(ZxbMeaningOf(L"备注", free), kZxbNone);
    // "楼梯间" names a room before it names a floor; once the room name is
    // taken it is a floor.
    EXPECT_EQ(ZxbMeaningOf(L"楼梯间", free), kZxbRoom);
    bool roomTaken[kZxbMeaningCount] = {false, true, false, false, false};
    EXPECT_EQ(ZxbMeaningOf(L"楼梯间", roomTaken), kZxbFloor);
}

// The header's bookkeeping, on the dialog's own header as it opens: columns
// 1 to 4 carry the four meanings.
TEST(DecorationHeader, InUseMeaningsAndTheCommandWithoutOne) {
    kxtest::ScopedDocument drawing;
    kxtest::Script({});
    CTransZXBDlg dialog;
    dialog.DoModal();
    CListBoxHeadCtrl& head = *dialog.SourceList().GetHead();
    ASSERT_EQ(head.ColumnCount(), 5);
    struct Case {
        int column;
        UINT id;
        bool enabled;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case c : cases)
            EXPECT_EQ(head.IsCommandEnabled(c.column, c.id), c.enabled) << c.column << " " << c.id;
    };
    check({{1, 32768, true},
           {1, 32769, false}, // its own, in use
           {2, 32769, false},
           {1, 32773, true},
           {0, 32773, false}, // the first column has no meaning
           {1, 32789, false},
           {1, 32790, false},
           {1, 32791, false}});
    head.SetColumnMeaning(1, kZxbNone);
    EXPECT_FALSE(head.IsMeaningInUse(kZxbRoom));
    check({{1, 32773, false}, {2, 32769, true}});
    // A meaning out of range or a column out of range changes nothing.
    head.SetColumnMeaning(2, 7);
    head.SetColumnMeaning(9, kZxbRoom);
    EXPECT_EQ(head.GetColumnMeaning(2), kZxbFloor);
    EXPECT_EQ(head.GetColumnMeaning(9), kZxbNone);
    EXPECT_FALSE(head.IsMeaningInUse(kZxbRoom));
}

class DecorationDialog : public ::testing::Test {
protected:
    // The table drawn, dialog 223 with the actions after a window pick of
    // it (each "PICK" is that pick); what it printed.
    std::wstring Run(const kxtest::schedules::TableRows& rows, std::vector<std::wstring> actions,
                     int wallFace = 1) {
        const kxtest::schedules::DrawnTable t = kxtest::schedules::TableOf(rows);
        kxtest::schedules::DrawTable(drawing, t);
        kxtest::Script(kxtest::schedules::WithTablePicks(t, actions));
        kx::ed::CommandLineCapture out;
        CTransZXBDlg dialog;
        dialog.SetWallFace(wallFace);
        result = dialog.DoModal();
        rooms = dialog.LastRoomCount();
        return out.Text();
    }
    auto Find(int code, const wchar_t* name) const {
        return project.store().FindComponent(project.store().CurrentFloor(), code, name);
    }
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    INT_PTR result = 0;
    int rooms = -1;
};

const kxtest::schedules::TableRows kRooms = {
    {L"房间名称", L"楼地面", L"墙面", L"顶棚", L"备注"},
    {L"卧室", L"木地板楼面", L"乳胶漆墙面", L"乳胶漆顶棚", L""},
    {L"客厅", L"木地板楼面", L"乳胶漆墙面", L"石膏板吊顶", L""},
    {L"厨房", L"防滑地砖楼面", L"面砖墙面", L"铝扣板吊顶", L""},
};

// Before a pick the four columns carry the four meanings; the pick links
// the table's columns by their header cells, the ticked header row and the
// ticked kitchen are left out, and "转化" registers the rest.
TEST_F(DecorationDialog, ADrawnTableBecomesRoomsWithTheirFinishes) {
    const std::wstring printed =
        Run(kRooms, {L"show", L"PICK", L"show", L"check 292 0 on", L"check 292 3 on", L"show", L"click 206"});
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=楼地面 3=墙面 4=天棚\n")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=楼地面 3=墙面 4=天棚 5=-- 无 --"));
    EXPECT_TRUE(Has(printed, L"转化共生成了 2 个房间!"));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(rooms, 2);
    EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());

    const auto bedroom = Find(701, L"卧室");
    const auto living = Find(701, L"客厅");
    const auto wood = Find(702, L"木地板楼面");
    const auto paint = Find(704, L"乳胶漆墙面");
    const auto board = Find(710, L"石膏板吊顶");
    ASSERT_TRUE(bedroom && living && wood && paint && board);
    EXPECT_FALSE(Find(701, L"厨房"));
    EXPECT_FALSE(Find(701, L"房间名称"));
    EXPECT_FALSE(Find(702, L"防滑地砖楼面"));
    // Each finish once, whatever the number of rooms naming it.
    EXPECT_EQ(project.store().Components(project.store().CurrentFloor(), 702).size(), 1u);
    const auto finishes = project.store().RoomFinishesOf(living->id);
    ASSERT_TRUE(finishes);
    EXPECT_EQ(finishes->floorFinish, wood->id);
    EXPECT_EQ(finishes->ceiling, board->id);
    EXPECT_EQ(finishes->wallBrick, paint->id);
    EXPECT_EQ(finishes->wallConcrete, 0);
    EXPECT_EQ(finishes->wallOther, 0);
}

// The wall finish goes to the slot of the wall-face choice.
TEST(DecorationDialogFace, TheWallFaceChoiceNamesTheWallSlot) {
    for (int face : {0, 2}) {
        SCOPED_TRACE(face);
        kxtest::ScopedProject fresh;
        kxtest::ScopedDocument sheet;
        const kxtest::schedules::TableRows rows = {{L"房间名称", L"墙面"}, {L"卧室", L"乳胶漆墙面"}};
        const kxtest::schedules::DrawnTable t = kxtest::schedules::TableOf(rows);
        kxtest::schedules::DrawTable(sheet, t);
        kxtest::Script(kxtest::schedules::WithTablePicks(t, {L"PICK", L"check 292 0 on", L"click 206"}));
        kx::ed::CommandLineCapture out;
        CTransZXBDlg dialog;
        dialog.SetWallFace(face);
        dialog.DoModal();
        const kx::suite::ProjectStore& store = fresh.store();
        const auto room = store.FindComponent(store.CurrentFloor(), 701, L"卧室");
        const auto wall = store.FindComponent(store.CurrentFloor(), 704, L"乳胶漆墙面");
        ASSERT_TRUE(room && wall) << kx::ToUtf8(out.Text());
        const auto finishes = store.RoomFinishesOf(room->id);
        ASSERT_TRUE(finishes);
        EXPECT_EQ(finishes->wallConcrete, face == 0 ? wall->id : 0);
        EXPECT_EQ(finishes->wallBrick, 0);
        EXPECT_EQ(finishes->wallOther, face == 2 ? wall->id : 0);
    }
}

// The header's menu: meanings a column holds are greyed, so are the
// skirting and dado items; the ceiling item (32789) gives a column the
// ceiling; choosing none frees a meaning, which can then be chosen again;
// the rooms follow each change.
TEST_F(DecorationDialog, MeaningsAreChosenInTheHeader) {
    const kxtest::schedules::TableRows rows = {
        {L"名称", L"地面", L"墙面", L"吊顶"},
        {L"卧室", L"木地板", L"乳胶漆", L"石膏板"},
    };
    // A column takes a meaning from any of its cells: "卧室" names rooms.
    const std::wstring printed = Run(rows, {
                                               L"PICK",
                                               L"show",
                                               L"header 292 3",
                                               L"menu 32771", // the wall: in use
                                               L"menu 32790", // skirting: no meaning here
                                               L"menu 32789", // the ceiling: in use
                                               L"menu 32768", // none frees the wall
                                               L"header 292 2",
                                               L"menu 32770",
                                               L"header 292 4",
                                               L"menu 32768",
                                               L"header 292 4",
                                               L"menu 32789",
                                               L"header 292 3",
                                               L"menu 32771",
                                               L"show",
                                               L"check 292 0 on",
                                               L"click 206",
                                           });
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=-- 无 -- 3=墙面 4=天棚")) << kx::ToUtf8(printed);
    EXPECT_TRUE(Has(printed, L"菜单项 32771 已禁用。"));
    EXPECT_TRUE(Has(printed, L"菜单项 32790 已禁用。"));
    EXPECT_TRUE(Has(printed, L"菜单项 32789 已禁用。"));
    EXPECT_TRUE(Has(printed, L"meanings: 1=房间名称 2=楼地面 3=墙面 4=天棚"));
    EXPECT_TRUE(Has(printed, L"转化共生成了 1 个房间!"));
    const auto room = Find(701, L"卧室");
    const auto floor = Find(702, L"木地板");
    const auto ceiling = Find(710, L"石膏板");
    ASSERT_TRUE(room && floor && ceiling);
    const auto finishes = project.store().RoomFinishesOf(room->id);
    ASSERT_TRUE(finishes);
    EXPECT_EQ(finishes->ceiling, ceiling->id);
    EXPECT_EQ(finishes->floorFinish, floor->id);
}

// Nothing read, nothing to convert: "转化" stays greyed and nothing is said.
TEST_F(DecorationDialog, WithoutATableThereIsNothingToConvert) {
    const std::wstring printed = Run(kRooms, {L"click 206"});
    EXPECT_TRUE(Has(printed, L"控件 206 已禁用。")) << kx::ToUtf8(printed);
    EXPECT_FALSE(Has(printed, L"转化共生成了"));
    EXPECT_EQ(rooms, 0);
}

} // namespace
