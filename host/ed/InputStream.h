#pragma once
// The host's input stream: every prompt, selection, dialog action and message
// box reads its answer from here, one item at a time. A script and a terminal
// are interchangeable sources; the end of input cancels whatever is pending.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::ed {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Next item (one script line, comments and trailing CR removed; an empty line is an
    // empty item), or nullopt at the end of input. `prompt` is shown at a terminal.
    virtual std::optional<std::wstring> NextItem(std::wstring_view prompt) = 0;
    virtual bool IsTerminal() const { return false; }
};

// Items from script lines. A ';' outside double quotes starts a comment; a line
// that holds only a comment is skipped (it is not an empty answer); surrounding
// blanks are trimmed.
std::shared_ptr<InputSource> MakeScriptSource(std::vector<std::wstring> lines);
// A script file in UTF-8 (a leading byte-order mark is ignored); nullptr when
// the file cannot be read.
std::shared_ptr<InputSource> MakeFileSource(const std::filesystem::path& path);
// The same from the script's text, already read.
std::shared_ptr<InputSource> MakeScriptTextSource(std::string_view utf8);
// Lines typed on standard input, with the prompt shown on the command line.
// A line with an Esc in it cancels, as Esc does in a CAD host.
std::shared_ptr<InputSource> MakeTerminalSource();
// Lines piped on standard input, read as they come and taken as a script's.
// The input ends at a line that is not UTF-8; StreamError() then says where.
std::shared_ptr<InputSource> MakeStreamSource();
// Empty, or why the piped input ended early.
std::wstring StreamError();

// Ctrl-C. The signal handler calls NoteInterrupt (it is async-signal-safe);
// the prompt waiting for input, or the next one to ask, then reads a cancel,
// as Esc gives in a CAD host. A script stops there: the rest of it is not
// run. The handler installed with SetInterruptHandler does this; a third
// Ctrl-C that nothing has taken yet ends the process at once.
void NoteInterrupt();
void SetInterruptHandler(bool on);
// Whether the last item read was a Ctrl-C's cancel (not one typed).
bool LastItemWasInterrupt();
// Whether a Ctrl-C has stopped a script (its remaining items were dropped).
bool ScriptInterrupted();

// Process-wide; the host runs on one thread. nullptr means no input at all.
void SetInputSource(std::shared_ptr<InputSource> source);
std::shared_ptr<InputSource> CurrentInputSource();
// The next item of the current source; nullopt at its end or when there is none.
std::optional<std::wstring> NextItem(std::wstring_view prompt);
// How many times the input has run out under a prompt: a command that sees
// this change was cancelled by the end of input, not by its user.
std::size_t InputEndCount();
// Whether a key press is waiting: never while a script runs, so that a
// scripted pick never cancels the dialog that asked for it.
bool InputPending();
// A test seam: while an answer is forced, InputPending gives it whatever the
// source is, as if a key press waited (true) or none did; nullopt lifts it.
void ForceInputPending(std::optional<bool> pending);
// When on, scripted items are echoed after their prompt on the command line,
// as a CAD host shows a running script. Off by default.
void SetEchoScript(bool on);

// Parses SCRIPT-style text (already decoded) into items; used by the sources
// and by callers that keep their own queue.
std::optional<std::wstring> ScriptLineToItem(std::wstring_view line);

} // namespace kx::ed
