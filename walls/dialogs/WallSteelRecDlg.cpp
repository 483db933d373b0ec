/*
 * Gathers the settings for recognising shear walls and starts the conversion itself when
 * confirmed. The wall parameters live in m_arrParams and are shown row by row through
 * WallParamList; the label layers live in m_pickName, and the range in m_selSet. These members
 * outlast a single showing, so OnInitDialog rebuilds the controls from them. OnOK then picks
 * between naming walls by their labels and a plain conversion, depending on whether there are
 * label layers.
 */
#include "walls/dialogs/WallSteelRecDlg.h"

#include "ed/Prompts.h"
#include "services/RecogniseComFun.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "walls/WallRecManage.h"
#include "walls/dialogs/WallParamList.h"
#include "walls/dialogs/WallSetDlg.h"

// Controls of template 234.
namespace {
constexpr int IDC_STEEL_RANGE = 210;      // combo: "整个图形", "当前选择"
constexpr int IDC_STEEL_RANGE_SEL = 211;  // "sel"
constexpr int IDC_STEEL_PICK_MERGE = 242; // "图中量取": the merge distance
constexpr int IDC_STEEL_MERGE = 253;      // edit: the merge distance, mm
constexpr int IDC_STEEL_WALLS = 264;      // list control: the wall parameters
constexpr int IDC_STEEL_ADD_WALL = 265;   // "添加"
constexpr int IDC_STEEL_DEL_WALL = 266;   // "删除"
constexpr int IDC_STEEL_MOD_WALL = 267;   // "修改"
constexpr int IDC_STEEL_PICK_NAME = 269;  // "提取": the wall-name label layers
constexpr int IDC_STEEL_DEL_NAME = 270;   // "删除"
constexpr int IDC_STEEL_WALL_ID = 319;    // edit "墙标示符:"
constexpr int IDC_STEEL_NAMES = 320;      // list: the wall-name label layers
} // namespace

BEGIN_MESSAGE_MAP(CWallSteelRecDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_STEEL_ADD_WALL, &CWallSteelRecDlg::OnButtonAdd)
ON_BN_CLICKED(IDC_STEEL_DEL_WALL, &CWallSteelRecDlg::OnButtonDel)
ON_BN_CLICKED(IDC_STEEL_MOD_WALL, &CWallSteelRecDlg::OnButtonModify)
ON_BN_CLICKED(IDC_STEEL_PICK_MERGE, &CWallSteelRecDlg::OnButtonPicklength)
ON_BN_CLICKED(IDC_STEEL_RANGE_SEL, &CWallSteelRecDlg::OnButtonSelrange)
ON_CBN_SELCHANGE(IDC_STEEL_RANGE, &CWallSteelRecDlg::OnSelchangeComboRange)
ON_BN_CLICKED(IDC_STEEL_PICK_NAME, &CWallSteelRecDlg::OnButtonSeldwlayer)
ON_BN_CLICKED(IDC_STEEL_DEL_NAME, &CWallSteelRecDlg::OnButtonDeldwlayer)
ON_LBN_SELCHANGE(IDC_STEEL_NAMES, &CWallSteelRecDlg::OnSelchangeListSbllayer)
END_MESSAGE_MAP()

CWallSteelRecDlg::CWallSteelRecDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// The array holds plain pointers to records made by WallParamList::Add, so they must be deleted
// explicitly.
CWallSteelRecDlg::~CWallSteelRecDlg() {
    m_arrParams.DeleteAll();
}

void CWallSteelRecDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STEEL_WALLS, m_listWalls);
    DDX_Control(dx, IDC_STEEL_NAMES, m_listName);
    DDX_Control(dx, IDC_STEEL_DEL_NAME, m_btnDelName);
    DDX_Control(dx, IDC_STEEL_RANGE, m_comboRange);
    DDX_Control(dx, IDC_STEEL_RANGE_SEL, m_btnSel);
    DDX_Text(dx, IDC_STEEL_WALL_ID, m_strWallId);
    DDX_Text(dx, IDC_STEEL_MERGE, m_nMergeDist);
}

void CWallSteelRecDlg::InitHead() {
    kx::walls::WallParamList::InitColumns(m_listWalls);
}

// An index outside the array or an empty slot is ignored.
void CWallSteelRecDlg::ModifyWallParam(int index) {
    if (index >= 0 && index < m_arrParams.length() && m_arrParams[index])
        kx::walls::WallParamList::SetRow(m_listWalls, index, *m_arrParams[index]);
}

BOOL CWallSteelRecDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    InitHead();
    m_btnSel.AutoLoad();
    // Adds the whole-drawing entry just when the template supplies none, so that index 0 exists
    // for the selection below.
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    // The range starts again at the whole drawing on each showing, while parameters and label
    // layers are kept. The combo and the selection set are reset together so that they agree.
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);
    CPickUpManage::SetPickLayers(m_listName, m_pickName);
    kx::walls::WallParamList::Fill(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
    return TRUE;
}

void CWallSteelRecDlg::OnButtonAdd() {
    // Only the three concrete types are offered for a new wall. The result can be ignored: after a
    // cancel the array is unchanged, and the button state comes out as before.
    kx::walls::WallParamList::Add(this, m_listWalls, m_arrParams, CWallSetDlg::kModeSteel);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

void CWallSteelRecDlg::OnButtonDel() {
    kx::walls::WallParamList::Delete(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

// A change keeps the number of parameters, so the convert button needs no update.
void CWallSteelRecDlg::OnButtonModify() {
    kx::walls::WallParamList::Modify(this, m_listWalls, m_arrParams);
}

void CWallSteelRecDlg::OnButtonPicklength() {
    // Besides the merge distance this saves the wall identifier. Without it, the UpdateData(FALSE)
    // below would overwrite freshly typed text with the old member value.
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    CRecogniseComFun::PickUpDist(m_nMergeDist, L"\n请输入厚度:");
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CWallSteelRecDlg::OnButtonSelrange() {
    // A false result closes the whole dialog as cancelled.
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CWallSteelRecDlg::OnSelchangeComboRange() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CWallSteelRecDlg::OnButtonSeldwlayer() {
    BeginEditorCommand();
    CPickUpManage::PickEntity(m_listName, m_pickName, L"选择墙标注:");
    CompleteEditorCommand();
    CPickUpManage::SetDelButtonState(m_listName, m_btnDelName);
}

void CWallSteelRecDlg::OnButtonDeldwlayer() {
    CPickUpManage::DeleteCurSelLayer(m_listName, m_pickName);
    CPickUpManage::SetDelButtonState(m_listName, m_btnDelName);
}

void CWallSteelRecDlg::OnSelchangeListSbllayer() {
    CPickUpManage::SetDelButtonState(m_listName, m_btnDelName);
}

void CWallSteelRecDlg::OnOK() {
    // Without parameters there is nothing to convert, and with text that the exchange rejects the
    // members would not match the screen; in both cases the dialog stays open.
    if (m_arrParams.isEmpty() || !UpdateData(TRUE))
        return;
    // EndDialog just marks the dialog for closing; it goes once this handler returns. The
    // conversion below therefore still runs inside DoModal, with the members intact.
    EndDialog(IDOK);
    CProgressWnd_Control progress;
    CProgressWnd_Control::CProgressInfo info;
    info.SetText(L"正在转化墙...");
    progress.SetProgressInfo(info);
    CWallRecManage manager;
    CArray<CGeEdge> edges;
    if (!m_pickName.GetLayers().IsEmpty()) {
        // The labels are sought in the same range as the walls, but restricted to the picked
        // layers. A separate set keeps that layer filter out of m_selSet.
        CRecogniseSelSet names;
        names.SetSelType(m_selSet.GetSelType());
        names.SetSelIds(m_selSet.GetSelIds());
        names.SetSelLayers(&m_pickName.GetLayers());
        manager.DoTransByName(m_arrParams, m_selSet, &names, m_strWallId, m_nMergeDist, edges);
    } else {
        // Without label layers the identifier plays no part, and an empty string is passed for the
        // name.
        manager.DoTrans(m_arrParams, m_selSet, nullptr, 0, m_nMergeDist, edges, nullptr, CString());
    }
}
