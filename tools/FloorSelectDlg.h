#pragma once
// The floor picker (template 266, "选择楼层"): the project's floors as a
// check-box tree in display order, the current floor checked. Shown
// modally; after OK, GetSelFloorIds gives the floors ticked, in the tree's
// order. Commands that apply something to other floors share it (the copy
// of a converted grid, the clearing of floor drawings).

#include "mfc/CDialog.h"
#include "mfc/Collections.h"
#include "suite/CommonUiLib/MemberTypeTree.h"

class CFloorSelectDlg : public CDialog {
public:
    enum { IDD = 266 };

    explicit CFloorSelectDlg(CWnd* parent = nullptr);
    ~CFloorSelectDlg() override = default;

    // The floors ticked when the dialog was closed with OK (empty before).
    const CUIntArray& GetSelFloorIds() const { return m_floorIds; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelectAll();
    afx_msg void OnSelectNone();
    DECLARE_MESSAGE_MAP()

private:
    CMemberType_TreeCtrl m_tree;
    CUIntArray m_floorIds;
};
