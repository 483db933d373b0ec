#include "columns/dialogs/PillarSblSetDlg.h"

#include "ed/CommandLine.h"

// Controls of template 229.
namespace {
constexpr int IDC_SBL_GRID = 205;        // the rows
constexpr int IDC_SBL_NEW = 339;         // "New"
constexpr int IDC_SBL_DELETE = 266;      // "Del"
constexpr int IDC_SBL_UP = 341;          // "Up"
constexpr int IDC_SBL_DOWN = 342;        // "Down"
constexpr int IDC_SBL_TITLE = 210;       // the title above the grid
constexpr int IDC_SBL_ANGLE = 254;       // edit: the beams' deviation angle, degrees
constexpr int IDC_SBL_ANGLE_LABEL = 366; // "梁纠偏角度"
constexpr int IDC_SBL_ANGLE_UNIT = 367;  // "度"
constexpr int IDC_SBL_TOOTHED = 369;     // check: "带马牙槎构造柱"

constexpr UINT kButtonBitmap = 239; // four 14 x 12 images, magenta the mask
constexpr int kColNumber = 0;
constexpr int kColType = 1;
constexpr int kColSymbol = 2;
} // namespace

BEGIN_MESSAGE_MAP(CPillarSblSetDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_SBL_NEW, &CPillarSblSetDlg::OnNew)
ON_BN_CLICKED(IDC_SBL_DELETE, &CPillarSblSetDlg::OnDelete)
ON_BN_CLICKED(IDC_SBL_UP, &CPillarSblSetDlg::OnUp)
ON_BN_CLICKED(IDC_SBL_DOWN, &CPillarSblSetDlg::OnDown)
ON_BN_CLICKED(IDC_SBL_TOOTHED, &CPillarSblSetDlg::OnToothed)
ON_NOTIFY(GVN_GETDISPINFO, IDC_SBL_GRID, &CPillarSblSetDlg::OnGetDispInfo)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_SBL_GRID, &CPillarSblSetDlg::OnEndEdit)
END_MESSAGE_MAP()

CPillarSblSetDlg::CPillarSblSetDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CPillarSblSetDlg::~CPillarSblSetDlg() {
    ReleaseRows();
}

void CPillarSblSetDlg::SetColumnTitles(const CString& number, const CString& type,
                                       const CString& identifier) {
    m_strColumns[0] = number;
    m_strColumns[1] = type;
    m_strColumns[2] = identifier;
}

bool CPillarSblSetDlg::IsStorable(const CString& text) {
    return text.Find(L',') < 0 && text.Find(L'|') < 0;
}

void CPillarSblSetDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SBL_GRID, m_grid);
    DDX_Control(dx, IDC_SBL_NEW, m_btnNew);
    DDX_Control(dx, IDC_SBL_DELETE, m_btnDelete);
    DDX_Control(dx, IDC_SBL_UP, m_btnUp);
    DDX_Control(dx, IDC_SBL_DOWN, m_btnDown);
    DDX_Text(dx, IDC_SBL_ANGLE, m_dJPAngle);
    DDX_Check(dx, IDC_SBL_TOOTHED, m_nToothed);
}

BOOL CPillarSblSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_SBL_TITLE, m_strTitle);

    m_grid.ShowHorzScrollBar(FALSE);
    m_grid.DeleteAllColumns();
    m_grid.AddColumn(m_strColumns[0], 40, LVCFMT_CENTER);
    m_grid.AddColumn(m_strColumns[1], 100);
    m_grid.AddColumn(m_strColumns[2], 100);
    m_grid.SetEditable(TRUE);
    m_grid.SetGridLines(TRUE);
    m_grid.SetAlwaysSelected(TRUE);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetColumnTabStop(kColNumber, FALSE);
    m_grid.SetColumnEditStyle(kColType, GVES_DROPLIST);
    CStringArray typeNames;
    if (m_pTypeList)
        for (const SymbolTypeParam* type : *m_pTypeList)
            if (type)
                typeNames.Add(type->strName);
    m_grid.SetColumnPickList(kColType, typeNames);

    ReleaseRows();
    if (m_pTable)
        for (const SymbolTypeParam* row : *m_pTable)
            if (row && !row->strSymbol.IsEmpty())
                m_rows.append(new SymbolTypeParam(*row));
    m_grid.SetRowCount(m_rows.length());

    // The column variant has the toothed-column option, the beam variant the angle.
    const bool columns = m_strCaption.Find(L"柱") >= 0;
    const bool beams = !columns && m_strCaption.Find(L"梁") >= 0;
    if (columns || beams) {
        const int angleShow = beams ? SW_SHOW : SW_HIDE;
        for (int id : {IDC_SBL_ANGLE, IDC_SBL_ANGLE_LABEL, IDC_SBL_ANGLE_UNIT})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(angleShow);
        if (CWnd* toothed = GetDlgItem(IDC_SBL_TOOTHED))
            toothed->ShowWindow(columns ? SW_SHOW : SW_HIDE);
    }
    SetUpButtons();
    return TRUE;
}

void CPillarSblSetDlg::SetUpButtons() {
    // Without the pictures the buttons say what they do.
    CBitmap bitmap;
    const bool images = m_images.Create(14, 12, ILC_COLOR24 | ILC_MASK, 4, 0) &&
                        bitmap.LoadBitmap(kButtonBitmap) && m_images.Add(&bitmap, RGB(255, 0, 255)) >= 0;
    struct Face {
        CShadeButtonST& button;
        const wchar_t* text;
        const wchar_t* tip;
    };
    Face faces[] = {{m_btnNew, L"New", L"新建"},
                    {m_btnDelete, L"Del", L"删除"},
                    {m_btnUp, L"Up", L"上移"},
                    {m_btnDown, L"Down", L"下移"}};
    for (int i = 0; i < 4; ++i) {
        faces[i].button.SetShade(CShadeButtonST::SHS_SOFTBUMP);
        if (!images || !faces[i].button.SetImage(&m_images, i))
            faces[i].button.SetWindowText(faces[i].text);
        faces[i].button.SetTooltipText(faces[i].tip);
    }
}

void CPillarSblSetDlg::ReleaseRows() {
    m_rows.DeleteAll();
}

void CPillarSblSetDlg::OnGetDispInfo(NMHDR* header, LRESULT*) {
    auto* info = reinterpret_cast<GV_DISPINFO*>(header);
    if (info->row < 0 || info->row >= m_rows.length())
        return;
    const SymbolTypeParam* row = m_rows[info->row];
    switch (info->col) {
    case kColNumber:
        info->text.Format(L"%d", info->row + 1);
        break;
    case kColType:
        info->text = row->strName;
        break;
    case kColSymbol:
        info->text = row->strSymbol;
        break;
    default:
        break;
    }
}

void CPillarSblSetDlg::OnEndEdit(NMHDR* header, LRESULT*) {
    auto* info = reinterpret_cast<GV_DISPINFO*>(header);
    if (info->row < 0 || info->row >= m_rows.length())
        return;
    SymbolTypeParam* row = m_rows[info->row];
    if (info->col == kColType) {
        if (!m_pTypeList)
            return;
        for (const SymbolTypeParam* type : *m_pTypeList)
            if (type && type->strName == info->text) {
                if (!IsStorable(type->strName)) {
                    acutPrintf(L"\n构件类型名称不能含有“,”或“|”：%s", type->strName.GetString());
                    return;
                }
                row->strName = type->strName;
                row->nType = type->nType;
                return;
            }
    } else if (info->col == kColSymbol) {
        CString text = info->text;
        text.Trim();
        if (!IsStorable(text)) {
            acutPrintf(L"\n识别符不能含有“,”或“|”：%s", text.GetString());
            m_grid.RedrawCell(info->row, info->col);
            return;
        }
        row->strSymbol = text;
    }
}

void CPillarSblSetDlg::OnNew() {
    m_rows.append(new SymbolTypeParam());
    m_grid.SetRowCount(m_rows.length());
    m_grid.SetFocusCell(m_rows.length() - 1, kColType);
}

void CPillarSblSetDlg::OnDelete() {
    const int row = m_grid.GetFocusRow();
    if (row < 0 || row >= m_rows.length())
        return;
    delete m_rows[row];
    m_rows.removeAt(row);
    m_grid.SetRowCount(m_rows.length());
    m_grid.RedrawAll();
}

void CPillarSblSetDlg::Swap(int row, int other) {
    std::swap(m_rows[row], m_rows[other]);
    m_grid.SetFocusCell(other, std::max(m_grid.GetFocusColumn(), kColType));
    m_grid.RedrawAll();
}

void CPillarSblSetDlg::OnUp() {
    const int row = m_grid.GetFocusRow();
    if (row > 0 && row < m_rows.length())
        Swap(row, row - 1);
}

void CPillarSblSetDlg::OnDown() {
    const int row = m_grid.GetFocusRow();
    if (row >= 0 && row + 1 < m_rows.length())
        Swap(row, row + 1);
}

void CPillarSblSetDlg::OnToothed() {
    m_nToothed = IsDlgButtonChecked(IDC_SBL_TOOTHED) == BST_CHECKED ? 1 : 0;
}

void CPillarSblSetDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_pTable) {
        m_pTable->DeleteAll();
        for (SymbolTypeParam* row : m_rows) {
            if (row->IsValid())
                m_pTable->append(row);
            else
                delete row;
        }
        m_rows.removeAll();
    }
    EndDialog(IDOK);
}

void CPillarSblSetDlg::OnCancel() {
    ReleaseRows();
    CAcUiDialog::OnCancel();
}
