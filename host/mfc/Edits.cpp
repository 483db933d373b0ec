#include "mfc/Edits.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CEdit, CWnd)

// ---------------------------------------------------------------- the window

namespace {

std::wstring editFilter(HWND h, std::wstring t) {
    const DWORD st = styleOf(h);
    if (st & ES_UPPERCASE)
        t = CString(t).MakeUpper().str();
    if (st & ES_LOWERCASE)
        t = CString(t).MakeLower().str();
    if (!(st & ES_MULTILINE))
        t.erase(std::remove_if(t.begin(), t.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }),
                t.end());
    if (auto* e = Model<EditModel>(h); e && e->limit && t.size() > e->limit)
        t.resize(e->limit);
    return t;
}

} // namespace

namespace kx::mfc::detail {

LRESULT CALLBACK_EditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<EditModel>());
    auto* e = Model<EditModel>(h);
    if (!e)
        return ::DefWindowProcW(h, m, w, l);
    switch (m) {
    case WM_SETTEXT: {
        const std::wstring t = editFilter(h, textArg(l));
        ::DefWindowProcW(h, m, w, reinterpret_cast<LPARAM>(t.c_str()));
        e->selStart = e->selEnd = static_cast<int>(t.size());
        // A single-line edit tells its parent of every change, the program's too.
        if (!(styleOf(h) & ES_MULTILINE)) {
            NotifyCommand(h, EN_UPDATE);
            NotifyCommand(h, EN_CHANGE);
        }
        return TRUE;
    }
    case EM_SETREADONLY: {
        const DWORD st = styleOf(h);
        ::SetWindowLongPtrW(
            h, GWL_STYLE,
            static_cast<LONG_PTR>(w ? st | ES_READONLY : st & ~static_cast<DWORD>(ES_READONLY)));
        return TRUE;
    }
    case EM_LIMITTEXT:
        e->limit = static_cast<UINT>(w);
        return 0;
    case EM_SETSEL: {
        const int len = static_cast<int>(kx::win::WindowText(h).size());
        int a = static_cast<int>(w), b = static_cast<int>(l);
        if (a < 0) {
            a = b = len;
        }
        if (b < 0 || b > len)
            b = len;
        e->selStart = std::clamp(std::min(a, b), 0, len);
        e->selEnd = std::clamp(std::max(a, b), 0, len);
        return 0;
    }
    case EM_GETSEL:
        if (w)
            *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(e->selStart);
        if (l)
            *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(e->selEnd);
        return MAKELONG(e->selStart, e->selEnd);
    case EM_REPLACESEL: {
        std::wstring t = kx::win::WindowText(h);
        const std::size_t a = std::min<std::size_t>(static_cast<std::size_t>(e->selStart), t.size());
        const std::size_t b = std::min<std::size_t>(static_cast<std::size_t>(e->selEnd), t.size());
        const std::wstring ins = textArg(l);
        t.replace(a, b - a, ins);
        ::SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
        e->selStart = e->selEnd = static_cast<int>(a + ins.size());
        return 0;
    }
    case WM_SETFOCUS:
        NotifyCommand(h, EN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifyCommand(h, EN_KILLFOCUS);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

// ----------------------------------------------------------------- the model

ActionResult EditModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    if (a.verb != L"text" || a.args.size() != 1)
        return ActionResult::NotHandled;
    if (styleOf(h) & ES_READONLY)
        return refuse(message, L"编辑框是只读的。");
    const std::wstring& t = a.args[0].text;
    if ((styleOf(h) & ES_NUMBER) && t.find_first_not_of(L"0123456789") != std::wstring::npos)
        return refuse(message, L"编辑框只接受数字。");
    ::SetWindowTextW(h, t.c_str());
    return ActionResult::Done;
}

// ----------------------------------------------------------------- the class

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"Edit", L"", style, rect, parent, id);
}
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly));
}
void CEdit::SetLimitText(UINT max) {
    SendMessage(EM_LIMITTEXT, max);
}
UINT CEdit::GetLimitText() const {
    auto* e = Model<EditModel>(m_hWnd);
    return e && e->limit ? e->limit : 30000;
}
void CEdit::SetSel(int start, int end, BOOL) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
}
void CEdit::GetSel(int& start, int& end) const {
    DWORD a = 0, b = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    start = static_cast<int>(a);
    end = static_cast<int>(b);
}
DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}
void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
}
int CEdit::GetLineCount() const {
    const std::wstring t = kx::win::WindowText(m_hWnd);
    return 1 + static_cast<int>(std::count(t.begin(), t.end(), L'\n'));
}
