/*
 * Shows a floor table for correction, checks it cell by cell and registers its storeys in the
 * project. Rows run from the highest floor down; column 0 holds the computed floor number and the
 * other columns get their meaning from the header. A change of meaning or an edit leads to
 * CheckCell, whose verdict is stored as the cell's background colour and read back from there when
 * the user confirms. Registration works from the texts in the list, not from the extracted data.
 * The command at the end extracts first, then shows the dialog, then starts a follow-up command.
 */
#include "schedules/FloorTableDlg.h"

#include <cmath>
#include <cwchar>

#include "app/ModuleResources.h"
#include "ed/EditorCalls.h"
#include "ed/Prompts.h"
#include "suite/LogicDataLib/LogicUIFunction.h"
#include "suite/ProjectDbLib/ProjectDb.h"

// Controls of template 240.
namespace {
constexpr int IDC_FLOOR_LIST = 346;
constexpr int IDC_FLOOR_FIRST = 340;         // "设为首层"
constexpr int IDC_FLOOR_DELETE_ROW = 205;    // "删除行"
constexpr int IDC_FLOOR_INSERT_ROW = 344;    // "插入行"
constexpr int IDC_FLOOR_REEXTRACT = 1338;    // "重新提取"
constexpr int IDC_FLOOR_EXCEL = 1342;        // "从Excel提取"
constexpr int IDC_FLOOR_HEIGHTS = 341;       // "根据标高设置层高"
constexpr int IDC_FLOOR_ELEVATIONS = 342;    // "根据层高设置标高"
constexpr int IDC_FLOOR_DELETE_COLUMN = 343; // "删除列" (hidden)
constexpr int IDC_FLOOR_ADD_COLUMN = 345;    // "添加列" (hidden)

constexpr int kNameColumnWidth = 60;

// Relies on the grade codes forming one unbroken run between these two constants.
bool IsGrade(int code) {
    return code >= kFloorGradeAll && code <= kFloorGradeSlab;
}

// Whole millimetres: metres rounded half away from zero, a millimetre text
// by its integer part.
long long ToMillimetre(const CString& text, bool metres) {
    if (metres)
        return std::llround(std::wcstod(text.GetString(), nullptr) * 1000.0);
    // "3600.7" gives 3600, because wcstoll stops at the decimal point.
    return std::wcstoll(text.GetString(), nullptr, 10);
}

double Value(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}
} // namespace

BEGIN_MESSAGE_MAP(CFloorTableDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_FLOOR_FIRST, &CFloorTableDlg::OnSetFirstFloor)
ON_BN_CLICKED(IDC_FLOOR_DELETE_ROW, &CFloorTableDlg::OnDeleteRow)
ON_BN_CLICKED(IDC_FLOOR_INSERT_ROW, &CFloorTableDlg::OnInsertRow)
ON_BN_CLICKED(IDC_FLOOR_REEXTRACT, &CFloorTableDlg::OnReExtract)
ON_BN_CLICKED(IDC_FLOOR_EXCEL, &CFloorTableDlg::OnExtractExcel)
ON_BN_CLICKED(IDC_FLOOR_HEIGHTS, &CFloorTableDlg::OnHeightFromElevation)
ON_BN_CLICKED(IDC_FLOOR_ELEVATIONS, &CFloorTableDlg::OnElevationFromHeight)
ON_BN_CLICKED(IDC_FLOOR_DELETE_COLUMN, &CFloorTableDlg::OnDeleteColumn)
ON_BN_CLICKED(IDC_FLOOR_ADD_COLUMN, &CFloorTableDlg::OnAddColumn)
ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, &CFloorTableDlg::OnEditEnd)
ON_REGISTERED_MESSAGE(WM_TABLEHEADCTRL_HEADPOSCHANGED, &CFloorTableDlg::OnHeadPosChanged)
END_MESSAGE_MAP()

CFloorTableDlg::CFloorTableDlg(FloorTableData* data, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pData(data), m_clrText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_clrBk(::GetSysColor(1)) {}

void CFloorTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FLOOR_LIST, m_list);
}

BOOL CFloorTableDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                            LVS_EX_GRIDLINES);
    m_tableType.CreateTableParams(m_params);
    CTableHeadCtrl* head = m_list.GetTableHead();
    // The header needs its menu source, receiver and parameters before FillList runs, which resets
    // the menu and links meanings through it.
    head->SetMenuInstance(m_tableType.MenuReource());
    head->SetReceiveWnd(this);
    head->SetTableParams(m_params);
    // The buttons keep to the lower left, OK and Cancel to the lower right, and the list takes up
    // the change in size.
    if (m_resizer.Hook(this)) {
        for (int id : {IDC_FLOOR_FIRST, IDC_FLOOR_REEXTRACT, IDC_FLOOR_EXCEL, IDC_FLOOR_DELETE_ROW,
                       IDC_FLOOR_INSERT_ROW, IDC_FLOOR_DELETE_COLUMN, IDC_FLOOR_ADD_COLUMN, IDC_FLOOR_HEIGHTS,
                       IDC_FLOOR_ELEVATIONS})
            m_resizer.SetAnchor(static_cast<UINT>(id), CWndResizer::ANCHOR_LEFT | CWndResizer::ANCHOR_BOTTOM);
        m_resizer.SetAnchor(IDOK, CWndResizer::ANCHOR_RIGHT | CWndResizer::ANCHOR_BOTTOM);
        m_resizer.SetAnchor(IDCANCEL, CWndResizer::ANCHOR_RIGHT | CWndResizer::ANCHOR_BOTTOM);
        m_resizer.SetAnchor(IDC_FLOOR_LIST, CWndResizer::ANCHOR_ALL);
        m_resizer.InvokeOnResized();
    }
    m_list.SetDefaultColors(m_clrText, m_clrBk);
    FillList();
    return TRUE;
}

int CFloorTableDlg::ColumnCount() const {
    const CHeaderCtrl* header = m_list.GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

// Returns 0 for the name column, for an index out of range and for a column marked as having no
// meaning, so callers need only one test.
int CFloorTableDlg::MeaningOf(int column) const {
    const AcArray<int> ids = m_list.GetTableHead()->GetMenuIDArr();
    if (column <= 0 || column >= ids.length() || ids[column] == kFloorNone)
        return 0;
    return ids[column];
}

// The leftmost column wins when two carry the same code. The search starts at 1, so a found column
// is always above 0 and -1 means none.
int CFloorTableDlg::ColumnOf(int code) const {
    for (int c = 1; c < ColumnCount(); ++c)
        if (MeaningOf(c) == code)
            return c;
    return -1;
}

// A metre column is preferred over a millimetre column. When neither exists the result is -1 and
// metres is false.
int CFloorTableDlg::HeightColumn(bool& metres) const {
    const int m = ColumnOf(kFloorHeightM);
    metres = m > 0;
    return metres ? m : ColumnOf(kFloorHeightMm);
}

void CFloorTableDlg::Tell(const wchar_t* text) {
    LogicUIFunction::KXMessageBox(text, L"提示", MB_OK);
}

// ------------------------------------------------------------------ filling

void CFloorTableDlg::FillList() {
    if (!m_pData)
        return;
    m_list.SetRedraw(FALSE);
    m_list.DeleteAllItems();
    // Deleting from the last column keeps the remaining indices valid.
    for (int c = ColumnCount() - 1; c >= 0; --c)
        m_list.DeleteColumn(c);
    m_list.GetTableHead()->InitPopuMenu();
    m_nFirstFloor = -1;
    const KxArray<CStringArray*>& rows = m_pData->m_arrTableData;
    // The first row decides the number of columns: shorter rows are padded with empty texts and
    // surplus cells of longer ones are not shown.
    const int n = rows.isEmpty() ? 0 : static_cast<int>(rows.first()->GetSize());
    if (n > 0) {
        CRect client;
        m_list.GetClientRect(&client);
        m_list.InsertColumn(0, L"楼层名称", LVCFMT_CENTER, kNameColumnWidth);
        // The width left beside the name column is shared equally: a client width of 663 and six
        // columns give (663 - 60 - 3) / 6 = 100 each.
        for (int i = 1; i <= n; ++i)
            m_list.InsertColumn(i, L"", LVCFMT_LEFT, (client.Width() - kNameColumnWidth - 3) / n);
        for (int r = 0; r < rows.length(); ++r) {
            m_list.InsertItem(r, L"0");
            for (int i = 0; i < n; ++i) {
                m_list.SetItemText(r, i + 1, i < rows[r]->GetSize() ? rows[r]->GetAt(i).GetString() : L"");
                m_list.SetEdit(r, i + 1, TRUE);
            }
            // The normal colours are taken from the first data cell before any check has coloured
            // it. Once that has succeeded they are kept, since SetCellValid uses them to undo an
            // error mark.
            if (r == 0 && !m_bColorsRead) {
                m_bColorsRead = m_list.GetItemColors(0, 1, m_clrText, m_clrBk) != FALSE;
            }
        }
    }
    m_list.SetRedraw(TRUE);
    // This comes before the meanings, because a floor number column looks for the first floor only
    // while none is set.
    SetFirstFloor(m_pData->m_nFirstFloor);
    // Stored meanings are used only when there is exactly one for each column.
    if (n > 0 && n == m_pData->m_arrTitleType.length()) {
        for (int i = 0; i < n; ++i) {
            const int code = m_pData->m_arrTitleType[i];
            if (code > 0)
                m_list.GetTableHead()->SetItemLinked(i + 1, code);
            // Either order of the elevation and height columns works: a height column linked later
            // finds the elevations, and one linked earlier is checked again when the elevation
            // column is applied.
            ApplyColumnMeaning(i + 1, code);
        }
    } else {
        // Code 0 accepts any text, so this pass only gives the rows their alternating background.
        for (int i = 1; i <= n; ++i)
            ApplyColumnMeaning(i, 0);
    }
}

void CFloorTableDlg::SetFirstFloor(int row) {
    m_nFirstFloor = row;
    RenumberFloors();
}

void CFloorTableDlg::RenumberFloors() {
    const int f = m_nFirstFloor;
    m_list.SetRedraw(FALSE);
    for (int r = 0; r < RowCount(); ++r) {
        // Without a valid first floor every name becomes "0" on the error background, which also
        // makes OnOK refuse the table.
        if (f < 0 || f >= RowCount()) {
            m_list.SetItemText(r, 0, L"0", m_clrText, m_clrError);
            continue;
        }
        // There is no floor 0 among the rows. With f = 4, row 4 is 1, row 3 is 2 and row 0 is 5,
        // while row 5 is -1 and row 6 is -2.
        const int number = r <= f ? f + 1 - r : f - r;
        m_list.SetItemText(r, 0, std::to_wstring(number).c_str(), r == f ? RGB(0, 255, 0) : m_clrText,
                           m_clrName);
    }
    m_list.SetRedraw(TRUE);
}

// --------------------------------------------------------------- validation

void CFloorTableDlg::SetCellValid(int row, int column, bool valid, bool redraw) {
    // The background is the only record of a cell's validity, so the error colour must differ from
    // both normal row colours. Valid cells get the band colour of their row.
    const COLORREF bk = !valid ? m_clrError : (row % 2 == 1 ? m_clrOddRow : m_clrBk);
    m_list.SetItemBkColor(row, column, bk);
    if (redraw) {
        CRect r;
        if (m_list.GetSubItemRect(row, column, LVIR_BOUNDS, r))
            m_list.InvalidateRect(&r);
    }
}

bool CFloorTableDlg::IsCellError(int row, int column) const {
    COLORREF text = 0, bk = 0;
    return m_list.GetItemColors(row, column, text, bk) && bk == m_clrError;
}

// Judges one cell by the meaning of its column. It can also act on the list: an elevation may mark
// the cell above it, and an empty height in the top row is filled in.
bool CFloorTableDlg::CheckCell(int row, int column, int code, CString text) {
    if (code == kFloorElevation) {
        if (!CTransFloorTable::IsBg(text))
            return false;
        const double own = Value(text);
        // Elevations may not increase downwards; equal values pass. A neighbour that is not an
        // elevation is skipped, so one bad text does not condemn the cells around it.
        if (row + 1 < RowCount()) {
            const CString below = Text(row + 1, column);
            if (CTransFloorTable::IsBg(below) && Value(below) > own)
                return false;
        }
        if (row > 0) {
            const CString above = Text(row - 1, column);
            // The fault shows on the upper cell: with 3.550 here and 3.000 above, the 3.000 turns
            // red.
            if (CTransFloorTable::IsBg(above) && Value(above) < own)
                SetCellValid(row - 1, column, false, true);
        }
        return true;
    }
    if (code == kFloorHeightM || code == kFloorHeightMm) {
        // A height reaches up to the elevation of the row above, which the top row does not have,
        // so "0" stands in for an empty text.
        if (row == 0 && text.IsEmpty()) {
            m_list.SetItemText(row, column, L"0");
            return true;
        }
        // CheckHeight reads the height from the list, not from the text passed in, so a new text
        // must be written to the list before it is checked.
        return CheckHeight(column, ColumnOf(kFloorElevation), row, code == kFloorHeightM);
    }
    if (IsGrade(code))
        return CTransFloorTable::IsTbh(text) != 0;
    return true;
}

bool CFloorTableDlg::CheckHeight(int heightColumn, int elevationColumn, int row, bool metres) {
    const CString height = Text(row, heightColumn);
    if (!CTransFloorTable::IsCg(height))
        return false;
    // In the top row, or without an elevation column, there is nothing to compare with and a
    // well-formed text is enough.
    if (row == 0 || elevationColumn <= 0)
        return true;
    const CString own = Text(row, elevationColumn), above = Text(row - 1, elevationColumn);
    // An unreadable elevation is reported in its own cell and not again on the height.
    if (!CTransFloorTable::IsBg(own) || !CTransFloorTable::IsBg(above))
        return true;
    // Compared in whole millimetres, so that binary fractions cannot spoil equality: 7.150 above
    // 3.550 gives 7150 - 3550 = 3600, which matches "3.6" in metres or "3600" in millimetres.
    return ToMillimetre(above, true) - ToMillimetre(own, true) == ToMillimetre(height, metres);
}

void CFloorTableDlg::ApplyColumnMeaning(int column, int code) {
    if (column < 0 || column >= ColumnCount())
        return;
    m_list.SetRedraw(FALSE);
    for (int r = 0; r < RowCount(); ++r)
        SetCellValid(r, column, CheckCell(r, column, code, Text(r, column)), false);
    bool metres = false;
    const int height = HeightColumn(metres);
    // Heights are judged against the elevations, so a new elevation column makes their earlier
    // verdicts out of date.
    if (code == kFloorElevation && height > 0)
        for (int r = 0; r < RowCount(); ++r)
            SetCellValid(r, height, CheckCell(r, height, MeaningOf(height), Text(r, height)), true);
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    // A first floor that is already set is left alone. The search runs from the bottom, so the
    // lowest matching row is taken.
    if (code == kFloorNumber && m_nFirstFloor < 0)
        for (int r = RowCount() - 1; r >= 0; --r)
            if (CTransFloorTable::IsFirstFloor(Text(r, column))) {
                SetFirstFloor(r);
                break;
            }
}

LRESULT CFloorTableDlg::OnHeadPosChanged(WPARAM column, LPARAM code) {
    // "No meaning" becomes 0 here as in MeaningOf, so CheckCell accepts whatever the column holds.
    ApplyColumnMeaning(static_cast<int>(column), code == kFloorNone ? 0 : static_cast<int>(code));
    return 0;
}

LRESULT CFloorTableDlg::OnEditEnd(WPARAM wRow, LPARAM lColumn) {
    const int row = static_cast<int>(wRow), column = static_cast<int>(lColumn);
    if (row < 0 || row >= RowCount() || column <= 0 || column >= ColumnCount())
        return 0;
    SetCellValid(row, column, CheckCell(row, column, MeaningOf(column), Text(row, column)), true);
    bool metres = false;
    const int height = HeightColumn(metres);
    // An elevation enters two heights: that of its own row as the lower end, and that of the row
    // below as the upper end. Both are checked again.
    if (column == ColumnOf(kFloorElevation) && height > 0) {
        const int code = MeaningOf(height);
        SetCellValid(row, height, CheckCell(row, height, code, Text(row, height)), true);
        if (row + 1 < RowCount())
            SetCellValid(row + 1, height, CheckCell(row + 1, height, code, Text(row + 1, height)), true);
    }
    return 0;
}

// ----------------------------------------------------------------- the rows

void CFloorTableDlg::OnSetFirstFloor() {
    if (m_list.GetCurItem() >= 0)
        SetFirstFloor(m_list.GetCurItem());
}

void CFloorTableDlg::OnDeleteRow() {
    const int row = m_list.GetCurItem();
    if (row < 0 || row >= RowCount())
        return;
    if (LogicUIFunction::KXMessageBox(L"是否删除选中行?", L"确认", MB_YESNO) != IDYES)
        return;
    m_list.SetRedraw(FALSE);
    m_list.DeleteItem(row);
    // Deleting a row above the first floor moves its index along: with f = 4, deleting row 2 gives
    // 3, the same floor. Deleting the first floor itself hands the role to the row above it; if
    // that was row 0, the index becomes -1 and no first floor is left.
    if (m_nFirstFloor >= row)
        --m_nFirstFloor;
    // The rows that moved up change their band.
    for (int r = row; r < RowCount(); ++r)
        for (int c = 1; c < ColumnCount(); ++c)
            if (!IsCellError(r, c))
                SetCellValid(r, c, true, false);
    m_list.SetRedraw(TRUE);
    RenumberFloors();
}

void CFloorTableDlg::OnInsertRow() {
    const int cur = m_list.GetCurItem();
    // The new row goes above the clicked one, or to the end when no row is selected.
    const int at = cur >= 0 && cur < RowCount() ? cur : RowCount();
    // The index must follow its row, which moves down when the insertion is at or above it.
    if (m_nFirstFloor >= at)
        ++m_nFirstFloor;
    m_list.InsertItem(at, L"0");
    const bool below = at + 1 < RowCount();
    const int metreHeight = ColumnOf(kFloorHeightM);
    for (int c = 1; c < ColumnCount(); ++c) {
        m_list.SetEdit(at, c, TRUE);
        const int code = MeaningOf(c);
        CString text;
        if (code == kFloorElevation && below) {
            const CString elevation = Text(at + 1, c);
            if (CTransFloorTable::IsBg(elevation)) {
                const CString height = metreHeight > 0 ? Text(at + 1, metreHeight) : CString();
                // The height of the row below reaches up to the new row: 3.550 plus 3.600 gives
                // 7.150. The added 0.0001 disappears in the three decimals but keeps a sum that
                // falls just short from printing lower.
                if (metreHeight > 0 && CTransFloorTable::IsCg(height))
                    text.Format(L"%.3f", Value(elevation) + Value(height) + 0.0001);
                else
                    text = elevation;
            }
        } else if (code == kFloorHeightM) {
            text = L"0";
        } else if (IsGrade(code) && below) {
            text = Text(at + 1, c);
        }
        m_list.SetItemText(at, c, text);
        SetCellValid(at, c, CheckCell(at, c, code, text), true);
    }
    RenumberFloors();
}

void CFloorTableDlg::OnDeleteColumn() {
    const int column = m_list.GetCurColumn();
    // The name column cannot be deleted.
    if (column <= 0 || column >= ColumnCount())
        return;
    if (LogicUIFunction::KXMessageBox(L"是否删除选中列?", L"确认", MB_YESNO) == IDYES)
        m_list.DeleteColumn(column);
}

void CFloorTableDlg::OnAddColumn() {}

// ------------------------------------------------------- reading again

void CFloorTableDlg::OnReExtract() {
    if (!m_pData)
        return;
    // The drawing editor needs the focus while the table is picked again; CompleteEditorCommand
    // gives it back to the dialog.
    BeginEditorCommand();
    m_pData->ReleaseData();
    // When the extraction fails the list is not refilled, so the rows on screen stay as they were
    // and can still be registered.
    if (CTransFloorTable::Trans(*m_pData))
        FillList();
    else
        m_pData->ReleaseData();
    CompleteEditorCommand();
    // Editor input that is still waiting closes the dialog as a cancel.
    if (acedIsInputPending())
        OnCancel();
}

void CFloorTableDlg::OnExtractExcel() {
    if (!m_pData)
        return;
    m_pData->ReleaseData();
    // The list is rebuilt only after a successful reading; otherwise it keeps its present rows.
    if (CTransFloorTable::TransExcel(*m_pData))
        FillList();
}

// ------------------------------------------------ heights and elevations

bool CFloorTableDlg::FillInColumns(int& elevation, int& height, bool& metres) {
    // An empty table is refused without a message; a missing column is named to the user. On
    // success both column indices are above 0.
    if (RowCount() == 0)
        return false;
    elevation = ColumnOf(kFloorElevation);
    if (elevation < 0) {
        Tell(L"请先设置楼地面标高列");
        return false;
    }
    height = HeightColumn(metres);
    if (height < 0) {
        Tell(L"请先设置层高列");
        return false;
    }
    return true;
}

void CFloorTableDlg::OnHeightFromElevation() {
    int elevation = -1, height = -1;
    bool metres = false;
    if (!FillInColumns(elevation, height, metres))
        return;
    m_list.SetRedraw(FALSE);
    // Works upwards from the bottom and stops at the first pair that is unreadable or in the wrong
    // order; heights written before that stay. Row 0 is left out because it has no row above.
    for (int r = RowCount() - 1; r >= 1; --r) {
        const CString own = Text(r, elevation), above = Text(r - 1, elevation);
        const double d = Value(above) - Value(own);
        if (!CTransFloorTable::IsBg(own) || !CTransFloorTable::IsBg(above) || d < 0) {
            // Drawing is switched on again before the message, so the list is not left frozen
            // behind it.
            m_list.SetRedraw(TRUE);
            Tell(L"请先设置好楼地面标高");
            return;
        }
        CString text;
        if (metres)
            text.Format(L"%.3f", d);
        else
            text.Format(L"%d", static_cast<int>(d * 1000 + 0.5));
        m_list.SetItemText(r, height, text);
        SetCellValid(r, height, true, true);
    }
    // No height can be derived for the top row: a readable one is kept, anything else becomes "0".
    if (!CTransFloorTable::IsCg(Text(0, height))) {
        m_list.SetItemText(0, height, L"0");
        SetCellValid(0, height, true, true);
    }
    m_list.SetRedraw(TRUE);
}

void CFloorTableDlg::OnElevationFromHeight() {
    int elevation = -1, height = -1;
    bool metres = false;
    if (!FillInColumns(elevation, height, metres))
        return;
    const int last = RowCount() - 1;
    // The bottom elevation is the fixed point from which the others are built up, so it must be
    // readable.
    if (!CTransFloorTable::IsBg(Text(last, elevation))) {
        Tell(L"请先设置好最底层的楼地面标高");
        return;
    }
    m_list.SetRedraw(FALSE);
    double e = Value(Text(last, elevation));
    for (int r = last; r >= 1; --r) {
        const CString h = Text(r, height);
        if (!CTransFloorTable::IsCg(h)) {
            m_list.SetRedraw(TRUE);
            Tell(L"请先设置层高");
            return;
        }
        // The sum runs on unrounded and only the texts are cut to three decimals, so rounding does
        // not add up over many floors. From -0.050, a height of 3.600 puts 3.550 in the row above.
        e += metres ? Value(h) : Value(h) / 1000.0;
        CString text;
        text.Format(L"%.3f", e);
        m_list.SetItemText(r - 1, elevation, text);
        SetCellValid(r - 1, elevation, true, true);
    }
    const int code = MeaningOf(height);
    // The elevations were replaced, so every height is judged again, including the top row's,
    // which took no part in the sum.
    for (int r = 0; r < RowCount(); ++r)
        SetCellValid(r, height, CheckCell(r, height, code, Text(r, height)), true);
    m_list.SetRedraw(TRUE);
}

// ------------------------------------------------------------ registration

void CFloorTableDlg::OnOK() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c)
            if (IsCellError(r, c)) {
                Tell(L"红色背景处属性值有误,请先修改再保存!");
                return;
            }
    if (ColumnOf(kFloorElevation) < 0) {
        Tell(L"请先设置楼地面标高列再保存!");
        return;
    }
    bool metres = false;
    if (HeightColumn(metres) < 0) {
        Tell(L"请先设置层高列再保存!");
        return;
    }
    // A refused registration has changed nothing: the user may correct and retry.
    if (!RegisterFloors()) {
        Tell(L"楼层注册失败,项目中的楼层未作修改!");
        return;
    }
    CAcUiDialog::OnOK();
}

bool CFloorTableDlg::RegisterFloors() {
    const int elevation = ColumnOf(kFloorElevation);
    bool metres = false;
    const int height = HeightColumn(metres);
    const int n = RowCount(), f = m_nFirstFloor;
    // The first floor must be a row of the list, since it splits the rows into the two name lists
    // below.
    if (elevation <= 0 || height <= 0 || n == 0 || f < 0 || f >= n)
        return false;
    CStringArray namesUp, namesDown;
    // Both lists start next to the ground. With five rows and f = 2, namesUp is 1, 2, 3 and
    // namesDown is -1, -2 followed by the extra "0".
    for (int r = f; r >= 0; --r)
        namesUp.Add(Text(r, 0));
    for (int r = f + 1; r < n; ++r)
        namesDown.Add(Text(r, 0));
    namesDown.Add(L"0");
    CProject_FloorRegister reg;
    CUIntArray up, down;
    // The ids are matched to rows purely by position from here on, so both arrays must be as long
    // as their name lists.
    if (!reg.Reg_FloorLcmc(namesUp, namesDown, up, down) || up.GetSize() != namesUp.GetSize() ||
        down.GetSize() != namesDown.GetSize())
        return false;
    const int all = ColumnOf(kFloorGradeAll);
    auto info = [&](UINT id, int row, bool withHeight) {
        // Only a grade column for all members is passed along here; otherwise the grade stays
        // empty and the kinds are registered one by one further down.
        const CString grade = all > 0 ? Text(row, all) : CString();
        const double heightMm =
            withHeight ? static_cast<double>(ToMillimetre(Text(row, height), metres)) : 0.0;
        return reg.Reg_FloorInfo(static_cast<int>(id),
                                 static_cast<double>(ToMillimetre(Text(row, elevation), true)), heightMm,
                                 grade) != FALSE;
    };
    // k walks the ids in the order in which the names were added, so these loops must run exactly
    // like those that filled the lists.
    INT_PTR k = 0;
    for (int r = f; r >= 0; --r)
        if (!info(up[k++], r, true))
            return false;
    k = 0;
    for (int r = f + 1; r < n; ++r)
        if (!info(down[k++], r, true))
            return false;
    // Floor "0", under the lowest storey, at the bottom row's elevation.
    if (!info(down[down.GetSize() - 1], n - 1, false))
        return false;

    // Grades per member kind, inside the same change of the project.
    if (all <= 0) {
        auto grade = [&](int column, int kind) { return RegisterGrade(reg, column, kind, up, down); };
        const int colWall = ColumnOf(kFloorGradeColWall), beamSlab = ColumnOf(kFloorGradeBeamSlab);
        bool ok = true;
        if (colWall >= 1) {
            // A joint column for columns and walls takes precedence, and separate ones are then
            // not read. Through "ok &&" the first failure skips the calls that follow.
            for (int kind : {kColumn, kWall, kCouplingBeam, kHiddenColumn})
                ok = ok && grade(colWall, kind);
        } else {
            const int column = ColumnOf(kFloorGradeColumn), wall = ColumnOf(kFloorGradeWall);
            if (column > 0)
                ok = ok && grade(column, kColumn);
            if (wall > 0)
                for (int kind : {kWall, kCouplingBeam, kHiddenColumn})
                    ok = ok && grade(wall, kind);
        }
        if (beamSlab >= 1) {
            // The same rule for beams and slabs: one joint column serves all three kinds, else
            // each existing column serves its own.
            for (int kind : {kBeam, kSecondaryBeam, kSlab})
                ok = ok && grade(beamSlab, kind);
        } else {
            const int beam = ColumnOf(kFloorGradeBeam), slab = ColumnOf(kFloorGradeSlab);
            if (beam > 0)
                for (int kind : {kBeam, kSecondaryBeam})
                    ok = ok && grade(beam, kind);
            if (slab > 0)
                ok = ok && grade(slab, kSlab);
        }
        if (!ok)
            return false;
    }
    // The failing paths above return before this call, so an incomplete set of floors is never
    // finished.
    return reg.FinishRegFloorInfo() != FALSE;
}

// Sets one member kind's grade on every floor, pairing ids with rows in the same order as
// RegisterFloors; it stops at the first refusal.
bool CFloorTableDlg::RegisterGrade(CProject_FloorRegister& reg, int column, int kind, const CUIntArray& up,
                                   const CUIntArray& down) {
    const int n = RowCount(), f = m_nFirstFloor;
    INT_PTR k = 0;
    for (int r = f; r >= 0; --r)
        if (!reg.Reg_SetFloorGJXX_TQD(static_cast<int>(up[k++]), kind, Text(r, column)))
            return false;
    k = 0;
    for (int r = f + 1; r < n; ++r)
        if (!reg.Reg_SetFloorGJXX_TQD(static_cast<int>(down[k++]), kind, Text(r, column)))
            return false;
    // The extra floor "0" has no row of its own and takes the grade of the bottom row.
    return reg.Reg_SetFloorGJXX_TQD(static_cast<int>(down[down.GetSize() - 1]), kind, Text(n - 1, column)) !=
           FALSE;
}

// ------------------------------------------------------------- the command

int CTransFloorTableManage::DoTrans() {
    FloorTableData data;
    if (!CTransFloorTable::Trans(data))
        return 0;
    INT_PTR answer = IDCANCEL;
    {
        // The block ends the dialog and the resource scope before the follow-up command is
        // started.
        const kx::schedules::ResourceScope resources(nullptr);
        CFloorTableDlg dialog(&data, nullptr);
        answer = dialog.DoModal();
    }
    if (answer != IDOK)
        return 0;
    // Reached only after OK, which the dialog grants only when the floors were registered.
    acedCommand(RTSTR, L"KXGLOBALSET_FLOOR", RTNONE);
    return 1;
}
