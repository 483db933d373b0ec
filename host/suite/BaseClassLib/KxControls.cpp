#include "KxControls.h"

#include <algorithm>

#include "base/WideFormat.h"
#include "mfc/DialogActions.h"

const UINT WM_XLISTCTRL_EDIT_END = ::RegisterWindowMessageW(L"WM_XLISTCTRL_EDIT_END");

// ---- CButtonST --------------------------------------------------------------------

CButtonST::CButtonST() {
    SetDefaultColors(FALSE);
}

DWORD CButtonST::SetIcon(HICON iconIn, HICON) {
    m_hasImage = iconIn != nullptr;
    return m_hasImage ? BTNST_OK : BTNST_INVALIDRESOURCE;
}

DWORD CButtonST::SetBitmaps(HBITMAP bitmapIn, COLORREF, HBITMAP, COLORREF) {
    m_hasImage = bitmapIn != nullptr;
    return m_hasImage ? BTNST_OK : BTNST_INVALIDRESOURCE;
}

bool CButtonST::SetImage(CImageList* list, int index) {
    m_hasImage = list && index >= 0 && index < list->GetImageCount();
    return m_hasImage;
}

DWORD CButtonST::SetColor(BYTE index, COLORREF color, BOOL repaint) {
    if (index >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    m_colors[index] = color;
    if (repaint && m_hWnd)
        Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE index, COLORREF* color) const {
    if (index >= BTNST_MAX_COLORS || !color)
        return BTNST_INVALIDINDEX;
    *color = m_colors[index];
    return BTNST_OK;
}

DWORD CButtonST::SetDefaultColors(BOOL repaint) {
    const COLORREF face = RGB(240, 240, 240), text = RGB(0, 0, 0);
    for (BYTE i = 0; i < BTNST_MAX_COLORS; i += 2) {
        m_colors[i] = face;
        m_colors[i + 1] = text;
    }
    if (repaint && m_hWnd)
        Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint) {
    m_flat = flat != FALSE;
    if (repaint && m_hWnd)
        Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::DrawBorder(BOOL draw, BOOL repaint) {
    m_border = draw != FALSE;
    if (repaint && m_hWnd)
        Invalidate();
    return BTNST_OK;
}

void CButtonST::SetTooltipText(LPCTSTR text, BOOL) {
    m_tooltip = CString(text ? text : L"");
}

void CButtonST::DescribeState(std::wstring& out) const {
    if (m_hasImage)
        out += L" image";
    if (!m_tooltip.IsEmpty())
        out += L" tip \"" + m_tooltip.str() + L"\"";
}

void CShadeButtonST::SetShade(UINT shade, BYTE granularity, BYTE highlight, BYTE coloring, COLORREF color) {
    m_shade = shade <= SHS_METAL ? shade : SHS_NOISE;
    m_granularity = granularity;
    m_highlight = highlight;
    m_coloring = coloring;
    m_shadeColor = color;
    if (m_hWnd)
        Invalidate();
}

// ---- CXListCtrl ---------------------------------------------------------------------

CXListCtrl::Cell* CXListCtrl::CellAt(int item, int subItem, bool create) {
    if (item < 0 || item >= static_cast<int>(m_rows.size()) || subItem < 0)
        return nullptr;
    Row& row = m_rows[static_cast<std::size_t>(item)];
    auto it = row.find(subItem);
    if (it != row.end())
        return &it->second;
    return create ? &row[subItem] : nullptr;
}

const CXListCtrl::Cell* CXListCtrl::CellAt(int item, int subItem) const {
    if (item < 0 || item >= static_cast<int>(m_rows.size()))
        return nullptr;
    const Row& row = m_rows[static_cast<std::size_t>(item)];
    auto it = row.find(subItem);
    return it == row.end() ? nullptr : &it->second;
}

BOOL CXListCtrl::SetItemText(int item, int subItem, LPCTSTR text, COLORREF textColor, COLORREF bkColor) {
    if (!CListCtrl::SetItemText(item, subItem, text))
        return FALSE;
    Cell* c = CellAt(item, subItem, true);
    if (!c)
        return FALSE;
    c->text = textColor;
    c->bk = bkColor;
    return TRUE;
}

template <class F>
BOOL CXListCtrl::ForCells(int item, int subItem, F&& change) {
    if (item < 0 || item >= GetItemCount())
        return FALSE;
    const int columns = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 1;
    const int first = subItem < 0 ? 0 : subItem, last = subItem < 0 ? columns : subItem + 1;
    for (int c = first; c < last; ++c)
        if (Cell* cell = CellAt(item, c, true))
            change(*cell);
    return TRUE;
}

BOOL CXListCtrl::SetItemTextColor(int item, int subItem, COLORREF color) {
    return ForCells(item, subItem, [&](Cell& c) { c.text = color; });
}

BOOL CXListCtrl::SetItemBkColor(int item, int subItem, COLORREF color) {
    return ForCells(item, subItem, [&](Cell& c) { c.bk = color; });
}

BOOL CXListCtrl::GetItemColors(int item, int subItem, COLORREF& textColor, COLORREF& bkColor) const {
    if (item < 0 || item >= GetItemCount())
        return FALSE;
    const Cell* c = CellAt(item, subItem);
    textColor = c && c->text != kDefaultColor ? c->text : m_defaultText;
    bkColor = c && c->bk != kDefaultColor ? c->bk : m_defaultBk;
    return TRUE;
}

void CXListCtrl::SetDefaultColors(COLORREF textColor, COLORREF bkColor) {
    m_defaultText = textColor;
    m_defaultBk = bkColor;
}

BOOL CXListCtrl::SetEdit(int item, int subItem, BOOL editable) {
    Cell* c = CellAt(item, subItem, true);
    if (!c)
        return FALSE;
    c->editable = editable != FALSE;
    return TRUE;
}

BOOL CXListCtrl::IsEditable(int item, int subItem) const {
    const Cell* c = CellAt(item, subItem);
    return c && c->editable;
}

bool CXListCtrl::EditCell(int item, int subItem, const CString& text, std::wstring* why) {
    if (!IsEditable(item, subItem)) {
        if (why)
            *why = kx::Format(L"列表的单元格 %d,%d 不能编辑。", item, subItem);
        return false;
    }
    CListCtrl::SetItemText(item, subItem, text.GetString());
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_XLISTCTRL_EDIT_END, static_cast<WPARAM>(item), static_cast<LPARAM>(subItem));
    return true;
}

kx::mfc::ActionResult CXListCtrl::OnScriptAction(const kx::mfc::DialogAction& a, std::wstring& message) {
    if (a.verb != L"cell" || a.args.size() != 3)
        return kx::mfc::ActionResult::NotHandled;
    const auto row = a.Number(0), col = a.Number(1);
    if (!row || !col) {
        message = L"需要 cell ID ROW COL \"text\"。";
        return kx::mfc::ActionResult::Refused;
    }
    return EditCell(*row, *col, CString(a.args[2].text), &message) ? kx::mfc::ActionResult::Done
                                                                   : kx::mfc::ActionResult::Refused;
}

int CXListCtrl::InsertItem(int item, LPCTSTR text) {
    return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0);
}

int CXListCtrl::InsertItem(int item, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

int CXListCtrl::InsertItem(const LVITEM* item) {
    if (!item)
        return -1;
    return InsertItem(item->mask, item->iItem, item->pszText, item->state, item->stateMask, item->iImage,
                      item->lParam);
}

int CXListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image,
                           LPARAM param) {
    const int at = CListCtrl::InsertItem(mask, item, text, state, stateMask, image, param);
    if (at >= 0) {
        m_rows.resize(static_cast<std::size_t>(std::max(GetItemCount() - 1, 0)));
        m_rows.insert(m_rows.begin() + std::min<std::size_t>(static_cast<std::size_t>(at), m_rows.size()),
                      Row{});
    }
    return at;
}

BOOL CXListCtrl::DeleteItem(int item) {
    if (!CListCtrl::DeleteItem(item))
        return FALSE;
    if (item < static_cast<int>(m_rows.size()))
        m_rows.erase(m_rows.begin() + item);
    return TRUE;
}

BOOL CXListCtrl::DeleteAllItems() {
    m_rows.clear();
    return CListCtrl::DeleteAllItems();
}

int CXListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int subItem) {
    const int at = CListCtrl::InsertColumn(col, heading, format, width, subItem);
    if (at < 0)
        return at;
    for (Row& row : m_rows) {
        Row shifted;
        for (auto& [c, cell] : row)
            shifted[c >= at ? c + 1 : c] = cell;
        row.swap(shifted);
    }
    return at;
}

int CXListCtrl::InsertColumn(int col, const LVCOLUMN* column) {
    if (!column)
        return -1;
    return InsertColumn(col, (column->mask & LVCF_TEXT) ? column->pszText : L"",
                        (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT,
                        (column->mask & LVCF_WIDTH) ? column->cx : -1,
                        (column->mask & LVCF_SUBITEM) ? column->iSubItem : -1);
}

BOOL CXListCtrl::DeleteColumn(int col) {
    if (!CListCtrl::DeleteColumn(col))
        return FALSE;
    for (Row& row : m_rows) {
        Row shifted;
        for (auto& [c, cell] : row)
            if (c != col)
                shifted[c > col ? c - 1 : c] = cell;
        row.swap(shifted);
    }
    return TRUE;
}

// ---- CReportCtrl --------------------------------------------------------------------

const UINT WM_REPORTCTRL_EDIT_END = ::RegisterWindowMessageW(L"WM_REPORTCTRL_EDIT_END");

void CReportCtrl::SetGridLines(BOOL on) {
    const DWORD style = GetExtendedStyle();
    SetExtendedStyle(on ? (style | LVS_EX_GRIDLINES) : (style & ~static_cast<DWORD>(LVS_EX_GRIDLINES)));
}

BOOL CReportCtrl::SetItemBkColor(int item, int subItem, COLORREF color, BOOL) {
    return CXListCtrl::SetItemBkColor(item, subItem, color);
}

BOOL CReportCtrl::SetItemTextColor(int item, int subItem, COLORREF color, BOOL) {
    return CXListCtrl::SetItemTextColor(item, subItem, color);
}

COLORREF CReportCtrl::GetItemTextColor(int item, int subItem) const {
    COLORREF text = 0, bk = 0;
    GetItemColors(item, subItem, text, bk);
    return text;
}

COLORREF CReportCtrl::GetItemBkColor(int item, int subItem) const {
    COLORREF text = 0, bk = 0;
    GetItemColors(item, subItem, text, bk);
    return bk;
}

int CReportCtrl::GetSelectedItems(CArray<int, int>& items) const {
    items.RemoveAll();
    POSITION pos = GetFirstSelectedItemPosition();
    while (pos)
        items.Add(GetNextSelectedItem(pos));
    return static_cast<int>(items.GetSize());
}

BOOL CReportCtrl::DeleteItem(int item, BOOL selectNext) {
    if (!CXListCtrl::DeleteItem(item))
        return FALSE;
    if (selectNext && GetItemCount() > 0)
        SetItemState(std::min(item, GetItemCount() - 1), LVIS_SELECTED, LVIS_SELECTED);
    return TRUE;
}

kx::mfc::ActionResult CReportCtrl::OnScriptAction(const kx::mfc::DialogAction& a, std::wstring& message) {
    if (a.verb != L"cell" || a.args.size() != 3)
        return kx::mfc::ActionResult::NotHandled;
    const auto row = a.Number(0), col = a.Number(1);
    const int columns = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 0;
    if (!row || !col || *row >= GetItemCount() || *col >= columns) {
        message = L"列表中没有该单元格。";
        return kx::mfc::ActionResult::Refused;
    }
    if (!m_editable && !CXListCtrl::IsEditable(*row, *col)) {
        message = L"列表的单元格不可编辑。";
        return kx::mfc::ActionResult::Refused;
    }
    const CString before = GetItemText(*row, *col);
    CListCtrl::SetItemText(*row, *col, a.args[2].text.c_str());
    CWnd* parent = GetParent();
    if (parent &&
        parent->SendMessage(WM_REPORTCTRL_EDIT_END, static_cast<WPARAM>(*row), static_cast<LPARAM>(*col)))
        CListCtrl::SetItemText(*row, *col, before.GetString());
    return kx::mfc::ActionResult::Done;
}

void CReportCtrl::DescribeState(std::wstring& out) const {
    const int columns = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 0;
    std::wstring marks;
    for (int r = 0; r < GetItemCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const COLORREF text = GetItemTextColor(r, c);
            if (text != RGB(0, 0, 0))
                marks += kx::Format(L" %d/%d=%06X", r, c, static_cast<unsigned>(text));
        }
    if (!marks.empty())
        out += L"\n      text colours:" + marks;
}
