#include "mfc/Tabs.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

// ----------------------------------------------------------------- the model

void TabModel::Describe(HWND, std::wstring& out) const {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        out += itemLine(i, current == static_cast<int>(i), tabs[i].text);
}

ActionResult TabModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    if (a.verb != L"select" || a.args.size() != 1)
        return ActionResult::NotHandled;
    int at = -1;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (a.args[0].quoted ? tabs[i].text == a.args[0].text : std::to_wstring(i) == a.args[0].text)
            at = static_cast<int>(i);
    if (at < 0)
        return refuse(message, L"选项卡控件中没有选项卡 " + a.args[0].text + L"。");
    NMHDR nm{};
    if (NotifyParent(h, nm, TCN_SELCHANGING))
        return ActionResult::Done;
    current = at;
    NotifyParent(h, nm, TCN_SELCHANGE);
    return ActionResult::Done;
}

// ----------------------------------------------------------------- the class

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"SysTabControl32", L"", style, rect, parent, id);
}
int CTabCtrl::GetItemCount() const {
    auto* t = Model<TabModel>(m_hWnd);
    return t ? static_cast<int>(t->tabs.size()) : 0;
}
LONG CTabCtrl::InsertItem(int item, LPCTSTR text) {
    TCITEM tab;
    tab.mask = TCIF_TEXT;
    std::wstring copy = text ? text : L"";
    tab.pszText = copy.data();
    return InsertItem(item, &tab);
}
LONG CTabCtrl::InsertItem(int item, TCITEM* tab) {
    auto* t = Model<TabModel>(m_hWnd);
    if (!t || !tab || item < 0)
        return -1;
    TabModel::Tab x;
    if ((tab->mask & TCIF_TEXT) && tab->pszText)
        x.text = tab->pszText;
    if (tab->mask & TCIF_IMAGE)
        x.image = tab->iImage;
    if (tab->mask & TCIF_PARAM)
        x.data = tab->lParam;
    const int at = std::min(item, static_cast<int>(t->tabs.size()));
    t->tabs.insert(t->tabs.begin() + at, x);
    if (t->current < 0)
        t->current = 0;
    else if (t->current >= at && t->tabs.size() > 1)
        ++t->current;
    return at;
}
BOOL CTabCtrl::DeleteItem(int item) {
    auto* t = Model<TabModel>(m_hWnd);
    if (!t || item < 0 || item >= static_cast<int>(t->tabs.size()))
        return FALSE;
    t->tabs.erase(t->tabs.begin() + item);
    if (t->current == item)
        t->current = t->tabs.empty() ? -1 : 0;
    else if (t->current > item)
        --t->current;
    return TRUE;
}
BOOL CTabCtrl::DeleteAllItems() {
    auto* t = Model<TabModel>(m_hWnd);
    if (!t)
        return FALSE;
    t->tabs.clear();
    t->current = -1;
    return TRUE;
}
BOOL CTabCtrl::GetItem(int item, TCITEM* tab) const {
    auto* t = Model<TabModel>(m_hWnd);
    if (!t || !tab || item < 0 || item >= static_cast<int>(t->tabs.size()))
        return FALSE;
    const auto& x = t->tabs[static_cast<std::size_t>(item)];
    if (tab->mask & TCIF_IMAGE)
        tab->iImage = x.image;
    if (tab->mask & TCIF_PARAM)
        tab->lParam = x.data;
    if (tab->mask & TCIF_TEXT)
        copyCut(x.text, tab->pszText, tab->cchTextMax);
    return TRUE;
}
BOOL CTabCtrl::SetItem(int item, TCITEM* tab) {
    auto* t = Model<TabModel>(m_hWnd);
    if (!t || !tab || item < 0 || item >= static_cast<int>(t->tabs.size()))
        return FALSE;
    auto& x = t->tabs[static_cast<std::size_t>(item)];
    if ((tab->mask & TCIF_TEXT) && tab->pszText)
        x.text = tab->pszText;
    if (tab->mask & TCIF_IMAGE)
        x.image = tab->iImage;
    if (tab->mask & TCIF_PARAM)
        x.data = tab->lParam;
    return TRUE;
}
int CTabCtrl::GetCurSel() const {
    auto* t = Model<TabModel>(m_hWnd);
    return t ? t->current : -1;
}
int CTabCtrl::SetCurSel(int item) {
    auto* t = Model<TabModel>(m_hWnd);
    if (!t || item < 0 || item >= static_cast<int>(t->tabs.size()))
        return -1;
    const int old = t->current;
    t->current = item;
    return old;
}
