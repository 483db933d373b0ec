#pragma once
// The walls-only dialog (template 215, "识别墙"): the wall parameters, the
// merge distance, the door, window and hole edge layers and the range;
// "转化" runs the older wall pipeline (CWallRecognise). The closing distance
// (0 to 900000) is kept and handed on though the template hides it. The
// choices live in the dialog object; nothing is saved to a file.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "walls/WallParam.h"

class CTransWallDlg : public CAcUiDialog {
public:
    enum { IDD = 215 };
    static constexpr int kMaxClosingDistance = 900000;

    // The distances start at the tolerances "WallUniteMaxLen" and "WallCalPillarLen".
    explicit CTransWallDlg(CWnd* parent = nullptr);
    ~CTransWallDlg() override;

    WallParamArray& GetWallParams() { return m_arrParams; }
    CPickUpManage& GetOpeningPicker() { return m_pickOpening; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    int GetMergeDistance() const { return m_nMergeDist; }
    int GetClosingDistance() const { return m_nClosingDist; }
    // The template hides its edit; "转化" still checks the range.
    void SetClosingDistance(int distance) { m_nClosingDist = distance; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickMergeDistance();
    afx_msg void OnPickClosingDistance();
    afx_msg void OnRangeChanged();
    afx_msg void OnSelRange();
    afx_msg void OnAddWall();
    afx_msg void OnDeleteWall();
    afx_msg void OnModifyWall();
    afx_msg void OnPickOpeningLayers();
    afx_msg void OnDeleteOpeningLayers();
    afx_msg void OnOpeningSelChanged();
    DECLARE_MESSAGE_MAP()

private:
    void PickDistance(int& value);

    WallParamArray m_arrParams;
    CPickUpManage m_pickOpening{CString()};
    CRecogniseSelSet m_selSet;
    int m_nMergeDist = 1000;
    int m_nClosingDist = 800;

    CListCtrl m_listWalls;
    CListBox m_listOpening;
    CButton m_btnDelOpening;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
};
