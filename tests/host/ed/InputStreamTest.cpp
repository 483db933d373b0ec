#include <gtest/gtest.h>

#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "base/Utf.h"
#include "tests/support/TestPaths.h"

using namespace kx::ed;

TEST(ScriptLineToItem, CommentsBlanksAndQuotes) {
    struct Case {
        const wchar_t* line;
        std::optional<std::wstring> item;
    } cases[] = {
        {L"WALL", L"WALL"},
        {L"  100,200  \r", L"100,200"},
        {L"", L""},
        {L"\r", L""},
        {L"; only a comment", std::nullopt},
        {L"   ;indented comment", std::nullopt},
        {L"350 ; the length", L"350"},
        {LR"(text 1001 "a;b" ; tail)", LR"(text 1001 "a;b")"},
        {LR"(text 1001 "say \"x;y\"";c)", LR"(text 1001 "say \"x;y\"")"},
        {L"墙体 ;中文", L"墙体"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptLineToItem(c.line), c.item) << kx::ToUtf8(c.line);
}

TEST(InputStream, FileSourceReadsUtf8WithBomAndCrLf) {
    const auto dir = kxtest::ScratchDir();
    kxtest::WriteFile(dir / "a.scr", "\xEF\xBB\xBFWALL\r\n; note\r\n\r\n\xE5\xA2\x99\r\n");
    SetInputSource(MakeFileSource(dir / "a.scr"));
    EXPECT_EQ(NextItem(L"p"), L"WALL");
    EXPECT_EQ(NextItem(L"p"), L"");
    EXPECT_EQ(NextItem(L"p"), L"墙");
    EXPECT_EQ(NextItem(L"p"), std::nullopt); // no item for the text after the last line break
    EXPECT_EQ(NextItem(L"p"), std::nullopt);
    EXPECT_EQ(MakeFileSource(dir / "missing.scr"), nullptr);
    std::filesystem::create_directories(dir / "folder.scr");
    EXPECT_EQ(MakeFileSource(dir / "folder.scr"), nullptr);
    SetInputSource(nullptr);
    EXPECT_EQ(NextItem(L"p"), std::nullopt);
}

TEST(InputStream, ScriptIsNeverPendingAndEchoesWhenAsked) {
    SetInputSource(MakeScriptSource({L"1,2", L"Y"}));
    EXPECT_FALSE(InputPending());
    CommandLineCapture cap;
    EXPECT_EQ(NextItem(L"\nPoint: "), L"1,2");
    EXPECT_EQ(cap.Text(), L"");
    SetEchoScript(true);
    EXPECT_EQ(NextItem(L"\nAgain? "), L"Y");
    SetEchoScript(false);
    EXPECT_EQ(cap.Text(), L"\nAgain? Y");
    SetInputSource(nullptr);
}

TEST(InputStream, ACtrlCCancelsThePromptAndStopsAScript) {
    SetInterruptHandler(true);
    SetInputSource(MakeScriptSource({L"1,2", L"3"}));
    CommandLineCapture cap;
    SetEchoScript(true);
    NoteInterrupt();
    EXPECT_EQ(NextItem(L"\nPoint: "), L"*cancel*");
    EXPECT_TRUE(LastItemWasInterrupt());
    EXPECT_EQ(NextItem(L"\nPoint: "), std::nullopt); // the script's next items were not meant for this
    EXPECT_FALSE(LastItemWasInterrupt());
    EXPECT_TRUE(ScriptInterrupted());
    SetEchoScript(false);
    EXPECT_EQ(cap.Text(), L"\nPoint: "); // the prompt, and no answer after it
    SetInterruptHandler(false);
    EXPECT_FALSE(ScriptInterrupted());
    SetInputSource(nullptr);
}

TEST(CommandLine, AnAnswerEndsItsLineAndLineEndsAreNotDoubled) {
    CommandLineCapture cap;
    SetInputSource(MakeScriptSource({L"abc", L"def"}));
    SetEchoScript(true);
    NextItem(L"\nPoint: ");
    Print(L"*取消*"); // a message without its own line break
    NextItem(L"\nPoint: ");
    Print(L"\n无效的点。"); // one with it
    SetEchoScript(false);
    Print(L"x");
    EndLine();
    Print(L"\nnext");
    EndLine();
    EndLine();
    EXPECT_EQ(cap.Text(), L"\nPoint: abc\n*取消*\nPoint: def\n无效的点。x\nnext\n");
    SetInputSource(nullptr);
}

TEST(CommandLine, AcutPrintfUsesHostWideRules) {
    CommandLineCapture cap;
    acutPrintf(L"\n%s=%d %S", L"墙", 3, "narrow");
    EXPECT_EQ(cap.Text(), L"\n墙=3 narrow");
    {
        CommandLineCapture inner;
        kx::ed::Print(L"x");
        EXPECT_EQ(inner.Text(), L"x");
    }
    kx::ed::Print(L"y"); // the outer capture is back
    EXPECT_EQ(cap.Text(), L"\n墙=3 narrowy");
}
