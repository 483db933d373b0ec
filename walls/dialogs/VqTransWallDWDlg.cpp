#include "walls/dialogs/VqTransWallDWDlg.h"

#include "ed/Prompts.h"
#include "mfc/AfxExt.h"
#include "services/RecogniseComFun.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "walls/WallRecManage.h"
#include "walls/dialogs/OpeningDialogParts.h"
#include "walls/dialogs/WallParamList.h"
#include "walls/dialogs/WallSetDlg.h"
#include "walls/openings/DoorWinRecognise.h"

// Controls of template 226.
namespace {
constexpr int IDC_VQWDW_EDGES = 203;       // list: the door and window edge layers
constexpr int IDC_VQWDW_PICK_EDGE = 204;   // "提取"
constexpr int IDC_VQWDW_DEL_EDGE = 205;    // "删除"
constexpr int IDC_VQWDW_RANGE = 210;       // combo: "整个图形", "当前选择"
constexpr int IDC_VQWDW_RANGE_SEL = 211;   // "sel"
constexpr int IDC_VQWDW_PICK_MERGE = 242;  // "图中量取": the merge distance
constexpr int IDC_VQWDW_MERGE = 253;       // edit: the merge distance, mm
constexpr int IDC_VQWDW_WALLS = 264;       // list control: the wall parameters
constexpr int IDC_VQWDW_ADD_WALL = 265;    // "添加"
constexpr int IDC_VQWDW_DEL_WALL = 266;    // "删除"
constexpr int IDC_VQWDW_MOD_WALL = 267;    // "修改"
constexpr int IDC_VQWDW_TRANS_DW = 280;    // check "同时转化门窗"
constexpr int IDC_VQWDW_DOOR_HEIGHT = 302; // edit "门高"
constexpr int IDC_VQWDW_WIN_HEIGHT = 303;  // edit "窗高"
using Parts = kx::walls::OpeningDialogParts;
} // namespace

BEGIN_MESSAGE_MAP(CVqTransWallDWDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_VQWDW_PICK_MERGE, &CVqTransWallDWDlg::OnPickMergeDistance)
ON_CBN_SELCHANGE(IDC_VQWDW_RANGE, &CVqTransWallDWDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_VQWDW_RANGE_SEL, &CVqTransWallDWDlg::OnSelRange)
ON_BN_CLICKED(IDC_VQWDW_ADD_WALL, &CVqTransWallDWDlg::OnAddWall)
ON_BN_CLICKED(IDC_VQWDW_DEL_WALL, &CVqTransWallDWDlg::OnDeleteWall)
ON_BN_CLICKED(IDC_VQWDW_MOD_WALL, &CVqTransWallDWDlg::OnModifyWall)
ON_BN_CLICKED(IDC_VQWDW_TRANS_DW, &CVqTransWallDWDlg::OnTransOpenings)
ON_BN_CLICKED(IDC_VQWDW_PICK_EDGE, &CVqTransWallDWDlg::OnPickEdgeLayers)
ON_BN_CLICKED(IDC_VQWDW_DEL_EDGE, &CVqTransWallDWDlg::OnDeleteEdgeLayers)
ON_LBN_SELCHANGE(IDC_VQWDW_EDGES, &CVqTransWallDWDlg::OnEdgeSelChanged)
END_MESSAGE_MAP()

CVqTransWallDWDlg::CVqTransWallDWDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CVqTransWallDWDlg::~CVqTransWallDWDlg() {
    m_arrParams.DeleteAll();
}

void CVqTransWallDWDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VQWDW_WALLS, m_listWalls);
    DDX_Control(dx, IDC_VQWDW_EDGES, m_listLine);
    DDX_Control(dx, IDC_VQWDW_DEL_EDGE, m_btnDelLine);
    DDX_Control(dx, IDC_VQWDW_RANGE, m_comboRange);
    DDX_Control(dx, IDC_VQWDW_RANGE_SEL, m_btnSel);
    DDX_Check(dx, IDC_VQWDW_TRANS_DW, m_nTransDW);
    DDX_Text(dx, IDC_VQWDW_DOOR_HEIGHT, m_nDoorHeight);
    DDX_Text(dx, IDC_VQWDW_WIN_HEIGHT, m_nWindowHeight);
    DDX_Text(dx, IDC_VQWDW_MERGE, m_nMergeDist);
}

BOOL CVqTransWallDWDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    Parts::InitRange(m_comboRange, m_selSet);
    ApplyHeightStates();
    kx::walls::WallParamList::InitColumns(m_listWalls);
    kx::walls::WallParamList::Fill(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
    Parts::ShowLayers(m_listLine, m_pickLine);
    return TRUE;
}

void CVqTransWallDWDlg::ApplyHeightStates() {
    for (int id : {IDC_VQWDW_DOOR_HEIGHT, IDC_VQWDW_WIN_HEIGHT})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(m_nTransDW != 0);
}

void CVqTransWallDWDlg::OnTransOpenings() {
    const int before = m_nTransDW;
    if (!UpdateData(TRUE))
        return;
    if (before != m_nTransDW)
        ApplyHeightStates();
}

void CVqTransWallDWDlg::OnAddWall() {
    kx::walls::WallParamList::Add(this, m_listWalls, m_arrParams, CWallSetDlg::kModeCatalogue);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

void CVqTransWallDWDlg::OnDeleteWall() {
    kx::walls::WallParamList::Delete(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

void CVqTransWallDWDlg::OnModifyWall() {
    kx::walls::WallParamList::Modify(this, m_listWalls, m_arrParams);
}

void CVqTransWallDWDlg::OnPickEdgeLayers() {
    Parts::PickLayers(*this, m_listLine, m_pickLine, L"选择门窗边线:");
    CPickUpManage::SetDelButtonState(m_listLine, m_btnDelLine);
}

void CVqTransWallDWDlg::OnDeleteEdgeLayers() {
    Parts::DeleteLayers(m_listLine, m_pickLine, m_btnDelLine);
}

void CVqTransWallDWDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLine, m_btnDelLine);
}

void CVqTransWallDWDlg::OnPickMergeDistance() {
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    CRecogniseComFun::PickUpDist(m_nMergeDist, L"\n请输入厚度:");
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CVqTransWallDWDlg::OnRangeChanged() {
    Parts::ApplyRange(m_comboRange, m_selSet);
}

void CVqTransWallDWDlg::OnSelRange() {
    Parts::PickRange(*this, m_comboRange, m_selSet);
    if (acedIsInputPending())
        OnCancel();
}

void CVqTransWallDWDlg::OnOK() {
    if (m_arrParams.isEmpty() || !UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    CProgressWnd_Control progress;
    CProgressWnd_Control::CProgressInfo info;
    info.SetText(L"正在转化墙...");
    progress.SetProgressInfo(info);
    CWallRecManage manager;
    CArray<CGeEdge> edges;
    if (m_pickLine.GetLayers().IsEmpty()) {
        manager.DoTrans(m_arrParams, m_selSet, nullptr, 0, m_nMergeDist, edges, nullptr, CString());
        return;
    }
    CRecogniseSelSet openings;
    openings.SetSelType(m_selSet.GetSelType());
    openings.SetSelIds(m_selSet.GetSelIds());
    openings.SetSelLayers(&m_pickLine.GetLayers());
    manager.DoTrans(m_arrParams, m_selSet, &openings, m_nTransDW, m_nMergeDist, edges, nullptr, CString());
    if (!m_nTransDW)
        return;
    CDoorWinRecognise recogniser;
    recogniser.SetJambEdges(edges);
    recogniser.RecogniseNoSymbol(m_pickLine, openings, static_cast<int>(m_nDoorHeight),
                                 static_cast<int>(m_nWindowHeight));
}
