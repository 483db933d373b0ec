#pragma once
// The shear-wall dialog (template 234, "识别剪力墙"): the wall parameters
// (added among the three concrete wall types, changed among all of the
// catalogue's), the wall-name label layers with the wall identifier, the
// merge distance and the range. "转化" names the walls from their labels
// (CWallRecManage::DoTransByName) when there are label layers, and runs the
// plain wall conversion otherwise. The choices live in the dialog object;
// nothing is saved to a file.

#include "mfc/AdUi.h"
#include "mfc/Controls.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "walls/WallParam.h"

class CWallSteelRecDlg : public CAcUiDialog {
public:
    enum { IDD = 234 };
    static constexpr int kDefaultMergeDistance = 10;

    explicit CWallSteelRecDlg(CWnd* parent = nullptr);
    ~CWallSteelRecDlg() override;

    WallParamArray& GetWallParams() { return m_arrParams; }
    CPickUpManage& GetNamePicker() { return m_pickName; }
    CRecogniseSelSet& GetSelSet() { return m_selSet; }
    const CString& GetWallIdentifier() const { return m_strWallId; }
    int GetMergeDistance() const { return m_nMergeDist; }

    // Writes the row of the parameter at that index.
    void ModifyWallParam(int index);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void InitHead();
    void OnOK() override;
    afx_msg void OnButtonAdd();
    afx_msg void OnButtonDel();
    afx_msg void OnButtonModify();
    afx_msg void OnButtonPicklength();
    afx_msg void OnButtonSelrange();
    afx_msg void OnSelchangeComboRange();
    afx_msg void OnButtonSeldwlayer();
    afx_msg void OnButtonDeldwlayer();
    afx_msg void OnSelchangeListSbllayer();
    DECLARE_MESSAGE_MAP()

private:
    WallParamArray m_arrParams;
    CPickUpManage m_pickName{CString()};
    CRecogniseSelSet m_selSet;
    CString m_strWallId = L"Q";
    int m_nMergeDist = kDefaultMergeDistance;

    CListCtrl m_listWalls;
    CListBox m_listName;
    CButton m_btnDelName;
    CComboBox m_comboRange;
    CAcUiSelectButton m_btnSel;
};
