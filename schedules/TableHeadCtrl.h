#pragma once
// The column-meaning header of the schedule dialogs and the list that
// carries it.
//
// CTableHeadCtrl: every item but the first carries a drop-down button at
// its right end that offers the table type's column meanings (the popup
// menu TableParams names); choosing one links the column to that meaning. A
// meaning belongs to one column at a time: the items of meanings another
// column carries are greyed, and turning a column back to "-- 无 --" frees
// its meaning. A change calls the change callback and sends the registered
// message "WM_TABLEHEADCTRL_HEADPOSCHANGED" (wParam the column, lParam the
// new meaning's command id) to the receiving window.
//
// CTableListCtrl: a list control whose header is a CTableHeadCtrl (bound
// when the list is subclassed); its columns' header items are owner-drawn.

#include "base/AcArray.h"
#include "mfc/Controls.h"
#include "schedules/TransTableType.h"

namespace kx::schedules {
// What the drop-down headers of the schedule lists share. The item whose
// rectangle, narrowed by the button inset on the left and right, holds the
// point (-1 for none, on a divider), and that rectangle.
int DropDownHeaderHit(const CHeaderCtrl& header, CPoint point, CRect& item);
// The item's drop-down box: inside it by the inset, as wide as the
// header's natural height (the item's height while that is unknown), at
// its right end.
CRect DropDownBox(const CRect& item, int naturalHeight);
// Binds a header class to the list's header window and lays the list out
// again for the header's height; nothing when it is bound already.
void BindListHeader(CListCtrl& list, CHeaderCtrl& header);
void UnbindListHeader(CHeaderCtrl& header);
} // namespace kx::schedules

// "WM_TABLEHEADCTRL_HEADPOSCHANGED", registered at load.
extern const UINT WM_TABLEHEADCTRL_HEADPOSCHANGED;

class CTableHeadCtrl : public CHeaderCtrl {
public:
    using HeadPosChangedFun = void (*)(int column, int oldId, int newId);

    CTableHeadCtrl() = default;
    ~CTableHeadCtrl() override = default;

    // Keeps the parameters (not owned) and resets their links (InitPopuMenu).
    void SetTableParams(TableParams& params);
    TableParams* GetCurTableParams() const { return m_pTableParams; }
    // Every meaning free and unlinked.
    void InitPopuMenu();
    void SetMenuInstance(HINSTANCE instance) { m_hMenuInstance = instance; }
    void SetReceiveWnd(CWnd* wnd) { m_pReceiveWnd = wnd; }
    CWnd* GetReceiveWnd() const { return m_pReceiveWnd; }
    void SetHeadPosChangedFun(HeadPosChangedFun fn) { m_pHeadPosChangedFun = fn; }

    // The user's choice: links and tells (nothing when it is the column's own).
    void OnColumnChanged(int column, int id);
    // Links a column to a meaning (the none item unlinks), freeing the old one.
    void SetItemLinked(int column, int id);
    void GetColumnMenuIds(AcArray<int>& ids) const { ids = m_nColumnMenuIDs; }
    AcArray<int> GetMenuIDArr() const { return m_nColumnMenuIDs; }
    void SetMenuIDArr(int index, int id);
    void AppendMenuIDArr(int id) { m_nColumnMenuIDs.append(id); }
    int GetFocusPos() const { return m_nFocusPos; }
    int GetHeight() const { return m_nHeight; }
    void SetHeight(int height) { m_nHeight = height; }
    // The meaning a column shows ("-- 无 --" for none).
    CString MeaningText(int column) const;

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The popup's choice arrives as a command to the header's window.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPopup(int column, CPoint screen);
    int ItemIndexOf(int id) const;
    bool TakeCommand(UINT id);

    bool m_bPopupShown = false;
    HeadPosChangedFun m_pHeadPosChangedFun = nullptr;
    int m_nHeight = 0;
    AcArray<int> m_nColumnMenuIDs;
    int m_nFocusPos = -1;
    int m_nPopupX = 0, m_nPopupY = 0;
    TableParams* m_pTableParams = nullptr;
    HINSTANCE m_hMenuInstance = nullptr;
    CWnd* m_pReceiveWnd = nullptr;
};

class CTableListCtrl : public CListCtrl {
public:
    CTableListCtrl() = default;
    ~CTableListCtrl() override;

    int InsertColumn(int col, const LVCOLUMN* column);
    int InsertColumn(int col, const wchar_t* title, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    CTableHeadCtrl* GetTableHead() { return &m_header; }

    // `show` adds the meaning of each column.
    void DescribeState(std::wstring& out) const override;

protected:
    void PreSubclassWindow() override;

private:
    void MarkOwnerDrawn(int col);
    CTableHeadCtrl m_header;
};
