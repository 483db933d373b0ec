#include "ed/CommandLine.h"

#include <cstdarg>
#include <cstdio>

#include "base/Utf.h"
#include "base/WideFormat.h"

namespace kx::ed {
namespace {

CommandLineSink& Sink() {
    static CommandLineSink sink;
    return sink;
}

// Where the command line stands: the host's messages begin with a line
// break, so a line is only ever ended ahead of time here.
struct LineState {
    bool midLine = false;        // text since the last line break
    bool lineBreakOwed = false;  // an echoed answer: the next text starts a line
    bool lineBreakGiven = false; // the line was ended ahead: skip one leading break
};

LineState& Line() {
    // The program starts at the start of a line: the first message's leading
    // break would only leave an empty line.
    static LineState state{false, false, true};
    return state;
}

void Emit(std::wstring_view text) {
    if (text.empty())
        return;
    Line().midLine = text.back() != L'\n';
    if (CommandLineSink& sink = Sink()) {
        sink(text);
        return;
    }
    const std::string bytes = ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

} // namespace

void Print(std::wstring_view text) {
    if (text.empty())
        return;
    LineState& line = Line();
    if (line.lineBreakGiven) {
        line.lineBreakGiven = false;
        if (text.front() == L'\n')
            text.remove_prefix(1);
    } else if (line.lineBreakOwed && text.front() != L'\n') {
        Emit(L"\n");
    }
    line.lineBreakOwed = false;
    Emit(text);
}

CommandLineSink SetCommandLineSink(CommandLineSink sink) {
    CommandLineSink previous = std::move(Sink());
    Sink() = std::move(sink);
    Line() = LineState{};
    return previous;
}

void EndLine() {
    LineState& line = Line();
    if (!line.midLine)
        return;
    Emit(L"\n");
    line.lineBreakOwed = false;
    line.lineBreakGiven = true;
}

void NoteAnswerShown() {
    Line().lineBreakOwed = true;
}

void NoteLineEndedByUser() {
    LineState& line = Line();
    line.midLine = false;
    line.lineBreakOwed = false;
    line.lineBreakGiven = true;
}

CommandLineCapture::CommandLineCapture() {
    mPrevious = SetCommandLineSink([this](std::wstring_view text) { mText.append(text); });
}

CommandLineCapture::~CommandLineCapture() {
    SetCommandLineSink(std::move(mPrevious));
}

} // namespace kx::ed

int acutPrintf(const ACHAR* format, ...) {
    if (!format)
        return 0;
    va_list args;
    va_start(args, format);
    const std::wstring text = kx::FormatV(format, args);
    va_end(args);
    kx::ed::Print(text);
    return static_cast<int>(text.size());
}
