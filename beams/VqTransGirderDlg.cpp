#include "beams/VqTransGirderDlg.h"

#include "beams/GirderPatterns.h"
#include "beams/GirderRecognise.h"
#include "mfc/AfxExt.h"
#include "services/RecogniseComFun.h"
#include "suite/LogicDataLib/ProgressWnd.h"

#include <iterator>

// Controls of template 225.
namespace {
constexpr int IDC_GIRDER_LABELS = 200;        // list box: the label layers
constexpr int IDC_GIRDER_PICK_LABELS = 201;   // "提取"
constexpr int IDC_GIRDER_DELETE_LABELS = 202; // "删除"
constexpr int IDC_GIRDER_EDGES = 203;         // list box: the edge layers
constexpr int IDC_GIRDER_PICK_EDGES = 204;    // "提取"
constexpr int IDC_GIRDER_DELETE_EDGES = 205;  // "删除"
constexpr int IDC_GIRDER_RANGE = 210;         // combo: "整个图形", "当前选择"
constexpr int IDC_GIRDER_RANGE_SEL = 211;     // "sel": select the objects of the range
constexpr int IDC_GIRDER_MERGE = 241;         // edit: the merge distance, mm
constexpr int IDC_GIRDER_MERGE_PICK = 242;    // "图中量取"
constexpr int IDC_GIRDER_MAX_WIDTH = 252;     // edit: "最大梁宽"
constexpr int IDC_GIRDER_MIN_WIDTH = 253;     // edit: "最小梁宽"
constexpr int IDC_GIRDER_TYPE = 300;          // combo: "框架梁", "次梁", "基础梁"
constexpr int IDC_GIRDER_IDENTIFIER = 301;    // edit: "缺省标示符"

// The beam default height of a "VQSBL" run: labelled beams have their own,
// the others are marked for review.
constexpr int kDefaultHeight = 1;
} // namespace

void kx::beams::ExchangeMergeAndWidths(CDataExchange* dx, int& mergeDist, int& minWidth, int& maxWidth,
                                       int maxLength) {
    DDX_Text(dx, IDC_GIRDER_MERGE, mergeDist);
    DDV_MinMaxInt(dx, mergeDist, 0, maxLength);
    DDX_Text(dx, IDC_GIRDER_MIN_WIDTH, minWidth);
    DDV_MinMaxInt(dx, minWidth, 1, maxLength);
    DDX_Text(dx, IDC_GIRDER_MAX_WIDTH, maxWidth);
    DDV_MinMaxInt(dx, maxWidth, 1, maxLength);
    if (dx->m_bSaveAndValidate && maxWidth < minWidth) {
        AfxMessageBox(L"最大梁宽不能小于最小梁宽。", MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

BEGIN_MESSAGE_MAP(CVqTransGirderDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_GIRDER_MERGE_PICK, &CVqTransGirderDlg::OnPickDistance)
ON_BN_CLICKED(IDC_GIRDER_RANGE_SEL, &CVqTransGirderDlg::OnSelRange)
ON_CBN_SELCHANGE(IDC_GIRDER_RANGE, &CVqTransGirderDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_GIRDER_PICK_LABELS, &CVqTransGirderDlg::OnPickLabels)
ON_BN_CLICKED(IDC_GIRDER_DELETE_LABELS, &CVqTransGirderDlg::OnDeleteLabels)
ON_BN_CLICKED(IDC_GIRDER_PICK_EDGES, &CVqTransGirderDlg::OnPickEdges)
ON_BN_CLICKED(IDC_GIRDER_DELETE_EDGES, &CVqTransGirderDlg::OnDeleteEdges)
ON_LBN_SELCHANGE(IDC_GIRDER_LABELS, &CVqTransGirderDlg::OnLabelSelChanged)
ON_LBN_SELCHANGE(IDC_GIRDER_EDGES, &CVqTransGirderDlg::OnEdgeSelChanged)
END_MESSAGE_MAP()

CVqTransGirderDlg::CVqTransGirderDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent), m_labelPicker(CString()), m_edgePicker(CString()) {}

int CVqTransGirderDlg::GetTypeCode() const {
    const int count = static_cast<int>(std::size(kx::beams::kVqBeamTypes));
    return kx::beams::kVqBeamTypes[m_nTypeIndex >= 0 && m_nTypeIndex < count ? m_nTypeIndex : 0].code;
}

void CVqTransGirderDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOk);
    DDX_Control(dx, IDC_GIRDER_TYPE, m_comboType);
    DDX_Control(dx, IDC_GIRDER_DELETE_EDGES, m_btnDeleteEdges);
    DDX_Control(dx, IDC_GIRDER_DELETE_LABELS, m_btnDeleteLabels);
    DDX_Control(dx, IDC_GIRDER_EDGES, m_listEdges);
    DDX_Control(dx, IDC_GIRDER_LABELS, m_listLabels);
    DDX_Control(dx, IDC_GIRDER_RANGE_SEL, m_btnSel);
    DDX_Control(dx, IDC_GIRDER_RANGE, m_comboRange);
    kx::beams::ExchangeMergeAndWidths(dx, m_nMergeDist, m_nMinWidth, m_nMaxWidth, kMaxLength);
    DDX_Text(dx, IDC_GIRDER_IDENTIFIER, m_strIdentifier);
    if (m_comboType.GetCount() > 0)
        DDX_CBIndex(dx, IDC_GIRDER_TYPE, m_nTypeIndex);
}

BOOL CVqTransGirderDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (m_comboType.GetCount() == 0)
        for (const kx::beams::BeamTypeChoice& type : kx::beams::kVqBeamTypes)
            m_comboType.AddString(type.name);
    // A template holds no list items: the first one is added here.
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);
    m_btnSel.AutoLoad();
    CPickUpManage::SetPickLayers(m_listLabels, m_labelPicker);
    CPickUpManage::SetPickLayers(m_listEdges, m_edgePicker);
    UpdateData(FALSE);
    UpdateOkButton();
    return TRUE;
}

void CVqTransGirderDlg::UpdateOkButton() {
    m_btnOk.EnableWindow(m_listLabels.GetCount() > 0 && m_listEdges.GetCount() > 0);
}

void CVqTransGirderDlg::OnOK() {
    // Values that do not pass keep the dialog open, and nothing runs.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    CProgressWnd_Control progress;
    progress.SetText(L"正在转化梁...");
    CGirderRecognise recognise;
    recognise.Recognise(m_labelPicker, m_edgePicker, &m_selSet, m_nMergeDist, m_nMaxWidth, m_nMinWidth,
                        GetTypeCode(), m_strIdentifier, true, kDefaultHeight);
}

void CVqTransGirderDlg::OnPickDistance() {
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    int dist = m_nMergeDist;
    // A cancelled pick keeps the distance there was.
    if (CRecogniseComFun::PickUpDist(dist, L"\n请输入厚度:"))
        m_nMergeDist = dist;
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CVqTransGirderDlg::OnSelRange() {
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CVqTransGirderDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CVqTransGirderDlg::PickLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton,
                                   const ACHAR* prompt) {
    BeginEditorCommand();
    CPickUpManage::PickEntity(list, picker, prompt);
    CompleteEditorCommand();
    UpdateOkButton();
    CPickUpManage::SetDelButtonState(list, deleteButton);
}

void CVqTransGirderDlg::DeleteLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton) {
    CPickUpManage::DeleteCurSelLayer(list, picker);
    UpdateOkButton();
    CPickUpManage::SetDelButtonState(list, deleteButton);
}

void CVqTransGirderDlg::OnPickLabels() {
    PickLayers(m_listLabels, m_labelPicker, m_btnDeleteLabels, L"选择需转化的标注:");
}

void CVqTransGirderDlg::OnDeleteLabels() {
    DeleteLayers(m_listLabels, m_labelPicker, m_btnDeleteLabels);
}

void CVqTransGirderDlg::OnPickEdges() {
    PickLayers(m_listEdges, m_edgePicker, m_btnDeleteEdges, L"选择需转化的梁边线:");
}

void CVqTransGirderDlg::OnDeleteEdges() {
    DeleteLayers(m_listEdges, m_edgePicker, m_btnDeleteEdges);
}

void CVqTransGirderDlg::OnLabelSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLabels, m_btnDeleteLabels);
}

void CVqTransGirderDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listEdges, m_btnDeleteEdges);
}
