#include "mfc/Headers.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>
#include <utility>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

// ---------------------------------------------------------------- the window

namespace {

HeaderModel* headerOf(HWND h) {
    return Model<HeaderModel>(h);
}

void toHdItem(const HeaderItem& it, HDITEM* out) {
    if (out->mask & HDI_WIDTH)
        out->cxy = it.width;
    if (out->mask & HDI_FORMAT)
        out->fmt = it.format;
    if (out->mask & HDI_LPARAM)
        out->lParam = it.data;
    if (out->mask & HDI_TEXT)
        copyCut(it.text, out->pszText, out->cchTextMax);
}

// The item under x, -1 for none.
int itemAt(const std::vector<HeaderItem>& items, int x) {
    int left = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (x >= left && x < left + items[k].width)
            return static_cast<int>(k);
        left += items[k].width;
    }
    return -1;
}

void fromHdItem(const HDITEM* in, HeaderItem& it) {
    if (in->mask & HDI_WIDTH)
        it.width = in->cxy;
    if (in->mask & HDI_FORMAT)
        it.format = in->fmt;
    if (in->mask & HDI_LPARAM)
        it.data = in->lParam;
    if ((in->mask & HDI_TEXT) && in->pszText)
        it.text = in->pszText;
}

} // namespace

namespace kx::mfc::detail {

// The header's own messages, so that a header of the suite's that
// subclasses it sees every insert, delete and layout, as on the original.
LRESULT CALLBACK_HeaderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<HeaderModel>());
    auto* hm = headerOf(h);
    if (!hm)
        return ::DefWindowProcW(h, m, w, l);
    auto& items = hm->items;
    const int i = static_cast<int>(w);
    const bool valid = i >= 0 && i < static_cast<int>(items.size());
    switch (m) {
    case HDM_GETITEMCOUNT:
        return static_cast<LRESULT>(items.size());
    case HDM_INSERTITEMW: {
        if (!l || i < 0)
            return -1;
        HeaderItem it;
        fromHdItem(reinterpret_cast<const HDITEM*>(l), it);
        const int at = std::min(i, static_cast<int>(items.size()));
        items.insert(items.begin() + at, it);
        return at;
    }
    case HDM_DELETEITEM:
        if (!valid)
            return FALSE;
        items.erase(items.begin() + i);
        return TRUE;
    case HDM_GETITEMW:
        if (!valid || !l)
            return FALSE;
        toHdItem(items[static_cast<std::size_t>(i)], reinterpret_cast<HDITEM*>(l));
        return TRUE;
    case HDM_SETITEMW:
        if (!valid || !l)
            return FALSE;
        fromHdItem(reinterpret_cast<const HDITEM*>(l), items[static_cast<std::size_t>(i)]);
        return TRUE;
    case HDM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(l);
        if (!valid || !r)
            return FALSE;
        int x = 0;
        for (int k = 0; k < i; ++k)
            x += items[static_cast<std::size_t>(k)].width;
        *r = RECT{x, 0, x + items[static_cast<std::size_t>(i)].width, kHeaderHeight};
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        // A click is an item's when the button goes down and comes up on it.
        hm->pressed = itemAt(items, static_cast<short>(LOWORD(l)));
        return 0;
    case WM_LBUTTONUP: {
        const int at = itemAt(items, static_cast<short>(LOWORD(l)));
        const int pressed = std::exchange(hm->pressed, -1);
        if (at >= 0 && at == pressed) {
            NMHEADERW nm{};
            nm.iItem = at;
            NotifyParent(h, nm.hdr, HDN_ITEMCLICKW);
        }
        return 0;
    }
    case HDM_LAYOUT: {
        // The header takes a strip at the top of the rectangle it is given.
        auto* lay = reinterpret_cast<HDLAYOUT*>(l);
        if (!lay || !lay->prc || !lay->pwpos)
            return FALSE;
        *lay->pwpos = WINDOWPOS{
            h, nullptr, lay->prc->left, lay->prc->top, lay->prc->right - lay->prc->left, kHeaderHeight, 0};
        lay->prc->top += kHeaderHeight;
        return TRUE;
    }
    default:
        break;
    }
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

// ----------------------------------------------------------------- the class

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"SysHeader32", L"", style, rect, parent, id);
}
int CHeaderCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}
int CHeaderCtrl::InsertItem(int pos, HDITEM* item) {
    return static_cast<int>(
        SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::DeleteItem(int pos) {
    return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(pos)));
}
BOOL CHeaderCtrl::GetItem(int pos, HDITEM* item) const {
    return static_cast<BOOL>(
        SendMessage(HDM_GETITEMW, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::SetItem(int pos, HDITEM* item) {
    return static_cast<BOOL>(
        SendMessage(HDM_SETITEMW, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(
        SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
