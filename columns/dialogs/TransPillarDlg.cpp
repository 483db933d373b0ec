#include "columns/dialogs/TransPillarDlg.h"

#include "ed/Prompts.h"
#include "gateway/DataAccess.h"
#include "services/RecogniseComFun.h"
#include "suite/LogicDataLib/LogicUIFunction.h"
#include "suite/LogicDataLib/ProgressWnd.h"

// Controls of template 203.
namespace {
constexpr int IDC_OLD_PILLAR_LABELS = 200;        // list: the label layers
constexpr int IDC_OLD_PILLAR_LABELS_PICK = 201;   // "提取"
constexpr int IDC_OLD_PILLAR_LABELS_DELETE = 202; // "删除"
constexpr int IDC_OLD_PILLAR_EDGES = 203;         // list: the edge layers
constexpr int IDC_OLD_PILLAR_EDGES_PICK = 204;    // "提取"
constexpr int IDC_OLD_PILLAR_EDGES_DELETE = 205;  // "删除"
constexpr int IDC_OLD_PILLAR_CONVERT = 206;       // "转化"
constexpr int IDC_OLD_PILLAR_CANCEL = 207;        // "取消"
constexpr int IDC_OLD_PILLAR_RANGE = 210;         // combo: "整个图形", "当前选择"
constexpr int IDC_OLD_PILLAR_RANGE_SEL = 211;     // "sel"
constexpr int IDC_OLD_PILLAR_TYPE = 212;          // combo "类型选择": the column types
constexpr int IDC_OLD_PILLAR_IDENTIFIER = 214;    // editable combo "标识符"
constexpr int IDC_OLD_PILLAR_NOT_MATCHING = 215;  // combo "不符合标识柱": "转化", "不转化"
} // namespace

BEGIN_MESSAGE_MAP(CTransPillarDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_OLD_PILLAR_RANGE, &CTransPillarDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_OLD_PILLAR_RANGE_SEL, &CTransPillarDlg::OnSelRange)
ON_BN_CLICKED(IDC_OLD_PILLAR_LABELS_PICK, &CTransPillarDlg::OnPickLabels)
ON_BN_CLICKED(IDC_OLD_PILLAR_LABELS_DELETE, &CTransPillarDlg::OnDeleteLabels)
ON_LBN_SELCHANGE(IDC_OLD_PILLAR_LABELS, &CTransPillarDlg::OnLabelSelChanged)
ON_BN_CLICKED(IDC_OLD_PILLAR_EDGES_PICK, &CTransPillarDlg::OnPickEdges)
ON_BN_CLICKED(IDC_OLD_PILLAR_EDGES_DELETE, &CTransPillarDlg::OnDeleteEdges)
ON_LBN_SELCHANGE(IDC_OLD_PILLAR_EDGES, &CTransPillarDlg::OnEdgeSelChanged)
ON_CBN_SELCHANGE(IDC_OLD_PILLAR_NOT_MATCHING, &CTransPillarDlg::OnNotMatchingChanged)
ON_BN_CLICKED(IDC_OLD_PILLAR_CONVERT, &CTransPillarDlg::OnConvert)
ON_BN_CLICKED(IDC_OLD_PILLAR_CANCEL, &CTransPillarDlg::OnCancelClicked)
END_MESSAGE_MAP()

CTransPillarDlg::CTransPillarDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CTransPillarDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OLD_PILLAR_TYPE, m_comboType);
    DDX_Control(dx, IDC_OLD_PILLAR_RANGE, m_comboRange);
    DDX_Control(dx, IDC_OLD_PILLAR_IDENTIFIER, m_comboIdentifier);
    DDX_Control(dx, IDC_OLD_PILLAR_NOT_MATCHING, m_comboNotMatching);
    DDX_Control(dx, IDC_OLD_PILLAR_RANGE_SEL, m_btnSel);
    DDX_Control(dx, IDC_OLD_PILLAR_LABELS, m_listLabels);
    DDX_Control(dx, IDC_OLD_PILLAR_EDGES, m_listEdges);
    DDX_Control(dx, IDC_OLD_PILLAR_LABELS_DELETE, m_btnDeleteLabels);
    DDX_Control(dx, IDC_OLD_PILLAR_EDGES_DELETE, m_btnDeleteEdges);
    DDX_Control(dx, IDC_OLD_PILLAR_CONVERT, m_btnConvert);
    DDX_CBString(dx, IDC_OLD_PILLAR_IDENTIFIER, m_strIdentifier);
    DDX_CBIndex(dx, IDC_OLD_PILLAR_NOT_MATCHING, m_nNotMatching);
    if (dx->m_bSaveAndValidate && m_comboType.GetCurSel() >= 0)
        m_nTypeIndex = m_comboType.GetCurSel();
}

BOOL CTransPillarDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);

    // A template holds no items: the lists are filled at each opening.
    m_comboType.ResetContent();
    CStringArray names;
    CDataAccess::Instance()->GetPillarNames(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_comboType.AddString(names[i]);
    if (m_comboType.GetCount() > 0)
        m_comboType.SetCurSel(m_nTypeIndex >= 0 && m_nTypeIndex < m_comboType.GetCount() ? m_nTypeIndex : 0);
    if (m_comboIdentifier.GetCount() == 0)
        for (const wchar_t* identifier : kIdentifiers)
            m_comboIdentifier.AddString(identifier);
    m_comboIdentifier.SetWindowText(m_strIdentifier);
    if (m_comboNotMatching.GetCount() == 0) {
        m_comboNotMatching.AddString(L"转化");
        m_comboNotMatching.AddString(L"不转化");
    }
    m_comboNotMatching.SetCurSel(m_nNotMatching == 1 ? 1 : 0);
    UpdateData(TRUE);

    CPickUpManage::SetPickLayers(m_listLabels, m_pickLabel);
    CPickUpManage::SetPickLayers(m_listEdges, m_pickEdge);
    UpdateConvertButton();
    return TRUE;
}

CString CTransPillarDlg::TypeName() const {
    CString name;
    const int index = m_comboType.GetCurSel();
    if (index >= 0)
        m_comboType.GetLBText(index, name);
    return name;
}

void CTransPillarDlg::UpdateConvertButton() {
    m_btnConvert.EnableWindow(m_listEdges.GetCount() > 0);
}

void CTransPillarDlg::PickLayers(CListBox& list, CPickUpManage& picker, const wchar_t* prompt) {
    CString text;
    text.Format(prompt, TypeName().GetString());
    BeginEditorCommand();
    CPickUpManage::PickEntity(list, picker, text);
    CompleteEditorCommand();
    UpdateConvertButton();
}

void CTransPillarDlg::DeleteLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton) {
    CPickUpManage::DeleteCurSelLayer(list, picker);
    CPickUpManage::SetDelButtonState(list, deleteButton);
    UpdateConvertButton();
}

void CTransPillarDlg::OnPickLabels() {
    PickLayers(m_listLabels, m_pickLabel, L"选择需转化的%s标注:");
}

void CTransPillarDlg::OnDeleteLabels() {
    DeleteLayers(m_listLabels, m_pickLabel, m_btnDeleteLabels);
}

void CTransPillarDlg::OnLabelSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLabels, m_btnDeleteLabels);
}

void CTransPillarDlg::OnPickEdges() {
    PickLayers(m_listEdges, m_pickEdge, L"选择需转化的%s边线:");
}

void CTransPillarDlg::OnDeleteEdges() {
    DeleteLayers(m_listEdges, m_pickEdge, m_btnDeleteEdges);
}

void CTransPillarDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listEdges, m_btnDeleteEdges);
}

void CTransPillarDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CTransPillarDlg::OnSelRange() {
    UpdateData(TRUE);
    BeginEditorCommand();
    if (CRecogniseComFun::SelRange(m_selSet, m_comboRange))
        UpdateData(FALSE);
    CompleteEditorCommand();
    if (acedIsInputPending())
        OnCancel();
}

void CTransPillarDlg::OnNotMatchingChanged() {
    m_bConvertNotMatching = m_comboNotMatching.GetCurSel() != 1;
}

void CTransPillarDlg::OnConvert() {
    UpdateData(TRUE);
    const CString name = TypeName();
    EndDialog(IDOK);
    int code = 0;
    if (name.IsEmpty() || !CDataAccess::Instance()->GetPillarType(code, name)) {
        LogicUIFunction::KXMessageBox(L"数据库出错:不能获取柱类型!");
        return;
    }
    CProgressWnd_Control progress;
    progress.SetText(L"正在转化柱...");
    m_recognise.Recognise(m_pickLabel, m_pickEdge, m_selSet, m_strIdentifier, m_bConvertNotMatching, code);
}

void CTransPillarDlg::OnCancelClicked() {
    CAcUiDialog::OnCancel();
}
