#include "mfc/Buttons.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CButton, CWnd)

// ---------------------------------------------------------------- the window

namespace {

bool isRadio(HWND h) {
    return (styleOf(h) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// The radio group: from the control with WS_GROUP at or before h to the next one.
std::vector<HWND> radioGroup(HWND h) {
    const std::vector<HWND> sib = kx::win::ChildWindows(::GetParent(h));
    auto at = std::find(sib.begin(), sib.end(), h);
    if (at == sib.end())
        return {h};
    auto first = at;
    while (first != sib.begin() && !(styleOf(*first) & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != sib.end() && !(styleOf(*last) & WS_GROUP))
        ++last;
    return std::vector<HWND>(first, last);
}

void buttonClicked(HWND h) {
    auto* b = Model<ButtonModel>(h);
    const DWORD type = styleOf(h) & BS_TYPEMASK;
    if (b) {
        if (type == BS_AUTOCHECKBOX)
            b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        else if (type == BS_AUTO3STATE)
            b->check = (b->check + 1) % 3;
        else if (type == BS_AUTORADIOBUTTON) {
            for (HWND other : radioGroup(h))
                if (other != h && isRadio(other))
                    if (auto* o = Model<ButtonModel>(other))
                        o->check = BST_UNCHECKED;
            b->check = BST_CHECKED;
        }
    }
    if (type != BS_GROUPBOX)
        NotifyCommand(h, BN_CLICKED);
}

} // namespace

namespace kx::mfc::detail {

LRESULT CALLBACK_ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<ButtonModel>());
    auto* b = Model<ButtonModel>(h);
    if (b) {
        switch (m) {
        case BM_GETCHECK:
            return b->check;
        case BM_SETCHECK:
            b->check = static_cast<int>(w);
            return 0;
        case BM_GETSTATE:
            return b->check | (b->pushed ? BST_PUSHED : 0) | (::GetFocus() == h ? BST_FOCUS : 0);
        case BM_SETSTATE:
            b->pushed = w != 0;
            return 0;
        case BM_SETSTYLE:
            ::SetWindowLongPtrW(h, GWL_STYLE, static_cast<LONG_PTR>((styleOf(h) & ~0xFFFFu) | LOWORD(w)));
            return 0;
        case BM_CLICK:
            // A click reaches only a button a user could click.
            if (::IsWindowEnabled(h))
                buttonClicked(h);
            return 0;
        case BM_SETIMAGE: {
            HANDLE old = b->image;
            b->image = reinterpret_cast<HANDLE>(l);
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE:
            return reinterpret_cast<LRESULT>(b->image);
        case WM_SETFOCUS:
            NotifyCommand(h, BN_SETFOCUS);
            break;
        case WM_KILLFOCUS:
            NotifyCommand(h, BN_KILLFOCUS);
            break;
        default:
            break;
        }
    }
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

// ----------------------------------------------------------------- the model

std::wstring ButtonModel::Kind(HWND h) const {
    switch (styleOf(h) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return L"check";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return L"radio";
    case BS_GROUPBOX:
        return L"group";
    default:
        return L"button";
    }
}

std::wstring ButtonModel::State(HWND h) const {
    const std::wstring k = Kind(h);
    if (k != L"check" && k != L"radio")
        return std::wstring();
    return check == BST_CHECKED ? L" on" : (check == BST_INDETERMINATE ? L" indeterminate" : L" off");
}

ActionResult ButtonModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    const std::wstring k = Kind(h);
    if (k == L"group")
        return refuse(message, L"组框不接受操作。");
    if (a.verb == L"click" && a.args.empty()) {
        ::SendMessageW(h, BM_CLICK, 0, 0);
        return ActionResult::Done;
    }
    if (a.verb == L"check" && a.args.size() == 1 && (k == L"check" || k == L"radio")) {
        const auto on = a.OnOff(0);
        if (!on)
            return refuse(message, L"需要 on 或 off。");
        if (k == L"radio" && !*on)
            return refuse(message, L"单选按钮要通过选择另一个来关闭。");
        const bool isOn = check == BST_CHECKED;
        if (isOn != *on || k == L"radio")
            ::SendMessageW(h, BM_CLICK, 0, 0);
        return ActionResult::Done;
    }
    return ActionResult::NotHandled;
}

// ----------------------------------------------------------------- the class

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"Button", text, style, rect, parent, id);
}
int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL highlight) {
    SendMessage(BM_SETSTATE, highlight);
}
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFFFF;
}
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, 0, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE));
}
HICON CButton::SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, 1, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, 1));
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
