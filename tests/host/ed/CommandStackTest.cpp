#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "base/PathText.h"
#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/EditorReactor.h"
#include "ed/InputStream.h"
#include "ed/Rx.h"
#include "ed/SysVars.h"
#include "tests/support/TestPaths.h"

using namespace kx::ed;

namespace {

int gCalls = 0;
void CountCall() {
    ++gCalls;
}
void Other() {}
void Throws() {
    throw std::runtime_error("boom");
}
void Cancels() {
    NoteCancel();
}
// Says it failed after a cancelled prompt: the failure is what counts.
void Fails() {
    NoteCancel();
    NoteCommandFailed();
}
std::wstring gNames;
void RecordsNames() {
    auto v = GetSysVar(L"CMDNAMES");
    gNames = v ? std::get<std::wstring>(*v) : L"?";
}
void AsksTwice() {
    NextItem(L"a");
    NextItem(L"b");
}

struct RecordingReactor : AcEditorReactor {
    std::wstring log;
    void commandWillStart(const ACHAR* c) override { log += L"start:" + std::wstring(c) + L" "; }
    void commandEnded(const ACHAR* c) override { log += L"ended:" + std::wstring(c) + L" "; }
    void commandCancelled(const ACHAR* c) override { log += L"cancelled:" + std::wstring(c) + L" "; }
    void commandFailed(const ACHAR* c) override { log += L"failed:" + std::wstring(c) + L" "; }
    void unknownCommand(const ACHAR* c) override { log += L"unknown:" + std::wstring(c) + L" "; }
};

class CommandStack : public ::testing::Test {
protected:
    void SetUp() override {
        acedRegCmds->removeGroup(L"G1");
        acedRegCmds->removeGroup(L"G2");
    }
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(CommandStack, LookupByGlobalAndLocalNames) {
    ASSERT_EQ(acedRegCmds->addCommand(L"G1", L"WALLCONV", L"墙转换", ACRX_CMD_MODAL, CountCall), Acad::eOk);
    ASSERT_EQ(
        acedRegCmds->addCommand(L"G1", L"AXIS", nullptr, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, Other),
        Acad::eOk);
    AcEdCommand* wall = acedRegCmds->lookupGlobalCmd(L"wallconv");
    ASSERT_NE(wall, nullptr);
    EXPECT_STREQ(wall->localName(), L"墙转换");
    EXPECT_STREQ(wall->commandGroup(), L"G1");
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(L"墙转换"), wall);
    EXPECT_EQ(acedRegCmds->lookupCmd(L"WALLCONV", false), nullptr); // not a local name
    EXPECT_EQ(acedRegCmds->lookupCmd(L"AXIS", false)->commandFlags(), 3);

    struct {
        const wchar_t* item;
        AcEdCommand* expected;
    } items[] = {
        {L"墙转换", wall},     {L"_WALLCONV", wall},  {L"WallConv", wall},   {L"  _wallconv ", wall},
        {L"_.WALLCONV", wall}, {L"'_WALLCONV", wall}, {L"_墙转换", nullptr}, {L"_", nullptr},
        {L"", nullptr},        {L"WALL", nullptr},
    };
    for (const auto& c : items)
        EXPECT_EQ(FindCommand(c.item), c.expected) << "item #" << (&c - items);
}

TEST_F(CommandStack, GlobalNamesThatBeginWithAnUnderscoreAnswerAsTyped) {
    ASSERT_EQ(acedRegCmds->addCommand(L"G1", L"_SBQ", L"SBQ", 3, CountCall), Acad::eOk);
    AcEdCommand* sbq = acedRegCmds->lookupGlobalCmd(L"_SBQ");
    ASSERT_NE(sbq, nullptr);
    EXPECT_EQ(FindCommand(L"SBQ"), sbq);
    EXPECT_EQ(FindCommand(L"_SBQ"), sbq);
    EXPECT_EQ(FindCommand(L"_sbq"), sbq);
}

TEST_F(CommandStack, DuplicatesGroupsAndOrder) {
    EXPECT_EQ(acedRegCmds->addCommand(L"G1", L"A", L"LA", 0, Other), Acad::eOk);
    EXPECT_EQ(acedRegCmds->addCommand(L"g1", L"a", L"X", 0, Other), Acad::eDuplicateKey);
    EXPECT_EQ(acedRegCmds->addCommand(L"G1", L"B", L"la", 0, Other), Acad::eDuplicateKey);
    EXPECT_EQ(acedRegCmds->addCommand(L"G1", L"", L"X", 0, Other), Acad::eInvalidInput);
    EXPECT_EQ(acedRegCmds->addCommand(L"G1", L"C", L"X", 0, nullptr), Acad::eInvalidInput);
    EXPECT_EQ(acedRegCmds->addCommand(L"G1", L"B", L"LB", 0, Other), Acad::eOk);
    AcEdCommand* inG2 = nullptr;
    EXPECT_EQ(acedRegCmds->addCommand(L"G2", L"A", L"LA2", 0, CountCall, nullptr, -1, nullptr, &inG2),
              Acad::eOk);

    // The newer group hides the older one's command of the same name, until popped.
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"A"), inG2);
    EXPECT_EQ(acedRegCmds->popGroupToTop(L"G1"), Acad::eOk);
    EXPECT_STREQ(acedRegCmds->lookupGlobalCmd(L"A")->commandGroup(), L"G1");

    std::wstring order;
    std::unique_ptr<AcEdCommandIterator> it(acedRegCmds->iterator());
    for (; !it->done(); it->next())
        if (std::wstring(it->commandGroup()).rfind(L"G", 0) == 0)
            order += std::wstring(it->commandGroup()) + L"." + it->command()->globalName() + L" ";
    EXPECT_EQ(order, L"G1.A G1.B G2.A ");

    EXPECT_EQ(acedRegCmds->removeCmd(L"G1", L"a"), Acad::eOk);
    EXPECT_EQ(acedRegCmds->removeCmd(L"G1", L"A"), Acad::eKeyNotFound);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"A"), inG2);
    EXPECT_EQ(acedRegCmds->removeGroup(L"G2"), Acad::eOk);
    EXPECT_EQ(acedRegCmds->removeGroup(L"G2"), Acad::eKeyNotFound);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"A"), nullptr);
    EXPECT_NE(acedRegCmds->lookupLocalCmd(L"LB"), nullptr);
}

TEST_F(CommandStack, RunOutcomesAndReactors) {
    acedRegCmds->addCommand(L"G1", L"OK", L"OK", 0, CountCall);
    acedRegCmds->addCommand(L"G1", L"THROWS", L"THROWS", 0, Throws);
    acedRegCmds->addCommand(L"G1", L"CANCELS", L"CANCELS", 0, Cancels);
    acedRegCmds->addCommand(L"G1", L"FAILS", L"FAILS", 0, Fails);
    acedRegCmds->addCommand(L"G1", L"ASKS", L"ASKS", 0, AsksTwice);
    acedRegCmds->addCommand(L"G1", L"NAMES", L"名称", 0, RecordsNames);
    RecordingReactor r;
    acedEditor->addReactor(&r);
    CommandLineCapture cap;
    gCalls = 0;
    EXPECT_EQ(RunCommand(L"ok"), CommandOutcome::Ran);
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(RunCommand(L"_THROWS"), CommandOutcome::Abandoned);
    // The library's English text is for developers: the user reads its kind.
    EXPECT_NE(cap.Text().find(L"\n命令 THROWS 出错：内部错误。"), std::wstring::npos)
        << kx::ToUtf8(cap.Text());
    EXPECT_EQ(cap.Text().find(L"boom"), std::wstring::npos);
    EXPECT_EQ(RunCommand(L"CANCELS"), CommandOutcome::Cancelled);
    EXPECT_EQ(RunCommand(L"FAILS"), CommandOutcome::Failed);
    SetInputSource(MakeScriptSource({L"one"}));
    EXPECT_EQ(RunCommand(L"ASKS"), CommandOutcome::Abandoned); // the input ran out under it
    SetInputSource(MakeScriptSource({L"one", L"two"}));
    EXPECT_EQ(RunCommand(L"ASKS"), CommandOutcome::Ran);
    EXPECT_EQ(RunCommand(L"foo"), CommandOutcome::Unknown);
    EXPECT_NE(cap.Text().find(L"\n未知命令“FOO”。按 F1 查看帮助。"), std::wstring::npos);
    acedEditor->removeReactor(&r);
    EXPECT_EQ(RunCommand(L"名称"), CommandOutcome::Ran);
    EXPECT_EQ(gNames, L"NAMES"); // the global name, while it runs
    EXPECT_EQ(std::get<std::wstring>(*GetSysVar(L"CMDNAMES")), L"");
    EXPECT_EQ(r.log, L"start:OK ended:OK start:THROWS failed:THROWS start:CANCELS cancelled:CANCELS "
                     L"start:FAILS failed:FAILS start:ASKS failed:ASKS start:ASKS ended:ASKS unknown:FOO ");
    SetInputSource(nullptr);
}

TEST(DynamicLinker, LoadsRunsAndUnloadsAModule) {
    CommandLineCapture cap;
    // The loader's own reasons are English: the user reads theirs in Chinese.
    const std::filesystem::path dir = kxtest::ScratchDir();
    kxtest::WriteFile(dir / "text.so", "not a module\n");
    std::filesystem::create_directory(dir / "folder.so");
    const std::pair<std::filesystem::path, const wchar_t*> refused[] = {
        {"/no/such/module.so", L"没有这个文件或文件夹"},
        {dir / "text.so", L"这不是可以加载的模块文件"},
        {dir / "folder.so", L"这是一个文件夹"},
    };
    for (const auto& [file, reason] : refused) {
        const std::wstring name = kx::PathText(file);
        EXPECT_FALSE(acrxDynamicLinker->loadModule(name.c_str(), false));
        EXPECT_EQ(LastModuleError(), L"无法加载模块 " + name + L"：" + reason + L"。");
    }

    const std::wstring path = kx::FromUtf8(KX_TEST_MODULE);
    setenv("KX_TEST_MODULE_REFUSE", "1", 1);
    EXPECT_FALSE(acrxDynamicLinker->loadModule(path.c_str(), true));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(path.c_str()));
    unsetenv("KX_TEST_MODULE_REFUSE");

    ASSERT_TRUE(acrxDynamicLinker->loadModule(path.c_str(), true));
    EXPECT_STREQ(acedGetAppName(), path.c_str());
    EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(path.c_str()));
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(path.c_str()));
    EXPECT_EQ(RunCommand(L"你好"), CommandOutcome::Ran);
    EXPECT_EQ(RunCommand(L"_HELLO"), CommandOutcome::Ran);
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(path.c_str(), true));
    EXPECT_EQ(FindCommand(L"_HELLO"), nullptr);
    EXPECT_NE(cap.Text().find(L"\ninit " + path + L"\nhello from the module\nhello from the module\nunload"),
              std::wstring::npos);
}
