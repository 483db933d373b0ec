#include "ed/InputStream.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <unistd.h>

#include "base/Utf.h"
#include "ed/CommandLine.h"

namespace kx::ed {
namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0xFEFF;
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
            int c;
            while ((c = std::fgetc(stdin)) != EOF && c != '\n')
                line.push_back(static_cast<char>(c));
            if (c == EOF && line.empty())
                return std::nullopt;
            if (auto item = ScriptLineToItem(FromUtf8(line)))
                return item;
        }
    }
    bool IsTerminal() const override { return true; }
};

struct InputState {
    std::shared_ptr<InputSource> source;
    bool echo = false;
    std::size_t ends = 0;
    std::optional<bool> forcedPending;
};

InputState& State() {
    static InputState state;
    return state;
}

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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return nullptr;
    const std::wstring text = FromUtf8(bytes);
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
    if (!source) {
        ++State().ends;
        return std::nullopt;
    }
    std::optional<std::wstring> item = source->NextItem(prompt);
    if (!item)
        ++State().ends;
    if (item && State().echo && !source->IsTerminal()) {
        Print(prompt);
        Print(*item);
    }
    return item;
}

bool InputPending() {
    if (State().forcedPending)
        return *State().forcedPending;
    const std::shared_ptr<InputSource>& source = State().source;
    if (!source || !source->IsTerminal())
        return false;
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
