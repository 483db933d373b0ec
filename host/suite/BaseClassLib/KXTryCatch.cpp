#include "KXTryCatch.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "base/SystemError.h"
#include "base/WideFormat.h"
#include "ed/CommandLine.h"

namespace {

constexpr std::array<int, 4> kSignals = {SIGSEGV, SIGFPE, SIGBUS, SIGILL};

struct GuardFrame {
    sigjmp_buf env;
    GuardFrame* previous = nullptr;
    volatile sig_atomic_t signal = 0;
    void* volatile address = nullptr;
    void* volatile code = nullptr;
};

// The host runs on one thread; thread_local keeps a guard on another thread
// (tests) from jumping into the wrong stack.
thread_local GuardFrame* tTop = nullptr;
thread_local int tDepth = 0;
thread_local struct sigaction tPrevious[kSignals.size()];

CKXTryCatch* gInstance = nullptr;

// A fault from stack exhaustion needs a stack of its own to run the handler.
void EnsureAlternateStack() {
    thread_local bool done = false;
    if (done)
        return;
    done = true;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    static thread_local std::array<char, 64 * 1024> stack;
    stack_t alt{};
    alt.ss_sp = stack.data();
    alt.ss_size = stack.size();
    alt.ss_flags = 0;
    sigaltstack(&alt, nullptr);
}

void OnFault(int signal, siginfo_t* info, void* context) {
    GuardFrame* frame = tTop;
    if (!frame) {
        // Not ours (the guard is being left): let the default action happen.
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    frame->signal = signal;
    frame->address = info ? info->si_addr : nullptr;
    frame->code = reinterpret_cast<void*>(static_cast<intptr_t>(info ? info->si_code : 0));
    siglongjmp(frame->env, 1);
}

void InstallHandlers() {
    EnsureAlternateStack();
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = &OnFault;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &tPrevious[i]);
    }
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &tPrevious[i], nullptr);
}

DWORD CodeForSignal(int signal, void* siCode) {
    switch (signal) {
    case SIGSEGV:
        return kxExceptionAccessViolation;
    case SIGBUS:
        return kxExceptionInPageError;
    case SIGILL:
        return kxExceptionIllegalInstruction;
    case SIGFPE:
        return reinterpret_cast<intptr_t>(siCode) == FPE_FLTDIV ? kxExceptionFltDivideByZero
                                                                : kxExceptionIntDivideByZero;
    default:
        return kxExceptionAccessViolation;
    }
}

bool GuardDisabled() {
    const char* v = std::getenv("KX_CRASH_GUARD");
    return v && (std::strcmp(v, "off") == 0 || std::strcmp(v, "0") == 0);
}

// Leaves the frame: pops it and, for the outermost frame, puts the previous
// signal handlers back.
void PopFrame(GuardFrame& frame) {
    tTop = frame.previous;
    if (--tDepth == 0)
        RestoreHandlers();
}

} // namespace

CKXTryCatch* CKXTryCatch::Instance() {
    if (!gInstance)
        gInstance = new CKXTryCatch();
    return gInstance;
}

void CKXTryCatch::Release() {
    delete gInstance;
    gInstance = nullptr;
}

std::wstring CKXTryCatch::DescribeCode(DWORD code) {
    switch (code) {
    case kxExceptionAccessViolation:
        return L"访问违例";
    case kxExceptionInPageError:
        return L"内存页错误";
    case kxExceptionIllegalInstruction:
        return L"非法指令";
    case kxExceptionFltDivideByZero:
    case kxExceptionIntDivideByZero:
        return L"除数为零";
    case kxExceptionCpp:
        return L"程序异常";
    default:
        return kx::Format(L"异常 0x%08X", static_cast<unsigned>(code));
    }
}

int CKXTryCatch::ExceptFun(KX_EXCEPTION_POINTERS* pointers, const Callback& callback) {
    if (GuardDisabled())
        return EXCEPTION_CONTINUE_SEARCH;
    const KX_EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
    const DWORD code = record ? record->ExceptionCode : 0;
    std::wstring text = DescribeCode(code);
    if (code == kxExceptionAccessViolation && record && record->NumberParameters >= 2)
        text +=
            kx::Format(L" (地址 0x%llX)", static_cast<unsigned long long>(record->ExceptionInformation[1]));
    if (pointers && !pointers->CppReason.empty())
        text += L": " + pointers->CppReason;
    mLastFaultText = text;
    ++mFaultCount;
    kx::ed::Print(L"\n命令执行中发生异常: " + text + L", 命令已中止。");
    if (callback) {
        // The save runs under a guard of its own without a callback, so a
        // fault while saving is reported and the process goes on.
        if (!Run(callback, nullptr))
            kx::ed::Print(L"\n异常后保存图形失败。");
    }
    return EXCEPTION_EXECUTE_HANDLER;
}

bool CKXTryCatch::Abandoned(KX_EXCEPTION_POINTERS* pointers, const Callback& callback,
                            const std::vector<std::pair<IKxGuardParticipant*, std::size_t>>& marks) {
    const int verdict = ExceptFun(pointers, callback);
    if (verdict == EXCEPTION_CONTINUE_SEARCH)
        return false;
    for (auto it = marks.rbegin(); it != marks.rend(); ++it)
        if (std::find(mParticipants.begin(), mParticipants.end(), it->first) != mParticipants.end())
            it->first->GuardAbandon(it->second);
    return true;
}

bool CKXTryCatch::Run(const std::function<void()>& body, const Callback& callback) {
    if (!body)
        return true;
    std::vector<std::pair<IKxGuardParticipant*, std::size_t>> marks;
    marks.reserve(mParticipants.size());
    for (IKxGuardParticipant* p : mParticipants)
        marks.emplace_back(p, p->GuardMark());

    GuardFrame frame;
    frame.previous = tTop;
    if (tDepth++ == 0)
        InstallHandlers();
    tTop = &frame;

    if (sigsetjmp(frame.env, 1) == 0) {
        try {
            body();
        } catch (...) {
            PopFrame(frame);
            KX_EXCEPTION_RECORD record;
            record.ExceptionCode = kxExceptionCpp;
            KX_EXCEPTION_POINTERS pointers;
            pointers.ExceptionRecord = &record;
            std::string detail;
            try {
                throw;
            } catch (const std::exception& e) {
                pointers.CppWhat = e.what();
                pointers.CppReason = kx::ExceptionReason(e);
                detail = kx::ExceptionDetail(e);
            } catch (...) {
            }
            if (!Abandoned(&pointers, callback, marks))
                throw;
            if (!detail.empty() && kx::TraceWanted()) {
                kx::ed::EndLine();
                kx::WriteTrace("guarded call threw " + detail);
            }
            return false;
        }
        PopFrame(frame);
        return true;
    }

    // Back from a fault inside the body.
    const int signal = frame.signal;
    PopFrame(frame);
    KX_EXCEPTION_RECORD record;
    record.ExceptionCode = CodeForSignal(signal, frame.code);
    record.ExceptionAddress = frame.address;
    if (record.ExceptionCode == kxExceptionAccessViolation) {
        record.NumberParameters = 2;
        record.ExceptionInformation[0] = 0;
        record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(frame.address);
    }
    KX_EXCEPTION_POINTERS pointers;
    pointers.ExceptionRecord = &record;
    pointers.Signal = signal;
    if (!Abandoned(&pointers, callback, marks)) {
        // No handler wanted it: the fault happens again without the guard.
        std::signal(signal, SIG_DFL);
        raise(signal);
    }
    return false;
}

void CKXTryCatch::AddParticipant(IKxGuardParticipant* participant) {
    if (participant &&
        std::find(mParticipants.begin(), mParticipants.end(), participant) == mParticipants.end())
        mParticipants.push_back(participant);
}

void CKXTryCatch::RemoveParticipant(IKxGuardParticipant* participant) {
    mParticipants.erase(std::remove(mParticipants.begin(), mParticipants.end(), participant),
                        mParticipants.end());
}

namespace kx::suite {
bool InGuardedCall() {
    return tTop != nullptr;
}
} // namespace kx::suite
