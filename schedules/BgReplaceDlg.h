#pragma once
// Dialog 236 "标高替换设置": the elevation names of a schedule and the value
// each is replaced by, in an owner-data grid (column 0 the names, column 1
// the values, a drop-down of the project's floor elevations). The two lists
// belong to the caller; an edit of a value is kept only when it is a number.
// A name with "基" (the foundation) shows the lowest floor's elevation until
// the user gives it another.

#include "mfc/CDialog.h"
#include "mfc/Collections.h"
#include "suite/GridCtrlLib/GridCtrl.h"

class CBgReplaceDlg : public CDialog {
public:
    enum { IDD = 236 };
    CBgReplaceDlg(CStringArray* names, CStringArray* values, CWnd* parent);
    ~CBgReplaceDlg() override = default;

    const CStringArray& PickList() const { return m_pickList; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CVGridCtrl m_grid;
    CStringArray* m_pNames;
    CStringArray* m_pValues;
    CStringArray m_pickList;
    CString m_strDefault;
};
