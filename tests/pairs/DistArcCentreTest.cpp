// The older finder's arc search and its three ways of shaping the centres
// of a set of pairs, on the tee of a 200 wall meeting a through wall.

#include "pairs/DistEntity.h"

#include "DistEntityProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using disttest::Centres;
using disttest::List;
using disttest::Owned;
using disttest::Range;
using disttest::SameCentres;
using kxtest::Arc;
using pairtest::Centre;
using pairtest::Deg;

constexpr double kPi = pairtest::kPi;

AcGeLineSeg3d S(double x1, double y1, double x2, double y2) {
    return AcGeLineSeg3d(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
}

TEST(DistArcSearch, PairsTheFirstLaterArcOfACentreAtAWidth) {
    struct Case {
        const char* name;
        std::vector<AcGeCircArc3d*> arcs;
        // (first radius, second radius) of each pair, in order.
        std::vector<std::pair<double, double>> want;
    } cases[] = {
        // The merged list groups the later arcs first and arc 0 last:
        // 1200, 1400, 1000, and only 1200 and 1400 lie a width apart.
        {"three of one centre",
         {Arc(0, 0, 1000, 0, 90), Arc(0, 0, 1200, 0, 90), Arc(0, 0, 1400, 0, 90)},
         {{1200, 1400}}},
        {"spans that do not overlap", {Arc(0, 0, 1000, 0, 40), Arc(0, 0, 1200, 50, 90)}, {}},
        {"different centres", {Arc(0, 0, 1000, 0, 90), Arc(10, 0, 1200, 0, 90)}, {}},
        {"a lone arc", {Arc(0, 0, 1000, 0, 90)}, {}},
        // Pieces of one circle are merged before they pair.
        {"an edge in two pieces",
         {Arc(0, 0, 1000, 0, 45), Arc(0, 0, 1000, 45, 90), Arc(0, 0, 1200, 0, 90)},
         {{1200, 1000}}},
        // A partner still starts its own scan, and one arc pairs with several.
        {"a partner pairs on",
         {Arc(5, 5, 1000, 0, 90), Arc(5, 5, 1200, 0, 90), Arc(5, 5, 1400, 0, 90), Arc(5, 5, 1600, 0, 90)},
         {{1200, 1400}, {1400, 1600}}},
    };
    const CDistEntity f = Range(150, 250);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<AcGeCircArc3d> arcs;
        for (AcGeCircArc3d* a : c.arcs)
            arcs.append(a);
        Owned<DistArc> pairs;
        f.GetDistArcs(pairs, arcs);
        ASSERT_EQ(static_cast<size_t>(pairs.length()), c.want.size());
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_DOUBLE_EQ(pairs[i]->m_Arc1.radius(), c.want[i].first);
            EXPECT_DOUBLE_EQ(pairs[i]->m_Arc2.radius(), c.want[i].second);
            EXPECT_EQ(pairs[i]->m_nWidth, 200);
            EXPECT_EQ(pairs[i]->m_nType, DistData::DIST_ARC);
        }
        EXPECT_EQ(arcs.length(), static_cast<int>(c.arcs.size())); // read, not consumed
    }
}

TEST(DistArcSearch, TheCentreArcRunsOverTheCommonSpan) {
    Owned<AcGeCircArc3d> arcs;
    arcs.append(Arc(100, 200, 3000, 20, 90));
    arcs.append(Arc(100, 200, 3000, 90, 160));
    arcs.append(Arc(100, 200, 3240, 30, 150));
    Owned<DistArc> pairs;
    List({240}).GetDistArcs(pairs, arcs);
    ASSERT_EQ(pairs.length(), 1);
    const AcGeCircArc3d& c = pairs[0]->m_CenterArc;
    EXPECT_EQ(pairs[0]->m_nWidth, 240);
    EXPECT_DOUBLE_EQ(c.radius(), 3120);
    EXPECT_EQ(c.center(), AcGePoint3d(100, 200, 0));
    EXPECT_NEAR(c.startAng(), Deg(30), 1e-12);
    EXPECT_NEAR(c.endAng(), Deg(150), 1e-12);
}

// The tee of the older finder's description: a horizontal 200 pair whose
// common span runs from (0, 0) to (1000, 0), abutting a vertical 200 pair
// from (1100, -500) to (1100, 500); the horizontal end is 100 short.
void Tee(KxArray<DistLine*>& pairs, double endX = 1000) {
    pairs.append(new DistLine(200, S(0, -100, endX, -100), S(0, 100, endX, 100)));
    pairs.append(new DistLine(200, S(1000, -500, 1000, 500), S(1200, -500, 1200, 500)));
}

TEST(DistCentres, TheTeeMeetsAtTheThroughWallsCentre) {
    const std::vector<Centre> met = {{200, 0, 0, 1100, 0}, {200, 1100, -500, 1100, 500}};
    {
        SCOPED_TRACE("CreateCenter");
        Owned<DistLine> pairs;
        Tee(pairs);
        // Snapped from where the centre is, then reset to the common span.
        pairs[0]->m_CenterLine.set(AcGePoint3d(50, 0, 0), AcGePoint3d(950, 0, 0));
        Owned<DistArc> arcs;
        Range(100, 300).CreateCenter(pairs, arcs, 1.0);
        EXPECT_TRUE(SameCentres(Centres(pairs), met));
    }
    {
        SCOPED_TRACE("UniteCreateCenter");
        Owned<DistLine> pairs;
        Tee(pairs);
        Owned<DistArc> arcs;
        CDistEntity().UniteCreateCenter(pairs, arcs, 1.0); // needs no width rule
        EXPECT_TRUE(SameCentres(Centres(pairs), met));
    }
    {
        SCOPED_TRACE("a crossing beyond the search distance");
        Owned<DistLine> pairs;
        Tee(pairs, 800); // 300 short of the crossing, beyond 1 x 200
        Owned<DistArc> arcs;
        Range(100, 300).CreateCenter(pairs, arcs, 1.0);
        CDistEntity().UniteCreateCenter(pairs, arcs, 1.0);
        EXPECT_TRUE(SameCentres(Centres(pairs), {{200, 0, 0, 800, 0}, {200, 1100, -500, 1100, 500}}));
    }
    {
        SCOPED_TRACE("a single pair");
        Owned<DistLine> pairs;
        pairs.append(new DistLine(200, S(0, -100, 1000, -100), S(0, 100, 1000, 100)));
        pairs[0]->m_CenterLine.set(AcGePoint3d(50, 0, 0), AcGePoint3d(900, 0, 0));
        Range(100, 300).CreateCenter(pairs, 1.0);
        EXPECT_TRUE(SameCentres(Centres(pairs), {{200, 50, 0, 900, 0}}));
    }
}

TEST(DistCentres, WallCreateCenterCutsTheCentresAtTheirCrossings) {
    struct Case {
        const char* name;
        double endX;
        std::vector<Centre> want;
    } cases[] = {
        // The crossing is 100 from the horizontal end, not nearer than half
        // the width: the end stays and a piece up to the crossing follows.
        {"100 short",
         1000,
         {{200, 0, 0, 1000, 0},
          {200, 1100, -500, 1100, 0},
          {200, 1000, 0, 1100, 0},
          {200, 1100, 0, 1100, 500}}},
        // Within half the width the crossing stands for the end: two points,
        // nothing changes on that centre.
        {"50 short", 1050, {{200, 0, 0, 1050, 0}, {200, 1100, -500, 1100, 0}, {200, 1100, 0, 1100, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> pairs;
        Tee(pairs, c.endX);
        Owned<DistArc> arcs;
        CDistEntity::WallCreateCenter(pairs, arcs, 200.0);
        EXPECT_TRUE(SameCentres(Centres(pairs), c.want));
        for (int i = 2; i < pairs.length(); ++i) {
            // The pieces carry a width and a centre; their edges stay empty.
            EXPECT_EQ(pairs[i]->m_Line1.startPoint(), AcGePoint3d::kOrigin);
            EXPECT_EQ(pairs[i]->m_nType, DistData::DIST_LINE);
        }
    }
}

TEST(DistCentres, ACentreOfLengthZeroTakesNoPart) {
    // A degenerate pair lying on the tee's crossing: it has no direction to
    // extend along, so it meets nothing and nothing moves to it.
    const Centre zero{200, 1100, 0, 1100, 0};
    struct Case {
        const char* name;
        int operation;
        std::vector<Centre> want;
    } cases[] = {
        {"CreateCenter", 0, {{200, 0, 0, 1100, 0}, {200, 1100, -500, 1100, 500}, zero}},
        {"UniteCreateCenter", 1, {{200, 0, 0, 1100, 0}, {200, 1100, -500, 1100, 500}, zero}},
        {"WallCreateCenter",
         2,
         {{200, 0, 0, 1000, 0},
          {200, 1100, -500, 1100, 0},
          zero,
          {200, 1000, 0, 1100, 0},
          {200, 1100, 0, 1100, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> pairs;
        Tee(pairs);
        auto* degenerate = new DistLine();
        degenerate->m_nWidth = 200;
        degenerate->m_CenterLine.set(AcGePoint3d(1100, 0, 0), AcGePoint3d(1100, 0, 0));
        pairs.append(degenerate);
        Owned<DistArc> arcs;
        const CDistEntity f = Range(100, 300);
        if (c.operation == 0)
            f.CreateCenter(pairs, arcs, 1.0);
        else if (c.operation == 1)
            f.UniteCreateCenter(pairs, arcs, 1.0);
        else
            CDistEntity::WallCreateCenter(pairs, arcs, 200.0);
        EXPECT_TRUE(SameCentres(Centres(pairs), c.want));
    }
}

// A horizontal centre crossing a centre arc of radius 1000 about the origin
// where the arc's gap is (at 0.05 rad): lengthened by 5 degrees at each end
// an arc with a gap of 0.09 rad to each side closes over it, one with 0.06
// to each side spans too much to be lengthened at all.
TEST(DistCentres, ANearlyFullArcIsNotLengthened) {
    struct Case {
        const char* name;
        double gap;
        int lines;
    } cases[] = {{"lengthened over the crossing", 0.09, 2}, {"too full to lengthen", 0.06, 1}};
    const double y = 1000 * std::sin(0.05);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DistLine> lines;
        auto* line = new DistLine();
        line->m_nWidth = 200;
        line->m_CenterLine.set(AcGePoint3d(500, y, 0), AcGePoint3d(1500, y, 0));
        lines.append(line);
        Owned<DistArc> arcs;
        auto* arc = new DistArc();
        arc->m_nWidth = 200;
        arc->m_CenterArc = AcGeCircArc3d(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                         1000, c.gap, 2 * kPi - c.gap);
        arcs.append(arc);
        CDistEntity::WallCreateCenter(lines, arcs, 200.0);
        EXPECT_EQ(lines.length(), c.lines);
        EXPECT_EQ(arcs.length(), 1); // a crossing lies within half the width of its start
    }
}

TEST(DistCentres, ArcCentresShapeAndCut) {
    // Two arc pairs of one centre meet a radial line pair.
    Owned<DistArc> arcs;
    AcGeCircArc3d inner(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2900, Deg(10),
                        Deg(80));
    AcGeCircArc3d outer(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3100, Deg(15),
                        Deg(85));
    arcs.append(new DistArc(200, inner, outer));
    arcs[0]->m_CenterArc.setRadius(1); // reset by CreateCenter
    Owned<DistLine> lines;
    Range(100, 300).CreateCenter(lines, arcs, 1.0);
    EXPECT_DOUBLE_EQ(arcs[0]->m_CenterArc.radius(), 3000);
    EXPECT_NEAR(arcs[0]->m_CenterArc.startAng(), Deg(15), 1e-12);
    EXPECT_NEAR(arcs[0]->m_CenterArc.endAng(), Deg(80), 1e-12);

    // A wall along the 45 degree ray crosses the centre arc in its middle:
    // the arc is cut there, and the ends move to the crossing points nearby.
    const AcGeVector3d ray(std::cos(Deg(45)), std::sin(Deg(45)), 0);
    auto* radial = new DistLine();
    radial->m_nWidth = 200;
    radial->m_CenterLine.set(AcGePoint3d::kOrigin + ray * 2000, AcGePoint3d::kOrigin + ray * 4000);
    lines.append(radial);
    CDistEntity::WallCreateCenter(lines, arcs, 200.0);
    ASSERT_EQ(arcs.length(), 2);
    EXPECT_NEAR(arcs[0]->m_CenterArc.startAng(), Deg(15), 1e-9);
    EXPECT_NEAR(arcs[0]->m_CenterArc.endAng(), Deg(45), 1e-9);
    EXPECT_NEAR(arcs[1]->m_CenterArc.startAng(), Deg(45), 1e-9);
    EXPECT_NEAR(arcs[1]->m_CenterArc.endAng(), Deg(80), 1e-9);
    EXPECT_DOUBLE_EQ(arcs[1]->m_CenterArc.radius(), 3000);
    EXPECT_EQ(arcs[1]->m_nWidth, 200);
    ASSERT_EQ(lines.length(), 2);
    EXPECT_TRUE(
        SameCentres(Centres(lines),
                    {{200, 1414.2135623730951, 1414.2135623730951, 2121.3203435596424, 2121.3203435596424},
                     {200, 2121.3203435596424, 2121.3203435596424, 2828.4271247461902, 2828.4271247461902}}));
}

TEST(DistCentres, PointHelpers) {
    struct Box {
        double x1, y1, x2, y2;
    };
    auto ext = [](const Box& b) {
        return AcDbExtents(AcGePoint3d(b.x1, b.y1, 0), AcGePoint3d(b.x2, b.y2, 5));
    };
    const struct {
        const char* name;
        Box a, b;
        bool apart;
    } boxes[] = {{"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, false},
                 {"sharing an edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
                 {"sharing a corner", {0, 0, 10, 10}, {10, 10, 20, 20}, false},
                 {"apart in x", {0, 0, 10, 10}, {10.001, 0, 20, 10}, true},
                 {"apart in y", {0, 20, 10, 30}, {0, 0, 10, 19.999}, true}};
    for (const auto& c : boxes) {
        EXPECT_EQ(CDistEntity::OutIntersect(ext(c.a), ext(c.b)), c.apart) << c.name;
        EXPECT_EQ(CDistEntity::OutIntersect(ext(c.b), ext(c.a)), c.apart) << c.name;
    }

    AcArray<AcGePoint3d> points;
    CDistEntity::AddPoint(points, AcGePoint3d(5, 1, 0));
    CDistEntity::AddPoint(points, AcGePoint3d(5, 1, 0));
    CDistEntity::AddPoint(
        points, AcGePoint3dArray({AcGePoint3d(1, 9, 0), AcGePoint3d(5, 1, 0), AcGePoint3d(3, 0, 0)}));
    ASSERT_EQ(points.length(), 3);
    CDistEntity::SortPoints(points); // the first two differ more in y: sorted by y
    EXPECT_EQ(points[0], AcGePoint3d(3, 0, 0));
    EXPECT_EQ(points[1], AcGePoint3d(5, 1, 0));
    EXPECT_EQ(points[2], AcGePoint3d(1, 9, 0));

    // Angles below the reference come a turn later.
    AcArray<double> angles;
    const AcGePoint3d c(100, 100, 0);
    CDistEntity::SortByAngle(angles,
                             AcGePoint3dArray({c + AcGeVector3d(0, 10, 0), c + AcGeVector3d(10, -0.1, 0),
                                               c + AcGeVector3d(10, 0.1, 0)}),
                             c, Deg(300));
    ASSERT_EQ(angles.length(), 3);
    EXPECT_NEAR(angles[0], 2 * kPi - std::atan2(0.1, 10), 1e-12);
    EXPECT_NEAR(angles[1], 2 * kPi + std::atan2(0.1, 10), 1e-12);
    EXPECT_NEAR(angles[2], 2 * kPi + kPi / 2, 1e-12);
}

} // namespace
