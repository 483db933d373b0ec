// The line-pair search: dropping, grouping, merging, the removal of short
// pieces between two, candidates, the selection passes, records,
// the union of collinear centres, the removal hook, the containment cleanup
// and the centre snapper.

#include "pairs/CentreSnapper.h"
#include "pairs/EquidistantLineCal.h"
#include "pairs/LineSelection.h"
#include "pairs/PairsState.h"

#include "PairTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kxtest::Seg;
using pairtest::Centre;
using pairtest::Centres;
using pairtest::ListRule;
using pairtest::Records;

class LinePairs : public ::testing::Test {
protected:
    void TearDown() override { kx::pairs::ResetProcessState(); }

    // Runs the search on the segments; the list must come back empty.
    std::vector<Centre> Run(std::initializer_list<AcGeLineSeg3d*> input, const CEquidistantTol& rule,
                            int* count = nullptr) {
        KxArray<AcGeLineSeg3d*> lines;
        for (AcGeLineSeg3d* s : input)
            lines.append(s);
        const int n = CEquidistantLineCal::Cal(pairs, lines, rule);
        EXPECT_TRUE(lines.isEmpty());
        if (count)
            *count = n;
        return Centres(pairs);
    }

    Records pairs;
};

TEST_F(LinePairs, TwoEdgesMakeOneCentreMidwayOverTheirOverlap) {
    int count = 0;
    auto found = Run({Seg(0, 0, 2000, 0), Seg(2000, 200, 0, 200)}, ListRule({200}), &count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (Centre{200, 0, 100, 2000, 100}));
}

TEST_F(LinePairs, DistancesRoundHalfUpBeforeFitting) {
    struct Case {
        double y;
        int width; // 0: none
    } cases[] = {{199.6, 200}, {199.4, 200}, {198.4, 0}, {201.4, 200}, {201.5, 0}};
    for (const Case& c : cases) {
        pairs.DeleteAll();
        auto found = Run({Seg(0, 0, 2000, 0), Seg(0, c.y, 2000, c.y)}, ListRule({200}));
        ASSERT_EQ(found.size(), c.width ? 1u : 0u) << c.y;
        if (c.width) {
            EXPECT_EQ(found[0].width, c.width);
            EXPECT_DOUBLE_EQ(found[0].y1, c.y / 2);
        }
    }
}

TEST_F(LinePairs, OverlapAndCentreLengthLimits) {
    // Overlap 10 makes a candidate, 9.99 none; a centre must be longer than 251.
    struct Case {
        double secondStart;
        size_t records;
    } cases[] = {{1990, 0}, {1990.01, 0}, {1749, 0}, {1748.9, 1}};
    for (const Case& c : cases) {
        pairs.DeleteAll();
        EXPECT_EQ(Run({Seg(0, 0, 2000, 0), Seg(c.secondStart, 200, 4000, 200)}, ListRule({200})).size(),
                  c.records)
            << c.secondStart;
    }
}

TEST_F(LinePairs, ShortSegmentsAreDroppedAndFewerThanTwoAreLeftAlone) {
    EXPECT_TRUE(Run({Seg(0, 0, 9.9, 0), Seg(0, 200, 9.9, 200), Seg(20, 0, 29.9, 0), Seg(0, 400, 3000, 400)},
                    ListRule({200}))
                    .empty());
    KxArray<AcGeLineSeg3d*> one;
    one.append(Seg(0, 0, 3000, 0));
    AcGeLineSeg3d* kept = one[0];
    EXPECT_EQ(CEquidistantLineCal::Cal(pairs, one, ListRule({200})), 0);
    ASSERT_EQ(one.length(), 1);
    EXPECT_EQ(one[0], kept);
    one.DeleteAll();
}

TEST_F(LinePairs, CollinearPiecesMergeWithinTheGap) {
    // Pieces 8 apart along x and 0.3 across merge at the lower piece's y;
    // 12 apart they stay two and make two records.
    auto merged =
        Run({Seg(0, 0.3, 1000, 0.3), Seg(1008, 0, 3000, 0), Seg(0, 240, 3000, 240)}, ListRule({240}));
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0], (Centre{240, 0, 120, 3000, 120}));
    pairs.DeleteAll();
    auto apart = Run({Seg(0, 0, 1000, 0), Seg(1012, 0, 3000, 0), Seg(0, 240, 3000, 240)}, ListRule({240}));
    EXPECT_EQ(apart.size(), 2u);
}

TEST_F(LinePairs, NearlyHorizontalCountsAsHorizontal) {
    const double dy = 3000 * std::tan(pairtest::Deg(0.4));
    auto found = Run({Seg(0, 0, 3000, dy), Seg(0, 240, 3000, 240 + dy)}, ListRule({240}));
    ASSERT_EQ(found.size(), 1u);
    // Flattened to their start y.
    EXPECT_EQ(found[0], (Centre{240, 0, 120, 3000, 120}));
}

TEST_F(LinePairs, ObliquePairIsFoundInItsOwnFrame) {
    const double a = pairtest::Deg(30), c = std::cos(a), s = std::sin(a);
    // Two 3000-long edges at 30 degrees, 240 apart, far from the origin.
    const double ox = 512000, oy = 3300000, nx = -s * 240, ny = c * 240;
    auto found = Run({Seg(ox, oy, ox + 3000 * c, oy + 3000 * s),
                      Seg(ox + nx, oy + ny, ox + nx + 3000 * c, oy + ny + 3000 * s)},
                     ListRule({240}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].width, 240);
    EXPECT_NEAR(found[0].x1, ox + nx / 2, 1e-6);
    EXPECT_NEAR(found[0].y1, oy + ny / 2, 1e-6);
    EXPECT_NEAR(found[0].x2, ox + nx / 2 + 3000 * c, 1e-6);
    EXPECT_NEAR(found[0].y2, oy + ny / 2 + 3000 * s, 1e-6);
}

TEST_F(LinePairs, CollinearCentresOfOneWidthUnite) {
    // A wall broken by a 0.8 gap in both edges: two centres 0.8 apart unite
    // with unite distance 0 (join distance 1.0); of different widths they stay.
    auto united = Run(
        {Seg(0, 0, 2000, 0), Seg(2000.8, 0, 5000, 0), Seg(0, 240, 2000, 240), Seg(2000.8, 240, 5000, 240)},
        ListRule({240}));
    // The edges themselves merge (gap 10), so one record covers all.
    ASSERT_EQ(united.size(), 1u);

    Records centres;
    centres.append(pairtest::LinePair(240, 0, 120, 2000, 120));
    centres.append(pairtest::LinePair(240, 2000.8, 120, 5000, 120));
    centres.append(pairtest::LinePair(200, 5000.5, 120, 7000, 120));
    CEquidistantLineCal::UniteOneGroupLine(centres, AcGeTol(0.8, 0.001), 1.0);
    ASSERT_EQ(centres.length(), 2);
    EXPECT_EQ(pairtest::CentreOf(centres[0]), (Centre{240, 0, 120, 5000, 120}));
    EXPECT_EQ(pairtest::CentreOf(centres[1]).width, 200);
}

TEST_F(LinePairs, ShortPieceBetweenTwoLongerEdgesIsRemoved) {
    // A 300 line midway between two 2000 edges 240 apart pairs with neither;
    // 1100 long (not under half an edge) it stays and takes the pairs.
    auto found =
        Run({Seg(0, 0, 2000, 0), Seg(0, 240, 2000, 240), Seg(800, 120, 1100, 120)}, ListRule({240, 120}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (Centre{240, 0, 120, 2000, 120}));
    pairs.DeleteAll();
    auto kept =
        Run({Seg(0, 0, 2000, 0), Seg(0, 240, 2000, 240), Seg(400, 120, 1500, 120)}, ListRule({240, 120}));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept[0], (Centre{120, 400, 60, 1500, 60}));
}

TEST_F(LinePairs, ThreeLinesGiveOnePairToTheFirst) {
    auto found = Run({Seg(0, 0, 3000, 0), Seg(0, 200, 3000, 200), Seg(0, 400, 3000, 400)}, ListRule({200}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (Centre{200, 0, 100, 3000, 100}));
}

TEST_F(LinePairs, APartitionBesideAWallKeepsItsOwnPair) {
    // A 240 wall and, 120 beyond its upper edge, a 120 partition.
    auto found = Run(
        {Seg(0, 0, 6000, 0), Seg(0, 240, 6000, 240), Seg(1000, 360, 4000, 360), Seg(1000, 480, 4000, 480)},
        ListRule({240, 120}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (Centre{240, 0, 120, 6000, 120}));
    EXPECT_EQ(found[1], (Centre{120, 1000, 420, 4000, 420}));
}

TEST_F(LinePairs, ContainedShortRecordIsRemoved) {
    struct Case {
        double offset;
        int left;
    } cases[] = {{50, 1}, {130, 2}};
    for (const Case& c : cases) {
        Records list;
        list.append(pairtest::LinePair(240, 0, 0, 3000, 0));
        list.append(pairtest::LinePair(240, 1400, c.offset, 1600, c.offset));
        CEquidistantLineCal::RemoveInvalid(list, 241);
        ASSERT_EQ(list.length(), c.left) << c.offset;
        EXPECT_DOUBLE_EQ(list[0]->GetCenterLength(), 3000);
    }
    // A short record held by a shorter one's wide outline removes that one.
    Records list;
    list.append(pairtest::LinePair(240, 100, -115, 100, 115));
    list.append(pairtest::LinePair(600, 0, 0, 200, 0));
    CEquidistantLineCal::RemoveInvalid(list, 241);
    ASSERT_EQ(list.length(), 1);
    EXPECT_EQ(list[0]->m_nWidth, 240);
    // The first containing record in list order decides: here the shorter
    // one, which goes, though the long one after it would have removed the
    // tested record.
    Records three;
    three.append(pairtest::LinePair(240, 1000, 0, 1230, 0));
    three.append(pairtest::LinePair(600, 1100, -100, 1100, 100));
    three.append(pairtest::LinePair(240, 0, 0, 3000, 0));
    CEquidistantLineCal::RemoveInvalid(three, 241);
    ASSERT_EQ(three.length(), 2);
    EXPECT_DOUBLE_EQ(three[0]->GetCenterLength(), 230);
    EXPECT_DOUBLE_EQ(three[1]->GetCenterLength(), 3000);
}

TEST_F(LinePairs, CountIncludesRecordsTheCleanupRemoved) {
    // A 280 centre of a 200..300 range is short (at most 301) and lies in a
    // wall found by an earlier search.
    pairs.append(pairtest::LinePair(240, 0, 120, 6000, 120));
    int count = 0;
    auto found =
        Run({Seg(1000, 0, 1280, 0), Seg(1000, 240, 1280, 240)}, pairtest::RangeRule(200, 300), &count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (Centre{240, 0, 120, 6000, 120}));
}

bool DropAll(KxArray<CEquidistantData*>& list) {
    list.DeleteAll();
    return true;
}
int g_calls = 0;
bool Count(KxArray<CEquidistantData*>&) {
    ++g_calls;
    return false;
}

TEST_F(LinePairs, TheFirstRegisteredHookStaysUntilCleared) {
    EXPECT_FALSE(CEquidistantLineCal::CallRemoveInvalidQj(pairs));
    g_calls = 0;
    CEquidistantLineCal::RegistRemoveInvalidQj(Count);
    CEquidistantLineCal::RegistRemoveInvalidQj(DropAll);
    EXPECT_EQ(Run({Seg(0, 0, 2000, 0), Seg(0, 200, 2000, 200)}, ListRule({200})).size(), 1u);
    EXPECT_EQ(g_calls, 1);
    CEquidistantLineCal::UnRegistRemoveInvalidQj();
    CEquidistantLineCal::RegistRemoveInvalidQj(DropAll);
    // The hook sees the records of earlier searches too.
    EXPECT_TRUE(Run({Seg(0, 0, 2000, 0), Seg(0, 200, 2000, 200)}, ListRule({200})).empty());
}

class RecordingSnapper : public kx::pairs::ICentreSnapper {
public:
    bool PrepareGrid() override {
        ++prepared;
        return grid;
    }
    bool SnapLine(AcGePoint3d& start, AcGePoint3d& end) override {
        ++asked;
        start.y = end.y = std::round(start.y / 100) * 100;
        return asked % 2 == 1; // only every other answer is taken
    }
    bool grid = true;
    int prepared = 0, asked = 0;
};

TEST_F(LinePairs, CentresGoThroughTheSnapperOnlyWhenItHasAGrid) {
    RecordingSnapper snapper;
    EXPECT_EQ(kx::pairs::InstallCentreSnapper(&snapper), nullptr);
    auto found =
        Run({Seg(0, 0, 2000, 0), Seg(0, 240, 2000, 240), Seg(0, 1000, 2000, 1000), Seg(0, 1240, 2000, 1240)},
            ListRule({240}));
    EXPECT_EQ(snapper.prepared, 1);
    EXPECT_EQ(snapper.asked, 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].y1, 100);  // taken
    EXPECT_EQ(found[1].y1, 1120); // refused

    snapper.grid = false;
    pairs.DeleteAll();
    Run({Seg(0, 0, 2000, 0), Seg(0, 240, 2000, 240)}, ListRule({240}));
    EXPECT_EQ(snapper.prepared, 2);
    EXPECT_EQ(snapper.asked, 2);
    kx::pairs::ResetProcessState();
    EXPECT_NE(&kx::pairs::CentreSnapper(), &snapper);
}

TEST_F(LinePairs, InvalidRuleGivesNothing) {
    EXPECT_TRUE(Run({Seg(0, 0, 2000, 0), Seg(0, 200, 2000, 200)}, pairtest::RangeRule(300, 200)).empty());
}

// The selection's fixed limits on candidates built by hand.
using kx::pairs::CandidateList;
using kx::pairs::LineSelection;
using kx::pairs::SuperData;

SuperData Cand(int first, int second, double start, double end) {
    return SuperData{240, first, second, 0.0, 240.0, start, end};
}

TEST(LineSelection, OverlapChecksAndCuts) {
    SuperData p = Cand(0, 1, 0, 1000), q = Cand(0, 2, 960, 3000);
    EXPECT_TRUE(LineSelection::IsNoError({&p, &q}));
    EXPECT_EQ(q.dStart, 1000);
    SuperData inner = Cand(0, 2, 100, 900);
    EXPECT_FALSE(LineSelection::IsNoError({&p, &inner}));
    SuperData shortStick = Cand(0, 2, 500, 1040);
    EXPECT_FALSE(LineSelection::IsNoError({&p, &shortStick})); // sticks out only 40
    SuperData longOverlap = Cand(0, 2, 400, 2000);
    EXPECT_FALSE(LineSelection::IsNoError({&p, &longOverlap})); // overlaps by 600

    SuperData chosen = Cand(0, 1, 1000, 2000), cover = Cand(0, 2, 0, 3000);
    LineSelection::RemoveRepeat(&chosen, &cover);
    EXPECT_EQ(cover.dStart, 2000); // a tie keeps the right part
    EXPECT_EQ(cover.dEnd, 3000);
    SuperData left = Cand(0, 2, 0, 2600);
    LineSelection::RemoveRepeat(&chosen, &left);
    EXPECT_EQ(left.dEnd, 1000);
    SuperData apart = Cand(0, 2, 2000, 3000);
    LineSelection::RemoveRepeat(&chosen, &apart);
    EXPECT_EQ(apart.dStart, 2000);
}

TEST(LineSelection, PartnerTestWeighsFarAgainstNearCover) {
    // Line 1: one far candidate covering 1300, two near ones covering 1000.
    SuperData far = Cand(1, 2, 0, 1300), n1 = Cand(0, 1, 0, 600), n2 = Cand(0, 1, 400, 1000);
    EXPECT_FALSE(LineSelection::IsFitPre({&n1, &n2, &far}, 1));
    far.dEnd = 1200;
    EXPECT_TRUE(LineSelection::IsFitPre({&n1, &n2, &far}, 1));
    SuperData lone = Cand(0, 1, 0, 1000), bigFar = Cand(1, 2, 0, 2900);
    EXPECT_TRUE(LineSelection::IsFitPre({&lone, &bigFar}, 1)); // 2900 <= 3 x 1000
    EXPECT_TRUE(LineSelection::IsFitPre({&bigFar}, 1));

    AcArray<double> starts, ends;
    for (auto [a, b] : {std::pair{0.0, 10.0}, {20.0, 30.0}, {40.0, 50.0}, {5.0, 45.0}})
        LineSelection::AddOverLapedData(a, b, starts, ends);
    ASSERT_EQ(starts.length(), 1);
    EXPECT_EQ(starts[0], 0.0);
    EXPECT_EQ(ends[0], 50.0);
}

} // namespace
