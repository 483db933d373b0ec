// The pick-up and range controls inside a host dialog, driven by dialog
// actions as a script drives them: layout, options, picking while the host
// steps aside, deleting, and the range with its base point.

#include "services/PickUpCtrl.h"

#include "PickUpHostDlg.h"
#include "tests/support/Drawing.h"
#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "mfc/DialogActions.h"
#include "mfc/Resource.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using kxtest::CPickUpHostDlg;
using kxtest::Handles;
using kxtest::ScopedDocument;
using kxtest::Script;

RECT PlaceIn(CWnd* parent, CWnd* control) {
    RECT r{};
    control->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

CString TextOf(CWnd* window) {
    CString s;
    window->GetWindowText(s);
    return s;
}

std::vector<std::wstring> Columns(CListCtrl* list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list->GetHeaderCtrl()->GetItemCount(); ++i) {
        wchar_t text[64] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 64;
        list->GetColumn(i, &column);
        out.emplace_back(text);
    }
    return out;
}

// A host dialog shown modeless over a drawing in a project, so that its
// controls can be looked at between the actions.
class PickUpControls : public ::testing::Test {
protected:
    void SetUp() override {
        kx::mfc::RegisterResourceFolder(kxtest::FixtureDir() / "pick_lists" / "resources");
        std::wstring message;
        project = kxtest::ScratchDir() / "project";
        ASSERT_TRUE(kx::suite::OpenProject(project, message)) << kx::ToUtf8(message);
        drawing.Layer(L"A");
        red = drawing.Line(0, 0, 100, 0, L"A");
        blue = drawing.Line(0, 100, 100, 100, L"A");
        TKxAcDbOpenAcTion<AcDbEntity> e(red, AcDb::kForWrite);
        e->setColorIndex(1);
    }
    void TearDown() override {
        if (host.m_hWnd)
            host.DestroyWindow();
        kx::ed::SetInputSource(nullptr);
        kx::suite::CloseProject();
    }

    void Show() {
        ASSERT_TRUE(host.Create(CPickUpHostDlg::IDD, nullptr)) << kx::ToUtf8(commandLine.Text());
        host.ShowWindow(SW_SHOW);
        EXPECT_EQ(commandLine.Text(), L"");
    }
    // One dialog action, as a script line gives it.
    void Act(const std::wstring& item) {
        EXPECT_TRUE(kx::mfc::DispatchModelessAction(item)) << kx::ToUtf8(item);
    }
    CDialog* Child(CDialogHolder& holder) { return holder.GetDialog(); }
    CListCtrl* ListOf(CPickUpCtrl& control) {
        return static_cast<CListCtrl*>(Child(control)->GetDlgItem(220));
    }

    kx::ed::CommandLineCapture commandLine;
    ScopedDocument drawing;
    fs::path project;
    AcDbObjectId red, blue;
    CPickUpHostDlg host;
};

TEST_F(PickUpControls, ControlsSetThemselvesUpInTheirHost) {
    Show();
    CDialog* pick = Child(host.m_pick);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(TextOf(pick->GetDlgItem(217)), CString(L"轴线"));
    EXPECT_TRUE(pick->GetDlgItem(335)->IsWindowVisible());
    EXPECT_EQ(host.m_pick.GetPickUpManage()->GetName(), CString(L"QX"));
    // The child fills its control; the list grew with it and its columns
    // share the list's width less 8, two thirds and the rest.
    const RECT list = PlaceIn(pick, pick->GetDlgItem(220));
    EXPECT_EQ(list.right - list.left, 87 + (160 - 99));
    CListCtrl* listCtrl = ListOf(host.m_pick);
    EXPECT_EQ(Columns(listCtrl), (std::vector<std::wstring>{L"图层", L"颜色"}));
    EXPECT_EQ(listCtrl->GetColumnWidth(0), 140 / 3 * 2);
    EXPECT_EQ(listCtrl->GetColumnWidth(1), 140 - 140 / 3 * 2);
    EXPECT_EQ(listCtrl->GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

    // Two controls 212 wide: 100 each, 12 apart, each with its own list.
    CWnd* left = host.m_double.GetWindow(GW_CHILD);
    ASSERT_NE(left, nullptr);
    std::vector<RECT> places;
    for (CWnd* c = left; c; c = c->GetWindow(GW_HWNDNEXT))
        places.push_back(PlaceIn(&host.m_double, c));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].left, 0);
    EXPECT_EQ(places[0].right, 100);
    EXPECT_EQ(places[1].left, 112);
    EXPECT_EQ(places[1].right, 212);
    EXPECT_EQ(host.m_double.GetLeftPickUpManage()->GetName(), CString(L"ZL"));
    EXPECT_EQ(host.m_double.GetRightPickUpManage()->GetName(), CString(L"ZR"));

    CDialog* range = Child(host.m_range);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(TextOf(range->GetDlgItem(360)), CString(L"转化范围"));
    auto* combo = static_cast<CComboBox*>(range->GetDlgItem(210));
    EXPECT_EQ(combo->GetCount(), 1);
    EXPECT_EQ(combo->GetCurSel(), 0);
}

TEST_F(PickUpControls, OddWidthsAndNarrowDoubleControls) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CDoublePickUpCtrl odd, narrow;
    ASSERT_TRUE(odd.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 213, 100), &parent, 1));
    ASSERT_TRUE(narrow.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 11, 100), &parent, 2));
    odd.SetParentAcUiDailog(L"L", L"左", L"R", L"右", nullptr);
    narrow.SetParentAcUiDailog(L"L", L"左", L"R", L"右", nullptr);
    CWnd* left = odd.GetWindow(GW_CHILD);
    ASSERT_NE(left, nullptr);
    const RECT r = PlaceIn(&odd, left->GetWindow(GW_HWNDNEXT));
    EXPECT_EQ(r.left, 112);
    EXPECT_EQ(r.right - r.left, 101);
    EXPECT_EQ(narrow.GetWindow(GW_CHILD), nullptr); // nothing laid out below the gap
    EXPECT_FALSE(odd.LeftHasSelectedData());
}

TEST_F(PickUpControls, PickingHidesTheHostAndFillsTheList) {
    Show();
    Script({Handles({red}), Handles({blue}), L""});
    Act(L"dialog 轴线 click 201");
    EXPECT_EQ(host.m_visibleAtPick, std::vector<bool>{false});
    EXPECT_TRUE(host.IsWindowVisible());
    EXPECT_EQ(host.m_commandEnables, 1);
    EXPECT_TRUE(host.m_pick.HasSelectedData());
    CListCtrl* list = ListOf(host.m_pick);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 1), CString(L"1"));

    // The left control of the pair picks into its own list.
    Script({Handles({blue}), L""});
    Act(L"dialog 左 click 201");
    EXPECT_TRUE(host.m_double.LeftHasSelectedData());
    EXPECT_FALSE(host.m_double.RightHasSelectedData());

    Act(L"dialog 轴线 select 220 0");
    Act(L"dialog 轴线 click 202");
    EXPECT_EQ(host.m_pick.GetPickUpManage()->GetDataNum(), 1);
    EXPECT_EQ(list->GetItemText(0, 1), CString(L"256"));
    EXPECT_EQ(host.m_commandEnables, 3);

    host.m_pick.SaveToIni();
    host.m_double.SaveToIni();
    const std::string file = kxtest::ReadFile(project / "CADPickLayer.ini");
    EXPECT_NE(file.find("[QX]\nIsUseLayer=1\nIsUseColor=1\nDataLength=1\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[ZL]\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[ZR]\nIsUseLayer=1\nIsUseColor=1\nDataLength=0\n"), std::string::npos) << file;
}

TEST_F(PickUpControls, TheOptionsRebuildTheListAndBothOffPickNothing) {
    Show();
    CListCtrl* list = ListOf(host.m_pick);
    Act(L"dialog 轴线 click 363");
    EXPECT_EQ(host.m_pick.GetPickUpManage()->GetIsUseLayer(), 0);
    EXPECT_EQ(Columns(list), std::vector<std::wstring>{L"颜色"});
    Act(L"dialog 轴线 click 335");
    EXPECT_TRUE(Columns(list).empty());
    // Picking asks nothing: the answer is still there afterwards.
    Script({Handles({red}), L""});
    Act(L"dialog 轴线 click 201");
    EXPECT_EQ(host.m_pick.GetPickUpManage()->GetDataNum(), 0);
    EXPECT_EQ(kx::ed::NextItem(L"").value_or(L""), Handles({red}));
}

TEST_F(PickUpControls, WithoutTheColourOptionTheReadFlagStays) {
    kxtest::WriteFile(project / "CADPickLayer.ini", "[QX]\nIsUseColor=0\nDataLength=1\nQX0LayerName=A\n");
    host.m_showColor = 0;
    Show();
    CDialog* pick = Child(host.m_pick);
    EXPECT_FALSE(pick->GetDlgItem(335)->IsWindowVisible());
    EXPECT_EQ(host.m_pick.GetPickUpManage()->GetIsUseColor(), 0);
    EXPECT_EQ(host.m_pick.GetPickUpManage()->GetDataNum(), 1); // read when the dialog started
    EXPECT_EQ(Columns(ListOf(host.m_pick)), std::vector<std::wstring>{L"图层"});
    // A user cannot click the hidden option.
    Act(L"dialog 轴线 click 335");
    EXPECT_EQ(host.m_pick.GetPickUpManage()->GetIsUseColor(), 0);
}

TEST_F(PickUpControls, TheRangeIsTheSelectionWithItsBasePointUntilTheWholeDrawingIsChosen) {
    CTransRangeCtrl bare;
    bare.DoSel(); // no child dialog yet: nothing happens
    EXPECT_EQ(bare.GetSelSet()->GetSelType(), CRecogniseSelSet::kSelAll);

    Show();
    CRecogniseSelSet* range = host.m_range.GetSelSet();
    auto* combo = static_cast<CComboBox*>(Child(host.m_range)->GetDlgItem(210));
    Script({Handles({red}), L"", L"100,200"});
    Act(L"dialog 转化范围 click 211");
    EXPECT_EQ(range->GetSelType(), CRecogniseSelSet::kSelObjects);
    EXPECT_EQ(std::vector<AcDbObjectId>(range->GetSelIds().begin(), range->GetSelIds().end()),
              std::vector<AcDbObjectId>{red});
    EXPECT_TRUE(range->HaveBasePt());
    EXPECT_EQ(range->GetBasePt(), AcGePoint3d(100, 200, 0));
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_TRUE(host.IsWindowVisible());

    // A point prompt answered with anything but a point: no base point.
    Script({Handles({blue}), L"", L"*cancel*"});
    host.m_range.DoSel();
    EXPECT_FALSE(range->HaveBasePt());
    EXPECT_EQ(range->GetBasePt(), AcGePoint3d::kOrigin);

    Act(L"dialog 转化范围 select 210 0");
    EXPECT_EQ(range->GetSelType(), CRecogniseSelSet::kSelAll);
    EXPECT_TRUE(range->GetSelIds().isEmpty());

    // A cancelled selection asks for no point.
    range->SetBasePt(AcGePoint3d(7, 7, 0));
    range->SetHaveBasePt(true);
    Script({L"*cancel*", L"1,1"});
    host.m_range.DoSel();
    EXPECT_EQ(range->GetBasePt(), AcGePoint3d(7, 7, 0));
    EXPECT_EQ(kx::ed::NextItem(L"").value_or(L""), L"1,1");

    // A new name and no point prompt take effect at the next set-up.
    host.m_range.SetName(L"识别范围");
    host.m_range.SetPtPrompt(CString());
    host.m_range.SetParentAcUiDailog(&host);
    EXPECT_EQ(TextOf(Child(host.m_range)->GetDlgItem(360)), CString(L"识别范围"));
    // The new child starts with the whole drawing; without a point prompt
    // the base point stays as it was.
    EXPECT_EQ(range->GetSelType(), CRecogniseSelSet::kSelAll);
    Script({Handles({red}), L"", L"5,5"});
    Act(L"dialog 识别范围 click 211");
    EXPECT_EQ(range->GetSelType(), CRecogniseSelSet::kSelObjects);
    EXPECT_EQ(range->GetBasePt(), AcGePoint3d(7, 7, 0));
    EXPECT_EQ(kx::ed::NextItem(L"").value_or(L""), L"5,5");
}

} // namespace
