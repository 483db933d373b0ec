/*
 * Gives a list control an owner-drawn header of its own class and remembers which cell was last
 * clicked. The header object is created with the list but attached to the real header window only
 * when the list itself is subclassed. Columns inserted through this class get their owner-draw
 * flag right after the base class has made them. The state description reads meanings from the
 * header and errors from the cell colours.
 */
#include "schedules/EditTableListCtrl.h"

#include "base/WideFormat.h"

BEGIN_MESSAGE_MAP(CEditTableListCtrl, CXListCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CEditTableListCtrl::CEditTableListCtrl() : m_pHeader(new CTableHeadCtrl) {}

CEditTableListCtrl::~CEditTableListCtrl() {
    // The header window must be detached before its object is deleted, or later messages to it
    // would reach freed memory.
    if (m_pHeader->GetSafeHwnd())
        m_pHeader->UnsubclassWindow();
    delete m_pHeader;
}

void CEditTableListCtrl::PreSubclassWindow() {
    CHeaderCtrl* header = GetHeaderCtrl();
    // The last test keeps the header from being subclassed twice, since one CWnd can hold only one
    // window.
    if (header && header->GetSafeHwnd() && !m_pHeader->GetSafeHwnd()) {
        m_pHeader->SubclassWindow(header->GetSafeHwnd());
        // Laid out again through its own class, for its height.
        CRect client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    }
    CWnd::PreSubclassWindow();
}

void CEditTableListCtrl::SetHeadItem(int col) {
    if (!m_pHeader->GetSafeHwnd() || col < 0)
        return;
    // The format is read first and only extended, so the alignment chosen at insertion survives. A
    // failed insertion arrives here as -1 and is ignored above.
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (m_pHeader->GetItem(col, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        m_pHeader->SetItem(col, &item);
    }
}

int CEditTableListCtrl::InsertColumn(int col, const LVCOLUMN* column) {
    const int at = CXListCtrl::InsertColumn(col, column);
    SetHeadItem(at);
    return at;
}

int CEditTableListCtrl::InsertColumn(int col, LPCTSTR title, int format, int width, int subItem) {
    const int at = CXListCtrl::InsertColumn(col, title, format, width, subItem);
    SetHeadItem(at);
    return at;
}

void CEditTableListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CXListCtrl::OnLButtonDown(flags, point);
    // The old cell is forgotten before the test, so a click that hits no row label leaves both
    // values at -1.
    m_nCurItem = -1;
    m_nCurColumn = -1;
    LVHITTESTINFO hit;
    hit.pt = point;
    SubItemHitTest(&hit);
    if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEMLABEL))
        m_nCurItem = hit.iItem;
    if (m_nCurItem < 0)
        return;
    const int columns = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 0;
    for (int c = 0; c < columns; ++c) {
        CRect bounds;
        if (GetSubItemRect(m_nCurItem, c, LVIR_BOUNDS, bounds) && bounds.PtInRect(point)) {
            m_nCurColumn = c;
            break;
        }
    }
}

void CEditTableListCtrl::DescribeState(std::wstring& out) const {
    if (m_pHeader->GetSafeHwnd() && m_pHeader->GetCurTableParams()) {
        out += L"\n      meanings:";
        // Column 0 is left out, so the numbers printed are list column indices starting at 1.
        for (int c = 1; c < m_pHeader->GetMenuIDArr().length(); ++c)
            out += L" " + std::to_wstring(c) + L"=" + m_pHeader->MeaningText(c).str();
    }
    // The colours a user reads the state from: red cells, green texts.
    const int columns = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 0;
    std::wstring red, green;
    for (int r = 0; r < GetItemCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            COLORREF text = 0, bk = 0;
            if (!GetItemColors(r, c, text, bk))
                continue;
            // Only pure red and pure green count; a cell whose colours cannot be read is skipped.
            if (bk == RGB(255, 0, 0))
                red += kx::Format(L" %d/%d", r, c);
            if (text == RGB(0, 255, 0))
                green += kx::Format(L" %d/%d", r, c);
        }
    if (!red.empty())
        out += L"\n      red:" + red;
    if (!green.empty())
        out += L"\n      green text:" + green;
}
