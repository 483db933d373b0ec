// Doors, windows and holes in kxcad on the generated plan of openings
// (tests/fixtures/walls/make_walls.py), as a user runs them: "SBQ" with the
// openings, "SBMC" on the walls a previous run saved, twice, and the
// conversions that name openings by width ("VQSBMC", "VQSBQ").
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/Kxcad.h"
#include "tests/walls/openings/OpeningTestSupport.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

constexpr double kOriginX = 502000.0, kOriginY = 3310000.0;

// The two wall parameters of the plan.
const std::string kWallParams = "click 265\n"
                                "select 266 \"砼外墙\"\n"
                                "click 268\n"
                                "layer 墙\n"
                                "\n"
                                "select 243 5\n" // 240
                                "click 244\n"
                                "click 1\n"
                                "click 265\n"
                                "select 266 \"砖内墙\"\n"
                                "click 268\n"
                                "layer 墙\n"
                                "\n"
                                "text 248 \"120\"\n"
                                "click 249\n"
                                "click 1\n";

const std::string kOpeningLayers = "click 201\nlayer 门窗标注\n\nclick 204\nlayer 门窗\n\n";

class OpeningsKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"openings.dxf", "openings_gbk.dxf"})
            kx.Copy(FixtureDir() / "walls" / name);
    }
    Outcome Kx(const std::string& project, const std::string& drawing, const std::string& saveTo,
               const std::string& script) {
        return kx.Project(project).SaveTo(saveTo).Script(drawing, script);
    }
    Texts Saved(const Outcome& r) const {
        const std::unique_ptr<AcDbDatabase> db = r.Saved();
        return db ? OpeningsOf(db.get(), kOriginX, kOriginY) : Texts{"(not read)"};
    }
    // The project's opening types of a code as "name width height".
    Texts Types(const std::string& project, int code) const {
        Texts out;
        std::wstring message;
        EXPECT_TRUE(kx::suite::OpenProject(kx.Folder() / project, message)) << kx::ToUtf8(message);
        auto& store = *kx::suite::ProjectStore::Current();
        for (const auto& row : store.Components(store.CurrentFloor(), code)) {
            CArray<CRegMemberInfo::GJInfo> infos;
            std::string size = "?";
            CRegMemberInfo::Instance()->GetMCInfoArray(infos);
            for (const auto& info : infos)
                if (info.m_nComId == row.id)
                    size = Num(info.m_dWidth) + "x" + Num(info.m_dHeight);
            out.push_back(kx::ToUtf8(row.name) + " " + size);
        }
        kx::suite::CloseProject();
        std::sort(out.begin(), out.end());
        return out;
    }
    // The walls of the plan, converted and saved without their openings.
    Outcome WallsOnly(const std::string& project, const std::string& saveTo) {
        return Kx(project, "openings.dxf", saveTo, "SBQ\n" + kWallParams + "click 1\n");
    }

    Kxcad kx;
};

// Every symbol once, on the wall it lies in, named from its label.
const Texts kLabelled = {
    "DOOR M1021 (1450,120) w=900 in TWQ240",
    // The door and the window 5 beyond it, one door; "M 1021" is M1021.
    "DOOR M1021 (3252.5,7880) w=900 in TWQ240",
    "DOOR M1521 (6000,3800) w=1600 in ZNQ120",
    // A window with a door label.
    "DOOR MC1 (6000,6450) w=900 in ZNQ120",
    "HOLE QD1500 (120,2750) w=1500 in TWQ240",
    // As wide as its jambs, rounded to 10.
    "WINDOW C0909 (11880,2448.5) w=900 in TWQ240",
    "WINDOW C1518 (3750,120) w=1500 in TWQ240",
    // The corner window across two walls.
    "WINDOW C2424 (120,7880) w=2760 in TWQ240",
    "WINDOW C3 (20298.133329,5928.362829) w=1047 in TWQ240",
};

// The same plan in GBK with "门" and "窗" for "M" and "C".
Texts Chinese(Texts texts) {
    const std::pair<std::string, std::string> swaps[] = {{" MC1 ", " 门窗1 "}, {" M", " 门"}, {" C", " 窗"}};
    for (std::string& t : texts)
        for (const auto& [from, to] : swaps)
            if (const size_t at = t.find(from); at != std::string::npos && t.find(" in ") > at) {
                t.replace(at, from.size(), to);
                break;
            }
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(OpeningsKxcad, SbqConvertsTheWallsAndThenTheirDoorsWindowsAndHoles) {
    const Outcome r = Kx("proj", "openings.dxf", "out.dxf",
                         "SBQ\n" + kWallParams + kOpeningLayers + "click 273\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(Saved(r), kLabelled);
    // One type per name, of the first opening's width; the far label names nothing.
    EXPECT_EQ(Types("proj", 601), Texts({"M1021 900x1", "M1521 1600x1", "MC1 900x1"}));
    EXPECT_EQ(Types("proj", 602), Texts({"C0909 900x1", "C1518 1500x1", "C2424 1380x1", "C3 1047x1"}));
    EXPECT_EQ(Types("proj", 603), Texts({"QD1500 1500x2100"}));

    // Holes not converted (the dialog's default): the unlabelled window goes.
    const Outcome gbk =
        Kx("gbk", "openings_gbk.dxf", "gbk.dxf",
           "SBQ\n" + kWallParams + kOpeningLayers + "text 1223 \"门\"\ntext 1224 \"窗\"\nclick 1\n");
    ASSERT_EQ(gbk.status, 0) << gbk;
    Texts expected = Chinese(kLabelled);
    expected.erase(std::find(expected.begin(), expected.end(), "HOLE QD1500 (120,2750) w=1500 in TWQ240"));
    EXPECT_EQ(Saved(gbk), expected);
}

TEST_F(OpeningsKxcad, SbmcFindsTheWallsOfASavedRunAndASecondSbmcLeavesOneOpeningPerSymbol) {
    ASSERT_EQ(WallsOnly("proj", "walls.dxf").status, 0);
    const std::string sbmc = "SBMC\n" + kOpeningLayers + "click 1\n";
    const Outcome first = Kx("proj", "walls.dxf", "first.dxf", sbmc);
    ASSERT_EQ(first.status, 0) << first;
    EXPECT_FALSE(Has(first.out, "没有墙的信息")) << first.out;
    // Without the wall run's edges the window keeps its own width.
    Texts expected = kLabelled;
    std::replace(expected.begin(), expected.end(), std::string("WINDOW C0909 (11880,2448.5) w=900 in TWQ240"),
                 std::string("WINDOW C0909 (11880,2448.5) w=877 in TWQ240"));
    EXPECT_EQ(Saved(first), expected);
    // The second run starts from the saved layers.
    const Outcome second = Kx("proj", "first.dxf", "second.dxf", "SBMC\nclick 1\n");
    ASSERT_EQ(second.status, 0) << second;
    EXPECT_EQ(Saved(second), expected);
    // A drawing without walls.
    const Outcome none = Kx("proj", "openings.dxf", "none.dxf", "SBMC\nclick 1\n");
    EXPECT_TRUE(Has(none.out, "\n没有墙的信息,请先识别墙!")) << none.out;
}

TEST_F(OpeningsKxcad, VqsbmcAndVqsbqNameOpeningsByWidthWithTheDialogsHeights) {
    ASSERT_EQ(WallsOnly("proj", "walls.dxf").status, 0);
    const Outcome byWidth =
        Kx("proj", "walls.dxf", "vq.dxf",
           "VQSBMC\nclick 204\nlayer 门窗\n\ntext 302 \"2100\"\ntext 303 \"1500\"\nclick 1\n");
    ASSERT_EQ(byWidth.status, 0) << byWidth;
    const Texts bySize = {
        "DOOR M1600 (6000,3800) w=1600 in ZNQ120",
        "DOOR M2505 (3252.5,7880) w=2505 in TWQ240",
        "DOOR M900 (1450,120) w=900 in TWQ240",
        "WINDOW C1047 (20298.133329,5928.362829) w=1047 in TWQ240",
        "WINDOW C1380 (120,7190) w=1380 in TWQ240",
        "WINDOW C1380 (810,7880) w=1380 in TWQ240",
        "WINDOW C1500 (120,2750) w=1500 in TWQ240",
        "WINDOW C1500 (3750,120) w=1500 in TWQ240",
        "WINDOW C877 (11880,2448.5) w=877 in TWQ240",
        "WINDOW C900 (6000,6450) w=900 in ZNQ120",
    };
    EXPECT_EQ(Saved(byWidth), bySize);
    EXPECT_EQ(Types("proj", 601), Texts({"M1600 1600x2100", "M2505 2505x2100", "M900 900x2100"}));
    EXPECT_EQ(Types("proj", 602), Texts({"C1047 1047x1500", "C1380 1380x1500", "C1500 1500x1500",
                                         "C877 877x1500", "C900 900x1500"}));

    // Walls and openings in one run; by width, the jambs do not count.
    const Outcome both = Kx("vq", "openings.dxf", "both.dxf",
                            "VQSBQ\n" + kWallParams +
                                "click 204\nlayer 门窗\n\ntext 302 \"2000\"\ntext 303 \"1800\"\nclick 1\n");
    ASSERT_EQ(both.status, 0) << both;
    EXPECT_EQ(Saved(both), bySize);
    EXPECT_EQ(Types("vq", 601), Texts({"M1600 1600x2000", "M2505 2505x2000", "M900 900x2000"}));
}

TEST_F(OpeningsKxcad, WithTheOpeningsCheckClearedOnlyTheWallsAreConverted) {
    const Outcome walls = WallsOnly("walls", "walls.dxf");
    ASSERT_EQ(walls.status, 0) << walls;
    const Texts wallsOnly = WallsOf(walls.Saved().get(), kOriginX, kOriginY);
    ASSERT_FALSE(wallsOnly.empty());
    const Outcome sbq = Kx("proj", "openings.dxf", "sbq.dxf",
                           "SBQ\n" + kWallParams + kOpeningLayers + "click 273\ncheck 280 off\nclick 1\n");
    ASSERT_EQ(sbq.status, 0) << sbq;
    EXPECT_EQ(Saved(sbq), Texts{});
    EXPECT_EQ(WallsOf(sbq.Saved().get(), kOriginX, kOriginY), wallsOnly);
    const Outcome vq = Kx("vq", "openings.dxf", "vq.dxf",
                          "VQSBQ\n" + kWallParams + "click 204\nlayer 门窗\n\ncheck 280 off\nclick 1\n");
    ASSERT_EQ(vq.status, 0) << vq;
    EXPECT_EQ(Saved(vq), Texts{});
    EXPECT_EQ(WallsOf(vq.Saved().get(), kOriginX, kOriginY), wallsOnly);
}

} // namespace
} // namespace kxtest::walls
