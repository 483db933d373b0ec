#pragma once
// The command line: text the host and the module show the user. It goes to
// standard output as UTF-8 unless a sink is installed (tests capture it).

#include <functional>
#include <string>
#include <string_view>

#include "base/Adesk.h"

namespace kx::ed {

using CommandLineSink = std::function<void(std::wstring_view)>;

void Print(std::wstring_view text);
// Installs a sink and returns the previous one; an empty function restores
// standard output.
CommandLineSink SetCommandLineSink(CommandLineSink sink);

// Ends the current line when something has been printed on it, so that the
// last line ends with a line break and text on standard error starts on a
// line of its own. The next message's own leading line break is then not
// doubled.
void EndLine();
// An answer was shown after its prompt (a script's item echoed): the next
// text starts on a new line even when it does not begin with a line break.
void NoteAnswerShown();
// The user's Enter at a terminal ended the line already: the next message's
// leading line break is not doubled.
void NoteLineEndedByUser();

// Collects the command line while it lives; restores the previous sink after.
class CommandLineCapture {
public:
    CommandLineCapture();
    ~CommandLineCapture();
    CommandLineCapture(const CommandLineCapture&) = delete;
    CommandLineCapture& operator=(const CommandLineCapture&) = delete;
    const std::wstring& Text() const { return mText; }
    void Clear() { mText.clear(); }

private:
    std::wstring mText;
    CommandLineSink mPrevious;
};

} // namespace kx::ed

// Host-style formatting ("%s" is a wide string); returns the characters printed.
int acutPrintf(const ACHAR* format, ...);
