// The room dialogs headless: what dialog 242 reads from and saves to the
// "SBFJ" records, its enabling rules, and the cells of the grid of dialog 244.
#include "slabs/RoomDefineDlg.h"
#include "slabs/TransRoomDlg.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "services/TextData.h"
#include "suite/GridCtrlLib/GridCtrl.h"
#include "tests/support/Drawing.h"
#include "win/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the two room dialogs from scripted actions and checks the text they print, the settings
// they load, the records they store and the room list they edit. For dialog 242 a test may first
// store records with Saved, then Show242 queues the script, runs the dialog and hands back its
// printout, and Read shows what is stored afterwards. The settings of that dialog are static and
// outlast it, so SetUp resets them before a test starts. Dialog 244 works on a record list the
// test passes in; a probe subclass copies its grid while it closes.
class RoomDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CVGridCtrl::RegisterWindowClass());
        CTransRoomDlg::ResetSettings();
        drawing.Layer(L"房间名称");
        layerText = drawing.Text(0, 0, L"客厅", L"房间名称");
    }
    // Stores key and value pairs the way an earlier run would have left them. The assertion needs
    // a void function and leaves only this helper when it fails; the calling test goes on.
    static void Saved(const std::vector<std::pair<std::wstring, std::wstring>>& records) {
        std::vector<TcxxData> data;
        for (const auto& [key, value] : records)
            data.push_back({key.c_str(), value.c_str()});
        // The list holds pointers into `data`, so it is filled in a second loop: taking addresses
        // while push_back may still move the elements would leave them dangling. `data` must also
        // outlive the Save call.
        TcxxDataArray list;
        for (TcxxData& d : data)
            list.Add(&d);
        ASSERT_TRUE(CPickUpManage::Save(list, CTransRoomDlg::kSettingsName));
    }
    // Gives the stored records in the order they are read, empty when there are none. The entries
    // behind the pointers belong to the caller, so each one is deleted once its two strings are
    // copied.
    static std::vector<std::pair<std::wstring, std::wstring>> Read() {
        TcxxDataArray list;
        CPickUpManage::Read(list, CTransRoomDlg::kSettingsName);
        std::vector<std::pair<std::wstring, std::wstring>> out;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            out.emplace_back(list[i]->strType.str(), list[i]->strValue.str());
            delete list[i];
        }
        return out;
    }
    // Dialog 242 with the actions; what it printed, its result in `result`.
    std::wstring Show242(std::vector<std::wstring> actions, CTransRoomDlg& dlg, INT_PTR& result) {
        // The script has to be queued before DoModal, which takes its input from it, and the
        // capture has to exist by then to catch what "show" prints.
        kxtest::Script(std::move(actions));
        kx::ed::CommandLineCapture out;
        result = dlg.DoModal();
        return out.Text();
    }
    // Plain substring search: a part ending in "off" also matches "off disabled". To rule out a
    // suffix, the part has to end with the line break.
    static bool Has(const std::wstring& text, const wchar_t* part) {
        return text.find(part) != std::wstring::npos;
    }

    // Members are built in this order and destroyed in reverse, so the project is there before the
    // drawing and outlives it.
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    AcDbObjectId layerText;
};

TEST_F(RoomDialogs, WithoutSavedRecordsTheDefaultsShowAndOkWaitsForALayer) {
    CTransRoomDlg dlg;
    INT_PTR result = 0;
    // Had "ok" closed the dialog, the result would be IDOK and "cancel" would never be reached.
    const std::wstring out = Show242({L"show", L"ok", L"cancel"}, dlg, result);
    EXPECT_EQ(result, IDCANCEL); // "ok" did nothing: no layer yet
    EXPECT_TRUE(Has(out, L"348 edit \"*室;*厅;*卧;*房;*间;*库\" disabled")) << kx::ToUtf8(out);
    EXPECT_TRUE(Has(out, L"349 edit \"\" disabled"));
    EXPECT_TRUE(Has(out, L"347 check \"启用房间名称过滤\" off"));
    EXPECT_TRUE(Has(out, L"350 check \"只识别已定义的房间\" off"));
    EXPECT_TRUE(Has(out, L"363 combo \"按墙内边线生成\""));
    EXPECT_TRUE(Has(out, L"364 combo \"按墙内边线生成\""));
    EXPECT_TRUE(Has(out, L"1 button \"转化\" disabled default"));
    EXPECT_TRUE(Read().empty()); // a cancelled dialog saves nothing
}

TEST_F(RoomDialogs, SavedRecordsOpenTheDialogAndOkSavesThemBackInTheirOrder) {
    // Stored in the reverse of the order expected at the end, so the final comparison shows the
    // order the dialog writes, not the one it found.
    Saved(
        {{L"GLTJ", L"*厅;客厅(1)|设备*"}, {L"SBSZ", L"0|1"}, {L"SCFS", L"1|1"}, {L"Text", L"房间名称|文字"}});
    CTransRoomDlg dlg;
    INT_PTR result = 0;
    const std::wstring out = Show242({L"show", L"ok"}, dlg, result);
    ASSERT_EQ(result, IDOK) << kx::ToUtf8(out);
    EXPECT_TRUE(Has(out, L"363 combo \"按墙中线生成\"")) << kx::ToUtf8(out);
    EXPECT_TRUE(Has(out, L"364 combo \"按墙中线生成\""));
    // The line break right after the closing quote proves that no " disabled" follows.
    EXPECT_TRUE(Has(out, L"348 edit \"*厅;客厅(1)\"\n")); // enabled: the filter is on
    EXPECT_TRUE(Has(out, L"349 edit \"设备*\"\n"));
    EXPECT_EQ(dlg.GetGenerationMode(), 3);
    const CStringArray* layers = dlg.GetSelSet().GetSelectLayer();
    ASSERT_EQ(layers->GetSize(), 2);
    EXPECT_EQ((*layers)[0], CString(L"房间名称"));
    EXPECT_EQ((*layers)[1], CString(L"文字"));
    // Each value's closing "|" is not stored.
    EXPECT_EQ(Read(), (std::vector<std::pair<std::wstring, std::wstring>>{
                          {L"Text", L"房间名称|文字"},
                          {L"SCFS", L"1|1"},
                          {L"SBSZ", L"0|1"},
                          {L"GLTJ", L"*厅;客厅(1)|设备*"},
                      }));
}

TEST_F(RoomDialogs, RecordsWithoutFieldsGiveTheDefaultsAndOneFieldSetsTheFirstValueOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::wstring, std::wstring>> records;
        int onlyDefined, filterOn;
        const wchar_t* match;
        const wchar_t* exclude;
    };
    // SBSZ holds the only-defined flag, then the filter flag; GLTJ holds the match, then the
    // exclusion. "1" alone therefore sets onlyDefined to 1 and leaves filterOn at 0. In "|卫*" the
    // bar makes the first field present but empty, so it replaces the default match.
    const Case cases[] = {
        {"no fields", {{L"GLTJ", L""}, {L"SBSZ", L""}}, 0, 0, CTransRoomDlg::kDefaultMatch, L""},
        {"one field", {{L"GLTJ", L"客厅"}, {L"SBSZ", L"1"}}, 1, 0, L"客厅", L""},
        {"an empty match", {{L"GLTJ", L"|卫*"}, {L"SBSZ", L"0|1"}}, 0, 1, L"", L"卫*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a value loaded by one case could still be there for the next.
        CTransRoomDlg::ResetSettings();
        Saved(c.records);
        CTransRoomDlg dlg;
        INT_PTR result = 0;
        Show242({L"cancel"}, dlg, result);
        // The loaded values stay in the static settings after a cancel, so they can be read
        // without saving anything.
        const CTransRoomDlg::Settings& s = CTransRoomDlg::GetSettings();
        EXPECT_EQ(s.onlyDefined, c.onlyDefined);
        EXPECT_EQ(s.filterOn, c.filterOn);
        EXPECT_EQ(s.match, CString(c.match));
        EXPECT_EQ(s.exclude, CString(c.exclude));
    }
}

TEST_F(RoomDialogs, OnlyDefinedRoomsDisableTheFilterWhateverItsFlagSays) {
    struct Case {
        const wchar_t* flags;
        const wchar_t* click; // an action before the show, or none
        bool filterCheck, edits;
    };
    // The filter check is enabled while the only-defined flag is 0, and the edits only if the
    // filter flag is also 1. Clicking 350 on "1|1" gives 0 and 1, which enables both: the filter
    // flag keeps its value while its check is disabled.
    const Case cases[] = {
        {L"0|0", nullptr, true, false},       {L"0|1", nullptr, true, true},
        {L"1|0", nullptr, false, false},      {L"1|1", nullptr, false, false},
        {L"0|1", L"click 350", false, false}, {L"1|1", L"click 350", true, true},
        {L"0|0", L"click 347", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(std::wstring(c.flags) + L" " + (c.click ? c.click : L"")));
        CTransRoomDlg::ResetSettings();
        Saved({{L"SBSZ", c.flags}});
        std::vector<std::wstring> actions;
        if (c.click)
            actions.push_back(c.click);
        actions.insert(actions.end(), {L"show", L"cancel"});
        CTransRoomDlg dlg;
        INT_PTR result = 0;
        const std::wstring out = Show242(actions, dlg, result);
        // Whether the check is on does not matter here, only that it is disabled, so both printed
        // forms count.
        EXPECT_EQ(Has(out, L"347 check \"启用房间名称过滤\" on disabled") ||
                      Has(out, L"347 check \"启用房间名称过滤\" off disabled"),
                  !c.filterCheck)
            << kx::ToUtf8(out);
        EXPECT_EQ(Has(out, L"348 edit \"*室;*厅;*卧;*房;*间;*库\" disabled"), !c.edits);
        EXPECT_EQ(Has(out, L"349 edit \"\" disabled"), !c.edits);
    }
}

TEST_F(RoomDialogs, PickingTheNameLayerEnablesOkAndDeletingItDisablesItAgain) {
    CTransRoomDlg dlg;
    INT_PTR result = 0;
    // The layer of the picked text enters the list, is selected and deleted again, and "show" then
    // prints the disabled button. The first "ok" has no effect; after the second pick the last one
    // closes the dialog and saves.
    const std::wstring out =
        Show242({L"click 269", kxtest::Handles({layerText}), L"", L"select 268 0", L"click 270", L"show",
                 L"ok", L"click 269", kxtest::Handles({layerText}), L"", L"ok"},
                dlg, result);
    EXPECT_EQ(result, IDOK) << kx::ToUtf8(out);
    EXPECT_TRUE(Has(out, L"1 button \"转化\" disabled default")) << kx::ToUtf8(out);
    EXPECT_EQ(Read().front(), (std::pair<std::wstring, std::wstring>{L"Text", L"房间名称"}));
}

// Dialog 244 as the run shows it, with what its grid answered for every cell
// when it closed.
class DefineProbe : public CRoomDefineDlg {
public:
    std::vector<std::vector<GV_DISPINFO>> cells;

protected:
    // The grid is read before the base call, which ends the dialog. A cancelled run leaves `cells`
    // empty.
    void OnOK() override {
        for (int r = 0; r < m_grid.GetRowCount(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < m_grid.GetColumnCount(); ++c)
                cells.back().push_back(m_grid.GetCellInfo(r, c));
        }
        CRoomDefineDlg::OnOK();
    }
};

TEST_F(RoomDialogs, OnlyNewRoomsShowAndTakeTheirFinishChoices) {
    RoomRecordList records;
    // A nonzero id marks a type that already exists, here row 0; the two rooms with id 0 are new
    // and can be edited.
    for (const auto& [id, name] : {std::pair{5, L"厨房"}, {0, L"客厅"}, {0, L"卧室"}}) {
        auto* r = new RoomRecord();
        r->nComId = id;
        r->strName = name;
        records.append(r);
    }
    // The first two actions try to change the existing row and must have no effect, as must the
    // new name typed in row 1. Column 6 of that row goes to "无" and back to "有", so bDado must end
    // up true.
    kxtest::Script({L"cell 205 0 2 \"无\"", L"check 205 0 on", L"cell 205 1 1 \"大客厅\"",
                    L"cell 205 1 2 \"无\"", L"cell 205 1 6 \"无\"", L"cell 205 1 6 \"有\"",
                    L"cell 205 2 4 \"无\"", L"check 205 2 on", L"cell 205 2 3 \"半\"", L"click 368", L"show",
                    L"ok"});
    kx::ed::CommandLineCapture out;
    DefineProbe dlg;
    dlg.SetRecords(&records);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetOtherWallsOff(), 1);
    // The existing type: untouched, grey, without finish choices.
    EXPECT_FALSE(records[0]->bDeleted);
    EXPECT_TRUE(records[0]->bWall);
    EXPECT_EQ(records[1]->strName, CString(L"客厅"));
    EXPECT_FALSE(records[1]->bWall);
    EXPECT_TRUE(records[1]->bDado);
    EXPECT_FALSE(records[1]->bDeleted);
    EXPECT_FALSE(records[2]->bCeiling);
    EXPECT_TRUE(records[2]->bFloor); // "半" is no choice of the list
    EXPECT_TRUE(records[2]->bDeleted);

    // Stops the test here if a row is missing, since the checks below index all three rows
    // directly.
    ASSERT_EQ(dlg.cells.size(), 3u);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(dlg.cells[0][c].textColor, grey);
        EXPECT_NE(dlg.cells[1][c].textColor, grey);
        EXPECT_EQ(dlg.cells[1][c].bkColor, RGB(230, 239, 215)); // odd rows
        EXPECT_EQ(dlg.cells[2][c].bkColor, GV_DEFAULTCOLOR);
        // Columns from 2 on hold the finish choices, which stay blank for the existing room.
        if (c >= 2) {
            EXPECT_EQ(dlg.cells[0][c].text, CString());
        }
    }
    EXPECT_EQ(dlg.cells[1][2].text, CString(L"无"));
    EXPECT_EQ(dlg.cells[1][3].text, CString(L"有"));
    EXPECT_EQ(dlg.cells[2][0].check, 1);
    EXPECT_TRUE(
        Has(out.Text(), L"columns: \"删除\" check \"房间名称\" \"内墙面\" droplist \"楼地面\" droplist"))
        << kx::ToUtf8(out.Text());
    EXPECT_TRUE(Has(out.Text(), L"368 check \"其它墙面不生成\" on"));
}

} // namespace
