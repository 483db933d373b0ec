#pragma once
// The crash guard around command bodies.
//
// Run() calls a body; a C++ exception or a hardware fault (SIGSEGV, SIGFPE,
// SIGBUS, SIGILL) inside it comes back to the guard, which asks ExceptFun for
// the verdict. ExceptFun reports the fault on the command line and calls the
// save callback once. With the verdict "execute handler" the body is
// abandoned and Run() returns false; with "continue search" the exception or
// signal goes on as if there were no guard (a debugger sees it).
//
// The signal handlers exist only while a guarded call runs; the ones before
// it are put back when the outermost guarded call ends. A fault leaves the
// body by siglongjmp, so destructors of objects in the abandoned frames do
// not run: whatever must not be left half done registers as a guard
// participant and is told to roll back what the abandoned call began.
//
// Setting KX_CRASH_GUARD=off in the environment makes every verdict
// "continue search".

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/WinTypes.h"

#ifndef EXCEPTION_EXECUTE_HANDLER
#define EXCEPTION_EXECUTE_HANDLER 1
#define EXCEPTION_CONTINUE_SEARCH 0
#define EXCEPTION_CONTINUE_EXECUTION (-1)
#endif

// Exception codes as the original platform numbers them.
constexpr DWORD kxExceptionAccessViolation = 0xC0000005u;
constexpr DWORD kxExceptionInPageError = 0xC0000006u;
constexpr DWORD kxExceptionIllegalInstruction = 0xC000001Du;
constexpr DWORD kxExceptionFltDivideByZero = 0xC000008Eu;
constexpr DWORD kxExceptionIntDivideByZero = 0xC0000094u;
constexpr DWORD kxExceptionCpp = 0xE06D7363u;

// The exception record a filter receives. ExceptionInformation[0] is 0 for a
// read, 1 for a write (always 0 here: the signal does not say), [1] the
// faulting data address, for access violations.
struct KX_EXCEPTION_RECORD {
    DWORD ExceptionCode = 0;
    DWORD ExceptionFlags = 0;
    KX_EXCEPTION_RECORD* ExceptionRecord = nullptr;
    void* ExceptionAddress = nullptr;
    DWORD NumberParameters = 0;
    ULONG_PTR ExceptionInformation[15] = {};
};

struct KX_EXCEPTION_POINTERS {
    KX_EXCEPTION_RECORD* ExceptionRecord = nullptr;
    void* ContextRecord = nullptr;
    // For a C++ exception: what() of a std::exception, else empty.
    std::string CppWhat;
    // For a std::exception: what the user is told of it (kx::ExceptionReason).
    std::wstring CppReason;
    // The signal number for a hardware fault, 0 for a C++ exception.
    int Signal = 0;
};

// Something that must be rolled back when a guarded call is abandoned.
// GuardMark() is asked when a guarded call starts; GuardAbandon(mark) is told
// when that call was abandoned, and undoes what was begun after the mark.
class IKxGuardParticipant {
public:
    virtual ~IKxGuardParticipant() = default;
    virtual std::size_t GuardMark() = 0;
    virtual void GuardAbandon(std::size_t mark) = 0;
};

class CKXTryCatch {
public:
    using Callback = std::function<void()>;

    static CKXTryCatch* Instance();
    static void Release();

    // The filter: reports the fault, calls the callback (itself under a guard,
    // so a failing save cannot take the process down) and returns
    // EXCEPTION_EXECUTE_HANDLER or EXCEPTION_CONTINUE_SEARCH.
    int ExceptFun(KX_EXCEPTION_POINTERS* pointers, const Callback& callback);

    // Runs body under the guard; true when it ended normally, false when it
    // was abandoned after a fault. A null callback saves nothing.
    bool Run(const std::function<void()>& body, const Callback& callback);

    // The guarded calls that were abandoned so far, and the last fault's text.
    int FaultCount() const { return mFaultCount; }
    const std::wstring& LastFaultText() const { return mLastFaultText; }

    void AddParticipant(IKxGuardParticipant* participant);
    void RemoveParticipant(IKxGuardParticipant* participant);

    // A text for an exception code ("访问违例" and so on).
    static std::wstring DescribeCode(DWORD code);

private:
    CKXTryCatch() = default;
    ~CKXTryCatch() = default;
    bool Abandoned(KX_EXCEPTION_POINTERS* pointers, const Callback& callback,
                   const std::vector<std::pair<IKxGuardParticipant*, std::size_t>>& marks);

    std::vector<IKxGuardParticipant*> mParticipants;
    int mFaultCount = 0;
    std::wstring mLastFaultText;
};

namespace kx::suite {
// True while the calling thread runs inside a guarded call.
bool InGuardedCall();
} // namespace kx::suite
