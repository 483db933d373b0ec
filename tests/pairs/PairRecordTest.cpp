// The pair records: spans of line pairs and arc pairs, copies, extents, and
// the records of the older finder that walls and beams carry members in.

#include "pairs/DistArc.h"
#include "pairs/DistLine.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"

#include "PairTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pairtest::Deg;

// Keeps the direction from the first point to the second, so swapping the arguments gives the same
// edge running backwards.
AcGeLineSeg3d S(double x1, double y1, double x2, double y2) {
    return AcGeLineSeg3d(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
}

// The arc is centred on the origin with its zero direction along x. Angles are given in degrees,
// and a start above the end, such as 350 to 10, means an arc that crosses the zero direction.
AcGeCircArc3d A(double r, double startDeg, double endDeg) {
    return AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, r, Deg(startDeg),
                         Deg(endDeg));
}

// Compares x and y only; z goes unchecked.
void ExpectPoint(const AcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// Both records must agree although one has its edges reversed. The short span runs from the larger
// start to the smaller end, 500 to 3000, and the long span from the smaller start to the larger
// end, 0 to 4000. Both lie at y = 120, halfway between the edges, and the overlap is 3000 - 500 =
// 2500.
TEST(EquidistantLine, SpansDoNotDependOnTheEdgesDirections) {
    CEquidistantLine same, reversed;
    same.Set(S(0, 0, 3000, 0), S(500, 240, 4000, 240), 240);
    reversed.Set(S(3000, 0, 0, 0), S(4000, 240, 500, 240), 240);
    for (const CEquidistantLine* r : {&same, &reversed}) {
        EXPECT_TRUE(r->m_bUseX);
        ExpectPoint(r->m_ptShortStart, 500, 120);
        ExpectPoint(r->m_ptShortEnd, 3000, 120);
        ExpectPoint(r->m_ptLongStart, 0, 120);
        ExpectPoint(r->m_ptLongEnd, 4000, 120);
        EXPECT_DOUBLE_EQ(r->m_dOverlapLen, 2500);
        ExpectPoint(r->GetCenterStartPt(), 500, 120);
        ExpectPoint(r->GetCenterEndPt(), 3000, 120);
        EXPECT_EQ(r->m_nWidth, 240);
    }
    // The stored edge itself is turned round, not just the spans: it was given from 3000 to 0 and
    // is kept starting at 0.
    EXPECT_EQ(reversed.m_Line1.startPoint(), AcGePoint3d(0, 0, 0));
}

TEST(EquidistantLine, OverlapBelowOneUnitOrNoneIsReported) {
    struct Case {
        AcGeLineSeg3d second;
        bool overlaps;
        double overlap;
    } cases[] = {
        {S(999.5, 200, 3000, 200), false, 0.5},
        {S(1200, 200, 3000, 200), false, -200}, // the short span runs backwards
        {S(999, 200, 3000, 200), true, 1.0},
    };
    for (const Case& c : cases) {
        CEquidistantLine r;
        r.Set(S(0, 0, 1000, 0), c.second, 200);
        AcGePoint3d ls, le, ss, se;
        EXPECT_EQ(r.GetAllCentPoint(ls, le, ss, se), c.overlaps);
        EXPECT_NEAR(r.m_dOverlapLen, c.overlap, 1e-9);
        // The centre is still built over the short span.
        EXPECT_NEAR(r.GetCenterEndPt().x - r.GetCenterStartPt().x, c.overlap, 1e-9);
    }
}

// With dx = -1000 and dy = 1000 neither axis dominates, and the tie goes to y. The edge therefore
// starts at its lower end (1000, 0); ordering by x would have started it at (0, 1000).
TEST(EquidistantLine, ExactDiagonalIsOrderedByY) {
    CEquidistantLine r;
    r.Set(S(1000, 0, 0, 1000), S(1100, 100, 100, 1100), 141);
    EXPECT_FALSE(r.m_bUseX);
    EXPECT_EQ(r.m_Line1.startPoint(), AcGePoint3d(1000, 0, 0));
    EXPECT_LT(r.GetCenterStartPt().y, r.GetCenterEndPt().y);
}

TEST(EquidistantLine, CentreFormsQueriesAndCopies) {
    CEquidistantLine r;
    r.Set(S(0, 0, 3000, 0), S(500, 240, 4000, 240), 240);
    r.CreateCenterByLong();
    ExpectPoint(r.GetCenterStartPt(), 0, 120);
    ExpectPoint(r.GetCenterEndPt(), 4000, 120);
    // Each end is the mean of the short and the long span: (500 + 0) / 2 = 250 and (3000 + 4000) /
    // 2 = 3500. That it still works after the long form shows that the spans outlive a change of
    // centre.
    r.CreateCenterByMid();
    ExpectPoint(r.GetCenterStartPt(), 250, 120);
    ExpectPoint(r.GetCenterEndPt(), 3500, 120);
    EXPECT_DOUBLE_EQ(r.GetCenterLength(), 3250);

    const AcGeLineSeg3d across = S(1000, -500, 1000, 500), along = S(0, 0, 10, 0);
    EXPECT_TRUE(r.isCenterPerpendicularTo(&across, AcGeContext::gTol));
    EXPECT_FALSE(r.isCenterPerpendicularTo(&along, AcGeContext::gTol));
    AcGePoint3d met;
    ASSERT_TRUE(r.isCenterIntersectWith(&across, met));
    ExpectPoint(met, 1000, 120);
    const AcGeCircArc3d circle = A(100, 0, 360);
    EXPECT_FALSE(r.isCenterIntersectWith(&circle, met)); // a curve of the other kind

    // Extents are filled on request only. They have to be valid here, or the checks on the copies
    // below would prove nothing.
    r.SetExtents();
    ASSERT_TRUE(r.m_Extents.isValidExtents());
    // Copy construction takes the width and the centre but starts with empty extents and a zero
    // overlap. Assignment, further down, carries both across, so the two are not interchangeable.
    const CEquidistantLine copied(r);
    EXPECT_FALSE(copied.m_Extents.isValidExtents());
    EXPECT_EQ(copied.m_nWidth, 240);
    EXPECT_EQ(copied.m_CenterLine.startPoint(), r.m_CenterLine.startPoint());
    EXPECT_EQ(copied.m_dOverlapLen, 0.0);
    const CEquidistantLine fromBase(static_cast<const CEquidistantData*>(&r));
    EXPECT_EQ(fromBase.m_Line2.endPoint(), r.m_Line2.endPoint());
    EXPECT_FALSE(fromBase.m_Extents.isValidExtents());
    CEquidistantLine assigned;
    assigned = r;
    EXPECT_TRUE(assigned.m_Extents.isValidExtents());
    EXPECT_EQ(assigned.m_dOverlapLen, r.m_dOverlapLen);

    // Building a line record from a base pointer depends on the source's kind. An arc source gives
    // nothing: the width stays 0 instead of 99, and the type remains that of a line.
    CEquidistantArc arc;
    arc.m_nWidth = 99;
    const CEquidistantLine fromArc(&arc);
    EXPECT_EQ(fromArc.m_nWidth, 0);
    EXPECT_EQ(fromArc.m_eType, CEquidistantData::EQUIDISTANT_LINE);
}

// All angles are in degrees. The first four are the two edges as drawn, the last four the common
// and the enclosing span expected from them.
struct SpanCase {
    double s1, e1, s2, e2;
    double shortStart, shortEnd, longStart, longEnd;
};

TEST(EquidistantArc, SpansAcrossTheZeroDirection) {
    const SpanCase cases[] = {
        {0, 90, 45, 135, 45, 90, 0, 135},
        {350, 10, 355, 5, 355, 5, 350, 10},
        // Angles compared as numbers: the larger start and the smaller of 370 and 20.
        {350, 10, 5, 20, 350, 20, 5, 10},
    };
    // Ends that pass the zero direction count beyond 360. In the last case the edges are 350 to
    // 370 and 5 to 20, so the long span takes the smaller start 5 and the larger end 370, which
    // reads back as 10.
    for (const SpanCase& c : cases) {
        CEquidistantArc r;
        r.Set(A(1000, c.s1, c.e1), A(1240, c.s2, c.e2), 240);
        EXPECT_DOUBLE_EQ(r.m_CenterArc.radius(), 1120);
        double s, e;
        CEquidistantArc::GetAngle(r.m_CenterArc, s, e);
        EXPECT_NEAR(s, Deg(c.shortStart), 1e-9) << c.s1;
        EXPECT_NEAR(e, Deg(c.shortEnd), 1e-9) << c.s1;
        r.CreateCenterByLong();
        CEquidistantArc::GetAngle(r.m_CenterArc, s, e);
        EXPECT_NEAR(s, Deg(c.longStart), 1e-9) << c.s1;
        EXPECT_NEAR(e, Deg(c.longEnd), 1e-9) << c.s1;
    }
}

TEST(EquidistantArc, CentreLengthExtentsAndQueries) {
    CEquidistantArc r;
    r.Set(A(1000, 0, 90), A(1240, 45, 135), 240);
    // The common span is 45 to 90 degrees at the mean radius 1120, so the length is 1120 times pi
    // / 4, about 880.
    EXPECT_NEAR(r.GetCenterLength(), 1120 * Deg(45), 1e-6);
    r.SetExtents();
    EXPECT_NEAR(r.m_Extents.minPoint().x, 1120 * std::cos(Deg(90)), 1e-6);
    EXPECT_NEAR(r.m_Extents.maxPoint().x, 1120 * std::cos(Deg(45)), 1e-6);
    EXPECT_NEAR(r.m_Extents.maxPoint().y, 1120, 1e-6);
    const AcGeLineSeg3d any = S(0, 0, 5000, 5000);
    const AcGeCircArc3d other = A(1120, 0, 360);
    // The line passes through the arc's centre and so crosses its circle at a right angle, yet the
    // expected answer is false: an arc record does not report perpendicularity.
    EXPECT_FALSE(r.isCenterPerpendicularTo(&any, AcGeContext::gTol));
    EXPECT_FALSE(r.isCenterPerpendicularTo(&other, AcGeContext::gTol));
    // This circle cuts the circle of radius 1120 at (1120, 0) and (0, 1120). Only the second lies
    // on the 45 to 90 degree centre, exactly at its end.
    const AcGeCircArc3d crossing(AcGePoint3d(1120, 1120, 0), AcGeVector3d::kZAxis, 1120);
    AcGePoint3d met;
    EXPECT_TRUE(r.isCenterIntersectWith(&crossing, met));
    EXPECT_NEAR(met.distanceTo(AcGePoint3d(0, 0, 0)), 1120, 1e-6);

    // Averaging works on the angles alone: (45 + 0) / 2 = 22.5 and (90 + 135) / 2 = 112.5, while
    // the radius stays.
    r.CreateCenterByMid();
    EXPECT_DOUBLE_EQ(r.m_CenterArc.radius(), 1120);
    double s, e;
    CEquidistantArc::GetAngle(r.m_CenterArc, s, e);
    EXPECT_NEAR(s, Deg(22.5), 1e-9);
    EXPECT_NEAR(e, Deg(112.5), 1e-9);

    const CEquidistantArc copied(r);
    EXPECT_FALSE(copied.m_Extents.isValidExtents());
    EXPECT_EQ(copied.m_eType, CEquidistantData::EQUIDISTANT_ARC);
    CEquidistantArc assigned;
    assigned = r;
    EXPECT_TRUE(assigned.m_Extents.isValidExtents());
}

TEST(DistRecords, BuildersCutTheMeanCentreToTheCommonSpan) {
    const DistLine line(200, S(0, 0, 10, 0), S(2, 200, 12, 200));
    ExpectPoint(line.m_CenterLine.startPoint(), 2, 100);
    ExpectPoint(line.m_CenterLine.endPoint(), 10, 100);
    DistLine copy(line);
    // The copy must have kept both edges, since each form is worked out from them: the mean gives
    // 1 to 11, and the long form then reaches 0 to 12, which the mean centre alone could not
    // supply.
    copy.CreateCenterByMid();
    ExpectPoint(copy.m_CenterLine.startPoint(), 1, 100);
    ExpectPoint(copy.m_CenterLine.endPoint(), 11, 100);
    copy.CreateCenterByLong();
    ExpectPoint(copy.m_CenterLine.startPoint(), 0, 100);
    ExpectPoint(copy.m_CenterLine.endPoint(), 12, 100);

    const AcGeCircArc3d first = A(1000, 0, 90);
    AcGeCircArc3d second = A(1200, 0, 90);
    // Turned by 0.1 radians, the second arc shares 0.1 to pi / 2 with the first, and together they
    // cover 0 to pi / 2 + 0.1.
    second.setAngles(0.1, pairtest::kPi / 2 + 0.1);
    const DistArc arc(200, first, second);
    EXPECT_DOUBLE_EQ(arc.m_CenterArc.radius(), 1100);
    EXPECT_NEAR(arc.m_CenterArc.startAng(), 0.1, 1e-12);
    EXPECT_NEAR(arc.m_CenterArc.endAng(), pairtest::kPi / 2, 1e-12);
    double s, e;
    arc.GetLongAngle(s, e);
    EXPECT_NEAR(s, 0.0, 1e-12);
    EXPECT_NEAR(e, pairtest::kPi / 2 + 0.1, 1e-12);
}

TEST(DistRecords, CarriersKeepOneWidthAndDieThroughTheBase) {
    // Walls and beams fill empty records and read them back through the base.
    std::unique_ptr<DistData> line = std::make_unique<DistLine>();
    // Both records are deleted through a DistData pointer, which needs a virtual destructor in the
    // base.
    std::unique_ptr<DistData> arc = std::make_unique<DistArc>();
    EXPECT_EQ(line->m_nType, DistData::DIST_LINE);
    EXPECT_EQ(arc->m_nType, DistData::DIST_ARC);
    line->m_nWidth = 240;
    // Written through the derived type and read through the base. A second m_nWidth declared in
    // DistArc would hide the base field and make the next check fail.
    static_cast<DistArc*>(arc.get())->m_nWidth = 180;
    EXPECT_EQ(arc->m_nWidth, 180);
    static_cast<DistLine*>(line.get())->m_CenterLine.set(AcGePoint3d(0, 0, 0), AcGePoint3d(5000, 0, 0));
    EXPECT_DOUBLE_EQ(line->GetCenter()->length(0, 1), 5000);
    static_cast<DistArc*>(arc.get())->m_CenterArc = A(2000, 0, 90);
    EXPECT_EQ(static_cast<const AcGeCircArc3d*>(arc->GetCenter())->radius(), 2000);
}

} // namespace
