#include "suite/BaseClassLib/KxControls.h"
#include "suite/BaseClassLib/KxDialogs.h"
#include "suite/BaseClassLib/KxExcel.h"

#include <gtest/gtest.h>

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "mfc/afx.h"
#include "tests/support/TestPaths.h"

namespace {

RECT PlaceOf(CWnd* parent, int id) {
    RECT r{};
    parent->GetDlgItem(id)->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

class CChildDlg : public COkCancelDlgBase {
public:
    CChildDlg() : COkCancelDlgBase(267) {}
    CWndResizerPlus resizer;

protected:
    BOOL OnInitDialog() override {
        COkCancelDlgBase::OnInitDialog();
        resizer.Hook(this);
        resizer.SetAnchor(217, 15);
        resizer.SetAnchor(220, 15);
        resizer.SetAnchor(363, 1);
        resizer.SetAnchor(335, 4);
        resizer.SetAnchor(201, 9);
        resizer.SetAnchor(202, 12);
        resizer.InvokeOnResized();
        return TRUE;
    }
};

class CHostDlg : public CDialog {
public:
    CHostDlg() : CDialog(400) {}
    CDialogHolder m_holder;
    CXListCtrl m_list;
    CShadeButtonST m_color;
    CChildDlg* child = nullptr;
    std::vector<std::pair<int, int>> edits;
    RECT listBefore{}, listAfter{}, deleteBefore{}, deleteAfter{}, sameLayerAfter{};
    bool okFromChild = false;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 300, m_holder);
        DDX_Control(dx, 346, m_list);
        DDX_Control(dx, 337, m_color);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        child = new CChildDlg();
        EXPECT_TRUE(child->Create(267, &m_holder));
        m_holder.SetDialog(child);
        m_holder.RecalLayout(); // 200 x 150: larger than the child's template
        listBefore = PlaceOf(child, 220);
        deleteBefore = PlaceOf(child, 202);
        m_holder.MoveWindow(10, 10, 300, 250);
        listAfter = PlaceOf(child, 220);
        deleteAfter = PlaceOf(child, 202);
        sameLayerAfter = PlaceOf(child, 363);

        m_list.InsertColumn(0, L"楼层名称", LVCFMT_CENTER, 60);
        m_list.InsertColumn(1, L"", LVCFMT_LEFT, 100);
        m_list.InsertItem(0, L"2");
        m_list.InsertItem(1, L"1");
        m_list.SetItemText(0, 1, L"3.000", RGB(0, 0, 0), RGB(255, 0, 0));
        m_list.SetEdit(0, 1);
        m_list.SetEdit(1, 1);
        m_color.SetShade(CShadeButtonST::SHS_SOFTBUMP, 8, 10);
        m_color.SetTooltipText(L"颜色");
        return TRUE;
    }
    LRESULT OnEditEnd(WPARAM row, LPARAM col) {
        edits.emplace_back(static_cast<int>(row), static_cast<int>(col));
        return 0;
    }
    void OnInner() { child->OnOK(); }
    void OnOK() override {
        okFromChild = true;
        CDialog::OnOK();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostDlg, CDialog)
ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, &CHostDlg::OnEditEnd)
ON_BN_CLICKED(500, &CHostDlg::OnInner)
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        AfxSetResourceHandle(kx::mfc::RegisterResourceFolder(kxtest::FixtureDir() / "suite" / "resources"));
    }
    void TearDown() override {
        kx::ed::SetInputSource(nullptr);
        AfxSetResourceHandle(nullptr);
    }
};

TEST_F(Dialogs, HolderResizerEditableListAndEmbeddedOk) {
    kx::ed::CommandLineCapture out;
    kx::ed::SetInputSource(kx::ed::MakeScriptSource({
        L"cell 346 0 1 \"6.000\"", // editable: the parent hears of it
        L"cell 346 0 0 \"9\"",     // the name column is not editable
        L"click 500",              // Enter inside the embedded dialog
    }));
    CHostDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.okFromChild);

    // The holder is 100 wider and 100 higher than before: the list grows,
    // the delete button follows the bottom right, the check box stays.
    EXPECT_EQ(dlg.listAfter.right - dlg.listBefore.right, 100);
    EXPECT_EQ(dlg.listAfter.bottom - dlg.listBefore.bottom, 100);
    EXPECT_EQ(dlg.listAfter.left, dlg.listBefore.left);
    EXPECT_EQ(dlg.deleteAfter.left - dlg.deleteBefore.left, 100);
    EXPECT_EQ(dlg.deleteAfter.right - dlg.deleteAfter.left, dlg.deleteBefore.right - dlg.deleteBefore.left);
    EXPECT_EQ(dlg.sameLayerAfter.left, 8);
    EXPECT_EQ(dlg.sameLayerAfter.top, 86);

    ASSERT_EQ(dlg.edits.size(), 1u);
    EXPECT_EQ(dlg.edits[0], std::make_pair(0, 1));
    EXPECT_NE(out.Text().find(L"\n列表的单元格 0,0 不能编辑。"), std::wstring::npos)
        << kx::ToUtf8(out.Text());
}

TEST_F(Dialogs, ListCellMarksFollowTheirRows) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CXListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 346));
    list.InsertColumn(0, L"a");
    list.InsertColumn(1, L"b");
    list.InsertItem(0, L"r0");
    list.InsertItem(1, L"r1");
    list.SetItemBkColor(1, -1, RGB(230, 239, 215));
    list.SetEdit(1, 1);
    list.InsertItem(0, L"new"); // r1 is row 2 now
    COLORREF text = 0, bk = 0;
    ASSERT_TRUE(list.GetItemColors(2, 0, text, bk));
    EXPECT_EQ(bk, RGB(230, 239, 215));
    EXPECT_TRUE(list.IsEditable(2, 1));
    EXPECT_FALSE(list.IsEditable(1, 1));
    list.InsertColumn(0, L"first"); // b is column 2 now
    EXPECT_TRUE(list.IsEditable(2, 2));
    list.DeleteItem(0);
    EXPECT_TRUE(list.IsEditable(1, 2));
    list.DeleteColumn(2);
    EXPECT_FALSE(list.IsEditable(1, 2));
    ASSERT_TRUE(list.GetItemColors(0, 0, text, bk));
    EXPECT_EQ(bk, RGB(255, 255, 255)); // the default
    list.DeleteAllItems();
    EXPECT_FALSE(list.GetItemColors(0, 0, text, bk));
}

TEST(KxButtons, ImagesFallBackAndColoursAreKept) {
    CShadeButtonST button;
    CImageList images;
    ASSERT_TRUE(images.Create(14, 12, 0, 4, 0));
    EXPECT_FALSE(button.SetImage(&images, 0)); // no such image: the caller shows text
    EXPECT_FALSE(button.HasImage());
    EXPECT_EQ(button.SetColor(CButtonST::BTNST_COLOR_FG_IN, RGB(255, 0, 0)), CButtonST::BTNST_OK);
    COLORREF c = 0;
    button.GetColor(CButtonST::BTNST_COLOR_FG_IN, &c);
    EXPECT_EQ(c, RGB(255, 0, 0));
    EXPECT_EQ(button.SetColor(99, 0), CButtonST::BTNST_INVALIDINDEX);
    button.SetShade(6, 8, 10);
    EXPECT_EQ(button.GetShade(), CShadeButtonST::SHS_SOFTBUMP);
    button.SetShade(99);
    EXPECT_EQ(button.GetShade(), CShadeButtonST::SHS_NOISE);
}

} // namespace

namespace {

// No spreadsheet program runs: COM finds none, and a wrapper without a
// workbook fails every call as an automation call fails.
TEST(KxExcel, NoRunningSpreadsheetAndAWrapperWithoutAWorkbookFails) {
    CLSID clsid;
    IUnknown* running = nullptr;
    const bool found = SUCCEEDED(CLSIDFromProgID(L"Excel.Application", &clsid)) &&
                       SUCCEEDED(GetActiveObject(clsid, nullptr, &running));
    EXPECT_FALSE(found);
    _Application app(nullptr);
    Range range(nullptr);
    int thrown = 0;
    for (auto call : std::initializer_list<void (*)(_Application&, Range&)>{
             [](_Application&a, Range&) { a.GetSelection(L"A1"); },
             [](_Application&, Range&r) { r.GetCount(); }, [](_Application&, Range&r) { r.GetItem(1, 1); }}) {
        try {
            call(app, range);
        } catch (CException* e) {
            TCHAR text[256] = {};
            e->GetErrorMessage(text, 256);
            EXPECT_NE(std::wstring(text).find(L"电子表格"), std::wstring::npos);
            e->Delete();
            ++thrown;
        }
    }
    EXPECT_EQ(thrown, 3);
}

} // namespace
