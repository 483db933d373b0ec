#pragma once
// The older column conversion dialog (template 203, "识别柱"): one column
// type of the catalogue, one identifier, the label and edge layers, the
// range, and whether columns whose label does not match the identifier are
// converted; "转化" runs the older one-identifier recognition for that type.
// The dialog keeps its choices in its members only, from one showing to the
// next.

#include "columns/PillarRecognise.h"
#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

class CTransPillarDlg : public CAcUiDialog {
public:
    enum { IDD = 203 };

    explicit CTransPillarDlg(CWnd* parent = nullptr);
    ~CTransPillarDlg() override = default;

    CPickUpManage& GetLabelPicker() { return m_pickLabel; }
    CPickUpManage& GetEdgePicker() { return m_pickEdge; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    CPillarRecognise& GetRecognise() { return m_recognise; }
    const CString& GetIdentifier() const { return m_strIdentifier; }
    bool GetConvertNotMatching() const { return m_bConvertNotMatching; }
    int GetTypeIndex() const { return m_nTypeIndex; }
    void SetTypeIndex(int index) { m_nTypeIndex = index; }

    // The identifiers offered in "标识符".
    static constexpr const wchar_t* kIdentifiers[] = {L"Z", L"KZ", L"TZ", L"ZZ", L"GZ", L"AZ", L"CT", L"DLJ"};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter does nothing: "转化" starts the run.
    void OnOK() override {}
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnPickLabels();
    afx_msg void OnDeleteLabels();
    afx_msg void OnLabelSelChanged();
    afx_msg void OnPickEdges();
    afx_msg void OnDeleteEdges();
    afx_msg void OnEdgeSelChanged();
    afx_msg void OnNotMatchingChanged();
    afx_msg void OnConvert();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()

private:
    void PickLayers(CListBox& list, CPickUpManage& picker, const wchar_t* prompt);
    void DeleteLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton);
    void UpdateConvertButton();
    CString TypeName() const;

    CString m_strIdentifier = L"Z";
    int m_nNotMatching = 0; // 0 "转化", 1 "不转化"
    int m_nTypeIndex = 0;
    bool m_bConvertNotMatching = true;
    CPickUpManage m_pickLabel{CString()};
    CPickUpManage m_pickEdge{CString()};
    CRecogniseSelSet m_selSet;
    CPillarRecognise m_recognise;

    CComboBox m_comboType;
    CComboBox m_comboRange;
    CComboBox m_comboIdentifier;
    CComboBox m_comboNotMatching;
    CAcUiSelectButton m_btnSel;
    CListBox m_listLabels;
    CListBox m_listEdges;
    CButton m_btnDeleteLabels;
    CButton m_btnDeleteEdges;
    CButton m_btnConvert;
};
