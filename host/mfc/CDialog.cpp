#include "mfc/CDialog.h"

#include "base/PathText.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "mfc/Controls.h"
#include "mfc/DialogActions.h"
#include "mfc/MfcInternal.h"
#include "mfc/Resource.h"
#include "win/WinBase.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

std::vector<CDialog*>& modeless() {
    static auto* list = new std::vector<CDialog*>; // dialogs may outlive static destruction
    return *list;
}

} // namespace

namespace kx::mfc {

std::vector<CDialog*> OpenModelessDialogs() {
    std::vector<CDialog*> out;
    for (CDialog* d : modeless())
        if (d->m_hWnd && ::IsWindow(d->m_hWnd))
            out.push_back(d);
    return out;
}

namespace detail {

// The dialog class: closing a dialog is cancelling it, as on the original.
LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace detail
} // namespace kx::mfc

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOKCommand)
ON_COMMAND(IDCANCEL, &CDialog::OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_pParentWnd(parent) {}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent) {
    if (IS_INTRESOURCE(templateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName));
}

CDialog::~CDialog() {
    auto& list = modeless();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

UINT CDialog::templateId() const {
    if (m_lpszTemplateName && IS_INTRESOURCE(m_lpszTemplateName))
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(m_lpszTemplateName));
    // A template named by a decimal text.
    if (m_lpszTemplateName) {
        const std::wstring s(m_lpszTemplateName);
        if (!s.empty() && s.find_first_not_of(L"0123456789") == std::wstring::npos && s.size() < 10)
            return static_cast<UINT>(std::stoul(s));
    }
    return m_nIDHelp;
}

std::wstring CDialog::DialogName() const {
    if (!m_template)
        return std::wstring();
    return m_template->name.empty() ? std::to_wstring(m_template->id) : m_template->name;
}

bool CDialog::build(CWnd* parent, bool modal) {
    kx::mfc::detail::EnsureWindowClasses();
    std::wstring error;
    m_template = kx::mfc::LoadDialogTemplate(templateId(), nullptr, error);
    if (!m_template) {
        kx::ed::Print(L"\n" + error);
        return false;
    }
    const kx::mfc::DialogTemplate& t = *m_template;
    m_modal = modal;
    m_ended = false;
    m_result = -1;
    m_defId = IDOK;
    const DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
    if (!CreateEx(0, kx::mfc::detail::kDialogClass, t.caption.c_str(), style, 0, 0, t.width, t.height,
                  parent ? parent->GetSafeHwnd() : nullptr, nullptr)) {
        kx::ed::Print(L"\n无法创建对话框 " + DialogName() + L"。");
        return false;
    }
    for (const auto& c : t.controls) {
        const HWND h =
            ::CreateWindowExW(c.exStyle, c.windowClass.c_str(), c.text.c_str(), c.style, c.rect.left,
                              c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(c.id)), nullptr, nullptr);
        if (!h) {
            if (::GetLastError() == ERROR_CLASS_DOES_NOT_EXIST)
                kx::ed::Print(L"\n" + kx::PathText(t.file.filename()) + L" " +
                              kx::mfc::AtResourceLine(c.line) + L"未注册窗口类 " + c.windowClass + L"。");
            continue;
        }
        if (c.checked)
            ::SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
        if (c.listExStyle)
            static_cast<CListCtrl*>(CWnd::FromHandle(h))->SetExtendedStyle(c.listExStyle);
        if (c.isDefault)
            m_defId = static_cast<UINT>(c.id);
    }
    if (!m_hWnd)
        return false;
    if (SendMessage(WM_INITDIALOG, 0, 0) && m_hWnd) {
        // The first control that takes the keyboard gets it.
        // The dialog itself is shown only later, so the control's own style decides.
        for (HWND c : kx::win::ChildWindows(m_hWnd))
            if ((kx::win::WindowStyle(c) & (WS_TABSTOP | WS_VISIBLE)) == (WS_TABSTOP | WS_VISIBLE) &&
                ::IsWindowEnabled(c)) {
                ::SetFocus(c);
                break;
            }
    }
    return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal() {
    CWnd* parent = m_pParentWnd;
    const HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    // Whatever happens inside, the dialog's windows go and its owner comes back.
    struct Cleanup {
        CDialog& d;
        HWND owner;
        bool ownerDisabled = false;
        ~Cleanup() {
            if (ownerDisabled && ::IsWindow(owner))
                ::EnableWindow(owner, TRUE);
            if (d.m_hWnd)
                ::DestroyWindow(d.m_hWnd);
            kx::mfc::detail::SweepWrappers();
        }
    } cleanup{*this, owner};
    if (!build(parent, true))
        return -1;
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        cleanup.ownerDisabled = true;
    }
    if (!m_ended && m_hWnd)
        ShowWindow(SW_SHOW);
    runModalLoop();
    return m_result;
}

void CDialog::runModalLoop() {
    const std::wstring prompt = L"\n对话框 " + DialogName() + L": ";
    while (!m_ended && m_hWnd) {
        kx::win::DispatchPostedMessages();
        if (m_ended || !m_hWnd)
            break;
        if (auto src = kx::ed::CurrentInputSource(); src && src->IsTerminal())
            kx::ed::Print(kx::mfc::DescribeDialog(*this));
        const auto item = kx::ed::NextItem(prompt);
        if (!item) {
            // The end of input cancels the dialog, through its own cancel handling.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            kx::win::DispatchPostedMessages();
            if (!m_ended && m_hWnd)
                EndDialog(IDCANCEL);
            break;
        }
        kx::mfc::RunDialogAction(*this, *item);
    }
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_lpszTemplateName = MAKEINTRESOURCEW(templateId);
    m_nIDHelp = templateId;
    return Create(m_lpszTemplateName, parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
    if (m_hWnd)
        return FALSE;
    m_lpszTemplateName = templateName;
    if (IS_INTRESOURCE(templateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName));
    if (parent)
        m_pParentWnd = parent;
    if (!build(m_pParentWnd, false))
        return FALSE;
    modeless().push_back(this);
    if (m_template->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    // A modeless dialog that ends is hidden, as on the original.
    if (!m_modal && m_hWnd)
        ShowWindow(SW_HIDE);
}

namespace {

std::vector<HWND> tabOrder(HWND dialog) {
    std::vector<HWND> out;
    for (HWND c : kx::win::ChildWindows(dialog))
        if ((kx::win::WindowStyle(c) & WS_TABSTOP) && ::IsWindowVisible(c) && ::IsWindowEnabled(c))
            out.push_back(c);
    return out;
}

void stepFocus(HWND dialog, int step) {
    const auto order = tabOrder(dialog);
    if (order.empty())
        return;
    auto it = std::find(order.begin(), order.end(), ::GetFocus());
    const int n = static_cast<int>(order.size());
    const int at = it == order.end() ? 0 : (static_cast<int>(it - order.begin()) + step + n) % n;
    ::SetFocus(order[static_cast<std::size_t>(at)]);
}

} // namespace

void CDialog::NextDlgCtrl() const {
    stepFocus(m_hWnd, 1);
}
void CDialog::PrevDlgCtrl() const {
    stepFocus(m_hWnd, -1);
}
void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control)
        ::SetFocus(control->m_hWnd);
}
void CDialog::SetDefID(UINT id) {
    m_defId = id;
}
DWORD CDialog::GetDefID() const {
    return MAKELONG(m_defId, 0x534B);
}
