#pragma once
// CEditTableListCtrl: the list of the floor table dialog. Its cells are
// edited in place (CXListCtrl), its header is the meaning header
// CTableHeadCtrl, and it remembers the row and column of the last left
// click: a click below the last row leaves both at -1.
//
// `show` adds the meaning of each column, the cells on a red background
// ("red: ROW/COL ...") and those with a green text ("green text: ...").

#include "schedules/TableHeadCtrl.h"
#include "suite/BaseClassLib/KxControls.h"

class CEditTableListCtrl : public CXListCtrl {
public:
    CEditTableListCtrl();
    ~CEditTableListCtrl() override;
    CEditTableListCtrl(const CEditTableListCtrl&) = delete;
    CEditTableListCtrl& operator=(const CEditTableListCtrl&) = delete;

    int InsertColumn(int col, const LVCOLUMN* column);
    int InsertColumn(int col, LPCTSTR title, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    CTableHeadCtrl* GetTableHead() { return m_pHeader; }
    const CTableHeadCtrl* GetTableHead() const { return m_pHeader; }
    int GetCurItem() const { return m_nCurItem; }
    int GetCurColumn() const { return m_nCurColumn; }

    void DescribeState(std::wstring& out) const override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void SetHeadItem(int col);

    int m_nCurItem = -1;
    int m_nCurColumn = -1;
    CTableHeadCtrl* m_pHeader;
};
