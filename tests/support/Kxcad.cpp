#include "Kxcad.h"

#include "Drawing.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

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

} // namespace kxtest
