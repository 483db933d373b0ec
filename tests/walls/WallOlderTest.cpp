// The older wall pipeline: the split at crossings, the uniting of equal
// widths and the run itself on drawings built here, and the same floor of
// walls meeting at their junctions through both wall roads.
#include "walls/WallOlder.h"

#include "db/AcDbArc.h"
#include "gateway/RegMemberInfo.h"
#include "db/AcDbLine.h"
#include "walls/openings/DoorRecognise.h"
#include "services/RecogniseSelSet.h"
#include "suite/ProjectDataLib/ProjectData.h"

#include "walls/WallRecManage.h"
#include "tests/walls/WallTestSupport.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// The width is an int here, while the case tables below keep it as the fifth double of a row and
// cast it. The line comes from new and goes straight into an Owned list in the tests below.
DistLine* Line(double x0, double y0, double x1, double y1, int width) {
    auto* l = new DistLine();
    l->m_nWidth = width;
    l->m_CenterLine.set(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    return l;
}
// Angles are in radians, counter-clockwise from the X axis, so 0 to pi is the upper half of the
// circle.
DistArc* Arc(double cx, double cy, double r, double s, double e, int width) {
    auto* a = new DistArc();
    a->m_nWidth = width;
    a->m_CenterArc =
        AcGeCircArc3d(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, r, s, e);
    return a;
}
// Writes each line as its width and its ends, such as "240 (0,0)-(3000,0)". The order of the list
// and the direction of each line are kept, so a comparison without sorting holds both as well.
Texts Centres(const KxArray<DistLine*>& lines) {
    Texts out;
    for (const DistLine* l : lines)
        out.push_back(std::to_string(l->m_nWidth) + " " + Pt(l->m_CenterLine.startPoint()) + "-" +
                      Pt(l->m_CenterLine.endPoint()));
    return out;
}

TEST(OlderWallSplit, WallsAreCutAtCrossingsReachThemAndAreCutBackToThem) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 5>> walls; // x0 y0 x1 y1 width
        // How far a wall's end may be from a crossing and still be drawn to it: an end at 2900 is
        // 100 short of the wall at x 3000, which 200 bridges and 50 does not.
        double extension;
        Texts centres;
    };
    // The short wall that stays at 2900 also leaves the wall at x 3000 in one piece, since nothing
    // then crosses it. The wall running to 3030 loses its tail of 30 and no piece from 3000 to
    // 3030 is left over. In the case with two crossings, the start at 1000 is 200 from x 800 and
    // 400 from x 600, both within 500; it stops at 800, yet the wall at x 600 is cut in two as
    // well.
    const Case cases[] = {
        {"a plus: each in two",
         {{0, 0, 6000, 0, 240}, {3000, -3000, 3000, 3000, 240}},
         200,
         {"240 (0,0)-(3000,0)", "240 (3000,-3000)-(3000,0)", "240 (3000,0)-(6000,0)",
          "240 (3000,0)-(3000,3000)"}},
        {"100 short, extension 200: reaches the crossing",
         {{0, 0, 2900, 0, 240}, {3000, -3000, 3000, 3000, 240}},
         200,
         {"240 (0,0)-(3000,0)", "240 (3000,-3000)-(3000,0)", "240 (3000,0)-(3000,3000)"}},
        {"100 short, extension 50: left as it was",
         {{0, 0, 2900, 0, 240}, {3000, -3000, 3000, 3000, 240}},
         50,
         {"240 (0,0)-(2900,0)", "240 (3000,-3000)-(3000,3000)"}},
        {"30 past a 240 wall: cut back",
         {{0, 0, 3030, 0, 240}, {3000, -3000, 3000, 3000, 240}},
         200,
         {"240 (0,0)-(3000,0)", "240 (3000,-3000)-(3000,0)", "240 (3000,0)-(3000,3000)"}},
        {"two crossings before the start: the nearer",
         {{1000, 0, 6000, 0, 100}, {600, -3000, 600, 3000, 100}, {800, -3000, 800, 3000, 100}},
         500,
         {"100 (800,0)-(6000,0)", "100 (600,-3000)-(600,0)", "100 (600,0)-(600,3000)",
          "100 (800,-3000)-(800,0)", "100 (800,0)-(800,3000)"}},
        {"a single wall", {{0, 0, 2900, 0, 240}}, 200, {"240 (0,0)-(2900,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> lines;
        Owned<DistArc> arcs;
        for (const auto& w : c.walls)
            lines.append(Line(w[0], w[1], w[2], w[3], static_cast<int>(w[4])));
        // Works in place: the list holds the cut pieces afterwards. The arc list stays empty here,
        // so the table is about lines alone.
        CWallCalculate::Divide(lines, arcs, c.extension);
        Texts got = Centres(lines), want = c.centres;
        // Both sides are sorted as text because this table is about which pieces there are and not
        // about the order Divide leaves them in.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST(OlderWallSplit, AnArcIsCutWhereALineCrossesIt) {
    Owned<DistLine> lines;
    Owned<DistArc> arcs;
    arcs.append(Arc(0, 0, 3000, 0, 3.141592653589793, 240)); // the upper half
    // Runs up the Y axis from inside the circle and meets the arc once, at (0,3000), which is the
    // angle pi/2. The arc should part there into two quarters and the line into lengths of 4000
    // and 2000.
    lines.append(Line(0, -1000, 0, 5000, 240));
    CWallCalculate::Divide(lines, arcs, 200);
    // Stops the test when the arc was not cut, because arcs[1] is read below.
    ASSERT_EQ(arcs.length(), 2);
    EXPECT_NEAR(arcs[0]->m_CenterArc.endAng(), 3.141592653589793 / 2, 1e-6);
    EXPECT_NEAR(arcs[1]->m_CenterArc.startAng(), 3.141592653589793 / 2, 1e-6);
    // Not sorted, so this also holds the order of the pieces: the one with the line's old start
    // comes first.
    EXPECT_EQ(Centres(lines), (Texts{"240 (0,-1000)-(0,3000)", "240 (0,3000)-(0,5000)"}));
}

// A short line across the circle at angle 0, where both arcs leave a gap:
// only an arc that is stretched (by 50 of arc length here) reaches it.
TEST(OlderWallSplit, ANearlyFullArcIsNotStretched) {
    constexpr double kTwoPi = 6.283185307179586;
    struct Case {
        const char* name;
        double start, end;
        double startAfter;
        int linePieces;
    };
    // On a radius of 1000 an angle of 0.02 is 20 of arc length, so the start lies within the
    // extension of 50 from angle 0 in both cases. What differs is the whole gap: 0.04, or 40 of
    // arc length, in the first and 0.52, or 520, in the second. Stretching the start to 0 makes
    // the arc touch the line, which is then cut into two pieces.
    const Case cases[] = {
        {"nearly full: not stretched, no crossing", 0.02, kTwoPi - 0.02, 0.02, 1},
        {"a wider gap: stretched to the crossing", 0.02, kTwoPi - 0.5, 0.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> lines;
        Owned<DistArc> arcs;
        arcs.append(Arc(0, 0, 1000, c.start, c.end, 100));
        lines.append(Line(900, 0, 1100, 0, 100));
        CWallCalculate::Divide(lines, arcs, 50);
        // A start still at 0.02 shows that the arc itself was left alone, which the number of line
        // pieces alone would not tell.
        EXPECT_NEAR(arcs[0]->m_CenterArc.startAng(), c.startAfter, 1e-9);
        EXPECT_EQ(lines.length(), c.linePieces);
    }
}

TEST(OlderWallUnite, OnlyPiecesOfOneWidthOnOneLineBecomeOne) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 5>> walls;
        Texts centres;
    };
    // For a width of 240 a gap of 200 is closed and one of 300 is not. A piece lying inside
    // another, 1000 to 2000 within 0 to 6000, disappears into it. The three pieces in a row have
    // gaps of 100 each and become one although the list starts with the last of them, so joining
    // does not depend on neighbours being next to each other in the list. Pieces that touch stay
    // apart when their widths differ or when one lies 20 to the side.
    const Case cases[] = {
        {"a 200 gap in a 240 wall", {{0, 0, 2000, 0, 240}, {2200, 0, 6000, 0, 240}}, {"240 (0,0)-(6000,0)"}},
        {"the covering piece", {{1000, 0, 2000, 0, 240}, {0, 0, 6000, 0, 240}}, {"240 (0,0)-(6000,0)"}},
        {"a gap wider than the width",
         {{0, 0, 2000, 0, 240}, {2300, 0, 6000, 0, 240}},
         {"240 (0,0)-(2000,0)", "240 (2300,0)-(6000,0)"}},
        {"other widths",
         {{0, 0, 2000, 0, 240}, {2000, 0, 6000, 0, 120}},
         {"240 (0,0)-(2000,0)", "120 (2000,0)-(6000,0)"}},
        {"20 aside",
         {{0, 0, 2000, 0, 240}, {2000, 20, 6000, 20, 240}},
         {"240 (0,0)-(2000,0)", "240 (2000,20)-(6000,20)"}},
        {"three in a row, out of order",
         {{4000, 0, 6000, 0, 240}, {0, 0, 2000, 0, 240}, {2100, 0, 3900, 0, 240}},
         {"240 (0,0)-(6000,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> lines;
        for (const auto& w : c.walls)
            lines.append(Line(w[0], w[1], w[2], w[3], static_cast<int>(w[4])));
        CWallRecognise::UniteLines(lines);
        // Compared without sorting: pieces that are not united must keep their places in the list.
        EXPECT_EQ(Centres(lines), c.centres);
    }
}

TEST(OlderWallUnite, ArcsUniteOnlyOnTheSameCircle) {
    {
        Owned<DistArc> arcs;
        arcs.append(Arc(0, 0, 3000, 0, 1.0, 240));
        // The gap of 0.02 at radius 3000 is 60 of arc length, less than the width of 240, so the
        // two become one arc from 0 to 2.
        arcs.append(Arc(0, 0, 3000, 1.02, 2.0, 240));
        CWallRecognise::UniteArcs(arcs);
        ASSERT_EQ(arcs.length(), 1);
        EXPECT_NEAR(arcs[0]->m_CenterArc.endAng(), 2.0, 1e-9);
    }
    {
        Owned<DistArc> arcs;
        arcs.append(Arc(0, 0, 3000, 0, 1.0, 240));
        // The ends meet exactly at angle 1, so the radius, larger by 0.001, is all that keeps
        // these two apart.
        arcs.append(Arc(0, 0, 3000.001, 1.0, 2.0, 240));
        CWallRecognise::UniteArcs(arcs);
        EXPECT_EQ(arcs.length(), 2);
    }
}

TEST(OlderWallUnite, PointsSortStablyAlongTheAxis) {
    AcArray<AcGePoint3d> points;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{3, 1}, {1, 2}, {3, 0}, {2, 5}})
        points.append(AcGePoint3d(x, y, 0));
    // True sorts by x. The two points with x 3 must stay in the order they were added, (3,1)
    // before (3,0), although their y values run the other way.
    CWallRecognise::SortPoints(points, true);
    EXPECT_EQ(Pt(points[0]) + Pt(points[1]) + Pt(points[2]) + Pt(points[3]), "(1,2)(2,5)(3,1)(3,0)");
    // False sorts by y, starting from the order the first sort left: (3,0) has the least y and
    // (2,5) the greatest.
    CWallRecognise::SortPoints(points, false);
    EXPECT_EQ(Pt(points[0]) + Pt(points[3]), "(3,0)(2,5)");
}

class OlderWallRun : public WallDocument {
protected:
    // The base class goes first because the layer is added to the drawing it provides. The tests
    // name this same layer in their wall parameters.
    void SetUp() override {
        WallDocument::SetUp();
        drawing.Layer(L"墙");
    }
    // Draws one face of a wall and not its centre line: a 240 wall along y 0 takes two edges, at y
    // -120 and y 120.
    void Edge(double x0, double y0, double x1, double y1) { drawing.Line(x0, y0, x1, y1, L"墙"); }
    Owned<WallParam> params;
    CRecogniseSelSet range;
};

TEST_F(OlderWallRun, WallsAreUnitedSplitAndNamedByPrefixAndWidth) {
    // A 240 wall with a 200 gap, crossed by a 240 wall.
    Edge(0, -120, 2000, -120);
    // The faces at y -120 and 120 give a centre line on y 0, and those at x 4880 and 5120 one on x
    // 5000. The gap from 2000 to 2200 is narrower than the wall and is closed, so the walls below
    // are cut at (5000,0) and nowhere else.
    Edge(0, 120, 2000, 120);
    Edge(2200, -120, 6000, -120);
    Edge(2200, 120, 6000, 120);
    Edge(4880, -3000, 4880, 3000);
    Edge(5120, -3000, 5120, 3000);
    // Coincident duplicate edges make no wall of width 0.
    Edge(0, 9000, 6000, 9000);
    Edge(0, 9000, 6000, 9000);
    // The width 0 is asked for on purpose: it is the distance between the two coincident edges at
    // y 9000, so that pair is not passed over merely because its width is missing from the list.
    params.append(Param(L"砼外墙", {L"墙"}, {L"240", L"0"}));
    // Uses the same layer and width as the first parameter but a wall name that has no type id.
    // The run must report the name on the command line and still make the walls of the first
    // parameter.
    params.append(Param(L"石墙", {L"墙"}, {L"240"}));
    CWallRecognise run;
    run.Recognise(params, range, 1000, nullptr, 200);
    EXPECT_EQ(Walls(), (Texts{"TWQ240 240 (0,0)-(5000,0)", "TWQ240 240 (5000,-3000)-(5000,0)",
                              "TWQ240 240 (5000,0)-(5000,3000)", "TWQ240 240 (5000,0)-(6000,0)"}));
    EXPECT_EQ(commandLine.Text(), L"\n不能取得墙 石墙 的类型ID");
    // One type is registered for all four walls, since they share the name and the width.
    EXPECT_EQ(WallTypes(), Texts{"TWQ240 302 240"});
}

// A type registered for walls that cannot be made still counts: the run
// then closes the registration batch although it made no wall.
TEST_F(OlderWallRun, AWidthWhoseWallsFailIsRegisteredAndReported) {
    Owned<DistLine> lines;
    Owned<DistArc> arcs;
    lines.append(Line(1000, 1000, 1000, 1000, 240)); // no length: no wall
    // Set by DrawWalls to tell that a type was registered, separately from the number of walls it
    // returns. A caller that went by the number alone would leave the batch open here.
    bool registered = false;
    {
        CProjectDbTransaction transaction;
        EXPECT_EQ(CWallRecognise::DrawWalls(302, lines, arcs, registered), 0);
        EXPECT_TRUE(registered);
        EXPECT_TRUE(CRegMemberInfo::Instance()->IsBatchOpen());
        // DrawWalls leaves the registration batch open, and it is this call that closes it, as the
        // checks on either side show.
        CDataAccess::Instance()->FinishReg();
        EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
    }
    EXPECT_NE(commandLine.Text().find(L"生成墙出错，ComID="), std::wstring::npos)
        << kx::ToUtf8(commandLine.Text());
    EXPECT_TRUE(Walls().empty());
    // The type stays registered although no wall uses it.
    EXPECT_EQ(WallTypes(), Texts{"TWQ240 302 240"});
}

TEST_F(OlderWallRun, AFullCircleIsTwoHalvesAndAnOpenArcTakesTheBulgeOfItsSweep) {
    Owned<DistLine> lines;
    Owned<DistArc> arcs;
    // A whole circle is too much for one start, end and bulge, because its two ends would
    // coincide. It becomes two walls between (18000,0) and (22000,0) with bulges of 1 and -1, one
    // for each half.
    arcs.append(Arc(20000, 0, 2000, 0, 6.283185307179586, 240));
    // A bulge is the tangent of a quarter of the sweep: for these 90 degrees it is tan(22.5°) =
    // 0.414214, and for a half circle tan(45°) = 1.
    arcs.append(Arc(0, 0, 3000, 0, 3.141592653589793 / 2, 240));
    lines.append(Line(0, -6000, 6000, -6000, 200));
    CProjectDbTransaction transaction;
    bool registered = false;
    // The count is of walls made and not of pieces passed in: two for the circle, one for the
    // quarter arc and one for the line. The line is 200 wide and the arcs 240, so one call serves
    // both widths, each with its own name.
    EXPECT_EQ(CWallRecognise::DrawWalls(303, lines, arcs, registered), 4);
    EXPECT_TRUE(registered);
    EXPECT_EQ(Walls(),
              (Texts{"TNQ200 200 (0,-6000)-(6000,-6000)", "TNQ240 240 (18000,0)-(22000,0) b=-1",
                     "TNQ240 240 (18000,0)-(22000,0) b=1", "TNQ240 240 (3000,0)-(0,3000) b=0.414214"}));
}

// A floor of straight walls meeting exactly at their junctions (an L, a T
// and a cross), through the older road and the main one.
TEST_F(OlderWallRun, BothRoadsWriteTheSameWallsOnAFloorOfExactJunctions) {
    // Takes the drawing as an argument so that both documents get exactly the same edges. The four
    // outer walls are each halved by a middle wall, and the two middle walls halve each other at
    // (4500,3000): six walls in two pieces each make the twelve expected below.
    auto floor = [](Drawing& d) {
        // Outer walls 0..9000 x 0..6000, centre lines, 240 wide; an inner
        // wall at x 4500 from bottom to top, one at y 3000 across.
        auto edge = [&](double x0, double y0, double x1, double y1) { d.Line(x0, y0, x1, y1, L"墙"); };
        edge(-120, -120, 9120, -120); // bottom, outside
        // The inner faces stop at 4380 and start again at 4620, where the faces of the middle wall
        // meet them, while the outer face runs through in one line.
        edge(120, 120, 4380, 120);    // bottom, inside
        edge(4620, 120, 8880, 120);
        edge(-120, 6120, 9120, 6120); // top
        edge(120, 5880, 4380, 5880);
        edge(4620, 5880, 8880, 5880);
        edge(-120, -120, -120, 6120); // left
        edge(120, 120, 120, 2880);
        edge(120, 3120, 120, 5880);
        edge(9120, -120, 9120, 6120); // right
        edge(8880, 120, 8880, 2880);
        edge(8880, 3120, 8880, 5880);
        edge(4380, 120, 4380, 2880); // middle, vertical
        edge(4620, 120, 4620, 2880);
        edge(4380, 3120, 4380, 5880);
        edge(4620, 3120, 4620, 5880);
        edge(120, 2880, 4380, 2880); // middle, horizontal
        edge(120, 3120, 4380, 3120);
        edge(4620, 2880, 8880, 2880);
        edge(4620, 3120, 8880, 3120);
    };
    floor(drawing);
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    CWallRecognise older;
    older.Recognise(params, range, 1000, nullptr, 500);
    const Texts olderWalls = Walls();

    // The second road gets a document of its own, so the walls of the first run cannot be counted
    // among its results.
    ScopedDocument main;
    main.Layer(L"墙");
    floor(main);
    CWallRecManage manager;
    CArray<CGeEdge> edges;
    manager.DoTrans(params, range, nullptr, 0, 1000, edges, nullptr, L"");
    const Texts mainWalls = WallsOf(main.db());
    // Both cut every wall at the junctions it meets, and neither moves an
    // exact junction: the same twelve walls.
    EXPECT_EQ(olderWalls.size(), 12u);
    // Each wall is compared as text with its name, width and ends, so a junction moved by either
    // road would show here.
    EXPECT_EQ(olderWalls, mainWalls);
}

// ------------------------------------------------------------ joins across openings

AcGeLineSeg3d* Seg(double x0, double y0, double x1, double y1) {
    return new AcGeLineSeg3d(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}
AcGeCircArc3d* OpeningArc(double cx, double cy, double r, double s, double e) {
    return new AcGeCircArc3d(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, r, s, e);
}

TEST(OlderWallJoins, WallLinesReachOverWindowPairsAndDoorChains) {
    constexpr double kPi = 3.141592653589793;
    struct Case {
        const char* name;
        std::vector<std::array<double, 4>> segs;
        std::vector<std::array<double, 5>> arcs; // cx cy r start end
        Texts centre;
        // Counts the opening lines and not the arcs. Two window lines that stretch the wall are
        // used up, while a lone window line stays, and so does the leaf of a door even when the
        // door has stretched the wall by 900.
        int openingLinesLeft;
    };
    // The wall: 0..3000 along y 0, 240 wide.
    const Case cases[] = {
        {"one window line beyond the end", {{3000, 60, 3900, 60}}, {}, {"240 (0,0)-(3000,0)"}, 1},
        {"two window lines beyond the end",
         {{3000, 60, 3900, 60}, {3000, -60, 3900, -60}},
         {},
         {"240 (0,0)-(3900,0)"},
         0},
        {"a line covering the whole centre",
         {{-100, 60, 3100, 60}, {-100, -60, 3100, -60}},
         {},
         {"240 (0,0)-(3000,0)"},
         2},
        {"a door of radius 900 with its leaf at the end",
         {{3000, 0, 3000, 900}},
         {{3000, 0, 900, 0, kPi / 2}},
         {"240 (0,0)-(3900,0)"},
         1},
        {"a door arc of radius 199 with its leaf",
         {{3000, 0, 3000, 199}},
         {{3000, 0, 199, 0, kPi / 2}},
         {"240 (0,0)-(3000,0)"},
         1},
        {"a lone door arc", {}, {{3000, 0, 900, 0, kPi / 2}}, {"240 (0,0)-(3000,0)"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> lines;
        Owned<DistArc> arcs;
        Owned<AcGeLineSeg3d> segs;
        Owned<AcGeCircArc3d> openingArcs;
        lines.append(Line(0, 0, 3000, 0, 240));
        for (const auto& g : c.segs)
            segs.append(Seg(g[0], g[1], g[2], g[3]));
        for (const auto& a : c.arcs)
            openingArcs.append(OpeningArc(a[0], a[1], a[2], a[3], a[4]));
        // The door's swing runs from (3900,0) to (3000,900), where it meets the tip of the leaf;
        // its other end is what carries the wall from 3000 to 3900. With a radius of 199 the same
        // figure does nothing, and neither does a swing without a leaf. Lines that pass both ends
        // of the wall, -100 to 3100 over 0 to 3000, leave it as it is and stay in the list.
        CWallDWHUnite::Unite(lines, arcs, segs, openingArcs);
        EXPECT_EQ(Centres(lines), c.centre);
        EXPECT_EQ(segs.length(), c.openingLinesLeft);
    }
}

TEST(OlderWallJoins, AWallArcGrowsOverTwoConcentricWindowArcs) {
    Owned<DistLine> lines;
    Owned<DistArc> arcs;
    Owned<AcGeLineSeg3d> segs;
    Owned<AcGeCircArc3d> openingArcs;
    arcs.append(Arc(0, 0, 3000, 0, 1.0, 240));
    // Starting 9 of arc length after the wall's end, on radii within 120.
    openingArcs.append(OpeningArc(0, 0, 2940, 1.003, 1.4));
    openingArcs.append(OpeningArc(0, 0, 3060, 1.003, 1.4));
    CWallDWHUnite::Unite(lines, arcs, segs, openingArcs);
    // The wall takes over the far angle of the window arcs but keeps its own radius, which lies
    // midway between theirs. Both window arcs are then used up.
    EXPECT_NEAR(arcs[0]->m_CenterArc.endAng(), 1.4, 1e-9);
    EXPECT_EQ(openingArcs.length(), 0);
}

TEST(OlderWallJoins, ADoorChainStretchesAWallFromOneEndOnly) {
    AcGeLineSeg3d centre(AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0));
    AcArray<AcGePoint3d> beyond, both;
    beyond.append(AcGePoint3d(3500, 100, 0));
    beyond.append(AcGePoint3d(3900, 0, 0));
    both.append(AcGePoint3d(-500, 0, 0));
    both.append(AcGePoint3d(3500, 0, 0));
    // One point lies before the start and the other past the end, so the line is left alone and 0
    // comes back. The next call can therefore use the same line as if it were new.
    EXPECT_EQ(CWallDWHUnite::ExtendLineToPoints(centre, nullptr, both), 0);
    EXPECT_EQ(Pt(centre.endPoint()), "(3000,0)");
    // Both points lie past the end. The line goes to the farther one, at 3900, and stays on its
    // axis although the other point is 100 to the side.
    EXPECT_EQ(CWallDWHUnite::ExtendLineToPoints(centre, nullptr, beyond), 1);
    EXPECT_EQ(Pt(centre.startPoint()) + Pt(centre.endPoint()), "(0,0)(3900,0)");
}

TEST_F(OlderWallRun, A240WallInterruptedByADoorIsOneWall) {
    drawing.Layer(L"门窗");
    // The two pieces are 900 apart, more than uniting closes for a width of 240 and more than the
    // extension of 200. The door has to carry the first piece to x 3900, where it meets the second
    // and the two become one wall.
    Edge(0, -120, 3000, -120);
    Edge(0, 120, 3000, 120);
    Edge(3900, -120, 8000, -120);
    Edge(3900, 120, 8000, 120);
    // The door: its leaf from the jamb, its swing to the other jamb.
    drawing.Line(3000, 0, 3000, 900, L"门窗");
    drawing.Add(new AcDbArc(AcGePoint3d(3000, 0, 0), 900, 0, 3.141592653589793 / 2), L"门窗");
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    // The door symbol is chosen by a selection of its own, on its own layer. The other runs in
    // this fixture pass nullptr in its place and so join nothing across openings.
    CRecogniseSelSet openings;
    CStringArray layers;
    layers.Add(L"门窗");
    openings.SetSelLayers(&layers);
    CWallRecognise run;
    run.Recognise(params, range, 1000, &openings, 200);
    EXPECT_EQ(Walls(), Texts{"TWQ240 240 (0,0)-(8000,0)"});
}

} // namespace
} // namespace kxtest::walls
