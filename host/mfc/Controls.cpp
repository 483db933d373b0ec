#include "mfc/Controls.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <map>

using namespace kx::mfc;
using namespace kx::mfc::detail;

namespace kx::mfc::detail {

void NotifyCommand(HWND control, UINT code) {
    ::SendMessageW(::GetParent(control), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), code),
                   reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR& header, UINT code) {
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(control));
    header.code = code;
    return ::SendMessageW(::GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

std::wstring Quote(std::wstring_view text) {
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\')
            out.push_back(L'\\');
        if (c == L'\n') {
            out += L"\\n";
            continue;
        }
        out.push_back(c);
    }
    return out + L"\"";
}

} // namespace kx::mfc::detail

namespace {

template <class M>
LRESULT modelOnlyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<M>());
    return ::DefWindowProcW(h, m, w, l);
}

// Custom kinds: the suite's classes.
struct Kind {
    std::wstring windowClass;
    DWORD style;
};

std::map<std::wstring, Kind>& customKinds() {
    static auto* k = new std::map<std::wstring, Kind>;
    return *k;
}

} // namespace

// ------------------------------------------------------- class registry

namespace kx::mfc {

void RegisterControlKind(const std::wstring& kind, const std::wstring& windowClass, DWORD defaultStyle) {
    customKinds()[kind] = Kind{windowClass, defaultStyle};
}

namespace detail {

bool CustomKind(const std::wstring& kind, std::wstring& windowClass, DWORD& style) {
    auto it = customKinds().find(kind);
    if (it == customKinds().end())
        return false;
    windowClass = it->second.windowClass;
    style = it->second.style;
    return true;
}

std::wstring CustomKindOfClass(const std::wstring& windowClass) {
    for (const auto& [k, v] : customKinds())
        if (kx::CompareNoCase(v.windowClass, windowClass) == 0)
            return k;
    return std::wstring();
}

LRESULT DialogClassProc(HWND, UINT, WPARAM, LPARAM);

void EnsureWindowClasses() {
    static bool done = false;
    if (done)
        return;
    done = true;
    auto reg = [](const wchar_t* name, WNDPROC proc) {
        WNDCLASSW wc;
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = proc;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name;
        ::RegisterClassW(&wc);
    };
    reg(kFrameworkClass, &AfxWndProc);
    reg(kDialogClass, &DialogClassProc);
    reg(L"Button", &CALLBACK_ButtonProc);
    reg(L"Static", &CALLBACK_StaticProc);
    reg(L"Edit", &CALLBACK_EditProc);
    reg(L"ListBox", &CALLBACK_ListBoxProc);
    reg(L"ComboBox", &CALLBACK_ComboBoxProc);
    reg(L"SysHeader32", &CALLBACK_HeaderProc);
    reg(L"SysListView32", &CALLBACK_ListViewProc);
    reg(L"SysTreeView32", &CALLBACK_TreeProc);
    reg(L"msctls_updown32", &modelOnlyProc<SpinModel>);
    reg(L"msctls_progress32", &modelOnlyProc<ProgressModel>);
    reg(L"SysTabControl32", &modelOnlyProc<TabModel>);
    reg(L"ScrollBar", &::DefWindowProcW);
    RegisterWrapper(L"Button", [] { return new CButton; });
    RegisterWrapper(L"Static", [] { return new CStatic; });
    RegisterWrapper(L"Edit", [] { return new CEdit; });
    RegisterWrapper(L"ListBox", [] { return new CListBox; });
    RegisterWrapper(L"ComboBox", [] { return new CComboBox; });
    RegisterWrapper(L"SysHeader32", [] { return new CHeaderCtrl; });
    RegisterWrapper(L"SysListView32", [] { return new CListCtrl; });
    RegisterWrapper(L"SysTreeView32", [] { return new CTreeCtrl; });
    RegisterWrapper(L"msctls_updown32", [] { return new CSpinButtonCtrl; });
    RegisterWrapper(L"msctls_progress32", [] { return new CProgressCtrl; });
    RegisterWrapper(L"SysTabControl32", [] { return new CTabCtrl; });
    RegisterWrapper(L"ScrollBar", [] { return new CScrollBar; });
}

} // namespace detail
} // namespace kx::mfc
