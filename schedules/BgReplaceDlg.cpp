#include "schedules/BgReplaceDlg.h"

#include <memory>

#include "suite/BaseClassLib/KxCommon.h"
#include "suite/DatasetLib/NModelDataSet.h"
#include "suite/ProjectDbLib/ProjectDb.h"

// Controls of template 236.
namespace {
constexpr int IDC_BGREPLACE_GRID = 205; // names and values

constexpr int kColName = 0;
constexpr int kColValue = 1;
constexpr int kColumnWidth = 140;
constexpr COLORREF kOddRowBackground = RGB(230, 239, 215);

GV_DISPINFO& InfoOf(NMHDR* header) {
    return *reinterpret_cast<GV_DISPINFO*>(header);
}

// A storey height in metres; a value stored as text is read as text.
double StoreyHeight(const CQueryDataSet& floors, int row) {
    double metres = floors.GetFieldDouble(L"cg", row) / 1000.0;
    if (metres < 0.01)
        metres = kxcommon::Calc(floors.GetFieldString(L"cg", row)) / 1000.0;
    return metres;
}
} // namespace

BEGIN_MESSAGE_MAP(CBgReplaceDlg, CDialog)
ON_NOTIFY(GVN_GETDISPINFO, IDC_BGREPLACE_GRID, &CBgReplaceDlg::OnGetDispInfo)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_BGREPLACE_GRID, &CBgReplaceDlg::OnEndEdit)
END_MESSAGE_MAP()

CBgReplaceDlg::CBgReplaceDlg(CStringArray* names, CStringArray* values, CWnd* parent)
    : CDialog(IDD, parent), m_pNames(names), m_pValues(values) {}

void CBgReplaceDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BGREPLACE_GRID, m_grid);
}

BOOL CBgReplaceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.AddColumn(L"", kColumnWidth);
    m_grid.AddColumn(L"", kColumnWidth);
    m_grid.SetEditable(TRUE);
    m_grid.SetGridLines(TRUE);
    m_grid.SetColumnEditStyle(kColValue, GVES_DROPLIST);
    std::unique_ptr<CQueryDataSet> floors(CProjectAccess_FloorTable::GetSortDataSet());
    const int n = floors ? floors->GetRowCount() : 0;
    if (n < 1)
        return TRUE;
    for (int row = 1; row <= n; ++row) {
        CString bottom;
        bottom.Format(L"%.3f", floors->GetFieldDouble(L"ldmbg", row) / 1000.0);
        if (m_pickList.IsEmpty() || m_pickList[m_pickList.GetSize() - 1] != bottom)
            m_pickList.Add(bottom);
    }
    // The top of the highest floor closes the list.
    CString top;
    top.Format(L"%.2f", floors->GetFieldDouble(L"ldmbg", n) / 1000.0 +
                            StoreyHeight(*floors, n) * floors->GetFieldDouble(L"cs", n));
    m_pickList.Add(top);
    m_grid.SetColumnPickList(kColValue, m_pickList);
    m_strDefault = m_pickList[0];
    m_grid.SetColumnCaption(kColName, L"标高名称");
    m_grid.SetColumnCaption(kColValue, L"标高值");
    m_grid.SetRowCount(m_pNames ? static_cast<int>(m_pNames->GetSize()) : 0);
    return TRUE;
}

void CBgReplaceDlg::OnGetDispInfo(NMHDR* header, LRESULT*) {
    GV_DISPINFO& info = InfoOf(header);
    if (!m_pNames || !m_pValues || info.row < 0 || info.row >= m_pNames->GetSize() ||
        info.row >= m_pValues->GetSize())
        return;
    if (info.col == kColName) {
        info.text = m_pNames->GetAt(info.row);
    } else if (info.col == kColValue) {
        CString& value = m_pValues->ElementAt(info.row);
        CString name = m_pNames->GetAt(info.row);
        name.Remove(L' ');
        // The foundation's top is the lowest floor's bottom until told otherwise.
        if (value.IsEmpty() && name.Find(L"基") >= 0)
            value = m_strDefault;
        info.text = value;
    }
    if (info.row % 2 == 1)
        info.bkColor = kOddRowBackground;
}

void CBgReplaceDlg::OnEndEdit(NMHDR* header, LRESULT*) {
    GV_DISPINFO& info = InfoOf(header);
    if (info.col == kColValue && m_pValues && info.row >= 0 && info.row < m_pValues->GetSize() &&
        kxcommon::IsNumeric(info.text))
        m_pValues->SetAt(info.row, info.text);
    m_grid.RedrawCell(info.row, info.col);
}
