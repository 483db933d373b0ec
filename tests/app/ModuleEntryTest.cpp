// Loading and unloading the module: the library entry's record, the
// initialise and unload messages, the window class "CGridCtrl".
#include <gtest/gtest.h>

#include <algorithm>

#include "Axis/GridCentreSnapper.h"
#include "app/CommandTable.h"
#include "app/ModuleEntry.h"
#include "app/ModuleResources.h"
#include "app/RecogniseCommand.h"
#include "ed/CommandStack.h"
#include "pairs/CentreSnapper.h"
#include "mfc/Resource.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "tests/app/ModuleFixture.h"
#include "win/WinUser.h"

namespace fs = std::filesystem;
using kxcommon::CModuleTrace;

namespace {

bool HasKxCommands() {
    return acedRegCmds->lookupLocalCmd(L"SBQ") || acedRegCmds->lookupGlobalCmd(L"TESTREC");
}

// The trace events recorded since `before` events were there.
std::vector<std::pair<int, bool>> TraceSince(std::size_t before) {
    std::vector<std::pair<int, bool>> out;
    const auto events = CModuleTrace::Events();
    for (std::size_t i = before; i < events.size(); ++i)
        out.emplace_back(events[i].code, events[i].begin);
    return out;
}

class ModuleEntry : public kxtest::LoadedModule {};

TEST_F(ModuleEntry, TheLibraryEntryGaveTheModuleItsOwnResourceFolder) {
    const KxExtensionModule& record = kx::app::ExtensionModule();
    EXPECT_TRUE(record.attached);
    ASSERT_NE(kx::app::ModuleInstance(), nullptr);
    EXPECT_EQ(record.moduleResource, kx::app::ModuleInstance());
    EXPECT_EQ(record.defaultResource, nullptr); // the host's own
    EXPECT_EQ(fs::weakly_canonical(kx::mfc::ResourceFolder(record.moduleResource)),
              fs::weakly_canonical(kxtest::BuildDir() / "lib" / "resources"));
}

TEST_F(ModuleEntry, UnloadBeforeAnyCommandRanCompletesAndRemovesTheGroup) {
    ASSERT_TRUE(HasKxCommands());
    EXPECT_FALSE(CRecogniseCommand::Exists());
    const std::size_t before = CModuleTrace::Events().size();
    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_FALSE(HasKxCommands());
    EXPECT_FALSE(CRecogniseCommand::Exists());
    EXPECT_EQ(TraceSince(before), (std::vector<std::pair<int, bool>>{{1001, true}, {1001, false}}));
    // Loaded again, as the host may do.
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_TRUE(HasKxCommands());
}

// Loading puts the grid snapper into the pair search; unloading takes it out.
TEST_F(ModuleEntry, TheGridSnapperServesThePairSearchWhileTheModuleIsLoaded) {
    EXPECT_NE(dynamic_cast<kx::axis::GridCentreSnapper*>(&kx::pairs::CentreSnapper()), nullptr);
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(dynamic_cast<kx::axis::GridCentreSnapper*>(&kx::pairs::CentreSnapper()), nullptr);
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_NE(dynamic_cast<kx::axis::GridCentreSnapper*>(&kx::pairs::CentreSnapper()), nullptr);
}

TEST_F(ModuleEntry, UnloadDeletesTheSingletonACommandMade) {
    kx::ed::CommandLineCapture out;
    kx::ed::RunCommand(L"SBZW");
    ASSERT_TRUE(CRecogniseCommand::Exists());
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_FALSE(CRecogniseCommand::Exists());
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
}

BOOL RefuseClass(WNDCLASSW*) {
    return FALSE;
}

// "CGridCtrl" as the initialise message finds it: absent, registered
// before, or refused by the window system.
TEST_F(ModuleEntry, TheGridWindowClassIsRegisteredOnceAndAFailureRefusesTheModule) {
    const HINSTANCE module = kx::app::ModuleInstance();
    WNDCLASSW wc{};
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);

    // Absent: registered with the module's values.
    ::UnregisterClassW(kx::app::kGridCtrlClass, module);
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    ASSERT_TRUE(::GetClassInfoW(module, kx::app::kGridCtrlClass, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.lpfnWndProc, &::DefWindowProcW);
    EXPECT_EQ(wc.hInstance, module);
    EXPECT_EQ(wc.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(5)));
    EXPECT_EQ(wc.hIcon, nullptr);
    EXPECT_EQ(wc.cbClsExtra + wc.cbWndExtra, 0);
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    // It stays registered after unload.
    EXPECT_TRUE(::GetClassInfoW(module, kx::app::kGridCtrlClass, &wc));

    // Registered before: left as it is, and the module loads.
    ::UnregisterClassW(kx::app::kGridCtrlClass, module);
    WNDCLASSW mine{};
    mine.style = CS_HREDRAW;
    mine.lpfnWndProc = &::DefWindowProcW;
    mine.lpszClassName = kx::app::kGridCtrlClass;
    ASSERT_NE(::RegisterClassW(&mine), 0);
    kx::app::ClassRegistrar previous = kx::app::SetClassRegistrar(&RefuseClass); // must not be asked
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    ASSERT_TRUE(::GetClassInfoW(module, kx::app::kGridCtrlClass, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW));
    EXPECT_TRUE(HasKxCommands());
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);

    // Refused: reported, the host's error status, and no command left that
    // points into a module the host is about to unload.
    ::UnregisterClassW(kx::app::kGridCtrlClass, module);
    {
        kx::ed::CommandLineCapture out;
        EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
        EXPECT_EQ(out.Text(), L"\n无法注册窗口类“CGridCtrl”，模块未加载。");
    }
    EXPECT_FALSE(HasKxCommands());
    EXPECT_FALSE(::GetClassInfoW(module, kx::app::kGridCtrlClass, &wc));

    kx::app::SetClassRegistrar(previous);
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
}

TEST_F(ModuleEntry, OtherMessagesSucceedAndChangeNothing) {
    for (AcRx::AppMsgCode msg : {AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kQuitMsg, AcRx::kSaveMsg}) {
        EXPECT_EQ(acrxEntryPoint(msg, nullptr), AcRx::kRetOK);
        EXPECT_TRUE(HasKxCommands());
    }
}

TEST_F(ModuleEntry, DetachTracesAndTermsTheRecordAndAttachRestoresIt) {
    const HINSTANCE module = kx::app::ModuleInstance();
    const fs::path folder = kx::mfc::ResourceFolder(module);
    const std::size_t before = CModuleTrace::Events().size();

    EXPECT_TRUE(DllMain(module, DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(DllMain(module, DLL_THREAD_DETACH, nullptr));
    EXPECT_TRUE(kx::app::ExtensionModule().attached);
    EXPECT_TRUE(TraceSince(before).empty());

    EXPECT_TRUE(DllMain(module, DLL_PROCESS_DETACH, nullptr));
    EXPECT_FALSE(kx::app::ExtensionModule().attached);
    EXPECT_FALSE(kx::app::ExtensionModule().afx.bInitialized);
    EXPECT_TRUE(kx::mfc::ResourceFolder(module).empty());
    EXPECT_EQ(TraceSince(before), (std::vector<std::pair<int, bool>>{{2002, true}, {2002, false}}));
    // A second detach finds nothing attached.
    EXPECT_TRUE(DllMain(module, DLL_PROCESS_DETACH, nullptr));

    EXPECT_TRUE(DllMain(module, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_TRUE(kx::app::ExtensionModule().attached);
    EXPECT_EQ(kx::app::ModuleResourceHandle(), module);
    EXPECT_EQ(kx::mfc::ResourceFolder(module), folder);
}

} // namespace
