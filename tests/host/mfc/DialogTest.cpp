/*
 * Drives modal and modeless dialogs the way a user at the command line would, and checks the
 * resulting fields, event logs and printed replies. Modal tests load a script with Run and then
 * call DoModal, which takes its actions from that script, while modeless dialogs are created and
 * then addressed one line at a time through DispatchModelessAction. The dialog classes record what
 * their handlers see in event vectors, and most clear them at the end of OnInitDialog so that
 * set-up noise is left out. The closing tests feed bad dialog templates and menu files to the
 * parsers and compare the error messages.
 */
#include "mfc/afx.h"

#include "PrintCString.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/InputStream.h"
#include "ed/Prompts.h"
#include "tests/support/TestPaths.h"
#include "win/WinBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Script = std::vector<std::wstring>;

// Each test runs with the fixture resources current, its own script and the
// command line captured.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The template numbers used by the dialog classes are looked up in this folder. The
        // assertion stops the test early if the folder could not be registered.
        handle = kx::mfc::RegisterResourceFolder(kxtest::FixtureDir() / "mfc" / "resources");
        ASSERT_NE(handle, nullptr);
        AfxSetResourceHandle(handle);
    }
    // Runs after failed tests too, so neither the script nor the resource handle leaks into the
    // next test.
    void TearDown() override {
        kx::ed::SetInputSource(nullptr);
        AfxSetResourceHandle(nullptr);
    }
    // Replaces the current input source, so a test may call it again to give a second dialog a
    // script of its own.
    void Run(Script script) { kx::ed::SetInputSource(kx::ed::MakeScriptSource(std::move(script))); }
    // Searches everything captured since the start of the test or the last out.Clear(). A message
    // printed by an earlier dialog still matches, so tests that expect the same kind of text twice
    // clear in between.
    bool Said(std::wstring_view text) const { return out.Text().find(text) != std::wstring::npos; }

    HINSTANCE handle = nullptr;
    kx::ed::CommandLineCapture out;
};

// ------------------------------------------------------------ a modal dialog

class CPickDlg : public CAcUiDialog {
public:
    CPickDlg() : CAcUiDialog(300) {}
    CListBox m_list;
    CComboBox m_range;
    CAcUiSelectButton m_sel;
    // The initial values are what the controls show at first: 1 appears as a ticked box 363 and
    // 240 as the text of edit 230. After a successful ok the fields hold the user's values.
    int m_sameLayer = 1;
    int m_width = 240;
    bool hiddenDuringPick = false;
    int picks = 0;
    // Stays at -1 until OnOK has run.
    int listCountAtOk = -1;
    std::vector<std::wstring> events;

protected:
    // Runs in both directions: fields to controls when the dialog opens, controls to fields on ok.
    // The range check has to follow the DDX_Text of the same field, because a failing check refers
    // to the control exchanged last.
    void DoDataExchange(CDataExchange* dx) override {
        CAcUiDialog::DoDataExchange(dx);
        DDX_Control(dx, 220, m_list);
        DDX_Control(dx, 210, m_range);
        DDX_Control(dx, 211, m_sel);
        DDX_Check(dx, 363, m_sameLayer);
        DDX_Text(dx, 230, m_width);
        DDV_MinMaxInt(dx, m_width, 0, 1000);
    }
    // The base call comes first because it binds the member controls. Before it m_range has no
    // window to take a string.
    BOOL OnInitDialog() override {
        CAcUiDialog::OnInitDialog();
        m_range.AddString(L"整个图形");
        m_range.SetCurSel(0);
        m_sel.AutoLoad();
        return TRUE;
    }
    // Counts the rows while the list window still exists. It runs on every ok, also on one that
    // validation then refuses, so the last count stays.
    void OnOK() override {
        listCountAtOk = m_list.GetCount();
        CAcUiDialog::OnOK();
    }
    void OnPick() {
        // Hides the dialog so that the editor can ask for a point. Both outcomes below have to
        // close this bracket: CompleteEditorCommand brings the dialog back, CancelEditorCommand
        // gives it up.
        BeginEditorCommand();
        hiddenDuringPick = !IsWindowVisible();
        ads_point p;
        if (acedGetPoint(nullptr, L"\n选择点: ", p) == RTNORM) {
            CString s;
            // The point 100,200 becomes the row "100,200", because %g drops trailing zeros.
            s.Format(L"%g,%g", p[0], p[1]);
            m_list.AddString(s);
            ++picks;
            CompleteEditorCommand();
        } else {
            CancelEditorCommand();
        }
    }
    // Keeps the delete button usable only while at least one row is selected.
    void OnSelChange() { GetDlgItem(202)->EnableWindow(m_list.GetSelCount() > 0); }
    void OnDelete() {
        int sel[16];
        const int n = m_list.GetSelItems(16, sel);
        // Goes from the highest index down, since each deletion moves the later rows up. With rows
        // 0 and 1 selected, deleting 0 first would turn row 1 into row 0 and the second call would
        // miss it. A negative count skips the loop.
        for (int i = n - 1; i >= 0; --i)
            m_list.DeleteString(static_cast<UINT>(sel[i]));
        // Called by hand to bring the button into line with the new selection. That is why the
        // second "click 202" in the script finds it disabled again.
        OnSelChange();
    }
    void OnRange() { events.push_back(L"range " + std::to_wstring(m_range.GetCurSel())); }
    void OnWidthChanged() { events.push_back(L"width"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickDlg, CAcUiDialog)
ON_BN_CLICKED(201, &CPickDlg::OnPick)
ON_BN_CLICKED(202, &CPickDlg::OnDelete)
ON_LBN_SELCHANGE(220, &CPickDlg::OnSelChange)
ON_CBN_SELCHANGE(210, &CPickDlg::OnRange)
ON_EN_CHANGE(230, &CPickDlg::OnWidthChanged)
END_MESSAGE_MAP()

TEST_F(Dialogs, ModalRunWithEnableRulesAPickAndValidation) {
    // The two picks add two rows, which are then selected and deleted together. The value 2000
    // breaks the upper limit of 1000, so the first ok opens a message box and the dialog stays up.
    // The second ok answers the box, and the last one closes the dialog after 500 has been typed.
    Run({L"click 202",              // disabled until a row is selected
         L"click 203",              // hidden
         L"click 999",              // no such control
         L"click 201", L"100,200",  // the pick hands the input to the editor
         L"click \"提取\"", L"5,6", // a control named by its text
         L"select 220 0,1", L"click 202", L"click 202", L"text 230 \"2000\"", L"ok",
         L"ok", // refused by DDV; the message box takes "ok"
         L"text 230 \"500\"", L"check 363 off", L"select 210 \"整个图形\"", L"frobnicate", L"ok"});
    CPickDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.picks, 2);
    EXPECT_TRUE(dlg.hiddenDuringPick);
    // Both picked rows were deleted before the final ok.
    EXPECT_EQ(dlg.listCountAtOk, 0);
    EXPECT_EQ(dlg.m_width, 500);
    EXPECT_EQ(dlg.m_sameLayer, 0);
    EXPECT_EQ(dlg.m_hWnd, nullptr); // the windows are gone
    EXPECT_EQ(dlg.m_list.m_hWnd, nullptr);
    EXPECT_TRUE(Said(L"控件 202 已禁用。"));
    EXPECT_TRUE(Said(L"控件 203 已隐藏。"));
    EXPECT_TRUE(Said(L"对话框中没有控件 999。"));
    EXPECT_TRUE(Said(L"请输入一个介于 0 和 1000 之间的整数。"));
    EXPECT_TRUE(Said(L"未知的对话框操作“frobnicate”。"));
    // The program's SetCurSel sends nothing; the user's select does.
    EXPECT_EQ(std::count(dlg.events.begin(), dlg.events.end(), L"range 0"), 1);
    EXPECT_EQ(std::count(dlg.events.begin(), dlg.events.end(), L"width"), 2 + 1); // init, 2000, 500
}

TEST_F(Dialogs, TheEndOfInputCancelsEvenInsideAPick) {
    // The script ends just where the editor asks for a point. The request then does not return
    // RTNORM, so OnPick takes its cancel branch and the dialog closes with IDCANCEL.
    Run({L"click 201"});
    CPickDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.picks, 0);
    EXPECT_TRUE(dlg.hiddenDuringPick);
}

TEST_F(Dialogs, ShowPrintsEveryControlsState) {
    // No closing action is needed: the end of the script cancels the dialog after the listing.
    Run({L"show"});
    CPickDlg dlg;
    dlg.DoModal();
    // Compared as one unbroken string, so the order of the controls and each state word count. The
    // selected combo row is marked with a star, and enabled, visible controls get no remark about
    // either.
    const std::wstring want = L"\n对话框 PickDlg (300) \"拾取设置\""
                              L"\n  217 group \"提取层\""
                              L"\n  363 check \"相同图层\" on focus"
                              L"\n  335 check \"相同颜色\" off"
                              L"\n  220 listbox \"\""
                              L"\n  201 button \"提取\""
                              L"\n  202 button \"删除\" disabled"
                              L"\n  203 button \"隐藏\" hidden"
                              L"\n  210 combo \"整个图形\""
                              L"\n      0 * \"整个图形\""
                              L"\n  211 button \"sel\" picture"
                              L"\n  230 edit \"240\""
                              L"\n  1 button \"确定\" default"
                              L"\n  2 button \"取消\"";
    EXPECT_NE(out.Text().find(want), std::wstring::npos) << kx::ToUtf8(out.Text());
}

TEST_F(Dialogs, MissingTemplatesAndRefusedWindowsFailCleanly) {
    // An empty script is enough, as neither dialog gets as far as reading input.
    Run({});
    CAcUiDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(Said(L"找不到对话框模板 4242。"));

    // A window hook that refuses the dialog's window, as the font repair does.
    static HHOOK hook = nullptr;
    // The hook variable is static because the lambda may not capture anything: a capturing lambda
    // does not convert to the plain function pointer that SetWindowsHookExW takes.
    hook = SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM w, LPARAM l) -> LRESULT {
            // A nonzero answer to HCBT_CREATEWND forbids the window. Matching the caption limits
            // this to the dialog under test, and the name is tested for null first because a
            // window may have none.
            if (code == HCBT_CREATEWND) {
                const auto* cs = reinterpret_cast<CBT_CREATEWND*>(l)->lpcs;
                if (cs->lpszName && std::wstring(cs->lpszName).find(L"拾取") != std::wstring::npos)
                    return 1;
            }
            // Everything else goes on to the next hook, so other windows are created as usual.
            return CallNextHookEx(hook, code, w, l);
        },
        nullptr, GetCurrentThreadId());
    CPickDlg dlg;
    EXPECT_EQ(dlg.DoModal(), -1);
    // Removed as soon as DoModal is back. Left in place, the hook would also refuse this dialog in
    // later tests.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(Said(L"\n无法创建对话框 PickDlg。"));
}

TEST_F(Dialogs, AHandlerThatThrowsLeavesNoWindowBehind) {
    struct CThrowing : CPickDlg {
        // Throws before the message map is consulted, so OnPick does not run. The exception passes
        // through the dialog's message handling and out of DoModal.
        BOOL OnCommand(WPARAM w, LPARAM l) override {
            if (LOWORD(w) == 201)
                throw std::out_of_range("bad index in a handler");
            return CPickDlg::OnCommand(w, l);
        }
    } dlg;
    Run({L"click 201"});
    EXPECT_THROW(dlg.DoModal(), std::out_of_range);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_list.m_hWnd, nullptr);
    // A modal dialog disables its owner while it runs. If the exception skipped the step that
    // undoes this, the main frame would stay dead to input.
    EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled()); // the owner is given back
    // The next dialog runs as usual.
    Run({L"cancel"});
    CPickDlg next;
    EXPECT_EQ(next.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, TheEditorsResourceStackChoosesTheTemplates) {
    // The current handle points to an empty folder, so template 300 can be found only through the
    // handle pushed on top of it. Popping brings the earlier handle back.
    const auto empty = kxtest::ScratchDir();
    HINSTANCE other = kx::mfc::RegisterResourceFolder(empty);
    AfxSetResourceHandle(other);
    acDocManager->pushResourceHandle(handle);
    EXPECT_EQ(AfxGetResourceHandle(), handle);
    Run({L"cancel"});
    CPickDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    acDocManager->popResourceHandle();
    EXPECT_EQ(AfxGetResourceHandle(), other);
    kx::mfc::UnregisterResourceFolder(other);
}

// ------------------------------------------------------- a modeless dialog

int CALLBACK_ByName(LPARAM a, LPARAM b, LPARAM column) {
    // Here a and b are the rows' item data, which OnInitDialog sets to indexes into names. The
    // last argument is the address of that vector, despite its name. The texts are looked up there
    // and not in the list, so it does not matter that rows move during the sort.
    auto* list = reinterpret_cast<std::vector<std::wstring>*>(column);
    return (*list)[static_cast<std::size_t>(a)].compare((*list)[static_cast<std::size_t>(b)]);
}

// A modeless dialog with a two-column list that logs selection, check and header events in the
// order they arrive.
class CReviewDlg : public CAdUiDialog {
public:
    CReviewDlg() : CAdUiDialog(301) {}
    CListCtrl m_list;
    // Stays in this order when the list is sorted, because the item data of the rows are indexes
    // into it.
    std::vector<std::wstring> names{L"KZ2", L"KZ1", L"Q3"};
    std::vector<std::wstring> events;
    // Set by PostNcDestroy, so a test can tell a closed dialog from a hidden one.
    bool destroyed = false;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 220, m_list); }
    BOOL OnInitDialog() override {
        CAdUiDialog::OnInitDialog();
        m_list.InsertColumn(0, L"构件名称", LVCFMT_LEFT, 180);
        m_list.InsertColumn(1, L"存在问题", LVCFMT_LEFT, 160);
        // Overrides the widths given at insertion. The test later reads back 80 and 400, not 180
        // and 160.
        m_list.SetColumnWidth(0, 80);
        m_list.SetColumnWidth(1, 400);
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            m_list.InsertItem(i, names[static_cast<std::size_t>(i)].c_str());
            m_list.SetItemText(i, 1, L"无标注");
            // Gives each row its index in names, which is what the sort callback receives after a
            // header click.
            m_list.SetItemData(i, static_cast<DWORD_PTR>(i));
        }
        events.clear(); // what the program did is not what the user did
        return TRUE;
    }
    void OnItemChanged(NMHDR* n, LRESULT* r) {
        const auto* lv = reinterpret_cast<NMLISTVIEW*>(n);
        // The exclusive or leaves the bits that differ between old and new state, so a
        // notification without a real change logs nothing. Selection and check mark are tested
        // separately because one notification may carry both. The check mark sits in the state
        // image bits.
        if ((lv->uNewState ^ lv->uOldState) & LVIS_SELECTED)
            events.push_back(L"sel " + std::to_wstring(lv->iItem) +
                             ((lv->uNewState & LVIS_SELECTED) ? L" on" : L" off"));
        if ((lv->uNewState ^ lv->uOldState) & LVIS_STATEIMAGEMASK)
            events.push_back(L"check " + std::to_wstring(lv->iItem));
        *r = 0;
    }
    void OnColumnClick(NMHDR* n, LRESULT* r) {
        const auto* lv = reinterpret_cast<NMLISTVIEW*>(n);
        // For a header click iSubItem holds the column number.
        events.push_back(L"column " + std::to_wstring(lv->iSubItem));
        m_list.SortItems(&CALLBACK_ByName, reinterpret_cast<DWORD_PTR>(&names));
    }
    void OnDelete() {
        // Goes from the bottom up, so a deletion does not shift rows that are still to be looked
        // at.
        for (int i = m_list.GetItemCount() - 1; i >= 0; --i)
            if (m_list.GetItemState(i, LVIS_SELECTED))
                m_list.DeleteItem(i);
    }
    // Answers the host's question whether the dialog wants to keep the keyboard focus.
    LRESULT OnKeepFocus(WPARAM, LPARAM) { return TRUE; }
    // A modeless dialog has to destroy its window itself. The base OnCancel ends a modal loop, and
    // there is none here.
    void OnCancel() override { DestroyWindow(); }
    // Comes last in the life of the window. It only sets the flag and does not delete the object,
    // because the test owns the dialog on its stack.
    void PostNcDestroy() override { destroyed = true; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReviewDlg, CAdUiDialog)
ON_NOTIFY(LVN_ITEMCHANGED, 220, &CReviewDlg::OnItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, 220, &CReviewDlg::OnColumnClick)
ON_BN_CLICKED(357, &CReviewDlg::OnDelete)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CReviewDlg::OnKeepFocus)
END_MESSAGE_MAP()

// Real numbers through edit boxes: a float refuses what it cannot hold.
class CNumberDlg : public CAdUiDialog {
public:
    CNumberDlg() : CAdUiDialog(301) {}
    // Holds back the exchange until the test has created edits 901 and 902. Creating the dialog
    // already runs DoDataExchange, and at that point the two controls do not exist yet.
    bool exchange = false;
    double real = 0;
    float single = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        if (!exchange)
            return;
        DDX_Text(dx, 901, real);
        // The same text can pass for the double and fail here, because the limit comes from the
        // type of the field.
        DDX_Text(dx, 902, single);
    }
};

TEST_F(Dialogs, RealNumbersAreWrittenWithTheirDigitsAndReadWithinTheirType) {
    Run({L"ok"}); // the answer to the one refusal
    CNumberDlg dlg;
    ASSERT_TRUE(dlg.Create(301));
    CEdit real, single;
    ASSERT_TRUE(real.Create(WS_VISIBLE, CRect(0, 0, 50, 12), &dlg, 901));
    ASSERT_TRUE(single.Create(WS_VISIBLE, CRect(0, 20, 50, 32), &dlg, 902));
    dlg.exchange = true;
    // One third is written with 15 significant digits for a double and 6 for a float, which gives
    // the two texts expected below.
    dlg.real = 1.0 / 3;
    dlg.single = 1.0f / 3;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    CString text;
    real.GetWindowText(text);
    EXPECT_EQ(text, L"0.333333333333333");
    single.GetWindowText(text);
    EXPECT_EQ(text, L"0.333333");

    // Blanks around the number are accepted. The value 1e39 fits a double but is beyond the
    // largest float, about 3.4e38.
    real.SetWindowText(L" 1e39 ");
    single.SetWindowText(L"2.5");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.real, 1e39);
    EXPECT_EQ(dlg.single, 2.5f);
    EXPECT_FALSE(Said(L"请输入一个数字。"));

    // The same magnitude in the float's box is refused, with a message box that uses up the
    // scripted ok. The field keeps its earlier 2.5.
    single.SetWindowText(L"-1e39");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_TRUE(Said(L"请输入一个数字。"));
    EXPECT_EQ(dlg.single, 2.5f);
    dlg.DestroyWindow();
}

TEST_F(Dialogs, ModelessDialogAddressedByName) {
    Run({});
    CReviewDlg dlg;
    ASSERT_TRUE(dlg.Create(301));
    EXPECT_FALSE(dlg.IsWindowVisible()); // the template does not ask to be shown
    // The result says that the line was meant for a dialog, not that the action worked: it is true
    // here although the reply is a refusal. An ordinary command such as LINE gives false and
    // prints nothing to the dialogs.
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg click 357"));
    EXPECT_TRUE(Said(L"对话框 ReviewDlg 已隐藏。"));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(dlg.SendMessage(WM_ACAD_KEEPFOCUS), TRUE);
    EXPECT_EQ(dlg.m_list.GetColumnWidth(0), 80);
    EXPECT_EQ(dlg.m_list.GetColumnWidth(1), 400);

    // The next three lines address the same dialog in three ways: by name without regard to case,
    // by its caption in quotes, and by its template number.
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog reviewdlg select 220 \"KZ1\""));
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog \"识别审核\" check 220 2 on"));
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog 301 header 220 0"));
    // The sort that follows the header click adds no entries of its own.
    EXPECT_EQ(dlg.events, (std::vector<std::wstring>{L"sel 1 on", L"check 2", L"column 0"}));
    // The order was KZ2, KZ1, Q3 and is now KZ1, KZ2, Q3. The selection made on row 1 has moved to
    // row 0 with KZ1.
    EXPECT_EQ(dlg.m_list.GetItemText(0, 0), L"KZ1"); // sorted by the header click
    EXPECT_EQ(dlg.m_list.GetItemText(2, 0), L"Q3");
    EXPECT_TRUE(dlg.m_list.GetCheck(2));
    EXPECT_EQ(dlg.m_list.GetItemState(0, LVIS_SELECTED),
              static_cast<UINT>(LVIS_SELECTED)); // moved with its row

    // Deletes the selected KZ1, leaving KZ2 and the checked Q3.
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg click 357"));
    EXPECT_EQ(dlg.m_list.GetItemCount(), 2);
    // Button 2 is hidden in this template, so it cannot be clicked. The cancel action at the end
    // does not depend on that button.
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg click 2"));
    EXPECT_TRUE(Said(L"控件 2 已隐藏。"));
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg select 220 7"));
    EXPECT_TRUE(Said(L"列表中没有行 7。"));
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog Nope show"));
    EXPECT_TRUE(Said(L"没有打开的对话框 Nope。"));
    EXPECT_FALSE(kx::mfc::DispatchModelessAction(L"LINE"));
    // Drops the earlier replies so that the check below sees the listing alone.
    out.Clear();
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg show"));
    EXPECT_TRUE(Said(L"\n  220 listctrl \"\" focus\n      columns: \"构件名称\"(80) \"存在问题\"(400)"
                     L"\n      0   [ ] KZ2 | 无标注\n      1   [x] Q3 | 无标注"))
        << kx::ToUtf8(out.Text());

    // Escape closes it for good; it is no longer open.
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg cancel"));
    EXPECT_TRUE(dlg.destroyed);
    EXPECT_TRUE(kx::mfc::OpenModelessDialogs().empty());
}

// A list that tells where the mouse went, by its own sub-item hit test.
class CMouseList : public CListCtrl {
public:
    // Points to the dialog's own log, so that mouse messages seen by the list and notifications
    // seen by the dialog land in one sequence. It has to be set before the first mouse message, as
    // the handlers use it unchecked.
    std::vector<std::wstring>* events = nullptr;

protected:
    // Turns the point into a row and a column and logs them as row/column, for example 2/1. The
    // message is not passed on to the base class.
    void OnLButtonDown(UINT, CPoint p) {
        LVHITTESTINFO hit;
        hit.pt = p;
        SubItemHitTest(&hit);
        events->push_back(L"down " + std::to_wstring(hit.iItem) + L"/" + std::to_wstring(hit.iSubItem));
    }
    void OnLButtonUp(UINT, CPoint) { events->push_back(L"up"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMouseList, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class CMouseReviewDlg : public CAdUiDialog {
public:
    CMouseReviewDlg() : CAdUiDialog(301) {}
    CMouseList m_list;
    std::vector<std::wstring> events;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 220, m_list); }
    BOOL OnInitDialog() override {
        CAdUiDialog::OnInitDialog();
        m_list.events = &events;
        m_list.InsertColumn(0, L"构件名称", LVCFMT_LEFT, 80);
        m_list.InsertColumn(1, L"存在问题", LVCFMT_LEFT, 160);
        for (int i = 0; i < 3; ++i)
            m_list.InsertItem(i, L"KZ");
        // Clears whatever the inserts caused, so the log starts with the first scripted action.
        events.clear();
        return TRUE;
    }
    void OnItemChanged(NMHDR* n, LRESULT* r) {
        const auto* lv = reinterpret_cast<NMLISTVIEW*>(n);
        // Logs a row only when it turns from unselected to selected. Deselection and other state
        // changes are ignored.
        if ((lv->uNewState & LVIS_SELECTED) && !(lv->uOldState & LVIS_SELECTED))
            events.push_back(L"sel " + std::to_wstring(lv->iItem));
        *r = 0;
    }
    void OnClick(NMHDR*, LRESULT*) { events.push_back(L"click"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMouseReviewDlg, CAdUiDialog)
ON_NOTIFY(LVN_ITEMCHANGED, 220, &CMouseReviewDlg::OnItemChanged)
ON_NOTIFY(NM_CLICK, 220, &CMouseReviewDlg::OnClick)
END_MESSAGE_MAP()

// The user's click lands on the row's second column before the row is chosen.
TEST_F(Dialogs, ASelectedListRowIsClickedInItsSecondColumnFirst) {
    Run({});
    CMouseReviewDlg dlg;
    ASSERT_TRUE(dlg.Create(301));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg select 220 2"));
    // Pins the full order: button down on row 2, column 1, then up, then the selection, then the
    // click notification. A handler for the mouse press therefore runs while the old selection
    // still stands.
    EXPECT_EQ(dlg.events, (std::vector<std::wstring>{L"down 2/1", L"up", L"sel 2", L"click"}));
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg cancel"));
}

// ----------------------------------------- trees, radios, menus, reflection

class CReflectingList : public CListCtrl {
public:
    int clicks = 0;

protected:
    // Runs in the list itself although the notification is addressed to its parent: the reflect
    // entry of the map sends it back to the control it came from.
    void OnClick(NMHDR*, LRESULT* r) {
        ++clicks;
        *r = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, &CReflectingList::OnClick)
END_MESSAGE_MAP()

UINT gRegistered = RegisterWindowMessageW(L"WM_TABLEHEADCTRL_HEADPOSCHANGED");

// Logs what a tree, a radio group, a popup menu, a registered message and a resize send to their
// dialog.
class CTreeDlg : public CAcUiDialog {
public:
    CTreeDlg() : CAcUiDialog(302) {}
    CTreeCtrl m_tree;
    // The zero-based position in the radio group, not a control id. Pressing 252 in the group that
    // starts at 250 gives 2.
    int m_choice = 0;
    int m_other = 0;
    std::vector<std::wstring> events;
    // The id returned by the first of the two popups in OnMenuButton.
    UINT menuAnswer = 0;
    HTREEITEM wall = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 240, m_tree);
        DDX_Radio(dx, 250, m_choice);
        DDX_Check(dx, 260, m_other);
    }
    BOOL OnInitDialog() override {
        CAcUiDialog::OnInitDialog();
        // Scripts address tree items by position: 0 is 1F, 0/0 and 0/1 are its two children, and 1
        // is 2F.
        HTREEITEM f1 = m_tree.InsertItem(L"1F");
        wall = m_tree.InsertItem(L"墙", f1);
        m_tree.InsertItem(L"柱", f1);
        m_tree.InsertItem(L"2F");
        events.clear();
        return TRUE;
    }
    // Asks the tree which item was hit and whether on its box or its label. The check state is
    // read at this moment, so a click on the box still logs the old state, "was off", and the
    // change follows as an entry of its own.
    void OnTreeClick(NMHDR*, LRESULT*) {
        UINT flags = 0;
        HTREEITEM hit = m_tree.HitTest(CPoint(0, 0), &flags);
        events.push_back(L"click " + std::wstring(m_tree.GetItemText(hit)) +
                         ((flags & TVHT_ONITEMSTATEICON) ? L" box " : L" label ") +
                         (m_tree.GetCheck(hit) ? L"was on" : L"was off"));
    }
    void OnTreeChanged(NMHDR* n, LRESULT*) {
        const auto* c = reinterpret_cast<NMTVITEMCHANGE*>(n);
        events.push_back(L"changed " + std::wstring(m_tree.GetItemText(c->hItem)));
    }
    void OnSelChanged(NMHDR* n, LRESULT*) {
        const auto* tv = reinterpret_cast<NMTREEVIEW*>(n);
        events.push_back(L"selected " + std::wstring(m_tree.GetItemText(tv->itemNew.hItem)));
    }
    void OnExpanded(NMHDR*, LRESULT*) { events.push_back(L"expanded"); }
    void OnRadio(UINT id) { events.push_back(L"radio " + std::to_wstring(id)); }
    // Shows the same popup twice to cover both ways of answering. With TPM_RETURNCMD the chosen id
    // is the return value. Without it the choice arrives as WM_COMMAND and ends up in
    // OnDeleteColumn. The fatal assertions are possible because the function returns void.
    void OnMenuButton() {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(224));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        menuAnswer = static_cast<UINT>(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, this));
        popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, this); // answered through WM_COMMAND
    }
    void OnDeleteColumn() { events.push_back(L"command 32772"); }
    LRESULT OnHeadPos(WPARAM w, LPARAM) {
        events.push_back(L"registered " + std::to_wstring(w));
        return 0;
    }
    // Logs the client size as width x height. A resize during creation would be wiped by the clear
    // in OnInitDialog.
    void OnSize(UINT, int cx, int cy) {
        events.push_back(L"size " + std::to_wstring(cx) + L"x" + std::to_wstring(cy));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeDlg, CAcUiDialog)
ON_NOTIFY(NM_CLICK, 240, &CTreeDlg::OnTreeClick)
ON_NOTIFY(TVN_ITEMCHANGED, 240, &CTreeDlg::OnTreeChanged)
ON_NOTIFY(TVN_SELCHANGED, 240, &CTreeDlg::OnSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDED, 240, &CTreeDlg::OnExpanded)
ON_CONTROL_RANGE(BN_CLICKED, 250, 252, &CTreeDlg::OnRadio)
ON_BN_CLICKED(260, &CTreeDlg::OnMenuButton)
ON_COMMAND(32772, &CTreeDlg::OnDeleteColumn)
ON_REGISTERED_MESSAGE(gRegistered, &CTreeDlg::OnHeadPos)
ON_WM_SIZE()
END_MESSAGE_MAP()

TEST_F(Dialogs, TreesRadiosMenusAndMessages) {
    // Ticking box 260 also presses it, which opens the two popups. The disabled 32773 is refused
    // without closing the first one, so "Sort" answers that with 32771, and the last menu line
    // answers the second popup with command 32772.
    Run({L"check 240 0/1 on", // the box of 柱: the click is told before the box changes
         L"select 240 \"2F\"", L"expand 240 0", L"expand 240 0/0", L"check 240 9 on", L"check 251 on",
         L"check 251 off", L"click 252", L"check 260 on", L"menu 32773", L"menu \"Sort\"",
         L"menu \"删除列\"", // a disabled item is refused
         L"ok"});
    CTreeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Switching 251 off is refused, so the choice changes only when 252 is pressed: position 2.
    EXPECT_EQ(dlg.m_choice, 2);
    EXPECT_EQ(dlg.m_other, 1);
    EXPECT_EQ(dlg.menuAnswer, 32771u);
    // For the box the click comes before the change, for the label the selection comes before the
    // click. Refused actions leave no entry, which is why "expanded" appears once and item 9 not
    // at all.
    const std::vector<std::wstring> want = {L"click 柱 box was off",
                                            L"changed 柱",
                                            L"selected 2F",
                                            L"click 2F label was off",
                                            L"expanded",
                                            L"radio 251",
                                            L"radio 252",
                                            L"command 32772"};
    EXPECT_EQ(dlg.events, want);
    EXPECT_TRUE(Said(L"树中没有项 9。"));
    EXPECT_TRUE(Said(L"树项 0/0 没有可展开的内容。"));
    EXPECT_TRUE(Said(L"单选按钮要通过选择另一个来关闭。"));
    EXPECT_TRUE(Said(L"菜单项 32773 已禁用。"));
}

// Numbers too large for any item are refused like any other missing item;
// the dialog and its command go on.
TEST_F(Dialogs, NumbersBeyondAnyItemAreRefused) {
    // The index 99999999999 is beyond 32 bits and the twenty-digit menu number is beyond 64, so a
    // plain conversion would overflow. The two cancels dismiss the two popups, and ok closes the
    // dialog.
    Run({L"select 240 99999999999", L"select 240 0/99999999999", L"check 260 on",
         L"menu 99999999999999999999", L"cancel", L"cancel", L"ok"});
    CTreeDlg tree;
    EXPECT_EQ(tree.DoModal(), IDOK);
    EXPECT_TRUE(Said(L"树中没有项 99999999999。"));
    EXPECT_TRUE(Said(L"树中没有项 0/99999999999。"));
    EXPECT_TRUE(Said(L"菜单中没有项 99999999999999999999。"));

    // Cleared before each new dialog so that refusals from the one before cannot satisfy the
    // checks.
    out.Clear();
    // A single number too large gets the message about a missing item. Inside an index list the
    // whole argument is rejected as malformed.
    Run({L"select 210 99999999999", L"select 220 0,99999999999", L"select 220 99999999999", L"ok"});
    CPickDlg pick;
    EXPECT_EQ(pick.DoModal(), IDOK);
    EXPECT_TRUE(Said(L"组合框中没有项 99999999999。"));
    EXPECT_TRUE(Said(L"需要项的索引、索引列表或带引号的文字。"));

    out.Clear();
    Run({});
    CReviewDlg review;
    ASSERT_TRUE(review.Create(301));
    review.ShowWindow(SW_SHOW);
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg select 220 99999999999"));
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg select 220 0,99999999999"));
    EXPECT_TRUE(kx::mfc::DispatchModelessAction(L"dialog ReviewDlg check 220 99999999999 on"));
    EXPECT_TRUE(Said(L"列表中没有行 99999999999。"));
    EXPECT_TRUE(Said(L"需要行的索引、索引列表或带引号的文字。"));
    // Closed directly, since this dialog is modeless and the test itself owns it.
    review.DestroyWindow();
}

TEST_F(Dialogs, MessagesReachTheRightHandlers) {
    // Registered messages, sizes and reflected notifications, without a script.
    Run({L"cancel"});
    struct CSized : CTreeDlg {
        // The base version clears the log, so calling it first leaves just the size and the
        // registered message in it. Sending everything from here keeps the script down to a single
        // cancel.
        BOOL OnInitDialog() override {
            CTreeDlg::OnInitDialog();
            MoveWindow(0, 0, 300, 200);
            SendMessage(gRegistered, 7, 0);
            list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 50, 50), this, 4000);
            list.InsertColumn(0, L"a");
            list.InsertItem(0, L"x");
            // Builds the notification by hand and sends it to the dialog. The hwndFrom field names
            // the list, which is how the reflection finds the control to call.
            NMITEMACTIVATE nm{};
            nm.hdr.hwndFrom = list.m_hWnd;
            nm.hdr.idFrom = 4000;
            nm.hdr.code = NM_CLICK;
            SendMessage(WM_NOTIFY, 4000, reinterpret_cast<LPARAM>(&nm));
            clicks = list.clicks;
            return TRUE;
        }
        CReflectingList list;
        int clicks = 0;
    } dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.clicks, 1);
    EXPECT_EQ(dlg.events, (std::vector<std::wstring>{L"size 300x200", L"registered 7"}));
}

// ---------------------------------------------------------------- templates

TEST(DialogTemplates, MalformedTemplatesSayWhereAndWhy) {
    // Each case pairs a bad template with the start of its message. Lines are counted from 1, and
    // the missing SIZE line carries no number because it concerns the template as a whole.
    const struct {
        const wchar_t* text;
        const wchar_t* error;
    } cases[] = {
        {L"CAPTION \"x\"\n", L"模板没有 SIZE 行"},
        {L"SIZE 10 x\n", L"第 1 行：需要 SIZE WIDTH HEIGHT"},
        {L"SIZE 10 10\nCONTROL 1 button \"ok\" 1 2 3\n", L"第 2 行：需要 CONTROL ID KIND"},
        {L"SIZE 10 10\nCONTROL 1 slider \"\" 1 2 3 4\n", L"第 2 行：未知的控件种类 slider"},
        {L"SIZE 10 10\nCONTROL 1 edit \"\" 1 2 3 4 sorted\n", L"第 2 行：样式 sorted 不适用于 edit"},
        {L"SIZE 10 10\nCONTROL 1 edit \"\" 1 2 3 4\nCONTROL 1 edit \"\" 1 2 3 4\n",
         L"第 3 行：控件 id 1 用了两次"},
        {L"SIZE 10 10\nCAPTION \"open\n", L"第 2 行：引号未闭合"},
        {L"SIZE 10 10\nCONTROL 1 custom \"\" 1 2 3 4\n", L"第 2 行：自定义控件需要 class=NAME"},
        {L"SIZE 10 10\nWINDOW\n", L"第 2 行：未知的关键字 WINDOW"},
    };
    for (const auto& c : cases) {
        std::wstring error;
        EXPECT_EQ(kx::mfc::ParseDialogTemplate(c.text, error), nullptr) << kx::ToUtf8(c.text);
        // Searching backwards from position 0 can match only at the start, so the message may
        // continue with more detail after the expected part.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << kx::ToUtf8(error);
    }
    std::wstring error;
    // A valid template that packs in the tolerant cases: keywords in lower case, Windows line
    // ends, a comment after a semicolon, a semicolon inside quotes that is plain text, the name
    // IDOK in place of a number, and the id -1.
    auto t = kx::mfc::ParseDialogTemplate(L"size 10 20 ; comment\r\n"
                                          L"control IDOK button \"a;b\" 1 2 3 4 default\r\n"
                                          L"control -1 static \"\" 0 0 1 1 hidden\r\n",
                                          error);
    ASSERT_NE(t, nullptr) << kx::ToUtf8(error);
    ASSERT_EQ(t->controls.size(), 2u);
    EXPECT_EQ(t->controls[0].id, IDOK);
    EXPECT_EQ(t->controls[0].text, L"a;b");
    EXPECT_TRUE(t->controls[0].isDefault);
    // The button type shares the style value with other flags, so it is masked out before the
    // comparison.
    EXPECT_EQ(t->controls[0].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(t->controls[1].style & WS_VISIBLE, 0u);
    // The template gives position and size, the parsed rectangle gives edges: x 1 plus width 3
    // makes a right edge of 4.
    EXPECT_EQ(t->controls[0].rect.right, 4);
}

TEST(Menus, BadMenuFilesAreReportedAndLoadNothing) {
    const auto dir = kxtest::ScratchDir();
    kxtest::WriteFile(dir / "5_Bad.menu", "POPUP \"a\"\n  ITEM 1 \"x\"\nEND\nEND\n");
    kxtest::WriteFile(dir / "6_Open.menu", "POPUP \"a\"\n  ITEM 1 \"x\" bold\n");
    HINSTANCE h = kx::mfc::RegisterResourceFolder(dir);
    std::vector<std::wstring> problems;
    // The callback holds a reference to the local vector, so it has to be taken out again before
    // the test returns.
    kx::mfc::SetResourceDiagnostics([&](std::wstring_view m) { problems.emplace_back(m); });
    EXPECT_EQ(LoadMenuW(h, MAKEINTRESOURCEW(5)), nullptr);
    EXPECT_EQ(LoadMenuW(h, MAKEINTRESOURCEW(6)), nullptr);
    EXPECT_EQ(LoadMenuW(h, MAKEINTRESOURCEW(7)), nullptr);
    // One message for each of the three loads, the last for an id without a file.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], L"5_Bad.menu 第 4 行：END 前没有 POPUP");
    EXPECT_EQ(problems[1], L"6_Open.menu 第 2 行：未知的菜单项样式 bold");
    EXPECT_EQ(problems[2], L"找不到菜单 7。");
    kx::mfc::SetResourceDiagnostics(nullptr);
    kx::mfc::UnregisterResourceFolder(h);
}

} // namespace
