#pragma once
// The door and window dialog without labels (template 227, "识别门窗"),
// shown by "VQSBMC": the edge layers, the range and the default door and
// window heights. "转化" (enabled while there is an edge layer) closes the
// dialog and converts the doors and windows in the walls the drawing holds,
// named by width ("M900", "C1500"). Nothing is saved to a file; the command
// singleton holds one dialog, so the choices live from command to command.
// The heights start at 1: the user sets them.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

class CVqTransDWDlg : public CAcUiDialog {
public:
    enum { IDD = 227 };

    explicit CVqTransDWDlg(CWnd* parent = nullptr);

    CPickUpManage& GetEdgePickUp() { return m_pickLine; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    UINT GetDoorHeight() const { return m_nDoorHeight; }
    UINT GetWindowHeight() const { return m_nWindowHeight; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickEdgeLayers();
    afx_msg void OnDeleteEdgeLayers();
    afx_msg void OnEdgeSelChanged();
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    DECLARE_MESSAGE_MAP()

    void SetOkState();

private:
    CPickUpManage m_pickLine{CString()};
    CRecogniseSelSet m_selSet;
    UINT m_nDoorHeight = 1;
    UINT m_nWindowHeight = 1;

    CListBox m_listLine;
    CButton m_btnDelLine;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
};
