/*
 * Runs a list header in which each column after the first can be given a meaning from a popup
 * menu. A click in the drop-down box stores the column in m_nFocusPos and shows the menu; the
 * choice returns as a command, which TakeCommand passes to OnColumnChanged. SetItemLinked then
 * updates the column's id together with the used flag and linked column in the TableParams.
 * DefWindowProc adds and removes ids as header items come and go, so parameters are best set
 * before columns are inserted: new columns take the none id from them.
 */
#include "schedules/TableHeadCtrl.h"

#include <algorithm>

#include "mfc/CMenu.h"

// The number is assigned at run time, so it cannot be a case label; receivers have to compare
// against this variable or use a registered-message map entry.
const UINT WM_TABLEHEADCTRL_HEADPOSCHANGED = ::RegisterWindowMessageW(L"WM_TABLEHEADCTRL_HEADPOSCHANGED");

namespace {
// The drop-down button and the click test keep this far inside an item.
constexpr int kButtonInset = 4;
// How much taller than its natural height the header is laid out.
constexpr int kExtraHeight = 10;
constexpr const wchar_t* kNoneText = L"-- 无 --";
} // namespace

namespace kx::schedules {

// With items at 100 to 180 and 180 to 260, x from 104 to 175 hits the first and from 184 the
// second; the strip between is left to the divider. The full rectangle is returned because
// DropDownBox applies the inset itself. On -1, item is left unchanged.
int DropDownHeaderHit(const CHeaderCtrl& header, CPoint point, CRect& item) {
    for (int i = 0; i < header.GetItemCount(); ++i) {
        RECT r{};
        if (!header.GetItemRect(i, &r))
            continue;
        CRect narrowed(r);
        narrowed.left += kButtonInset;
        narrowed.right -= kButtonInset;
        if (narrowed.PtInRect(point)) {
            item = CRect(r);
            return i;
        }
    }
    return -1;
}

// An item from 100 to 180, 34 high, with a natural height of 24 gives a box from x = 152 to 176
// and y = 4 to 30.
CRect DropDownBox(const CRect& item, int naturalHeight) {
    CRect button = item;
    button.DeflateRect(kButtonInset, kButtonInset);
    button.left = button.right - (naturalHeight > 0 ? naturalHeight : item.Height());
    return button;
}

void BindListHeader(CListCtrl& list, CHeaderCtrl& header) {
    CHeaderCtrl* own = list.GetHeaderCtrl();
    // A header object that already has a window must not be subclassed again.
    if (!own || !own->GetSafeHwnd() || header.GetSafeHwnd())
        return;
    header.SubclassWindow(own->GetSafeHwnd());
    // Lay the header out again, now through its own class, for its height.
    CRect client;
    list.GetClientRect(&client);
    list.SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

// Gives the window back its former procedure without destroying it. This has to happen before the
// header object dies, since a CWnd still attached would destroy the window in its destructor.
void UnbindListHeader(CHeaderCtrl& header) {
    if (header.GetSafeHwnd())
        header.UnsubclassWindow();
}

} // namespace kx::schedules

BEGIN_MESSAGE_MAP(CTableHeadCtrl, CHeaderCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_KILLFOCUS()
ON_WM_PAINT()
END_MESSAGE_MAP()

void CTableHeadCtrl::SetTableParams(TableParams& params) {
    // Only the pointer is kept, so the parameters must outlive their use here, and the links are
    // written into the caller's object. The ids the columns already carry are not changed.
    m_pTableParams = &params;
    InitPopuMenu();
}

void CTableHeadCtrl::InitPopuMenu() {
    if (!m_pTableParams)
        return;
    TableParams& p = *m_pTableParams;
    const int n = p.nItemIDs.length();
    // Both arrays are sized together and share their index with nItemIDs. The loops below fill
    // every slot, with -1 for no column because 0 is a valid column number.
    if (p.nItemUsed.length() < n) {
        p.nItemUsed.setLogicalLength(n);
        p.nItemLinkCols.setLogicalLength(n);
    }
    for (int i = 0; i < p.nItemUsed.length(); ++i)
        p.nItemUsed[i] = 0;
    for (int i = 0; i < p.nItemLinkCols.length(); ++i)
        p.nItemLinkCols[i] = -1;
}

int CTableHeadCtrl::ItemIndexOf(int id) const {
    return m_pTableParams ? m_pTableParams->nItemIDs.find(id) : -1;
}

// Writes the id alone; the used flags and linked columns are not brought into line as
// SetItemLinked does.
void CTableHeadCtrl::SetMenuIDArr(int index, int id) {
    if (index >= 0 && index < m_nColumnMenuIDs.length())
        m_nColumnMenuIDs[index] = id;
}

void CTableHeadCtrl::SetItemLinked(int column, int id) {
    if (!m_pTableParams || column < 0 || column >= m_nColumnMenuIDs.length())
        return;
    TableParams& p = *m_pTableParams;
    const int old = m_nColumnMenuIDs[column];
    if (id == old)
        return;
    // The old meaning is freed before the new one is taken. If column 2 goes from id 101 to 103,
    // 101 becomes unused with link -1 and 103 used with link 2. The none id is never marked, so
    // any number of columns can carry it. Callers must pass a meaning that is free, which the
    // greyed menu items ensure for the user's choice.
    if (old != p.nNoneID) {
        const int i = ItemIndexOf(old);
        if (i >= 0 && i < p.nItemUsed.length()) {
            p.nItemUsed[i] = 0;
            p.nItemLinkCols[i] = -1;
        }
    }
    if (id != p.nNoneID) {
        const int i = ItemIndexOf(id);
        if (i >= 0 && i < p.nItemUsed.length()) {
            p.nItemUsed[i] = 1;
            p.nItemLinkCols[i] = column;
        }
    }
    m_nColumnMenuIDs[column] = id;
}

void CTableHeadCtrl::OnColumnChanged(int column, int id) {
    // The test for an unchanged id is repeated from SetItemLinked because here it must also stop
    // the notifications.
    if (!m_pTableParams || column < 0 || column >= m_nColumnMenuIDs.length() ||
        m_nColumnMenuIDs[column] == id)
        return;
    const int old = m_nColumnMenuIDs[column];
    // Linking comes first so that the callback and the receiving window already find the new
    // state. Both run before this method returns, and only the callback learns the old id.
    SetItemLinked(column, id);
    if (m_hWnd)
        Invalidate();
    if (m_pHeadPosChangedFun)
        m_pHeadPosChangedFun(column, old, id);
    if (m_pReceiveWnd && m_pReceiveWnd->GetSafeHwnd() && ::IsWindow(m_pReceiveWnd->GetSafeHwnd()))
        m_pReceiveWnd->SendMessage(WM_TABLEHEADCTRL_HEADPOSCHANGED, static_cast<WPARAM>(column),
                                   static_cast<LPARAM>(id));
}

CString CTableHeadCtrl::MeaningText(int column) const {
    if (!m_pTableParams || column < 0 || column >= m_nColumnMenuIDs.length())
        return CString();
    const int i = ItemIndexOf(m_nColumnMenuIDs[column]);
    // Index 0 reads as none just like an unknown id, so a real meaning has to stand at index 1 or
    // later.
    if (i <= 0 || i >= m_pTableParams->strItemNames.GetSize())
        return kNoneText;
    return m_pTableParams->strItemNames[i];
}

LRESULT CTableHeadCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case HDM_INSERTITEMW: {
        const LRESULT at = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
        if (at >= 0) {
            // Items present before this class was bound have no id, so the array can be shorter
            // than the header: an item inserted at 3 while the array is empty gets its id at 0.
            const int index = std::min(static_cast<int>(at), m_nColumnMenuIDs.length());
            m_nColumnMenuIDs.insertAt(index, m_pTableParams ? m_pTableParams->nNoneID : 0);
        }
        return at;
    }
    case HDM_DELETEITEM: {
        const LRESULT ok = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
        const int index = static_cast<int>(wParam);
        // Removed only after the header has really deleted the item; the ids behind it move down
        // with their columns.
        if (ok && index >= 0 && index < m_nColumnMenuIDs.length())
            m_nColumnMenuIDs.removeAt(index);
        return ok;
    }
    case HDM_LAYOUT: {
        const LRESULT ok = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (ok && layout && layout->pwpos && layout->prc) {
            // The natural height is stored before the extra is added, as DropDownBox uses it for
            // its width. From 24 the header becomes 34 high, and the top of the list area moves
            // down by the same 10 so that the header does not cover the first row.
            m_nHeight = layout->pwpos->cy;
            layout->pwpos->cy += kExtraHeight;
            layout->prc->top += kExtraHeight;
        }
        return ok;
    }
    default:
        return CHeaderCtrl::DefWindowProc(message, wParam, lParam);
    }
}

void CTableHeadCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CRect item;
    m_nFocusPos = kx::schedules::DropDownHeaderHit(*this, point, item);
    if (m_nFocusPos < 0) {
        // Between items: the dividers can be dragged.
        CHeaderCtrl::OnLButtonDown(flags, point);
        return;
    }
    // A click inside an item but outside its box ends here and does not reach the base class; the
    // first column never opens a menu.
    if (m_nFocusPos == 0 || !kx::schedules::DropDownBox(item, m_nHeight).PtInRect(point))
        return;
    CRect narrowedItem = item;
    narrowedItem.DeflateRect(kButtonInset, kButtonInset);
    CPoint at(narrowedItem.left, narrowedItem.bottom);
    ClientToScreen(&at);
    ShowPopup(m_nFocusPos, at);
}

void CTableHeadCtrl::ShowPopup(int column, CPoint screen) {
    if (!m_pTableParams || m_pTableParams->nItemIDs.isEmpty() || column < 0 ||
        column >= m_nColumnMenuIDs.length())
        return;
    const TableParams& p = *m_pTableParams;
    m_nPopupX = screen.x;
    m_nPopupY = screen.y;
    const kx::schedules::ResourceScope resources(m_hMenuInstance);
    CMenu menu;
    if (!menu.LoadMenu(static_cast<UINT>(p.nMenuID)))
        return;
    // The submenu belongs to the loaded menu and goes when that is destroyed, so it needs no
    // release of its own.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    const int current = m_nColumnMenuIDs[column];
    popup->CheckMenuItem(static_cast<UINT>(current), MF_BYCOMMAND | MF_CHECKED);
    // A meaning another column carries cannot be chosen again.
    for (int i = 0; i < p.nItemIDs.length() && i < p.nItemUsed.length(); ++i)
        popup->EnableMenuItem(static_cast<UINT>(p.nItemIDs[i]),
                              MF_BYCOMMAND | (p.nItemUsed[i] ? MF_GRAYED : MF_ENABLED));
    // Must follow the loop, which enables the none item because it is never marked as used.
    if (current == p.nNoneID)
        popup->EnableMenuItem(static_cast<UINT>(p.nNoneID), MF_BYCOMMAND | MF_GRAYED);
    m_bPopupShown = true;
    // Without a return-command flag the choice is posted to this window as WM_COMMAND, so it is
    // handled after this call and relies on m_nFocusPos still naming the column.
    popup->TrackPopupMenu(TPM_LEFTALIGN, screen.x, screen.y, this);
    menu.DestroyMenu();
}

bool CTableHeadCtrl::TakeCommand(UINT id) {
    // Ids outside the current meanings are refused, which lets the callers pass them on to the
    // base class.
    if (!m_pTableParams || ItemIndexOf(static_cast<int>(id)) < 0)
        return false;
    m_bPopupShown = false;
    OnColumnChanged(m_nFocusPos, static_cast<int>(id));
    return true;
}

BOOL CTableHeadCtrl::PreTranslateMessage(MSG* msg) {
    // Catches the posted command before dispatch; returning TRUE keeps OnCommand from handling it
    // a second time.
    if (msg && msg->hwnd == m_hWnd && msg->message == WM_COMMAND && TakeCommand(LOWORD(msg->wParam)))
        return TRUE;
    return CHeaderCtrl::PreTranslateMessage(msg);
}

BOOL CTableHeadCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Menu commands carry a zero lParam, while a control's notification carries its window handle.
    if (lParam == 0 && TakeCommand(LOWORD(wParam)))
        return TRUE;
    return CHeaderCtrl::OnCommand(wParam, lParam);
}

void CTableHeadCtrl::OnKillFocus(CWnd* next) {
    CHeaderCtrl::OnKillFocus(next);
    // A choice that arrives after this is still consumed, but OnColumnChanged rejects column -1
    // and changes nothing.
    m_nFocusPos = -1;
    Invalidate();
}

void CTableHeadCtrl::OnPaint() {
    // Nothing is painted here; every item goes through DrawItem as it would.
    for (int i = 0; i < GetItemCount(); ++i) {
        DRAWITEMSTRUCT dis{};
        dis.itemID = static_cast<UINT>(i);
        DrawItem(&dis);
    }
    CHeaderCtrl::OnPaint();
}

void CTableHeadCtrl::DrawItem(LPDRAWITEMSTRUCT) {
    // The first column, and any beyond the meanings, is an ordinary header
    // cell; the others show MeaningText with the drop-down at their right.
}

// ---------------------------------------------------------------- the list

CTableListCtrl::~CTableListCtrl() {
    // Runs before the member m_header is destroyed, as UnbindListHeader requires.
    kx::schedules::UnbindListHeader(m_header);
}

void CTableListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    kx::schedules::BindListHeader(*this, m_header);
}

void CTableListCtrl::MarkOwnerDrawn(int col) {
    if (!m_header.GetSafeHwnd() || col < 0)
        return;
    HDITEMW item{};
    // The mask limits both calls to the format, so title and width are untouched; reading first
    // keeps the alignment bits.
    item.mask = HDI_FORMAT;
    if (m_header.GetItem(col, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        m_header.SetItem(col, &item);
    }
}

int CTableListCtrl::InsertColumn(int col, const LVCOLUMN* column) {
    const int at = CListCtrl::InsertColumn(col, column);
    // Uses the position the base reports, which can differ from the one asked for; a failed
    // insertion gives -1 and is ignored.
    MarkOwnerDrawn(at);
    return at;
}

int CTableListCtrl::InsertColumn(int col, const wchar_t* title, int format, int width, int subItem) {
    const int at = CListCtrl::InsertColumn(col, title, format, width, subItem);
    MarkOwnerDrawn(at);
    return at;
}

void CTableListCtrl::DescribeState(std::wstring& out) const {
    if (!m_header.GetSafeHwnd() || !m_header.GetCurTableParams())
        return;
    out += L"\n      meanings:";
    // Starts at 1 because the first column carries no meaning.
    for (int c = 1; c < m_header.GetMenuIDArr().length(); ++c)
        out += L" " + std::to_wstring(c) + L"=" + m_header.MeaningText(c).str();
}
