#include "ed/InputStream.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include "base/Utf.h"
#include "base/WideFormat.h"
#include "ed/CommandLine.h"

namespace kx::ed {
namespace {

constexpr const wchar_t* kCancelItem = L"*cancel*";

// Ctrl-C's that no prompt has taken yet; written by the signal handler.
volatile std::sig_atomic_t gInterrupts = 0;

bool TakeInterrupt() {
    if (gInterrupts == 0)
        return false;
    gInterrupts = 0;
    return true;
}

void OnInterrupt(int) {
    // Nothing has asked for input through two more Ctrl-C's: a command that
    // never prompts is stuck, and the user wants out.
    const std::sig_atomic_t count = gInterrupts + 1;
    gInterrupts = count;
    if (count >= 3) {
        static const char kText[] = "\n已中断。\n";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kText, sizeof kText - 1);
        ::_exit(130);
    }
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0xFEFF;
}

struct InputState {
    std::shared_ptr<InputSource> source;
    bool echo = false;
    std::size_t ends = 0;
    bool readInterrupted = false; // set by a source whose wait a Ctrl-C ended
    bool lastWasInterrupt = false;
    bool scriptStopped = false;
    std::wstring streamError;
    std::optional<bool> forcedPending;
};

InputState& State() {
    static InputState state;
    return state;
}

// What a source gives for a Ctrl-C that came while it waited.
std::wstring InterruptedRead() {
    State().readInterrupted = true;
    return kCancelItem;
}

// Lines of standard input, read with read(2) so that a Ctrl-C ends the wait
// (stdio would restart it or mark the stream failed).
class StdinLines {
public:
    enum class Result { Line, End, Interrupted };

    Result Read(std::string& line) {
        sigset_t block, old;
        sigemptyset(&block);
        sigaddset(&block, SIGINT);
        // Ctrl-C is let in only while poll waits, so that none slips in
        // between the check and the wait.
        pthread_sigmask(SIG_BLOCK, &block, &old);
        const Result r = ReadBlocked(line, old);
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return r;
    }
    // A line typed ahead and already read from the terminal.
    bool HasLine() const { return mBuffer.find('\n') != std::string::npos; }

private:
    Result ReadBlocked(std::string& line, const sigset_t& waitMask) {
        for (;;) {
            const std::size_t nl = mBuffer.find('\n');
            if (nl != std::string::npos) {
                line.assign(mBuffer, 0, nl);
                mBuffer.erase(0, nl + 1);
                return Result::Line;
            }
            if (mEnd) {
                if (mBuffer.empty())
                    return Result::End;
                line.swap(mBuffer);
                mBuffer.clear();
                return Result::Line;
            }
            if (gInterrupts != 0)
                return Result::Interrupted;
            // Whoever feeds the input may wait for what came of the last item.
            std::fflush(stdout);
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            if (::ppoll(&fd, 1, nullptr, &waitMask) < 0) {
                if (errno == EINTR)
                    continue;
                mEnd = true;
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (n > 0)
                mBuffer.append(chunk, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                mEnd = true;
        }
    }

    std::string mBuffer;
    bool mEnd = false;
};

StdinLines& Stdin() {
    static StdinLines lines;
    return lines;
}

// One line of standard input; false when the source answers at once
// instead: `instead` is then the end of input or a Ctrl-C's cancel.
bool ReadStdinLine(std::string& line, std::optional<std::wstring>& instead) {
    switch (Stdin().Read(line)) {
    case StdinLines::Result::Line:
        return true;
    case StdinLines::Result::End:
        instead = std::nullopt;
        return false;
    case StdinLines::Result::Interrupted:
        TakeInterrupt();
        instead = InterruptedRead();
        return false;
    }
    return false;
}

// A typed Esc cancels; the sequences that cursor and function keys send
// (Esc [ ... and Esc O x) are dropped, as a line editor would ignore them.
bool TakeEscape(std::string& line) {
    bool escape = false;
    std::string kept;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\x1B') {
            kept.push_back(line[i]);
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '[') {
            i += 2;
            while (i < line.size() && !(line[i] >= '@' && line[i] <= '~'))
                ++i;
        } else if (i + 2 < line.size() && line[i + 1] == 'O') {
            i += 2;
        } else {
            escape = true;
        }
    }
    line.swap(kept);
    return escape;
}

class ScriptSource : public InputSource {
public:
    explicit ScriptSource(std::vector<std::wstring> lines) : mLines(std::move(lines)) {}
    std::optional<std::wstring> NextItem(std::wstring_view) override {
        while (mNext < mLines.size()) {
            if (auto item = ScriptLineToItem(mLines[mNext++]))
                return item;
        }
        return std::nullopt;
    }

private:
    std::vector<std::wstring> mLines;
    std::size_t mNext = 0;
};

class TerminalSource : public InputSource {
public:
    std::optional<std::wstring> NextItem(std::wstring_view prompt) override {
        for (;;) {
            Print(prompt);
            std::fflush(stdout);
            std::string line;
            std::optional<std::wstring> instead;
            if (!ReadStdinLine(line, instead))
                return instead;
            NoteLineEndedByUser();
            if (TakeEscape(line))
                return std::wstring(kCancelItem);
            if (auto item = ScriptLineToItem(FromUtf8(line)))
                return item;
        }
    }
    bool IsTerminal() const override { return true; }
};

class StreamSource : public InputSource {
public:
    std::optional<std::wstring> NextItem(std::wstring_view) override {
        while (!mEnded) {
            std::string line;
            std::optional<std::wstring> instead;
            if (!ReadStdinLine(line, instead)) {
                mEnded = !instead;
                return instead;
            }
            ++mLine;
            if (mLine == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
                line.erase(0, 3);
            if (!IsValidUtf8(line)) {
                State().streamError = Format(L"标准输入第 %d 行不是 UTF-8 文本。", mLine);
                mEnded = true;
                return std::nullopt;
            }
            if (auto item = ScriptLineToItem(FromUtf8(line)))
                return item;
        }
        return std::nullopt;
    }

private:
    int mLine = 0;
    bool mEnded = false;
};

} // namespace

std::optional<std::wstring> ScriptLineToItem(std::wstring_view line) {
    // Cut the comment: a ';' outside double quotes. A backslash-escaped quote
    // inside quotes does not end the quoted run.
    bool quoted = false;
    bool hadComment = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const wchar_t c = line[i];
        if (quoted && c == L'\\' && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (c == L'"')
            quoted = !quoted;
        else if (c == L';' && !quoted) {
            end = i;
            hadComment = true;
            break;
        }
    }
    std::size_t first = 0;
    while (first < end && IsBlank(line[first]))
        ++first;
    while (end > first && IsBlank(line[end - 1]))
        --end;
    if (first == end && hadComment)
        return std::nullopt;
    return std::wstring(line.substr(first, end - first));
}

std::shared_ptr<InputSource> MakeScriptSource(std::vector<std::wstring> lines) {
    return std::make_shared<ScriptSource>(std::move(lines));
}

std::shared_ptr<InputSource> MakeFileSource(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return nullptr;
    return MakeScriptTextSource(bytes);
}

std::shared_ptr<InputSource> MakeScriptTextSource(std::string_view utf8) {
    const std::wstring text = FromUtf8(utf8);
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t nl = text.find(L'\n', start);
        if (nl == std::wstring::npos) {
            // No item for the empty tail after a final line break.
            if (start < text.size())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return MakeScriptSource(std::move(lines));
}

std::shared_ptr<InputSource> MakeTerminalSource() {
    return std::make_shared<TerminalSource>();
}

std::shared_ptr<InputSource> MakeStreamSource() {
    State().streamError.clear();
    return std::make_shared<StreamSource>();
}

std::wstring StreamError() {
    return State().streamError;
}

void NoteInterrupt() {
    OnInterrupt(SIGINT);
}

void SetInterruptHandler(bool on) {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a Ctrl-C ends the wait for input.
    sa.sa_handler = on ? &OnInterrupt : SIG_DFL;
    sigaction(SIGINT, &sa, nullptr);
    gInterrupts = 0;
    State().scriptStopped = false;
}

bool LastItemWasInterrupt() {
    return State().lastWasInterrupt;
}

bool ScriptInterrupted() {
    return State().scriptStopped;
}

void SetInputSource(std::shared_ptr<InputSource> source) {
    State().source = std::move(source);
}

std::shared_ptr<InputSource> CurrentInputSource() {
    return State().source;
}

std::size_t InputEndCount() {
    return State().ends;
}

std::optional<std::wstring> NextItem(std::wstring_view prompt) {
    // Hold the source: answering may replace it (a command that runs a script).
    std::shared_ptr<InputSource> source = State().source;
    InputState& state = State();
    state.lastWasInterrupt = false;
    state.readInterrupted = false;
    if (!source || (state.scriptStopped && !source->IsTerminal())) {
        ++state.ends;
        return std::nullopt;
    }
    std::optional<std::wstring> item;
    bool showPrompt = false;
    if (TakeInterrupt()) {
        // Taken before asking (it came while a command worked): the prompt
        // is shown as asked, then cancelled.
        item = InterruptedRead();
        showPrompt = source->IsTerminal() || state.echo;
    } else {
        item = source->NextItem(prompt);
        showPrompt = state.readInterrupted && !source->IsTerminal() && state.echo;
    }
    if (showPrompt)
        Print(prompt);
    if (!item)
        ++state.ends;
    if (state.readInterrupted) {
        state.readInterrupted = false;
        state.lastWasInterrupt = true;
        // A script stops at a Ctrl-C, as at Esc in a CAD host: its next
        // items were written for a run that is no longer the one going on.
        if (!source->IsTerminal())
            state.scriptStopped = true;
        return item;
    }
    if (item && state.echo && !source->IsTerminal()) {
        Print(prompt);
        Print(*item);
        NoteAnswerShown();
    }
    return item;
}

bool InputPending() {
    if (State().forcedPending)
        return *State().forcedPending;
    const std::shared_ptr<InputSource>& source = State().source;
    if (!source || !source->IsTerminal())
        return false;
    if (Stdin().HasLine())
        return true;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

void ForceInputPending(std::optional<bool> pending) {
    State().forcedPending = pending;
}

void SetEchoScript(bool on) {
    State().echo = on;
}

} // namespace kx::ed
