#pragma once
// The door, window and hole dialog (template 218, "识别门窗墙洞"), shown by
// "SBMC" and "XVZHMC": the label layers, the edge layers and the range, and
// an advanced panel ("高级") with what to do with openings without a defined
// label, the door and window identifiers, and wall holes with their height.
// "转化" (enabled while there is an edge layer, and a label layer too when
// holes are not converted) saves the two layer lists under "ZHMC1" in the
// project's "PublicGJ.ini", closes the dialog and converts the openings in
// the walls the drawing holds.
//
// The command singleton holds one dialog, so its choices live from one
// command to the next; the saved layers are read while a list is empty.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

class CTransDoorWinDlg : public CAcUiDialog {
public:
    enum { IDD = 218 };
    static constexpr const wchar_t* kSettingsName = L"ZHMC1";

    explicit CTransDoorWinDlg(CWnd* parent = nullptr);

    CPickUpManage& GetLabelPickUp() { return m_pickText; }
    CPickUpManage& GetEdgePickUp() { return m_pickLine; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    int GetUndefinedRadio() const { return m_nUndefRadio; }
    int GetHoleRadio() const { return m_nHoleRadio; }
    int GetHoleHeight() const { return m_nHoleHeight; }
    const CString& GetDoorIdentifier() const { return m_strDoorId; }
    const CString& GetWindowIdentifier() const { return m_strWinId; }
    bool IsAdvancedShown() const { return m_bAdvanced != 0; }

    // The two layer lists to and from "ZHMC1".
    bool SaveSettings() const;
    void ReadSettings();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickLabelLayers();
    afx_msg void OnDeleteLabelLayers();
    afx_msg void OnLabelSelChanged();
    afx_msg void OnPickEdgeLayers();
    afx_msg void OnDeleteEdgeLayers();
    afx_msg void OnEdgeSelChanged();
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnAdvanced();
    afx_msg void OnUndefinedRadio();
    afx_msg void OnHoleRadio();
    DECLARE_MESSAGE_MAP()

    void SetOkState();
    void ApplyRadioStates();
    void LayoutAdvanced();

private:
    CPickUpManage m_pickText{CString()};
    CPickUpManage m_pickLine{CString()};
    CRecogniseSelSet m_selSet;
    int m_bAdvanced = 0;
    int m_nUndefRadio = 0;
    int m_nHoleRadio = 0;
    int m_nHoleHeight = 2100;
    CString m_strDoorId = L"M";
    CString m_strWinId = L"C";

    CListBox m_listText;
    CListBox m_listLine;
    CButton m_btnDelText;
    CButton m_btnDelLine;
    CComboBox m_comboRange;
    CComboBox m_comboDoor;
    CComboBox m_comboWin;
    CAcUiSelectButton m_btnSel;
};
