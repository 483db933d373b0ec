#pragma once
// kxcad run as a user runs it from a shell: in a folder of the test's own,
// on a drawing, with a script; back come the exit status, what it printed on
// the command line (standard output) and on standard error, and the drawing
// it saved, read back.
//
//   kxtest::Kxcad kx;                                  // the test's scratch folder
//   kx.Copy(kxtest::FixtureDir() / "app" / "floor.dxf");
//   const kxtest::Outcome r = kx.SaveTo("out.dxf").Script("floor.dxf", "XVZHCTGJ\n");
//   EXPECT_EQ(r.status, 0) << r;
//   EXPECT_TRUE(kxtest::Has(r.out, "...")) << r.out;
//   const auto saved = r.Saved();                      // the --save drawing

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class AcDbDatabase;

namespace kxtest {

// What one run of kxcad gave back.
struct Outcome {
    int status = -1;             // the exit status; -1 when it did not exit (a signal)
    std::string out;             // the command line
    std::string err;             // standard error
    std::filesystem::path saved; // the --save drawing of a Script() run, else empty

    // The saved drawing read back; null, with a failure, when there is none
    // or it cannot be read.
    std::unique_ptr<AcDbDatabase> Saved() const;
};

// The status, the command line and standard error, for a failure message.
std::ostream& operator<<(std::ostream& os, const Outcome& r);

// True when the text holds the part.
bool Has(std::string_view text, std::string_view part);

// A path as one word of a shell command.
std::string Quoted(const std::filesystem::path& p);

class Kxcad {
public:
    // Runs in the folder (by default a new scratch folder of the running test).
    Kxcad();
    explicit Kxcad(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return mFolder; }

    // The module kxcad loads (KX_MODULE); by default the one built beside it.
    Kxcad& Module(const std::filesystem::path& module);
    // Variables for the runs, as a shell reads them before a command:
    // "LANG=C KX_SUPPORT_PATH='/a b'".
    Kxcad& Env(std::string assignments);
    // Standard input: a file of the folder or an absolute path (/dev/null by default).
    Kxcad& Input(std::string file);
    // A command to run instead of kxcad itself, one that starts it (script(1)).
    Kxcad& Program(std::string command);
    // --project and --save of the Script() runs (relative to the folder).
    Kxcad& Project(std::string folder);
    Kxcad& SaveTo(std::string file);

    // kxcad with these arguments, written as at a shell ("--save out.dxf plan.dxf run.scr").
    Outcome Run(const std::string& args) const;

    // The usual run: "[--project P] [--save S] DRAWING run.scr", the script
    // written to run.scr in the folder, the drawing a file of the folder;
    // Outcome::saved names the --save drawing.
    Outcome Script(const std::string& drawing, const std::string& script) const;

    // Copies a file (a fixture) into the folder under its own name, replacing
    // what is there; its path in the folder.
    std::filesystem::path Copy(const std::filesystem::path& file) const;
    // Writes a file of the folder (a script); its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path mFolder;
    std::filesystem::path mModule; // empty: the built module
    std::string mEnv;
    std::string mInput = "/dev/null";
    std::string mProgram;
    std::string mProject;
    std::string mSave;
};

// kxcad running, as a person at a terminal meets it (on a pseudo-terminal)
// or a program that feeds it through a pipe: what it prints is read as it
// comes, so that the next input is sent once the prompt it answers is there.
//
//   kxtest::Session kx(folder, {"plan.dxf"}, kxtest::Session::Terminal, module);
//   ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
//   kx.Send("PTDIST\n");
//   ...
//   EXPECT_EQ(kx.Wait(), 0);
class Session {
public:
    enum Input { Terminal, Pipe };
    // Starts kxcad in the folder with the arguments; the module as for
    // Kxcad::Module (empty: the one built beside it). On a terminal standard
    // error comes on it too; through a pipe it goes to err.txt in the folder.
    Session(const std::filesystem::path& folder, std::vector<std::string> args, Input input,
            const std::filesystem::path& module = {});
    ~Session(); // kills kxcad when it is still running
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads until the text has come after what was waited for last; false
    // when it does not within half a minute or the output ends without it.
    bool Expect(const std::string& text);
    void Send(const std::string& bytes);
    // Ctrl-C: typed on a terminal, SIGINT through a pipe.
    void Interrupt();
    // The exit status once kxcad has ended by itself (-1 when it has not
    // within half a minute, or after a signal).
    int Wait();
    // Everything read so far.
    const std::string& Output() const { return mRead; }

private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    Input mInput;
    pid_t mPid = -1;
    int mTo = -1, mFrom = -1;
    std::string mRead;
    std::size_t mSeen = 0;
};

} // namespace kxtest
