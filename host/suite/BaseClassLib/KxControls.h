#pragma once
// The suite's public controls.
//
// CButtonST: a push button with an image, colours, a tooltip and a flat
// look. Nothing is painted here; the state is kept for the dialog and shown
// by `show`, and the button clicks like any other. SetImage answers whether
// an image was taken, so that a caller can fall back to a text.
//
// CShadeButtonST: the same with a shaded face (SetShade).
//
// CXListCtrl: a report list whose cells have their own text and background
// colours and can be made editable one by one. When an edit of an editable
// cell ends (the scripted "cell ID ROW COL "text"") the parent receives the
// registered message WM_XLISTCTRL_EDIT_END with wParam the row and lParam the
// column. Cells that are not editable refuse the edit. The colours and edit
// marks follow their rows when rows are inserted or deleted.
//
// CReportCtrl: the public report list the schedule dialogs show their
// results in, on CXListCtrl's cells: grid lines, an editable switch for the
// whole list (every cell takes an edit, "cell ID ROW COL "text""), text and
// background colours per cell or per row, the selected rows, deleting a row.
// An edit ends with WM_REPORTCTRL_EDIT_END (wParam the row, lParam the
// column) to the parent; a non-zero answer takes the edit back. `show` adds
// the cells whose text colour is not the list's.

#include <map>
#include <vector>

#include "mfc/Controls.h"
#include "mfc/Gdi.h"

// The registered message of CXListCtrl's edit end.
extern const UINT WM_XLISTCTRL_EDIT_END;
// The registered message of CReportCtrl's edit end ("WM_REPORTCTRL_EDIT_END").
extern const UINT WM_REPORTCTRL_EDIT_END;

class CButtonST : public CButton {
public:
    enum ColorIndex : BYTE {
        BTNST_COLOR_BK_IN = 0,
        BTNST_COLOR_FG_IN,
        BTNST_COLOR_BK_OUT,
        BTNST_COLOR_FG_OUT,
        BTNST_COLOR_BK_FOCUS,
        BTNST_COLOR_FG_FOCUS,
        BTNST_MAX_COLORS
    };
    static constexpr DWORD BTNST_OK = 0;
    static constexpr DWORD BTNST_INVALIDRESOURCE = 1;
    static constexpr DWORD BTNST_INVALIDINDEX = 3;

    CButtonST();
    ~CButtonST() override = default;

    DWORD SetIcon(HICON iconIn, HICON iconOut = nullptr);
    DWORD SetBitmaps(HBITMAP bitmapIn, COLORREF transparentIn, HBITMAP bitmapOut = nullptr,
                     COLORREF transparentOut = 0);
    // Image `index` of the list; false (and no image) when the list has no such image.
    bool SetImage(CImageList* list, int index);
    bool HasImage() const { return m_hasImage; }

    DWORD SetColor(BYTE index, COLORREF color, BOOL repaint = TRUE);
    DWORD GetColor(BYTE index, COLORREF* color) const;
    DWORD SetDefaultColors(BOOL repaint = TRUE);
    DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
    BOOL IsFlat() const { return m_flat; }
    DWORD DrawBorder(BOOL draw = TRUE, BOOL repaint = TRUE);
    void SetTooltipText(LPCTSTR text, BOOL activate = TRUE);
    const CString& GetTooltipText() const { return m_tooltip; }

    void DescribeState(std::wstring& out) const override;

protected:
    COLORREF m_colors[BTNST_MAX_COLORS]{};
    bool m_hasImage = false;
    bool m_flat = true;
    bool m_border = true;
    CString m_tooltip;
};

class CShadeButtonST : public CButtonST {
public:
    enum Shade : UINT {
        SHS_NOISE = 0,
        SHS_DIAGSHADE,
        SHS_HSHADE,
        SHS_VSHADE,
        SHS_HBUMP,
        SHS_VBUMP,
        SHS_SOFTBUMP,
        SHS_HARDBUMP,
        SHS_METAL
    };
    void SetShade(UINT shade = SHS_NOISE, BYTE granularity = 8, BYTE highlight = 10, BYTE coloring = 0,
                  COLORREF color = 0);
    UINT GetShade() const { return m_shade; }
    BYTE GetGranularity() const { return m_granularity; }
    BYTE GetHighlight() const { return m_highlight; }

private:
    UINT m_shade = SHS_NOISE;
    BYTE m_granularity = 8;
    BYTE m_highlight = 10;
    BYTE m_coloring = 0;
    COLORREF m_shadeColor = 0;
};

class CXListCtrl : public CListCtrl {
public:
    static constexpr COLORREF kDefaultColor = 0xFFFFFFFFu;

    CXListCtrl() = default;
    ~CXListCtrl() override = default;

    using CListCtrl::SetItemText;
    // Text with the cell's colours (kDefaultColor keeps the list's own).
    BOOL SetItemText(int item, int subItem, LPCTSTR text, COLORREF textColor, COLORREF bkColor);
    // subItem -1: every cell of the row.
    BOOL SetItemTextColor(int item, int subItem, COLORREF color);
    BOOL SetItemBkColor(int item, int subItem, COLORREF color);
    // The colours a cell shows: its own, else the list's defaults.
    BOOL GetItemColors(int item, int subItem, COLORREF& textColor, COLORREF& bkColor) const;
    void SetDefaultColors(COLORREF textColor, COLORREF bkColor);

    BOOL SetEdit(int item, int subItem, BOOL editable = TRUE);
    BOOL IsEditable(int item, int subItem) const;
    // The edit a user makes; false (and why) for a cell that takes none.
    bool EditCell(int item, int subItem, const CString& text, std::wstring* why = nullptr);

    // Rows and columns, so that the cells' colours and edit marks move with
    // them (the list's own calls through this class).
    int InsertItem(int item, LPCTSTR text);
    int InsertItem(int item, LPCTSTR text, int image);
    int InsertItem(const LVITEM* item);
    int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertColumn(int col, const LVCOLUMN* column);
    BOOL DeleteColumn(int col);

    kx::mfc::ActionResult OnScriptAction(const kx::mfc::DialogAction& action, std::wstring& message) override;

private:
    struct Cell {
        COLORREF text = kDefaultColor;
        COLORREF bk = kDefaultColor;
        bool editable = false;
    };
    using Row = std::map<int, Cell>;
    Cell* CellAt(int item, int subItem, bool create);
    // Applies change to one cell, or to every cell of the row for subItem -1.
    template <class F>
    BOOL ForCells(int item, int subItem, F&& change);
    const Cell* CellAt(int item, int subItem) const;

    std::vector<Row> m_rows;
    COLORREF m_defaultText = RGB(0, 0, 0);
    COLORREF m_defaultBk = RGB(255, 255, 255);
};

class CReportCtrl : public CXListCtrl {
public:
    CReportCtrl() = default;
    ~CReportCtrl() override = default;

    void SetEditable(BOOL editable = TRUE) { m_editable = editable != FALSE; }
    BOOL IsEditable() const { return m_editable; }
    void SetGridLines(BOOL on = TRUE);
    void SetSortable(BOOL sortable) { m_sortable = sortable != FALSE; }
    BOOL IsSortable() const { return m_sortable; }

    using CXListCtrl::SetItemBkColor;
    using CXListCtrl::SetItemTextColor;
    // subItem -1: the whole row; redraw is accepted (nothing is painted).
    BOOL SetItemBkColor(int item, int subItem, COLORREF color, BOOL redraw);
    BOOL SetItemTextColor(int item, int subItem, COLORREF color, BOOL redraw);
    COLORREF GetItemTextColor(int item, int subItem) const;
    COLORREF GetItemBkColor(int item, int subItem) const;

    // The selected rows, ascending.
    int GetSelectedItems(CArray<int, int>& items) const;
    // Deletes a row; with selectNext the row that takes its place is selected.
    BOOL DeleteItem(int item, BOOL selectNext = FALSE);

    kx::mfc::ActionResult OnScriptAction(const kx::mfc::DialogAction& action, std::wstring& message) override;
    void DescribeState(std::wstring& out) const override;

private:
    bool m_editable = false;
    bool m_sortable = true;
};
