#pragma once
// What the control families' sources share: small helpers and the window
// procedures the window classes are registered with. Not for the module.

#include "mfc/ControlModels.h"
#include "mfc/Controls.h"
#include "win/WinUser.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kx::mfc::detail {

inline DWORD styleOf(HWND h) {
    return kx::win::WindowStyle(h);
}

// Order of sorted list and combo boxes: letters without regard to case.
inline bool before(const std::wstring& a, const std::wstring& b) {
    return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
}

inline bool startsNoCase(std::wstring_view text, std::wstring_view start) {
    return start.size() <= text.size() &&
           CString(std::wstring(text.substr(0, start.size()))).CompareNoCase(std::wstring(start).c_str()) ==
               0;
}

inline LRESULT copyOut(const std::wstring& s, LPARAM buffer) {
    if (auto* p = reinterpret_cast<LPWSTR>(buffer)) {
        std::copy(s.begin(), s.end(), p);
        p[s.size()] = L'\0';
    }
    return static_cast<LRESULT>(s.size());
}

// Copies as much of s as a buffer of `size` characters holds, with its NUL;
// returns the characters copied.
inline int copyCut(std::wstring_view s, LPWSTR out, int size) {
    if (!out || size <= 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(s.begin(), n, out);
    out[n] = L'\0';
    return static_cast<int>(n);
}

inline const wchar_t* textArg(LPARAM l) {
    return l ? reinterpret_cast<LPCWSTR>(l) : L"";
}

// std::stoi without its exceptions: nothing for text without a number or for
// one an int cannot hold (which names no item anyway).
inline std::optional<int> toInt(const std::wstring& s) {
    errno = 0;
    wchar_t* end = nullptr;
    const long v = std::wcstol(s.c_str(), &end, 10);
    if (end == s.c_str() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return static_cast<int>(v);
}

// The list of integers "0,2,3".
inline std::optional<std::vector<int>> indexList(const std::wstring& s) {
    std::vector<int> out;
    std::size_t i = 0;
    while (i <= s.size()) {
        const auto comma = s.find(L',', i);
        const std::wstring part = s.substr(i, comma == std::wstring::npos ? std::wstring::npos : comma - i);
        if (part.empty() || part.find_first_not_of(L"0123456789 ") != std::wstring::npos)
            return std::nullopt;
        const auto n = toInt(part);
        if (!n)
            return std::nullopt;
        out.push_back(*n);
        if (comma == std::wstring::npos)
            break;
        i = comma + 1;
    }
    return out;
}

// The image lists of a list view or tree, by kind.
inline CImageList* swapImageList(std::unordered_map<int, CImageList*>& lists, int kind, CImageList* list) {
    CImageList* old = lists[kind];
    lists[kind] = list;
    return old;
}

inline CImageList* findImageList(const std::unordered_map<int, CImageList*>& lists, int kind) {
    auto it = lists.find(kind);
    return it == lists.end() ? nullptr : it->second;
}

// The line `show` prints for an item of a list box, combo box or tab control.
inline std::wstring itemLine(std::size_t index, bool current, const std::wstring& text) {
    return L"\n      " + std::to_wstring(index) + (current ? L" * " : L"   ") + Quote(text);
}

inline ActionResult refuse(std::wstring& message, std::wstring text) {
    message = std::move(text);
    return ActionResult::Refused;
}

constexpr int kHeaderHeight = 20;
// How far in from an item's right edge the `header` action clicks.
constexpr int kHeaderClickInset = 6;
constexpr int kRowHeight = 18;

inline BOOL createControl(CWnd& w, const wchar_t* cls, LPCTSTR text, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id) {
    return w.CreateEx(0, cls, text, style | WS_CHILD, rect, parent, id);
}

// The window procedures of the standard classes (EnsureWindowClasses).
LRESULT CALLBACK_ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK_StaticProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK_EditProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK_ListBoxProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK_ComboBoxProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK_HeaderProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK_ListViewProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK_TreeProc(HWND h, UINT m, WPARAM w, LPARAM l);

} // namespace kx::mfc::detail
