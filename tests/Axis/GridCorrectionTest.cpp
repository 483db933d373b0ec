// The grid correction on axis lists made by hand: grouping and pairing,
// whole positions along dimension chains and from the measured spacing,
// exact perpendicularity, the limit of 5 on a move, the numbering of the
// groups and the split of a pair into connected parts.

#include "Axis/AxisAdjustManage.h"

#include "tests/Axis/AxisTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

using kxtest::AxisLists;
using kxtest::AxisTest;

constexpr double kDegree = std::numbers::pi / 180;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

AcGeVector3d Dir(double degrees) {
    return AcGeVector3d(std::cos(degrees * kDegree), std::sin(degrees * kDegree), 0);
}

AcGePoint3d At(const AcGeVector3d& u, double s, const AcGeVector3d& n, double t) {
    return AcGePoint3d::kOrigin + u * s + n * t;
}

double Distance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b);
}

// The cross product's z of two plan directions: zero when parallel.
double Skew(const AcGeVector3d& a, const AcGeVector3d& b) {
    return (a.x * b.y - a.y * b.x) / (a.length() * b.length());
}

AcGeVector3d DirectionOf(const AxisLineData* line) {
    return line->ptEnd - line->ptStart;
}

class GridCorrection : public AxisTest {
protected:
    AxisLists g;
};

// An orthogonal grid as drawn on a site plan: the rows run at 0.004 degree,
// the columns deviate 0.005 degree from their perpendicular; the rows are
// dimensioned 3600 and 3000 where they measure 3601.7 and 2998.2, the
// columns 3600 each where they measure 3604, 3602 and 3594.
TEST_F(GridCorrection, AnOrthogonalGridGoesToWholePositionsExactlyPerpendicular) {
    const AcGeVector3d u = Dir(0.004), n = Dir(90.004), w = Dir(90.009);
    const double rows[] = {0, 3601.7, 6599.9};
    const wchar_t* rowNames[] = {L"A", L"B", L"C"};
    AxisData* row[3];
    for (int i = 0; i < 3; ++i) {
        row[i] =
            g.Axis(AXIS_LINE_HORIZONTAL, At(u, -1500, n, rows[i]), At(u, 12300, n, rows[i]), rowNames[i]);
        row[i]->pStartSymbol = kxtest::Bubble(0, 0, rowNames[i]);
        g.symbols.append(row[i]->pStartSymbol);
    }
    const double columns[] = {0, 3604, 7206, 10800};
    const wchar_t* columnNames[] = {L"1", L"2", L"3", L"4"};
    AxisData* column[4];
    for (int i = 0; i < 4; ++i) {
        const AcGePoint3d foot = At(u, columns[i], n, 0);
        column[i] = g.Axis(AXIS_LINE_VERTICAL, foot - w * 1500, foot + w * 8700, columnNames[i]);
        column[i]->pStartSymbol = kxtest::Bubble(0, 0, columnNames[i]);
        g.symbols.append(column[i]->pStartSymbol);
    }
    g.Tie(DIMENSION_ALONG_Y, row[0], row[1], 3600);
    g.Tie(DIMENSION_ALONG_Y, row[1], row[2], 3000);
    for (int i = 0; i < 3; ++i)
        g.Tie(DIMENSION_ALONG_X, column[i], column[i + 1], 3600);

    EXPECT_TRUE(CAxisAdjustManage::Adjust(g.axes, g.dims)); // one pair, nothing to place

    // Rows: whole positions along the chain, parallel to the base row at 0.004
    // degree (never snapped to the x axis), moved across it only.
    const std::int32_t rowPos[] = {0, 3600, 6600};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const AxisLineData* l = row[i]->pLine;
        EXPECT_EQ(l->nIntPos, rowPos[i]);
        EXPECT_EQ(l->nOrder, i);
        EXPECT_EQ(l->nGroup, 0);
        EXPECT_EQ(l->nFixed, 1);
        EXPECT_EQ(l->nBaseLine, i == 0 ? 1 : 0);
        EXPECT_EQ(l->nAdjusted, i == 0 ? 0 : 1);
        EXPECT_LT(Distance(l->ptStart, At(u, -1500, n, rowPos[i])), 1e-8);
        EXPECT_LT(Distance(l->ptEnd, At(u, 12300, n, rowPos[i])), 1e-8);
        EXPECT_NEAR(Skew(DirectionOf(l), u), 0, 1e-12);
        EXPECT_EQ(l->segLine.startPoint(), l->ptStart);
        EXPECT_EQ(l->ptOrgStart, At(u, -1500, n, rows[i])); // the gathered ends stay
    }
    // Columns: the base stays as drawn; the others exactly perpendicular to
    // the base row, except the one 6 off its whole position, which keeps its
    // drawn ends but records the position.
    const std::int32_t columnPos[] = {0, 3600, 7200, 10800};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const AxisLineData* l = column[i]->pLine;
        EXPECT_EQ(l->nIntPos, columnPos[i]);
        EXPECT_EQ(l->nOrder, i);
        EXPECT_EQ(l->nGroup, 1);
        EXPECT_EQ(l->nFixed, 1);
        EXPECT_EQ(l->nBaseLine, i == 0 ? 1 : 0);
        const bool moves = i == 1 || i == 3;
        EXPECT_EQ(l->nAdjusted, moves ? 1 : 0);
        if (moves) {
            EXPECT_NEAR(DirectionOf(l).dotProduct(u) / DirectionOf(l).length(), 0, 1e-12);
            EXPECT_NEAR((l->ptStart - AcGePoint3d::kOrigin).dotProduct(u), columnPos[i], 1e-8);
        } else {
            EXPECT_EQ(l->ptStart, l->ptOrgStart);
            EXPECT_EQ(l->ptEnd, l->ptOrgEnd);
        }
    }
    // Axis 2 moved 4 at its foot, 4.13 and 3.24 at its ends.
    EXPECT_NEAR(Distance(column[1]->pLine->ptStart, column[1]->pLine->ptOrgStart),
                4 + 1500 * std::sin(0.005 * kDegree), 1e-6);
}

TEST_F(GridCorrection, WholePositionsFromDimensionsAndFromTheSpacing) {
    struct Case {
        const char* name;
        std::vector<double> xs;   // vertical axes, the base first
        std::vector<double> dims; // between neighbours in x order, 0 for none
        std::vector<std::int32_t> positions;
    };
    const Case cases[] = {
        {"3599.5 rounds up", {0, 3599.5}, {3599.5}, {0, 3600}},
        {"3599.49 rounds down", {0, 3599.49}, {3599.49}, {0, 3599}},
        {"a chain whatever the spacing", {0, 3601.7, 6599.9}, {3600, 3000}, {0, 3600, 6600}},
        {"the spacing after a neighbour at 3600", {0, 3600, 6599.6}, {0, 0}, {0, 3600, 6600}},
        {"1200.4 before the base", {0, -1200.4}, {0}, {0, -1200}},
        {"1200.5 before the base", {0, -1200.5}, {0}, {0, -1201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxisLists lists;
        auto group = std::make_unique<AxisGroupData>();
        std::vector<AxisData*> byX;
        for (double x : c.xs) {
            AxisData* a = lists.Axis(AXIS_LINE_VERTICAL, x, 0, x, 5000);
            group->arrAxis.append(a);
            byX.push_back(a);
        }
        std::sort(byX.begin(), byX.end(),
                  [](AxisData* a, AxisData* b) { return a->pLine->dPos < b->pLine->dPos; });
        for (std::size_t i = 0; i < c.dims.size(); ++i)
            if (c.dims[i] > 0)
                lists.Tie(DIMENSION_ALONG_X, byX[i], byX[i + 1], c.dims[i]);
        group->ptBase = P(0, 0);
        group->vecDir = AcGeVector3d(0, 1, 0);
        group->lineMeasure.set(P(0, 0), AcGeVector3d(1, 0, 0));
        ASSERT_TRUE(CAxisAdjustManage::CalGroupIntPos(group.get()));
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const AxisLineData* l = lists.axes[AXIS_LINE_VERTICAL][static_cast<int>(i)]->pLine;
            EXPECT_EQ(l->nIntPos, c.positions[i]) << i;
            EXPECT_NEAR(l->ptStart.x, c.positions[i], 1e-9) << i; // every move here is under 5
        }
    }
}

TEST_F(GridCorrection, OrderSidesAndTheLimitOfAMove) {
    // Measured towards -X: ordered from the larger x, positions negative.
    {
        AxisLists lists;
        AxisGroupData group;
        for (double x : {0.0, 3600.0, 7200.0})
            group.arrAxis.append(lists.Axis(AXIS_LINE_VERTICAL, x, 0, x, 5000));
        group.lineMeasure.set(P(0, 0), AcGeVector3d(-1, 0, 0));
        group.vecDir = AcGeVector3d(0, 1, 0);
        ASSERT_TRUE(CAxisAdjustManage::CalGroupIntPos(&group));
        EXPECT_EQ(group.nBaseIndex, 2);
        EXPECT_EQ(group.arrAxis[0]->pLine->ptStart.x, 7200);
        const AxisLineData* middle = lists.axes[AXIS_LINE_VERTICAL][1]->pLine;
        EXPECT_EQ(middle->nOrder, 1);
        EXPECT_EQ(middle->nIntPos, -3600);
        EXPECT_EQ(middle->nAdjusted, 0);
        EXPECT_EQ(lists.axes[AXIS_LINE_VERTICAL][2]->pLine->nOrder, 0);
    }
    // On the base axis's side of a shared dimension: the base's position,
    // not moved although drawn 2 beside it.
    {
        AxisLists lists;
        AxisGroupData group;
        AxisData* base = lists.Axis(AXIS_LINE_VERTICAL, 0, 0, 0, 5000);
        AxisData* beside = lists.Axis(AXIS_LINE_VERTICAL, 2, 0, 2, 5000);
        AxisData* far = lists.Axis(AXIS_LINE_VERTICAL, 3601, 0, 3601, 5000);
        DimensionData* d = lists.Tie(DIMENSION_ALONG_X, base, far, 3600);
        d->arrAxisA.append(beside);
        beside->arrDimension.append(d);
        group.arrAxis = kxtest::ArrayOf<AxisData>({base, beside, far});
        group.lineMeasure.set(P(0, 0), AcGeVector3d(1, 0, 0));
        group.vecDir = AcGeVector3d(0, 1, 0);
        ASSERT_TRUE(CAxisAdjustManage::CalGroupIntPos(&group));
        EXPECT_EQ(beside->pLine->nIntPos, 0);
        EXPECT_EQ(beside->pLine->ptStart.x, 2);
        EXPECT_EQ(far->pLine->nIntPos, 3600);
        EXPECT_EQ(far->pLine->ptStart.x, 3600);
    }
    // 4.9 off moves; a start 5.1 off keeps the line as drawn though its end
    // would move 4, and the position is recorded all the same.
    {
        AxisLists lists;
        AxisGroupData group;
        AxisData* base = lists.Axis(AXIS_LINE_VERTICAL, 0, 0, 0, 5000);
        AxisData* near = lists.Axis(AXIS_LINE_VERTICAL, 3604.9, 0, 3604.9, 5000);
        AxisData* crooked = lists.Axis(AXIS_LINE_VERTICAL, 7205.1, 0, 7204, 5000);
        lists.Tie(DIMENSION_ALONG_X, base, near, 3600);
        lists.Tie(DIMENSION_ALONG_X, near, crooked, 3600);
        group.arrAxis = kxtest::ArrayOf<AxisData>({base, near, crooked});
        group.lineMeasure.set(P(0, 0), AcGeVector3d(1, 0, 0));
        group.vecDir = AcGeVector3d(0, 1, 0);
        ASSERT_TRUE(CAxisAdjustManage::CalGroupIntPos(&group));
        EXPECT_EQ(near->pLine->nAdjusted, 1);
        EXPECT_NEAR(near->pLine->ptEnd.x, 3600, 1e-9);
        EXPECT_EQ(crooked->pLine->nAdjusted, 0);
        EXPECT_EQ(crooked->pLine->nIntPos, 7200);
        EXPECT_EQ(crooked->pLine->ptStart, P(7205.1, 0));
    }
    // A group of one is left alone.
    AxisLists lists;
    AxisGroupData one;
    one.arrAxis.append(lists.Axis(AXIS_LINE_VERTICAL, 3, 0, 3, 5000));
    EXPECT_FALSE(CAxisAdjustManage::CalGroupIntPos(&one));
}

// The final check undoes a move beyond 5 at either end, keeps the other
// lines' moves and forgets moves of nothing.
TEST_F(GridCorrection, TheCheckUndoesOnlyTheMovesBeyondTheLimit) {
    AxisLists lists;
    AxisGroupData group;
    AxisData* far = lists.Axis(AXIS_LINE_VERTICAL, 0, 0, 0, 5000);
    AxisData* kept = lists.Axis(AXIS_LINE_VERTICAL, 3600, 0, 3600, 5000);
    AxisData* still = lists.Axis(AXIS_LINE_VERTICAL, 7200, 0, 7200, 5000);
    for (AxisData* a : {far, kept, still}) {
        group.arrAxis.append(a);
        a->pLine->nAdjusted = 1;
    }
    far->pLine->ptStart = P(3, 0);
    far->pLine->ptEnd = P(5.1, 5000);
    far->pLine->segLine.set(far->pLine->ptStart, far->pLine->ptEnd);
    kept->pLine->ptStart = P(3603, 0);
    kept->pLine->ptEnd = P(3605, 5000);
    CAxisAdjustManage::CheckGroupAdjust(&group);
    EXPECT_EQ(far->pLine->nAdjusted, 0);
    EXPECT_EQ(far->pLine->ptEnd, P(0, 5000));
    EXPECT_EQ(far->pLine->segLine.startPoint(), P(0, 0));
    EXPECT_EQ(kept->pLine->nAdjusted, 1);
    EXPECT_EQ(kept->pLine->ptEnd, P(3605, 5000));
    EXPECT_EQ(still->pLine->nAdjusted, 0);
}

TEST_F(GridCorrection, ObliqueAxesJoinTheGroupOfTheirDirection) {
    struct Case {
        const char* name;
        double degrees;
        int group; // the index in the list after the horizontal and vertical groups
    };
    const Case cases[] = {
        {"0.009 degree", 0.009, 0}, {"90.009 degrees", 90.009, 1}, {"179.996 degrees", 179.996, 0},
        {"0.011 degree", 0.011, 2}, {"30 degrees", 30, 3},         {"30.005 degrees", 30.005, 3},
    };
    AxisLists lists;
    KxArray<AxisGroupData*> groups;
    groups.append(new AxisGroupData);
    groups.append(new AxisGroupData);
    groups[1]->dAngle = std::numbers::pi / 2;
    KxArray<AxisData*> oblique;
    for (const Case& c : cases) {
        const AcGePoint3d a = P(1000, 1000);
        oblique.append(lists.Axis(AXIS_LINE_OBLIQUE, a, a + Dir(c.degrees) * 5000));
    }
    CAxisAdjustManage::GroupOtherAxis(groups, oblique);
    ASSERT_EQ(groups.length(), 4);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(groups[cases[i].group]->arrAxis.contains(oblique[i]));
    }
    EXPECT_NEAR(groups[3]->dAngle, 30 * kDegree, 1e-12); // the first member's
    EXPECT_TRUE(groups[3]->extents.isValidExtents());
    groups.DeleteAll();
}

// Groups of crossing axes: how many must cross, which candidate pairs up.
TEST_F(GridCorrection, PairingNeedsEnoughCrossingsAndPrefersThePerpendicular) {
    const auto rows = [](AxisLists& lists, int count, AxisGroupData& group) {
        for (int i = 0; i < count; ++i)
            group.arrAxis.append(lists.Axis(AXIS_LINE_HORIZONTAL, 0, i * 1000.0, 10000, i * 1000.0));
        CAxisAdjustManage::CalGroupExtents(&group);
    };
    // Two columns crossing only the lowest rows (up to y = 1500).
    const auto shortColumns = [](AxisLists& lists, AxisGroupData& group) {
        for (double x : {2000.0, 6000.0})
            group.arrAxis.append(lists.Axis(AXIS_LINE_VERTICAL, x, -500, x, 1500));
        group.dAngle = std::numbers::pi / 2;
        CAxisAdjustManage::CalGroupExtents(&group);
    };
    {
        AxisLists lists;
        AxisGroupData five, six, columns, reaching;
        rows(lists, 5, five);
        rows(lists, 6, six);
        shortColumns(lists, columns);
        // Of these two columns only one comes down to the rows.
        reaching.arrAxis.append(lists.Axis(AXIS_LINE_VERTICAL, 2000, -500, 2000, 4500));
        reaching.arrAxis.append(lists.Axis(AXIS_LINE_VERTICAL, 6000, 20000, 6000, 24500));
        CAxisAdjustManage::CalGroupExtents(&reaching);
        EXPECT_TRUE(CAxisAdjustManage::IsGroupCross(&five, &columns));   // 2 of 5
        EXPECT_FALSE(CAxisAdjustManage::IsGroupCross(&six, &columns));   // 2 of 6
        EXPECT_TRUE(CAxisAdjustManage::IsGroupCross(&columns, &six));    // 2 of 2
        EXPECT_FALSE(CAxisAdjustManage::IsGroupCross(&reaching, &five)); // a single axis crosses
    }
    // g at 0 degrees; at 60 degrees a group crossing all its rows, at 95 one
    // crossing two of three, at 90 one far away.
    AxisLists lists;
    KxArray<AxisGroupData*> groups;
    const auto group = [&](double degrees, std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines) {
        auto* g = new AxisGroupData;
        g->dAngle = degrees * kDegree;
        for (const auto& [a, b] : lines)
            g->arrAxis.append(lists.Axis(AXIS_LINE_OBLIQUE, a, b));
        CAxisAdjustManage::CalGroupExtents(g);
        groups.append(g);
        return g;
    };
    AxisGroupData* g =
        group(0, {{P(0, 0), P(10000, 0)}, {P(0, 1000), P(10000, 1000)}, {P(0, 2000), P(10000, 2000)}});
    AxisGroupData* at60 = group(60, {{P(1000, -500), P(1000, -500) + Dir(60) * 4000},
                                     {P(3000, -500), P(3000, -500) + Dir(60) * 4000}});
    AxisGroupData* at90 = group(90, {{P(50000, 0), P(50000, 5000)}, {P(53000, 0), P(53000, 5000)}});
    AxisGroupData* at95 = group(95, {{P(8000, -500), P(8000, -500) + Dir(95) * 1800},
                                     {P(9000, -500), P(9000, -500) + Dir(95) * 1800}});
    KxArray<AxisGroupPair*> pairs;
    KxArray<AxisGroupData*> unpaired;
    CAxisAdjustManage::CreateGroupPairs(groups, pairs, unpaired);
    ASSERT_EQ(pairs.length(), 1);
    EXPECT_EQ(pairs[0]->pGroupA, g);
    EXPECT_EQ(pairs[0]->pGroupB, at95);
    EXPECT_FALSE(pairs[0]->bOrtho); // 5 degrees off
    EXPECT_NEAR(pairs[0]->dAngleDiff, 95 * kDegree, 1e-12);
    EXPECT_EQ(pairs[0]->arrCross.length(), 4); // rows 0 and 1 with each column
    EXPECT_EQ(unpaired, kxtest::ArrayOf<AxisGroupData>({at60, at90}));
    pairs.DeleteAll();
    groups.DeleteAll();
}

// Two separate grids whose rows and columns share the two groups, and a
// column far from both: the pair splits into two pairs (the part grown from
// the last crossing stays the first), the lone column forms a group of its
// own numbered after them and stays as drawn.
TEST_F(GridCorrection, SeparateClustersBecomeTwoPairsAndTheLeftoverGetsANumber) {
    AxisData* rows[4];
    AxisData* columns[4];
    for (int c = 0; c < 2; ++c) {
        const double x0 = c * 30000.0;
        for (int i = 0; i < 2; ++i) {
            rows[2 * c + i] = g.Axis(AXIS_LINE_HORIZONTAL, x0 - 1000, i * 4200.3, x0 + 8000, i * 4200.3);
            columns[2 * c + i] = g.Axis(AXIS_LINE_VERTICAL, x0 + i * 3600.2, -1000, x0 + i * 3600.2, 6000);
        }
    }
    AxisData* lone = g.Axis(AXIS_LINE_VERTICAL, 90000, 0, 90000, 5000);
    EXPECT_FALSE(CAxisAdjustManage::Adjust(g.axes, g.dims)); // the second pair cannot be placed
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[2 + i]->pLine->nGroup, 0);
        EXPECT_EQ(columns[2 + i]->pLine->nGroup, 1);
        EXPECT_EQ(rows[2 + i]->pLine->nFixed, 1);
        EXPECT_EQ(rows[i]->pLine->nGroup, 2);
        EXPECT_EQ(columns[i]->pLine->nGroup, 3);
        EXPECT_EQ(rows[i]->pLine->nFixed, 0);
        // Each pair corrected on its own base: 4200.3 and 3600.2 become whole.
        EXPECT_NEAR(rows[2 * i + 1]->pLine->ptStart.y - rows[2 * i]->pLine->ptStart.y, 4200, 1e-9);
        EXPECT_NEAR(columns[2 * i + 1]->pLine->ptStart.x - columns[2 * i]->pLine->ptStart.x, 3600, 1e-9);
    }
    int firstPairBases = 0, secondPairBases = 0;
    for (int i = 0; i < 2; ++i) {
        firstPairBases += rows[2 + i]->pLine->nBaseLine + columns[2 + i]->pLine->nBaseLine;
        secondPairBases += rows[i]->pLine->nBaseLine + columns[i]->pLine->nBaseLine;
    }
    EXPECT_EQ(firstPairBases, 2);
    EXPECT_EQ(secondPairBases, 0);
    EXPECT_EQ(lone->pLine->nGroup, 4);
    EXPECT_EQ(lone->pLine->nAdjusted, 0);
    EXPECT_EQ(lone->pLine->nIntPos, 0);
    EXPECT_EQ(lone->pLine->ptStart, P(90000, 0));
}

// Rows only: one group, corrected on its first axis, no pair, nothing placed.
TEST_F(GridCorrection, RowsAloneAreCorrectedOnTheirFirstAxis) {
    AxisData* a = g.Axis(AXIS_LINE_HORIZONTAL, 0, 1000, 9000, 1000);
    AxisData* b = g.Axis(AXIS_LINE_HORIZONTAL, 0, 4201, 9000, 4201);
    AxisData* c = g.Axis(AXIS_LINE_HORIZONTAL, 0, -2999.7, 9000, -2999.7);
    EXPECT_FALSE(CAxisAdjustManage::Adjust(g.axes, g.dims));
    for (const AxisData* axis : {a, b, c}) {
        EXPECT_EQ(axis->pLine->nGroup, 0);
        EXPECT_EQ(axis->pLine->nBaseLine, 0);
        EXPECT_EQ(axis->pLine->nFixed, 0);
    }
    EXPECT_EQ(c->pLine->nOrder, 0);
    EXPECT_EQ(c->pLine->nIntPos, -4000);
    EXPECT_NEAR(c->pLine->ptStart.y, -3000, 1e-9);
    EXPECT_EQ(b->pLine->nIntPos, 3201);
    EXPECT_EQ(b->pLine->nAdjusted, 0);
}

// Of two crossings, the one whose axes have bubbles at all four ends is the
// base, though an earlier one's axes have a bubble each.
TEST_F(GridCorrection, TheBaseCrossingPrefersAxesBubbledAtBothEnds) {
    AxisData* rowOne = g.Axis(AXIS_LINE_HORIZONTAL, 0, 0, 9000, 0);
    AxisData* rowTwo = g.Axis(AXIS_LINE_HORIZONTAL, 0, 4000, 9000, 4000);
    AxisData* column = g.Axis(AXIS_LINE_VERTICAL, 3000, -1000, 3000, 5000);
    AxisData* other = g.Axis(AXIS_LINE_VERTICAL, 6000, -1000, 6000, 5000);
    for (AxisData* a : {rowOne, rowTwo, column, other}) {
        a->pStartSymbol = kxtest::Bubble(0, 0, L"x");
        g.symbols.append(a->pStartSymbol);
    }
    for (AxisData* a : {rowTwo, other}) {
        a->pEndSymbol = kxtest::Bubble(0, 0, L"y");
        g.symbols.append(a->pEndSymbol);
    }
    AxisGroupData rows, columns;
    rows.arrAxis = kxtest::ArrayOf<AxisData>({rowOne, rowTwo});
    columns.arrAxis = kxtest::ArrayOf<AxisData>({column, other});
    columns.dAngle = std::numbers::pi / 2;
    AxisGroupPair pair;
    pair.pGroupA = &rows;
    pair.pGroupB = &columns;
    pair.bOrtho = true;
    CAxisAdjustManage::CreatePairCross(&pair);
    ASSERT_EQ(pair.arrCross.length(), 4);
    ASSERT_TRUE(CAxisAdjustManage::SetPairBase(&pair));
    EXPECT_EQ(rows.nBaseIndex, 1);
    EXPECT_EQ(columns.nBaseIndex, 1);
    EXPECT_EQ(rows.ptBase, P(6000, 4000));
    EXPECT_EQ(columns.vecDir.normal(), AcGeVector3d(0, 1, 0)); // the perpendicular of the row's direction
    EXPECT_EQ(columns.lineMeasure.direction(), AcGeVector3d(1, 0, 0));
}

} // namespace
