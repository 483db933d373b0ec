#pragma once
// The list of the earlier decoration-schedule dialog and its header.
//
// CListBoxHeadCtrl: every item but the first carries a drop-down button at
// its right end that offers the decoration meanings (menu 224): none, room
// name, floor, wall and ceiling finish. A meaning belongs to one column at a
// time; its menu item is greyed while a column carries it. A change calls
// the change callback with the column, the old and the new meaning.
//
// CListBoxListCtrl: a list control whose header is a CListBoxHeadCtrl,
// bound when the list is subclassed and let go when it is destroyed.

#include "base/AcArray.h"
#include "mfc/Controls.h"

#include "suite/BaseClassLib/KxArray.h"

namespace kx::schedules {

// Decoration meanings, by index.
enum ZxbMeaning : int { kZxbNone = 0, kZxbRoom = 1, kZxbFloor = 2, kZxbWall = 3, kZxbCeiling = 4 };
constexpr int kZxbMeaningCount = 5;

// The meaning's name ("-- 无 --" … "天棚") and its column wildcards (AutoCAD
// wildcard lists, alternatives separated by commas; empty for none).
const CString& ZxbColumnName(int meaning);
const CString& ZxbColumnWildcard(int meaning);
// The meaning a header text calls for among those still free (tried from
// the room name to the ceiling), or kZxbNone.
int ZxbMeaningOf(const CString& text, const bool inUse[kZxbMeaningCount]);

} // namespace kx::schedules

class CListBoxHeadCtrl : public CHeaderCtrl {
public:
    using MeaningChangedFun = void (*)(int column, int oldMeaning, int newMeaning);
    enum {
        IDM_MEANINGS = 224,
        // The menu's commands: meanings 0 … 4, and one with no effect.
        kCmdFirst = 32768,
        kCmdLast = 32772,
        kCmdNothing = 32773,
        // The ceiling as menu 224 carries it, and its two items this
        // header gives no meaning.
        kCmdCeiling = 32789,
        kCmdSkirting = 32790,
        kCmdDado = 32791,
    };

    CListBoxHeadCtrl() = default;
    ~CListBoxHeadCtrl() override = default;

    // Links a column in range to a meaning; a change frees the old meaning
    // and calls the callback.
    void SetColumnMeaning(int column, int meaning);
    // The column's meaning, kZxbNone out of range.
    int GetColumnMeaning(int column) const;
    int ColumnCount() const { return m_nColumnMeanings.length(); }
    bool IsMeaningInUse(int meaning) const;
    void SetMeaningChangedFun(MeaningChangedFun fn) { m_pChangedFun = fn; }
    // The meaning a menu command sets, -1 for a command without one.
    static int MeaningOfCommand(UINT id);
    // Whether the popup for a column enables a command (in-use meanings and
    // the commands without a meaning are greyed; "nothing" needs a meaning).
    bool IsCommandEnabled(int column, UINT id) const;
    int GetClickedColumn() const { return m_nClickedColumn; }
    // True once the popup was shown; the dialog repaints and clears it.
    bool TakeMenuShown();

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    void ShowMenu(int column, CPoint screen);

    KxArray<int> m_nColumnMeanings;
    bool m_bInUse[kx::schedules::kZxbMeaningCount] = {};
    int m_nClickedColumn = -1;
    bool m_bMenuShown = false;
    int m_nDefaultHeight = 0;
    CPoint m_popupAt;
    MeaningChangedFun m_pChangedFun = nullptr;
};

class CListBoxListCtrl : public CListCtrl {
public:
    CListBoxListCtrl() = default;
    ~CListBoxListCtrl() override;

    CListBoxHeadCtrl* GetHead() { return &m_header; }
    // `show` adds the meaning of each column.
    void DescribeState(std::wstring& out) const override;

protected:
    void PreSubclassWindow() override;

private:
    CListBoxHeadCtrl m_header;
};
