// The door and window finders on wall records made in code: which symbols
// make candidates, where the candidates lie on the wall's axis, and which
// pieces a wall takes.
#include "tests/walls/openings/OpeningTestSupport.h"
#include "walls/openings/DoorRecognise.h"
#include "walls/openings/WindowsRecognise.h"

#include <array>
#include <cmath>
#include <functional>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

struct Symbols {
    Owned<AcGeLineSeg3d> lines;
    Owned<AcGeCircArc3d> arcs;
    DoorWinWallArray walls;
    DoorWinCandArray found;
    ~Symbols() {
        found.DeleteAll();
        walls.DeleteAll();
    }
    void Line(double x0, double y0, double x1, double y1) {
        lines.append(new AcGeLineSeg3d(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
    }
    // Degrees, counter-clockwise.
    void Arc(double cx, double cy, double r, double from, double to) {
        arcs.append(new AcGeCircArc3d(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, r,
                                      from * kPi / 180, to * kPi / 180));
    }
    // A swing door: the arc about the hinge from the closed tip to the open
    // one, and the open leaf.
    void Door(double hx, double hy, double r, double from, double to) {
        Arc(hx, hy, r, from, to);
        Line(hx, hy, hx + r * std::cos(to * kPi / 180), hy + r * std::sin(to * kPi / 180));
    }
    Texts Doors() {
        CDoorRecognise::SetTolerance(50, 200, 5000);
        CDoorRecognise::Recognise(found, lines, arcs, walls);
        return CurvesOf(found);
    }
    Texts Windows() {
        CWindowsRecognise::Recognise(found, lines, arcs, walls);
        return CurvesOf(found);
    }
};

TEST(DoorCandidates, SwingArcsWithTheirLeavesBecomeTheirStretchOfTheWall) {
    struct Case {
        const char* name;
        std::function<void(Symbols&)> draw;
        Texts doors;
    };
    const double just = std::acos(100.01 / 200) * 180 / kPi;
    const Case cases[] = {
        {"R200 qualifies", [](Symbols& s) { s.Door(1000, 120, 200, 0, 90); }, {"(1000,0)-(1200,0)"}},
        {"R199 is no swing", [](Symbols& s) { s.Door(1000, 120, 199, 0, 90); }, {}},
        {"a lone arc is no door", [](Symbols& s) { s.Arc(1000, 120, 900, 0, 90); }, {}},
        {"exactly 100 along the wall", [](Symbols& s) { s.Door(1000, 120, 200, 60, 90); }, {}},
        {"100.01 along the wall",
         [just](Symbols& s) { s.Door(1000, 120, 200, just, 90); },
         {"(1000,0)-(1100.01,0)"}},
        {"farther than half the thickness + 5", [](Symbols& s) { s.Door(1000, 250, 900, 0, 90); }, {}},
        {"double door of two arcs",
         [](Symbols& s) {
             s.Door(1000, 120, 800, 0, 90);
             s.Arc(2600, 120, 800, 90, 180);
             s.Line(2600, 120, 2600, 920);
         },
         {"(1000,0)-(2600,0)"}},
        {"two doors 50 apart are one",
         [](Symbols& s) {
             s.Door(1000, 120, 900, 0, 90);
             s.Arc(2850, 120, 900, 90, 180);
             s.Line(2850, 120, 2850, 1020);
         },
         {"(1000,0)-(2850,0)"}},
        {"two doors 50.01 apart stay two",
         [](Symbols& s) {
             s.Door(1000, 120, 900, 0, 90);
             s.Arc(2850.01, 120, 900, 90, 180);
             s.Line(2850.01, 120, 2850.01, 1020);
         },
         {"(1000,0)-(1900,0)", "(1950.01,0)-(2850.01,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Symbols s;
        s.walls.append(WallRecord(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
        c.draw(s);
        EXPECT_EQ(s.Doors(), c.doors);
    }
}

TEST(DoorCandidates, EndsAreOrderedAlongTheWallAndTheChainingLeavesItsInputAlone) {
    Symbols s;
    s.walls.append(WallRecord(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 6000, 0), 240));
    s.Door(120, 1000, 900, 90, 180);
    EXPECT_EQ(s.Doors(), Texts({"(0,1000)-(0,1900)"}));

    KxArray<DoorArcGroup*> groups;
    Symbols t;
    t.Door(1000, 120, 900, 0, 90);
    t.Arc(5000, 0, 900, 0, 90);
    const AcGeCircArc3d* first = t.arcs[0];
    EXPECT_EQ(CWallDWHUnite::GroupDoorArcs(groups, t.lines, t.arcs), 1);
    EXPECT_EQ(t.arcs.length(), 2);
    EXPECT_EQ(t.lines.length(), 1);
    ASSERT_EQ(groups.length(), 1);
    EXPECT_EQ(groups[0]->m_arrArcs[0], first);
    EXPECT_EQ(groups[0]->m_arrPoints.length(), 3);
    for (DoorArcGroup* g : groups)
        delete g;
}

TEST(DoorCandidates, AnArcWallTakesTheSymbolWithinItsSpan) {
    for (const auto& [to, expected] : {std::pair{80.0, Texts{"arc 60..80"}}, std::pair{95.0, Texts{}}}) {
        SCOPED_TRACE(to);
        Symbols s;
        // The axis: R 3000 about the origin, 0 to 90 degrees.
        s.walls.append(WallRecord(AcGePoint3d(3000, 0, 0), AcGePoint3d(0, 3000, 0), 240, std::tan(kPi / 8)));
        // A swing from the axis at 60 degrees to the axis at "to", and a leaf
        // from there towards the centre.
        auto onAxis = [](double deg, double r) {
            return AcGePoint3d(r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180), 0);
        };
        const AcGePoint3d a = onAxis(60, 3000), b = onAxis(to, 3000);
        s.arcs.append(new AcGeCircArc3d(a, onAxis((60 + to) / 2, 2700), b));
        s.lines.append(new AcGeLineSeg3d(b, onAxis(to, 2700)));
        EXPECT_EQ(s.Doors(), expected);
    }
}

TEST(WindowCandidates, ParallelLinesWithinTheThicknessAreCarriedOntoTheAxis) {
    struct Case {
        const char* name;
        std::vector<double> ys;
        double from, to;
        Texts windows;
    };
    const Case cases[] = {
        {"one line is no window", {100}, 1000, 2500, {}},
        {"two lines are one", {0, 240}, 1000, 2500, {"(1000,0)-(2500,0)"}},
        {"four lines are one", {-120, -40, 40, 120}, 1000, 2500, {"(1000,0)-(2500,0)"}},
        {"lines a thickness off are taken", {240, -240}, 1000, 2500, {"(1000,0)-(2500,0)"}},
        {"a little farther they are not", {240.01, -240.01}, 1000, 2500, {}},
        {"a united piece of exactly 100 goes", {0, 100}, 1000, 1100, {}},
        {"100.01 stays", {0, 100}, 1000, 1100.01, {"(1000,0)-(1100.01,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Symbols s;
        s.walls.append(WallRecord(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
        for (double y : c.ys)
            s.Line(c.from, y, c.to, y);
        EXPECT_EQ(s.Windows(), c.windows);
    }
}

TEST(WindowCandidates, ALineTakenByOneWallIsOfferedToNoLaterWall) {
    Symbols s;
    // Two walls side by side; the first reaches the line at 50 only, the
    // second both lines, but the first has taken one of them.
    s.walls.append(WallRecord(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
    s.walls.append(WallRecord(AcGePoint3d(0, 100, 0), AcGePoint3d(6000, 100, 0), 240));
    s.Line(1000, 50, 2000, 50);
    s.Line(1000, 300, 2000, 300);
    EXPECT_EQ(s.Windows(), Texts{});
    // Without the first wall the second takes both.
    Symbols t;
    t.walls.append(WallRecord(AcGePoint3d(0, 100, 0), AcGePoint3d(6000, 100, 0), 240));
    t.Line(1000, 50, 2000, 50);
    t.Line(1000, 300, 2000, 300);
    EXPECT_EQ(t.Windows(), Texts({"(1000,100)-(2000,100)"}));
}

TEST(WindowCandidates, AWindowBesideACloseParallelWallKeepsAllItsLines) {
    // A 240 wall with a window of two lines, and 300 beside it another wall
    // listed first: the line at 120 lies within the other wall's reach (180
    // from its axis) but nearer this one's (120), so it stays with the
    // window, which would otherwise keep one line and vanish.
    Symbols s;
    s.walls.append(WallRecord(AcGePoint3d(0, 300, 0), AcGePoint3d(6000, 300, 0), 240));
    s.walls.append(WallRecord(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
    for (double y : {-120.0, 120.0})
        s.Line(1000, y, 2500, y);
    EXPECT_EQ(s.Windows(), Texts({"(1000,0)-(2500,0)"}));
    EXPECT_EQ(s.found.length(), 1);
    EXPECT_EQ(s.found[0]->m_pWall, s.walls[1]);
}

TEST(WindowCandidates, ConcentricArcsUniteByTheirMostFrequentAngles) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 3>> arcs; // radius, from, to
        Texts windows;
    };
    const Case cases[] = {
        {"same angles", {{2880, 30, 50}, {3120, 30, 50}}, {"arc 30..50"}},
        {"same start, other ends", {{2880, 30, 50}, {3120, 30, 60}}, {}},
        {"other starts", {{2880, 30, 50}, {3000, 35, 50}, {3120, 30, 50}}, {"arc 30..50"}},
        {"one arc", {{3000, 30, 50}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Symbols s;
        s.walls.append(WallRecord(AcGePoint3d(3000, 0, 0), AcGePoint3d(0, 3000, 0), 240, std::tan(kPi / 8)));
        for (const auto& [r, from, to] : c.arcs)
            s.Arc(0, 0, r, from, to);
        EXPECT_EQ(s.Windows(), c.windows);
    }
}

} // namespace
} // namespace kxtest::walls
