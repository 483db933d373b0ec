// kxcad run as a user runs it: a drawing, a script, exit statuses and files.
#include <gtest/gtest.h>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using kxtest::Has;
using kxtest::Outcome;

class Kxcad : public ::testing::Test {
protected:
    void SetUp() override {
        dir = kxtest::ScratchDir();
        fs::copy_file(kxtest::FixtureDir() / "shell" / "plan.dxf", dir / "plan.dxf");
        fs::copy_file(kxtest::FixtureDir() / "shell" / "truncated.dxf", dir / "truncated.dxf");
        fs::copy_file(kxtest::FixtureDir() / "shell" / "fonts.dxf", dir / "fonts.dxf");
    }

    fs::path Script(const std::string& name, const std::string& text) {
        kxtest::WriteFile(dir / name, text);
        return dir / name;
    }

    // Runs kxcad in the scratch folder with the test module (unless told otherwise).
    Outcome Kx(const std::string& args, const std::string& module = KX_TEST_MODULE,
               const std::string& input = "/dev/null", const std::string& env = "",
               const std::string& program = "") {
        return kxtest::Kxcad(dir).Module(module).Input(input).Env(env).Program(program).Run(args);
    }

    static int EntityCount(const fs::path& file) {
        AcDbDatabase* db = nullptr;
        std::wstring message;
        if (kx::dxf::ReadDxf(file, db, message) != Acad::eOk || !db)
            return -1;
        const auto* ms = AcDbBlockTableRecord::cast(kx::PeekObject(db->modelSpaceId()));
        const int n = ms ? static_cast<int>(ms->entityIds().size()) : -1;
        delete db;
        return n;
    }

    fs::path dir;
};

} // namespace

TEST_F(Kxcad, RunsAScriptAndSavesAFileThatReadsBack) {
    Script("ok.scr", "; a comment line\nHELLO\n_PTDIST\n100,200\n350\nZOOM\nE\n\nSAVEAS\ncopy.dxf\n");
    const Outcome r = Kx("--save saved.dxf plan.dxf ok.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "hello from the module")) << r.out;
    EXPECT_TRUE(Has(r.out, "point 100,200 thickness 350")) << r.out;
    EXPECT_TRUE(fs::is_directory(dir / "plan.kxproj"));
    EXPECT_EQ(EntityCount(dir / "saved.dxf"), EntityCount(dir / "plan.dxf"));
    EXPECT_EQ(EntityCount(dir / "copy.dxf"), 7);
    // The saved drawing opens again.
    EXPECT_EQ(Kx("saved.dxf " + Script("none.scr", "ZOOM\nE\n").string()).status, 0);
}

TEST_F(Kxcad, AnswersThatDoNotFitAreReportedAndAskedAgain) {
    Script("fit.scr", "PTDIST\nabc\n1,2\n-5\nx\n0\n25\nCOUNTSEL\nwindow nonsense\nlayer wall\n\n");
    const Outcome r = Kx("plan.dxf fit.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "无效的点。")) << r.out;
    EXPECT_TRUE(Has(r.out, "值必须为正。")) << r.out;
    EXPECT_TRUE(Has(r.out, "需要数值距离或两点。")) << r.out;
    EXPECT_TRUE(Has(r.out, "值必须非零。")) << r.out;
    EXPECT_TRUE(Has(r.out, "point 1,2 thickness 25")) << r.out;
    EXPECT_TRUE(Has(r.out, "*无效选择*")) << r.out;
    EXPECT_TRUE(Has(r.out, "\n2 selected")) << r.out;
}

TEST_F(Kxcad, SelectionHonoursLayerStates) {
    // all: off and locked layers yes, frozen no; a window: what a user sees.
    Script("sel.scr", "COUNTSEL\nall\n\nCOUNTSEL\nwindow -10,-200 1010,700\n\nCOUNTSEL\nhandle A4\n\n"
                      "COUNTSEL\nhandle A6,B1\n\n");
    const Outcome r = Kx("plan.dxf sel.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "\n6 selected")) << r.out;     // A1 A2 A3 A4 A6 B1
    EXPECT_TRUE(Has(r.out, "\n5 selected")) << r.out;     // A1 A2 A3 A6 B1
    EXPECT_TRUE(Has(r.out, "nothing selected")) << r.out; // A4 is on a layer that is off
    EXPECT_TRUE(Has(r.out, "\n2 selected")) << r.out;
}

TEST_F(Kxcad, UnknownAndAbandonedCommandsFailTheRun) {
    Script("unknown.scr", "FOO\nHELLO\n");
    Outcome r = Kx("plan.dxf unknown.scr");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.out, "未知命令“FOO”。按 F1 查看帮助。")) << r.out;
    EXPECT_TRUE(Has(r.out, "hello from the module")) << r.out; // the run goes on

    Script("short.scr", "PTDIST\n5,5\n"); // ends while the distance is asked for
    r = Kx("plan.dxf short.scr");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.out, "已中止")) << r.out;

    Script("cancel.scr", "PTDIST\n*cancel*\nHELLO\n"); // a user's cancel is not a failure
    r = Kx("plan.dxf cancel.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;

    Script("throws.scr", "THROWS\nHELLO\n");
    r = Kx("--save after.dxf plan.dxf throws.scr");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.out, "hello from the module")) << r.out;
    EXPECT_TRUE(fs::exists(dir / "after.dxf")); // what was done is still saved

    // A hardware fault abandons the command, leaves a recovery copy, and the run goes on.
    const std::string before = kxtest::ReadFile(dir / "plan.dxf");
    Script("crash.scr", "CRASHES\nHELLO\n");
    r = Kx("plan.dxf crash.scr");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "hello from the module")) << r.out;
    EXPECT_TRUE(fs::exists(dir / "plan.recover.dxf"));
    EXPECT_EQ(kxtest::ReadFile(dir / "plan.dxf"), before);
}

TEST_F(Kxcad, UnreadableInputsAreNeverOverwritten) {
    const std::string before = kxtest::ReadFile(dir / "truncated.dxf");
    Script("save.scr", "SAVE\n");
    Outcome r = Kx("--save truncated.dxf truncated.dxf save.scr");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Has(r.err, "truncated.dxf")) << r.err;
    EXPECT_EQ(kxtest::ReadFile(dir / "truncated.dxf"), before);

    r = Kx("plan.dxf missing.scr");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Has(r.err, "missing.scr")) << r.err;
    kxtest::WriteFile(dir / "gbk.scr", "HELLO\n\xD6\xD0\xCE\xC4\n"); // GBK, not UTF-8
    EXPECT_EQ(Kx("plan.dxf gbk.scr").status, 3);
    EXPECT_EQ(Kx("nosuch.dxf").status, 3);
}

TEST_F(Kxcad, ArgumentsAndModes) {
    struct Case {
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {"", 2, "缺少图形文件"},
        {"--bogus plan.dxf", 2, "未知选项"},
        {"--floor x plan.dxf", 2, "楼层编号无效"},
        {"--save", 2, "缺少值"},
        {"plan.dxf a.scr b.scr", 2, "多余的参数"},
        {"--help", 0, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = Kx(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_TRUE(Has(r.err, c.err)) << c.args << ": " << r.err;
    }
    // No script and no terminal: nothing runs, and it says so; --save still saves.
    Outcome r = Kx("--save same.dxf plan.dxf");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r.err, "不运行任何命令")) << r.err;
    EXPECT_EQ(EntityCount(dir / "same.dxf"), 7);
    // Without the module the host's own commands still run.
    Script("host.scr", "ZOOM\nE\nHELLO\n");
    r = Kx("plan.dxf host.scr", (dir / "no-module.so").string());
    EXPECT_TRUE(Has(r.err, "未找到模块")) << r.err;
    EXPECT_EQ(r.status, 1); // HELLO is unknown without it
    // A project folder of one's own.
    Script("q.scr", "QUIT\nHELLO\n");
    r = Kx("--project proj plan.dxf q.scr");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(dir / "proj"));
    EXPECT_FALSE(Has(r.out, "hello from the module")); // QUIT ends the script
    // The floor must be one of the project's (a new project has floor 1).
    r = Kx("--project proj --floor 99 plan.dxf q.scr");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Has(r.err, "没有楼层 99")) << r.err;
    EXPECT_EQ(Kx("--project=proj --floor=1 plan.dxf q.scr").status, 0);
}

TEST_F(Kxcad, MissingFontsAreAskedForThroughAWindow) {
    Script("q.scr", "QUIT\n");
    Outcome r = Kx("fonts.dxf q.scr");
    EXPECT_EQ(r.status, 0) << r.err;
    // The host's own fonts are found (HZTXT.SHX whatever its case); the others asked for.
    EXPECT_TRUE(Has(r.out, "找不到字体文件 missingbig.shx（文字样式 OFFICE）")) << r.out;
    EXPECT_TRUE(Has(r.out, "找不到字体文件 nosuchfont.shx（文字样式 OLD）")) << r.out;
    EXPECT_FALSE(Has(r.out, "HZTXT")) << r.out;
    EXPECT_FALSE(Has(r.out, "simsun")) << r.out;
    EXPECT_FALSE(Has(r.out, "文字样式 Standard")) << r.out;
    // A font on $KX_SUPPORT_PATH is found there.
    kxtest::WriteFile(dir / "myfonts" / "MissingBig.SHX", "");
    const std::string cmd = "KX_SUPPORT_PATH='" + (dir / "myfonts").string() + "' ";
    r = Kx("fonts.dxf q.scr", KX_TEST_MODULE, "/dev/null", cmd);
    EXPECT_FALSE(Has(r.out, "missingbig")) << r.out;
}

TEST_F(Kxcad, ReadsATerminalWhenThereIsNoScript) {
    // script(1) gives kxcad a terminal on standard input.
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "script(1) is not installed";
    kxtest::WriteFile(dir / "typed.txt", "HELLO\nPTDIST\n1,1\nabc\n5\nQUIT\n");
    const Outcome r =
        Kx("-qec \"'" + (kxtest::BuildDir() / "bin" / "kxcad").string() + "' plan.dxf\" /dev/null",
           KX_TEST_MODULE, "typed.txt", "", "script");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "命令: ")) << r.out; // the prompt is shown
    EXPECT_TRUE(Has(r.out, "拾取第一点:")) << r.out;
    EXPECT_TRUE(Has(r.out, "需要数值距离或两点。")) << r.out;
    EXPECT_TRUE(Has(r.out, "point 1,1 thickness 5")) << r.out;
}
