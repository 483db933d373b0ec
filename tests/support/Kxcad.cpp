#include "Kxcad.h"

#include "Drawing.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kxtest {

std::unique_ptr<AcDbDatabase> Outcome::Saved() const {
    if (saved.empty()) {
        ADD_FAILURE() << "the run saved no drawing (no --save)";
        return nullptr;
    }
    return ReadDrawing(saved);
}

std::ostream& operator<<(std::ostream& os, const Outcome& r) {
    return os << "exit status " << r.status << "\n--- command line\n"
              << r.out << "\n--- standard error\n"
              << r.err;
}

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Quoted(const fs::path& p) {
    std::string q = "'";
    for (const char c : p.string()) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

Kxcad::Kxcad() : Kxcad(ScratchDir()) {}

Kxcad::Kxcad(fs::path folder) : mFolder(std::move(folder)) {}

Kxcad& Kxcad::Module(const fs::path& module) {
    mModule = module;
    return *this;
}

Kxcad& Kxcad::Env(std::string assignments) {
    mEnv = std::move(assignments);
    return *this;
}

Kxcad& Kxcad::Input(std::string file) {
    mInput = std::move(file);
    return *this;
}

Kxcad& Kxcad::Program(std::string command) {
    mProgram = std::move(command);
    return *this;
}

Kxcad& Kxcad::Project(std::string folder) {
    mProject = std::move(folder);
    return *this;
}

Kxcad& Kxcad::SaveTo(std::string file) {
    mSave = std::move(file);
    return *this;
}

Outcome Kxcad::Run(const std::string& args) const {
    // Without KX_MODULE kxcad loads the module built beside it; one set by
    // whoever started the tests must not leak in.
    std::string cmd = "cd " + Quoted(mFolder) + " && ";
    cmd += mModule.empty() ? "env -u KX_MODULE " : "KX_MODULE=" + Quoted(mModule) + " ";
    if (!mEnv.empty())
        cmd += mEnv + " ";
    cmd += mProgram.empty() ? Quoted(BuildDir() / "bin" / "kxcad") : mProgram;
    cmd += " " + args + " <" + Quoted(mInput) + " >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(mFolder / "out.txt");
    r.err = ReadFile(mFolder / "err.txt");
    return r;
}

Outcome Kxcad::Script(const std::string& drawing, const std::string& script) const {
    Write("run.scr", script);
    std::string args;
    if (!mProject.empty())
        args += "--project " + Quoted(mProject) + " ";
    if (!mSave.empty())
        args += "--save " + Quoted(mSave) + " ";
    Outcome r = Run(args + Quoted(drawing) + " run.scr");
    if (!mSave.empty())
        r.saved = mFolder / mSave;
    return r;
}

fs::path Kxcad::Copy(const fs::path& file) const {
    const fs::path to = mFolder / file.filename();
    std::error_code ec;
    fs::copy_file(file, to, fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << "copying " << file << ": " << ec.message();
    return to;
}

fs::path Kxcad::Write(const std::string& name, const std::string& text) const {
    WriteFile(mFolder / name, text);
    return mFolder / name;
}

namespace {

constexpr std::chrono::seconds kPatience(30);

[[noreturn]] void Exec(const fs::path& folder, std::vector<char*>& argv, const fs::path& module) {
    if (::chdir(folder.c_str()) == 0) {
        if (module.empty())
            ::unsetenv("KX_MODULE");
        else
            ::setenv("KX_MODULE", module.c_str(), 1);
        ::execv(argv[0], argv.data());
    }
    ::_exit(127);
}

} // namespace

Session::Session(const fs::path& folder, std::vector<std::string> args, Input input, const fs::path& module)
    : mInput(input) {
    args.insert(args.begin(), (BuildDir() / "bin" / "kxcad").string());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (input == Terminal) {
        mPid = ::forkpty(&mFrom, nullptr, nullptr, nullptr);
        if (mPid == 0)
            Exec(folder, argv, module);
        mTo = mFrom;
        EXPECT_GT(mPid, 0) << "no pseudo-terminal";
        return;
    }
    int to[2], from[2];
    if (::pipe(to) != 0 || ::pipe(from) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    mPid = ::fork();
    if (mPid == 0) {
        ::dup2(to[0], STDIN_FILENO);
        ::dup2(from[1], STDOUT_FILENO);
        const int err = ::open((folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        for (int fd : {to[0], to[1], from[0], from[1], err})
            ::close(fd);
        Exec(folder, argv, module);
    }
    ::close(to[0]);
    ::close(from[1]);
    mTo = to[1];
    mFrom = from[0];
}

Session::~Session() {
    if (mPid > 0) {
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
    }
    if (mTo >= 0 && mTo != mFrom)
        ::close(mTo);
    if (mFrom >= 0)
        ::close(mFrom);
}

bool Session::Expect(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        if (const std::size_t at = mRead.find(text, mSeen); at != std::string::npos) {
            mSeen = at + text.size();
            return true;
        }
        if (!ReadSome(deadline))
            return false;
    }
}

void Session::Send(const std::string& bytes) {
    EXPECT_EQ(::write(mTo, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void Session::Interrupt() {
    if (mInput == Terminal)
        Send("\x03");
    else if (mPid > 0)
        ::kill(mPid, SIGINT);
}

int Session::Wait() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (ReadSome(deadline)) {
    }
    int raw = 0;
    for (;;) {
        if (::waitpid(mPid, &raw, WNOHANG) == mPid)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        ::usleep(10000);
    }
    mPid = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// False at the end of the output, or at the deadline.
bool Session::ReadSome(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || mFrom < 0)
        return false;
    pollfd fd{mFrom, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char buf[4096];
    const ssize_t n = ::read(mFrom, buf, sizeof buf);
    if (n <= 0)
        return false; // a terminal whose program has ended reads EIO
    mRead.append(buf, static_cast<std::size_t>(n));
    return true;
}

} // namespace kxtest
