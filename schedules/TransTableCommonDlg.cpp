/*
 * Turns a raw table, picked in the drawing or read from a workbook, into rows ordered by a table
 * type's column meanings. ReadTable fills m_rows, FillRawTable shows them and links columns by
 * their texts, and FillResultTable rebuilds the converted list from the links in m_params and the
 * ticks in m_ticked. A changed header link or tick repeats that last step, which drops edits made
 * in the converted list. OnConvert passes on what the converted list shows, corrections included.
 * Entry 0 of the meanings stands for none, which puts meaning k in result column k - 1.
 */
#include "schedules/TransTableCommonDlg.h"

#include <algorithm>

#include "ed/Prompts.h"
#include "schedules/BgReplaceSet.h"
#include "schedules/TableRecognise.h"
#include "suite/LogicDataLib/LogicUIFunction.h"
#include "suite/RegexLib/KxRegex.h"

// Controls of template 228.
namespace {
constexpr int IDC_TABLE_RAW = 292;        // raw table (CTableListCtrl)
constexpr int IDC_TABLE_RESULT = 293;     // converted table (CReportCtrl)
constexpr int IDC_TABLE_PICK = 1338;      // "框选提取"
constexpr int IDC_TABLE_EXCEL = 1342;     // "从Excel提取"
constexpr int IDC_TABLE_CONVERT = 206;    // "转化"
constexpr int IDC_TABLE_TRANSPOSE = 304;  // "横竖转向"
constexpr int IDC_TABLE_SET = 316;        // "SET"
constexpr int IDC_TABLE_ELEVATIONS = 324; // "标高设置"

constexpr int kTickColumnWidth = 60;
constexpr const wchar_t* kTickColumn = L"删除选中";
constexpr COLORREF kOddRowBackground = RGB(230, 239, 215);

int ClientWidth(const CWnd& w) {
    CRect r;
    w.GetClientRect(&r);
    return r.Width();
}
} // namespace

CTransTableCommonDlg* CTransTableCommonDlg::s_pCurrent = nullptr;

BEGIN_MESSAGE_MAP(CTransTableCommonDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_TABLE_PICK, &CTransTableCommonDlg::OnPickTable)
ON_BN_CLICKED(IDC_TABLE_EXCEL, &CTransTableCommonDlg::OnExcelTable)
ON_BN_CLICKED(IDC_TABLE_CONVERT, &CTransTableCommonDlg::OnConvert)
ON_BN_CLICKED(IDC_TABLE_TRANSPOSE, &CTransTableCommonDlg::OnTranspose)
ON_BN_CLICKED(IDC_TABLE_SET, &CTransTableCommonDlg::OnSetButton)
ON_BN_CLICKED(IDC_TABLE_ELEVATIONS, &CTransTableCommonDlg::OnElevations)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TABLE_RAW, &CTransTableCommonDlg::OnRawItemChanged)
ON_REGISTERED_MESSAGE(WM_REPORTCTRL_EDIT_END, &CTransTableCommonDlg::OnResultEditEnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTransTableCommonDlg::CTransTableCommonDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// OnDestroy has already freed the rows of a dialog that was shown; freeing them here covers one
// whose window was never created. The static pointer is cleared only while it still names this
// dialog, so that a later dialog stays registered.
CTransTableCommonDlg::~CTransTableCommonDlg() {
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
    m_rows.DeleteAll();
    delete m_pTableType;
}

// An earlier type is deleted before it is replaced, but handing in the current one again must not
// delete it, or m_pTableType would dangle. Call this before DoModal, because OnInitDialog builds
// the columns from the type.
void CTransTableCommonDlg::SetTableType(ITransTableType* type) {
    if (type != m_pTableType)
        delete m_pTableType;
    m_pTableType = type;
}

void CTransTableCommonDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TABLE_RAW, m_listRaw);
    DDX_Control(dx, IDC_TABLE_RESULT, m_listResult);
    DDX_Check(dx, IDC_TABLE_TRANSPOSE, m_bTranspose);
}

BOOL CTransTableCommonDlg::OnInitDialog() {
    // Set before the header gets its callback, since OnHeadPosChanged finds the dialog only
    // through this pointer.
    s_pCurrent = this;
    CAcUiDialog::OnInitDialog();
    CTableHeadCtrl* head = m_listRaw.GetTableHead();
    head->SetHeadPosChangedFun(&CTransTableCommonDlg::OnHeadPosChanged);
    m_listRaw.SetExtendedStyle(m_listRaw.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                               LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    m_listResult.SetEditable(TRUE);
    m_listResult.SetGridLines(TRUE);
    m_listResult.SetSortable(FALSE);

    if (m_pTableType) {
        m_pTableType->CreateTableParams(m_params);
        if (!m_pTableType->TableName().IsEmpty())
            SetWindowText(m_pTableType->TableName());
        head->SetMenuInstance(m_pTableType->MenuReource());
        const CString setText = m_pTableType->GetSetButtonText();
        if (!setText.IsEmpty()) {
            SetDlgItemText(IDC_TABLE_SET, setText);
            GetDlgItem(IDC_TABLE_SET)->ShowWindow(SW_SHOW);
        }
    }
    m_listRaw.InsertColumn(0, kTickColumn, LVCFMT_LEFT, kTickColumnWidth);
    head->SetTableParams(m_params);
    const int n = MeaningCount();
    // Entry 0 has no column of its own, so n entries share the width as n - 1 columns: with 5
    // entries and a raw list 860 wide, each gets (860 - 60) / 4 = 200. With a single entry the
    // division would be by zero, hence the test.
    if (n > 1) {
        const int rawWidth = (ClientWidth(m_listRaw) - kTickColumnWidth) / (n - 1);
        const int resultWidth = ClientWidth(m_listResult) / (n - 1);
        for (int i = 1; i < n; ++i) {
            m_listRaw.InsertColumn(i, m_params.strItemNames[i], LVCFMT_LEFT, rawWidth);
            m_listResult.InsertColumn(i - 1, m_params.strItemNames[i], LVCFMT_LEFT, resultWidth);
        }
    }
    if (m_pTableType && m_pTableType->GetBgColumnPos() >= 0) {
        CWnd* elevations = GetDlgItem(IDC_TABLE_ELEVATIONS);
        CWnd* set = GetDlgItem(IDC_TABLE_SET);
        elevations->ShowWindow(SW_SHOW);
        if (!set->IsWindowVisible()) {
            CRect r;
            set->GetWindowRect(&r);
            ScreenToClient(&r);
            elevations->MoveWindow(&r);
        }
    }
    return TRUE;
}

void CTransTableCommonDlg::OnOK() {
    // Enter does not convert: only "转化" does.
}

void CTransTableCommonDlg::OnDestroy() {
    m_rows.DeleteAll();
    CAcUiDialog::OnDestroy();
}

void CTransTableCommonDlg::OnHeadPosChanged(int, int, int) {
    if (s_pCurrent)
        s_pCurrent->FillResultTable();
}

LRESULT CTransTableCommonDlg::OnResultEditEnd(WPARAM, LPARAM) {
    return 0; // every edit is kept
}

void CTransTableCommonDlg::OnPickTable() {
    UpdateData(TRUE);
    BeginEditorCommand();
    ReadTable(false);
    CompleteEditorCommand();
    if (acedIsInputPending())
        OnCancel();
}

void CTransTableCommonDlg::OnExcelTable() {
    UpdateData(TRUE);
    ReadTable(true);
}

void CTransTableCommonDlg::ReadTable(bool fromExcel) {
    m_rows.DeleteAll();
    // The type may read the table itself; when it declines, as the base class does by returning
    // false, the general reader gets its turn. If both fail, the lists keep what they showed.
    bool read = m_pTableType && m_pTableType->GetTableDatas(m_rows, fromExcel);
    if (!read) {
        CTableRecognise reader;
        read = reader.GetDataSource(m_rows, fromExcel);
    }
    if (read)
        FillRawTable();
}

void CTransTableCommonDlg::OnTranspose() {
    UpdateData(TRUE);
    FillRawTable();
}

// Texts form the outer loop, so an earlier text wins over an earlier meaning: if the first text
// fits meaning 3 and the second fits meaning 1, the column becomes 3. Meanings marked as used or
// without an expression are passed over, and a column without a match gets no link.
void CTransTableCommonDlg::LinkColumn(int column, const CStringArray& texts) {
    CTableHeadCtrl* head = m_listRaw.GetTableHead();
    for (INT_PTR t = 0; t < texts.GetSize(); ++t)
        for (int k = 1; k < MeaningCount(); ++k) {
            if (k >= m_params.nItemUsed.length() || m_params.nItemUsed[k] ||
                k >= m_params.strItemRegexes.GetSize() || m_params.strItemRegexes[k].IsEmpty())
                continue;
            if (CKxRegex::checkValue(m_params.strItemRegexes[k], texts[t])) {
                head->SetItemLinked(column, m_params.nItemIDs[k]);
                return;
            }
        }
}

void CTransTableCommonDlg::FillRawTable() {
    if (m_rows.isEmpty() || m_rows.first()->GetSize() == 0)
        return;
    m_listRaw.DeleteAllItems();
    for (int c = m_listRaw.GetHeaderCtrl()->GetItemCount() - 1; c >= 1; --c)
        m_listRaw.DeleteColumn(c);
    m_listRaw.GetTableHead()->InitPopuMenu();
    // The ticks belonged to the deleted items. With the record empty before new, unticked items go
    // in, the notifications sent by their insertion find no difference and cause no refill.
    m_ticked.removeAll();

    const int width = ClientWidth(m_listRaw) - kTickColumnWidth;
    if (!m_bTranspose) {
        // The first row gives the header texts and is still inserted as item 0 below, so it
        // reaches the converted table unless it is ticked.
        const CStringArray& first = *m_rows.first();
        const int count = static_cast<int>(first.GetSize());
        for (int c = 0; c < count; ++c)
            m_listRaw.InsertColumn(c + 1, first[c], LVCFMT_LEFT, width / count);
        for (int c = 0; c < count; ++c) {
            CStringArray column;
            for (const CStringArray* row : m_rows)
                column.Add(c < row->GetSize() ? row->GetAt(c) : CString());
            LinkColumn(c + 1, column);
        }
        for (int r = 0; r < m_rows.length(); ++r) {
            const int item = m_listRaw.InsertItem(r, std::to_wstring(r + 1).c_str());
            for (int c = 0; c < count && c < m_rows[r]->GetSize(); ++c)
                m_listRaw.SetItemText(item, c + 1, m_rows[r]->GetAt(c));
        }
    } else {
        // Each raw row becomes a list column headed by its first cell. Three rows of up to ten
        // cells give three columns and ten items; shorter rows leave blanks at the bottom.
        const int count = m_rows.length();
        for (int r = 0; r < count; ++r)
            m_listRaw.InsertColumn(r + 1, m_rows[r]->GetAt(0), LVCFMT_LEFT, width / count);
        for (int r = 0; r < count; ++r)
            LinkColumn(r + 1, *m_rows[r]);
        INT_PTR cells = 0;
        for (const CStringArray* row : m_rows)
            cells = std::max(cells, row->GetSize());
        for (INT_PTR k = 0; k < cells; ++k) {
            const int item = m_listRaw.InsertItem(static_cast<int>(k), std::to_wstring(k + 1).c_str());
            for (int r = 0; r < count; ++r)
                if (k < m_rows[r]->GetSize())
                    m_listRaw.SetItemText(item, r + 1, m_rows[r]->GetAt(k));
        }
    }
    FillResultTable();
}

// Collects the ticked raw items in ascending order, such as {0, 2}, and replaces m_ticked only
// when the two differ, so the caller refills only after a real change.
bool CTransTableCommonDlg::TickedChanged() {
    AcArray<int> ticked;
    for (int i = 0; i < m_listRaw.GetItemCount(); ++i)
        if (m_listRaw.GetCheck(i))
            ticked.append(i);
    if (ticked == m_ticked)
        return false;
    m_ticked = ticked;
    return true;
}

void CTransTableCommonDlg::OnRawItemChanged(NMHDR* header, LRESULT* result) {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
    if (result)
        *result = 0;
    // The check box state lies in the state image bits, so the exclusive or filters out mere
    // selection and focus changes. Refilling on those would throw away edits in the converted
    // list.
    if (nm && ((nm->uOldState ^ nm->uNewState) & LVIS_STATEIMAGEMASK) && TickedChanged())
        FillResultTable();
}

void CTransTableCommonDlg::FillResultTable() {
    m_listResult.DeleteAllItems();
    GetDlgItem(IDC_TABLE_CONVERT)->EnableWindow(FALSE);
    bool anyUsed = false;
    for (int k = 1; k < m_params.nItemUsed.length(); ++k)
        anyUsed = anyUsed || m_params.nItemUsed[k];
    if (!anyUsed)
        return;
    // Counts converted rows, while j counts raw ones: with item 1 of four ticked, items 0, 2 and 3
    // become rows 0, 1 and 2.
    int added = 0;
    for (int j = 0; j < m_listRaw.GetItemCount(); ++j) {
        if (m_ticked.contains(j))
            continue;
        const int row = m_listResult.InsertItem(added, L"");
        // A negative link means that no raw column carries the meaning, so its cell stays empty.
        for (int k = 1; k < MeaningCount() && k < m_params.nItemLinkCols.length(); ++k)
            if (m_params.nItemLinkCols[k] >= 0)
                m_listResult.SetItemText(row, k - 1, m_listRaw.GetItemText(j, m_params.nItemLinkCols[k]));
        // Odd rows of the raw table keep their band in the converted one.
        if (j % 2 == 1)
            m_listResult.SetItemBkColor(row, -1, kOddRowBackground, FALSE);
        ++added;
    }
    if (added > 0)
        GetDlgItem(IDC_TABLE_CONVERT)->EnableWindow(TRUE);
}

void CTransTableCommonDlg::OnConvert() {
    const int n = MeaningCount();
    if (!m_pTableType || m_listResult.GetItemCount() == 0 || n < 2)
        return;
    // EndDialog only marks the modal loop to finish; the controls live until this handler returns,
    // so the list can still be read below.
    EndDialog(IDOK);
    KxArray<CStringArray*> rows;
    const int elevation = m_pTableType->GetBgColumnPos();
    for (int r = 0; r < m_listResult.GetItemCount(); ++r) {
        auto* cells = new CStringArray();
        for (int c = 0; c < n - 1; ++c) {
            CString text = m_listResult.GetItemText(r, c);
            if (c == elevation)
                ITransTableType::ReplaceJcBgString(text);
            cells->Add(text);
        }
        rows.append(cells);
    }
    // The rows stay this function's and are deleted right after the call, so an implementation of
    // SaveTableDatas has to copy what it wants to keep.
    m_pTableType->SaveTableDatas(rows);
    rows.DeleteAll();
}

void CTransTableCommonDlg::OnSetButton() {
    if (m_pTableType)
        m_pTableType->OnSetMenuClick(this);
}

void CTransTableCommonDlg::OnElevations() {
    const int column = m_pTableType ? m_pTableType->GetBgColumnPos() : -1;
    if (column < 0 || column >= MeaningCount() - 1 || m_listResult.GetItemCount() == 0)
        return;
    CStringArray names;
    // The first pass gathers the words to replace from the elevation column, the second puts in
    // the values SetBgReplaceString returned. Only the converted list changes, so a refill from
    // the raw list brings the words back.
    for (int r = 0; r < m_listResult.GetItemCount(); ++r)
        CBgReplaceSet::AddBgReplaceText(m_listResult.GetItemText(r, column), names);
    if (names.IsEmpty()) {
        LogicUIFunction::KXMessageBox(L"没有需要替换的标高文字!", CString(), MB_OK);
        return;
    }
    CStringArray values;
    if (!CBgReplaceSet::SetBgReplaceString(names, values))
        return;
    for (int r = 0; r < m_listResult.GetItemCount(); ++r) {
        CString text = m_listResult.GetItemText(r, column);
        if (CBgReplaceSet::ReplaceBgText(names, values, text))
            m_listResult.SetItemText(r, column, text);
    }
    m_listResult.Invalidate();
}
