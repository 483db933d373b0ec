#include "walls/dialogs/VqTransDWDlg.h"

#include "ed/Prompts.h"
#include "mfc/AfxExt.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "walls/dialogs/OpeningDialogParts.h"
#include "walls/openings/DoorWinRecognise.h"

// Controls of template 227.
namespace {
constexpr int IDC_VQDW_EDGES = 203;       // list: the door and window edge layers
constexpr int IDC_VQDW_PICK_EDGE = 204;   // "提取"
constexpr int IDC_VQDW_DEL_EDGE = 205;    // "删除"
constexpr int IDC_VQDW_RANGE = 210;       // combo: "整个图形", "当前选择"
constexpr int IDC_VQDW_RANGE_SEL = 211;   // "sel"
constexpr int IDC_VQDW_DOOR_HEIGHT = 302; // edit "门高"
constexpr int IDC_VQDW_WIN_HEIGHT = 303;  // edit "窗高"
using Parts = kx::walls::OpeningDialogParts;
} // namespace

BEGIN_MESSAGE_MAP(CVqTransDWDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_VQDW_PICK_EDGE, &CVqTransDWDlg::OnPickEdgeLayers)
ON_BN_CLICKED(IDC_VQDW_DEL_EDGE, &CVqTransDWDlg::OnDeleteEdgeLayers)
ON_LBN_SELCHANGE(IDC_VQDW_EDGES, &CVqTransDWDlg::OnEdgeSelChanged)
ON_CBN_SELCHANGE(IDC_VQDW_RANGE, &CVqTransDWDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_VQDW_RANGE_SEL, &CVqTransDWDlg::OnSelRange)
END_MESSAGE_MAP()

CVqTransDWDlg::CVqTransDWDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CVqTransDWDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VQDW_EDGES, m_listLine);
    DDX_Control(dx, IDC_VQDW_DEL_EDGE, m_btnDelLine);
    DDX_Control(dx, IDC_VQDW_RANGE, m_comboRange);
    DDX_Control(dx, IDC_VQDW_RANGE_SEL, m_btnSel);
    DDX_Text(dx, IDC_VQDW_DOOR_HEIGHT, m_nDoorHeight);
    DDX_Text(dx, IDC_VQDW_WIN_HEIGHT, m_nWindowHeight);
}

BOOL CVqTransDWDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    Parts::InitRange(m_comboRange, m_selSet);
    Parts::ShowLayers(m_listLine, m_pickLine);
    SetOkState();
    return TRUE;
}

void CVqTransDWDlg::SetOkState() {
    UpdateData(TRUE);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_listLine.GetCount() > 0);
}

void CVqTransDWDlg::OnPickEdgeLayers() {
    Parts::PickLayers(*this, m_listLine, m_pickLine, L"选择需转化的门窗边线:");
    SetOkState();
}

void CVqTransDWDlg::OnDeleteEdgeLayers() {
    Parts::DeleteLayers(m_listLine, m_pickLine, m_btnDelLine);
    SetOkState();
}

void CVqTransDWDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLine, m_btnDelLine);
}

void CVqTransDWDlg::OnRangeChanged() {
    Parts::ApplyRange(m_comboRange, m_selSet);
}

void CVqTransDWDlg::OnSelRange() {
    Parts::PickRange(*this, m_comboRange, m_selSet);
}

void CVqTransDWDlg::OnOK() {
    if (!UpdateData(TRUE) || m_pickLine.GetLayers().IsEmpty())
        return;
    EndDialog(IDOK);
    CProgressWnd_Control progress;
    CProgressWnd_Control::CProgressInfo info;
    info.SetText(L"正在转化门窗...");
    progress.SetProgressInfo(info);
    CDoorWinRecognise recogniser;
    recogniser.RecogniseNoSymbol(m_pickLine, m_selSet, static_cast<int>(m_nDoorHeight),
                                 static_cast<int>(m_nWindowHeight));
}
