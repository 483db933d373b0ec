#include "ed/CommandStack.h"

#include <algorithm>
#include <exception>

#include "base/SystemError.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "ed/CommandLine.h"
#include "ed/EdInternal.h"
#include "ed/EditorReactor.h"
#include "ed/InputStream.h"
#include "ed/View.h"

namespace {

struct Group {
    std::wstring name;
    std::vector<std::shared_ptr<AcEdCommand>> commands; // in registration order
};

struct Registry {
    std::vector<std::shared_ptr<Group>> groups; // in creation order
    std::vector<Group*> searchOrder;            // top of the stack first
};

Registry& Reg() {
    static Registry reg;
    return reg;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    return kx::CompareNoCase(a, b) == 0;
}

Group* FindGroup(std::wstring_view name) {
    for (auto& g : Reg().groups)
        if (SameName(g->name, name))
            return g.get();
    return nullptr;
}

AcEdCommand* Lookup(std::wstring_view name, bool global) {
    if (name.empty())
        return nullptr;
    for (Group* g : Reg().searchOrder)
        for (auto& c : g->commands)
            if (SameName(global ? c->globalName() : c->localName(), name))
                return c.get();
    return nullptr;
}

struct Running {
    std::wstring name;
    bool cancelled = false;
    bool abandoned = false;
    bool failed = false;
};

std::vector<Running>& RunStack() {
    static std::vector<Running> stack;
    return stack;
}

} // namespace

bool AcEdCommandIterator::next() {
    if (!done())
        ++mIndex;
    return !done();
}

const AcEdCommand* AcEdCommandIterator::command() const {
    return done() ? nullptr : mCommands[mIndex].get();
}

const ACHAR* AcEdCommandIterator::commandGroup() const {
    return done() ? nullptr : mCommands[mIndex]->commandGroup();
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext,
                                               int fcode, HINSTANCE hResourceHandle,
                                               AcEdCommand** cmdPtrRet) {
    if (cmdPtrRet)
        *cmdPtrRet = nullptr;
    if (!cmdGroupName || !*cmdGroupName || !cmdGlobalName || !*cmdGlobalName || !functionAddr)
        return Acad::eInvalidInput;
    const std::wstring local = cmdLocalName && *cmdLocalName ? cmdLocalName : cmdGlobalName;
    Registry& reg = Reg();
    Group* group = FindGroup(cmdGroupName);
    if (group) {
        for (auto& c : group->commands)
            if (SameName(c->mGlobal, cmdGlobalName) || SameName(c->mLocal, local))
                return Acad::eDuplicateKey;
    } else {
        reg.groups.push_back(std::make_shared<Group>(Group{cmdGroupName, {}}));
        group = reg.groups.back().get();
        reg.searchOrder.insert(reg.searchOrder.begin(), group);
    }
    auto cmd = std::make_shared<AcEdCommand>();
    cmd->mGroup = group->name;
    cmd->mGlobal = cmdGlobalName;
    cmd->mLocal = local;
    cmd->mFlags = commandFlags;
    cmd->mFunction = functionAddr;
    cmd->mUIContext = UIContext;
    cmd->mFunctionCode = fcode;
    cmd->mResource = hResourceHandle;
    group->commands.push_back(cmd);
    if (cmdPtrRet)
        *cmdPtrRet = cmd.get();
    return Acad::eOk;
}

AcEdCommandIterator* AcEdCommandStack::iterator() {
    auto* it = new AcEdCommandIterator;
    for (auto& g : Reg().groups)
        for (auto& c : g->commands)
            it->mCommands.push_back(c);
    return it;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* cmdName) {
    return cmdName ? Lookup(cmdName, true) : nullptr;
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* cmdName) {
    return cmdName ? Lookup(cmdName, false) : nullptr;
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag, bool, bool skipUndefed) {
    AcEdCommand* c = cmdName ? Lookup(cmdName, globalFlag) : nullptr;
    if (c && skipUndefed && (c->commandFlags() & ACRX_CMD_UNDEFINED))
        return nullptr;
    return c;
}

Acad::ErrorStatus AcEdCommandStack::popGroupToTop(const ACHAR* cmdGroupName) {
    Group* g = cmdGroupName ? FindGroup(cmdGroupName) : nullptr;
    if (!g)
        return Acad::eKeyNotFound;
    auto& order = Reg().searchOrder;
    order.erase(std::remove(order.begin(), order.end(), g), order.end());
    order.insert(order.begin(), g);
    return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) {
    Group* g = cmdGroupName ? FindGroup(cmdGroupName) : nullptr;
    if (!g || !cmdGlobalName)
        return Acad::eKeyNotFound;
    auto it = std::find_if(g->commands.begin(), g->commands.end(),
                           [&](const auto& c) { return SameName(c->mGlobal, cmdGlobalName); });
    if (it == g->commands.end())
        return Acad::eKeyNotFound;
    g->commands.erase(it);
    return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* cmdGroupName) {
    Group* g = cmdGroupName ? FindGroup(cmdGroupName) : nullptr;
    if (!g)
        return Acad::eKeyNotFound;
    Registry& reg = Reg();
    reg.searchOrder.erase(std::remove(reg.searchOrder.begin(), reg.searchOrder.end(), g),
                          reg.searchOrder.end());
    // Commands still held by a live iterator or a running command stay valid
    // through their shared pointers.
    reg.groups.erase(
        std::remove_if(reg.groups.begin(), reg.groups.end(), [&](const auto& p) { return p.get() == g; }),
        reg.groups.end());
    return Acad::eOk;
}

AcEdCommandStack* acedRegCmdsPtr() {
    static AcEdCommandStack stack;
    return &stack;
}

namespace kx::ed {

AcEdCommand* FindCommand(std::wstring_view item) {
    std::wstring_view name = item;
    while (!name.empty() && (name.front() == L' ' || name.front() == L'\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == L' ' || name.back() == L'\t'))
        name.remove_suffix(1);
    if (!name.empty() && name.front() == L'\'') // transparent use
        name.remove_prefix(1);
    const std::wstring_view typed = name;
    bool global = false;
    while (!name.empty() && (name.front() == L'_' || name.front() == L'.')) {
        global = global || name.front() == L'_';
        name.remove_prefix(1);
    }
    if (name.empty())
        return nullptr;
    if (global) {
        if (AcEdCommand* c = Lookup(name, true))
            return c;
        // Modules may register global names that themselves begin with "_".
        std::wstring_view literal = typed;
        while (!literal.empty() && literal.front() == L'.')
            literal.remove_prefix(1);
        return Lookup(literal, true);
    }
    if (AcEdCommand* c = Lookup(name, false))
        return c;
    return Lookup(name, true);
}

CommandOutcome RunCommand(std::wstring_view item) {
    if (AcEdCommand* c = FindCommand(item))
        return RunCommand(c);
    std::wstring shown(item);
    for (wchar_t& ch : shown)
        if (ch >= L'a' && ch <= L'z')
            ch = static_cast<wchar_t>(ch - L'a' + L'A');
    NotifyUnknownCommand(shown.c_str());
    Print(kx::Format(L"\n未知命令“%s”。按 F1 查看帮助。", shown.c_str()));
    return CommandOutcome::Unknown;
}

CommandOutcome RunCommand(AcEdCommand* command) {
    if (!command || !command->functionAddr())
        return CommandOutcome::Unknown;
    // The view a drawing was opened with is measured before anything changes it.
    ResolveView();
    // Keep the command alive even if it removes its own group.
    const std::wstring name = command->globalName();
    const AcRxFunctionPtr fn = command->functionAddr();
    detail::CommandStarting(command->commandFlags());
    RunStack().push_back(Running{name});
    const std::size_t endsBefore = InputEndCount();
    NotifyCommandWillStart(name.c_str());
    bool threw = false;
    try {
        fn();
    } catch (const std::exception& e) {
        threw = true;
        std::wstring reason = kx::ExceptionReason(e);
        if (reason.find_last_of(L"。！？") != reason.size() - 1)
            reason += L"。";
        Print(L"\n命令 " + name + L" 出错：" + reason);
        if (kx::TraceWanted()) {
            EndLine();
            kx::WriteTrace("command " + kx::ToUtf8(name) + " threw " + kx::ExceptionDetail(e));
        }
    } catch (...) {
        threw = true;
        Print(kx::Format(L"\n命令 %s 出错。", name.c_str()));
    }
    const Running state = RunStack().back();
    RunStack().pop_back();
    const bool ranOut = InputEndCount() != endsBefore;
    detail::CommandFinished();
    if (threw || state.abandoned || ranOut) {
        NotifyCommandFailed(name.c_str());
        return CommandOutcome::Abandoned;
    }
    if (state.failed) {
        NotifyCommandFailed(name.c_str());
        return CommandOutcome::Failed;
    }
    if (state.cancelled) {
        NotifyCommandCancelled(name.c_str());
        return CommandOutcome::Cancelled;
    }
    NotifyCommandEnded(name.c_str());
    return CommandOutcome::Ran;
}

std::wstring ActiveCommand() {
    return RunStack().empty() ? std::wstring() : RunStack().back().name;
}

void NoteCancel() {
    if (!RunStack().empty())
        RunStack().back().cancelled = true;
}

void NoteCommandAbandoned() {
    if (!RunStack().empty())
        RunStack().back().abandoned = true;
}

void NoteCommandFailed() {
    if (!RunStack().empty())
        RunStack().back().failed = true;
}

namespace {
// CMDACTIVE and CMDNAMES follow the running commands.
const bool kCommandVariables = [] {
    detail::SetSysVarHooks(L"CMDACTIVE",
                           {[]() -> std::optional<SysValue> {
                                return SysValue(static_cast<Adesk::Int16>(RunStack().empty() ? 0 : 1));
                            },
                            nullptr});
    detail::SetSysVarHooks(L"CMDNAMES", {[]() -> std::optional<SysValue> {
                                             std::wstring names;
                                             for (const Running& r : RunStack())
                                                 names += (names.empty() ? L"" : L"'") + r.name;
                                             return SysValue(names);
                                         },
                                         nullptr});
    return true;
}();
} // namespace

void ResetAfterAbandonedCommand() {
    while (!RunStack().empty()) {
        const std::wstring name = RunStack().back().name;
        RunStack().pop_back();
        detail::CommandFinished();
        NotifyCommandFailed(name.c_str());
    }
}

} // namespace kx::ed
