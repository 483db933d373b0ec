#pragma once
// The beam conversion dialog of "VQSBL" (template 225): the layers of the
// beam labels and of the beam edges (picked from the drawing), the merge
// distance, the range of beam widths, the type and identifier the labelled
// beams are named and typed with, and the range. "转化" runs the
// conversion. Nothing is saved to a file: the command singleton keeps the
// dialog, and so its values, until the module unloads.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

namespace kx::beams {
// The merge distance (241) and the width range (253, 252) of the beam
// conversion templates: within 0 (1 for a width) and maxLength, the largest
// width no smaller than the least, else a message and the exchange fails.
void ExchangeMergeAndWidths(CDataExchange* dx, int& mergeDist, int& minWidth, int& maxWidth, int maxLength);
} // namespace kx::beams

class CVqTransGirderDlg : public CAcUiDialog {
public:
    enum { IDD = 225 };
    static constexpr int kDefaultMergeDist = 1000;
    static constexpr int kDefaultMinWidth = 100;
    static constexpr int kDefaultMaxWidth = 1200;
    // What a merge distance and a width may be.
    static constexpr int kMaxLength = 100000;

    explicit CVqTransGirderDlg(CWnd* parent = nullptr);
    ~CVqTransGirderDlg() override = default;

    int GetMergeDist() const { return m_nMergeDist; }
    int GetMinWidth() const { return m_nMinWidth; }
    int GetMaxWidth() const { return m_nMaxWidth; }
    const CString& GetIdentifier() const { return m_strIdentifier; }
    // The type code of the chosen type (101, 102 or 104).
    int GetTypeCode() const;
    CPickUpManage& GetLabelPicker() { return m_labelPicker; }
    CPickUpManage& GetEdgePicker() { return m_edgePicker; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickDistance();
    afx_msg void OnSelRange();
    afx_msg void OnRangeChanged();
    afx_msg void OnPickLabels();
    afx_msg void OnDeleteLabels();
    afx_msg void OnPickEdges();
    afx_msg void OnDeleteEdges();
    afx_msg void OnLabelSelChanged();
    afx_msg void OnEdgeSelChanged();
    DECLARE_MESSAGE_MAP()

private:
    // "转化" needs label layers and edge layers.
    void UpdateOkButton();
    // The user picks entities whose layers fill the list.
    void PickLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton, const ACHAR* prompt);
    void DeleteLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton);

    CButton m_btnOk;
    CComboBox m_comboType;
    CButton m_btnDeleteEdges;
    CButton m_btnDeleteLabels;
    CListBox m_listEdges;
    CListBox m_listLabels;
    CAcUiSelectButton m_btnSel;
    CComboBox m_comboRange;
    int m_nMergeDist = kDefaultMergeDist;
    int m_nMinWidth = kDefaultMinWidth;
    int m_nMaxWidth = kDefaultMaxWidth;
    CString m_strIdentifier = L"KL";
    int m_nTypeIndex = 0;
    CRecogniseSelSet m_selSet;
    CPickUpManage m_labelPicker;
    CPickUpManage m_edgePicker;
};
