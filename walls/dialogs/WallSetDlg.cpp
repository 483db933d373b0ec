/*
 * Edits one caller-owned wall parameter through working copies: the list boxes hold the widths and
 * colours, and m_pickUp holds the picked layers. OnInitDialog loads them from the record, the
 * button handlers change them, and OnOK writes them back in one go, which is why a cancelled
 * dialog leaves the record alone. The enabled state of the OK button carries the rule that a layer
 * and a width are needed. A handler that changes either list must therefore call
 * SetTransButtonState afterwards, because OnOK relies on that state.
 */
#include "walls/dialogs/WallSetDlg.h"

#include <vector>

#include "gateway/DataAccess.h"
#include "mfc/AfxExt.h"
#include "services/RecogniseComFun.h"
#include "suite/ComponentServiceLib/ComponentService.h"

// Controls of template 216.
namespace {
constexpr int IDC_WALLSET_TYPE = 266;         // combo: the wall type
constexpr int IDC_WALLSET_LAYERS = 267;       // list: the edge layers
constexpr int IDC_WALLSET_PICK_LAYER = 268;   // "提取"
constexpr int IDC_WALLSET_DEL_LAYER = 269;    // "删除"
constexpr int IDC_WALLSET_COLORS = 203;       // list: the edge colours (hidden)
constexpr int IDC_WALLSET_PICK_COLOR = 204;   // "提取" (hidden)
constexpr int IDC_WALLSET_DEL_COLOR = 205;    // "删除" (hidden)
constexpr int IDC_WALLSET_CONST_WIDTHS = 243; // list: the common widths
constexpr int IDC_WALLSET_ADD_SELECTED = 244; // "->"
constexpr int IDC_WALLSET_DEL_SELECTED = 245; // "<-"
constexpr int IDC_WALLSET_SEL_WIDTHS = 246;   // list: the chosen widths, sorted as text
constexpr int IDC_WALLSET_PICK_WIDTH = 247;   // "图中量取"
constexpr int IDC_WALLSET_WIDTH = 248;        // edit: a width to add
constexpr int IDC_WALLSET_ADD_WIDTH = 249;    // "添加"
constexpr int IDC_WALLSET_ADD_ALL = 250;      // ">>"
constexpr int IDC_WALLSET_DEL_ALL = 251;      // "<<"

// The three types of the shear-wall mode.
const wchar_t* const kSteelTypes[] = {L"砼外墙", L"砼内墙", L"电梯井墙"};

// Collects the selected indices of a multiple-selection list box. GetSelCount gives LB_ERR, a
// negative number, for a single-selection list; the clamp to 0 turns that into an empty result
// instead of a huge vector size.
std::vector<int> Selected(const CListBox& list) {
    std::vector<int> items(static_cast<size_t>(std::max(list.GetSelCount(), 0)));
    if (!items.empty())
        list.GetSelItems(static_cast<int>(items.size()), items.data());
    return items;
}

bool StartsWith(const CString& text, const wchar_t* prefix) {
    return text.Find(prefix) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CWallSetDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_WALLSET_PICK_LAYER, &CWallSetDlg::OnButtonSellayer)
ON_BN_CLICKED(IDC_WALLSET_DEL_LAYER, &CWallSetDlg::OnButtonDellayer)
ON_LBN_SELCHANGE(IDC_WALLSET_LAYERS, &CWallSetDlg::OnSelchangeListLayer)
ON_BN_CLICKED(IDC_WALLSET_PICK_COLOR, &CWallSetDlg::OnButtonSelcolor)
ON_BN_CLICKED(IDC_WALLSET_DEL_COLOR, &CWallSetDlg::OnButtonDelcolor)
ON_LBN_SELCHANGE(IDC_WALLSET_COLORS, &CWallSetDlg::OnSelchangeListColor)
ON_BN_CLICKED(IDC_WALLSET_ADD_SELECTED, &CWallSetDlg::OnButtonAddw)
ON_BN_CLICKED(IDC_WALLSET_DEL_SELECTED, &CWallSetDlg::OnButtonDelw)
ON_BN_CLICKED(IDC_WALLSET_ADD_ALL, &CWallSetDlg::OnButtonAddallw)
ON_BN_CLICKED(IDC_WALLSET_DEL_ALL, &CWallSetDlg::OnButtonDelallw)
ON_BN_CLICKED(IDC_WALLSET_ADD_WIDTH, &CWallSetDlg::OnButtonAddwidth)
ON_BN_CLICKED(IDC_WALLSET_PICK_WIDTH, &CWallSetDlg::OnButtonPickwidth)
ON_LBN_SELCHANGE(IDC_WALLSET_CONST_WIDTHS, &CWallSetDlg::OnSelchangeListConstwidth)
ON_LBN_SELCHANGE(IDC_WALLSET_SEL_WIDTHS, &CWallSetDlg::OnSelchangeListSelwidth)
ON_LBN_DBLCLK(IDC_WALLSET_CONST_WIDTHS, &CWallSetDlg::OnDblclkListConstwidth)
ON_LBN_DBLCLK(IDC_WALLSET_SEL_WIDTHS, &CWallSetDlg::OnDblclkListSelwidth)
END_MESSAGE_MAP()

CWallSetDlg::CWallSetDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// Built once, on the first call, and shared by the list of common widths and the button that adds
// them all, so both offer the same values.
const CStringArray& CWallSetDlg::CommonWidths() {
    static const CStringArray widths = [] {
        CStringArray w;
        for (const wchar_t* t :
             {L"60", L"100", L"120", L"150", L"200", L"240", L"250", L"300", L"350", L"370", L"400"})
            w.Add(t);
        return w;
    }();
    return widths;
}

void CWallSetDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WALLSET_TYPE, m_comboType);
    DDX_Control(dx, IDC_WALLSET_LAYERS, m_listLayer);
    DDX_Control(dx, IDC_WALLSET_DEL_LAYER, m_btnDelLayer);
    DDX_Control(dx, IDC_WALLSET_COLORS, m_listColor);
    DDX_Control(dx, IDC_WALLSET_DEL_COLOR, m_btnDelColor);
    DDX_Control(dx, IDC_WALLSET_CONST_WIDTHS, m_listConstWidth);
    DDX_Control(dx, IDC_WALLSET_SEL_WIDTHS, m_listSelWidth);
    DDX_Control(dx, IDC_WALLSET_ADD_SELECTED, m_btnAddW);
    DDX_Control(dx, IDC_WALLSET_DEL_SELECTED, m_btnDelW);
    DDX_Text(dx, IDC_WALLSET_WIDTH, m_nWidth);
}

// Chooses the selection in two steps: first a default for the mode, then the record's own type
// name if the list contains it. A name that is not in the list leaves the default standing.
void CWallSetDlg::FillTypes() {
    m_comboType.ResetContent();
    int selected = 0;
    if (m_nMode == kModeSteel) {
        for (const wchar_t* name : kSteelTypes)
            m_comboType.AddString(name);
    } else {
        CStringArray names;
        CDataAccess::Instance()->GetWallNames(names);
        // The default is matched by prefix, so a catalogue name that continues after the wanted
        // words still counts. If several match, the last one added is taken; if none does, entry 0
        // stays selected.
        const wchar_t* wanted = CKXUI_Context::GetSoftRunMode() != 0 ? L"砼外墙" : L"砌体外墙";
        for (const CString& name : names) {
            // Infill walls from the catalogue are not offered here.
            if (StartsWith(name, L"填充墙"))
                continue;
            const int at = m_comboType.AddString(name);
            if (StartsWith(name, wanted))
                selected = at;
        }
    }
    if (m_pParam && !m_pParam->m_strTypeName.IsEmpty())
        for (int i = 0; i < m_comboType.GetCount(); ++i) {
            CString text;
            m_comboType.GetLBText(i, text);
            if (text == m_pParam->m_strTypeName) {
                selected = i;
                break;
            }
        }
    // An empty catalogue leaves the combo without a selection, which OnOK stores as an empty type
    // name.
    if (m_comboType.GetCount() > 0)
        m_comboType.SetCurSel(selected);
}

BOOL CWallSetDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the control members; the list boxes cannot
    // be used before it.
    CAcUiDialog::OnInitDialog();
    FillTypes();
    if (m_pParam) {
        // Going through AddWidth drops empty and repeated widths that the record may hold.
        for (const CString& width : m_pParam->m_arrWidth)
            AddWidth(width);
        // The picks are edited in this member and not in the record, so that cancelling loses them
        // without a trace.
        m_pickUp = m_pParam->m_pickUp;
        CPickUpManage::SetPickLayers(m_listLayer, m_pickUp);
        for (const CString& colour : m_pParam->m_arrColor)
            AddColor(colour);
    }
    InitConstWidth();
    // Must follow the filling of both lists, since it looks at their counts.
    SetTransButtonState();
    return TRUE;
}

void CWallSetDlg::InitConstWidth() {
    m_listConstWidth.ResetContent();
    for (const CString& width : CommonWidths())
        m_listConstWidth.AddString(width);
}

void CWallSetDlg::SetTransButtonState() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_listLayer.GetCount() > 0 && m_listSelWidth.GetCount() > 0);
}

// Each arrow needs a selection in the list it takes from. Deleting or resetting entries changes
// the selection without a selection message from the list, so handlers that do so call this
// themselves.
void CWallSetDlg::SetMoveButtonStates() {
    m_btnAddW.EnableWindow(m_listConstWidth.GetSelCount() > 0);
    m_btnDelW.EnableWindow(m_listSelWidth.GetSelCount() > 0);
}

// The search from -1 covers the whole list and compares complete strings, so "240" does not block
// "2400". False means that the text was empty or already there.
bool CWallSetDlg::AddWidth(const CString& text) {
    if (text.IsEmpty() || m_listSelWidth.FindStringExact(-1, text) >= 0)
        return false;
    m_listSelWidth.AddString(text);
    return true;
}

bool CWallSetDlg::AddColor(const CString& text) {
    if (text.IsEmpty() || m_listColor.FindStringExact(-1, text) >= 0)
        return false;
    m_listColor.AddString(text);
    return true;
}

void CWallSetDlg::OnButtonSellayer() {
    // The editor needs the input focus for a pick in the drawing, so the dialog steps aside here
    // and comes back with CompleteEditorCommand. The two calls must stay paired around the pick.
    BeginEditorCommand();
    CPickUpManage::PickEntity(m_listLayer, m_pickUp, L"选择需转化的墙边线:");
    CompleteEditorCommand();
    SetTransButtonState();
    CPickUpManage::SetDelButtonState(m_listLayer, m_btnDelLayer);
}

void CWallSetDlg::OnButtonDellayer() {
    CPickUpManage::DeleteCurSelLayer(m_listLayer, m_pickUp);
    SetTransButtonState();
    CPickUpManage::SetDelButtonState(m_listLayer, m_btnDelLayer);
}

void CWallSetDlg::OnSelchangeListLayer() {
    CPickUpManage::SetDelButtonState(m_listLayer, m_btnDelLayer);
}

void CWallSetDlg::OnButtonSelcolor() {
    // A temporary picker is used so that picking for colours leaves the layers in m_pickUp alone.
    CPickUpManage picked{CString()};
    BeginEditorCommand();
    picked.PickUp(L"选择墙边线:", nullptr);
    CompleteEditorCommand();
    AcArray<int> colours;
    picked.GetColorIndexs(colours);
    for (int colour : colours) {
        CString text;
        text.Format(L"%d", colour);
        AddColor(text);
    }
}

void CWallSetDlg::OnButtonDelcolor() {
    const std::vector<int> items = Selected(m_listColor);
    // Deletes from the highest index down, because each deletion shifts the later entries. With 1
    // and 3 selected, removing 1 first would move the old entry 3 to index 2.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        m_listColor.DeleteString(static_cast<UINT>(*it));
    m_btnDelColor.EnableWindow(m_listColor.GetSelCount() > 0);
}

void CWallSetDlg::OnSelchangeListColor() {
    m_btnDelColor.EnableWindow(m_listColor.GetSelCount() > 0);
}

void CWallSetDlg::OnButtonAddw() {
    // The widths are copied: the common list keeps its entries, and AddWidth skips those already
    // chosen.
    for (int i : Selected(m_listConstWidth)) {
        CString text;
        m_listConstWidth.GetText(i, text);
        AddWidth(text);
    }
    SetTransButtonState();
    SetMoveButtonStates();
}

void CWallSetDlg::OnButtonDelw() {
    const std::vector<int> items = Selected(m_listSelWidth);
    // Runs backwards for the same reason as in OnButtonDelcolor: the remaining indices must stay
    // valid.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        m_listSelWidth.DeleteString(static_cast<UINT>(*it));
    SetTransButtonState();
    SetMoveButtonStates();
}

void CWallSetDlg::OnButtonAddallw() {
    for (const CString& width : CommonWidths())
        AddWidth(width);
    // Adding entries alters no selection, so the arrow buttons need no update here.
    SetTransButtonState();
}

void CWallSetDlg::OnButtonDelallw() {
    m_listSelWidth.ResetContent();
    SetTransButtonState();
    SetMoveButtonStates();
}

void CWallSetDlg::OnButtonAddwidth() {
    CString text;
    // Reads the raw text instead of calling UpdateData, so a bad entry gets the message below and
    // not the standard one of the data exchange.
    GetDlgItemText(IDC_WALLSET_WIDTH, text);
    const int width = kx::walls::PositiveWidth(text);
    if (width <= 0) {
        AfxMessageBox(L"墙厚须为正整数。", MB_ICONEXCLAMATION);
        return;
    }
    // The number is turned back into text so that a width has one spelling; AddWidth finds
    // duplicates by comparing text.
    CString canonical;
    canonical.Format(L"%d", width);
    AddWidth(canonical);
    SetTransButtonState();
}

void CWallSetDlg::OnButtonPickwidth() {
    // Takes in the typed width as the starting value for the pick. Text that is not a number stops
    // here, before the dialog gives way to the editor.
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    // The pick works on a local copy, so a failed one leaves m_nWidth and the edit box unchanged.
    // A successful one just fills the edit box; the width still has to be added with the button.
    int width = m_nWidth;
    const bool picked = CRecogniseComFun::PickUpDist(width, L"\n请输入厚度:");
    CompleteEditorCommand();
    if (picked) {
        m_nWidth = width;
        UpdateData(FALSE);
    }
}

void CWallSetDlg::OnSelchangeListConstwidth() {
    SetMoveButtonStates();
}

void CWallSetDlg::OnSelchangeListSelwidth() {
    SetMoveButtonStates();
}

// A double click chooses nothing: the arrows move the widths.
void CWallSetDlg::OnDblclkListConstwidth() {}
void CWallSetDlg::OnDblclkListSelwidth() {}

void CWallSetDlg::OnOK() {
    CWnd* ok = GetDlgItem(IDOK);
    // A disabled button means that a layer or a width is lacking, so nothing is written and the
    // dialog stays open.
    if (!ok || !ok->IsWindowEnabled())
        return;
    if (m_pParam) {
        // Emptied first, so that a combo without a selection does not leave the former name
        // behind.
        m_pParam->m_strTypeName.Empty();
        if (m_comboType.GetCurSel() >= 0)
            m_comboType.GetLBText(m_comboType.GetCurSel(), m_pParam->m_strTypeName);
        m_pParam->m_arrColor.RemoveAll();
        for (int i = 0; i < m_listColor.GetCount(); ++i) {
            CString text;
            m_listColor.GetText(i, text);
            m_pParam->m_arrColor.Add(text);
        }
        // The list replaces the stored widths. Without the clearing, a second edit of the same
        // record would append them again.
        m_pParam->m_arrWidth.RemoveAll();
        for (int i = 0; i < m_listSelWidth.GetCount(); ++i) {
            CString text;
            m_listSelWidth.GetText(i, text);
            m_pParam->m_arrWidth.Add(text);
        }
        m_pParam->m_pickUp = m_pickUp;
    }
    // Ends the dialog directly instead of through the base OnOK, which would run the data exchange
    // and could refuse to close over unusable text in the width box.
    EndDialog(IDOK);
}
