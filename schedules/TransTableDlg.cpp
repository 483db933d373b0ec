/*
 * Reads a door and window or beam schedule into m_records, shows the records for correction and
 * registers them as component types. The kind combo decides which identifier combos count,
 * BuildRules turns their texts into patterns, and ReadTable hands these to m_reader, which fills
 * the records. Record i and preview row i belong together: FillPreview, OnDeleteSelected and
 * OnConvert all count on equal indices. Edits stay in the preview alone until OnConvert copies
 * them back into the records.
 */
#include "schedules/TransTableDlg.h"

#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "gateway/DataAccess.h"
#include "suite/ProjectDataLib/ProjectData.h"

// Controls of template 206.
namespace {
constexpr int IDC_SCHED_KIND = 219;    // "门窗表", "梁表"
constexpr int IDC_SCHED_PREVIEW = 220; // the rows read (CReportCtrl)
constexpr int IDC_SCHED_SMALL = 1225;  // settings frame, further identifiers hidden
constexpr int IDC_SCHED_LARGE = 1226;  // settings frame, further identifiers shown
constexpr int IDC_SCHED_DOOR_LABEL = 1221;
constexpr int IDC_SCHED_DOOR = 1223;
constexpr int IDC_SCHED_WINDOW_LABEL = 1222;
constexpr int IDC_SCHED_WINDOW = 1224;
constexpr int IDC_SCHED_SECONDARY_LABEL = 1237;
constexpr int IDC_SCHED_SECONDARY = 1238;
constexpr int IDC_SCHED_FURTHER = 1239; // "其它梁标识符<<" / ">>"
constexpr int IDC_SCHED_FRAME_LABEL = 1228;
constexpr int IDC_SCHED_FRAME = 1227;
constexpr int IDC_SCHED_LINTEL_LABEL = 1231;
constexpr int IDC_SCHED_LINTEL = 1232;
constexpr int IDC_SCHED_RING_LABEL = 1233;
constexpr int IDC_SCHED_RING = 1234;
constexpr int IDC_SCHED_FOUNDATION_LABEL = 1235;
constexpr int IDC_SCHED_FOUNDATION = 1236;
constexpr int IDC_SCHED_PICK = 1338;    // "框选提取"
constexpr int IDC_SCHED_CONVERT = 1339; // "转化"
constexpr int IDC_SCHED_CANCEL = 1340;  // "取消"
constexpr int IDC_SCHED_DELETE = 1341;  // "删除选中"
constexpr int IDC_SCHED_EXCEL = 1342;   // "从Excel提取"

constexpr int kDoorWindowKind = 0;
constexpr COLORREF kDuplicateName = RGB(255, 0, 0);
constexpr COLORREF kOddRowBackground = RGB(230, 239, 215);

// Ties an identifier combo to the type text its rule carries and to the choices offered. The
// initializer_list does not own its array, which lasts as long as the constant tables below.
struct Identifier {
    int combo;
    const wchar_t* type;
    std::initializer_list<const wchar_t*> choices;
};
// In the order the rules are tried, door/window kind first.
const Identifier kDoorWindow[] = {
    {IDC_SCHED_DOOR, L"门", {L"M", L"门"}},
    {IDC_SCHED_WINDOW, L"窗", {L"C", L"窗"}},
};
const Identifier kBeams[] = {
    {IDC_SCHED_FRAME, L"框架梁", {L"KL", L"@KL", L"框架梁"}},
    {IDC_SCHED_LINTEL, L"过梁", {L"GL", L"@GL", L"过梁"}},
    {IDC_SCHED_RING, L"圈梁", {L"QL", L"@QL", L"圈梁"}},
    {IDC_SCHED_FOUNDATION, L"基础梁", {L"JL", L"@JL", L"基础梁"}},
    {IDC_SCHED_SECONDARY, L"次梁", {L"L", L"@L", L"CL", L"@CL", L"次梁"}},
};
constexpr int kDoorWindowControls[] = {IDC_SCHED_DOOR_LABEL, IDC_SCHED_DOOR, IDC_SCHED_WINDOW_LABEL,
                                       IDC_SCHED_WINDOW};
constexpr int kBeamControls[] = {IDC_SCHED_SECONDARY_LABEL, IDC_SCHED_SECONDARY, IDC_SCHED_FURTHER};
constexpr int kFurtherControls[] = {
    IDC_SCHED_FRAME_LABEL,  IDC_SCHED_FRAME,  IDC_SCHED_RING_LABEL,       IDC_SCHED_RING,
    IDC_SCHED_LINTEL_LABEL, IDC_SCHED_LINTEL, IDC_SCHED_FOUNDATION_LABEL, IDC_SCHED_FOUNDATION};
constexpr int kMovingButtons[] = {IDC_SCHED_PICK, IDC_SCHED_CONVERT, IDC_SCHED_CANCEL, IDC_SCHED_DELETE,
                                  IDC_SCHED_EXCEL};

enum PreviewColumn { kColName = 0, kColSize = 1, kColType = 2 };
} // namespace

BEGIN_MESSAGE_MAP(CTransTableDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_SCHED_KIND, &CTransTableDlg::OnKindChanged)
ON_BN_CLICKED(IDC_SCHED_FURTHER, &CTransTableDlg::OnFurtherBeams)
ON_BN_CLICKED(IDC_SCHED_PICK, &CTransTableDlg::OnPickTable)
ON_BN_CLICKED(IDC_SCHED_EXCEL, &CTransTableDlg::OnExcelTable)
ON_BN_CLICKED(IDC_SCHED_DELETE, &CTransTableDlg::OnDeleteSelected)
ON_BN_CLICKED(IDC_SCHED_CONVERT, &CTransTableDlg::OnConvert)
ON_BN_CLICKED(IDC_SCHED_CANCEL, &CTransTableDlg::OnClose)
ON_REGISTERED_MESSAGE(WM_REPORTCTRL_EDIT_END, &CTransTableDlg::OnPreviewEditEnd)
END_MESSAGE_MAP()

CTransTableDlg::CTransTableDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CTransTableDlg::~CTransTableDlg() {
    m_records.DeleteAll();
}

void CTransTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SCHED_KIND, m_comboKind);
    DDX_Control(dx, IDC_SCHED_PREVIEW, m_listPreview);
    DDX_CBIndex(dx, IDC_SCHED_KIND, m_nKind);
}

BOOL CTransTableDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (m_comboKind.GetCount() == 0) {
        m_comboKind.AddString(L"门窗表");
        m_comboKind.AddString(L"梁表");
    }
    m_comboKind.SetCurSel(m_nKind);
    auto fill = [this](const Identifier& id, bool selectFirst) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(id.combo));
        for (const wchar_t* c : id.choices)
            combo->AddString(c);
        if (selectFirst)
            combo->SetCurSel(0);
    };
    for (const Identifier& id : kDoorWindow)
        fill(id, true);
    // Among the beams only the secondary one starts with a choice. The other combos get no
    // selection here, and a combo without text gives no pattern and so no rule.
    for (const Identifier& id : kBeams)
        fill(id, id.combo == IDC_SCHED_SECONDARY);

    m_listPreview.SetExtendedStyle(m_listPreview.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_listPreview.SetGridLines(TRUE);
    m_listPreview.SetEditable(TRUE);
    CRect r;
    m_listPreview.GetClientRect(&r);
    // Fifths of the width, split 2:2:1; a client width of 503 gives columns of 200, 200 and 100.
    const int w = (r.Width() - 3) / 5;
    m_listPreview.InsertColumn(kColName, L"构件名称", LVCFMT_LEFT, 2 * w);
    m_listPreview.InsertColumn(kColSize, L"构件尺寸(宽×高)", LVCFMT_LEFT, 2 * w);
    m_listPreview.InsertColumn(kColType, L"类型", LVCFMT_LEFT, w);
    m_bFurther = false;
    ShowKind();
    return TRUE;
}

void CTransTableDlg::OnOK() {
    // Enter converts nothing.
}

// Spaces go first, so that " @ GL" still counts as anchored and gives "GL*", while "GL" gives
// "*GL*". A text of nothing but spaces and "@" leaves no identifier and returns an empty pattern,
// which BuildRules takes as no rule.
CString CTransTableDlg::PatternOf(const CString& comboText) {
    CString id = comboText;
    id.Remove(L' ');
    const bool atStart = id.Left(1) == L"@";
    id.TrimLeft(L'@');
    if (id.IsEmpty())
        return CString();
    return atStart ? id + L"*" : L"*" + id + L"*";
}

// Reads the text each combo shows rather than its selection index. Only the combos of the current
// kind contribute, in the order of their table, and the rules passed in are discarded first.
void CTransTableDlg::BuildRules(KxArray<TableTypeParam>& rules) const {
    rules.removeAll();
    auto add = [&](const Identifier& id) {
        CString text;
        GetDlgItemText(id.combo, text);
        const CString pattern = PatternOf(text);
        if (!pattern.IsEmpty())
            rules.append(TableTypeParam{pattern, id.type});
    };
    if (m_nKind == kDoorWindowKind)
        for (const Identifier& id : kDoorWindow)
            add(id);
    else
        for (const Identifier& id : kBeams)
            add(id);
}

void CTransTableDlg::ShowKind() {
    // Folded first, so that the window is back at its small height and the further beam fields are
    // hidden before the kinds are swapped.
    if (m_bFurther)
        ShowFurther(false);
    const bool doors = m_nKind == kDoorWindowKind;
    for (int id : kDoorWindowControls)
        GetDlgItem(id)->ShowWindow(doors ? SW_SHOW : SW_HIDE);
    for (int id : kBeamControls)
        GetDlgItem(id)->ShowWindow(doors ? SW_HIDE : SW_SHOW);
}

void CTransTableDlg::OnKindChanged() {
    UpdateData(TRUE);
    ShowKind();
}

void CTransTableDlg::ShowFurther(bool show) {
    // The height changes by a difference, so a repeated call with the same state would grow or
    // shrink the window again; this test prevents it.
    if (show == m_bFurther)
        return;
    m_bFurther = show;
    SetDlgItemText(IDC_SCHED_FURTHER, show ? L"其它梁标识符>>" : L"其它梁标识符<<");
    CRect small, large;
    GetDlgItem(IDC_SCHED_SMALL)->GetWindowRect(&small);
    GetDlgItem(IDC_SCHED_LARGE)->GetWindowRect(&large);
    // The lower edges of the two frames differ by the height to add or take away: bottoms at 300
    // and 380 give 80 on opening and -80 on closing, applied to the window and to each listed
    // button alike.
    const int grow = (large.bottom - small.bottom) * (show ? 1 : -1);
    CRect me;
    GetWindowRect(&me);
    MoveWindow(me.left, me.top, me.Width(), me.Height() + grow);
    for (int id : kMovingButtons) {
        CWnd* button = GetDlgItem(id);
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        r.OffsetRect(0, grow);
        button->MoveWindow(&r);
    }
    GetDlgItem(IDC_SCHED_SMALL)->ShowWindow(show ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_SCHED_LARGE)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    for (int id : kFurtherControls)
        GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CTransTableDlg::OnFurtherBeams() {
    ShowFurther(!m_bFurther);
}

// The kind is fetched from its combo before the rules are built from it, and the old records are
// deleted before the reader runs. The reader's result is not tested: FillPreview shows what
// m_records holds, and with nothing in it leaves an empty list and a disabled convert button.
void CTransTableDlg::ReadTable(bool fromExcel) {
    UpdateData(TRUE);
    KxArray<TableTypeParam> rules;
    BuildRules(rules);
    m_records.DeleteAll();
    m_listPreview.DeleteAllItems();
    m_reader.Recognise(m_records, m_nKind, rules, fromExcel);
    FillPreview();
}

void CTransTableDlg::FillPreview() {
    m_listPreview.DeleteAllItems();
    GetDlgItem(IDC_SCHED_CONVERT)->EnableWindow(m_records.isEmpty() ? FALSE : TRUE);
    for (int i = 0; i < m_records.length(); ++i) {
        const TableData& r = *m_records[i];
        const int row = m_listPreview.InsertItem(i, r.strName);
        m_listPreview.SetItemText(row, kColSize, r.strSize);
        m_listPreview.SetItemText(row, kColType, r.strType);
        if (i % 2 == 1)
            m_listPreview.SetItemBkColor(row, -1, kOddRowBackground, FALSE);
    }
    // Names that differ only in case are one name to the catalogue: both show red.
    for (int i = 0; i < m_records.length(); ++i)
        for (int j = i + 1; j < m_records.length(); ++j)
            if (m_records[i]->strName.CompareNoCase(m_records[j]->strName) == 0) {
                // Each pair is compared once and both rows are coloured, so with "KL1", "kl1" and
                // "KL1" all three turn red.
                m_listPreview.SetItemTextColor(i, kColName, kDuplicateName, FALSE);
                m_listPreview.SetItemTextColor(j, kColName, kDuplicateName, FALSE);
            }
}

void CTransTableDlg::OnPickTable() {
    BeginEditorCommand();
    ReadTable(false);
    CompleteEditorCommand();
    if (acedIsInputPending())
        OnCancel();
}

void CTransTableDlg::OnExcelTable() {
    ReadTable(true);
}

void CTransTableDlg::OnDeleteSelected() {
    CArray<int, int> selected;
    m_listPreview.GetSelectedItems(selected);
    // Runs backwards and relies on the rows coming in ascending order: with rows 1 and 3 selected,
    // 3 goes first and row 1 keeps its index. The record goes together with its row to keep both
    // lists in step, and is deleted before its removal because the array holds bare pointers.
    for (INT_PTR i = selected.GetSize() - 1; i >= 0; --i) {
        const int row = selected[i];
        m_listPreview.DeleteItem(row);
        if (row < m_records.length()) {
            delete m_records[row];
            m_records.removeAt(row);
        }
    }
    GetDlgItem(IDC_SCHED_CONVERT)->EnableWindow(m_records.isEmpty() ? FALSE : TRUE);
}

LRESULT CTransTableDlg::OnPreviewEditEnd(WPARAM, LPARAM) {
    return 0; // the edit is kept; the conversion reads it back
}

// Leaves the dialog on the first kind with the further fields folded. The conversion is not
// affected, as it takes its types from the preview rows and not from m_nKind.
void CTransTableDlg::ResetKind() {
    m_nKind = kDoorWindowKind;
    m_comboKind.SetCurSel(m_nKind);
    ShowKind();
}

// Takes the texts back from the preview, so that corrections reach the records, and derives code
// and size from them. A row with an unknown type or an unreadable size is passed over without a
// message; only a registration that fails is reported. EndDialog lets the modal loop end after
// this handler returns, so the preview is still readable here.
void CTransTableDlg::OnConvert() {
    ResetKind();
    UpdateData(TRUE);
    EndDialog(IDOK);
    CProjectDbTransaction transaction;
    CDataAccess* access = CDataAccess::Instance();
    int count = 0;
    for (int i = 0; i < m_records.length(); ++i) {
        TableData& r = *m_records[i];
        if (i < m_listPreview.GetItemCount()) {
            r.strName = m_listPreview.GetItemText(i, kColName);
            r.strSize = m_listPreview.GetItemText(i, kColSize);
            r.strType = m_listPreview.GetItemText(i, kColType);
        }
        const int code = CTableNameType::GetTypeCode(r.strType);
        int width = 0, height = 0;
        if (code <= 0 || !CTableRecognise::GetSize(width, height, r))
            continue;
        int id = 0;
        if (access->RegGJInfo(r.strName, code, 1, width, height, id))
            ++count;
        else
            acutPrintf(L"\n%s: %s 没有转化成功!", r.strType.GetString(), r.strName.GetString());
    }
    // FinishReg runs once after the whole batch, and not at all when nothing was registered.
    if (count > 0) {
        access->FinishReg();
        acutPrintf(L"\n共转化了%d个构件!", count);
    }
}

void CTransTableDlg::OnClose() {
    ResetKind();
    UpdateData(TRUE);
    EndDialog(IDCANCEL);
}

// Escape, the cancel button and the early exit of OnPickTable all end in OnClose, which calls
// EndDialog itself; calling OnCancel from there would recurse without end.
void CTransTableDlg::OnCancel() {
    OnClose();
}
