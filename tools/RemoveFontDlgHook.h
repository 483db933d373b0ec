#pragma once
// The font-prompt hook: a computer-based-training hook on the host's main
// thread that refuses the host's missing-font windows before they show. A
// refused "替换字体" (replace font) window also raises the repair flag, which
// the editor reactor (tools/RecEditorReactor.h) serves by replacing every big
// font of the drawing just opened, or of the working drawing once the
// running command ends. Module load installs hook and reactor, unload (and
// "ENDHOOK") removes them; both calls may be repeated.

#include "base/WinTypes.h"
#include "win/WinUser.h"

class KXCKXRecEditorReactor;

class CRemoveFontDlgHook {
public:
    virtual ~CRemoveFontDlgHook() = default;

    static void InstallFontDialogHook();
    static void RemoveFontDialogHook();

    // What the hook does with a window about to be created with this title:
    // titles of two characters or fewer pass unexamined.
    enum class TitleRule {
        Pass,
        Refuse,          // "选择形文件", or both "缺少" and "SHX"
        RefuseAndRepair, // "替换字体"
    };
    static TitleRule RuleFor(const wchar_t* title);

    static bool HookInstalled();
    static KXCKXRecEditorReactor* Reactor();

    // The process-wide repair flag: raised by the hook, cleared by the reactor.
    static bool RepairPending();
    static void SetRepairPending(bool pending);

private:
    static LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam);
};
