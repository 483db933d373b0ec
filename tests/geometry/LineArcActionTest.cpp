#include "geometry/LineArcAction.h"

#include "tests/support/Shapes.h"
#include "db/AcDbArc.h"
#include "ge/AcGeLine3d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
using kxtest::MakePolyline;

TEST(Orientation, SignedAreaOfRings) {
    const AcArray<AcGePoint2d> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const AcArray<AcGePoint2d> reversed = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    const AcArray<AcGePoint3d> raised = {{0, 0, 5}, {10, 0, -3}, {10, 10, 0}, {0, 10, 1}};
    EXPECT_EQ(CLineArcAction::AreaOfPolygon(square), 100);
    EXPECT_EQ(CLineArcAction::AreaOfPolygon(reversed), -100);
    EXPECT_EQ(CLineArcAction::AreaOfPolygon(raised), 100); // z plays no part
    EXPECT_TRUE(CLineArcAction::IsConterClock(square));
    EXPECT_TRUE(CLineArcAction::IsClockWise(reversed));
    EXPECT_FALSE(CLineArcAction::IsClockWise(raised));

    const AcArray<AcGePoint2d> two = {{0, 0}, {10, 0}};
    const AcArray<AcGePoint3d> flat = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    EXPECT_EQ(CLineArcAction::AreaOfPolygon(two), 0);
    EXPECT_TRUE(CLineArcAction::IsClockWise(two)); // area 0 counts as clockwise
    EXPECT_TRUE(CLineArcAction::IsClockWise(flat));
}

TEST(Orientation, Polylines) {
    struct Case {
        std::vector<kxtest::Vtx> v;
        bool ccw;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0.5}}, true},
        {{{0, 0, 0}, {10, 0, -1}}, false},
        {{{0, 0, 0}, {10, 0, 0}}, true},
        {{{0, 0, 0.0000005}, {10, 0, -1}}, false}, // a bulge below 1e-6 does not count
        {{}, true},
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true},
        {{{0, 0, 1}, {10, 10, 1}, {10, 0, 1}}, false}, // three or more: bulges ignored
    };
    for (const Case& c : cases) {
        auto pline = MakePolyline(c.v, true);
        EXPECT_EQ(CLineArcAction::IsConterClock(pline.get()), c.ccw) << c.v.size();
        EXPECT_EQ(CLineArcAction::IsClockWise(pline.get()), !c.ccw) << c.v.size();
    }
}

TEST(Extend, SegmentsAndArcs) {
    AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    EXPECT_TRUE(CLineArcAction::ExtendGeLine(&seg, 2));
    EXPECT_EQ(seg.startPoint(), AcGePoint3d(-2, 0, 0));
    EXPECT_EQ(seg.endPoint(), AcGePoint3d(12, 0, 0));
    EXPECT_TRUE(CLineArcAction::ExtendGeLine(&seg, -3));
    EXPECT_TRUE(seg.startPoint().isEqualTo(AcGePoint3d(1, 0, 0), AcGeTol(1e-12, 1e-12)));
    EXPECT_TRUE(seg.endPoint().isEqualTo(AcGePoint3d(9, 0, 0), AcGeTol(1e-12, 1e-12)));

    // No direction to lengthen along: kept as it is.
    AcGeLineSeg3d dot(AcGePoint3d(4, 4, 0), AcGePoint3d(4, 4, 0));
    EXPECT_FALSE(CLineArcAction::ExtendGeLine(&dot, 2));
    EXPECT_EQ(dot.startPoint(), AcGePoint3d(4, 4, 0));
    EXPECT_EQ(dot.endPoint(), AcGePoint3d(4, 4, 0));

    AcGeCircArc3d arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 100, 1, 2);
    EXPECT_TRUE(CLineArcAction::ExtendGeArc(&arc, 10));
    EXPECT_NEAR(arc.startAng(), 1 - kPi / 36, 1e-12); // 10 / 100 is capped at 5 degrees
    EXPECT_NEAR(arc.endAng(), 2 + kPi / 36, 1e-12);
    EXPECT_NEAR(arc.startAng(), 0.9127, 1e-4);

    AcGeCircArc3d small(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1000, 1, 2);
    EXPECT_TRUE(CLineArcAction::ExtendGeArc(&small, 10));
    EXPECT_NEAR(small.startAng(), 0.99, 1e-12);

    AcGeCircArc3d nearlyWhole(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 100, 0.05,
                              6.25);
    EXPECT_FALSE(CLineArcAction::ExtendGeArc(&nearlyWhole, 10));
    EXPECT_EQ(nearlyWhole.startAng(), 0.05);
    EXPECT_EQ(nearlyWhole.endAng(), 6.25);

    // Passing angle 0 keeps the same arc, wrapped.
    AcGeCircArc3d acrossZero(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 100, 0.05, 1);
    EXPECT_TRUE(CLineArcAction::ExtendGeArc(&acrossZero, 10));
    EXPECT_NEAR(acrossZero.startPoint().x, 100 * std::cos(0.05 - kPi / 36), 1e-9);
    EXPECT_NEAR(acrossZero.startPoint().y, 100 * std::sin(0.05 - kPi / 36), 1e-9);
    EXPECT_NEAR(acrossZero.endAng() - acrossZero.startAng(), 0.95 + kPi / 18, 1e-12);

    EXPECT_TRUE(CLineArcAction::ExtendGeCurve(&seg, 1));
    EXPECT_TRUE(CLineArcAction::ExtendGeCurve(&small, 1));
    AcGeLine3d unbounded;
    EXPECT_FALSE(CLineArcAction::ExtendGeCurve(&unbounded, 1));
    EXPECT_FALSE(CLineArcAction::ExtendGeCurve(nullptr, 1));
}

TEST(ArcConversion, PlanArcFromA2dArc) {
    // Clockwise from (10, 0) to (0, 10): three quarters, counter-clockwise from pi/2 to 0.
    const AcGeCircArc2d cw(AcGePoint2d(10, 0), AcGePoint2d(0, -10), AcGePoint2d(0, 10));
    ASSERT_TRUE(cw.isClockWise());
    AcGeCircArc3d out(AcGePoint3d(5, 5, 5), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1);
    CLineArcAction::TransArc2dTo3d(cw, out);
    EXPECT_NEAR(out.center().x, 0, 1e-12);
    EXPECT_EQ(out.center().z, 0);
    EXPECT_NEAR(out.radius(), 10, 1e-12);
    EXPECT_NEAR(out.startAng(), kPi / 2, 1e-12);
    EXPECT_NEAR(out.endAng(), 2 * kPi, 1e-12);

    AcDbArc db;
    CLineArcAction::TransArc2dTo3d(cw, db);
    EXPECT_NEAR(db.startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(db.endAngle(), 0, 1e-12);
    EXPECT_NEAR(db.radius(), 10, 1e-12);

    const AcGeCircArc2d ccw(AcGePoint2d(110, 50), 10, 0, kPi / 2);
    CLineArcAction::TransArc2dTo3d(ccw, out);
    EXPECT_NEAR(out.center().x, 110, 1e-12);
    EXPECT_NEAR(out.center().y, 50, 1e-12);
    EXPECT_NEAR(out.startAng(), 0, 1e-12);
    EXPECT_NEAR(out.endAng(), kPi / 2, 1e-12);
}

} // namespace
