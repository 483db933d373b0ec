// "SBQ" in kxcad on the generated floor plan (tests/fixtures/walls), as a
// user runs it: two wall parameters picked and listed, the wall labels'
// layer picked, "转化"; then a second run in the same project that starts
// from the saved choices.
#include "services/Ini.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/Kxcad.h"
#include "tests/walls/WallTestSupport.h"

namespace fs = std::filesystem;

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

constexpr double kOriginX = 502000.0, kOriginY = 3310000.0;

// The dialog actions of a first conversion.
const char* const kFirstRun = "SBQ\n"
                              "click 265\n"
                              "select 266 \"砼外墙\"\n"
                              "click 268\n"
                              "layer 墙\n"
                              "\n"
                              "select 243 4,5\n" // 200 and 240
                              "click 244\n"
                              "click 1\n"
                              "click 265\n"
                              "select 266 \"砖内墙\"\n"
                              "click 268\n"
                              "layer 墙\n"
                              "\n"
                              "text 248 \"120\"\n"
                              "click 249\n"
                              "click 1\n"
                              "text 319 \"Q\"\n"
                              "click 269\n"
                              "layer 墙标注\n"
                              "\n"
                              "click 1\n";

// One wall from junction to junction, on its mid line and exactly its listed
// width: the concrete walls cut where another meets them, the brick walls
// ending at the concrete faces; a label names the piece nearest to it ("Q3"
// lies too far from every wall).
const Texts kWalls = {
    "Q1 240 (2000,120)-(4500,120)",
    "Q1 240 (4500,5880)-(8880,5880)",
    "Q2 200 (4500,3000)-(4500,5880)",
    "TWQ200 200 (-3000,0)-(-3000,4000)",
    "TWQ200 200 (-3000,4000)-(-1000,4000)",
    "TWQ200 200 (4500,120)-(4500,3000)",
    "TWQ240 240 (120,120)-(120,5880)",
    "TWQ240 240 (120,120)-(2000,120)",
    "TWQ240 240 (120,5880)-(4500,5880)",
    "TWQ240 240 (18000,3000)-(15000,6000) b=0.414214",
    "TWQ240 240 (4500,120)-(8880,120)",
    "TWQ240 240 (8880,120)-(8880,3000)",
    "TWQ240 240 (8880,3000)-(8880,5880)",
    "ZNQ120 120 (2000,240)-(2000,3000)",
    "ZNQ120 120 (4600,3000)-(8760,3000)",
};

class WallsKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"plan.dxf", "plan_gbk.dxf"})
            kx.Copy(FixtureDir() / "walls" / name);
    }
    Outcome Kx(const std::string& project, const std::string& drawing, const std::string& saveTo,
               const std::string& script) {
        return kx.Project(project).SaveTo(saveTo).Script(drawing, script);
    }
    Texts SavedWalls(const Outcome& r) const {
        const std::unique_ptr<AcDbDatabase> db = r.Saved();
        return db ? WallsOf(db.get(), kOriginX, kOriginY) : Texts{"(not read)"};
    }
    // The project's wall types as "name code width".
    Texts Types(const std::string& project) const {
        Texts out;
        std::wstring message;
        EXPECT_TRUE(kx::suite::OpenProject(kx.Folder() / project, message)) << kx::ToUtf8(message);
        auto& store = *kx::suite::ProjectStore::Current();
        for (int code = 301; code <= 309; ++code)
            for (const auto& row : store.Components(store.CurrentFloor(), code))
                out.push_back(kx::ToUtf8(row.name) + " " + std::to_string(code) + " " +
                              kx::ToUtf8(store.Attribute(row.id, L"宽度").value_or(L"-")));
        kx::suite::CloseProject();
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string Saved(const std::string& project, const wchar_t* section) const {
        const CIni ini((kx.Folder() / project / "PublicGJ.ini").wstring().c_str());
        return kx::ToUtf8(ini.GetString(section, L"TcxxString", L"(none)").GetString());
    }

    Kxcad kx;
};

TEST_F(WallsKxcad, SbqTurnsTheEdgeLinesIntoTypedNamedWallsAndKeepsTheChoices) {
    for (const char* drawing : {"plan.dxf", "plan_gbk.dxf"}) {
        SCOPED_TRACE(drawing);
        const std::string project = std::string("proj_") + drawing;
        const Outcome r = Kx(project, drawing, "out.dxf", kFirstRun);
        ASSERT_EQ(r.status, 0) << r;
        EXPECT_EQ(SavedWalls(r), kWalls);
        // Each type once, with its width, in spite of a wall per stretch.
        EXPECT_EQ(Types(project),
                  Texts({"Q1 302 240", "Q2 302 200", "TWQ200 302 200", "TWQ240 302 240", "ZNQ120 305 120"}));
        EXPECT_EQ(Saved(project, L"ZHQT_7"), "砼外墙*墙*200,240|砖内墙*墙*120");
        EXPECT_EQ(Saved(project, L"ZHQT_2"), "墙标注");
        EXPECT_EQ(Saved(project, L"ZHQT_3"), "1|1000|Q");
        EXPECT_EQ(Saved(project, L"ZHQT_6"), "0.5");
    }
}

TEST_F(WallsKxcad, ASecondRunInTheSameProjectStartsFromTheSavedChoices) {
    const Outcome first = Kx("proj", "plan.dxf", "first.dxf", kFirstRun);
    ASSERT_EQ(first.status, 0) << first;
    // The original drawing again, through another of the command's names.
    const Outcome second = Kx("proj", "plan.dxf", "second.dxf", "XVZHQT\nshow\nclick 1\n");
    ASSERT_EQ(second.status, 0) << second;
    EXPECT_TRUE(Has(second.out, "0   墙 | 砼外墙 | 200,240")) << second.out;
    EXPECT_EQ(SavedWalls(second), kWalls);
    EXPECT_EQ(Types("proj"),
              Texts({"Q1 302 240", "Q2 302 200", "TWQ200 302 200", "TWQ240 302 240", "ZNQ120 305 120"}));
}

TEST_F(WallsKxcad, ACancelledDialogConvertsNothingAndSavesNothing) {
    const Outcome r =
        Kx("proj", "plan.dxf", "out.dxf", "SBQ\nclick 265\nselect 266 \"砼外墙\"\ncancel\nclick 1\ncancel\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "控件 1 已禁用")) << r.out;
    EXPECT_EQ(SavedWalls(r), Texts{});
    EXPECT_EQ(Saved("proj", L"ZHQT_0"), "(none)");
}

} // namespace
} // namespace kxtest::walls
