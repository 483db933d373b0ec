/*
 * Drives the dialog that turns drawn doors, windows and holes into wall openings. Opening it fills
 * the combos and layer lists from the members, reads the saved layers when either list is empty,
 * and sets the button states and the panel height. Handlers change the pick-ups, the selection set
 * or the radios and refresh what depends on them. Confirming copies the controls into the members,
 * saves the layers, ends the dialog and passes the choices to the recogniser. The two pick-ups are
 * the state shared by the lists, the saved records and the conversion.
 */
#include "walls/dialogs/TransDoorWinDlg.h"

#include "ed/Prompts.h"
#include "mfc/AfxExt.h"
#include "services/RecogniseComFun.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "walls/WallParam.h"
#include "walls/dialogs/OpeningDialogParts.h"
#include "walls/openings/DoorWinRecognise.h"

// Controls of template 218.
namespace {
constexpr int IDC_DW_LABELS = 200;       // list: the label layers
constexpr int IDC_DW_PICK_LABEL = 201;   // "提取"
constexpr int IDC_DW_DEL_LABEL = 202;    // "删除"
constexpr int IDC_DW_EDGES = 203;        // list: the edge layers
constexpr int IDC_DW_PICK_EDGE = 204;    // "提取"
constexpr int IDC_DW_DEL_EDGE = 205;     // "删除"
constexpr int IDC_DW_RANGE = 210;        // combo: "整个图形", "当前选择"
constexpr int IDC_DW_RANGE_SEL = 211;    // "sel"
constexpr int IDC_DW_ADVANCED = 270;     // "高级 >>" / "高级 <<"
constexpr int IDC_DW_UNDEF_YES = 271;    // radio "转化": openings without a defined label
constexpr int IDC_DW_UNDEF_NO = 272;     // radio "不转化"
constexpr int IDC_DW_HOLE_YES = 273;     // radio "转化": wall holes
constexpr int IDC_DW_HOLE_NO = 274;      // radio "不转化"
constexpr int IDC_DW_HOLE_HEIGHT = 275;  // edit: the hole height
constexpr int IDC_DW_DOOR_ID = 1223;     // combo: "M", "门"
constexpr int IDC_DW_WIN_ID = 1224;      // combo: "C", "窗"
constexpr int IDC_DW_UNDEF_GROUP = 1225; // group "未定义属性门窗": the panel's edge

using Parts = kx::walls::OpeningDialogParts;

// Record types: SaveSettings writes them and ReadSettings compares against them, so a changed word
// leaves lists saved before unread.
constexpr const wchar_t* kText = L"Text";
constexpr const wchar_t* kLine = L"Line";

// A bar closes each layer, the last one too: layers A and B give "A|B|", and no layers give an
// empty value.
CString LayersValue(const CPickUpManage& pickUp) {
    CString value;
    for (const CString& layer : kx::walls::DistinctLayers(pickUp))
        value += layer + L"|";
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CTransDoorWinDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_DW_PICK_LABEL, &CTransDoorWinDlg::OnPickLabelLayers)
ON_BN_CLICKED(IDC_DW_DEL_LABEL, &CTransDoorWinDlg::OnDeleteLabelLayers)
ON_LBN_SELCHANGE(IDC_DW_LABELS, &CTransDoorWinDlg::OnLabelSelChanged)
ON_BN_CLICKED(IDC_DW_PICK_EDGE, &CTransDoorWinDlg::OnPickEdgeLayers)
ON_BN_CLICKED(IDC_DW_DEL_EDGE, &CTransDoorWinDlg::OnDeleteEdgeLayers)
ON_LBN_SELCHANGE(IDC_DW_EDGES, &CTransDoorWinDlg::OnEdgeSelChanged)
ON_CBN_SELCHANGE(IDC_DW_RANGE, &CTransDoorWinDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_DW_RANGE_SEL, &CTransDoorWinDlg::OnSelRange)
ON_BN_CLICKED(IDC_DW_ADVANCED, &CTransDoorWinDlg::OnAdvanced)
ON_BN_CLICKED(IDC_DW_UNDEF_YES, &CTransDoorWinDlg::OnUndefinedRadio)
ON_BN_CLICKED(IDC_DW_UNDEF_NO, &CTransDoorWinDlg::OnUndefinedRadio)
ON_BN_CLICKED(IDC_DW_HOLE_YES, &CTransDoorWinDlg::OnHoleRadio)
ON_BN_CLICKED(IDC_DW_HOLE_NO, &CTransDoorWinDlg::OnHoleRadio)
END_MESSAGE_MAP()

CTransDoorWinDlg::CTransDoorWinDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CTransDoorWinDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DW_LABELS, m_listText);
    DDX_Control(dx, IDC_DW_EDGES, m_listLine);
    DDX_Control(dx, IDC_DW_DEL_LABEL, m_btnDelText);
    DDX_Control(dx, IDC_DW_DEL_EDGE, m_btnDelLine);
    DDX_Control(dx, IDC_DW_RANGE, m_comboRange);
    DDX_Control(dx, IDC_DW_DOOR_ID, m_comboDoor);
    DDX_Control(dx, IDC_DW_WIN_ID, m_comboWin);
    DDX_Control(dx, IDC_DW_RANGE_SEL, m_btnSel);
    // DDX_Radio stores the index within the group, so 0 stands for the first button, "转化", and 1
    // for "不转化".
    DDX_Radio(dx, IDC_DW_UNDEF_YES, m_nUndefRadio);
    DDX_Radio(dx, IDC_DW_HOLE_YES, m_nHoleRadio);
    DDX_Text(dx, IDC_DW_HOLE_HEIGHT, m_nHoleHeight);
    DDX_CBString(dx, IDC_DW_DOOR_ID, m_strDoorId);
    DDX_CBString(dx, IDC_DW_WIN_ID, m_strWinId);
}

BOOL CTransDoorWinDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    Parts::InitRange(m_comboRange, m_selSet);
    if (m_comboDoor.GetCount() == 0) {
        m_comboDoor.AddString(L"M");
        m_comboDoor.AddString(L"门");
    }
    if (m_comboWin.GetCount() == 0) {
        m_comboWin.AddString(L"C");
        m_comboWin.AddString(L"窗");
    }
    // The base class ran its exchange before the combos had these items, so the members are shown
    // a second time. This also has to come before SetOkState, which reads the controls back into
    // the members.
    UpdateData(FALSE);
    Parts::ShowLayers(m_listText, m_pickText);
    Parts::ShowLayers(m_listLine, m_pickLine);
    SetOkState();
    ApplyRadioStates();
    LayoutAdvanced();
    // Both lists are read as soon as one of them is empty, and the OK state is worked out again
    // because the lists may have grown.
    if (m_listText.GetCount() == 0 || m_listLine.GetCount() == 0) {
        ReadSettings();
        SetOkState();
    }
    return TRUE;
}

void CTransDoorWinDlg::ReadSettings() {
    TcxxDataArray records;
    CPickUpManage::Read(records, kSettingsName);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const TcxxData& record = *records[i];
        CPickUpManage* pickUp = record.strType == kText   ? &m_pickText
                                : record.strType == kLine ? &m_pickLine
                                                          : nullptr;
        CListBox* list = pickUp == &m_pickText ? &m_listText : &m_listLine;
        if (pickUp)
            for (const CString& layer : kxcommon::Split(record.strValue, L"|")) {
                if (layer.IsEmpty())
                    continue;
                // The list box has no window until the dialog is created; the pick-up is filled
                // either way, so the settings can be read before the dialog is shown.
                if (pickUp->AddToDifferentLayer(layer) && list->GetSafeHwnd())
                    list->AddString(layer);
                pickUp->AddToLayer(layer);
            }
        // The records belong to this function after the read: each is deleted once handled,
        // including those whose type matches neither list.
        delete records[i];
    }
}

bool CTransDoorWinDlg::SaveSettings() const {
    TcxxDataArray records;
    for (const auto& [type, pickUp] : {std::pair{kText, &m_pickText}, std::pair{kLine, &m_pickLine}}) {
        auto* record = new TcxxData();
        record->strType = type;
        record->strValue = LayersValue(*pickUp);
        records.Add(record);
    }
    // The result is kept until the records are freed, so they are deleted whether or not the save
    // succeeded.
    const bool saved = CPickUpManage::Save(records, kSettingsName);
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        delete records[i];
    return saved;
}

void CTransDoorWinDlg::SetOkState() {
    // Brings m_nHoleRadio up to date before it is tested. With edge layers but no label layers, OK
    // is enabled for hole index 0 and disabled for 1.
    UpdateData(TRUE);
    const bool edges = m_listLine.GetCount() > 0;
    const bool labels = m_listText.GetCount() > 0;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(edges && (m_nHoleRadio == 0 || labels));
}

// The buttons themselves are asked, not the members, so the state is right straight after a click
// without an exchange.
void CTransDoorWinDlg::ApplyRadioStates() {
    const bool undefined = IsDlgButtonChecked(IDC_DW_UNDEF_YES) != 0;
    for (int id : {IDC_DW_DOOR_ID, IDC_DW_WIN_ID})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(undefined);
    if (CWnd* height = GetDlgItem(IDC_DW_HOLE_HEIGHT))
        height->EnableWindow(IsDlgButtonChecked(IDC_DW_HOLE_YES) != 0);
}

void CTransDoorWinDlg::LayoutAdvanced() {
    CWnd* group = GetDlgItem(IDC_DW_UNDEF_GROUP);
    if (!group)
        return;
    if (CWnd* button = GetDlgItem(IDC_DW_ADVANCED))
        button->SetWindowText(m_bAdvanced ? L"高级 <<" : L"高级 >>");
    CRect box, dialog;
    group->GetWindowRect(&box);
    GetWindowRect(&dialog);
    // These are screen coordinates. With the dialog's top at 100 and the group from 500 to 620,
    // the folded height is 499 - 100 = 399 and the open one 632 - 100 = 532.
    const int bottom = m_bAdvanced ? box.bottom + 12 : box.top - 1;
    MoveWindow(dialog.left, dialog.top, dialog.Width(), bottom - dialog.top);
    Invalidate();
}

void CTransDoorWinDlg::OnAdvanced() {
    m_bAdvanced = m_bAdvanced ? 0 : 1;
    LayoutAdvanced();
}

void CTransDoorWinDlg::OnUndefinedRadio() {
    ApplyRadioStates();
}

void CTransDoorWinDlg::OnHoleRadio() {
    ApplyRadioStates();
    SetOkState();
}

void CTransDoorWinDlg::OnPickLabelLayers() {
    Parts::PickLayers(*this, m_listText, m_pickText, L"选择需转化的门窗标注:");
    SetOkState();
}

void CTransDoorWinDlg::OnDeleteLabelLayers() {
    Parts::DeleteLayers(m_listText, m_pickText, m_btnDelText);
    SetOkState();
}

void CTransDoorWinDlg::OnLabelSelChanged() {
    CPickUpManage::SetDelButtonState(m_listText, m_btnDelText);
}

void CTransDoorWinDlg::OnPickEdgeLayers() {
    Parts::PickLayers(*this, m_listLine, m_pickLine, L"选择需转化的门窗边线:");
    SetOkState();
}

void CTransDoorWinDlg::OnDeleteEdgeLayers() {
    Parts::DeleteLayers(m_listLine, m_pickLine, m_btnDelLine);
    SetOkState();
}

void CTransDoorWinDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLine, m_btnDelLine);
}

void CTransDoorWinDlg::OnRangeChanged() {
    Parts::ApplyRange(m_comboRange, m_selSet);
}

void CTransDoorWinDlg::OnSelRange() {
    Parts::PickRange(*this, m_comboRange, m_selSet);
}

void CTransDoorWinDlg::OnOK() {
    // Repeats the rule of SetOkState against the pick-ups themselves; a refused exchange leaves
    // the dialog open as well.
    if (!UpdateData(TRUE) || m_pickLine.GetLayers().IsEmpty() ||
        (m_nHoleRadio != 0 && m_pickText.GetLayers().IsEmpty()))
        return;
    if (m_pickText.GetLayers().GetSize() + m_pickLine.GetLayers().GetSize() > 0)
        SaveSettings();
    // EndDialog hides the dialog and marks its modal loop to end, but the object lives on, so the
    // recognition below can still use the members inside this handler.
    EndDialog(IDOK);
    CProgressWnd_Control progress;
    CProgressWnd_Control::CProgressInfo info;
    info.SetText(L"正在转化门窗...");
    progress.SetProgressInfo(info);
    CDoorWinRecognise recogniser;
    recogniser.Recognise(m_pickText, m_pickLine, m_selSet, m_nUndefRadio, m_strDoorId, m_strWinId,
                         m_nHoleRadio, m_nHoleHeight);
}
