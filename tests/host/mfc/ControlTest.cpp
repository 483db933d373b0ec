/*
 * Exercises the MFC-style controls of mfc/afx.h and checks what they return, store and report. One
 * test runs a whole dialog from a script: typed actions come in through the input source, reach a
 * custom grid or the dialog, and the replies are read back from a command line capture. The list,
 * combo, tree and tab tests use no script; they create controls under a bare popup window and call
 * them directly. The last tests cover handle wrappers and the routing of colour messages. The
 * input source and the resource handle are set through global functions, so the dialog test sets
 * them before DoModal and clears them at its end.
 */
#include "mfc/afx.h"

#include "PrintCString.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A grid of the suite's own kind: it keeps its cells and answers `cell`.
class CTestGrid : public CWnd {
public:
    // Keyed by row, then column. Writing one cell twice leaves a single entry here but counts
    // twice in edits.
    std::map<std::pair<int, int>, std::wstring> cells;
    int edits = 0;
    // The control's id is already stripped from the arguments: cell 230 1 0 "M1021" arrives as 1,
    // 0 and the text. NotHandled is for a verb or argument count the grid does not know, and the
    // reply then says that the control does not accept the action. Refused is for a known action
    // with bad values, and message carries the reason.
    kx::mfc::ActionResult OnScriptAction(const kx::mfc::DialogAction& a, std::wstring& message) override {
        if (a.verb != L"cell" || a.args.size() != 3)
            return kx::mfc::ActionResult::NotHandled;
        const auto row = a.Number(0), col = a.Number(1);
        // The emptiness tests come first because row and col may be dereferenced only when the
        // argument was a number. Rows 0 to 2 and columns 0 to 1 pass, so 5,0 is refused on its
        // row.
        if (!row || !col || *row >= 3 || *col >= 2) {
            // Quotes the arguments as typed, so the message can be built even when one of them is
            // not a number.
            message = L"表格中没有单元格 " + a.args[0].text + L"," + a.args[1].text + L"。";
            return kx::mfc::ActionResult::Refused;
        }
        cells[{*row, *col}] = a.args[2].text;
        ++edits;
        return kx::mfc::ActionResult::Done;
    }
    // Adds to the end of the control's line in the show listing, hence the leading space. With one
    // stored cell the line ends in "focus 1 cells".
    void DescribeState(std::wstring& out) const override {
        out += L" " + std::to_wstring(cells.size()) + L" cells";
    }
};

// A header that sees the list's column changes through its own messages.
class CTestHeader : public CHeaderCtrl {
public:
    // One entry per recorded message, in order of arrival.
    std::vector<std::wstring> seen;

protected:
    // Notes the message first and then lets the base class act on it, so the header still works as
    // a header. The column title is copied into a string of its own because lParam points to
    // memory of the sender. It has to be non-null, which holds here since both columns are
    // inserted with a title.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == HDM_INSERTITEMW)
            seen.push_back(L"insert " + std::wstring(reinterpret_cast<HDITEM*>(lParam)->pszText));
        else if (message == HDM_DELETEITEM)
            seen.push_back(L"delete " + std::to_wstring(wParam));
        else if (message == HDM_LAYOUT)
            seen.push_back(L"layout");
        return CHeaderCtrl::DefWindowProc(message, wParam, lParam);
    }
};

class CGridDlg : public CAcUiDialog {
public:
    CGridDlg() : CAcUiDialog(303) {}
    CTestGrid m_grid;
    CListCtrl m_list;
    // Not bound through DoDataExchange like the other two: the header is a window that the list
    // makes for itself, so OnInitDialog attaches to it through the list.
    CTestHeader m_header;
    std::vector<std::wstring> headerSeen;
    // The header's rectangle in the list's client coordinates, after the list has been resized.
    RECT headerRect{};

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 230, m_grid);
        DDX_Control(dx, 220, m_list);
    }
    // The order matters. The base call comes first because it binds m_list to its window. The
    // header is subclassed before any column exists, otherwise the two inserts would go by unseen.
    // The resize comes last and accounts for the closing layout entry.
    BOOL OnInitDialog() override {
        CAcUiDialog::OnInitDialog();
        m_header.SubclassWindow(m_list.GetHeaderCtrl()->m_hWnd);
        m_list.InsertColumn(0, L"编号", LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, L"宽度", LVCFMT_LEFT, 60);
        m_list.DeleteColumn(0);
        m_list.MoveWindow(0, 0, 200, 80);
        m_header.GetWindowRect(&headerRect);
        // GetWindowRect answers in screen coordinates. Converted to the list's own, the right edge
        // can be compared with the width of 200 given to MoveWindow.
        m_list.ScreenToClient(&headerRect);
        return TRUE;
    }
    // Copies the log before the base call ends the dialog, so the expected sequence holds nothing
    // that closing might add.
    void OnOK() override {
        headerSeen = m_header.seen;
        CAcUiDialog::OnOK();
    }
};

TEST(CustomControls, TheSuitesGridKindAndASubclassedHeader) {
    WNDCLASSW wc;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = L"KxTestGrid";
    ASSERT_TRUE(AfxRegisterClass(&wc));
    EXPECT_TRUE(AfxRegisterClass(&wc)); // again: already there
    // Ties the kind name "grid" to the window class registered above. Both have to exist before
    // DoModal creates control 230, and the kind name comes back in the listing as "230 grid".
    kx::mfc::RegisterControlKind(L"grid", L"KxTestGrid", WS_TABSTOP);
    AfxSetResourceHandle(kx::mfc::RegisterResourceFolder(kxtest::FixtureDir() / "mfc" / "resources"));
    // Five steps: a cell that is stored, a row out of range, a verb the grid does not handle, a
    // listing, and the end of the dialog. A refused step does not stop the script.
    kx::ed::SetInputSource(kx::ed::MakeScriptSource(
        {L"cell 230 1 0 \"M1021\"", L"cell 230 5 0 \"x\"", L"text 230 \"x\"", L"show", L"ok"}));
    kx::ed::CommandLineCapture out;
    CGridDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Of the three actions sent to the grid only the first reaches the counter. The second returns
    // before it and the third is not handled.
    EXPECT_EQ(dlg.m_grid.edits, 1);
    EXPECT_EQ(dlg.m_grid.cells[std::make_pair(1, 0)], L"M1021");
    EXPECT_NE(out.Text().find(L"表格中没有单元格 5,0。"), std::wstring::npos);
    EXPECT_NE(out.Text().find(L"grid 230 不接受“text 230 \"x\"”。"), std::wstring::npos);
    EXPECT_NE(out.Text().find(L"\n  230 grid \"\" focus 1 cells"), std::wstring::npos)
        << kx::ToUtf8(out.Text());
    EXPECT_EQ(dlg.headerSeen,
              (std::vector<std::wstring>{L"insert 编号", L"insert 宽度", L"delete 0", L"layout"}));
    EXPECT_EQ(dlg.headerRect.bottom - dlg.headerRect.top, 20);
    EXPECT_EQ(dlg.headerRect.right, 200);
    // Both settings outlive this test, so they are cleared for whichever test runs next.
    kx::ed::SetInputSource(nullptr);
    AfxSetResourceHandle(nullptr);
}

// The program's own calls on controls made without a dialog.
class Controls : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test tries to create children
    // under a missing parent.
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    }
    // A fixture member, so it outlives the controls that the test bodies declare as locals.
    CWnd parent;
};

TEST_F(Controls, SortedListAndComboBoxesKeepOrderAndSelection) {
    CListBox lb;
    ASSERT_TRUE(lb.Create(LBS_SORT | LBS_NOTIFY | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 10));
    lb.AddString(L"b");
    // SetCurSel returns the index it selected.
    EXPECT_EQ(lb.SetCurSel(0), 0);
    EXPECT_EQ(lb.AddString(L"A"), 0); // sorted without regard to case
    EXPECT_EQ(lb.AddString(L"c"), 2);
    EXPECT_EQ(lb.GetCurSel(), 1); // the selection moved with its item
    CString t;
    lb.GetText(1, t);
    EXPECT_EQ(t, L"b");
    EXPECT_EQ(lb.FindString(-1, L"B"), 1);
    // The search starts after the given index: from 1 it looks at row 2, "c", then goes on from
    // the top and finds "A" at 0. FindString compares prefixes without regard to case.
    EXPECT_EQ(lb.FindString(1, L"a"), 0); // wraps round
    EXPECT_EQ(lb.FindStringExact(-1, L"x"), LB_ERR);
    EXPECT_EQ(lb.GetSelCount(), LB_ERR); // single selection
    // The return value is the number of items left: three less one. The removed row was the
    // selected one, so afterwards nothing is selected.
    EXPECT_EQ(lb.DeleteString(1), 2);
    EXPECT_EQ(lb.GetCurSel(), LB_ERR);
    EXPECT_EQ(lb.DeleteString(9), LB_ERR);

    CComboBox cb;
    ASSERT_TRUE(cb.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 11));
    cb.AddString(L"整个图形");
    cb.AddString(L"当前选择");
    EXPECT_EQ(cb.SetCurSel(5), CB_ERR);
    EXPECT_EQ(cb.GetCurSel(), CB_ERR);
    // Finds by prefix and selects in one call. The first two characters are enough to match row 1.
    EXPECT_EQ(cb.SelectString(-1, L"当前"), 1);
    CString text;
    cb.GetWindowText(text); // a drop-down list shows its selection
    EXPECT_EQ(text, L"当前选择");
    cb.SetItemData(1, 42);
    EXPECT_EQ(cb.GetItemData(1), 42u);
    // CB_ERR is negative while item data is unsigned, hence the cast. An index past the end gives
    // this value instead of data.
    EXPECT_EQ(cb.GetItemData(7), static_cast<DWORD_PTR>(CB_ERR));
}

int CALLBACK_Descending(LPARAM a, LPARAM b, LPARAM list) {
    // SortItemsEx passes row indexes in a and b, not item data, and the third argument is the list
    // control itself. Negating the comparison turns ascending into descending order.
    auto* lc = reinterpret_cast<CListCtrl*>(list);
    return -lc->GetItemText(static_cast<int>(a), 0).Compare(lc->GetItemText(static_cast<int>(b), 0));
}

TEST_F(Controls, ListControlRowsColumnsAndSelection) {
    CListCtrl lc;
    ASSERT_TRUE(lc.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 12));
    // Check marks are an extended style. GetCheck and SetCheck below depend on it.
    lc.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    lc.InsertColumn(0, L"名称", LVCFMT_LEFT, 80);
    lc.InsertColumn(1, L"问题", LVCFMT_LEFT, 120);
    for (const wchar_t* n : {L"b", L"c", L"a"})
        lc.SetItemText(lc.InsertItem(lc.GetItemCount(), n), 1, L"x");
    EXPECT_FALSE(lc.GetCheck(0));
    lc.SetCheck(1);
    // Row 2 is selected before row 0 so that the walk below can show that it goes by row and not
    // by the order of selection.
    lc.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    lc.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(lc.GetSelectedCount(), 2u);
    std::vector<int> selected;
    // GetNextSelectedItem returns the current row and moves p on to the next selected one. A null
    // p ends the loop, and also skips it when nothing is selected.
    for (POSITION p = lc.GetFirstSelectedItemPosition(); p;)
        selected.push_back(lc.GetNextSelectedItem(p));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    // By index: the rows stay put while the callback reads them.
    ASSERT_TRUE(lc.SortItemsEx(&CALLBACK_Descending, reinterpret_cast<DWORD_PTR>(&lc)));
    // The rows were b, c, a and are now c, b, a. The check set on row 1 belonged to c, so it is
    // found on row 0.
    EXPECT_EQ(lc.GetItemText(0, 0), L"c");
    EXPECT_TRUE(lc.GetCheck(0)); // state moves with the row
    EXPECT_EQ(lc.GetItemText(2, 0), L"a");
    // A row past the end reads as empty text, and writing to it reports failure.
    EXPECT_EQ(lc.GetItemText(5, 0), L"");
    EXPECT_FALSE(lc.SetItemText(5, 0, L"x"));
    lc.DeleteColumn(0);
    EXPECT_EQ(lc.GetItemText(0, 0), L"x"); // the cells moved left with the columns
    EXPECT_EQ(lc.GetColumnWidth(0), 120);
    CRect r;
    EXPECT_TRUE(lc.GetSubItemRect(1, 0, LVIR_BOUNDS, r));
    // The dialog test measures a header 20 high, so a top of 38 for row 1 leaves 18 for row 0. A
    // point at y 40 therefore falls in row 1, and one at y 5 lies in the header and hits no row.
    EXPECT_EQ(r.top, 38);
    EXPECT_EQ(lc.HitTest(CPoint(5, 40)), 1);
    EXPECT_EQ(lc.HitTest(CPoint(5, 5)), -1);
    EXPECT_TRUE(lc.DeleteAllItems());
    EXPECT_EQ(lc.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(Controls, TreeNavigationAndSorting) {
    CTreeCtrl tc;
    ASSERT_TRUE(tc.Create(TVS_CHECKBOXES | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 13));
    HTREEITEM b = tc.InsertItem(L"b");
    // TVI_FIRST puts a in front of b although b was inserted earlier. In the same way TVI_SORT
    // below places b0 ahead of the existing b1.
    HTREEITEM a = tc.InsertItem(L"a", TVI_ROOT, TVI_FIRST);
    HTREEITEM b1 = tc.InsertItem(L"b1", b);
    HTREEITEM b0 = tc.InsertItem(L"b0", b, TVI_SORT);
    EXPECT_EQ(tc.GetRootItem(), a);
    EXPECT_EQ(tc.GetNextSiblingItem(a), b);
    EXPECT_EQ(tc.GetChildItem(b), b0);
    EXPECT_EQ(tc.GetParentItem(b1), b);
    EXPECT_EQ(tc.GetParentItem(b), nullptr);
    // Counts nodes of all levels: a, b, b1 and b0.
    EXPECT_EQ(tc.GetCount(), 4u);
    EXPECT_FALSE(tc.GetCheck(b1));
    tc.SetCheck(b1);
    EXPECT_TRUE(tc.GetCheck(b1));
    EXPECT_TRUE(tc.ItemHasChildren(b));
    EXPECT_FALSE(tc.Expand(a, TVE_EXPAND)); // nothing to open
    EXPECT_TRUE(tc.Expand(b, TVE_TOGGLE));
    EXPECT_EQ(tc.GetItemState(b, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    tc.SelectItem(b1);
    EXPECT_EQ(tc.GetSelectedItem(), b1);
    tc.DeleteItem(b); // with its children and the selection
    EXPECT_EQ(tc.GetSelectedItem(), nullptr);
    EXPECT_EQ(tc.GetCount(), 1u);
    // b1 went with its parent, and its old handle now reads as empty text.
    EXPECT_EQ(tc.GetItemText(b1), L"");
}

// Texts handed out into a caller's buffer are cut to fit with their NUL, the
// same way by every control that hands one out.
TEST_F(Controls, TextsAreCutToTheCallersBuffer) {
    CListCtrl lc;
    ASSERT_TRUE(lc.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 12));
    lc.InsertColumn(0, L"名称列", LVCFMT_LEFT, 80);
    lc.InsertItem(0, L"abcdef");
    CTreeCtrl tc;
    ASSERT_TRUE(tc.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 13));
    HTREEITEM node = tc.InsertItem(L"abcdef");
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 14));
    tab.InsertItem(0, L"abcdef");

    // The size counts the closing NUL. A size of 4 holds "abc" and the NUL, 7 is an exact fit for
    // "abcdef", and 1 has room for the NUL alone. The text "-" stands for a buffer that was not
    // touched, expected for size 0.
    struct Case {
        int size;
        std::wstring text; // what each control gives
    };
    for (const Case& c :
         {Case{0, L"-"}, Case{1, L""}, Case{4, L"abc"}, Case{7, L"abcdef"}, Case{20, L"abcdef"}}) {
        SCOPED_TRACE(c.size);
        wchar_t buffer[32];
        // Dashes make untouched characters visible. The NUL in the last place keeps a read inside
        // the array even if a control leaves its text unterminated.
        auto reset = [&] { std::fill(std::begin(buffer), std::end(buffer), L'-'), buffer[31] = L'\0'; };
        // For size 0 just the first character is compared, because the untouched buffer would read
        // as 31 dashes.
        auto got = [&] { return c.size == 0 ? std::wstring(1, buffer[0]) : std::wstring(buffer); };

        reset();
        // Returns the characters copied without the NUL, so 3 for a size of 4. An untouched buffer
        // counts as 0.
        EXPECT_EQ(lc.GetItemText(0, 0, buffer, c.size), static_cast<int>(c.text == L"-" ? 0 : c.text.size()));
        EXPECT_EQ(got(), c.text);

        reset();
        TVITEM ti{};
        ti.mask = TVIF_TEXT;
        ti.hItem = node;
        ti.pszText = buffer;
        ti.cchTextMax = c.size;
        EXPECT_TRUE(tc.GetItem(&ti));
        EXPECT_EQ(got(), c.text);

        reset();
        TCITEM tci;
        tci.mask = TCIF_TEXT;
        tci.pszText = buffer;
        tci.cchTextMax = c.size;
        EXPECT_TRUE(tab.GetItem(0, &tci));
        EXPECT_EQ(got(), c.text);
    }

    // Columns, through the list and through its header.
    wchar_t buffer[8] = L"-------";
    // A size of 3 leaves room for two of the title's three characters. The header item below is
    // the same column, and a size of 2 cuts it to one.
    LVCOLUMN col{};
    col.mask = LVCF_TEXT;
    col.pszText = buffer;
    col.cchTextMax = 3;
    EXPECT_TRUE(lc.GetColumn(0, &col));
    EXPECT_EQ(std::wstring(buffer), L"名称");
    HDITEM hd;
    hd.mask = HDI_TEXT;
    hd.pszText = buffer;
    hd.cchTextMax = 2;
    EXPECT_TRUE(lc.GetHeaderCtrl()->GetItem(0, &hd));
    EXPECT_EQ(std::wstring(buffer), L"名");
}

TEST_F(Controls, SiblingsImageListsAndOwnerDrawing) {
    CTreeCtrl tc;
    ASSERT_TRUE(tc.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 13));
    HTREEITEM a = tc.InsertItem(L"a");
    HTREEITEM b = tc.InsertItem(L"b");
    HTREEITEM b1 = tc.InsertItem(L"b1", b);
    EXPECT_EQ(tc.GetPrevSiblingItem(a), nullptr);
    EXPECT_EQ(tc.GetPrevSiblingItem(b), a);
    EXPECT_EQ(tc.GetNextSiblingItem(b), nullptr);
    EXPECT_EQ(tc.GetNextSiblingItem(b1), nullptr);
    EXPECT_EQ(tc.GetPrevSiblingItem(b1), nullptr);
    // TVI_ROOT stands for the invisible root. It has no siblings or text and accepts no item data.
    EXPECT_EQ(tc.GetNextSiblingItem(TVI_ROOT), nullptr);
    EXPECT_EQ(tc.GetNextItem(a, TVGN_NEXT), b);
    EXPECT_EQ(tc.GetNextItem(b, TVGN_PREVIOUS), a);
    EXPECT_EQ(tc.GetItemText(TVI_ROOT), L"");
    EXPECT_FALSE(tc.SetItemData(TVI_ROOT, 1));
    EXPECT_FALSE(tc.SetItemData(nullptr, 1));

    CImageList small, normal;
    CListCtrl lc;
    ASSERT_TRUE(lc.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 12));
    EXPECT_EQ(lc.GetImageList(LVSIL_SMALL), nullptr);
    // SetImageList returns the list it replaces: null at first, then the address of small. The
    // caller gets back its own object, and the normal slot stays empty throughout.
    EXPECT_EQ(lc.SetImageList(&small, LVSIL_SMALL), nullptr);
    EXPECT_EQ(lc.SetImageList(&normal, LVSIL_SMALL), &small);
    EXPECT_EQ(lc.GetImageList(LVSIL_SMALL), &normal);
    EXPECT_EQ(lc.GetImageList(LVSIL_NORMAL), nullptr);
    EXPECT_EQ(tc.SetImageList(&small, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tc.GetImageList(TVSIL_NORMAL), &small);
    EXPECT_EQ(tc.GetImageList(TVSIL_STATE), nullptr);

    // Owner-drawn list and combo boxes draw and measure their own items.
    struct Box : CListBox {
        // The two overrides only count calls, which is why zeroed structures are enough for them
        // below.
        int drawn = 0, measured = 0;
        void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
        void MeasureItem(LPMEASUREITEMSTRUCT) override { ++measured; }
    } box;
    ASSERT_TRUE(box.Create(WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 15));
    DRAWITEMSTRUCT dis{};
    MEASUREITEMSTRUCT mis{};
    LRESULT r = 0;
    // Calls the hook through which a parent hands an owner-draw message back to the child that
    // caused it. Calling it directly means that the box needs no owner-draw style and no painting.
    EXPECT_TRUE(box.OnChildNotify(WM_DRAWITEM, 15, reinterpret_cast<LPARAM>(&dis), &r));
    EXPECT_TRUE(box.OnChildNotify(WM_MEASUREITEM, 15, reinterpret_cast<LPARAM>(&mis), &r));
    EXPECT_EQ(box.drawn, 1);
    EXPECT_EQ(box.measured, 1);
}

// Menus, drawing objects and device contexts take a handle only when they
// hold none, and give it up on Detach.
TEST(Handles, AttachTakesAHandleOnlyIntoAnEmptyObject) {
    // The handle values are made up and are compared, not used. Each accepted one is detached
    // again before its wrapper goes out of scope, so no destructor is left holding a handle that
    // does not exist.
    CMenu menu;
    EXPECT_FALSE(menu.Attach(nullptr));
    ASSERT_TRUE(menu.Attach(reinterpret_cast<HMENU>(0x10)));
    // A refused Attach changes nothing: the Detach that follows still returns 0x10.
    EXPECT_FALSE(menu.Attach(reinterpret_cast<HMENU>(0x20)));
    EXPECT_EQ(menu.Detach(), reinterpret_cast<HMENU>(0x10));
    EXPECT_EQ(menu.Detach(), nullptr);

    CGdiObject object;
    EXPECT_FALSE(object.Attach(nullptr));
    ASSERT_TRUE(object.Attach(reinterpret_cast<HGDIOBJ>(0x30)));
    EXPECT_FALSE(object.Attach(reinterpret_cast<HGDIOBJ>(0x40)));
    EXPECT_EQ(object.Detach(), reinterpret_cast<HGDIOBJ>(0x30));
    EXPECT_EQ(object.m_hObject, nullptr);

    CDC dc;
    EXPECT_FALSE(dc.Attach(nullptr));
    ASSERT_TRUE(dc.Attach(reinterpret_cast<HDC>(0x50)));
    EXPECT_FALSE(dc.Attach(reinterpret_cast<HDC>(0x60)));
    EXPECT_EQ(dc.Detach(), reinterpret_cast<HDC>(0x50));
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
}

// A window whose map takes every colour message to OnCtlColor.
class CColouredWnd : public CWnd {
public:
    std::vector<UINT> kinds;

protected:
    // Returns 0x100 plus the kind as a made-up brush, so the result of SendMessage tells which
    // kind arrived. CTLCOLOR_STATIC is 6 and gives 0x106. The device context and window go unused,
    // which lets the test send zeros for them.
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT kind) {
        kinds.push_back(kind);
        return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(0x100 + kind));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredWnd, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(MessageMaps, EveryColourMessageReachesOnCtlColorWithItsKind) {
    CColouredWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"colours", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // Pairs each window message with the kind that the handler should be given for it.
    const std::pair<UINT, UINT> cases[] = {{WM_CTLCOLORSTATIC, CTLCOLOR_STATIC},
                                           {WM_CTLCOLORDLG, CTLCOLOR_DLG},
                                           {WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
                                           {WM_CTLCOLORBTN, CTLCOLOR_BTN},
                                           {WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX}};
    std::vector<UINT> expected;
    for (const auto& [message, kind] : cases) {
        EXPECT_EQ(wnd.SendMessage(message, 0, 0), static_cast<LRESULT>(0x100 + kind));
        expected.push_back(kind);
    }
    EXPECT_EQ(wnd.kinds, expected);
    wnd.DestroyWindow();
}

} // namespace
