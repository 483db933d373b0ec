#include "slabs/TransBoardDlg.h"

#include "services/Ini.h"
#include "services/RecogniseComFun.h"

// Controls of template 249.
namespace {
constexpr int IDC_BOARD_LAYERS = 200;    // list box: the annotation layers
constexpr int IDC_BOARD_PICK = 201;      // "提取"
constexpr int IDC_BOARD_DELETE = 202;    // "删除"
constexpr int IDC_BOARD_RANGE = 210;     // combo: "整个图形", "当前选择"
constexpr int IDC_BOARD_RANGE_SEL = 211; // "sel": select the objects of the range
constexpr int IDC_BOARD_THICKNESS = 318; // edit: the default thickness, mm

constexpr const wchar_t* kPickUpName = L"板标注";
constexpr const wchar_t* kSection = L"BoardSection";
constexpr const wchar_t* kThicknessKey = L"DefBoardHeight";
} // namespace

BEGIN_MESSAGE_MAP(CTransBoardDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_BOARD_RANGE, &CTransBoardDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_BOARD_RANGE_SEL, &CTransBoardDlg::OnSelRange)
ON_BN_CLICKED(IDC_BOARD_PICK, &CTransBoardDlg::OnPickLayers)
ON_BN_CLICKED(IDC_BOARD_DELETE, &CTransBoardDlg::OnDeleteLayers)
ON_LBN_SELCHANGE(IDC_BOARD_LAYERS, &CTransBoardDlg::OnLayerSelChanged)
END_MESSAGE_MAP()

CTransBoardDlg::CTransBoardDlg(CWnd* parent) : CAcUiDialog(IDD, parent), m_pickUp(kPickUpName) {}

void CTransBoardDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BOARD_LAYERS, m_listLayers);
    DDX_Control(dx, IDC_BOARD_DELETE, m_btnDelete);
    DDX_Control(dx, IDC_BOARD_RANGE, m_comboRange);
    DDX_Control(dx, IDC_BOARD_RANGE_SEL, m_btnSel);
    DDX_Text(dx, IDC_BOARD_THICKNESS, m_nThickness);
    // A slab needs a thickness; below the least one the default stands for none.
    DDV_MinMaxInt(dx, m_nThickness, kMinThickness, kMaxThickness);
}

BOOL CTransBoardDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    // A template holds no list items: the first one is added here.
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);

    CString path;
    if (CPickUpManage::GetFile(path)) {
        const int saved = CIni(path).GetInt(kSection, kThicknessKey, kDefaultThickness, 10);
        // A value no one could have typed here is a damaged file: start afresh.
        m_nThickness = saved >= kMinThickness && saved <= kMaxThickness ? saved : kDefaultThickness;
        UpdateData(FALSE);
    }
    m_pickUp.ReadData();
    CPickUpManage::SetPickLayers(m_listLayers, m_pickUp);
    return TRUE;
}

void CTransBoardDlg::OnOK() {
    // A thickness that does not pass keeps the dialog open, and nothing is saved.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    m_pickUp.SaveData();
    CString path;
    if (CPickUpManage::GetFile(path))
        CIni(path).WriteInt(kSection, kThicknessKey, m_nThickness, 10);
}

void CTransBoardDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CTransBoardDlg::OnSelRange() {
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CTransBoardDlg::OnPickLayers() {
    BeginEditorCommand();
    CPickUpManage::PickEntity(m_listLayers, m_pickUp, L"选择需转化的板标注:");
    CompleteEditorCommand();
}

void CTransBoardDlg::OnDeleteLayers() {
    CPickUpManage::DeleteCurSelLayer(m_listLayers, m_pickUp);
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDelete);
}

void CTransBoardDlg::OnLayerSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDelete);
}
