/*
 * Declares the two list controls as thin windows: apart from a few fixed answers, a call goes to
 * the window or its model, and the C++ object keeps no items of its own. An object can therefore
 * be attached to an existing control and see the same list. Items are named by index from 0, and
 * -1 reports a failure or the lack of a selection.
 */
#pragma once
// List boxes and combo boxes, which keep the same list of strings. Included
// by mfc/Controls.h, which says how the controls behave.

#include "base/WinTypes.h"
#include "mfc/CWnd.h"
#include "mfc/Collections.h"
#include "mfc/Gdi.h"
#include "win/CommCtrl.h"

// GetCurSel and SetCurSel suit a single-selection box, GetSelCount and GetSelItems a
// multiple-selection one; SetCurSel, SetSel and the last two return LB_ERR in the wrong mode.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    // This form passes no size, so the caller makes room from GetTextLen; the CString form does
    // that itself.
    int GetText(int index, LPTSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, LPINT items) const;
    int SelectString(int startAfter, LPCTSTR text);
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    // Shares one slot per item with GetItemData, so setting one replaces the other. A bad index
    // gives the pointer form of -1, which is not null.
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    // The list does not scroll, so its top index stays 0.
    int GetTopIndex() const { return 0; }
    int SetTopIndex(int) { return 0; }
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);
    int GetItemHeight(int) const { return 16; }
    int SetItemHeight(int, UINT) { return 0; }
    // Override these for an owner-drawn box; OnChildNotify calls them for WM_DRAWITEM and
    // WM_MEASUREITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT mis) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetLBText(int index, CString& text) const;
    // Passes no size either; GetLBTextLen tells how long the text is.
    int GetLBText(int index, LPTSTR buffer) const;
    int GetLBTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    // As in the list box, this is the same slot as GetItemData, and a bad index does not give
    // null.
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int max);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    int SetDroppedWidth(UINT width) { return static_cast<int>(width); }
    int SetItemHeight(int, UINT) { return 0; }
    virtual void DrawItem(LPDRAWITEMSTRUCT dis) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT mis) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
