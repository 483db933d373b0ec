/*
 * Turns a DWG file into DXF bytes by running an outside converter and reading back what it wrote.
 * ConvertDwg finds the program, makes a temporary folder for the output and the log, and lets Run
 * start the process and wait for it within a time limit. The result of Run then selects either an
 * error message or the reading of the output. The folder is removed when ConvertDwg returns, so
 * the log and the DXF have to be read before that. The settings are taken from the environment at
 * each use and are not stored.
 */
#include "dxf/DxfDwgConvert.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "base/PathText.h"
#include "base/Utf.h"
#include "base/WideFormat.h"

extern char** environ;

namespace fs = std::filesystem;

namespace kx::dxf {
namespace {

constexpr int kDefaultTimeoutSeconds = 120;
constexpr const char* kDefaultConverter = "kx-dwg2dxf";

// DwgVersionName compares exactly six bytes with the signature, so an entry of any other length
// would never match.
struct Version {
    std::string_view signature;
    const wchar_t* name;
};
constexpr Version kVersions[] = {
    {"AC1.50", L"AutoCAD R2.05"},
    {"AC2.10", L"AutoCAD R2.10"},
    {"AC1002", L"AutoCAD R2.5"},
    {"AC1003", L"AutoCAD R2.6"},
    {"AC1004", L"AutoCAD R9"},
    {"AC1006", L"AutoCAD R10"},
    {"AC1009", L"AutoCAD R11/R12"},
    {"AC1012", L"AutoCAD R13"},
    {"AC1014", L"AutoCAD R14"},
    {"AC1015", L"AutoCAD 2000/2000i/2002"},
    {"AC1018", L"AutoCAD 2004/2005/2006"},
    {"AC1021", L"AutoCAD 2007/2008/2009"},
    {"AC1024", L"AutoCAD 2010/2011/2012"},
    {"AC1027", L"AutoCAD 2013-2017"},
    {"AC1032", L"AutoCAD 2018 及以后"},
};

// The host's bin folder: beside the lib folder this library lives in.
fs::path HostBinFolder() {
    // dladdr names the shared library that holds DwgConverter. Links are resolved before going up,
    // so the real place counts: /opt/app/lib/libx.so gives /opt/app/bin. The result is empty when
    // the library cannot be found.
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<const void*>(&DwgConverter), &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    const fs::path lib = fs::weakly_canonical(fs::path(info.dli_fname), ec);
    return (ec ? fs::path(info.dli_fname) : lib).parent_path().parent_path() / "bin";
}

int TimeoutSeconds() {
    // The whole text must be a number from 1 to 86400. "90s", 0 and a value too large for long,
    // which strtol turns into LONG_MAX, all give the default.
    if (const char* t = std::getenv("KX_DWG_CONVERTER_TIMEOUT"); t && *t) {
        char* end = nullptr;
        const long v = std::strtol(t, &end, 10);
        if (end && *end == '\0' && v > 0 && v <= 24 * 3600)
            return static_cast<int>(v);
    }
    return kDefaultTimeoutSeconds;
}

// The last line of what the converter printed, shortened.
std::string LastLine(const fs::path& file) {
    // A log that is missing or cannot be opened reads as empty text, and the result is then an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty())
            last = line;
    }
    if (last.size() > 300)
        last.resize(300);
    return last;
}

// A folder only the user can enter, removed with what is in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        // mkdtemp fills in the six X in place and creates the folder with mode 0700. On failure
        // mPath stays empty, which the caller has to check.
        std::string pattern = (base / "kxdwg-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            mPath = pattern;
    }
    ~PrivateFolder() {
        if (!mPath.empty()) {
            std::error_code ec;
            fs::remove_all(mPath, ec);
        }
    }
    // A copy would remove the folder while the other object still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return mPath; }

private:
    fs::path mPath;
};

enum class RunResult { Done, Failed, TimedOut, NotStarted };

// Blocks until the program ends or its time is up. `status` receives the wait status, `error` an
// errno value when the start or the waiting fails. The paths go as separate arguments, so spaces
// in them need no quoting.
RunResult Run(const fs::path& program, const fs::path& in, const fs::path& out, const fs::path& log,
              int& status, int& error) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_EXCL means the log must not exist yet, which the new folder ensures. Standard error is
    // joined to it by the next action, which must come after this one to copy the opened file.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A group of its own, so that what it starts is stopped with it.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // A spawned process inherits blocked and ignored signals; both are reset so that the host's
    // settings do not change how the converter reacts.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);
    // Without these flags the attributes set above have no effect. Group 0 makes the child the
    // leader of a new group numbered by its pid, which is why -pid reaches the group below.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string p = program.string(), i = in.string(), o = out.string();
    char* argv[] = {p.data(), i.data(), o.data(), nullptr};
    pid_t pid = -1;
    // The error comes as the return value, not in errno. A program name without a slash is
    // searched for in PATH.
    error = posix_spawnp(&pid, p.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (error != 0)
        return RunResult::NotStarted;
    // The steady clock keeps a change of the system time from shortening or stretching the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds());
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        // Gives 0 while the child still runs. The pause between polls grows 2, 4, 8, 16, 32 and
        // then stays at 50 ms, so a quick conversion is noticed early and a long one costs little.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            error = errno;
            return RunResult::Failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            // The killed child is still waited for, or it would remain as a zombie; a signal only
            // repeats the wait.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return RunResult::TimedOut;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? RunResult::Done : RunResult::Failed;
}

const wchar_t* kSaveAs = L"请在 CAD 程序中将它另存为 AutoCAD 2004 格式的 DWG 或 DXF 后再打开";

} // namespace

fs::path DwgConverter() {
    // A variable that is set wins even when it is empty, without falling back to the bin folder.
    // Whether the program exists shows only when it is started.
    if (const char* named = std::getenv("KX_DWG_CONVERTER"))
        return fs::path(named);
    const fs::path bin = HostBinFolder();
    std::error_code ec;
    if (!bin.empty() && fs::is_regular_file(bin / kDefaultConverter, ec))
        return bin / kDefaultConverter;
    return {};
}

std::wstring DwgVersionName(std::string_view bytes) {
    const std::string_view signature = bytes.substr(0, std::min<std::size_t>(bytes.size(), 6));
    for (const Version& v : kVersions)
        if (v.signature == signature)
            return std::wstring(v.name) + L" (" + kx::FromUtf8(signature) + L")";
    std::wstring shown;
    // For an unknown signature, bytes outside printable ASCII become question marks, so a message
    // can show it.
    for (char c : signature)
        shown.push_back(c >= 0x20 && c < 0x7F ? static_cast<wchar_t>(c) : L'?');
    return shown;
}

Acad::ErrorStatus ConvertDwg(const fs::path& dwg, std::string_view signature, std::string& dxf,
                             std::wstring& message) {
    const std::wstring version = DwgVersionName(signature);
    const fs::path program = DwgConverter();
    if (program.empty()) {
        message = L"这是 DWG 图形 (" + version +
                  L")，此处不能读取：没有设置 DWG 转换程序 (KX_DWG_CONVERTER)；" + kSaveAs;
        return Acad::eDxfReadAborted;
    }
    // Lives to the end of the function, and its destructor clears the output on every path from
    // here on.
    const PrivateFolder folder;
    if (folder.path().empty()) {
        message = L"无法建立 DWG 转换用的临时文件夹：" + kx::FromUtf8(std::strerror(errno));
        return Acad::eFileAccessErr;
    }
    const fs::path out = folder.path() / "converted.dxf";
    const fs::path log = folder.path() / "converter.txt";
    int status = 0, error = 0;
    const RunResult r = Run(program, dwg, out, log, status, error);
    const std::wstring name = kx::PathText(program);
    switch (r) {
    case RunResult::NotStarted:
        message =
            L"无法启动 DWG 转换程序 " + name + L"：" + kx::FromUtf8(std::strerror(error)) + L"；" + kSaveAs;
        return Acad::eDxfReadAborted;
    case RunResult::TimedOut:
        message = kx::Format(L"DWG 转换程序 %s 在 %d 秒内没有转换完这个图形 (%s)，已停止；", name.c_str(),
                             TimeoutSeconds(), version.c_str()) +
                  kSaveAs;
        return Acad::eDxfReadAborted;
    case RunResult::Failed: {
        const std::string last = LastLine(log);
        message = L"DWG 转换程序不能转换这个图形 (" + version + L")" +
                  (last.empty() ? std::wstring() : L"：" + kx::FromUtf8(last)) + L"；" + kSaveAs;
        return Acad::eDxfReadAborted;
    }
    case RunResult::Done:
        break;
    }
    std::ifstream in(out, std::ios::binary);
    dxf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An exit status of 0 is not enough: an output file that is missing or empty also ends here as
    // a failure.
    if (dxf.empty()) {
        message = L"DWG 转换程序没有写出 DXF (" + version + L")；" + kSaveAs;
        return Acad::eDxfReadAborted;
    }
    return Acad::eOk;
}

} // namespace kx::dxf
