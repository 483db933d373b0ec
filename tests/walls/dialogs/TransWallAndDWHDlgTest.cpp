// The wall-and-opening dialog driven by dialog actions: its saved choices
// ("ZHQT") read and written, the identifiers it refuses, the wall list, the
// range, and the layout of the opening panel as numbers.
#include "walls/dialogs/TransWallAndDWHDlg.h"

#include "ed/InputStream.h"
#include "mfc/Resource.h"
#include "services/Ini.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "tests/walls/WallTestSupport.h"

#include <map>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// The dialog with where its controls stood when it closed.
class ProbedDlg : public CTransWallAndDWHDlg {
public:
    // Control rectangles are kept in the dialog's client coordinates, the window's own in screen
    // coordinates, so the tests compare only the width and height of the window.
    struct Seen {
        std::map<int, CRect> at;
        std::map<int, bool> shown;
        CRect window;
        int rows = 0;
        bool convertEnabled = false;
    };
    // Filled by OnCancel alone: a dialog closed with "转化" leaves it empty, and seen[0] is the
    // state at the first cancel.
    std::vector<Seen> seen;

    void Record() {
        Seen s;
        // An id the dialog has no control for gets no entry, so a test asking at(id) for it throws
        // instead of comparing an empty rectangle.
        for (int id : {203, 204, 205, 281, 284, 285, 1225, 200, 275})
            if (CWnd* c = GetDlgItem(id)) {
                CRect r;
                c->GetWindowRect(&r);
                // GetWindowRect answers in screen coordinates. Without the conversion the boxes
                // would change with the place where the dialog opens and could not be compared
                // with the template's numbers.
                ScreenToClient(&r);
                s.at[id] = r;
                s.shown[id] = c->IsWindowVisible() != 0;
            }
        GetWindowRect(&s.window);
        s.rows = static_cast<const CListCtrl*>(GetDlgItem(264))->GetItemCount();
        s.convertEnabled = GetDlgItem(IDOK)->IsWindowEnabled() != 0;
        seen.push_back(s);
    }
    void OnCancel() override {
        // Recorded before the base class gets the cancel, while the controls still exist and stand
        // where the user left them.
        Record();
        CTransWallAndDWHDlg::OnCancel();
    }
};

// Left and top, then the size: a rectangle from 400,7 to 530,147 reads "400,7 130x140".
std::string Box(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

// Store puts records in place before a dialog opens, Show runs the dialog on a list of actions,
// and Stored reads back what it left. Store and Stored use the dialog's own settings name, so they
// meet the same records as the dialog does.
class WallAndOpeningDialog : public WallDocument {
protected:
    void SetUp() override {
        WallDocument::SetUp();
        kx::mfc::RegisterResourceFolder(SourceDir() / "resources");
        drawing.Layer(L"墙");
        drawing.Layer(L"墙标注");
    }
    void TearDown() override {
        // The forced answer outlives the dialog it was set for. It is taken back here rather than
        // at the end of the test, so that a test ended early by a failed assertion does not pass
        // it on to the next one.
        kx::ed::ForceInputPending(std::nullopt);
        WallDocument::TearDown();
    }
    // Records saved under "ZHQT", each value as the store keeps it.
    void Store(std::vector<std::pair<const wchar_t*, const wchar_t*>> records) {
        TcxxDataArray list;
        for (const auto& [type, value] : records)
            list.Add(new TcxxData{type, value});
        // On failure ASSERT_TRUE leaves this helper only; the test that called it is marked failed
        // but runs on.
        ASSERT_TRUE(CPickUpManage::Save(list, CTransWallAndDWHDlg::kSettingsName));
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            delete list[i];
    }
    // The stored value of a record, "(none)" when there is none.
    std::string Stored(const wchar_t* type) const {
        // Read fills the list with records that this method has to delete, so the loop goes on to
        // the end even after the value is found. When a type occurs twice the first record counts.
        TcxxDataArray list;
        CPickUpManage::Read(list, CTransWallAndDWHDlg::kSettingsName);
        std::string out = "(none)";
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (list[i]->strType == type && out == "(none)")
                out = kx::ToUtf8(list[i]->strValue.GetString());
            delete list[i];
        }
        return out;
    }
    INT_PTR Show(CTransWallAndDWHDlg& dialog, std::vector<std::wstring> actions) {
        // The actions have to be queued first: DoModal returns only when the dialog has closed,
        // and it is the actions that close it.
        Script(std::move(actions));
        return dialog.DoModal();
    }
};

TEST_F(WallAndOpeningDialog, TheSavedChoicesAreReadAsStoredTheWallListReplaced) {
    // Fields are separated by "|". "0|1000|Q" is openings off, merge distance 1000, wall
    // identifier Q; "0|2400" is the hole choice and its height.
    Store({{L"IsTransMCD", L"0|1000|Q"},
           {L"QT", L"砼外墙*WALL*200,240"},
           {L"QD", L"0|2400"},
           {L"WDYMC", L"1|门"}, // too few fields: not applied
           {L"JPANGLE", L"1.25"},
           {L"QName", L"墙标注|外墙标注"}});
    ProbedDlg dialog;
    // In the list before the dialog opens and gone afterwards: reading the stored walls replaces
    // the list. Were they added to it, the length below would be 2.
    dialog.GetWallParams().append(Param(L"砖内墙", {L"B"}, {L"120"}, {L"1"}));
    EXPECT_EQ(Show(dialog, {L"cancel"}), IDCANCEL);
    EXPECT_FALSE(dialog.IsTransOpenings());
    EXPECT_EQ(dialog.GetMergeDistance(), 1000);
    EXPECT_EQ(dialog.GetWallIdentifier(), L"Q");
    EXPECT_EQ(dialog.GetHoleRadio(), 0);
    EXPECT_EQ(dialog.GetHoleHeight(), 2400);
    // The short WDYMC record is dropped as a whole: its "1" is not taken for the choice and its 门
    // not for the door identifier, so both keep the values of a new dialog, 0 and M.
    EXPECT_EQ(dialog.GetUndefinedRadio(), 0);
    EXPECT_EQ(dialog.GetDoorIdentifier(), L"M");
    EXPECT_EQ(dialog.GetJPAngle(), 1.25);
    EXPECT_EQ(Of(dialog.GetNamePickUp().GetPickLayers()), Texts({"墙标注", "外墙标注"}));
    ASSERT_EQ(dialog.GetWallParams().length(), 1);
    const WallParam& wall = *dialog.GetWallParams()[0];
    EXPECT_EQ(wall.m_strTypeName, L"砼外墙");
    EXPECT_EQ(Of(kx::walls::DistinctLayers(wall.m_pickUp)), Texts({"WALL"}));
    EXPECT_EQ(Of(wall.m_arrWidth), Texts({"200", "240"}));
    EXPECT_TRUE(wall.m_arrColor.IsEmpty());
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].rows, 1);
    EXPECT_TRUE(dialog.seen[0].convertEnabled);
}

TEST_F(WallAndOpeningDialog, AStoredWallListKeepsOnlyPositiveWholeWidthsAndReadsIdentifiersAsBefore) {
    // The wall list splits at "|" into three records. 坏记录 has no fields and is dropped; 砖内墙 has an
    // empty layer field and is still kept, which makes two walls. Of the first one's widths, 0,
    // abc and -5 go and 240 stays.
    Store({{L"QT", L"砼外墙*墙,外墙*0,abc,240,-5|坏记录|砖内墙**120"}, {L"IsTransMCD", L"1|500|Q,1"}});
    ProbedDlg dialog;
    EXPECT_EQ(Show(dialog, {L"cancel"}), IDCANCEL);
    ASSERT_EQ(dialog.GetWallParams().length(), 2);
    EXPECT_EQ(Of(dialog.GetWallParams()[0]->m_arrWidth), Texts({"240"}));
    EXPECT_EQ(Of(kx::walls::DistinctLayers(dialog.GetWallParams()[0]->m_pickUp)), Texts({"墙", "外墙"}));
    EXPECT_EQ(dialog.GetWallParams()[1]->m_strTypeName, L"砖内墙");
    // The comma stays in the identifier, because this record is split at "|" alone.
    EXPECT_EQ(dialog.GetWallIdentifier(), L"Q,1");
    EXPECT_EQ(dialog.GetMergeDistance(), 500);
}

TEST_F(WallAndOpeningDialog, TheChoicesGoBackAsTheyWereAngleDigitsAndAll) {
    // The angle has to come back in the digits it was typed with: a fixed number of decimals would
    // turn 12 into something like 12.00 and fail the comparison of the stored text.
    for (const wchar_t* angle : {L"0.5", L"1.25", L"12"}) {
        SCOPED_TRACE(kx::ToUtf8(angle));
        ProbedDlg first;
        // SetUp runs once for the three rounds, so from the second on the dialog opens with the
        // records of the round before. The stored wall list replaces this wall instead of joining
        // it, and QT still holds a single wall each time.
        first.GetWallParams().append(Param(L"砼外墙", {L"墙"}, {L"200", L"240"}));
        first.GetNamePickUp().AddToLayer(L"墙标注");
        // "转化" with no walls drawn: the choices are saved and nothing is made.
        EXPECT_EQ(Show(first, {L"text 1223 \"门\"", L"click 272", L"check 280 off", L"text 253 \"800\"",
                               std::wstring(L"text 365 \"") + angle + L"\"", L"ok"}),
                  IDOK);
        EXPECT_EQ(Stored(L"JPANGLE"), kx::ToUtf8(angle));
        // Built from the unticked 280, the 800 typed into 253 and the identifier Q, which no
        // action touched.
        EXPECT_EQ(Stored(L"IsTransMCD"), "0|800|Q");
        // The 1 comes from the click on 272 and 门 from the text in 1223; C is the value the dialog
        // opened with.
        EXPECT_EQ(Stored(L"WDYMC"), "1|门|C");
        EXPECT_EQ(Stored(L"QD"), "1|2100");
        EXPECT_EQ(Stored(L"QT"), "砼外墙*墙*200,240");
        EXPECT_EQ(Stored(L"QName"), "墙标注");
        EXPECT_EQ(Stored(L"Text"), "");

        // A new object shares nothing with the first, so the values that differ from a new
        // dialog's own must have come through the saved records.
        ProbedDlg second;
        EXPECT_EQ(Show(second, {L"cancel"}), IDCANCEL);
        EXPECT_EQ(second.GetJPAngle(), first.GetJPAngle());
        EXPECT_EQ(second.GetMergeDistance(), 800);
        EXPECT_FALSE(second.IsTransOpenings());
        EXPECT_EQ(second.GetUndefinedRadio(), 1);
        EXPECT_EQ(second.GetDoorIdentifier(), L"门");
        EXPECT_EQ(second.GetWallParams().length(), 1);
    }
    EXPECT_EQ(Walls(), Texts{});
}

TEST_F(WallAndOpeningDialog, IdentifiersWithTheSeparatorsOfTheSavedFieldsAreRefusedAtEntry) {
    ProbedDlg dialog;
    dialog.GetWallParams().append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    // Of each pair of "ok" the first presses "转化" and the second closes the message that refuses
    // it; hence six of them make three refusals. 319 is set back to Q before 1224 is tried, so the
    // last refusal can come only from the opening's identifier.
    EXPECT_EQ(Show(dialog, {L"text 319 \"Q*1\"", L"ok", L"ok", L"text 319 \"Q|\"", L"ok", L"ok",
                            L"text 319 \"Q\"", L"text 1224 \"C|窗\"", L"ok", L"ok", L"cancel"}),
              IDCANCEL);
    size_t wall = 0, opening = 0;
    // Stepping one character past the start of a match keeps find from returning the same message
    // again.
    for (size_t at = 0; (at = commandLine.Text().find(L"墙标示符不能含有", at)) != std::wstring::npos; ++at)
        ++wall;
    for (size_t at = 0; (at = commandLine.Text().find(L"门窗标识符不能含有", at)) != std::wstring::npos; ++at)
        ++opening;
    EXPECT_EQ(wall, 2u);
    EXPECT_EQ(opening, 1u);
    // A refusal comes before anything is saved, and the final cancel saves nothing either.
    EXPECT_EQ(Stored(L"IsTransMCD"), "(none)");
}

TEST_F(WallAndOpeningDialog, TheWallListAddsDeletesAndKeepsConvertEnabledOnlyWhileItHoldsAWall) {
    // Picked in the nested dialog for the sake of its layer, 墙.
    const AcDbObjectId edge = drawing.Line(0, 0, 6000, 0, L"墙");
    ProbedDlg dialog;
    // The same numbers mean different controls in the two dialogs: here 266 deletes the chosen row
    // and 267 modifies it, while in the wall parameter dialog opened by 265 or 267, 266 is the
    // type list.
    EXPECT_EQ(Show(dialog, {L"ok", // refused: no wall parameter
                            L"click 265",
                            L"cancel", // nothing added
                            L"click 265",
                            L"select 266 \"砼外墙\"",
                            L"click 268",
                            Handles({edge}),
                            L"",
                            L"click 249",
                            L"ok",
                            L"click 265",
                            L"click 268",
                            Handles({edge}),
                            L"",
                            L"click 249",
                            L"ok",
                            L"select 264 0",
                            L"click 267",
                            L"select 266 \"砖内墙\"",
                            L"cancel", // modify, cancelled
                            L"select 264 1",
                            L"click 267",
                            L"select 266 \"砖内墙\"",
                            L"ok",
                            L"select 264 0",
                            L"click 266",
                            L"cancel"}),
              IDCANCEL);
    // Two walls were added, the second was changed to 砖内墙 and row 0 deleted. The type of the one
    // left shows that the deletion took the first row and that the confirmed change reached the
    // second.
    ASSERT_EQ(dialog.GetWallParams().length(), 1);
    EXPECT_EQ(dialog.GetWallParams()[0]->m_strTypeName, L"砖内墙");
    EXPECT_TRUE(dialog.seen.back().convertEnabled);

    ProbedDlg again; // the same list, were it the command singleton's dialog
    again.GetWallParams().append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    // The dialog before was cancelled and saved no list, so the appended wall is still there to
    // delete. With it goes the last row, and "转化" must be disabled again.
    EXPECT_EQ(Show(again, {L"select 264 0", L"click 266", L"cancel"}), IDCANCEL);
    EXPECT_EQ(again.GetWallParams().length(), 0);
    EXPECT_FALSE(again.seen.back().convertEnabled);
    EXPECT_EQ(again.seen.back().rows, 0);
}

TEST_F(WallAndOpeningDialog, FoldingTheOpeningPanelMovesTheEdgeLayersIntoItsPlaceAndNarrowsTheDialog) {
    ProbedDlg dialog;
    EXPECT_EQ(Show(dialog, {L"cancel"}), IDCANCEL);
    ProbedDlg folded;
    EXPECT_EQ(Show(folded, {L"check 280 off", L"cancel"}), IDCANCEL);
    // Gets the action for "on" without having been folded, and must end up with the layout of the
    // untouched dialog.
    ProbedDlg unfolded;
    EXPECT_EQ(Show(unfolded, {L"check 280 on", L"cancel"}), IDCANCEL);

    const ProbedDlg::Seen& open = dialog.seen.at(0);
    const ProbedDlg::Seen& off = folded.seen.at(0);
    const ProbedDlg::Seen& on = unfolded.seen.at(0);
    // The template: labels 281 at 264,7 130x140 over group 1225 (bottom 241),
    // edge layers 285 at 400,7 130x140 over holes 284 (right edge 530).
    EXPECT_EQ(Box(open.at.at(285)), "400,7 130x140");
    EXPECT_EQ(Box(open.at.at(203)), "407,20 116x100");
    EXPECT_EQ(Box(open.at.at(204)), "407,125 40x14");
    // The group moves left by 136, from 400 to the 264 of the labels, and grows by 94, from 140 to
    // 234, so that it ends at 7 + 234 = 241, the bottom of group 1225.
    EXPECT_EQ(Box(off.at.at(285)), "264,7 130x234");
    // The list inside follows the group: 407 - 136 = 271 to the left, and 100 + 94 = 194 high. The
    // buttons below it keep their size and only move, down to 125 + 94 = 219.
    EXPECT_EQ(Box(off.at.at(203)), "271,20 116x194");
    EXPECT_EQ(Box(off.at.at(204)), "271,219 40x14");
    EXPECT_EQ(Box(off.at.at(205)), "347,219 40x14");
    // The right edge goes from that of the holes, 530, to that of the moved group, 264 + 130 =
    // 394.
    EXPECT_EQ(open.window.Width() - off.window.Width(), 530 - 394);
    EXPECT_EQ(open.window.Height(), off.window.Height());
    // These have to be hidden and not merely left behind, since 285 now lies where 281 was and
    // reaches down over the space below it.
    for (int id : {281, 284, 1225, 200, 275}) {
        EXPECT_TRUE(open.shown.at(id)) << id;
        EXPECT_FALSE(off.shown.at(id)) << id;
    }
    EXPECT_TRUE(off.shown.at(285));
    // Back on: everything where the template has it.
    EXPECT_EQ(Box(on.at.at(285)), "400,7 130x140");
    EXPECT_EQ(Box(on.at.at(205)), "483,125 40x14");
    EXPECT_EQ(on.window.Width(), open.window.Width());
    EXPECT_TRUE(on.shown.at(1225));
}

TEST_F(WallAndOpeningDialog, ARangePickTakesThePickedObjectsAndPendingInputCancelsTheDialog) {
    const AcDbObjectId edge = drawing.Line(0, 0, 6000, 0, L"墙");
    ProbedDlg dialog;
    // The empty item ends the selection; after it the dialog is back and takes the cancel.
    EXPECT_EQ(Show(dialog, {L"click 211", Handles({edge}), L"", L"cancel"}), IDCANCEL);
    EXPECT_EQ(dialog.GetSelSet().GetSelType(), CRecogniseSelSet::kSelObjects);
    EXPECT_EQ(dialog.GetSelSet().GetSelIds(), AcArray<AcDbObjectId>({edge}));

    ProbedDlg pending;
    kx::ed::ForceInputPending(true);
    // The dialog is cancelled after the pick: the next action is never read.
    Script({L"click 211", Handles({edge}), L"", L"show"});
    EXPECT_EQ(pending.DoModal(), IDCANCEL);
    // The cancel for pending input goes through OnCancel like the user's own, and exactly once.
    EXPECT_EQ(pending.seen.size(), 1u);
    EXPECT_EQ(kx::ed::NextItem(L""), std::optional<std::wstring>(L"show"));
}

} // namespace
} // namespace kxtest::walls
