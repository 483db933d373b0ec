#pragma once
// The walls and doors dialog without labels (template 226, "识别墙及门窗"),
// shown by "VQSBQ": the wall parameters, the merge distance, the range, and
// the door and window edge layers with the default door and window heights.
// "转化" (enabled while there is a wall parameter) closes the dialog,
// converts the walls and, with "同时转化门窗" and edge layers, the doors and
// windows in them, named by width ("M900", "C1500"). Nothing is saved to a
// file; the command singleton holds one dialog, so the choices live from
// command to command. The heights start at 1: the user sets them.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "walls/WallParam.h"

class CVqTransWallDWDlg : public CAcUiDialog {
public:
    enum { IDD = 226 };

    explicit CVqTransWallDWDlg(CWnd* parent = nullptr);
    ~CVqTransWallDWDlg() override;

    WallParamArray& GetWallParams() { return m_arrParams; }
    CPickUpManage& GetEdgePickUp() { return m_pickLine; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    bool IsTransOpenings() const { return m_nTransDW != 0; }
    UINT GetDoorHeight() const { return m_nDoorHeight; }
    UINT GetWindowHeight() const { return m_nWindowHeight; }
    int GetMergeDistance() const { return m_nMergeDist; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickMergeDistance();
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnAddWall();
    afx_msg void OnDeleteWall();
    afx_msg void OnModifyWall();
    afx_msg void OnTransOpenings();
    afx_msg void OnPickEdgeLayers();
    afx_msg void OnDeleteEdgeLayers();
    afx_msg void OnEdgeSelChanged();
    DECLARE_MESSAGE_MAP()

    void ApplyHeightStates();

private:
    WallParamArray m_arrParams;
    CPickUpManage m_pickLine{CString()};
    CRecogniseSelSet m_selSet;
    int m_nTransDW = 1;
    UINT m_nDoorHeight = 1;
    UINT m_nWindowHeight = 1;
    int m_nMergeDist = 1000;

    CListCtrl m_listWalls;
    CListBox m_listLine;
    CButton m_btnDelLine;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
};
