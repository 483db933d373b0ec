#pragma once
// A recognition dialog with the two layer lists of its caller's pick lists:
// the label layers (list 200, "提取" 201, "删除" 202) and the edge layers
// (list 203, "提取" 204, "删除" 205), as the column and beam conversion
// templates lay them out. "提取" lets the user pick samples in the drawing
// (the dialog hands over to the editor meanwhile), "删除" forgets the
// selected layers; a delete button is enabled while its list has a
// selection. After each change UpdateControls runs, for the derived dialog
// to enable what depends on the lists.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"

class CLayerListsDlg : public CAcUiDialog {
public:
    CLayerListsDlg(UINT templateId, CWnd* parent, const wchar_t* labelPrompt, const wchar_t* edgePrompt);
    ~CLayerListsDlg() override = default;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The pickers' layers and the "|"-separated layers stored with the
    // dialog's settings, into the lists.
    void FillLayerLists(const CString& storedLabelLayers, const CString& storedEdgeLayers);
    // The delete buttons; a derived dialog adds its own controls.
    virtual void UpdateControls();

    afx_msg void OnPickLabels();
    afx_msg void OnDeleteLabels();
    afx_msg void OnLabelSelChanged();
    afx_msg void OnPickEdges();
    afx_msg void OnDeleteEdges();
    afx_msg void OnEdgeSelChanged();
    DECLARE_MESSAGE_MAP()

    CPickUpManage* m_pLabelPicker = nullptr;
    CPickUpManage* m_pEdgePicker = nullptr;
    CListBox m_listLabels;
    CListBox m_listEdges;
    CButton m_btnDeleteLabels;
    CButton m_btnDeleteEdges;

private:
    void PickLayers(CListBox& list, CPickUpManage* picker, const wchar_t* prompt);
    void DeleteLayers(CListBox& list, CPickUpManage* picker);

    const wchar_t* m_labelPrompt;
    const wchar_t* m_edgePrompt;
};
