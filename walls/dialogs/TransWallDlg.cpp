#include "walls/dialogs/TransWallDlg.h"

#include "ed/Prompts.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseComFun.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "walls/WallOlder.h"
#include "walls/dialogs/WallParamList.h"
#include "walls/dialogs/WallSetDlg.h"

// Controls of template 215.
namespace {
constexpr int IDC_WALLONLY_RANGE = 210;        // combo: "整个图形", "当前选择"
constexpr int IDC_WALLONLY_RANGE_SEL = 211;    // "sel"
constexpr int IDC_WALLONLY_PICK_MERGE = 242;   // "图中量取": the merge distance
constexpr int IDC_WALLONLY_PICK_CLOSING = 243; // "图中量取": the closing distance (hidden)
constexpr int IDC_WALLONLY_MERGE = 253;        // edit: the merge distance, mm
constexpr int IDC_WALLONLY_CLOSING = 254;      // edit: the closing distance (hidden)
constexpr int IDC_WALLONLY_WALLS = 264;        // list control: the wall parameters
constexpr int IDC_WALLONLY_ADD_WALL = 265;     // "添加"
constexpr int IDC_WALLONLY_DEL_WALL = 266;     // "删除"
constexpr int IDC_WALLONLY_MOD_WALL = 267;     // "修改"
constexpr int IDC_WALLONLY_OPENINGS = 268;     // list: the opening edge layers
constexpr int IDC_WALLONLY_PICK_OPENING = 269; // "提取"
constexpr int IDC_WALLONLY_DEL_OPENING = 270;  // "删除"
} // namespace

BEGIN_MESSAGE_MAP(CTransWallDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_WALLONLY_PICK_MERGE, &CTransWallDlg::OnPickMergeDistance)
ON_BN_CLICKED(IDC_WALLONLY_PICK_CLOSING, &CTransWallDlg::OnPickClosingDistance)
ON_CBN_SELCHANGE(IDC_WALLONLY_RANGE, &CTransWallDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_WALLONLY_RANGE_SEL, &CTransWallDlg::OnSelRange)
ON_BN_CLICKED(IDC_WALLONLY_ADD_WALL, &CTransWallDlg::OnAddWall)
ON_BN_CLICKED(IDC_WALLONLY_DEL_WALL, &CTransWallDlg::OnDeleteWall)
ON_BN_CLICKED(IDC_WALLONLY_MOD_WALL, &CTransWallDlg::OnModifyWall)
ON_BN_CLICKED(IDC_WALLONLY_PICK_OPENING, &CTransWallDlg::OnPickOpeningLayers)
ON_BN_CLICKED(IDC_WALLONLY_DEL_OPENING, &CTransWallDlg::OnDeleteOpeningLayers)
ON_LBN_SELCHANGE(IDC_WALLONLY_OPENINGS, &CTransWallDlg::OnOpeningSelChanged)
END_MESSAGE_MAP()

CTransWallDlg::CTransWallDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {
    const CTolerance& tol = *CRecigniseManage::Instance()->GetTolerance();
    m_nMergeDist = static_cast<int>(tol.WallUniteMaxLen());
    m_nClosingDist = static_cast<int>(tol.WallCalPillarLen());
}

CTransWallDlg::~CTransWallDlg() {
    m_arrParams.DeleteAll();
}

void CTransWallDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WALLONLY_WALLS, m_listWalls);
    DDX_Control(dx, IDC_WALLONLY_OPENINGS, m_listOpening);
    DDX_Control(dx, IDC_WALLONLY_DEL_OPENING, m_btnDelOpening);
    DDX_Control(dx, IDC_WALLONLY_RANGE, m_comboRange);
    DDX_Control(dx, IDC_WALLONLY_RANGE_SEL, m_btnSel);
    DDX_Text(dx, IDC_WALLONLY_MERGE, m_nMergeDist);
    DDX_Text(dx, IDC_WALLONLY_CLOSING, m_nClosingDist);
    DDV_MinMaxInt(dx, m_nClosingDist, 0, kMaxClosingDistance);
}

BOOL CTransWallDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    kx::walls::WallParamList::InitColumns(m_listWalls);
    m_btnSel.AutoLoad();
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);
    kx::walls::WallParamList::Fill(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
    CPickUpManage::SetPickLayers(m_listOpening, m_pickOpening);
    return TRUE;
}

void CTransWallDlg::PickDistance(int& value) {
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    CRecogniseComFun::PickUpDist(value, L"\n请输入厚度:");
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CTransWallDlg::OnPickMergeDistance() {
    PickDistance(m_nMergeDist);
}

void CTransWallDlg::OnPickClosingDistance() {
    PickDistance(m_nClosingDist);
}

void CTransWallDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CTransWallDlg::OnSelRange() {
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CTransWallDlg::OnAddWall() {
    kx::walls::WallParamList::Add(this, m_listWalls, m_arrParams, CWallSetDlg::kModeCatalogue);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

void CTransWallDlg::OnDeleteWall() {
    kx::walls::WallParamList::Delete(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

void CTransWallDlg::OnModifyWall() {
    kx::walls::WallParamList::Modify(this, m_listWalls, m_arrParams);
}

void CTransWallDlg::OnPickOpeningLayers() {
    BeginEditorCommand();
    CPickUpManage::PickEntity(m_listOpening, m_pickOpening, L"选择门窗洞边线:");
    CompleteEditorCommand();
    CPickUpManage::SetDelButtonState(m_listOpening, m_btnDelOpening);
}

void CTransWallDlg::OnDeleteOpeningLayers() {
    CPickUpManage::DeleteCurSelLayer(m_listOpening, m_pickOpening);
    CPickUpManage::SetDelButtonState(m_listOpening, m_btnDelOpening);
}

void CTransWallDlg::OnOpeningSelChanged() {
    CPickUpManage::SetDelButtonState(m_listOpening, m_btnDelOpening);
}

void CTransWallDlg::OnOK() {
    if (!UpdateData(TRUE) || m_arrParams.isEmpty())
        return;
    EndDialog(IDOK);
    CProgressWnd_Control progress;
    CProgressWnd_Control::CProgressInfo info;
    info.SetText(L"正在转化墙...");
    progress.SetProgressInfo(info);
    CWallRecognise run;
    if (m_pickOpening.GetLayers().IsEmpty()) {
        run.Recognise(m_arrParams, m_selSet, m_nMergeDist, nullptr, m_nClosingDist);
        return;
    }
    CRecogniseSelSet openings;
    openings.SetSelType(m_selSet.GetSelType());
    openings.SetSelIds(m_selSet.GetSelIds());
    openings.SetSelLayers(&m_pickOpening.GetLayers());
    run.Recognise(m_arrParams, m_selSet, m_nMergeDist, &openings, m_nClosingDist);
}
