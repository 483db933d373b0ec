// The pair search entry on drawings built in code: members drawn as one
// wide polyline, the gathering forms with and without circles, and the
// order in which arcs and lines are searched.

#include "pairs/EquidistantCalculate.h"

#include "PairTestUtil.h"
#include "services/RecogniseSelSet.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using pairtest::Centre;
using pairtest::CentreOf;
using pairtest::Records;

// The bulge is the tangent of a quarter of the arc's angle, so 1 stands for 180 degrees. With 2000
// between its ends, the arc has its centre at (3000, 1000) and a radius of 1000.
AcDbObjectId WidePolyline(kxtest::ScopedDocument& d, double width) {
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(0, 0), 0);
    p->addVertexAt(1, AcGePoint2d(3000, 0), 1); // a half circle up to (3000, 2000)
    p->addVertexAt(2, AcGePoint2d(3000, 2000), 0);
    p->addVertexAt(3, AcGePoint2d(0, 2000), 0);
    p->setConstantWidth(width);
    return d.Add(p, L"WALL");
}

// Keeps every setting except the widths the same for the tests that use it.
CEquidistantCalculate Walls(std::initializer_list<int> widths) {
    CEquidistantCalculate calc;
    calc.SetDistance(0, 1.5, AcArray<int>(widths), 0.5, 1.0, 500.0, 10.0);
    calc.SetJPAngle(0.0);
    return calc;
}

// A polyline is taken when its width lies less than 0.5 from a listed one: 239.51 is 0.49 away
// from 240 and passes, 239.5 is exactly 0.5 away and does not.
TEST(ConstantWidthPolylines, MatchingPolylinesBecomePairsAndLeaveTheIds) {
    struct Case {
        double width;
        bool taken;
    } cases[] = {{240, true}, {239.6, true}, {239.51, true}, {239.5, false}, {200, false}};
    for (const Case& c : cases) {
        kxtest::ScopedDocument d;
        d.Layer(L"WALL");
        const AcDbObjectId line = d.Line(0, -1000, 3000, -1000, L"WALL");
        const AcDbObjectId pline = WidePolyline(d, c.width);
        // The null id is there to show that entries which are no wide polyline, even empty ones,
        // stay in the list and keep their order.
        AcArray<AcDbObjectId> ids{line, pline, AcDbObjectId()};
        Records lines, arcs;
        CEquidistantCalculate::GetConstWidthPolyline(lines, arcs, ids, AcArray<int>{120, 240});
        if (!c.taken) {
            EXPECT_EQ(ids.length(), 3) << c.width;
            EXPECT_TRUE(lines.isEmpty() && arcs.isEmpty()) << c.width;
            continue;
        }
        EXPECT_EQ(ids, (AcArray<AcDbObjectId>{line, AcDbObjectId()})) << c.width;
        ASSERT_EQ(lines.length(), 2) << c.width;
        ASSERT_EQ(arcs.length(), 1) << c.width;
        // The record carries the listed width 240 even when the polyline measures 239.51. The
        // centres run as the polyline was drawn, so the upper one goes from x = 3000 back to 0 and
        // is not put in ascending order.
        EXPECT_EQ(CentreOf(lines[0]), (Centre{240, 0, 0, 3000, 0}));
        EXPECT_EQ(CentreOf(lines[1]), (Centre{240, 3000, 2000, 0, 2000}));
        const auto* l = static_cast<CEquidistantLine*>(lines[0]);
        // Both edges have the centre's own end points; they are not set off by half the width.
        EXPECT_EQ(l->m_Line1.endPoint(), l->m_CenterLine.endPoint());
        EXPECT_EQ(l->m_Line2.startPoint(), l->m_CenterLine.startPoint());
        EXPECT_FALSE(l->m_Extents.isValidExtents());
        const auto* a = static_cast<CEquidistantArc*>(arcs[0]);
        EXPECT_EQ(a->m_nWidth, 240);
        EXPECT_NEAR(a->m_CenterArc.center().distanceTo(AcGePoint3d(3000, 1000, 0)), 0, 1e-9);
        EXPECT_NEAR(a->m_CenterArc.radius(), 1000, 1e-9);
        EXPECT_NEAR(a->m_CenterArc.startPoint().distanceTo(AcGePoint3d(3000, 0, 0)), 0, 1e-9);
        EXPECT_NEAR(a->m_Arc1.endAng(), a->m_CenterArc.endAng(), 1e-12);
    }
}

// A single vertex has the right width but no segment to yield a record. Its id must survive, so
// that the entity is not lost to later steps.
TEST(ConstantWidthPolylines, APolylineThatCannotBeExplodedKeepsItsId) {
    kxtest::ScopedDocument d;
    d.Layer(L"WALL");
    auto* lone = new AcDbPolyline;
    lone->addVertexAt(0, AcGePoint2d(0, 0), 0);
    lone->setConstantWidth(240);
    const AcDbObjectId id = d.Add(lone, L"WALL");
    AcArray<AcDbObjectId> ids{id};
    Records lines, arcs;
    CEquidistantCalculate::GetConstWidthPolyline(lines, arcs, ids, AcArray<int>{240});
    EXPECT_EQ(ids.length(), 1);
    EXPECT_TRUE(lines.isEmpty() && arcs.isEmpty());
    // With no widths listed nothing can match, and the id stays as well.
    CEquidistantCalculate::GetConstWidthPolyline(lines, arcs, ids, AcArray<int>{});
    EXPECT_EQ(ids.length(), 1);
}

// Each test gets a fresh drawing. The two wall lines run in opposite directions, the curve's radii
// differ by 5240 - 5000 = 240, and the decoy would be a good pair but for its layer.
class GatheringDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        d.Layer(L"WALL");
        d.Layer(L"OTHER");
        wall = {d.Line(0, 0, 4000, 0, L"WALL"), d.Line(4000, 240, 0, 240, L"WALL")};
        // A curved wall: an arc edge beside a circle edge of one centre.
        curve = {d.Arc(20000, 0, 5240, 0.2, 0.8, L"WALL"), d.Circle(20000, 0, 5000, L"WALL")};
        // Two concentric circles 120 apart: full turns give no pair.
        rings = {d.Circle(-9000, 0, 1000, L"WALL"), d.Circle(-9000, 0, 1120, L"WALL")};
        decoy = {d.Line(0, 5000, 4000, 5000, L"OTHER"), d.Line(0, 5240, 4000, 5240, L"OTHER")};
    }

    kxtest::ScopedDocument d;
    std::vector<AcDbObjectId> wall, curve, rings, decoy;
};

// Width 120 is listed so that the two rings fit by distance; they stay out only because both are
// full circles.
TEST_F(GatheringDrawing, SelectionAndIdsSeeCirclesTheListFormsDoNot) {
    const CEquidistantCalculate calc = Walls({240, 120});
    CRecogniseSelSet sel;
    CStringArray layers;
    layers.Add(L"WALL");
    sel.SetSelLayers(&layers);
    Records lines, arcs;
    calc.GetDistEntitys(lines, arcs, &sel, false);
    ASSERT_EQ(lines.length(), 1);
    EXPECT_EQ(CentreOf(lines[0]), (Centre{240, 0, 120, 4000, 120}));
    ASSERT_EQ(arcs.length(), 1);
    const auto* ring = static_cast<CEquidistantArc*>(arcs[0]);
    // The centre lies halfway between radii 5000 and 5240. The circle sets no limit of its own, so
    // the arc's angles 0.2 and 0.8 bound the pair.
    EXPECT_DOUBLE_EQ(ring->m_CenterArc.radius(), 5120);
    EXPECT_NEAR(ring->m_CenterArc.startAng(), 0.2, 1e-9);
    EXPECT_NEAR(ring->m_CenterArc.endAng(), 0.8, 1e-9);

    Records idLines, idArcs;
    AcArray<AcDbObjectId> all{wall[0], wall[1], curve[0], curve[1], rings[0], rings[1], decoy[0], decoy[1]};
    calc.GetDistEntitys(idLines, idArcs, all, false);
    EXPECT_EQ(pairtest::Centres(idArcs).size(), 1u);
    // The ids carry no layer filter: the pair on the other layer comes too.
    EXPECT_EQ(idLines.length(), 2);

    Records listLines, listArcs;
    // The circles are handed over in the list of arcs and are not used there. That leaves the arc
    // without a partner, hence no arc pair.
    calc.GetDistEntitys(listLines, listArcs, AcArray<AcDbObjectId>{wall[0], wall[1]},
                        AcArray<AcDbObjectId>{curve[0], curve[1], rings[0]}, AcArray<AcDbObjectId>{});
    EXPECT_EQ(listLines.length(), 1);
    EXPECT_TRUE(listArcs.isEmpty());
}

TEST_F(GatheringDrawing, ArcsOnlyStillGiveAnEmptyLineList) {
    const CEquidistantCalculate calc = Walls({240});
    Records lines, arcs;
    // Results are appended to what the arrays hold. The count of 1 below therefore shows both that
    // this record was kept and that no line pair was added.
    lines.append(pairtest::LinePair(240, 0, 0, 1, 0)); // what the caller held stays
    calc.GetDistEntitys(lines, arcs, AcArray<AcDbObjectId>{curve[0], curve[1]}, false);
    EXPECT_EQ(lines.length(), 1);
    EXPECT_EQ(arcs.length(), 1);

    // Entity arrays: an arc pair of drawing arcs, no circles.
    KxArray<AcDbLine*> noLines;
    KxArray<AcDbArc*> drawnArcs;
    KxArray<AcDbPolyline*> noPolylines;
    // These arcs live on the stack, so the search may only borrow the pointers and must not delete
    // them. The radii differ by 240, and the common span starts at the larger start angle, 0.5.
    AcDbArc inner(AcGePoint3d(0, 0, 0), 1000, 0, std::numbers::pi / 2),
        outer(AcGePoint3d(0, 0, 0), 1240, 0.5, 2);
    drawnArcs.append(&inner);
    drawnArcs.append(&outer);
    Records arrayLines, arrayArcs;
    calc.GetDistEntitys(arrayLines, arrayArcs, noLines, drawnArcs, noPolylines);
    EXPECT_TRUE(arrayLines.isEmpty());
    ASSERT_EQ(arrayArcs.length(), 1);
    EXPECT_NEAR(static_cast<CEquidistantArc*>(arrayArcs[0])->m_CenterArc.startAng(), 0.5, 1e-9);
}

} // namespace
