// The centre joins: ends moved to the meetings of extended centres, joins
// of collinear pieces across a gap, the choice of new ends among meeting
// points, and the division of a centre at the points left in its middle.

#include "pairs/EquidistantCalculate.h"
#include "pairs/PairsState.h"

#include "db/AcDbLine.h"

#include "PairTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Reaches the private end-setting and division steps.
struct EquidistantCalculateProbe {
    using Meeting = CEquidistantCalculate::IntersectData;
    static void SetEndsLine(const KxArray<CEquidistantData*>& all, KxArray<Meeting*>& points,
                            CEquidistantLine* l) {
        CEquidistantCalculate::SetStartEndPointLine(all, &points, l);
    }
    static void SetEndsArc(double reach, const KxArray<CEquidistantData*>& all, KxArray<Meeting*>& points,
                           CEquidistantArc* a) {
        CEquidistantCalculate::SetStartEndPointArc(reach, all, &points, a);
    }
    static bool InMiddle(const Meeting* m, const CEquidistantLine* l) {
        return CEquidistantCalculate::AddToMidInsPts(m, l);
    }
    static void DivideLine(AcArray<AcGePoint3d>& points, CEquidistantLine* l,
                           KxArray<CEquidistantData*>& out) {
        CEquidistantCalculate::DivideSubLine(points, l, out);
    }
    static void DivideArc(AcArray<AcGePoint3d>& points, CEquidistantArc* a, KxArray<CEquidistantData*>& out) {
        CEquidistantCalculate::DivideSubArc(points, a, out);
    }
};

namespace {

using pairtest::ArcPair;
using pairtest::Centre;
using pairtest::CentreOf;
using pairtest::Deg;
using pairtest::LinePair;
using pairtest::Records;
using Probe = EquidistantCalculateProbe;

double AngleDeg(const AcGeCircArc3d& arc, bool end) {
    double s, e;
    CEquidistantArc::GetAngle(arc, s, e);
    return (end ? e : s) * 180 / pairtest::kPi;
}

struct JoinCase {
    const char* name;
    int width;
    double gap; // how far each centre stops short of the crossing at the origin
    bool joined;
};

TEST(CreateCenter, CornerCentresMeetWithinHalfTheWidestWidthPlusFour) {
    const JoinCase cases[] = {
        {"240 L", 240, 120, true},    // 120 < 124
        {"130 off", 240, 130, false}, // 130 >= 124
        {"80 L", 80, 50, true},       // at least 100 counts: 54
        {"80 off", 80, 55, false},
    };
    for (const JoinCase& c : cases) {
        Records lines, arcs;
        lines.append(LinePair(c.width, c.gap, 0, 5000, 0));
        lines.append(LinePair(c.width, 0, c.gap, 0, 5000));
        CEquidistantCalculate().CreateCenter(lines, arcs);
        const double start = c.joined ? 0 : c.gap;
        EXPECT_TRUE(pairtest::Near(CentreOf(lines[0]), Centre{c.width, start, 0, 5000, 0}))
            << c.name << " " << CentreOf(lines[0]);
        EXPECT_TRUE(pairtest::Near(CentreOf(lines[1]), Centre{c.width, 0, start, 0, 5000}))
            << c.name << " " << CentreOf(lines[1]);
    }
}

TEST(CreateCenter, TeeMovesOnlyTheStem) {
    Records lines, arcs;
    lines.append(LinePair(240, 0, 0, 6000, 0));
    lines.append(LinePair(240, 3000, 120, 3000, 5000));
    CEquidistantCalculate().CreateCenter(lines, arcs);
    EXPECT_EQ(CentreOf(lines[0]), (Centre{240, 0, 0, 6000, 0}));
    EXPECT_EQ(CentreOf(lines[1]), (Centre{240, 3000, 0, 3000, 5000}));
}

TEST(CreateCenter, HalfwayMeetingCountsForTheEnd) {
    Records lines, arcs;
    lines.append(LinePair(240, -100, 0, 100, 0));
    lines.append(LinePair(240, 0, -3000, 0, 3000));
    CEquidistantCalculate().CreateCenter(lines, arcs);
    EXPECT_EQ(CentreOf(lines[0]), (Centre{240, -100, 0, 0, 0}));
}

TEST(CreateCenter, SinglePairAndZeroLengthCentresStayAsTheyAre) {
    Records lines, arcs;
    lines.append(LinePair(240, 120, 0, 5000, 0));
    CEquidistantCalculate().CreateCenter(lines, arcs);
    EXPECT_EQ(CentreOf(lines[0]), (Centre{240, 120, 0, 5000, 0}));
    // A degenerate piece at the corner is not extended and meets nothing;
    // the two walls still meet.
    lines.append(LinePair(240, 0, 120, 0, 5000));
    lines.append(LinePair(240, 0, 0, 0, 0));
    CEquidistantCalculate().CreateCenter(lines, arcs);
    EXPECT_EQ(CentreOf(lines[0]), (Centre{240, 0, 0, 5000, 0}));
    EXPECT_EQ(CentreOf(lines[1]), (Centre{240, 0, 0, 0, 5000}));
    EXPECT_EQ(CentreOf(lines[2]), (Centre{240, 0, 0, 0, 0}));
    Records out;
    CEquidistantCalculate().CreateCenterExtend(lines, arcs, 500, out);
    EXPECT_EQ(CentreOf(lines[2]), (Centre{240, 0, 0, 0, 0}));
}

TEST(CreateCenter, ArcEndsMoveToTheirMeetingsUnlessTheArcNearlyCloses) {
    // A radial wall at 2 degrees meets the ring's circle 52 from the ring's
    // start at 5 degrees; the ring is widened by 5 degrees to reach it only
    // when it spans less than 350 degrees.
    struct Case {
        double endDeg;
        double startAfter;
    } cases[] = {{354.9, 2.0}, {355.5, 5.0}};
    for (const Case& c : cases) {
        Records lines, arcs;
        const double a = Deg(2);
        lines.append(
            LinePair(240, 1200 * std::cos(a), 1200 * std::sin(a), 3000 * std::cos(a), 3000 * std::sin(a)));
        arcs.append(ArcPair(240, 0, 0, 1000, 5, c.endDeg));
        CEquidistantCalculate().CreateCenter(lines, arcs);
        const auto* ring = static_cast<CEquidistantArc*>(arcs[0]);
        EXPECT_NEAR(AngleDeg(ring->m_CenterArc, false), c.startAfter, 1e-6) << c.endDeg;
        EXPECT_NEAR(AngleDeg(ring->m_CenterArc, true), c.endDeg, 1e-6) << c.endDeg;
        EXPECT_NEAR(lines[0]->GetCenterStartPt().distanceTo(AcGePoint3d(0, 0, 0)), 1200, 1e-6);
    }
}

TEST(CreateCenterExtend, CrossingSplitsBothWallsAtTheCrossing) {
    Records lines, arcs, out;
    lines.append(LinePair(240, -3000, 0, 3000, 0));
    lines.append(LinePair(240, 0, -3000, 0, 3000));
    CEquidistantCalculate().CreateCenterExtend(lines, arcs, 500, out);
    EXPECT_EQ(CentreOf(lines[0]), (Centre{240, -3000, 0, 0, 0}));
    EXPECT_EQ(CentreOf(lines[1]), (Centre{240, 0, -3000, 0, 0}));
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(CentreOf(out[0]), (Centre{240, 0, 0, 3000, 0}));
    EXPECT_EQ(CentreOf(out[1]), (Centre{240, 0, 0, 0, 3000}));
    EXPECT_TRUE(out[0]->m_Extents.isValidExtents());
}

TEST(CreateCenterExtend, CollinearPiecesJoinAcrossTheirGap) {
    // Two pieces of one wall 300 apart (an opening), extended by 200: both
    // ends go to the middle of the gap; 600 apart their extended boxes lie
    // apart and they stay.
    struct Case {
        double gap;
        double end;
    } cases[] = {{300, 3150}, {600, 3000}};
    for (const Case& c : cases) {
        Records lines, arcs, out;
        lines.append(LinePair(240, 0, 0, 3000, 0));
        lines.append(LinePair(240, 3000 + c.gap, 0, 6000, 0));
        CEquidistantCalculate().CreateCenterExtend(lines, arcs, 200, out);
        EXPECT_DOUBLE_EQ(lines[0]->GetCenterEndPt().x, c.end) << c.gap;
        EXPECT_DOUBLE_EQ(lines[1]->GetCenterStartPt().x, c.gap == 300 ? c.end : 3000 + c.gap) << c.gap;
        EXPECT_TRUE(out.isEmpty());
    }
    Records one, none, out;
    one.append(LinePair(240, 0, 0, 3000, 0));
    CEquidistantCalculate().CreateCenterExtend(one, none, 500, out);
    EXPECT_TRUE(one[0]->m_Extents.isValidExtents());
}

TEST(CreateCenterExtend, PreparedPairsJoinAcrossAGapAtAThirdPairsCrossing) {
    // Two pieces of one wall 300 apart, and a wall crossing in the gap: the
    // pieces join where it crosses both their lines, and it is split there.
    Records pairs, out;
    pairs.append(LinePair(240, 0, 0, 3000, 0));
    pairs.append(LinePair(240, 3300, 0, 6000, 0));
    pairs.append(LinePair(240, 3150, -3000, 3150, 3000));
    std::vector<std::unique_ptr<AcDbLine>> curves;
    std::vector<std::unique_ptr<CEquidistantCalculate::CenterCalData>> prepared;
    KxArray<CEquidistantCalculate::CenterCalData*> data;
    for (CEquidistantData* p : pairs) {
        const AcGeLineSeg3d& c = static_cast<CEquidistantLine*>(p)->m_CenterLine;
        const double t = 244 / c.length();
        curves.push_back(std::make_unique<AcDbLine>(c.baryComb(-t), c.baryComb(1 + t)));
        auto d = std::make_unique<CEquidistantCalculate::CenterCalData>();
        d->m_ptStart = c.startPoint();
        d->m_ptEnd = c.endPoint();
        d->m_pCurve = curves.back().get();
        d->m_extCurve.addPoint(c.baryComb(-t));
        d->m_extCurve.addPoint(c.baryComb(1 + t));
        data.append(d.get());
        prepared.push_back(std::move(d));
    }
    CEquidistantCalculate::CreateCenterExtend(pairs, 3, 244, data, AcGeTol(0.8, 0.001), out);
    EXPECT_TRUE(pairtest::Near(CentreOf(pairs[0]), Centre{240, 0, 0, 3150, 0})) << CentreOf(pairs[0]);
    EXPECT_TRUE(pairtest::Near(CentreOf(pairs[1]), Centre{240, 3150, 0, 6000, 0})) << CentreOf(pairs[1]);
    EXPECT_TRUE(pairtest::Near(CentreOf(pairs[2]), Centre{240, 3150, -3000, 3150, 0})) << CentreOf(pairs[2]);
    ASSERT_EQ(out.length(), 1);
    EXPECT_TRUE(pairtest::Near(CentreOf(out[0]), Centre{240, 3150, 0, 3150, 3000})) << CentreOf(out[0]);
    for (const auto* d : data)
        EXPECT_TRUE(d->m_arrInters.isEmpty());

    AcGePoint3d r;
    EXPECT_TRUE(CEquidistantCalculate::CheckParalle(data[0], data[1], data, r));
    EXPECT_NEAR(r.x, 3150, 1e-9);
    EXPECT_FALSE(CEquidistantCalculate::CheckParalle(data[0], data[2], data, r));
}

TEST(ParallelJoin, GapOverlapAndAcrossLimits) {
    struct Case {
        double s2x, s2y, e2x;
        bool joins;
        double px;
    } cases[] = {
        {3300, 0, 6000, true, 3150}, // half gap 150 < 244
        {3500, 0, 6000, false, 0},   // half gap 250
        {3300, 300, 6000, false, 0}, // 300 across a 240 wall
        {-1000, 0, 1000, true, 500}, // the second comes first, overlap 1000
        {-5000, 0, -1000, false, 0}, // 1000 before the start
        {1000, 0, 9000, true, 2000}, // the second overlaps the first's end
    };
    for (const Case& c : cases) {
        CEquidistantLine* a = LinePair(240, 0, 0, 3000, 0);
        CEquidistantLine* b = LinePair(240, c.s2x, c.s2y, c.e2x, c.s2y);
        AcGePoint3d p, q;
        EXPECT_EQ(CEquidistantCalculate::GetParralLineMid(*a, *b, 244, AcGeTol(0.8, 0.001), p, q), c.joins)
            << c.s2x;
        if (c.joins) {
            EXPECT_DOUBLE_EQ(p.x, c.px) << c.s2x;
            EXPECT_DOUBLE_EQ(q.y, c.s2y) << c.s2x;
        }
        delete a;
        delete b;
    }
    // An overlap of more than 4000 does not join.
    CEquidistantLine* a = LinePair(240, 0, 0, 10000, 0);
    CEquidistantLine* b = LinePair(240, 5000, 0, 15000, 0);
    AcGePoint3d p, q;
    EXPECT_FALSE(CEquidistantCalculate::GetParralLineMid(*a, *b, 244, AcGeTol(0.8, 0.001), p, q));
    delete a;
    delete b;
}

TEST(ParallelJoin, LineMidOffersTheJoinToTheFacingEnds) {
    for (bool reversed : {false, true}) {
        CEquidistantLine* a = reversed ? LinePair(240, 3000, 0, 0, 0) : LinePair(240, 0, 0, 3000, 0);
        CEquidistantLine* b = LinePair(240, 3300, 0, 6000, 0);
        double d[4] = {1e9, 1e9, 1e9, 1e9};
        AcGePoint3d pt[4];
        const AcGePoint3d o;
        ASSERT_TRUE(CEquidistantCalculate::GetLineMid(*a, *b, 244, AcGeTol(0.8, 0.001), o, o, o, o, d[0],
                                                      pt[0], d[1], pt[1], d[2], pt[2], d[3], pt[3]));
        // The first line's end (its start when stored reversed), the second's start.
        const int firstSlot = reversed ? 0 : 1;
        EXPECT_DOUBLE_EQ(d[firstSlot], 150);
        EXPECT_DOUBLE_EQ(pt[firstSlot].x, 3150);
        EXPECT_EQ(d[1 - firstSlot], 1e9);
        EXPECT_DOUBLE_EQ(d[2], 150);
        EXPECT_EQ(d[3], 1e9);
        delete a;
        delete b;
    }
}

TEST(CentreEnds, MeetingPointsBecomeEndsByTheirReach) {
    using Meeting = Probe::Meeting;
    struct Case {
        const char* name;
        std::vector<double> xs; // meeting points on the centre's line
        double start, end;
        size_t left;
    } cases[] = {
        {"beyond the end, any distance", {5900}, 0, 5900, 0},
        {"130 inside the end: lim 122", {4870}, 0, 5000, 1},
        {"121 inside the end", {4879}, 0, 4879, 0},
        {"two before the start, merged", {-100, -700}, -400, 5000, 0},
        {"the innermost taken keeps the end", {5300, 4950}, 0, 4950, 0},
    };
    for (const Case& c : cases) {
        Records all;
        auto* wall = LinePair(240, 0, 0, 5000, 0);
        all.append(wall);
        all.append(LinePair(240, 0, -1000, 0, 1000));
        std::vector<std::unique_ptr<Meeting>> owned;
        KxArray<Meeting*> points;
        for (double x : c.xs) {
            owned.push_back(std::make_unique<Meeting>(Meeting{true, 1, 0, AcGePoint3d(x, 0, 0)}));
            points.append(owned.back().get());
        }
        Probe::SetEndsLine(all, points, wall);
        EXPECT_DOUBLE_EQ(wall->GetCenterStartPt().x, c.start) << c.name;
        EXPECT_DOUBLE_EQ(wall->GetCenterEndPt().x, c.end) << c.name;
        EXPECT_EQ(static_cast<size_t>(points.length()), c.left) << c.name;
        EXPECT_TRUE(wall->m_Extents.isValidExtents());
    }
    // Of the points taken on one side only the innermost may still divide.
    Records all;
    auto* wall = LinePair(240, 5000, 0, 0, 0); // stored from the larger end
    all.append(wall);
    all.append(LinePair(240, 0, -1000, 0, 1000));
    Meeting far{true, 0, 1, AcGePoint3d(5300, 0, 0)}, inner{true, 0, 1, AcGePoint3d(4950, 0, 0)},
        middle{true, 0, 1, AcGePoint3d(2500, 0, 0)};
    KxArray<Meeting*> points{&far, &inner, &middle};
    Probe::SetEndsLine(all, points, wall);
    EXPECT_EQ(CentreOf(wall), (Centre{240, 0, 0, 4950, 0}));
    EXPECT_FALSE(far.m_bDivide);
    EXPECT_TRUE(inner.m_bDivide);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], &middle);
    const Meeting nearEnd{true, 0, 1, AcGePoint3d(4850, 0, 0)};
    EXPECT_FALSE(Probe::InMiddle(&nearEnd, wall)); // 100 < 120
    EXPECT_TRUE(Probe::InMiddle(&middle, wall));
}

TEST(CentreEnds, ArcEndsTakeTheNearestPointsWithinTheSearchDistance) {
    using Meeting = Probe::Meeting;
    Records all;
    auto* ring = ArcPair(240, 0, 0, 1000, 10, 80);
    all.append(ring);
    all.append(LinePair(240, 0, 0, 3000, 0));
    const double a = Deg(5), b = Deg(8);
    Meeting nearStart{true, 0, 1, AcGePoint3d(1000 * std::cos(a), 1000 * std::sin(a), 0)};
    Meeting nearerStart{true, 0, 1, AcGePoint3d(1000 * std::cos(b), 1000 * std::sin(b), 0)};
    Meeting far{true, 0, 1, AcGePoint3d(-1000, 0, 0)};
    KxArray<Meeting*> points{&far};
    Probe::SetEndsArc(244, all, points, ring);
    EXPECT_NEAR(AngleDeg(ring->m_CenterArc, false), 10, 1e-9);
    EXPECT_FALSE(ring->m_Extents.isValidExtents()); // nothing changed, nothing recomputed
    points = KxArray<Meeting*>{&nearStart, &far, &nearerStart};
    Probe::SetEndsArc(244, all, points, ring);
    EXPECT_NEAR(AngleDeg(ring->m_CenterArc, false), 8, 1e-6);
    EXPECT_NEAR(AngleDeg(ring->m_CenterArc, true), 80, 1e-6);
    EXPECT_TRUE(ring->m_Extents.isValidExtents());
    EXPECT_EQ(points.length(), 2);
}

TEST(Division, LinePiecesBetweenDividingPoints) {
    struct Case {
        std::vector<double> xs;
        std::vector<double> cuts; // where the pieces start and end, the pair's own first
    } cases[] = {
        {{2000, 2008}, {0, 2000, 5000}}, // 8 apart: one point
        {{3000, 1000}, {0, 1000, 3000, 5000}},
        {{2000, 2011}, {0, 2000, 2011, 5000}},
    };
    for (const Case& c : cases) {
        CEquidistantLine* wall = LinePair(240, 0, 0, 5000, 0);
        wall->m_Line1 = AcGeLineSeg3d(AcGePoint3d(0, -120, 0), AcGePoint3d(5000, -120, 0));
        AcArray<AcGePoint3d> points;
        for (double x : c.xs)
            points.append(AcGePoint3d(x, 0, 0));
        Records out;
        Probe::DivideLine(points, wall, out);
        ASSERT_EQ(static_cast<size_t>(out.length()), c.cuts.size() - 2);
        EXPECT_DOUBLE_EQ(wall->GetCenterEndPt().x, c.cuts[1]);
        for (int i = 0; i < out.length(); ++i) {
            EXPECT_EQ(CentreOf(out[i]), (Centre{240, c.cuts[i + 1], 0, c.cuts[i + 2], 0}));
            EXPECT_EQ(static_cast<CEquidistantLine*>(out[i])->m_Line1.startPoint().y, -120);
        }
        delete wall;
    }
}

TEST(Division, ArcPiecesBetweenDividingPointsAlsoAcrossZero) {
    struct Case {
        double from, to;
        std::vector<double> at;
        double ownEnd;
        std::vector<std::pair<double, double>> pieces;
    } cases[] = {
        {0, 180, {120, 60}, 60, {{60, 120}, {120, 180}}},
        {300, 420, {0}, 360, {{0, 60}}},
    };
    for (const Case& c : cases) {
        CEquidistantArc* ring = ArcPair(240, 0, 0, 1000, c.from, c.to);
        AcArray<AcGePoint3d> points;
        for (double a : c.at)
            points.append(AcGePoint3d(1000 * std::cos(Deg(a)), 1000 * std::sin(Deg(a)), 0));
        Records out;
        Probe::DivideArc(points, ring, out);
        EXPECT_NEAR(std::fmod(AngleDeg(ring->m_CenterArc, false), 360), std::fmod(c.from, 360), 1e-6);
        EXPECT_NEAR(ring->m_CenterArc.endAng() * 180 / pairtest::kPi, c.ownEnd, 1e-6);
        ASSERT_EQ(static_cast<size_t>(out.length()), c.pieces.size());
        for (int i = 0; i < out.length(); ++i) {
            const auto* p = static_cast<CEquidistantArc*>(out[i]);
            EXPECT_NEAR(AngleDeg(p->m_CenterArc, false), c.pieces[i].first, 1e-6);
            EXPECT_NEAR(AngleDeg(p->m_CenterArc, true), c.pieces[i].second, 1e-6);
            EXPECT_EQ(p->m_nWidth, 240);
        }
        delete ring;
    }
}

TEST(CentreJoins, UniteChangesNothing) {
    Records lines, arcs;
    lines.append(LinePair(240, 0, 0, 2000, 0));
    lines.append(LinePair(240, 2000.5, 0, 4000, 0));
    arcs.append(ArcPair(240, 0, 0, 1000, 0, 90));
    CEquidistantCalculate::Unite(lines, arcs, AcGeTol(0.8, 0.001), 10);
    ASSERT_EQ(lines.length(), 2);
    EXPECT_EQ(CentreOf(lines[1]), (Centre{240, 2000.5, 0, 4000, 0}));
    EXPECT_EQ(arcs.length(), 1);
}

} // namespace
