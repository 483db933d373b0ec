#pragma once
// The command stack: commands registered by group, each with a global name
// (the language-neutral one, typed with a leading "_") and a local name.
// Names compare without regard to Latin letter case. Lookup searches the most
// recently added group first, so a module's command hides the host's one of
// the same name; iteration runs in registration order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/AcadErrorStatus.h"
#include "base/Adesk.h"
#include "base/WinTypes.h"

using AcRxFunctionPtr = void (*)();

constexpr Adesk::Int32 ACRX_CMD_MODAL = 0x00000000;
constexpr Adesk::Int32 ACRX_CMD_TRANSPARENT = 0x00000001;
constexpr Adesk::Int32 ACRX_CMD_USEPICKSET = 0x00000002;
constexpr Adesk::Int32 ACRX_CMD_REDRAW = 0x00000004;
constexpr Adesk::Int32 ACRX_CMD_NOPERSPECTIVE = 0x00000008;
constexpr Adesk::Int32 ACRX_CMD_NOMULTIPLE = 0x00000010;
constexpr Adesk::Int32 ACRX_CMD_NOTILEMODE = 0x00000020;
constexpr Adesk::Int32 ACRX_CMD_NOPAPERSPACE = 0x00000040;
constexpr Adesk::Int32 ACRX_CMD_UNDEFINED = 0x00000200;
constexpr Adesk::Int32 ACRX_CMD_SESSION = 0x00200000;

class AcEdUIContext;

class AcEdCommand {
public:
    const ACHAR* globalName() const { return mGlobal.c_str(); }
    const ACHAR* localName() const { return mLocal.c_str(); }
    Adesk::Int32 commandFlags() const { return mFlags; }
    AcRxFunctionPtr functionAddr() const { return mFunction; }
    void functionAddr(AcRxFunctionPtr fn) { mFunction = fn; }
    const ACHAR* commandGroup() const { return mGroup.c_str(); }
    AcEdUIContext* UIContext() const { return mUIContext; }
    int functionCode() const { return mFunctionCode; }
    HINSTANCE resourceHandle() const { return mResource; }

private:
    friend class AcEdCommandStack;
    std::wstring mGroup, mGlobal, mLocal;
    Adesk::Int32 mFlags = 0;
    AcRxFunctionPtr mFunction = nullptr;
    AcEdUIContext* mUIContext = nullptr;
    int mFunctionCode = -1;
    HINSTANCE mResource = nullptr;
};

class AcEdCommandIterator {
public:
    bool done() const { return mIndex >= mCommands.size(); }
    bool next();
    const AcEdCommand* command() const;
    const ACHAR* commandGroup() const;

private:
    friend class AcEdCommandStack;
    std::vector<std::shared_ptr<const AcEdCommand>> mCommands; // keeps them alive
    std::size_t mIndex = 0;
};

class AcEdCommandStack {
public:
    // eInvalidInput without a group or global name or function; eDuplicateKey
    // when the group already has a command of that global or local name.
    Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                 const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                 AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext = nullptr,
                                 int fcode = -1, HINSTANCE hResourceHandle = nullptr,
                                 AcEdCommand** cmdPtrRet = nullptr);
    // The caller deletes the iterator.
    AcEdCommandIterator* iterator();
    AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName);
    AcEdCommand* lookupLocalCmd(const ACHAR* cmdName);
    // By global (globalFlag) or local name, in every group (allGroups is
    // accepted for the host's signature: every group is always searched).
    AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag, bool allGroups = true,
                           bool skipUndefed = false);
    Acad::ErrorStatus popGroupToTop(const ACHAR* cmdGroupName);
    Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
    Acad::ErrorStatus removeGroup(const ACHAR* cmdGroupName);
};

AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds (acedRegCmdsPtr())

namespace kx::ed {

// How an item typed at the command prompt is resolved: a leading "_" (or
// "_." / ".") asks for the global name; otherwise the local name, then the
// global name. nullptr for an unknown name.
AcEdCommand* FindCommand(std::wstring_view item);

enum class CommandOutcome {
    Ran,       // the command returned
    Cancelled, // the user cancelled a prompt (*cancel*)
    Abandoned, // the input ran out under it, it threw, or its guard gave it up
    Failed,    // it ran to its end and said that it failed (NoteCommandFailed)
    Unknown,   // no such command
    Busy,      // a command that is not transparent was asked for inside another
};

// Runs a command as the command prompt does: reactors before and after, the
// pick-first set kept only for ACRX_CMD_USEPICKSET commands, anything thrown
// caught and reported. Prints the host's "unknown command" line for Unknown.
CommandOutcome RunCommand(std::wstring_view item);
CommandOutcome RunCommand(AcEdCommand* command);

// The running command's global name, or empty at the command prompt.
std::wstring ActiveCommand();
// Called by a prompt that returns RTCAN, so that the command counts as cancelled.
void NoteCancel();
// Called by a crash guard that gave up the running command.
void NoteCommandAbandoned();
// Called by a command that has reported on the command line that it could
// not do its work (a file it could not write): the run counts it as failed.
void NoteCommandFailed();
// After a guard left a command by a jump (no destructor ran): the commands
// that were running are ended as failed, so that the prompt starts clean.
void ResetAfterAbandonedCommand();

} // namespace kx::ed
