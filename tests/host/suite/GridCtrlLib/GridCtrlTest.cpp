#include "suite/GridCtrlLib/GridCtrl.h"

#include <gtest/gtest.h>

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "mfc/afx.h"
#include "tests/support/TestPaths.h"

namespace {

// An owner-data dialog: names and values kept by the dialog, as the
// elevation replacement dialog keeps them.
class CGridTestDlg : public CDialog {
public:
    CGridTestDlg() : CDialog(236) {}
    CVGridCtrl m_grid;
    std::vector<std::wstring> names{L"基础顶", L"屋面"};
    std::vector<std::wstring> values{L"", L"9.000"};
    std::vector<bool> removed{false, false};
    int focusMoves = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 205, m_grid); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_grid.ShowHorzScrollBar(FALSE);
        m_grid.AddColumn(L"删除", 40);
        m_grid.AddColumn(L"标高名称", 140);
        m_grid.AddColumn(L"标高值", 140);
        m_grid.SetColumnEditStyle(0, GVES_CHECK);
        m_grid.SetColumnEditStyle(1, GVES_READONLY);
        m_grid.SetColumnEditStyle(2, GVES_DROPLIST);
        CStringArray picks;
        picks.Add(L"-0.050");
        picks.Add(L"9.000");
        m_grid.SetColumnPickList(2, picks);
        m_grid.SetColumnTabStop(1, FALSE);
        m_grid.SetRowCount(static_cast<int>(names.size()));
        return TRUE;
    }
    void OnGetDispInfo(NMHDR* header, LRESULT*) {
        auto* info = reinterpret_cast<GV_DISPINFO*>(header);
        const auto r = static_cast<std::size_t>(info->row);
        if (r >= names.size())
            return;
        if (info->col == 0)
            info->check = removed[r] ? 1 : 0;
        else
            info->text = CString(info->col == 1 ? names[r] : values[r]);
        if (info->row % 2)
            info->bkColor = RGB(230, 239, 215);
    }
    void OnEndEdit(NMHDR* header, LRESULT*) {
        auto* info = reinterpret_cast<GV_DISPINFO*>(header);
        values[static_cast<std::size_t>(info->row)] = info->text.str();
    }
    void OnCheck(NMHDR* header, LRESULT*) {
        auto* info = reinterpret_cast<GV_DISPINFO*>(header);
        removed[static_cast<std::size_t>(info->row)] = info->check != 0;
    }
    void OnFocus(NMHDR*, LRESULT*) { ++focusMoves; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGridTestDlg, CDialog)
ON_NOTIFY(GVN_GETDISPINFO, 205, &CGridTestDlg::OnGetDispInfo)
ON_NOTIFY(GVN_ENDLABELEDIT, 205, &CGridTestDlg::OnEndEdit)
ON_NOTIFY(GVN_CHECKCLICK, 205, &CGridTestDlg::OnCheck)
ON_NOTIFY(GVN_SELCHANGED, 205, &CGridTestDlg::OnFocus)
END_MESSAGE_MAP()

TEST(CVGridCtrl, OwnerDataGridTakesTheScriptedEditsItAllows) {
    ASSERT_TRUE(CVGridCtrl::RegisterWindowClass());
    AfxSetResourceHandle(kx::mfc::RegisterResourceFolder(kxtest::FixtureDir() / "suite" / "resources"));
    kx::ed::CommandLineCapture out;
    kx::ed::SetInputSource(kx::ed::MakeScriptSource({
        L"cell 205 0 2 \"-0.050\"", // a choice of the pick list
        L"cell 205 1 2 \"3.000\"",  // not a choice: refused
        L"cell 205 0 1 \"顶\"",     // read-only column: refused
        L"cell 205 7 2 \"9.000\"",  // no such row
        L"check 205 1 on",          // the check column
        L"cell 205 0 0 \"on\"",     // a check cell through cell
        L"cell 205 0 0 \"maybe\"",  // a check cell takes on or off
        L"cell 205 a 0 \"x\"",      // no row number
        L"check 205 x on",          // no row number
        L"check 205 9 on",          // no such row
        L"select 205 9",            // no such row
        L"select 205 1",
        L"show",
        L"ok",
    }));
    CGridTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.values, (std::vector<std::wstring>{L"-0.050", L"9.000"}));
    EXPECT_EQ(dlg.removed, (std::vector<bool>{true, true}));
    EXPECT_GE(dlg.focusMoves, 2);
    const std::wstring& text = out.Text();
    for (const wchar_t* refusal :
         {L"\n\"3.000\" 不是表格的列 2 中的选项。", L"\n表格的列 1 不能编辑。", L"\n表格中没有单元格 7,2。",
          L"\n复选框单元格需要 on 或 off。", L"\n需要 cell ID ROW COL \"text\"。",
          L"\n需要 check ID ROW on|off。", L"\n表格的单元格 9,0 没有复选框。", L"\n表格中没有行 9。"})
        EXPECT_NE(text.find(refusal), std::wstring::npos) << kx::ToUtf8(refusal) << "\n" << kx::ToUtf8(text);
    EXPECT_NE(text.find(L"columns: \"删除\" check \"标高名称\" readonly \"标高值\" droplist"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"0: [x] \"基础顶\" \"-0.050\""), std::wstring::npos);
    EXPECT_FALSE(dlg.m_grid.HasHorzScrollBar());
    kx::ed::SetInputSource(nullptr);
    AfxSetResourceHandle(nullptr);
}

TEST(CVGridCtrl, ColumnsRowsAndFocusWithoutADialog) {
    CVGridCtrl grid;
    EXPECT_EQ(grid.InsertColumn(5, L"b", 10), 0); // clamped to the end
    EXPECT_EQ(grid.InsertColumn(0, L"a", 20), 0);
    EXPECT_EQ(grid.GetColumnCaption(1), CString(L"b"));
    EXPECT_FALSE(grid.SetColumnEditStyle(2, GVES_CHECK));
    grid.SetAlwaysSelected(TRUE);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetFocusRow(), 0);
    EXPECT_TRUE(grid.SetFocusCell(2, 1));
    grid.SetRowCount(2);
    EXPECT_EQ(grid.GetFocusRow(), 1); // the focus stays on a row that exists
    EXPECT_FALSE(grid.SetFocusCell(2, 0));
    EXPECT_TRUE(grid.DeleteColumn(0));
    EXPECT_EQ(grid.GetFocusColumn(), 0);
    std::wstring why;
    grid.SetEditable(FALSE);
    EXPECT_FALSE(grid.EditCell(0, 0, L"x", &why));
    EXPECT_FALSE(why.empty());
}

} // namespace
