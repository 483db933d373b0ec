// The arc-pair search: tiny arcs dropped, arcs grouped by centre, arcs of
// one circle merged, and concentric arcs paired by width and overlap.

#include "pairs/EquidistantArcCal.h"

#include "PairTestUtil.h"

#include <gtest/gtest.h>

struct EquidistantArcCalProbe {
    static bool IsUnited(double& s, double& e, double s2, double e2, double g) {
        return CEquidistantArcCal::IsUnited(s, e, s2, e2, g);
    }
};

namespace {

using kxtest::Arc;
using pairtest::Deg;
using pairtest::ListRule;
using pairtest::Records;

struct Found {
    int width;
    double radius, startDeg, endDeg;
};

std::vector<Found> Search(std::initializer_list<AcGeCircArc3d*> input, const CEquidistantTol& rule,
                          int* count = nullptr) {
    KxArray<AcGeCircArc3d*> arcs;
    for (AcGeCircArc3d* a : input)
        arcs.append(a);
    Records pairs;
    const int n = CEquidistantArcCal::Cal(pairs, arcs, rule);
    EXPECT_TRUE(arcs.isEmpty());
    if (count)
        *count = n;
    std::vector<Found> out;
    for (CEquidistantData* d : pairs) {
        const auto* arc = static_cast<CEquidistantArc*>(d);
        double s, e;
        CEquidistantArc::GetAngle(arc->m_CenterArc, s, e);
        out.push_back(
            {d->m_nWidth, arc->m_CenterArc.radius(), s * 180 / pairtest::kPi, e * 180 / pairtest::kPi});
    }
    return out;
}

TEST(ArcPairs, ConcentricArcsAtAWidthPairOverTheirCommonSpan) {
    int count = 0;
    auto found = Search({Arc(0, 0, 1000, 0, 90), Arc(0, 0, 1240, 45, 135)}, ListRule({240}), &count);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(found[0].width, 240);
    EXPECT_DOUBLE_EQ(found[0].radius, 1120);
    EXPECT_NEAR(found[0].startDeg, 45, 1e-9);
    EXPECT_NEAR(found[0].endDeg, 90, 1e-9);

    EXPECT_TRUE(Search({Arc(0, 0, 1000, 0, 40), Arc(0, 0, 1240, 45, 135)}, ListRule({240})).empty());
    EXPECT_TRUE(Search({Arc(0, 0, 1000, 0, 90), Arc(5000, 0, 1240, 45, 135)}, ListRule({240})).empty());
    // Two full turns make a centre that starts where it ends: discarded.
    EXPECT_TRUE(Search({Arc(0, 0, 1000, 0, 360), Arc(0, 0, 1240, 0, 360)}, ListRule({240})).empty());
}

TEST(ArcPairs, TinyArcsAreDroppedButCirclesStay) {
    // A chord of 9.9 on radius 1000.
    const double tiny = 2 * std::asin(9.9 / 2000) * 180 / pairtest::kPi;
    EXPECT_TRUE(Search({Arc(0, 0, 1000, 10, 10 + tiny), Arc(0, 0, 1240, 0, 90)}, ListRule({240})).empty());
    auto withCircle = Search({Arc(0, 0, 1000, 0, 360), Arc(0, 0, 1240, 30, 60)}, ListRule({240}));
    ASSERT_EQ(withCircle.size(), 1u);
    EXPECT_NEAR(withCircle[0].startDeg, 30, 1e-9);
    EXPECT_NEAR(withCircle[0].endDeg, 60, 1e-9);
}

TEST(ArcPairs, ArcsOfOneCircleMergeAcrossSmallGaps) {
    // Unite distance 40: gap 41 / 1000 rad, about 2.35 degrees; the gap is 2.
    struct Case {
        double secondRadius;
        bool merged;
    } cases[] = {{1000.8, true}, {1001.2, false}};
    for (const Case& c : cases) {
        auto found =
            Search({Arc(0, 0, 1000, 0, 90), Arc(0, 0, c.secondRadius, 92, 180), Arc(0, 0, 1240, 10, 170)},
                   ListRule({240}, 40));
        ASSERT_EQ(found.size(), 1u) << c.secondRadius;
        // Merged, the edge covers 0..180 and the pair the whole outer arc.
        EXPECT_NEAR(found[0].startDeg, 10, 1e-9);
        EXPECT_NEAR(found[0].endDeg, c.merged ? 170 : 90, 1e-9) << c.secondRadius;
    }
}

TEST(ArcPairs, FirstFittingPartnerInGroupOrderWins) {
    // The group is the later arcs in list order, then the first arc.
    auto found =
        Search({Arc(0, 0, 1000, 0, 90), Arc(0, 0, 1240, 0, 90), Arc(0, 0, 1480, 0, 90)}, ListRule({240}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_DOUBLE_EQ(found[0].radius, (1240.0 + 1480.0) / 2);
}

TEST(ArcPairs, InvalidRuleOrTooFewArcsLeaveTheArcs) {
    KxArray<AcGeCircArc3d*> arcs;
    arcs.append(Arc(0, 0, 1000, 0, 90));
    arcs.append(Arc(0, 0, 1240, 0, 90));
    Records pairs;
    EXPECT_EQ(CEquidistantArcCal::Cal(pairs, arcs, pairtest::RangeRule(300, 200)), 0);
    EXPECT_EQ(arcs.length(), 2);
    arcs.DeleteAll();
    arcs.append(Arc(0, 0, 1000, 0, 90));
    EXPECT_EQ(CEquidistantArcCal::Cal(pairs, arcs, ListRule({240})), 0);
    EXPECT_EQ(arcs.length(), 1);
    arcs.DeleteAll();
    EXPECT_TRUE(pairs.isEmpty());
}

TEST(ArcPairs, UnionOfSpansAcrossTheZeroDirection) {
    struct Case {
        double s, e, s2, e2;
        bool united;
        double us, ue;
    } cases[] = {
        {30, 90, 10, 29, true, 10, 90},    // before, within the gap
        {30, 90, 10, 20, false, 30, 90},   // before, apart
        {30, 90, 10, 60, true, 10, 90},    // overlaps the start
        {30, 90, 91, 120, true, 30, 120},  // after, within the gap
        {30, 90, 40, 60, true, 30, 90},    // inside
        {350, 370, 5, 15, true, 350, 375}, // reaches the end a turn on
        {5, 15, 340, 364, true, -20, 15},  // ends a turn before the start
        {10, 300, 250, 400, true, 0, 360}, // more than a turn: the circle
    };
    for (const Case& c : cases) {
        double s = Deg(c.s), e = Deg(c.e);
        EXPECT_EQ(EquidistantArcCalProbe::IsUnited(s, e, Deg(c.s2), Deg(c.e2), Deg(2)), c.united)
            << c.s << " " << c.s2;
        EXPECT_NEAR(s, Deg(c.us), 1e-9) << c.s << " " << c.s2;
        EXPECT_NEAR(e, Deg(c.ue), 1e-9) << c.s << " " << c.s2;
    }
}

TEST(ArcPairs, ChainedMergesAcrossTheZeroDirectionKeepTheWholeSpan) {
    // 7..15 takes 357..5 a turn before it, then 350..358 overlapping that;
    // the merged edge spans 350..15 and pairs with the outer arc over all of it.
    auto found = Search({Arc(0, 0, 1000, 357, 365), Arc(0, 0, 1000, 7, 15), Arc(0, 0, 1000, 350, 358),
                         Arc(0, 0, 1240, 330, 380)},
                        ListRule({240}, 40));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].startDeg, 350, 1e-6);
    EXPECT_NEAR(found[0].endDeg, 15, 1e-6);
}

TEST(ArcPairs, CirclePairsWithAnArcOverTheArcsSpan) {
    auto found = Search({Arc(0, 0, 1240, 30, 60), Arc(0, 0, 1000, 0, 360)}, ListRule({240}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].startDeg, 30, 1e-9);
    EXPECT_NEAR(found[0].endDeg, 60, 1e-9);
}

} // namespace
