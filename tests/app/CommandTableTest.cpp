// The command group "KX": what is registered, in which order, and what each
// command runs under (crash guard, object-snap scope, alias chains), with
// test bodies put into the rows; faults inside guarded bodies.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandTable.h"
#include "app/ModuleResources.h"
#include "app/RecogniseCommand.h"
#include "base/Utf.h"
#include "ed/CommandStack.h"
#include "suite/ArxBaseLib/KxOsnap.h"
#include "suite/BaseClassLib/KXTryCatch.h"
#include "tests/app/ModuleFixture.h"
#include "tests/support/Faults.h"

namespace fs = std::filesystem;
using kx::app::CommandHandlers;
using kx::ed::CommandOutcome;

namespace {

// guard: 'y' with the recovery save, 'u' without it, 'n' none.
// osnap: 'y' the whole body, 'c' after the row's check, 'n' none.
// reaches: the command whose body an alias runs.
struct Expected {
    const wchar_t* name;
    char guard;
    char osnap;
    const wchar_t* reaches = nullptr;
};

// clang-format off
const Expected kExpected[] = {
    {L"TESTREC", 'n', 'n'},      {L"DRTZ", 'y', 'y'},     {L"SBZW", 'y', 'y'},      {L"SBB", 'n', 'n'},
    {L"ZHB", 'y', 'y'},          {L"XVTRCADTX", 0, 0, L"DRTZ"},                     {L"XVQCDYTX", 'y', 'c'},
    {L"XVZHZW", 0, 0, L"SBZW"},  {L"XVZHQT", 0, 0, L"SBQ"},                         {L"XVZHCTGJ", 'n', 'n'},
    {L"XVZHB", 0, 0, L"ZHB"},    {L"XVZHMC", 0, 0, L"SBMC"},                        {L"SBQ", 'y', 'y'},
    {L"SBMC", 'y', 'y'},         {L"XVKFJ", 'y', 'y'},    {L"TRANSCFG", 'y', 'y'},  {L"ZHYT", 'y', 'y'},
    {L"ZHYP", 'y', 'y'},         {L"SBYT", 0, 0, L"ZHYT"},                          {L"SBYP", 0, 0, L"ZHYP"},
    {L"XGZT", 'y', 'y'},         {L"ZHZXB", 'y', 'y'},    {L"VQSBQ", 'y', 'y'},     {L"VQSBL", 'y', 'y'},
    {L"VQSBMC", 'y', 'y'},       {L"SFTX", 'y', 'y'},     {L"SBTQ", 0, 0, L"SBQ"},  {L"SBJLQ", 0, 0, L"SBQ"},
    {L"SZZT", 'y', 'y'},         {L"XGWZYS", 0, 0, L"SZZT"},                        {L"SZWZYS", 0, 0, L"XGZT"},
    {L"HBWZ", 'y', 'y'},         {L"STARTHOOK", 'n', 'n'}, {L"ENDHOOK", 'n', 'n'},  {L"SBLCB", 'y', 'n'},
    {L"SBFJ", 'y', 'n'},         {L"AUTODRAWBAN", 'u', 'n'}, {L"EXBLOCK", 'n', 'n'},
    // The module's own rows, after the group's.
    {L"SBZ", 'y', 'y'},          {L"SBL", 'y', 'y'},
};
// clang-format on
constexpr std::size_t kRows = std::size(kExpected);
// The group's commands come first, as the suite knows them; this module adds
// the rest at the end, so that the group's order and functions never move.
constexpr std::size_t kGroupRows = 38;
constexpr std::size_t kOwnRows = 2;
static_assert(kRows == kGroupRows + kOwnRows);

std::size_t ExpectedIndex(const wchar_t* name) {
    for (std::size_t i = 0; i < kRows; ++i)
        if (std::wstring(kExpected[i].name) == name)
            return i;
    return kRows;
}

struct Hit {
    std::size_t row;
    bool guarded;
    int osnapDepth;
};
std::vector<Hit> gHits;
int gCheckAnswer = 1;
int gDepthAtCheck = -1;

template <std::size_t I>
void Probe() {
    gHits.push_back({I, kx::suite::InGuardedCall(), CManageKXOsnap::Instance()->SuspendDepth()});
}
int ProbeCheck() {
    gDepthAtCheck = CManageKXOsnap::Instance()->SuspendDepth();
    return gCheckAnswer;
}

template <std::size_t... I>
constexpr std::array<kx::app::CommandBody, kRows> MakeProbes(std::index_sequence<I...>) {
    return {&Probe<I>...};
}
constexpr auto kProbes = MakeProbes(std::make_index_sequence<kRows>{});

// Puts test handlers into rows and gives the rows theirs back afterwards.
class Handlers {
public:
    void Set(const wchar_t* name, CommandHandlers handlers) {
        saved_.emplace_back(name, kx::app::ReplaceCommandHandlers(name, handlers));
    }
    ~Handlers() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            kx::app::ReplaceCommandHandlers(it->first, it->second);
    }

private:
    std::vector<std::pair<std::wstring, CommandHandlers>> saved_;
};

class CommandTable : public kxtest::LoadedModule {};

TEST_F(CommandTable, RegistersEveryRowInOrderWithGroupFlagsAndGlobalNames) {
    std::vector<const AcEdCommand*> kx;
    std::unique_ptr<AcEdCommandIterator> it(acedRegCmds->iterator());
    for (; !it->done(); it->next())
        if (std::wstring(it->commandGroup()) == L"KX")
            kx.push_back(it->command());
    ASSERT_EQ(kx.size(), kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        SCOPED_TRACE(kx::ToUtf8(kExpected[i].name));
        const std::wstring local = kExpected[i].name;
        EXPECT_EQ(std::wstring(kx[i]->localName()), local);
        EXPECT_EQ(std::wstring(kx[i]->globalName()), local == L"TESTREC" ? local : L"_" + local);
        EXPECT_EQ(kx[i]->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
        EXPECT_EQ(kx[i]->functionCode(), -1);
        EXPECT_EQ(kx[i]->UIContext(), nullptr);
        EXPECT_EQ(kx[i]->resourceHandle(), nullptr);
    }
}

// Every row, by its local and by its global name, runs the body it should
// reach under the guard and scope the table gives it.
TEST_F(CommandTable, EachCommandRunsItsBodyUnderItsGuardAndScope) {
    Handlers handlers;
    for (std::size_t i = 0; i < kRows; ++i)
        if (!kExpected[i].reaches)
            handlers.Set(kExpected[i].name, {kProbes[i], kExpected[i].osnap == 'c' ? &ProbeCheck : nullptr});
    const int depthBefore = CManageKXOsnap::Instance()->SuspendDepth();

    for (const Expected& row : kExpected) {
        const std::wstring global =
            std::wstring(row.name) == L"TESTREC" ? row.name : L"_" + std::wstring(row.name);
        for (AcEdCommand* command :
             {acedRegCmds->lookupLocalCmd(row.name), acedRegCmds->lookupGlobalCmd(global.c_str())}) {
            SCOPED_TRACE(kx::ToUtf8(row.name));
            ASSERT_NE(command, nullptr);
            gHits.clear();
            gDepthAtCheck = -1;
            EXPECT_EQ(kx::ed::RunCommand(command), CommandOutcome::Ran);
            const std::size_t target = row.reaches ? ExpectedIndex(row.reaches) : ExpectedIndex(row.name);
            const Expected& body = kExpected[target];
            ASSERT_EQ(gHits.size(), 1u);
            EXPECT_EQ(gHits[0].row, target);
            EXPECT_EQ(gHits[0].guarded, body.guard != 'n');
            EXPECT_EQ(gHits[0].osnapDepth > depthBefore, body.osnap != 'n');
            EXPECT_EQ(gDepthAtCheck, body.osnap == 'c' ? depthBefore : -1);
            EXPECT_EQ(CManageKXOsnap::Instance()->SuspendDepth(), depthBefore);
        }
    }
}

TEST_F(CommandTable, ACheckThatSaysNoRunsNeitherScopeNorBody) {
    Handlers handlers;
    const std::size_t row = ExpectedIndex(L"XVQCDYTX");
    handlers.Set(L"XVQCDYTX", {kProbes[row], &ProbeCheck});
    gCheckAnswer = 0;
    gHits.clear();
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(kx::ed::RunCommand(L"XVQCDYTX"), CommandOutcome::Ran);
    gCheckAnswer = 1;
    EXPECT_TRUE(gHits.empty());
    EXPECT_EQ(gDepthAtCheck, CManageKXOsnap::Instance()->SuspendDepth());
    EXPECT_EQ(out.Text(), L"");
}

// The rows as this build has them: the frame's own body, the floor table,
// and launchers whose dialogs are up when the input runs out.
TEST_F(CommandTable, RowsOfThisBuildRunOrSayTheyAreNotAvailable) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* output;
        CommandOutcome outcome;
    };
    const Case cases[] = {
        {L"XVZHCTGJ", L"", CommandOutcome::Ran},
        // The floor table: the input runs out at its first point.
        {L"SBLCB", L"*取消*\n程序未能识别到表格!\n", CommandOutcome::Abandoned},
        // Dialogs of this build: the input runs out while they are up.
        {L"VQSBQ", L"", CommandOutcome::Abandoned},
        {L"SBJLQ", L"", CommandOutcome::Abandoned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.typed));
        kx::ed::CommandLineCapture out;
        EXPECT_EQ(kx::ed::RunCommand(c.typed), c.outcome);
        EXPECT_EQ(out.Text(), c.output);
    }
    // The launchers' commands made the singleton; unload takes it away.
    EXPECT_TRUE(CRecogniseCommand::Exists());
}

void Throw() {
    throw std::runtime_error("test fault");
}

// A hardware fault with the module's resources pushed and a second snap
// scope open: the jump out of the body skips both destructors.
void FaultInsideScopes() {
    ModuleResourceScope resources;
    CHideKXOsnap osnap;
    kxtest::WriteThroughNull();
}

TEST_F(CommandTable, AFaultInAGuardedBodyAbandonsTheCommandAndSavesUnlessTheRowSaysNot) {
    struct Case {
        const wchar_t* row;   // where the body goes
        const wchar_t* typed; // what is run
        kx::app::CommandBody body;
        bool recoveryCopy;
    };
    const Case cases[] = {
        {L"SBQ", L"SBQ", &Throw, true},
        {L"SBQ", L"SBQ", &FaultInsideScopes, true},
        {L"SBQ", L"SBJLQ", &FaultInsideScopes, true},
        {L"SBFJ", L"SBFJ", &FaultInsideScopes, true},
        {L"AUTODRAWBAN", L"AUTODRAWBAN", &Throw, false},
        {L"AUTODRAWBAN", L"AUTODRAWBAN", &FaultInsideScopes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.typed));
        // A snap manager made afresh: it must take part in the guard before
        // the body's scope first asks for it.
        CManageKXOsnap::Release();
        Handlers handlers;
        handlers.Set(c.row, {c.body, nullptr});
        fs::remove(RecoveryCopy());
        const auto stackBefore = kx::ed::ResourceStack();
        const int faultsBefore = CKXTryCatch::Instance()->FaultCount();
        kx::ed::CommandLineCapture out;

        EXPECT_EQ(kx::ed::RunCommand(c.typed), CommandOutcome::Abandoned);
        EXPECT_EQ(CKXTryCatch::Instance()->FaultCount(), faultsBefore + 1);
        EXPECT_EQ(fs::exists(RecoveryCopy()), c.recoveryCopy) << kx::ToUtf8(out.Text());
        EXPECT_FALSE(fs::exists(drawing)); // the original is never written
        EXPECT_EQ(kx::ed::ResourceStack(), stackBefore);
        EXPECT_EQ(CManageKXOsnap::Instance()->SuspendDepth(), 0);
    }
    // The host goes on: the next command runs.
    EXPECT_EQ(kx::ed::RunCommand(L"XVZHCTGJ"), CommandOutcome::Ran);
}

TEST_F(CommandTable, AnExceptionInAnUnguardedBodyReachesTheHost) {
    Handlers handlers;
    handlers.Set(L"SBB", {&Throw, nullptr});
    const int faultsBefore = CKXTryCatch::Instance()->FaultCount();
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(kx::ed::RunCommand(L"SBB"), CommandOutcome::Abandoned);
    EXPECT_EQ(CKXTryCatch::Instance()->FaultCount(), faultsBefore);
    EXPECT_FALSE(fs::exists(RecoveryCopy()));
    // The host says it in Chinese; the exception's English is for developers.
    EXPECT_NE(out.Text().find(L"出错：内部错误。"), std::wstring::npos) << kx::ToUtf8(out.Text());
    EXPECT_EQ(out.Text().find(L"test fault"), std::wstring::npos);
}

} // namespace
