// The placement of the dependent pairs and groups of a grid correction on
// the fixed ones, from pairs and groups made by hand: which rule takes an
// item, the transform it gets, and the order of the passes.

#include "Axis/AdjustAxisGroupCal.h"
#include "Axis/AxisAdjustManage.h"

#include "tests/Axis/AxisTestSupport.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using kxtest::AxisLists;
using kxtest::AxisTest;
using Pairs = CAdjustAxisGroupCal::Pairs;
using Groups = CAdjustAxisGroupCal::Groups;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

// What the whole-position step leaves on a line it moved.
void Moved(AxisLineData* line, const AcGeVector3d& by) {
    line->ptStart += by;
    line->ptEnd += by;
    line->segLine.set(line->ptStart, line->ptEnd);
    line->nAdjusted = 1;
}

void Chain(AxisLineData* from, AxisLineData* to) {
    from->pEndLink = to;
    to->pStartLink = from;
}

class Placement : public AxisTest {
protected:
    AxisGroupData* Group(std::initializer_list<AxisData*> axes, double angle = 0) {
        groups.push_back(std::make_unique<AxisGroupData>());
        AxisGroupData* g = groups.back().get();
        for (AxisData* a : axes)
            g->arrAxis.append(a);
        g->dAngle = angle;
        CAxisAdjustManage::CalGroupExtents(g);
        return g;
    }
    AxisGroupPair* Pair(AxisGroupData* a, AxisGroupData* b) {
        pairs.push_back(std::make_unique<AxisGroupPair>());
        AxisGroupPair* p = pairs.back().get();
        p->pGroupA = a;
        p->pGroupB = b;
        CAxisAdjustManage::CreatePairCross(p);
        return p;
    }
    AxisData* Row(double x0, double x1, double y) { return g.Axis(AXIS_LINE_HORIZONTAL, x0, y, x1, y); }
    AxisData* Column(double x, double y0, double y1) { return g.Axis(AXIS_LINE_VERTICAL, x, y0, x, y1); }

    // The first pair: a square of 6000, the axes reaching 1500 beyond it,
    // whose right column the correction moved 3 to the right; its crossings
    // are corrected with it.
    void FixedSquare() {
        bottom = Row(-1500, 7500, 0);
        top = Row(-1500, 7500, 6000);
        left = Column(0, -1500, 7500);
        right = Column(6000, -1500, 7500);
        Moved(right->pLine, AcGeVector3d(3, 0, 0));
        square = Pair(Group({bottom, top}), Group({left, right}, std::numbers::pi / 2));
        CAxisAdjustManage::SetPairFixed(square);
    }

    AxisLists g;
    std::vector<std::unique_ptr<AxisGroupData>> groups;
    std::vector<std::unique_ptr<AxisGroupPair>> pairs;
    AxisData *bottom = nullptr, *top = nullptr, *left = nullptr, *right = nullptr;
    AxisGroupPair* square = nullptr;
};

TEST_F(Placement, OnePairNeedsNoPassesAndUnrelatedPairsStayUnplaced) {
    FixedSquare();
    EXPECT_FALSE(CAdjustAxisGroupCal::Cal(Pairs(), Groups()));
    EXPECT_TRUE(CAdjustAxisGroupCal::Cal(kxtest::ArrayOf<AxisGroupPair>({square}), Groups()));
    // A second grid far away shares no chained line and no crossing.
    AxisData* r = Row(50000, 56000, 0);
    AxisData* c = Column(50000, 0, 6000);
    AxisGroupPair* far = Pair(Group({r, Row(50000, 56000, 4000)}), Group({c, Column(53000, 0, 6000)}));
    EXPECT_FALSE(CAdjustAxisGroupCal::Cal(kxtest::ArrayOf<AxisGroupPair>({square, far}), Groups()));
    EXPECT_EQ(far->pGroupA->nFixed, 0);
    EXPECT_EQ(r->pLine->nFixed, 0);
    EXPECT_EQ(r->pLine->ptStart, P(50000, 0));
}

// A broken row: its middle piece belongs to another pair and is chained at
// both ends to pieces of the first pair, which the correction moved apart.
// Rule 1 shifts and turns the middle piece's pair so that the piece runs
// from one touching end towards the other.
TEST_F(Placement, APieceChainedAtBothEndsRunsBetweenItsNeighbours) {
    FixedSquare();
    AxisData* before = Row(-6000, 0, 3000);
    AxisData* after = Row(6000, 12000, 3000);
    square->pGroupA->arrAxis.append(before);
    square->pGroupA->arrAxis.append(after);
    CAdjustAxisGroupCal::SetGroupFixed(square->pGroupA, 1);
    Moved(before->pLine, AcGeVector3d(0, 2, 0));
    Moved(after->pLine, AcGeVector3d(0, -1, 0));
    AxisData* middle = Row(0, 6000, 3000);
    Chain(before->pLine, middle->pLine);
    Chain(middle->pLine, after->pLine);
    AxisData* other = Row(0, 6000, 9000);
    AxisGroupPair* broken =
        Pair(Group({middle, other}), Group({Column(2000, 2000, 10000), Column(4000, 2000, 10000)}));

    EXPECT_TRUE(CAdjustAxisGroupCal::Cal(kxtest::ArrayOf<AxisGroupPair>({square, broken}), Groups()));
    const AxisLineData* m = middle->pLine;
    EXPECT_LT(m->ptStart.distanceTo(P(0, 3002)), 1e-9);
    const AcGeVector3d along = (m->ptEnd - m->ptStart).normal();
    EXPECT_LT((along - (P(6000, 2999) - P(0, 3002)).normal()).length(), 1e-12);
    EXPECT_NEAR(m->segLine.length(), 6000, 1e-9);
    // The whole pair went with it, rigidly, and is fixed.
    EXPECT_NEAR(other->pLine->ptStart.distanceTo(m->ptStart), 6000, 1e-9);
    EXPECT_EQ(other->pLine->nAdjusted, 1);
    EXPECT_EQ(broken->pGroupB->arrAxis[0]->pLine->nFixed, 1);
    EXPECT_EQ(broken->pGroupB->nFixed, 1);
}

// A line chained at its start to a fixed line that does not chain back:
// the chain rules with a turn pass it over, no crossing rule applies, and
// rule 7 places its group where it is.
TEST_F(Placement, AOneWayChainPlacesTheGroupWithoutAMove) {
    FixedSquare();
    AxisData* lone = Row(20000, 26000, 3000);
    lone->pLine->pStartLink = bottom->pLine; // bottom does not link to it
    AxisGroupData* group = Group({lone, Row(20000, 26000, 7000)});
    EXPECT_TRUE(CAdjustAxisGroupCal::Cal(kxtest::ArrayOf<AxisGroupPair>({square}),
                                         kxtest::ArrayOf<AxisGroupData>({group})));
    EXPECT_EQ(group->nFixed, 1);
    EXPECT_EQ(lone->pLine->ptStart, P(20000, 3000));
    EXPECT_EQ(lone->pLine->ptEnd, P(26000, 3000));
}

// A group whose line ends at a crossing of the first pair goes with that
// crossing's correction: within 0.1 the end is taken onto it (the crossing
// on the line points nowhere else, so no turn); 0.2 beside it the line still
// passes within 0.5 of the crossing and is carried by the same correction
// of the point of it that the crossing marks.
TEST_F(Placement, ALineAtAFixedCrossingIsCarriedByItsCorrection) {
    struct Case {
        const char* name;
        double x;
        AcGeVector3d move;
    };
    const Case cases[] = {
        {"0.05 from the crossing", 6000.05, AcGeVector3d(2.95, 0, 0)},
        // The crossing marks the point 0.2 up the line.
        {"0.2 from the crossing", 6000.2, AcGeVector3d(2.8, -0.2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        groups.clear();
        pairs.clear();
        FixedSquare();
        AxisData* up = Column(c.x, 6000, 9000);
        AxisGroupData* group = Group({up, Column(c.x + 2000, 6500, 9000)}, std::numbers::pi / 2);
        EXPECT_TRUE(CAdjustAxisGroupCal::Cal(kxtest::ArrayOf<AxisGroupPair>({square}),
                                             kxtest::ArrayOf<AxisGroupData>({group})));
        EXPECT_EQ(group->nFixed, 1);
        EXPECT_LT((up->pLine->ptEnd - P(c.x, 9000) - c.move).length(), 1e-9);
    }
    // Without the fix of a turn towards a target at the same place, the
    // line of the first case would have been laid flat.
    AcGeMatrix3d m;
    CAdjustAxisGroupCal::GetMatrix(P(6000.05, 6000), P(6000.05, 9000), P(6003, 6000), P(6003, 6000), m);
    EXPECT_LT((m * P(6000.05, 9000) - P(6003, 9000)).length(), 1e-9);
    CAdjustAxisGroupCal::GetMatrix(P(0, 0), P(100, 0), P(5, 5), P(5, 105), m);
    EXPECT_LT((m * P(100, 0) - P(5, 105)).length(), 1e-9); // a real turn
}

// P2 can only be placed on P1 and P1 only on the first pair: the rule visits
// P2 first, which fails, then places P1; the next call places P2.
TEST_F(Placement, AnItemPlacedInOnePassAnchorsTheNextPass) {
    FixedSquare();
    AxisData* first = Row(7500, 12000, 0);
    AxisData* second = Row(12000, 18000, 0);
    Chain(bottom->pLine, first->pLine);
    Chain(first->pLine, second->pLine);
    Moved(bottom->pLine, AcGeVector3d(0, 2, 0));
    AxisGroupPair* p1 = Pair(Group({first, Row(6000, 12000, 5000)}),
                             Group({Column(8000, -1000, 6000), Column(10000, -1000, 6000)}));
    AxisGroupPair* p2 = Pair(Group({second, Row(12000, 18000, 5000)}),
                             Group({Column(14000, -1000, 6000), Column(16000, -1000, 6000)}));
    Pairs fixedPairs = kxtest::ArrayOf<AxisGroupPair>({square});
    Pairs pending = kxtest::ArrayOf<AxisGroupPair>({p1, p2});
    Groups fixedGroups, pendingGroups;
    EXPECT_TRUE(CAdjustAxisGroupCal::MoveByLink(fixedPairs, fixedGroups, pending, pendingGroups));
    EXPECT_EQ(pending, kxtest::ArrayOf<AxisGroupPair>({p2}));
    EXPECT_EQ(fixedPairs.last(), p1);
    EXPECT_EQ(first->pLine->ptStart, P(7500, 2));
    EXPECT_EQ(p2->pGroupA->nFixed, 0);
    EXPECT_TRUE(CAdjustAxisGroupCal::MoveByLink(fixedPairs, fixedGroups, pending, pendingGroups));
    EXPECT_TRUE(pending.isEmpty());
    EXPECT_EQ(second->pLine->ptStart, P(12000, 2));
    EXPECT_FALSE(CAdjustAxisGroupCal::AdjustByOther(fixedPairs, fixedGroups, pending, pendingGroups));
}

// A line through three fixed crossings, whose columns the correction moved
// 1, 2 and 4: two crossings give a move with a turn on the first two, one
// crossing a move by the last.
TEST_F(Placement, ThreeCrossingsOnALine) {
    AxisData* row = Row(-1000, 7000, 0);
    AxisData* columns[3] = {Column(0, -1000, 1000), Column(3000, -1000, 1000), Column(6000, -1000, 1000)};
    const double shifts[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i)
        Moved(columns[i]->pLine, AcGeVector3d(shifts[i], 0, 0));
    AxisGroupPair* fixed =
        Pair(Group({row}), Group({columns[0], columns[1], columns[2]}, std::numbers::pi / 2));
    ASSERT_EQ(fixed->arrCross.length(), 3);
    const Pairs fixedPairs = kxtest::ArrayOf<AxisGroupPair>({fixed});
    AxisData* line = Row(-1000, 7000, 0.3);
    AxisGroupData* group = Group({line});
    AcGeMatrix3d m;
    ASSERT_TRUE(CAdjustAxisGroupCal::GetTwoLineCrossMatrix(group, fixedPairs, m));
    EXPECT_LT((m * P(0, 0.3) - P(1, 0)).length(), 1e-3);
    EXPECT_LT((m * P(3000, 0.3) - P(3001, 0)).length(), 1e-3); // rigid: 3000 along, towards 3002
    ASSERT_TRUE(CAdjustAxisGroupCal::GetLineCrossMoveMatrix(group, fixedPairs, m));
    EXPECT_LT((m * P(6000, 0.3) - P(6004, 0)).length(), 1e-3);
}

} // namespace
