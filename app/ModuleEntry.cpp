#include "app/ModuleEntry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/CommandTable.h"
#include "app/ModuleResources.h"
#include "app/RecogniseCommand.h"
#include "Axis/GridCentreSnapper.h"
#include "base/PathText.h"
#include "gateway/DataAccess.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "ed/CommandLine.h"
#include "mfc/AdUi.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "mfc/Resource.h"
#include "resources/resource.h"
#include "services/RecigniseManage.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "tools/RemoveFontDlgHook.h"
#include "win/WinBase.h"

namespace {

constexpr int kTraceDetach = 2002;
constexpr int kTraceUnload = 1001;
constexpr int kColorMenu = 4;

HINSTANCE gInstance = nullptr;

// The library's constructor and destructor stand in for the DLL entry; the
// destructor must know whether the process is ending. Exit runs the handlers
// registered after the process started before it runs the libraries'
// destructors, dlclose runs them after. A library loaded with dlopen is
// attached after the start; one linked to the program before it, so the
// first initialise message registers the handler again.
bool gProcessEnding = false;
void MarkProcessEnding() {
    gProcessEnding = true;
}
void WatchForExit() {
    std::atexit(&MarkProcessEnding);
}

KxExtensionModule gRecord;
CDynLinkLibrary* gDynLink = nullptr;
kx::app::ClassRegistrar gRegistrar = &AfxRegisterClass;

std::filesystem::path ResourceFolderOf(HINSTANCE module) {
    wchar_t path[4096];
    const DWORD n = ::GetModuleFileNameW(module, path, static_cast<DWORD>(std::size(path)));
    if (n == 0 || n >= std::size(path))
        return {};
    return kx::PathFromText(path).parent_path() / "resources";
}

void RegisterGridCtrlClass() {
    WNDCLASSW wc;
    if (::GetClassInfoW(gInstance, kx::app::kGridCtrlClass, &wc))
        return;
    wc = WNDCLASSW{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = gInstance;
    wc.hIcon = nullptr;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(kColorMenu + 1));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kx::app::kGridCtrlClass;
    if (!gRegistrar(&wc))
        AfxThrowResourceException();
}

// The module cannot stay: the host unloads it again, so no command may be
// left pointing into it.
AcRx::AppRetCode RefuseInit(const std::wstring& reason) {
    acedRegCmds->removeGroup(kx::app::kCommandGroup);
    kx::ed::Print(reason);
    return AcRx::kRetError;
}

AcRx::AppRetCode Initialise(void* appId) {
    static const bool watching = (WatchForExit(), true);
    (void)watching;
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    try {
        kx::app::RegisterCommands();
    } catch (CException* e) {
        e->Delete();
        return RefuseInit(
            kx::Format(kx::app::ModuleString(IDS_KX_WINDOW_CLASS_FAILED).c_str(), kx::app::kGridCtrlClass));
    } catch (const std::exception& e) {
        return RefuseInit(L"\n" + kx::FromUtf8(e.what()));
    } catch (...) {
        return RefuseInit(L"\n模块初始化失败。");
    }
    if (kx::mfc::ResourceFolder(gRecord.moduleResource).empty())
        kx::ed::Print(
            kx::Format(L"\n未找到模块的资源文件夹 %s。", kx::PathText(ResourceFolderOf(gInstance)).c_str()));
    return AcRx::kRetOK;
}

} // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        gInstance = instance;
        WatchForExit();
        if (AfxInitExtensionModule(gRecord.afx, instance)) {
            gRecord.defaultResource = AfxGetResourceHandle();
            gRecord.moduleResource = instance;
            gRecord.attached = TRUE;
            // The module's templates and strings join the framework's search.
            kx::mfc::SetResourceFolder(instance, ResourceFolderOf(instance));
            gDynLink = new CDynLinkLibrary(gRecord.afx);
        }
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        if (reserved) {
            // The process is ending: the libraries this one calls may already
            // be finalised, so only the record is marked detached.
            gRecord.attached = FALSE;
            return TRUE;
        }
        kxcommon::CModuleTrace trace(instance, kTraceDetach);
        if (gRecord.attached) {
            AfxTermExtensionModule(gRecord.afx, FALSE);
            gRecord.attached = FALSE;
            delete gDynLink;
            gDynLink = nullptr;
            kx::mfc::UnregisterResourceFolder(gRecord.moduleResource);
        }
    }
    return TRUE;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        return Initialise(appId);
    case AcRx::kUnloadAppMsg:
        kx::app::UnloadApplication();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

namespace kx::app {

HINSTANCE ModuleInstance() {
    return gInstance;
}

const KxExtensionModule& ExtensionModule() {
    return gRecord;
}

void AddCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName, Adesk::Int32 flags,
                AcRxFunctionPtr function, int stringId) {
    ACHAR buffer[64];
    if (stringId != -1) {
        CString text;
        if (text.LoadString(gInstance, static_cast<UINT>(stringId))) {
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), 63);
            std::copy_n(text.GetString(), n, buffer);
            buffer[n] = L'\0';
            localName = buffer;
        }
    }
    acedRegCmds->addCommand(group, globalName, localName, flags, function, nullptr, -1, nullptr, nullptr);
}

void RegisterCommands() {
    RegisterCommandTable();
    RegisterGridCtrlClass();
    GuardResourceStack();
    // Wall and beam centres snap to a corrected grid from now on.
    kx::axis::InstallGridSnapper();
    CRemoveFontDlgHook::InstallFontDialogHook();
}

void UnloadApplication() {
    kxcommon::CModuleTrace trace(gInstance, kTraceUnload);
    acedRegCmds->removeGroup(kCommandGroup);
    CRecigniseManage::Release();
    CDataAccess::Release();
    CRecogniseCommand::Release();
    kx::axis::RemoveGridSnapper();
    CRemoveFontDlgHook::RemoveFontDialogHook();
    ReleaseResourceStackGuard();
}

ClassRegistrar SetClassRegistrar(ClassRegistrar registrar) {
    return std::exchange(gRegistrar, registrar ? registrar : &AfxRegisterClass);
}

} // namespace kx::app

namespace {

__attribute__((constructor)) void AttachModule() {
    DllMain(kx::win::ModuleHandleOf(reinterpret_cast<const void*>(&acrxEntryPoint)), DLL_PROCESS_ATTACH,
            nullptr);
}

__attribute__((destructor)) void DetachModule() {
    DllMain(gInstance, DLL_PROCESS_DETACH, gProcessEnding ? &gProcessEnding : nullptr);
}

} // namespace
