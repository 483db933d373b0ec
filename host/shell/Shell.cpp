#include "shell/Shell.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "base/PathText.h"
#include "base/SystemError.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfFile.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/Documents.h"
#include "ed/EditorCalls.h"
#include "ed/EditorReactor.h"
#include "ed/InputStream.h"
#include "ed/Prompts.h"
#include "ed/Rx.h"
#include "ed/View.h"
#include "shell/Fonts.h"
#include "shell/Integration.h"
#include "shell/Messages.h"
#include "win/TextFile.h"

namespace fs = std::filesystem;

namespace kx::shell {

void Complain(const std::wstring& text) {
    // Standard error shares the terminal with the command line: start on a
    // line of one's own.
    ed::EndLine();
    std::fflush(stdout);
    std::fprintf(stderr, "kxcad: %s\n", ToUtf8(text).c_str());
}

namespace {

constexpr const wchar_t* kHostGroup = L"ACAD_MAIN";
constexpr const wchar_t* kCommandPrompt = L"\n命令: ";

struct Session {
    bool quit = false;
    bool discard = false;   // ended by Ctrl-C: nothing is saved
    int failedCommands = 0; // unknown, abandoned or failed
    bool failed = false;    // anything else that makes the run fail
    bool unreadable = false;
};

Session* gSession = nullptr;

std::wstring Trimmed(std::wstring_view s) {
    while (!s.empty() && (s.front() == L' ' || s.front() == L'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == L' ' || s.back() == L'\t'))
        s.remove_suffix(1);
    return std::wstring(s);
}

bool IsCancelItem(std::wstring_view text) {
    return CompareNoCase(text, L"*cancel*") == 0;
}

// Why a drawing cannot be read before the reader tries, in the host's words;
// empty when it can. A pipe or a device is refused without waiting on it.
std::wstring DrawingProblem(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return SystemErrorText(errno);
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok)
        return SystemErrorText(error);
    if (S_ISDIR(st.st_mode))
        return SystemErrorText(EISDIR);
    if (!S_ISREG(st.st_mode))
        return L"不是普通文件";
    return std::wstring();
}

// The reader's reason starts with the file's name, which the sentence
// around it already gives.
std::wstring Reason(std::wstring reason, const std::wstring& name) {
    const std::wstring prefix = name + L": ";
    if (reason.rfind(prefix, 0) == 0)
        reason.erase(0, prefix.size());
    return reason;
}

// Reads a drawing into a new document; the document becomes current. On
// failure `message` is the whole sentence.
bool OpenDrawing(const fs::path& path, std::wstring& message) {
    const std::wstring name = PathText(path);
    if (std::wstring why = DrawingProblem(path); !why.empty()) {
        message = L"无法打开图形 " + name + L"：" + why;
        return false;
    }
    ed::NotifyBeginDwgOpen(name.c_str());
    AcDbDatabase* db = nullptr;
    std::wstring why;
    if (dxf::ReadDxf(path, db, why) != Acad::eOk || !db) {
        message = L"无法打开图形 " + name + (why.empty() ? std::wstring() : L"：" + Reason(why, name));
        return false;
    }
    AskForMissingFonts(*db);
    ed::AddDocument(std::unique_ptr<AcDbDatabase>(db), path);
    // The view a user gets: the whole drawing (the pick box is measured on
    // it), measured once something looks at it.
    ed::ZoomExtentsWhenNeeded();
    ed::NotifyEndDwgOpen(name.c_str(), db);
    ed::NotifyDwgFileOpened(db, name.c_str());
    return true;
}

// Writes the document to `path`: through a symbolic link to the file it
// names, never onto a folder, a device or a pipe. On failure `message` is
// the whole sentence.
bool SaveDocument(AcApDocument* doc, const fs::path& path, std::wstring& message) {
    if (!doc || !doc->database()) {
        message = L"没有打开的图形。";
        return false;
    }
    const std::wstring name = PathText(path);
    std::wstring why;
    const std::optional<fs::path> target = win::WriteTarget(path, why);
    if (!target) {
        message = L"保存失败：" + name + L"：" + why;
        return false;
    }
    const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();
    if (::access(folder.c_str(), W_OK) != 0) {
        message = L"保存失败：" + name + L"：" +
                  (errno == ENOENT ? L"文件夹 " + PathText(folder) + L" 不存在" : SystemErrorText(errno));
        return false;
    }
    ed::NotifyBeginSave(doc->database(), name.c_str());
    if (dxf::WriteDxf(*doc->database(), *target, why) != Acad::eOk) {
        message = L"保存失败：" + name + (why.empty() ? std::wstring() : L"：" + why);
        return false;
    }
    ed::NotifySaveComplete(doc->database(), name.c_str());
    return true;
}

std::optional<fs::path> AskFileName(const wchar_t* prompt, bool& cancelled) {
    ACHAR buf[4096];
    cancelled = acedGetString(1, prompt, buf, sizeof buf / sizeof buf[0]) != RTNORM;
    if (cancelled)
        return std::nullopt;
    std::wstring text = Trimmed(buf);
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    if (text.empty())
        return std::nullopt;
    return PathFromText(text);
}

// A host command that could not do its work says why and counts as failed.
void CommandFailed(const std::wstring& message) {
    ed::Print(L"\n" + message);
    ed::NoteCommandFailed();
}

void CmdOpen() {
    bool cancelled = false;
    auto path = AskFileName(L"\n输入要打开的图形文件名: ", cancelled);
    if (!path)
        return;
    std::error_code ec;
    if (path->extension().empty() && !fs::exists(*path, ec))
        *path += ".dxf";
    std::wstring message;
    if (!OpenDrawing(*path, message)) {
        CommandFailed(message);
        return;
    }
    ed::Print(L"\n已打开 " + PathText(*path));
}

void CmdSave() {
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc || !*doc->fileName()) {
        CommandFailed(L"图形没有文件名，请用 SAVEAS。");
        return;
    }
    // Over the drawing's own file: that is what the user asks for.
    std::wstring message;
    if (!SaveDocument(doc, PathFromText(doc->fileName()), message)) {
        CommandFailed(message);
        return;
    }
    ed::Print(L"\n已保存 " + std::wstring(doc->fileName()));
}

enum class Replace { Yes, No, Cancelled };

// Whether an existing file may be replaced; Enter keeps it.
Replace AskReplace(const fs::path& path) {
    acedInitGet(0, L"Yes No");
    ACHAR answer[64] = {};
    const int rc = acedGetKword(
        (L"\n文件 " + PathText(path) + L" 已存在。是否替换？[是(Y)/否(N)] <否>: ").c_str(), answer);
    if (rc == RTCAN)
        return Replace::Cancelled;
    return rc == RTNORM && std::wstring(answer) == L"Yes" ? Replace::Yes : Replace::No;
}

void CmdSaveAs() {
    bool cancelled = false;
    auto path = AskFileName(L"\n输入保存的文件名: ", cancelled);
    if (!path) {
        if (!cancelled)
            ed::Print(L"\n没有给出文件名，未保存。");
        return;
    }
    if (path->extension().empty())
        *path += ".dxf";
    std::error_code ec;
    if (fs::exists(fs::symlink_status(*path, ec))) {
        const Replace answer = AskReplace(*path);
        if (answer != Replace::Yes) {
            if (answer == Replace::No)
                ed::Print(L"\n未保存。");
            return;
        }
    }
    AcApDocument* doc = acDocManager->curDocument();
    std::wstring message;
    if (!SaveDocument(doc, *path, message)) {
        CommandFailed(message);
        return;
    }
    doc->setFileName(PathText(*path));
    ed::Print(L"\n已保存 " + PathText(*path));
}

// The suite's floor settings belong to another of its modules; the floors
// are already in the project when a floor table sends it, so the stand-in
// has nothing to do or say.
void CmdFloorSettings() {}

void CmdQuit() {
    ed::NotifyBeginQuit();
    if (gSession)
        gSession->quit = true;
}

void RegisterHostCommands() {
    acedRegCmds->removeGroup(kHostGroup);
    acedRegCmds->addCommand(kHostGroup, L"OPEN", L"OPEN", ACRX_CMD_MODAL, CmdOpen);
    acedRegCmds->addCommand(kHostGroup, L"SAVE", L"SAVE", ACRX_CMD_MODAL, CmdSave);
    acedRegCmds->addCommand(kHostGroup, L"SAVEAS", L"SAVEAS", ACRX_CMD_MODAL, CmdSaveAs);
    acedRegCmds->addCommand(kHostGroup, L"QUIT", L"QUIT", ACRX_CMD_MODAL, CmdQuit);
    acedRegCmds->addCommand(kHostGroup, L"EXIT", L"EXIT", ACRX_CMD_MODAL, CmdQuit);
    acedRegCmds->addCommand(kHostGroup, L"KXGLOBALSET_FLOOR", L"KXGLOBALSET_FLOOR", ACRX_CMD_MODAL,
                            CmdFloorSettings);
    ed::RegisterEditorCommands();
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path ModulePath() {
    if (const char* env = std::getenv("KX_MODULE"); env && *env)
        return fs::path(env);
    return (ExecutableDir() / ".." / "lib" / "libkestrane.so").lexically_normal();
}

// A build without the module runs the host's own commands, but the run
// fails: what the script asked of the module was not done.
void LoadModule(Session& session) {
    const fs::path path = ModulePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        Complain(L"未找到模块 " + PathText(path) + L"，不加载模块运行。");
        session.failed = true;
        return;
    }
    const std::wstring name = PathText(fs::absolute(path, ec));
    if (!acrxDynamicLinker->loadModule(name.c_str(), false)) {
        Complain(ed::LastModuleError());
        session.failed = true;
    }
}

// The host's fonts beside the program, then $KX_SUPPORT_PATH (':'-separated).
void SetUpSupportPaths() {
    std::vector<std::wstring> folders{
        PathText((ExecutableDir() / ".." / "share" / "kestrane" / "fonts").lexically_normal())};
    if (const char* env = std::getenv("KX_SUPPORT_PATH")) {
        std::string all(env);
        std::size_t start = 0;
        while (start <= all.size()) {
            const std::size_t colon = all.find(':', start);
            const std::string part =
                all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!part.empty())
                folders.push_back(PathText(fs::path(part)));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    ed::SetSupportPaths(folders);
}

// The script, else the terminal, else what is piped on standard input,
// which runs as a script does.
std::shared_ptr<ed::InputSource> OpenInput(const Options& options, std::wstring& error) {
    if (options.script) {
        const std::wstring name = PathText(*options.script);
        std::wstring why;
        const std::optional<std::string> bytes = win::ReadFileBytes(*options.script, why);
        if (!bytes) {
            error = L"无法读取脚本 " + name + L"：" + why;
            return nullptr;
        }
        if (!IsValidUtf8(*bytes)) {
            error = L"脚本 " + name + L" 不是 UTF-8 文本。";
            return nullptr;
        }
        return ed::MakeScriptTextSource(*bytes);
    }
    if (::isatty(STDIN_FILENO))
        return ed::MakeTerminalSource();
    return ed::MakeStreamSource();
}

void RunCommandPrompt(Session& session, bool terminal) {
    int interruptsInARow = 0;
    for (;;) {
        std::optional<std::wstring> item = ed::NextItem(kCommandPrompt);
        if (!item)
            break;
        if (ed::LastItemWasInterrupt()) {
            ed::Print(L"*取消*");
            // A second Ctrl-C with nothing in between: the user wants out.
            if (terminal && ++interruptsInARow >= 2) {
                ed::Print(L"\n再次按下 Ctrl-C：结束运行，不保存。");
                session.quit = session.discard = true;
                break;
            }
            continue;
        }
        interruptsInARow = 0;
        const std::wstring text = Trimmed(*item);
        if (!text.empty())
            ed::ResolveView(); // before anything the line does changes the drawing
        // An empty line at the command prompt does nothing (it does not
        // repeat the last command: a stray blank line in a script must not
        // run a command twice); nor does a cancel, as Esc there.
        if (text.empty())
            continue;
        if (IsCancelItem(text)) {
            ed::Print(L"*取消*");
            continue;
        }
        if (text.rfind(L"dialog ", 0) == 0 || text == L"dialog") {
            if (!DispatchDialogAction(text)) {
                ed::Print(L"\n没有这样的对话框：" + text);
                ++session.failedCommands;
            } else if (terminal) {
                ShowDialogAfterAction(text);
            }
            continue;
        }
        const int faultsBefore = GuardFaultCount();
        const std::shared_ptr<ed::InputSource> source = ed::CurrentInputSource();
        ed::CommandOutcome outcome = ed::CommandOutcome::Abandoned;
        if (!RunGuarded([&] { outcome = ed::RunCommand(text); })) {
            // Left by a jump: put the prompt and the input back as they were.
            ed::ResetAfterAbandonedCommand();
            ed::SetInputSource(source);
            outcome = ed::CommandOutcome::Abandoned;
        }
        if (GuardFaultCount() != faultsBefore && outcome != ed::CommandOutcome::Unknown)
            outcome = ed::CommandOutcome::Abandoned;
        if (outcome == ed::CommandOutcome::Unknown || outcome == ed::CommandOutcome::Abandoned ||
            outcome == ed::CommandOutcome::Failed)
            ++session.failedCommands;
        if (outcome == ed::CommandOutcome::Abandoned)
            ed::Print(L"\n命令 " + text + L" 已中止。");
        if (session.quit)
            break;
    }
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

} // namespace

std::wstring Usage() {
    return L"用法: kxcad [--project DIR] [--floor ID] [--save OUT.dxf] DRAWING.dxf [SCRIPT.scr]\n"
           L"  --project DIR  工程文件夹（默认: 图形旁的 <图形名>.kxproj/）\n"
           L"  --floor ID     当前楼层\n"
           L"  --save OUT     结束时把当前图形保存到 OUT（不能是输入的图形或脚本）\n"
           L"没有脚本时从标准输入读取命令：终端上逐行输入，管道送来的按脚本运行。\n";
}

std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::wstring& error) {
    Options o;
    std::vector<std::string> positional;
    bool onlyPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        if (onlyPositional || a.empty() || a[0] != '-' || a == "-") {
            positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyPositional = true;
            continue;
        }
        if (a == "-h" || a == "--help") {
            o.help = true;
            return o;
        }
        std::string value;
        bool hasValue = false;
        if (const auto eq = a.find('='); eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            hasValue = true;
        }
        if (a != "--project" && a != "--floor" && a != "--save") {
            error = L"未知选项 " + FromUtf8(args[i]);
            return std::nullopt;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                error = L"选项 " + FromUtf8(a) + L" 缺少值";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (value.empty()) {
            error = L"选项 " + FromUtf8(a) + L" 的值为空";
            return std::nullopt;
        }
        if (a == "--project") {
            o.project = fs::path(value);
        } else if (a == "--save") {
            o.save = fs::path(value);
        } else {
            char* end = nullptr;
            const long id = std::strtol(value.c_str(), &end, 10);
            if (*end || id <= 0 || id > 2147483647L) {
                error = L"楼层编号无效: " + FromUtf8(value);
                return std::nullopt;
            }
            o.floor = static_cast<int>(id);
        }
    }
    if (positional.empty()) {
        error = L"缺少图形文件";
        return std::nullopt;
    }
    if (positional.size() > 2) {
        error = L"多余的参数 " + FromUtf8(positional[2]);
        return std::nullopt;
    }
    o.drawing = fs::path(positional[0]);
    if (positional.size() == 2)
        o.script = fs::path(positional[1]);
    return o;
}

int Run(const Options& options) {
    Session session;
    gSession = &session;

    // The input drawing is never written to, nor is the script.
    if (options.save && SameFile(*options.save, options.drawing)) {
        Complain(L"--save 的目标 " + PathText(*options.save) + L" 就是输入的图形，不能覆盖它。");
        return kExitUsage;
    }
    if (options.save && options.script && SameFile(*options.save, *options.script)) {
        Complain(L"--save 的目标 " + PathText(*options.save) + L" 就是脚本，不能覆盖它。");
        return kExitUsage;
    }

    std::wstring error;
    std::shared_ptr<ed::InputSource> input = OpenInput(options, error);
    if (!input) {
        Complain(error);
        return kExitUnreadable;
    }

    SetUpSupportPaths();
    RegisterSuiteEntities();
    std::wstring message;
    if (!OpenDrawing(options.drawing, message)) {
        Complain(message);
        return kExitUnreadable;
    }

    const fs::path project =
        options.project ? *options.project
                        : options.drawing.parent_path() / (options.drawing.stem().string() + ".kxproj");
    if (!OpenProjectFolder(project, options.floor, message)) {
        Complain(message);
        ed::CloseAllDocuments();
        return kExitUsage;
    }

    RegisterHostCommands();
    LoadModule(session);

    const bool terminal = input->IsTerminal();
    ed::SetEchoScript(!terminal);
    ed::SetInputSource(input);
    // Held until the end, so that a Ctrl-C never cuts a save short.
    ed::SetInterruptHandler(true);
    RunCommandPrompt(session, terminal);
    ed::SetInputSource(nullptr);
    ed::EndLine();
    std::fflush(stdout);

    if (const std::wstring streamError = ed::StreamError(); !streamError.empty()) {
        Complain(streamError + L"其后的命令没有运行。");
        session.unreadable = true;
    }
    if (ed::ScriptInterrupted()) {
        Complain(L"已中断：脚本其余的命令没有运行，不保存。");
        session.discard = session.failed = true;
    }
    if (options.save && !session.discard) {
        if (!SaveDocument(acDocManager->curDocument(), *options.save, message)) {
            Complain(message);
            session.failed = true;
        }
    }

    ed::UnloadAllModules();
    CloseProjectFolder();
    ed::CloseAllDocuments();
    acedRegCmds->removeGroup(kHostGroup);
    gSession = nullptr;
    ed::EndLine();
    std::fflush(stdout);
    ed::SetInterruptHandler(false);
    if (session.failedCommands > 0)
        Complain(Format(L"%d 个命令未能完成。", session.failedCommands));
    if (session.unreadable)
        return kExitUnreadable;
    return session.failedCommands > 0 || session.failed ? kExitCommandFailed : kExitOk;
}

} // namespace kx::shell
