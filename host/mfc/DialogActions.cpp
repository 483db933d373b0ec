#include "mfc/DialogActions.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "mfc/CDialog.h"
#include "mfc/ControlModels.h"
#include "mfc/MfcInternal.h"
#include "mfc/Resource.h"

#include <algorithm>

namespace kx::mfc {

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// A caption without its "&" mnemonic marks.
std::wstring plain(const std::wstring& t) {
    std::wstring out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == L'&' && i + 1 < t.size())
            ++i;
        out.push_back(t[i]);
    }
    return out;
}

void say(const std::wstring& message) {
    kx::ed::Print(L"\n" + message);
}

std::wstring describeArg(const ActionArg& a) {
    return a.quoted ? detail::Quote(a.text) : a.text;
}

detail::ControlModel* modelOf(HWND h) {
    return detail::Model<detail::ControlModel>(h);
}

std::wstring kindOf(HWND h) {
    if (auto* m = modelOf(h))
        return m->Kind(h);
    const std::wstring cls = kx::win::WindowClassName(h);
    const std::wstring custom = detail::CustomKindOfClass(cls);
    return custom.empty() ? cls : custom;
}

HWND findControl(HWND dialog, const ActionArg& a) {
    const auto children = kx::win::ChildWindows(dialog);
    if (!a.quoted) {
        std::size_t i = a.text[0] == L'-' ? 1 : 0;
        if (i == a.text.size() || a.text.find_first_not_of(L"0123456789", i) != std::wstring::npos ||
            a.text.size() > 10)
            return nullptr;
        const int id = static_cast<int>(std::stol(a.text));
        for (HWND c : children)
            if (::GetDlgCtrlID(c) == id)
                return c;
        return nullptr;
    }
    for (HWND c : children)
        if (plain(kx::win::WindowText(c)) == a.text || kx::win::WindowText(c) == a.text)
            return c;
    return nullptr;
}

bool controlVerb(const std::wstring& v) {
    return v == L"click" || v == L"select" || v == L"check" || v == L"text" || v == L"cell" ||
           v == L"header" || v == L"dblclick" || v == L"expand";
}

// Enter: the default button, unless it is disabled.
bool pressDefault(CDialog& dialog) {
    const DWORD def = LOWORD(dialog.GetDefID());
    const HWND button = ::GetDlgItem(dialog.m_hWnd, static_cast<int>(def));
    if (button && !::IsWindowEnabled(button)) {
        say(L"默认按钮 " + std::to_wstring(def) + L" 已禁用。");
        return false;
    }
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(def, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

bool runWords(CDialog& dialog, std::vector<ActionArg> words, std::wstring_view raw) {
    if (words.empty()) {
        say(L"需要对话框操作（show、ok、cancel、click ID 等）。");
        return false;
    }
    const std::wstring verb = detail::AsciiLower(words[0].text);
    bool ok = true;
    if (verb == L"show" && words.size() == 1) {
        kx::ed::Print(DescribeDialog(dialog));
    } else if (verb == L"ok" && words.size() == 1) {
        ok = pressDefault(dialog);
    } else if ((verb == L"cancel" || verb == L"*cancel*") && words.size() == 1) {
        const HWND button = ::GetDlgItem(dialog.m_hWnd, IDCANCEL);
        ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
    } else if (verb == L"menu") {
        say(L"没有打开的菜单。");
        ok = false;
    } else if (verb == L"dialog") {
        DispatchModelessAction(raw);
    } else if (controlVerb(verb)) {
        if (words.size() < 2) {
            say(L"需要 " + verb + L" ID ...");
            return false;
        }
        const HWND control = findControl(dialog.m_hWnd, words[1]);
        const std::wstring name = describeArg(words[1]);
        if (!control) {
            say(L"对话框中没有控件 " + name + L"。");
            return false;
        }
        if (!::IsWindowVisible(control)) {
            say(L"控件 " + name + L" 已隐藏。");
            return false;
        }
        if (!::IsWindowEnabled(control)) {
            say(L"控件 " + name + L" 已禁用。");
            return false;
        }
        DialogAction a;
        a.verb = verb;
        a.raw = std::wstring(raw);
        a.hasControl = true;
        a.id = ::GetDlgCtrlID(control);
        a.args.assign(words.begin() + 2, words.end());
        const std::wstring kind = kindOf(control);
        // Acting on a control gives it the keyboard, as a click does.
        if (kind != L"static" && kind != L"group")
            ::SetFocus(control);
        std::wstring message;
        ActionResult r = ActionResult::NotHandled;
        if (CWnd* owner = CWnd::FromHandlePermanent(control))
            r = owner->OnScriptAction(a, message);
        if (r == ActionResult::NotHandled && ::IsWindow(control))
            if (auto* m = modelOf(control))
                r = m->Act(control, a, message);
        if (r == ActionResult::NotHandled) {
            say(kind + L" " + name + L" 不接受“" + std::wstring(raw) + L"”。");
            ok = false;
        } else if (r == ActionResult::Refused) {
            say(message.empty() ? L"控件 " + name + L" 拒绝了此操作。" : message);
            ok = false;
        }
    } else {
        say(L"未知的对话框操作“" + std::wstring(raw) + L"”。");
        ok = false;
    }
    kx::win::DispatchPostedMessages();
    return ok;
}

std::wstring flags(HWND h, const CDialog& dialog) {
    std::wstring f;
    if (!(kx::win::WindowStyle(h) & WS_VISIBLE))
        f += L" hidden";
    if (!::IsWindowEnabled(h))
        f += L" disabled";
    const DWORD style = kx::win::WindowStyle(h);
    if (kx::win::WindowClassName(h) == L"Button" &&
        ::GetDlgCtrlID(h) == static_cast<int>(LOWORD(dialog.GetDefID())) &&
        (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON)
        f += L" default";
    if (::GetFocus() == h)
        f += L" focus";
    return f;
}

} // namespace

std::optional<bool> DialogAction::OnOff(std::size_t i) const {
    if (i >= args.size())
        return std::nullopt;
    const std::wstring v = detail::AsciiLower(args[i].text);
    if (v == L"on" || v == L"1" || v == L"yes")
        return true;
    if (v == L"off" || v == L"0" || v == L"no")
        return false;
    return std::nullopt;
}

std::optional<int> DialogAction::Number(std::size_t i) const {
    if (i >= args.size() || args[i].quoted || args[i].text.empty() || args[i].text.size() > 9 ||
        args[i].text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return std::nullopt;
    return std::stoi(args[i].text);
}

std::optional<std::vector<ActionArg>> SplitActionWords(std::wstring_view item, std::wstring& error) {
    std::vector<ActionArg> out;
    std::size_t i = 0;
    while (i < item.size()) {
        while (i < item.size() && isBlank(item[i]))
            ++i;
        if (i >= item.size())
            break;
        ActionArg a;
        if (item[i] == L'"') {
            a.quoted = true;
            ++i;
            bool closed = false;
            while (i < item.size()) {
                const wchar_t c = item[i++];
                if (c == L'"') {
                    closed = true;
                    break;
                }
                if (c == L'\\' && i < item.size() && (item[i] == L'"' || item[i] == L'\\')) {
                    a.text.push_back(item[i++]);
                    continue;
                }
                if (c == L'\\' && i < item.size() && item[i] == L'n') {
                    a.text.push_back(L'\n');
                    ++i;
                    continue;
                }
                a.text.push_back(c);
            }
            if (!closed) {
                error = L"引号未闭合";
                return std::nullopt;
            }
        } else {
            while (i < item.size() && !isBlank(item[i]))
                a.text.push_back(item[i++]);
        }
        out.push_back(std::move(a));
    }
    return out;
}

namespace detail {

std::wstring AsciiLower(std::wstring text) {
    for (auto& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

std::optional<std::vector<ResourceLine>> ResourceLines(std::wstring_view text, std::wstring& error) {
    std::vector<ResourceLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto nl = text.find(L'\n', start);
        const std::wstring_view line =
            text.substr(start, nl == std::wstring_view::npos ? std::wstring_view::npos : nl - start);
        start = nl == std::wstring_view::npos ? text.size() + 1 : nl + 1;
        ++number;
        std::wstring why;
        auto words = SplitActionWords(line, why);
        if (!words) {
            error = AtResourceLine(number) + why;
            return std::nullopt;
        }
        // A word starting with ";" outside quotes ends the line.
        for (std::size_t i = 0; i < words->size(); ++i)
            if (!(*words)[i].quoted && !(*words)[i].text.empty() && (*words)[i].text[0] == L';') {
                words->resize(i);
                break;
            }
        if (!words->empty())
            lines.push_back(ResourceLine{number, std::move(*words)});
    }
    return lines;
}

} // namespace detail

bool RunDialogAction(CDialog& dialog, std::wstring_view item) {
    std::wstring error;
    auto words = SplitActionWords(item, error);
    if (!words) {
        say(L"无法读取对话框操作“" + std::wstring(item) + L"”：" + error + L"。");
        return false;
    }
    return runWords(dialog, std::move(*words), item);
}

bool DispatchModelessAction(std::wstring_view item) {
    std::wstring error;
    auto words = SplitActionWords(item, error);
    if (!words || words->empty() || detail::AsciiLower((*words)[0].text) != L"dialog")
        return false;
    if (words->size() < 3) {
        say(L"需要 dialog NAME ACTION。");
        return true;
    }
    const ActionArg& name = (*words)[1];
    CDialog* target = nullptr;
    for (CDialog* d : OpenModelessDialogs()) {
        const std::wstring caption = kx::win::WindowText(d->m_hWnd);
        const bool byId = d->Template() && std::to_wstring(d->Template()->id) == name.text;
        if (kx::CompareNoCase(d->DialogName(), name.text) == 0 || caption == name.text || byId) {
            target = d;
            break;
        }
    }
    if (!target) {
        say(L"没有打开的对话框 " + describeArg(name) + L"。");
        return true;
    }
    if (!::IsWindowVisible(target->m_hWnd)) {
        say(L"对话框 " + describeArg(name) + L" 已隐藏。");
        return true;
    }
    if (!::IsWindowEnabled(target->m_hWnd)) {
        say(L"对话框 " + describeArg(name) + L" 正在等待另一个对话框。");
        return true;
    }
    // The action is what follows the name, as it was written.
    std::size_t at = 0;
    for (int skip = 0; skip < 2; ++skip) {
        while (at < item.size() && isBlank(item[at]))
            ++at;
        if (at < item.size() && item[at] == L'"') {
            ++at;
            while (at < item.size() && item[at] != L'"')
                at += (item[at] == L'\\' && at + 1 < item.size()) ? 2 : 1;
            ++at;
        } else {
            while (at < item.size() && !isBlank(item[at]))
                ++at;
        }
    }
    std::vector<ActionArg> rest(words->begin() + 2, words->end());
    std::wstring_view raw = item.substr(std::min(at, item.size()));
    while (!raw.empty() && isBlank(raw.front()))
        raw.remove_prefix(1);
    runWords(*target, std::move(rest), raw);
    return true;
}

std::wstring DescribeDialog(const CDialog& dialog) {
    std::wstring out = L"\n对话框 " + dialog.DialogName();
    if (dialog.Template() && !dialog.Template()->name.empty())
        out += L" (" + std::to_wstring(dialog.Template()->id) + L")";
    out += L" " + detail::Quote(kx::win::WindowText(dialog.m_hWnd));
    if (!::IsWindowVisible(dialog.m_hWnd))
        out += L" hidden";
    for (HWND c : kx::win::ChildWindows(dialog.m_hWnd)) {
        auto* m = modelOf(c);
        out += L"\n  " + std::to_wstring(::GetDlgCtrlID(c)) + L" " + kindOf(c) + L" " +
               detail::Quote(kx::win::WindowText(c)) + (m ? m->State(c) : std::wstring()) + flags(c, dialog);
        if (CWnd* owner = CWnd::FromHandlePermanent(c))
            owner->DescribeState(out);
        if (m)
            m->Describe(c, out);
    }
    return out;
}

} // namespace kx::mfc
