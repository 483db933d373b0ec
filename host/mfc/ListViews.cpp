/*
 * Keeps the rows of a report list view and lets programs and scripted actions work on them. The
 * window procedure attaches the model and creates a header child, whose own model holds the
 * columns; the rows, with their cells, state and data, live in the list's model. CListCtrl methods
 * mostly use that model directly and send messages only to the header. State changes, insertions
 * and deletions are told to the parent, whose handlers may alter the list or destroy the window,
 * so code that goes on after a notification fetches the model or checks its index again.
 */
#include "mfc/ListViews.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

// ---------------------------------------------------------------- the window

namespace kx::mfc::detail {

// Most of the control's work is done by CListCtrl on the model, so few messages are answered here.
// The model exists from WM_NCCREATE on, before WM_CREATE needs it for the header.
LRESULT CALLBACK_ListViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<ListViewModel>());
    auto* lv = Model<ListViewModel>(h);
    if (!lv)
        return ::DefWindowProcW(h, m, w, l);
    switch (m) {
    case WM_CREATE: {
        // The column header is a child window, as on the original.
        RECT r;
        ::GetClientRect(h, &r);
        lv->header = ::CreateWindowExW(0, L"SysHeader32", L"", WS_CHILD | WS_VISIBLE, 0, 0, r.right,
                                       kHeaderHeight, h, nullptr, nullptr, nullptr);
        break;
    }
    case WM_SIZE: {
        // lParam holds the new client size. The header is given that rectangle and fills in where
        // it wants to stand, and is then moved there. The test for a header covers a size message
        // that comes before WM_CREATE.
        RECT r{0, 0, LOWORD(l), HIWORD(l)};
        WINDOWPOS pos{};
        HDLAYOUT lay{&r, &pos};
        if (lv->header && ::SendMessageW(lv->header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&lay)))
            ::SetWindowPos(lv->header, nullptr, pos.x, pos.y, pos.cx, pos.cy, SWP_NOZORDER);
        break;
    }
    case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(lv->rows.size());
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(lv->header);
    case WM_NOTIFY: {
        // A click on the header becomes a column click for the list's parent.
        auto* hdr = reinterpret_cast<NMHDR*>(l);
        // Only clicks from the list's own header are translated. The column goes into iSubItem,
        // and iItem is -1 because no row is meant. Returning 0 ends the message here.
        if (hdr && hdr->hwndFrom == lv->header && hdr->code == HDN_ITEMCLICKW) {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            nm.iSubItem = reinterpret_cast<NMHEADERW*>(l)->iItem;
            NotifyParent(h, nm.hdr, LVN_COLUMNCLICK);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

// ----------------------------------------------------------------- the model

std::vector<HeaderItem>& ListViewModel::Columns() const {
    // The header's model is the one place where columns are kept, so the list has no copy to keep
    // in step. Without a header the caller gets a shared empty vector, cleared on each call so
    // that nothing put into it stays.
    static std::vector<HeaderItem> none;
    auto* hm = Model<HeaderModel>(header);
    return hm ? hm->items : (none.clear(), none);
}

// Changes the masked state bits of a row, asking the parent before and telling it after. The
// result is false for a bad row or a refusal, and true without any notification when nothing would
// change.
bool ListViewModel::ChangeState(HWND h, int item, UINT state, UINT mask) {
    if (item < 0 || item >= static_cast<int>(rows.size()))
        return false;
    const UINT old = rows[static_cast<std::size_t>(item)].state;
    // Bits outside the mask are kept. A row both focused (1) and selected (2), given state 0 and
    // mask 2, goes from 3 to 1.
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return true;
    // Sends the same old and new state for both notifications, together with the row's data.
    auto tell = [&](UINT code) {
        NMLISTVIEW nm{};
        nm.iItem = item;
        nm.uChanged = LVIF_STATE;
        nm.uOldState = old;
        nm.uNewState = now;
        nm.lParam = rows[static_cast<std::size_t>(item)].data;
        return NotifyParent(h, nm.hdr, code);
    };
    if (tell(LVN_ITEMCHANGING))
        return false; // the parent refused the change
    // The handler may have removed rows while it was being asked, so the index is checked again
    // before the write.
    if (item >= static_cast<int>(rows.size()))
        return false;
    rows[static_cast<std::size_t>(item)].state = now;
    tell(LVN_ITEMCHANGED);
    return true;
}

// Turns an argument into a row index, or -1. Quoted text must equal the first cell exactly, case
// included, and the first such row wins. Otherwise only digits are accepted, so "12" in a list of
// five rows gives -1, as does a number that cannot be converted.
int ListViewModel::Resolve(const ActionArg& arg) const {
    if (arg.quoted) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].cells.empty() && rows[i].cells[0] == arg.text)
                return static_cast<int>(i);
        return -1;
    }
    if (arg.text.empty() || arg.text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return -1;
    const int i = toInt(arg.text).value_or(-1);
    return i < static_cast<int>(rows.size()) ? i : -1;
}

// Writes the columns with their widths, then a line for each row, with a star for a selected one
// and a box when the list has check boxes.
void ListViewModel::Describe(HWND h, std::wstring& out) const {
    const auto& cols = Columns();
    const bool checks = (exStyle & LVS_EX_CHECKBOXES) != 0;
    out += L"\n      columns:";
    for (const auto& c : cols)
        out += L" " + Quote(c.text) + L"(" + std::to_wstring(c.width) + L")";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ListRow& r = rows[i];
        out += L"\n      " + std::to_wstring(i) + ((r.state & LVIS_SELECTED) ? L" *" : L"  ");
        if (checks)
            out += ((r.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2)) ? L" [x]" : L" [ ]";
        // Goes as far as the longer of the two, so missing cells print as empty and cells without
        // a column still show. With three columns, a row holding just "a" still prints both
        // separators.
        const std::size_t n = std::max(cols.size(), r.cells.size());
        for (std::size_t c = 0; c < n; ++c)
            out += (c ? L" | " : L" ") + (c < r.cells.size() ? r.cells[c] : std::wstring());
    }
}

ActionResult ListViewModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    // Reports a click as if the mouse were on the row. While the parent's handler runs, the
    // pending hit makes HitTest answer with this row, wherever the real pointer is; it is cleared
    // afterwards. A double click is followed by the item activation.
    auto clickRow = [&](int item, UINT part, UINT code) {
        hit = PendingHit{item, nullptr, 0, part};
        NMITEMACTIVATE nm{};
        nm.iItem = item;
        NotifyParent(h, nm.hdr, code);
        if (code == NM_DBLCLK && item >= 0) {
            NMITEMACTIVATE act{};
            act.iItem = item;
            NotifyParent(h, act.hdr, LVN_ITEMACTIVATE);
        }
        hit.reset();
    };
    if (a.verb == L"header" && a.args.size() == 1) {
        const auto col = a.Number(0);
        // The column is checked against the header's list before any click is sent.
        if (!col || *col < 0 || *col >= static_cast<int>(Columns().size()))
            return refuse(message, L"列表中没有列 " + a.args[0].text + L"。");
        // A user's click: on the item's right end, where a header of the
        // suite's draws its drop-down button; the header tells its list.
        RECT r{};
        ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(*col), reinterpret_cast<LPARAM>(&r));
        RECT client{};
        ::GetClientRect(header, &client);
        // A column narrower than the inset is clicked at its left edge, so the point does not fall
        // into the column before it.
        const int x = std::max(static_cast<int>(r.left), static_cast<int>(r.right) - kHeaderClickInset);
        // Half the header's height, or half the standard height when the header has no size yet.
        const int y = (client.bottom > client.top ? client.bottom : kHeaderHeight) / 2;
        ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        // The press may run a handler that destroys the header, so the release is sent only if it
        // still exists.
        if (::IsWindow(header))
            ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        return ActionResult::Done;
    }
    if ((a.verb == L"select" || a.verb == L"dblclick") && a.args.size() == 1) {
        std::vector<int> chosen;
        // An unquoted argument with a comma is a list of indexes; anything else names a single row
        // and goes through Resolve, which gives -1 for an unknown one.
        if (!a.args[0].quoted && a.args[0].text.find(L',') != std::wstring::npos) {
            auto ix = indexList(a.args[0].text);
            if (!ix)
                return refuse(message, L"需要行的索引、索引列表或带引号的文字。");
            chosen = *ix;
        } else {
            chosen.push_back(Resolve(a.args[0]));
        }
        // Rows and style are checked before the first message is sent, so a refusal changes
        // nothing.
        for (int i : chosen)
            if (i < 0 || i >= static_cast<int>(rows.size()))
                return refuse(message, L"列表中没有行 " + a.args[0].text + L"。");
        if (chosen.size() > 1 && (styleOf(h) & LVS_SINGLESEL))
            return refuse(message, L"此列表一次只能选择一行。");
        // A user's click lands on the row first: in its second column (the
        // first of a list of one), where the list's own hit tests find it.
        {
            const auto& cols = Columns();
            // Aims at the middle of the chosen column. With widths 100 and 60, x is 100 + 30 =
            // 130; with a single column of 100 it is 50.
            int x = 0;
            const std::size_t at = cols.size() >= 2 ? 1 : 0;
            for (std::size_t c = 0; c < at && c < cols.size(); ++c)
                x += cols[c].width;
            x += at < cols.size() ? std::max(cols[at].width / 2, 0) : 0;
            // Row 0 starts right below the header, so half a row more gives the middle of the last
            // row named.
            const int y = kHeaderHeight + chosen.back() * kRowHeight + kRowHeight / 2;
            ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            if (!::IsWindow(h))
                return ActionResult::Done;
            ::SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            // The click's handlers may close the window or leave it with another model. This
            // object would then be gone or no longer in use, so the method ends before touching
            // its own fields.
            if (!::IsWindow(h) || Model<ListViewModel>(h) != this)
                return ActionResult::Done;
        }
        // The other rows are deselected first. The row count is read anew on each round because
        // the parent's handlers may delete rows, and ChangeState checks each index itself.
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (std::find(chosen.begin(), chosen.end(), i) == chosen.end())
                ChangeState(h, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        // All chosen rows are selected, but only the last gets the focus. The mask names both
        // bits, so a chosen row that had the focus before loses it.
        for (int i : chosen)
            ChangeState(h, i, LVIS_SELECTED | (i == chosen.back() ? LVIS_FOCUSED : 0),
                        LVIS_SELECTED | LVIS_FOCUSED);
        selectionMark = chosen.back();
        clickRow(chosen.back(), LVHT_ONITEMLABEL, a.verb == L"dblclick" ? NM_DBLCLK : NM_CLICK);
        return ActionResult::Done;
    }
    if (a.verb == L"check" && a.args.size() == 2) {
        // Without check boxes there is nothing to toggle, so the request is refused before the row
        // is looked up.
        if (!(exStyle & LVS_EX_CHECKBOXES))
            return refuse(message, L"此列表没有复选框。");
        const int i = Resolve(a.args[0]);
        const auto on = a.OnOff(1);
        if (i < 0)
            return refuse(message, L"列表中没有行 " + a.args[0].text + L"。");
        if (!on)
            return refuse(message, L"需要 on 或 off。");
        // State image 2 is the checked box and 1 the unchecked one, as in GetCheck. The click that
        // follows is flagged as being on the state icon.
        ChangeState(h, i, INDEXTOSTATEIMAGEMASK(*on ? 2 : 1), LVIS_STATEIMAGEMASK);
        clickRow(i, LVHT_ONITEMSTATEICON, NM_CLICK);
        return ActionResult::Done;
    }
    if (a.verb == L"cell" && a.args.size() == 3) {
        const int row = Resolve(a.args[0]);
        const auto col = a.Number(1);
        if (row < 0)
            return refuse(message, L"列表中没有行 " + a.args[0].text + L"。");
        // A list without columns still counts as having one, so the label in cell 0 can be edited.
        // With three columns the limits are 0 to 2.
        if (!col || *col < 0 || *col >= static_cast<int>(std::max<std::size_t>(Columns().size(), 1)))
            return refuse(message, L"列表中没有列 " + a.args[1].text + L"。");
        // Rows hold only as many cells as were set, so a short row is lengthened with empty ones
        // up to the column.
        auto& cells = rows[static_cast<std::size_t>(row)].cells;
        if (cells.size() <= static_cast<std::size_t>(*col))
            cells.resize(static_cast<std::size_t>(*col) + 1);
        cells[static_cast<std::size_t>(*col)] = a.args[2].text;
        // The edit is reported as a label edit that has ended.
        std::wstring text = a.args[2].text;
        NMLVDISPINFOW nm{};
        nm.item.mask = LVIF_TEXT;
        nm.item.iItem = row;
        nm.item.iSubItem = *col;
        // Points into a local copy, which stays valid even if the handler changes or removes the
        // row. The cell has its new text before the parent hears of it.
        nm.item.pszText = text.data();
        nm.item.lParam = rows[static_cast<std::size_t>(row)].data;
        NotifyParent(h, nm.hdr, LVN_ENDLABELEDITW);
        return ActionResult::Done;
    }
    return ActionResult::NotHandled;
}

// ----------------------------------------------------------------- the class

namespace {

ListViewModel* lvOf(HWND h) {
    return Model<ListViewModel>(h);
}

// Accepts a null model, so callers can test the window and the index in one step.
bool validRow(const ListViewModel* lv, int i) {
    return lv && i >= 0 && i < static_cast<int>(lv->rows.size());
}

} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"SysListView32", L"", style, rect, parent, id);
}
DWORD CListCtrl::GetExtendedStyle() const {
    auto* lv = lvOf(m_hWnd);
    return lv ? lv->exStyle : 0;
}
// Replaces the whole extended style and returns the old one, so a caller who wants to add a flag
// must combine it with GetExtendedStyle first.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    auto* lv = lvOf(m_hWnd);
    if (!lv)
        return 0;
    const DWORD old = lv->exStyle;
    lv->exStyle = exStyle;
    // Turning check boxes on gives every row an unchecked box.
    if ((exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (auto& r : lv->rows)
            if (!(r.state & LVIS_STATEIMAGEMASK))
                r.state |= INDEXTOSTATEIMAGEMASK(1);
    return old;
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    auto* lv = lvOf(m_hWnd);
    return lv ? static_cast<CHeaderCtrl*>(CWnd::FromHandle(lv->header)) : nullptr;
}
CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
    auto* lv = lvOf(m_hWnd);
    return lv ? swapImageList(lv->images, kind, list) : nullptr;
}
CImageList* CListCtrl::GetImageList(int kind) const {
    auto* lv = lvOf(m_hWnd);
    return lv ? findImageList(lv->images, kind) : nullptr;
}

int CListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int subItem) {
    auto* lv = lvOf(m_hWnd);
    if (!lv || col < 0)
        return -1;
    std::wstring text = heading ? heading : L"";
    HDITEM it;
    it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    it.pszText = text.data();
    // A negative width means none was given and becomes 100.
    it.cxy = width < 0 ? 100 : width;
    it.fmt = format;
    it.lParam = subItem;
    // Through the header's own message, as on the original.
    const int at = static_cast<int>(
        ::SendMessageW(lv->header, HDM_INSERTITEMW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&it)));
    // The header's message may have run other code, so the model is looked up again before its
    // rows are touched.
    if (at < 0 || !(lv = lvOf(m_hWnd)))
        return -1;
    // Moves the cells to the right so that they stay under their columns: a, b, c with a column
    // inserted at 1 becomes a, empty, b, c. Shorter rows need nothing, as a missing cell reads as
    // empty. A column inserted at 0 moves no cells.
    for (auto& r : lv->rows)
        if (at > 0 && static_cast<int>(r.cells.size()) > at)
            r.cells.insert(r.cells.begin() + at, std::wstring());
    return at;
}
int CListCtrl::InsertColumn(int col, const LVCOLUMN* column) {
    if (!column)
        return -1;
    // Fields the mask does not name get a default: empty text, left alignment, and -1 for the
    // width, which the other overload turns into 100.
    return InsertColumn(col, (column->mask & LVCF_TEXT) ? column->pszText : L"",
                        (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT,
                        (column->mask & LVCF_WIDTH) ? column->cx : -1, column->iSubItem);
}
BOOL CListCtrl::DeleteColumn(int col) {
    auto* lv = lvOf(m_hWnd);
    // The header removes its column first; only if it agrees, and the model is still there, do the
    // rows lose the cell at that place.
    if (!lv || !::SendMessageW(lv->header, HDM_DELETEITEM, static_cast<WPARAM>(col), 0) ||
        !(lv = lvOf(m_hWnd)))
        return FALSE;
    for (auto& r : lv->rows)
        if (col >= 0 && static_cast<int>(r.cells.size()) > col)
            r.cells.erase(r.cells.begin() + col);
    return TRUE;
}
int CListCtrl::GetColumnWidth(int col) const {
    auto* lv = lvOf(m_hWnd);
    if (!lv || col < 0 || col >= static_cast<int>(lv->Columns().size()))
        return 0;
    return lv->Columns()[static_cast<std::size_t>(col)].width;
}
BOOL CListCtrl::SetColumnWidth(int col, int width) {
    auto* lv = lvOf(m_hWnd);
    if (!lv || col < 0 || col >= static_cast<int>(lv->Columns().size()))
        return FALSE;
    HeaderItem& c = lv->Columns()[static_cast<std::size_t>(col)];
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // Wide enough for the longest text, at eight units a character.
        std::size_t n = width == LVSCW_AUTOSIZE_USEHEADER ? c.text.size() : 0;
        for (const auto& r : lv->rows)
            if (static_cast<std::size_t>(col) < r.cells.size())
                n = std::max(n, r.cells[static_cast<std::size_t>(col)].size());
        // A longest text of 10 characters gives 10 * 8 + 12 = 92. The heading counts only for
        // LVSCW_AUTOSIZE_USEHEADER.
        width = static_cast<int>(n) * 8 + 12;
    }
    HDITEM it;
    it.mask = HDI_WIDTH;
    // The width is set by a message to the header, not written into the column found above, so the
    // header takes part in the change.
    it.cxy = width;
    return static_cast<BOOL>(
        ::SendMessageW(lv->header, HDM_SETITEMW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&it)));
}
BOOL CListCtrl::GetColumn(int col, LVCOLUMN* column) const {
    auto* lv = lvOf(m_hWnd);
    if (!lv || !column || col < 0 || col >= static_cast<int>(lv->Columns().size()))
        return FALSE;
    // Fills only the fields the caller's mask names; the text is cut to cchTextMax.
    const HeaderItem& c = lv->Columns()[static_cast<std::size_t>(col)];
    if (column->mask & LVCF_WIDTH)
        column->cx = c.width;
    if (column->mask & LVCF_FMT)
        column->fmt = c.format;
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = col;
    if (column->mask & LVCF_TEXT)
        copyCut(c.text, column->pszText, column->cchTextMax);
    return TRUE;
}
// Passes only the fields named in the mask on to the header, and returns the header's answer.
// Column numbers are not checked here.
BOOL CListCtrl::SetColumn(int col, const LVCOLUMN* column) {
    auto* lv = lvOf(m_hWnd);
    if (!lv || !column)
        return FALSE;
    HDITEM it;
    if (column->mask & LVCF_WIDTH) {
        it.mask |= HDI_WIDTH;
        it.cxy = column->cx;
    }
    if (column->mask & LVCF_FMT) {
        it.mask |= HDI_FORMAT;
        it.fmt = column->fmt;
    }
    if ((column->mask & LVCF_TEXT) && column->pszText) {
        it.mask |= HDI_TEXT;
        it.pszText = column->pszText;
    }
    return static_cast<BOOL>(
        ::SendMessageW(lv->header, HDM_SETITEMW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&it)));
}

int CListCtrl::GetItemCount() const {
    auto* lv = lvOf(m_hWnd);
    return lv ? static_cast<int>(lv->rows.size()) : 0;
}
BOOL CListCtrl::SetItemCount(int count) {
    auto* lv = lvOf(m_hWnd);
    if (!lv || count < 0)
        return FALSE;
    // Only reserves room for rows to come; GetItemCount does not change.
    lv->rows.reserve(static_cast<std::size_t>(count));
    return TRUE;
}
int CListCtrl::InsertItem(int item, LPCTSTR text) {
    return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(int item, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}
int CListCtrl::InsertItem(const LVITEM* item) {
    if (!item)
        return -1;
    return InsertItem(item->mask, item->iItem, item->pszText, item->state, item->stateMask, item->iImage,
                      item->lParam);
}
// The other overloads end here. Returns the index the row received, which a sorting list chooses
// itself.
int CListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM param) {
    auto* lv = lvOf(m_hWnd);
    if (!lv || item < 0)
        return -1;
    ListRow r;
    // A new row starts with one cell, empty if no text is given, because sorting and FindItem read
    // cell 0 without a check.
    r.cells.push_back((mask & LVIF_TEXT) && text ? std::wstring(text) : std::wstring());
    if (mask & LVIF_STATE)
        r.state = state & stateMask;
    // In a list with check boxes a new row gets the unchecked image unless its state already names
    // one.
    if ((lv->exStyle & LVS_EX_CHECKBOXES) && !(r.state & LVIS_STATEIMAGEMASK))
        r.state |= INDEXTOSTATEIMAGEMASK(1);
    if (mask & LVIF_IMAGE)
        r.image = image;
    if (mask & LVIF_PARAM)
        r.data = param;
    // An index beyond the end appends.
    int at = std::min(item, static_cast<int>(lv->rows.size()));
    // A sorting list keeps its rows in order of their labels.
    const DWORD st = GetStyle();
    // The index asked for is ignored and the walk stops at the first row that belongs after the
    // new one. In ascending order "B" put between "a" and "c" gets index 1, as case is ignored.
    // Equal labels keep the order in which they were inserted.
    if (st & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const bool up = st & LVS_SORTASCENDING;
        at = 0;
        while (at < static_cast<int>(lv->rows.size())) {
            const int c =
                CString(lv->rows[static_cast<std::size_t>(at)].cells[0]).CompareNoCase(r.cells[0].c_str());
            if (up ? c > 0 : c < 0)
                break;
            ++at;
        }
    }
    lv->rows.insert(lv->rows.begin() + at, std::move(r));
    // Keeps the selection mark on its row; a mark of -1 is below any index and stays.
    if (lv->selectionMark >= at)
        ++lv->selectionMark;
    NMLISTVIEW nm{};
    nm.iItem = at;
    NotifyParent(m_hWnd, nm.hdr, LVN_INSERTITEM);
    return at;
}
BOOL CListCtrl::DeleteItem(int item) {
    auto* lv = lvOf(m_hWnd);
    if (!validRow(lv, item))
        return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.lParam = lv->rows[static_cast<std::size_t>(item)].data;
    // The parent is told while the row still exists, so it can read the row or release what its
    // data points to. Its handler may change the list, hence the second lookup and check before
    // the erase.
    NotifyParent(m_hWnd, nm.hdr, LVN_DELETEITEM);
    lv = lvOf(m_hWnd);
    if (!validRow(lv, item))
        return FALSE;
    lv->rows.erase(lv->rows.begin() + item);
    // The mark is dropped with its row, or moved down by one when an earlier row goes: mark 4
    // becomes 3 after row 1 is deleted.
    if (lv->selectionMark == item)
        lv->selectionMark = -1;
    else if (lv->selectionMark > item)
        --lv->selectionMark;
    return TRUE;
}
BOOL CListCtrl::DeleteAllItems() {
    auto* lv = lvOf(m_hWnd);
    if (!lv)
        return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    // A single notification covers all rows; no LVN_DELETEITEM is sent for them, so a parent that
    // frees row data has to do it here, while the rows are still present.
    NotifyParent(m_hWnd, nm.hdr, LVN_DELETEALLITEMS);
    if ((lv = lvOf(m_hWnd)) == nullptr)
        return FALSE;
    lv->rows.clear();
    lv->selectionMark = -1;
    return TRUE;
}
BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    auto* lv = lvOf(m_hWnd);
    if (!validRow(lv, item) || subItem < 0)
        return FALSE;
    // A row grows to reach the cell: setting cell 3 of a row with one cell adds 1 and 2 as empty
    // ones. Null text empties the cell.
    auto& cells = lv->rows[static_cast<std::size_t>(item)].cells;
    if (cells.size() <= static_cast<std::size_t>(subItem))
        cells.resize(static_cast<std::size_t>(subItem) + 1);
    cells[static_cast<std::size_t>(subItem)] = text ? text : L"";
    return TRUE;
}
CString CListCtrl::GetItemText(int item, int subItem) const {
    auto* lv = lvOf(m_hWnd);
    if (!validRow(lv, item) || subItem < 0)
        return CString();
    const auto& cells = lv->rows[static_cast<std::size_t>(item)].cells;
    // A cell that was never set reads as empty, the same result as for a bad row.
    return static_cast<std::size_t>(subItem) < cells.size()
               ? CString(cells[static_cast<std::size_t>(subItem)])
               : CString();
}
int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int size) const {
    return copyCut(GetItemText(item, subItem).view(), buffer, size);
}
BOOL CListCtrl::GetItem(LVITEM* item) const {
    auto* lv = lvOf(m_hWnd);
    if (!item || !validRow(lv, item->iItem))
        return FALSE;
    // The item's iItem, mask and stateMask are input; only the fields named in the mask are
    // written, and only the state bits in stateMask are reported.
    const ListRow& r = lv->rows[static_cast<std::size_t>(item->iItem)];
    if (item->mask & LVIF_STATE)
        item->state = r.state & item->stateMask;
    if (item->mask & LVIF_PARAM)
        item->lParam = r.data;
    if (item->mask & LVIF_IMAGE)
        item->iImage = r.image;
    if (item->mask & LVIF_TEXT)
        GetItemText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
    return TRUE;
}
BOOL CListCtrl::SetItem(const LVITEM* item) {
    if (!item)
        return FALSE;
    return SetItem(item->iItem, item->iSubItem, item->mask, item->pszText, item->iImage, item->state,
                   item->stateMask, item->lParam);
}
// Image and data belong to the row, whatever the subitem; only the text goes to a cell. Text that
// cannot be set stops the call before the rest.
BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                        LPARAM param) {
    auto* lv = lvOf(m_hWnd);
    if (!validRow(lv, item))
        return FALSE;
    if ((mask & LVIF_TEXT) && !SetItemText(item, subItem, text))
        return FALSE;
    if (mask & LVIF_IMAGE)
        lv->rows[static_cast<std::size_t>(item)].image = image;
    if (mask & LVIF_PARAM)
        lv->rows[static_cast<std::size_t>(item)].data = param;
    // State comes last because it notifies the parent, whose handler may alter the list; no row is
    // used here afterwards. A refusal returns FALSE, though the other fields have been set by
    // then.
    if (mask & LVIF_STATE)
        return lv->ChangeState(m_hWnd, item, state, stateMask);
    return TRUE;
}
DWORD_PTR CListCtrl::GetItemData(int item) const {
    auto* lv = lvOf(m_hWnd);
    // A bad row gives 0, which is also a possible value of stored data.
    return validRow(lv, item) ? static_cast<DWORD_PTR>(lv->rows[static_cast<std::size_t>(item)].data) : 0;
}
BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    auto* lv = lvOf(m_hWnd);
    if (!validRow(lv, item))
        return FALSE;
    lv->rows[static_cast<std::size_t>(item)].data = static_cast<LPARAM>(data);
    return TRUE;
}
UINT CListCtrl::GetItemState(int item, UINT mask) const {
    auto* lv = lvOf(m_hWnd);
    return validRow(lv, item) ? lv->rows[static_cast<std::size_t>(item)].state & mask : 0;
}
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    auto* lv = lvOf(m_hWnd);
    if (!lv)
        return FALSE;
    if (item == -1) {
        // -1: every row, as the original does.
        for (int i = 0; i < static_cast<int>(lv->rows.size()); ++i)
            lv->ChangeState(m_hWnd, i, state, mask);
        return TRUE;
    }
    if (!validRow(lv, item))
        return FALSE;
    // Selecting a row moves the selection mark to it; clearing the selection leaves the mark.
    if ((state & mask & LVIS_SELECTED))
        lv->selectionMark = item;
    return lv->ChangeState(m_hWnd, item, state, mask);
}
BOOL CListCtrl::SetItemState(int item, LVITEM* item2) {
    return item2 ? SetItemState(item, item2->state, item2->stateMask) : FALSE;
}
BOOL CListCtrl::GetCheck(int item) const {
    // The state image number sits in the bits from 12 up: a checked row has 0x2000, which shifted
    // down gives 2. A row without an image gives 0 and a bad row does too, so both read as
    // unchecked.
    return (GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) == 2;
}
BOOL CListCtrl::SetCheck(int item, BOOL check) {
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
UINT CListCtrl::GetSelectedCount() const {
    auto* lv = lvOf(m_hWnd);
    if (!lv)
        return 0;
    return static_cast<UINT>(std::count_if(lv->rows.begin(), lv->rows.end(),
                                           [](const ListRow& r) { return r.state & LVIS_SELECTED; }));
}
int CListCtrl::GetSelectionMark() const {
    auto* lv = lvOf(m_hWnd);
    return lv ? lv->selectionMark : -1;
}
int CListCtrl::SetSelectionMark(int item) {
    auto* lv = lvOf(m_hWnd);
    if (!lv)
        return -1;
    const int old = lv->selectionMark;
    // The mark is stored as given, with no check against the rows; -1 means none.
    lv->selectionMark = item;
    return old;
}
// A position is the row's index plus one; 0 ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    // The one is added so that row 0 does not look like the end, which is a null position.
    const int i = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(i + 1));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // Returns the row at the position and moves on to the next selected one. With rows 0 and 3
    // selected the positions are 1, 4 and then 0. As a position is only an index, inserting or
    // deleting rows during the walk shifts what it names.
    const int i = static_cast<int>(reinterpret_cast<std::intptr_t>(pos)) - 1;
    const int next = GetNextItem(i, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<std::intptr_t>(next + 1));
    return i;
}
int CListCtrl::GetNextItem(int item, int flags) const {
    auto* lv = lvOf(m_hWnd);
    if (!lv)
        return -1;
    // Starts after `item`, so -1 means from the first row. When both flags are given, a row needs
    // both states; with neither, the next row is the answer.
    for (int i = item + 1; i < static_cast<int>(lv->rows.size()); ++i) {
        const UINT st = lv->rows[static_cast<std::size_t>(i)].state;
        if (((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) ||
            ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)))
            continue;
        return i;
    }
    return -1;
}
int CListCtrl::FindItem(const LVFINDINFOW* info, int start) const {
    auto* lv = lvOf(m_hWnd);
    if (!lv || !info)
        return -1;
    // Searches from after `start` to the end and does not go round. A row matches by its data or
    // by its label, whichever the flags ask for; with both, either is enough. Labels are compared
    // without regard to case.
    for (int i = start + 1; i < static_cast<int>(lv->rows.size()); ++i) {
        const ListRow& r = lv->rows[static_cast<std::size_t>(i)];
        if ((info->flags & LVFI_PARAM) && r.data == info->lParam)
            return i;
        if ((info->flags & (LVFI_STRING | LVFI_PARTIAL)) && info->psz) {
            const bool partial = info->flags & LVFI_PARTIAL;
            const std::wstring& t = r.cells[0];
            if (partial ? startsNoCase(t, info->psz) : CString(t).CompareNoCase(info->psz) == 0)
                return i;
        }
    }
    return -1;
}
int CListCtrl::GetCountPerPage() const {
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    // Counts whole rows below the header, and at least 1 even if the window is too small for any.
    return std::max(1, (r.bottom - kHeaderHeight) / kRowHeight);
}
BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
    auto* lv = lvOf(m_hWnd);
    if (!validRow(lv, item) || !rect)
        return FALSE;
    int w = 0;
    // A row is as wide as all its columns together. Nothing scrolls, so its place depends only on
    // its index.
    for (const auto& c : lv->Columns())
        w += c.width;
    *rect = RECT{0, kHeaderHeight + item * kRowHeight, w, kHeaderHeight + (item + 1) * kRowHeight};
    return TRUE;
}
BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const {
    auto* lv = lvOf(m_hWnd);
    if (!validRow(lv, item) || subItem < 0 || subItem >= static_cast<int>(lv->Columns().size()))
        return FALSE;
    int x = 0;
    // The left edge is the sum of the widths before it: with columns of 100 and 60, subitem 1
    // spans 100 to 160. The full cell is given for each value of `area`.
    for (int i = 0; i < subItem; ++i)
        x += lv->Columns()[static_cast<std::size_t>(i)].width;
    rect = CRect(x, kHeaderHeight + item * kRowHeight,
                 x + lv->Columns()[static_cast<std::size_t>(subItem)].width,
                 kHeaderHeight + (item + 1) * kRowHeight);
    return TRUE;
}
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info;
    info.pt = point;
    const int i = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return i;
}
int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    auto* lv = lvOf(m_hWnd);
    if (!lv || !info)
        return -1;
    // During a scripted click the pending hit takes the place of the coordinates, so a handler
    // that asks about the pointer finds the row that was acted on.
    if (lv->hit) {
        info->iItem = lv->hit->item;
        info->iSubItem = lv->hit->subItem;
        info->flags = lv->hit->flags;
        return info->iItem;
    }
    const int row = (info->pt.y - kHeaderHeight) / kRowHeight;
    // The test of y against the header is needed besides the row check: division rounds towards
    // zero, so a point just above the first row would also give row 0.
    if (info->pt.y < kHeaderHeight || !validRow(lv, row)) {
        info->iItem = -1;
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    info->iItem = row;
    info->flags = LVHT_ONITEMLABEL;
    return row;
}
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) {
    const int i = HitTest(info);
    auto* lv = lvOf(m_hWnd);
    // Finds the column by adding up widths until the sum passes x: with 100 and 60, x = 130 gives
    // subitem 1. A point to the right of the last column keeps subitem 0. A pending hit already
    // carries its subitem and is left alone.
    if (i >= 0 && lv && !lv->hit) {
        int x = 0;
        info->iSubItem = 0;
        for (std::size_t c = 0; c < lv->Columns().size(); ++c) {
            x += lv->Columns()[c].width;
            if (info->pt.x < x) {
                info->iSubItem = static_cast<int>(c);
                break;
            }
        }
    }
    return i;
}
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    auto* lv = lvOf(m_hWnd);
    if (!lv || !compare)
        return FALSE;
    // The callback receives the data of two rows, not their indexes. Rows it calls equal keep
    // their order. It must not change the list, since the rows are being moved while it runs.
    std::stable_sort(lv->rows.begin(), lv->rows.end(), [&](const ListRow& a, const ListRow& b) {
        return compare(a.data, b.data, static_cast<LPARAM>(data)) < 0;
    });
    return TRUE;
}
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data) {
    auto* lv = lvOf(m_hWnd);
    if (!lv || !compare)
        return FALSE;
    // The callback may read the rows by index, so they stay in place until
    // the order is known.
    std::vector<int> order(lv->rows.size());
    // Here the callback gets row indexes, so a list of indexes is sorted in place of the rows.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(a, b, static_cast<LPARAM>(data)) < 0; });
    std::vector<ListRow> sorted;
    sorted.reserve(order.size());
    // Rows are moved out in the sorted order: an order of 2, 0, 1 puts the old row 2 first. State,
    // image, data and cells travel with the row.
    for (int i : order)
        sorted.push_back(std::move(lv->rows[static_cast<std::size_t>(i)]));
    lv->rows = std::move(sorted);
    return TRUE;
}
CEdit* CListCtrl::EditLabel(int item) {
    return nullptr;
}
