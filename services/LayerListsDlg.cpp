#include "services/LayerListsDlg.h"

namespace {
constexpr int IDC_LAYERS_LABELS = 200;
constexpr int IDC_LAYERS_LABELS_PICK = 201;
constexpr int IDC_LAYERS_LABELS_DELETE = 202;
constexpr int IDC_LAYERS_EDGES = 203;
constexpr int IDC_LAYERS_EDGES_PICK = 204;
constexpr int IDC_LAYERS_EDGES_DELETE = 205;
} // namespace

BEGIN_MESSAGE_MAP(CLayerListsDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_LAYERS_LABELS_PICK, &CLayerListsDlg::OnPickLabels)
ON_BN_CLICKED(IDC_LAYERS_LABELS_DELETE, &CLayerListsDlg::OnDeleteLabels)
ON_LBN_SELCHANGE(IDC_LAYERS_LABELS, &CLayerListsDlg::OnLabelSelChanged)
ON_BN_CLICKED(IDC_LAYERS_EDGES_PICK, &CLayerListsDlg::OnPickEdges)
ON_BN_CLICKED(IDC_LAYERS_EDGES_DELETE, &CLayerListsDlg::OnDeleteEdges)
ON_LBN_SELCHANGE(IDC_LAYERS_EDGES, &CLayerListsDlg::OnEdgeSelChanged)
END_MESSAGE_MAP()

CLayerListsDlg::CLayerListsDlg(UINT templateId, CWnd* parent, const wchar_t* labelPrompt,
                               const wchar_t* edgePrompt)
    : CAcUiDialog(templateId, parent), m_labelPrompt(labelPrompt), m_edgePrompt(edgePrompt) {}

void CLayerListsDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LAYERS_LABELS, m_listLabels);
    DDX_Control(dx, IDC_LAYERS_EDGES, m_listEdges);
    DDX_Control(dx, IDC_LAYERS_LABELS_DELETE, m_btnDeleteLabels);
    DDX_Control(dx, IDC_LAYERS_EDGES_DELETE, m_btnDeleteEdges);
}

void CLayerListsDlg::FillLayerLists(const CString& storedLabelLayers, const CString& storedEdgeLayers) {
    if (m_pLabelPicker) {
        CPickUpManage::SetPickLayers(m_listLabels, *m_pLabelPicker);
        CPickUpManage::AddNewLayer(storedLabelLayers, *m_pLabelPicker, m_listLabels);
    }
    if (m_pEdgePicker) {
        CPickUpManage::SetPickLayers(m_listEdges, *m_pEdgePicker);
        CPickUpManage::AddNewLayer(storedEdgeLayers, *m_pEdgePicker, m_listEdges);
    }
}

void CLayerListsDlg::UpdateControls() {
    CPickUpManage::SetDelButtonState(m_listLabels, m_btnDeleteLabels);
    CPickUpManage::SetDelButtonState(m_listEdges, m_btnDeleteEdges);
}

void CLayerListsDlg::PickLayers(CListBox& list, CPickUpManage* picker, const wchar_t* prompt) {
    if (!picker)
        return;
    BeginEditorCommand();
    CPickUpManage::PickEntity(list, *picker, prompt);
    CompleteEditorCommand();
    UpdateControls();
}

void CLayerListsDlg::DeleteLayers(CListBox& list, CPickUpManage* picker) {
    if (picker)
        CPickUpManage::DeleteCurSelLayer(list, *picker);
    UpdateControls();
}

void CLayerListsDlg::OnPickLabels() {
    PickLayers(m_listLabels, m_pLabelPicker, m_labelPrompt);
}

void CLayerListsDlg::OnDeleteLabels() {
    DeleteLayers(m_listLabels, m_pLabelPicker);
}

void CLayerListsDlg::OnLabelSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLabels, m_btnDeleteLabels);
}

void CLayerListsDlg::OnPickEdges() {
    PickLayers(m_listEdges, m_pEdgePicker, m_edgePrompt);
}

void CLayerListsDlg::OnDeleteEdges() {
    DeleteLayers(m_listEdges, m_pEdgePicker);
}

void CLayerListsDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listEdges, m_btnDeleteEdges);
}
