// kxcad run as a user runs it: a drawing, a script, exit statuses and files,
// names in any language, saving, the terminal and what goes to which stream.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
    // The user reads what went wrong in Chinese; the library's own English
    // text goes to developers, on standard error when KX_TRACE asks for it.
    EXPECT_TRUE(Has(r.out, "\n命令 THROWS 出错：下标越界。\n")) << r.out;
    EXPECT_FALSE(Has(r.out + r.err, "range_check")) << r;
    r = Kx("plan.dxf throws.scr", KX_TEST_MODULE, "/dev/null", "KX_TRACE=1");
    EXPECT_TRUE(Has(r.out, "\n命令 THROWS 出错：下标越界。\n")) << r.out;
    EXPECT_TRUE(Has(r.err, "kxcad: command THROWS threw std::out_of_range: vector::_M_range_check")) << r.err;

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
    Outcome r = Kx("truncated.dxf save.scr");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Has(r.err, "truncated.dxf")) << r.err;
    EXPECT_EQ(kxtest::ReadFile(dir / "truncated.dxf"), before);

    // Each refused with the reason, before anything runs.
    kxtest::WriteFile(dir / "gbk.scr", "HELLO\n\xD6\xD0\xCE\xC4\n"); // GBK, not UTF-8
    fs::create_directories(dir / "folder.scr");
    fs::create_directories(dir / "folder.dxf");
    ASSERT_EQ(::mkfifo((dir / "pipe.dxf").c_str(), 0600), 0);
    struct Case {
        std::string args, err;
    } cases[] = {
        {"plan.dxf missing.scr", "无法读取脚本 missing.scr：没有这个文件或文件夹"},
        {"plan.dxf folder.scr", "无法读取脚本 folder.scr：这是一个文件夹"},
        {"plan.dxf gbk.scr", "脚本 gbk.scr 不是 UTF-8 文本。"},
        {"nosuch.dxf", "无法打开图形 nosuch.dxf：没有这个文件或文件夹"},
        {"folder.dxf", "无法打开图形 folder.dxf：这是一个文件夹"},
        {"pipe.dxf", "无法打开图形 pipe.dxf：不是普通文件"}, // and no wait for a writer
    };
    for (const Case& c : cases) {
        r = Kx(c.args);
        EXPECT_EQ(r.status, 3) << c.args;
        EXPECT_TRUE(Has(r.err, c.err)) << c.args << ": " << r.err;
        EXPECT_FALSE(Has(r.out, "hello from the module")) << c.args;
    }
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
        {"--project plan.dxf plan.dxf", 2, "无法打开工程 plan.dxf：不是文件夹"},
        {"--help", 0, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = Kx(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_TRUE(Has(r.err, c.err)) << c.args << ": " << r.err;
    }
    // No script and nothing on standard input: nothing runs; --save still saves.
    Outcome r = Kx("--save same.dxf plan.dxf");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(EntityCount(dir / "same.dxf"), 7);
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

TEST_F(Kxcad, MissingFontsAreReportedOnStandardErrorOncePerFile) {
    Script("q.scr", "QUIT\n");
    Outcome r = Kx("fonts.dxf q.scr");
    EXPECT_EQ(r.status, 0) << r.err;
    // The host's own fonts are found (HZTXT.SHX whatever its case); the others are named.
    EXPECT_TRUE(Has(r.err, "找不到大字体文件 missingbig.shx（文字样式 OFFICE），改用 gbcbig.shx。")) << r.err;
    EXPECT_TRUE(Has(r.err, "找不到字体文件 nosuchfont.shx（文字样式 OLD），改用 simplex.shx。")) << r.err;
    EXPECT_FALSE(Has(r.err, "HZTXT")) << r.err;
    EXPECT_FALSE(Has(r.err, "simsun")) << r.err;
    EXPECT_FALSE(Has(r.err, "文字样式 Standard")) << r.err;
    EXPECT_FALSE(Has(r.out, "找不到")) << r.out; // the command line is the host's own output

    // One line per font file, with every style that names it.
    fs::copy_file(kxtest::FixtureDir() / "shell" / "fonts_shared.dxf", dir / "fonts_shared.dxf");
    r = Kx("fonts_shared.dxf q.scr");
    EXPECT_EQ(r.err,
              "kxcad: 找不到字体文件 nosuchfont.shx（文字样式 WALLS、DOORS、AXES），改用 simplex.shx。\n"
              "kxcad: 找不到大字体文件 missingbig.shx（文字样式 WALLS、DOORS），改用 gbcbig.shx。\n"
              "kxcad: 找不到形文件 missingshapes.shx（文字样式 SHAPES），其中的形不显示。\n");

    // A font on $KX_SUPPORT_PATH is found there.
    kxtest::WriteFile(dir / "myfonts" / "MissingBig.SHX", "");
    const std::string cmd = "KX_SUPPORT_PATH='" + (dir / "myfonts").string() + "' ";
    r = Kx("fonts.dxf q.scr", KX_TEST_MODULE, "/dev/null", cmd);
    EXPECT_FALSE(Has(r.err, "missingbig")) << r.err;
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

TEST_F(Kxcad, NamesInAnyLanguageWorkWhateverTheLocale) {
    const fs::path folder = dir / "图纸 é";
    for (const std::string env : {"LC_ALL=C LANG=C ", "LC_ALL=C.UTF-8 LANG=C.UTF-8 "}) {
        SCOPED_TRACE(env);
        fs::remove_all(folder);
        fs::create_directories(folder / "输出");
        fs::copy_file(dir / "plan.dxf", folder / "平面图.dxf");
        // The drawing, the script, --project, --save, the project's files,
        // the answers of SAVEAS and OPEN and the recovery copy.
        kxtest::WriteFile(folder / "脚本.scr",
                          "HELLO\nSAVEAS\n\"图纸 é/副本\"\nOPEN\n\"图纸 é/平面图\"\nCRASHES\n");
        Outcome r = Kx("--project '图纸 é/工程ü' --save '图纸 é/输出/结果.dxf' '图纸 é/平面图.dxf' "
                       "'图纸 é/脚本.scr'",
                       KX_TEST_MODULE, "/dev/null", env);
        EXPECT_EQ(r.status, 1) << r.out << r.err; // CRASHES is abandoned
        EXPECT_TRUE(Has(r.out, "hello from the module")) << r.out;
        EXPECT_TRUE(Has(r.out, "已保存 图纸 é/副本.dxf")) << r.out;
        EXPECT_TRUE(Has(r.out, "已打开 图纸 é/平面图.dxf")) << r.out;
        EXPECT_EQ(EntityCount(folder / "副本.dxf"), 7);
        EXPECT_EQ(EntityCount(folder / "输出" / "结果.dxf"), 7);
        EXPECT_TRUE(fs::exists(folder / "工程ü" / "project.kxdb"));
        EXPECT_TRUE(fs::exists(folder / "工程ü" / "CADPickLayer.ini"));
        EXPECT_TRUE(fs::exists(folder / "平面图.recover.dxf"));

        r = Kx("'图纸 é/平面图.dxf'", KX_TEST_MODULE, "/dev/null", env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_directory(folder / "平面图.kxproj")); // the default project folder
        r = Kx("'图纸 é/缺少.dxf'", KX_TEST_MODULE, "/dev/null", env);
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(Has(r.err, "无法打开图形 图纸 é/缺少.dxf：没有这个文件或文件夹")) << r.err;
    }

    // A name that is not UTF-8 (unpacked from an old archive) is kept byte for byte.
    const std::string gbk = "\xC6\xBD\xC3\xE6"; // "平面" in GBK
    fs::copy_file(dir / "plan.dxf", dir / (gbk + ".dxf"));
    Script("save.scr", "SAVE\n");
    const Outcome r = Kx("'" + gbk + ".dxf' save.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(fs::is_directory(dir / (gbk + ".kxproj")));
    EXPECT_NE(kxtest::ReadFile(dir / (gbk + ".dxf")), kxtest::ReadFile(dir / "plan.dxf"))
        << "saved over itself";
    EXPECT_EQ(EntityCount(dir / (gbk + ".dxf")), 7);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(Has(entry.path().filename().string(), "\xEF\xBF\xBD")) << "no name made up of U+FFFD";
}

TEST_F(Kxcad, SaveWritesThroughLinksAndNeverOverWhatIsNoDrawingOfOurs) {
    fs::create_directories(dir / "real");
    kxtest::WriteFile(dir / "real" / "target.dxf", "old");
    fs::create_symlink("real/target.dxf", dir / "link.dxf");
    fs::create_symlink("link.dxf", dir / "chain.dxf");
    fs::create_symlink(dir / "real" / "new.dxf", dir / "dangling.dxf"); // names a file not there yet
    fs::create_directories(dir / "folder.dxf");
    ASSERT_EQ(::mkfifo((dir / "pipe.dxf").c_str(), 0600), 0);
    fs::create_symlink("plan.dxf", dir / "plan-link.dxf");
    fs::create_hard_link(dir / "plan.dxf", dir / "plan-hard.dxf");
    Script("hello.scr", "HELLO\n");
    const std::string plan = kxtest::ReadFile(dir / "plan.dxf");
    struct Case {
        std::string save;
        int status;
        std::string err;
        std::string written; // where the drawing lands, when it is saved
    } cases[] = {
        {"link.dxf", 0, "", "real/target.dxf"},
        {"chain.dxf", 0, "", "real/target.dxf"},
        {"dangling.dxf", 0, "", "real/new.dxf"},
        {"folder.dxf", 1, "保存失败：folder.dxf：这是一个文件夹", ""},
        {"pipe.dxf", 1, "保存失败：pipe.dxf：不是普通文件", ""},
        {"nowhere/out.dxf", 1, "保存失败：nowhere/out.dxf：文件夹 nowhere 不存在", ""},
        // The input drawing and the script are never written to, by any name.
        {"plan.dxf", 2, "--save 的目标 plan.dxf 就是输入的图形", ""},
        {"plan-link.dxf", 2, "就是输入的图形", ""},
        {"plan-hard.dxf", 2, "就是输入的图形", ""},
        {"hello.scr", 2, "--save 的目标 hello.scr 就是脚本", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        fs::remove(dir / "real" / "target.dxf");
        kxtest::WriteFile(dir / "real" / "target.dxf", "old");
        const Outcome r = Kx("--save " + c.save + " plan.dxf hello.scr");
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(Has(r.err, c.err)) << r.err;
        EXPECT_EQ(Has(r.out, "hello from the module"), c.status != 2) << "refused arguments run nothing";
        if (!c.written.empty()) {
            EXPECT_EQ(EntityCount(dir / c.written), 7);
            EXPECT_TRUE(fs::is_symlink(dir / c.save)) << "the link stays a link";
        }
    }
    EXPECT_EQ(kxtest::ReadFile(dir / "plan.dxf"), plan);
    EXPECT_EQ(kxtest::ReadFile(dir / "hello.scr"), "HELLO\n");
    EXPECT_TRUE(fs::is_directory(dir / "folder.dxf"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.dxf"));
    for (const fs::path& folder : {dir, dir / "real"})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(Has(entry.path().filename().string(), ".tmp")) << "no temporary file left";
}

TEST_F(Kxcad, SaveAsAddsTheExtensionAndAsksBeforeReplacing) {
    struct Case {
        std::string answers; // after SAVEAS
        std::string out;
        bool replaced; // copy.dxf (there before) was written
    } cases[] = {
        {"copy\n\n", "文件 copy.dxf 已存在。是否替换？[是(Y)/否(N)] <否>: \n未保存。",
         false}, // Enter keeps it
        {"copy\nN\n", "\n未保存。", false},
        {"copy\n*cancel*\n", "*取消*", false},
        {"copy\nY\n", "\n已保存 copy.dxf", true},
        {"copy.dxf\nyes\n", "\n已保存 copy.dxf", true},
        {"\n", "\n没有给出文件名，未保存。", false},
        {"*cancel*\n", "*取消*", false},
        {"other\n", "\n已保存 other.dxf", false},   // a new file: nothing to ask
        {"other.v2\n", "\n已保存 other.v2", false}, // a name with an extension keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        kxtest::WriteFile(dir / "copy.dxf", "mine");
        Script("as.scr", "SAVEAS\n" + c.answers + "HELLO\n");
        const Outcome r = Kx("plan.dxf as.scr");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(Has(r.out, c.out)) << r.out;
        EXPECT_TRUE(Has(r.out, "hello from the module")) << "the answers were taken as they were meant";
        EXPECT_EQ(kxtest::ReadFile(dir / "copy.dxf") != "mine", c.replaced);
    }
    EXPECT_EQ(EntityCount(dir / "other.dxf"), 7);
    EXPECT_EQ(EntityCount(dir / "other.v2"), 7);
    EXPECT_FALSE(fs::exists(dir / "other.v2.dxf"));

    // SAVE writes the drawing over itself, as the user asks; after SAVEAS, the new name.
    const std::string plan = kxtest::ReadFile(dir / "plan.dxf");
    EXPECT_EQ(Kx("--save reference.dxf plan.dxf").status, 0);
    Script("save.scr", "SAVEAS\nnamed\nSAVE\n");
    Outcome r = Kx("plan.dxf save.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "已保存 named.dxf\n命令: SAVE\n已保存 named.dxf")) << r.out;
    EXPECT_EQ(kxtest::ReadFile(dir / "plan.dxf"), plan);
    Script("save.scr", "SAVE\n");
    r = Kx("plan.dxf save.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "已保存 plan.dxf")) << r.out;
    EXPECT_EQ(kxtest::ReadFile(dir / "plan.dxf"), kxtest::ReadFile(dir / "reference.dxf"));
}

TEST_F(Kxcad, ExitStatusesSayWhatHappened) {
    Script("host.scr", "ZOOM\nE\n");
    Script("cancel.scr", "*cancel*\nHELLO\n");
    Script("piped.scr", "HELLO\nPTDIST\n1,2\n3\n");
    Script("piped-unknown.scr", "FOO\nHELLO\n");
    kxtest::WriteFile(dir / "piped-gbk.scr", "HELLO\n\xD6\xD0\xCE\xC4\nHELLO\n");
    const std::string noModule = (dir / "no-module.so").string();
    struct Case {
        std::string args, module, input;
        int status;
        std::string out, err;
    } cases[] = {
        // The module is missing: the host's commands run, but the run fails.
        {"plan.dxf host.scr", noModule, "/dev/null", 1, "命令: ZOOM", "未找到模块"},
        // A cancel at the command prompt does nothing.
        {"plan.dxf cancel.scr", KX_TEST_MODULE, "/dev/null", 0, "命令: *cancel*\n*取消*", ""},
        // Commands on standard input run as a script's.
        {"plan.dxf", KX_TEST_MODULE, "piped.scr", 0, "point 1,2 thickness 3", ""},
        {"plan.dxf", KX_TEST_MODULE, "piped-unknown.scr", 1, "未知命令“FOO”", "1 个命令未能完成"},
        {"plan.dxf", KX_TEST_MODULE, "piped-gbk.scr", 3, "hello from the module",
         "标准输入第 2 行不是 UTF-8 文本。其后的命令没有运行。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " < " + c.input);
        const Outcome r = Kx(c.args, c.module, c.input);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_TRUE(Has(r.out, c.out)) << r.out;
        EXPECT_TRUE(Has(r.err, c.err)) << r.err;
        EXPECT_FALSE(Has(r.out, "未知命令“*CANCEL*”")) << r.out;
        const std::size_t first = r.out.find("hello from the module");
        EXPECT_EQ(r.out.find("hello from the module", first + 1), std::string::npos)
            << "nothing after a bad line";
    }
}

TEST_F(Kxcad, ACommandThatReportsItFailedFailsTheRun) {
    // The module keeps its tolerances beside itself: a copy whose file name
    // is taken by a folder cannot write them (and the folder's name is one
    // the C locale cannot spell).
    const fs::path module = fs::path(KX_REAL_MODULE);
    const fs::path lib = dir / "模块";
    fs::create_directories(lib);
    fs::copy_file(module, lib / module.filename());
    fs::create_directory_symlink(module.parent_path() / "resources", lib / "resources");
    fs::create_directories(lib / "Kx_Recognise.ini");
    Script("cfg.scr", "TRANSCFG\n");
    Outcome r = Kx("plan.dxf cfg.scr", (lib / module.filename()).string());
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "不能写入容差文件")) << r.out;
    EXPECT_FALSE(Has(r.out, "已中止")) << "it ran to its end and said why";
    EXPECT_TRUE(Has(r.err, "1 个命令未能完成")) << r.err;

    fs::remove(lib / "Kx_Recognise.ini");
    r = Kx("plan.dxf cfg.scr", (lib / module.filename()).string());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(fs::is_regular_file(lib / "Kx_Recognise.ini"));
}

TEST_F(Kxcad, AnAnswerAndTheNextMessageNeverShareALine) {
    Script("lines.scr", "PTDIST\n*cancel*\nCOUNTSEL\nwindow nonsense\n*cancel*\n");
    const Outcome r = Kx("plan.dxf lines.scr");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "拾取第一点:*cancel*\n*取消*")) << r.out;
    EXPECT_TRUE(Has(r.out, "选择对象: window nonsense\n*无效选择*")) << r.out;
    EXPECT_TRUE(Has(r.out, "选择对象: *cancel*\n*取消*")) << r.out;
    // No empty first line; the last one ends, also after what the module says at unload.
    ASSERT_FALSE(r.out.empty());
    EXPECT_NE(r.out.front(), '\n');
    EXPECT_TRUE(r.out.size() >= 7 && r.out.compare(r.out.size() - 7, 7, "unload\n") == 0) << r.out;
    EXPECT_FALSE(Has(r.out, "\n\n")) << r.out;
}

TEST_F(Kxcad, AtATerminalCtrlCAndEscCancelAndASecondCtrlCAtThePromptEnds) {
    kxtest::Session kx(dir, {"--save", "out.dxf", "plan.dxf"}, kxtest::Session::Terminal, KX_TEST_MODULE);
    ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
    // Ctrl-C cancels the prompt, and with it the command; the run goes on.
    kx.Send("PTDIST\n");
    ASSERT_TRUE(kx.Expect("拾取第一点:")) << kx.Output();
    kx.Interrupt();
    ASSERT_TRUE(kx.Expect("*取消*")) << kx.Output();
    ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
    // So does Esc, typed at a selection.
    kx.Send("COUNTSEL\n");
    ASSERT_TRUE(kx.Expect("选择对象: ")) << kx.Output();
    kx.Send("\x1b\n");
    ASSERT_TRUE(kx.Expect("*取消*")) << kx.Output();
    ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
    // The typed answer's line break is the line's end: no empty line after it.
    kx.Send("PTDIST\n");
    ASSERT_TRUE(kx.Expect("拾取第一点:")) << kx.Output();
    kx.Send("abc\n");
    ASSERT_TRUE(kx.Expect("abc\r\n无效的点。")) << kx.Output();
    ASSERT_TRUE(kx.Expect("拾取第一点:")) << kx.Output();
    kx.Send("*cancel*\n");
    ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
    kx.Send("*cancel*\n"); // at the command prompt: nothing happens
    ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
    kx.Send("HELLO\n");
    ASSERT_TRUE(kx.Expect("hello from the module")) << kx.Output();
    ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
    // Two Ctrl-C's at the command prompt end the run, saving nothing.
    kx.Interrupt();
    ASSERT_TRUE(kx.Expect("*取消*")) << kx.Output();
    ASSERT_TRUE(kx.Expect("命令: ")) << kx.Output();
    kx.Interrupt();
    ASSERT_TRUE(kx.Expect("结束运行，不保存。")) << kx.Output();
    EXPECT_EQ(kx.Wait(), 0) << kx.Output();
    EXPECT_FALSE(Has(kx.Output(), "未知命令")) << kx.Output();
    EXPECT_FALSE(fs::exists(dir / "out.dxf"));
}

TEST_F(Kxcad, PipedCommandsRunAsTheyComeAndCtrlCStopsThem) {
    kxtest::Session kx(dir, {"--save", "out.dxf", "plan.dxf"}, kxtest::Session::Pipe, KX_TEST_MODULE);
    kx.Send("HELLO\n");
    ASSERT_TRUE(kx.Expect("hello from the module")) << kx.Output(); // before the input ends
    kx.Send("PTDIST\n");
    ASSERT_TRUE(kx.Expect("命令: PTDIST")) << kx.Output();
    kx.Interrupt(); // while the point is waited for
    EXPECT_EQ(kx.Wait(), 1) << kx.Output();
    EXPECT_TRUE(Has(kx.Output(), "拾取第一点:*取消*")) << kx.Output();
    EXPECT_TRUE(Has(kxtest::ReadFile(dir / "err.txt"), "已中断：脚本其余的命令没有运行，不保存。"));
    EXPECT_FALSE(fs::exists(dir / "out.dxf"));
}
