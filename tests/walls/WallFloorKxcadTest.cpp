// "SBQ" in kxcad on the generated floor with junctions, openings and a lift
// shaft (tests/fixtures/walls/make_walls.py): concrete, brick and shaft
// walls with the opening edge layer picked and the openings themselves not
// converted. The saved walls are held to the fixture's own list of walls
// (floor*.walls) within 1 mm, widths exact, no wall more or less; the
// messy copy and the turned copy give the same walls.
#include "tests/support/Kxcad.h"
#include "tests/walls/WallTestSupport.h"

#include <sstream>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

constexpr double kOriginX = 502000.0, kOriginY = 3310000.0;
constexpr double kEndTol = 1.0;

const char* const kConcrete = "click 265\n"
                              "select 266 \"砼外墙\"\n"
                              "click 268\n"
                              "layer 墙\n"
                              "\n"
                              "text 248 \"200\"\n"
                              "click 249\n"
                              "click 1\n";
const char* const kBrick = "click 265\n"
                           "select 266 \"砖内墙\"\n"
                           "click 268\n"
                           "layer 墙\n"
                           "\n"
                           "text 248 \"120\"\n"
                           "click 249\n"
                           "click 1\n";
const char* const kShaft = "click 265\n"
                           "select 266 \"电梯井墙\"\n"
                           "click 268\n"
                           "layer 电梯井\n"
                           "\n"
                           "text 248 \"200\"\n"
                           "click 249\n"
                           "click 1\n";
// "同时转化门窗洞" off, the opening edges on "门窗", "转化".
const char* const kOpeningsAndGo = "click 280\n"
                                   "click 204\n"
                                   "layer 门窗\n"
                                   "\n"
                                   "click 1\n";

struct Wall {
    std::string name;
    double width = 0;
    AcGePoint3d start, end;
    double bulge = 0;
};

std::string Show(const Wall& w) {
    std::string s = w.name;
    s.append(" ").append(Num(w.width)).append(" ").append(Pt(w.start)).append("-").append(Pt(w.end));
    if (w.bulge != 0)
        s.append(" b=").append(Num(w.bulge));
    return s;
}

std::vector<Wall> TruthOf(const std::string& name) {
    std::istringstream in(ReadFile(FixtureDir() / "walls" / (name + ".walls")));
    std::vector<Wall> out;
    Wall w;
    while (in >> w.name >> w.width >> w.start.x >> w.start.y >> w.end.x >> w.end.y >> w.bulge)
        out.push_back(w);
    return out;
}

std::vector<Wall> WallsIn(const AcDbDatabase* db, const std::string& type = "") {
    std::vector<Wall> out;
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        ReadOpen<CKxAcWall> wall(id);
        if (!wall)
            continue;
        Wall w;
        w.name = kx::ToUtf8(wall->GetComName().GetString());
        if (!type.empty() && w.name.rfind(type, 0) != 0)
            continue;
        w.width = wall->GetQH();
        const AcGeVector3d origin(kOriginX, kOriginY, 0);
        w.start = wall->GetBeginPoint() - origin;
        w.end = wall->GetEndPoint() - origin;
        w.bulge = wall->GetBulge();
        out.push_back(w);
    }
    return out;
}

// One wall the same as another: name and width exact, ends within the
// tolerance; a straight wall either way round, an arc reversed with its
// bulge negated.
bool Same(const Wall& a, const Wall& b) {
    if (a.name != b.name || a.width != b.width)
        return false;
    auto near = [](const AcGePoint3d& p, const AcGePoint3d& q) { return p.distanceTo(q) <= kEndTol; };
    if (near(a.start, b.start) && near(a.end, b.end))
        return std::fabs(a.bulge - b.bulge) < 1e-4;
    return near(a.start, b.end) && near(a.end, b.start) && std::fabs(a.bulge + b.bulge) < 1e-4;
}

// The walls of want that got lost ("missing ...") and the walls made beside
// them ("extra ..."): empty when the two are the same walls.
Texts Differences(const std::vector<Wall>& want, std::vector<Wall> got) {
    Texts out;
    for (const Wall& w : want) {
        const auto it = std::find_if(got.begin(), got.end(), [&](const Wall& g) { return Same(w, g); });
        if (it == got.end())
            out.push_back("missing " + Show(w));
        else
            got.erase(it);
    }
    for (const Wall& g : got)
        out.push_back("extra " + Show(g));
    return out;
}

class WallFloorKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"floor.dxf", "floor_messy.dxf", "floor_rot30.dxf"})
            kx.Copy(FixtureDir() / "walls" / name);
    }
    Kxcad kx;
};

TEST_F(WallFloorKxcad, WallsRunFromJunctionToJunctionAcrossTheirOpeningsAndEndAtConcreteAndShaftWalls) {
    const std::string script = std::string("SBQ\n") + kConcrete + kBrick + kShaft + kOpeningsAndGo;
    for (const char* floor : {"floor", "floor_messy", "floor_rot30"}) {
        SCOPED_TRACE(floor);
        const std::string drawing = std::string(floor) + ".dxf";
        const Outcome r = kx.Project(std::string("p_") + floor)
                              .SaveTo(std::string("out_") + drawing)
                              .Script(drawing, script);
        ASSERT_EQ(r.status, 0) << r;
        const std::unique_ptr<AcDbDatabase> db = r.Saved();
        ASSERT_TRUE(db);
        EXPECT_EQ(Differences(TruthOf(floor), WallsIn(db.get())), Texts{});
    }
}

// The concrete and shaft walls converted first and saved; then, on the saved
// drawing, the brick walls alone end at the faces of those model walls as
// they did when all were converted at once.
TEST_F(WallFloorKxcad, BrickWallsEndAtTheConcreteAndShaftWallsOfAnEarlierRun) {
    const Outcome first =
        kx.Project("p")
            .SaveTo("concrete.dxf")
            .Script("floor.dxf", std::string("SBQ\n") + kConcrete + kShaft + kOpeningsAndGo);
    ASSERT_EQ(first.status, 0) << first;
    const std::unique_ptr<AcDbDatabase> converted = first.Saved();
    ASSERT_TRUE(converted);
    const std::vector<Wall> concrete = WallsIn(converted.get());
    ASSERT_FALSE(concrete.empty());

    // The dialog opens with the saved choices: the two parameters of the first
    // run go, the brick walls come in; the opening layer stays picked.
    const Outcome second =
        kx.SaveTo("brick.dxf")
            .Script("concrete.dxf", std::string("SBQ\nselect 264 0\nclick 266\nselect 264 0\nclick 266\n") +
                                        kBrick + "click 1\n");
    ASSERT_EQ(second.status, 0) << second;
    const std::unique_ptr<AcDbDatabase> db = second.Saved();
    ASSERT_TRUE(db);
    std::vector<Wall> brick;
    for (const Wall& w : TruthOf("floor"))
        if (w.name.rfind("ZNQ", 0) == 0)
            brick.push_back(w);
    EXPECT_EQ(Differences(brick, WallsIn(db.get(), "ZNQ")), Texts{});
    // The walls of the earlier run stay as they were.
    std::vector<Wall> kept = WallsIn(db.get());
    kept.erase(
        std::remove_if(kept.begin(), kept.end(), [](const Wall& w) { return w.name.rfind("ZNQ", 0) == 0; }),
        kept.end());
    EXPECT_EQ(Differences(concrete, kept), Texts{});
}

} // namespace
} // namespace kxtest::walls
