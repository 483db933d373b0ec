#include "tools/RemoveFontDlgHook.h"

#include <cwchar>

#include "tools/RecEditorReactor.h"
#include "win/WinBase.h"

namespace {

// One hook, one reactor and one flag per process; the hook and all the
// notifications run on the host's main thread, so nothing is locked.
HHOOK gHook = nullptr;
KXCKXRecEditorReactor* gReactor = nullptr;
bool gRepairPending = false;

bool Contains(const wchar_t* text, const wchar_t* part) {
    return std::wcsstr(text, part) != nullptr;
}

} // namespace

CRemoveFontDlgHook::TitleRule CRemoveFontDlgHook::RuleFor(const wchar_t* title) {
    if (!title || std::wcslen(title) <= 2)
        return TitleRule::Pass;
    if (Contains(title, L"替换字体"))
        return TitleRule::RefuseAndRepair;
    if (Contains(title, L"选择形文件"))
        return TitleRule::Refuse;
    if (Contains(title, L"缺少") && Contains(title, L"SHX"))
        return TitleRule::Refuse;
    return TitleRule::Pass;
}

LRESULT CRemoveFontDlgHook::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        try {
            const auto* cbt = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            const wchar_t* title = cbt && cbt->lpcs ? cbt->lpcs->lpszName : nullptr;
            switch (RuleFor(title)) {
            case TitleRule::RefuseAndRepair:
                gRepairPending = true;
                return 1;
            case TitleRule::Refuse:
                return 1;
            case TitleRule::Pass:
                break;
            }
        } catch (...) {
            // A title that cannot be read is passed on like any other window.
        }
    }
    return CallNextHookEx(gHook, code, wParam, lParam);
}

void CRemoveFontDlgHook::InstallFontDialogHook() {
    if (!gHook)
        gHook = SetWindowsHookExW(WH_CBT, &CRemoveFontDlgHook::HookProc, nullptr, GetCurrentThreadId());
    if (!gReactor)
        gReactor = new KXCKXRecEditorReactor(true);
}

void CRemoveFontDlgHook::RemoveFontDialogHook() {
    if (gHook) {
        UnhookWindowsHookEx(gHook);
        gHook = nullptr;
    }
    delete gReactor;
    gReactor = nullptr;
}

bool CRemoveFontDlgHook::HookInstalled() {
    return gHook != nullptr;
}

KXCKXRecEditorReactor* CRemoveFontDlgHook::Reactor() {
    return gReactor;
}

bool CRemoveFontDlgHook::RepairPending() {
    return gRepairPending;
}

void CRemoveFontDlgHook::SetRepairPending(bool pending) {
    gRepairPending = pending;
}
