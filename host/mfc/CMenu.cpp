#include "mfc/CMenu.h"

#include "base/PathText.h"
#include "mfc/CWnd.h"
#include "mfc/DialogActions.h"
#include "mfc/MfcInternal.h"
#include "mfc/Resource.h"
#include "win/TextFile.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

std::map<HMENU, std::unique_ptr<CMenu>>& wrappers() {
    // Never destroyed: a wrapper does not own its menu, and none may be
    // destroyed after the menu table is gone.
    static auto* m = new std::map<HMENU, std::unique_ptr<CMenu>>;
    return *m;
}

// Builds the menu of a ".menu" file; nullptr (and a message) when malformed.
HMENU parseMenu(std::wstring_view text, std::wstring& error) {
    HMENU top = ::CreateMenu();
    std::vector<HMENU> stack{top};
    int lineNo = 0;
    auto fail = [&](const std::wstring& why) {
        error = kx::mfc::AtResourceLine(lineNo) + why;
        ::DestroyMenu(top);
        return nullptr;
    };
    auto lines = kx::mfc::detail::ResourceLines(text, error);
    if (!lines) {
        ::DestroyMenu(top);
        return nullptr;
    }
    for (const auto& line : *lines) {
        lineNo = line.number;
        const auto& w = line.words;
        const std::wstring key = kx::mfc::detail::AsciiLower(w[0].text);
        if (key == L"popup") {
            if (w.size() < 2)
                return fail(L"需要 POPUP \"text\"");
            HMENU sub = ::CreatePopupMenu();
            ::AppendMenuW(stack.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), w[1].text.c_str());
            stack.push_back(sub);
        } else if (key == L"end") {
            if (stack.size() < 2)
                return fail(L"END 前没有 POPUP");
            stack.pop_back();
        } else if (key == L"separator") {
            ::AppendMenuW(stack.back(), MF_SEPARATOR, 0, nullptr);
        } else if (key == L"item") {
            if (w.size() < 3 || w[1].quoted ||
                w[1].text.find_first_not_of(L"0123456789") != std::wstring::npos || w[1].text.empty() ||
                w[1].text.size() > 9)
                return fail(L"需要 ITEM ID \"text\" [checked] [disabled]");
            UINT flags = MF_STRING;
            for (std::size_t i = 3; i < w.size(); ++i) {
                const std::wstring s = kx::mfc::detail::AsciiLower(w[i].text);
                if (s == L"checked")
                    flags |= MF_CHECKED;
                else if (s == L"disabled" || s == L"grayed")
                    flags |= MF_GRAYED;
                else
                    return fail(L"未知的菜单项样式 " + w[i].text);
            }
            ::AppendMenuW(stack.back(), flags, std::stoul(w[1].text), w[2].text.c_str());
        } else {
            return fail(L"未知的关键字 " + w[0].text);
        }
    }
    if (stack.size() != 1) {
        lineNo = static_cast<int>(std::count(text.begin(), text.end(), L'\n')) + 1;
        return fail(L"POPUP 没有 END");
    }
    return top;
}

} // namespace

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const auto file = kx::mfc::FindResourceFile(instance, id, L".menu");
    if (!file) {
        kx::mfc::ReportResourceProblem(L"找不到菜单 " + std::to_wstring(id) + L"。");
        return nullptr;
    }
    const auto text = kx::win::ReadTextFile(*file);
    if (!text) {
        kx::mfc::ReportResourceProblem(L"无法读取菜单 " + kx::PathText(file->filename()) + L"。");
        return nullptr;
    }
    std::wstring error;
    HMENU m = parseMenu(text->text, error);
    if (!m)
        kx::mfc::ReportResourceProblem(kx::PathText(file->filename()) + L" " + error);
    return m;
}

CMenu::~CMenu() {
    DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const {
    const CMenu* volatile self = this;
    return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu || !::IsMenu(menu))
        return nullptr;
    auto& w = wrappers();
    auto it = w.find(menu);
    if (it != w.end())
        return it->second.get();
    auto m = std::make_unique<CMenu>();
    m->m_hMenu = menu;
    CMenu* raw = m.get();
    // A wrapper does not own its menu.
    w.emplace(menu, std::move(m));
    return raw;
}

BOOL CMenu::Attach(HMENU menu) {
    return kx::mfc::detail::AttachHandle(m_hMenu, menu);
}

HMENU CMenu::Detach() {
    return kx::mfc::detail::DetachHandle(m_hMenu);
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}
BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}
BOOL CMenu::LoadMenu(UINT id) {
    return Attach(::LoadMenuW(nullptr, MAKEINTRESOURCEW(id)));
}
BOOL CMenu::LoadMenu(LPCTSTR name) {
    return Attach(::LoadMenuW(nullptr, name));
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu)
        return FALSE;
    const BOOL ok = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    // Wrappers of this menu and of its popups would name dead menus.
    auto& w = wrappers();
    for (auto it = w.begin(); it != w.end();) {
        if (::IsMenu(it->first)) {
            ++it;
            continue;
        }
        it->second->m_hMenu = nullptr;
        if (it->second.get() == this)
            (void)it->second.release(); // this very object: it must outlive the call
        it = w.erase(it);
    }
    return ok;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::AppendMenuW(m_hMenu, flags, id, text);
}
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::InsertMenuW(m_hMenu, position, flags, id, text);
}
BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::ModifyMenuW(m_hMenu, position, flags, id, text);
}
BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    return ::RemoveMenu(m_hMenu, position, flags);
}
BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    return ::DeleteMenu(m_hMenu, position, flags);
}
UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check));
}
UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    for (UINT i = first; i <= last; ++i)
        ::CheckMenuItem(m_hMenu, i, (flags & MF_BYPOSITION) | (i == item ? MF_CHECKED : MF_UNCHECKED));
    return TRUE;
}
UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}
UINT CMenu::GetMenuItemID(int position) const {
    return ::GetMenuItemID(m_hMenu, position);
}
UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    return ::GetMenuState(m_hMenu, item, flags);
}
int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    const int n = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    ::GetMenuStringW(m_hMenu, item, text.GetBuffer(n), n + 1, flags);
    text.ReleaseBuffer(n);
    return n;
}
CMenu* CMenu::GetSubMenu(int position) const {
    return FromHandle(::GetSubMenu(m_hMenu, position));
}
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
