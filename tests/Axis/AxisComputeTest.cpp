// Axis assembly: bubbles tied to axis ends, dimensions tied to the axes at
// their sides, and the naming rules, on records made by hand.

#include "Axis/AxisCompute.h"
#include "ge/AcGeLine3d.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include "tests/Axis/AxisTestSupport.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

using kxtest::AxisLists;
using kxtest::AxisTest;
using kxtest::Bubble;
using kxtest::Line;

constexpr double kPi = std::numbers::pi;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

// A link between the end of a and the start of b, both ways.
void Link(AxisLineData* a, AxisLineData* b) {
    a->pEndLink = b;
    b->pStartLink = a;
}

AcDbExtents Box(std::initializer_list<AcGePoint3d> points) {
    AcDbExtents e;
    for (const AcGePoint3d& p : points)
        e.addPoint(p);
    return e;
}

class Assembly : public AxisTest {
protected:
    AxisLists g;
};

TEST_F(Assembly, SettingsAndTolerancesStartAsLoaded) {
    const CAxisSet* set = CAxisSet::Instance();
    EXPECT_EQ(set->GetSamePosTol(), 3.0);
    EXPECT_EQ(set->GetPointTol(), 0.5);
    EXPECT_DOUBLE_EQ(set->GetAngleTol(), 0.01 * kPi / 180);
    EXPECT_TRUE(set->GetIsAdjust());
    EXPECT_EQ(set->GetZeroTol(), 1e-8);
    EXPECT_EQ(set->GetMaxAdjustDist(), 5.0);
    EXPECT_EQ(set->GetNearAxisDist(), 1500.0);
    EXPECT_EQ(set->GetSearchDist(), 6000.0);
    EXPECT_TRUE(set->IsEqualZero(1.0, 1.0 + 5e-9));
    EXPECT_FALSE(set->IsEqualZero(1.0, 1.0 + 2e-8));
    CAxisSet::Instance()->SetIsAdjust(false);
    EXPECT_FALSE(CAxisSet::Instance()->GetIsAdjust());
    EXPECT_EQ(g_dAxisEqualTol, 8.0);
    EXPECT_EQ(g_dSymbolDiameter, 10.0);
    CAxisCompute::SetTolerance(10, 800);
    EXPECT_EQ(g_dAxisEqualTol, 10.0);
    EXPECT_EQ(g_dSymbolDiameter, 800.0);
}

TEST_F(Assembly, EachLineBecomesAnAxisRunningLeftToRightOrUpward) {
    g.lines[AXIS_LINE_HORIZONTAL].append(Line(5000, 0, 0, 0, AXIS_LINE_HORIZONTAL));
    g.lines[AXIS_LINE_VERTICAL].append(Line(0, 5000, 0, 0, AXIS_LINE_VERTICAL));
    g.lines[AXIS_LINE_OBLIQUE].append(Line(5000, 5000, 0, 0, AXIS_LINE_OBLIQUE));
    CAxisCompute::CreateAxisDatas(g.axes, g.lines);
    for (const KxArray<AxisLineData*>& list : g.lines)
        EXPECT_TRUE(list.isEmpty());
    const AxisLineData* h = g.axes[AXIS_LINE_HORIZONTAL][0]->pLine;
    EXPECT_EQ(h->pAxis, g.axes[AXIS_LINE_HORIZONTAL][0]);
    EXPECT_EQ(h->ptStart, P(0, 0));
    EXPECT_EQ(h->segLine.startPoint(), P(5000, 0)); // nothing else changes
    EXPECT_EQ(g.axes[AXIS_LINE_VERTICAL][0]->pLine->ptStart, P(0, 0));
    EXPECT_EQ(g.axes[AXIS_LINE_OBLIQUE][0]->pLine->ptStart, P(5000, 5000));
    const AxisData* fresh = g.axes[AXIS_LINE_HORIZONTAL][0];
    EXPECT_EQ(fresh->nLineIndex, -1);
    EXPECT_EQ(fresh->nStartSymbolIndex, -1);
    EXPECT_FALSE(fresh->bSamePos || fresh->bNameConflict);
}

// A horizontal axis from (0, 0) to (10000, 0) and a bubble diameter of 10.
TEST_F(Assembly, BubblesTieToTheNearestEndOrItsExtension) {
    struct Case {
        const char* what;
        AcGePoint3d centre;
        bool tied;
        bool atStart;
    };
    const Case cases[] = {
        {"4 from the start", P(-4, 0), true, true},
        {"4 from the end", P(10003, 2), true, false},
        {"2500 beyond the start on the extension", P(-2500, 0), true, true},
        {"on the extension 9 aside", P(12000, 9), true, false},
        {"7000 beyond the start", P(-7000, 0), false, false},
        {"12 beside the line", P(5000, 12), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AxisLists lists;
        lists.lines[AXIS_LINE_HORIZONTAL].append(Line(0, 0, 10000, 0, AXIS_LINE_HORIZONTAL));
        lists.symbols.append(Bubble(c.centre.x, c.centre.y, L"A", 5));
        lists.Compute();
        const AxisData* axis = lists.axes[AXIS_LINE_HORIZONTAL][0];
        if (c.tied) {
            EXPECT_EQ(c.atStart ? axis->pStartSymbol : axis->pEndSymbol, lists.symbols[0]);
            EXPECT_EQ(c.atStart ? axis->pEndSymbol : axis->pStartSymbol, nullptr);
            EXPECT_EQ(axis->strName, L"A");
            EXPECT_TRUE(lists.axes[AXIS_LINE_NONE].isEmpty());
        } else {
            EXPECT_FALSE(axis->HasSymbol());
            ASSERT_EQ(lists.axes[AXIS_LINE_NONE].length(), 1);
            EXPECT_EQ(lists.axes[AXIS_LINE_NONE][0]->strName, L"A");
            EXPECT_EQ(lists.axes[AXIS_LINE_NONE][0]->pStartSymbol, lists.symbols[0]);
            EXPECT_EQ(axis->strName, L"KXA1");
        }
    }
}

TEST_F(Assembly, BubblesAtBothEndsNameTheAxisAfterTheStart) {
    struct Case {
        const wchar_t* start;
        const wchar_t* end;
        bool conflict;
    };
    for (const Case& c : {Case{L"A", L"a", false}, Case{L"A", L"B", true}}) {
        AxisLists lists;
        CAxisCompute::SetTolerance(8, 800);
        lists.lines[AXIS_LINE_HORIZONTAL].append(Line(0, 0, 10000, 0, AXIS_LINE_HORIZONTAL));
        lists.symbols.append(Bubble(10400, 0, c.end));
        lists.symbols.append(Bubble(-400, 0, L"X"));
        lists.symbols.append(Bubble(-400, 0, c.start)); // later at the same end: it stays
        lists.Compute();
        const AxisData* axis = lists.axes[AXIS_LINE_HORIZONTAL][0];
        EXPECT_EQ(axis->pStartSymbol, lists.symbols[2]);
        EXPECT_EQ(axis->strName, c.start);
        EXPECT_EQ(axis->bNameConflict, c.conflict);
    }
}

// Vertical axes against a dimension measured along x from 100 to 3700, with
// the axis-equal tolerance 8: the nearest position wins, the first in the
// list on ties.
TEST_F(Assembly, LinearDimensionsTieToTheNearestPositions) {
    struct Case {
        std::vector<double> positions;
        int first; // index of the axis at dMin, -1 for none
        int second;
    };
    const Case cases[] = {
        {{95, 103, 3700}, 1, 2},
        {{96, 104, 3700}, 0, 2},
        {{91.9, 3708}, -1, -1},
        {{100}, 0, -1},
    };
    for (const Case& c : cases) {
        AxisLists lists;
        for (double x : c.positions)
            lists.lines[AXIS_LINE_VERTICAL].append(Line(x, 0, x, 9000, AXIS_LINE_VERTICAL));
        DimensionData* d = kxtest::Dimension(DIMENSION_ALONG_X, 100, 3700, P(100, 8000));
        lists.dims[DIMENSION_ALONG_X].append(d);
        lists.Compute();
        const KxArray<AxisData*>& axes = lists.axes[AXIS_LINE_VERTICAL];
        EXPECT_EQ(d->arrAxisA.length(), c.first < 0 ? 0 : 1);
        EXPECT_EQ(d->arrAxisB.length(), c.second < 0 ? 0 : 1);
        if (c.first >= 0) {
            EXPECT_EQ(d->arrAxisA[0], axes[c.first]);
            EXPECT_EQ(axes[c.first]->arrDimension.length(), 1);
        }
        if (c.second >= 0) {
            EXPECT_EQ(d->arrAxisB[0], axes[c.second]);
        }
        // ptFirst lies nearer the top ends.
        if (c.first >= 0 || c.second >= 0) {
            EXPECT_FALSE(d->bNearStart);
        }
    }
}

// A dimension that only one axis matches keeps its other side open; a
// bubble-only axis near that side's extension segment takes it, without
// the dimension joining the axis's list.
TEST_F(Assembly, OpenDimensionSidesTakeBubbleOnlyAxes) {
    CAxisCompute::SetTolerance(8, 800);
    g.lines[AXIS_LINE_VERTICAL].append(Line(3600, 0, 3600, 9000, AXIS_LINE_VERTICAL));
    DimensionData* d = kxtest::Dimension(DIMENSION_ALONG_X, 0, 3600, P(0, -1500));
    d->segFirst.set(P(0, -1500), P(0, -2000));
    d->segSecond.set(P(3600, -1500), P(3600, -2000));
    g.dims[DIMENSION_ALONG_X].append(d);
    // Far from every axis end and extension: bubbles of their own.
    g.symbols.append(Bubble(3600, -20000, L"Z"));
    g.symbols.append(Bubble(0, -1800, L"1"));
    g.Compute();
    ASSERT_EQ(g.axes[AXIS_LINE_NONE].length(), 2);
    const AxisData* bubbleOnly = g.axes[AXIS_LINE_NONE][1];
    EXPECT_EQ(bubbleOnly->strName, L"1");
    ASSERT_EQ(d->arrAxisA.length(), 1); // dMin 0 met no axis line
    ASSERT_EQ(d->arrAxisB.length(), 1);
    EXPECT_EQ(d->arrAxisA[0], bubbleOnly);
    EXPECT_EQ(d->arrAxisB[0], g.axes[AXIS_LINE_VERTICAL][0]);
    EXPECT_TRUE(bubbleOnly->arrDimension.isEmpty());
    EXPECT_TRUE(g.axes[AXIS_LINE_NONE][0]->arrDimension.isEmpty());
}

// Parallel oblique axes 3000 apart and a dimension across them whose
// extension segments run along them: both sides tied.
TEST_F(Assembly, ObliqueDimensionsTieEveryAxisAlongTheirExtensions) {
    const AcGeVector3d u(std::cos(kPi / 3), std::sin(kPi / 3), 0), n(-u.y, u.x, 0);
    const AcGePoint3d q1 = P(0, 0), q2 = q1 + n * 3000;
    for (const AcGePoint3d& q : {q1, q2, q1 + n * 1.0})
        g.lines[AXIS_LINE_OBLIQUE].append(Line(q, q + u * 6000, AXIS_LINE_OBLIQUE));
    auto* d = kxtest::Dimension(DIMENSION_OTHER, q1.x, q2.x, q1);
    d->segFirst.set(q1, q1 - u * 1000);
    d->segSecond.set(q2, q2 - u * 1000);
    d->extents = Box({q1, q2, q1 - u * 1000, q2 - u * 1000});
    g.dims[DIMENSION_OTHER].append(d);
    g.Compute();
    const KxArray<AxisData*>& axes = g.axes[AXIS_LINE_OBLIQUE];
    ASSERT_EQ(d->arrAxisA.length(), 2); // both lines within 5 of the first extension
    EXPECT_EQ(d->arrAxisA[0], axes[0]);
    EXPECT_EQ(d->arrAxisA[1], axes[2]);
    ASSERT_EQ(d->arrAxisB.length(), 1);
    EXPECT_EQ(d->arrAxisB[0], axes[1]);
    EXPECT_EQ(axes[1]->arrDimension.length(), 1);
}

// Two concentric arc axes crossed near their starts by an extension segment
// running about along them: the first is tied, the unbubbled second takes
// its bubbles.
TEST_F(Assembly, ArcAxesTieToExtensionsCrossingThemNearAnEnd) {
    CAxisCompute::SetTolerance(8, 800);
    for (double r : {5000.0, 5005.0}) {
        auto* line = new AxisLineData;
        line->nType = AXIS_LINE_ARC;
        line->arc = AcGeCircArc3d(P(0, 0), AcGeVector3d::kZAxis, r);
        line->arc.setAngles(0, kPi / 2);
        line->arcOrg = line->arc;
        line->ptStart = line->arc.startPoint();
        line->ptEnd = line->arc.endPoint();
        line->extents = CGeoBasicCalc::GetArcExtents(line->arc);
        line->dPos = 0;
        g.lines[AXIS_LINE_ARC].append(line);
    }
    g.symbols.append(Bubble(5000, -400, L"R1"));
    const double at = 10 * kPi / 180, along = 70 * kPi / 180;
    const AcGePoint3d p = P(5000 * std::cos(at), 5000 * std::sin(at));
    const AcGeVector3d dir(std::cos(along), std::sin(along), 0);
    auto* d = kxtest::Dimension(DIMENSION_OTHER, 0, 0);
    d->segFirst.set(p - dir * 5, p + dir * 1000);
    d->segSecond.set(P(-9000, -9000), P(-9000, -8000));
    g.dims[DIMENSION_OTHER].append(d);
    // An extension running across the arcs is no tie.
    auto* across = kxtest::Dimension(DIMENSION_OTHER, 0, 0);
    const AcGeVector3d radial(std::cos(at), std::sin(at), 0);
    across->segFirst.set(p - radial * 10, p + radial * 1000);
    across->segSecond.set(P(-9000, -9000), P(-9000, -8000));
    g.dims[DIMENSION_OTHER].append(across);
    g.Compute();
    const KxArray<AxisData*>& arcs = g.axes[AXIS_LINE_ARC];
    ASSERT_EQ(d->arrAxisA.length(), 1);
    EXPECT_EQ(d->arrAxisA[0], arcs[0]);
    EXPECT_EQ(arcs[1]->pStartSymbol, arcs[0]->pStartSymbol);
    EXPECT_EQ(arcs[1]->strName, L"R1");
    EXPECT_TRUE(d->arrAxisB.isEmpty());
    EXPECT_TRUE(across->arrAxisA.isEmpty() && across->arrAxisB.isEmpty());
    EXPECT_TRUE(arcs[0]->arrDimension.isEmpty());
}

TEST_F(Assembly, UnbubbledAxesAtABubbledOnesPositionTakeItsName) {
    CAxisCompute::SetTolerance(8, 800);
    g.lines[AXIS_LINE_VERTICAL].append(Line(3600.5, 20000, 3600.5, 25000, AXIS_LINE_VERTICAL));
    g.lines[AXIS_LINE_VERTICAL].append(Line(3600, 0, 3600, 9000, AXIS_LINE_VERTICAL));
    g.lines[AXIS_LINE_VERTICAL].append(Line(3601, 30000, 3601, 35000, AXIS_LINE_VERTICAL));
    g.symbols.append(Bubble(3600, -400, L"2"));
    g.Compute();
    const KxArray<AxisData*>& axes = g.axes[AXIS_LINE_VERTICAL];
    EXPECT_EQ(axes[0]->strName, L"2");
    EXPECT_TRUE(axes[0]->bSamePos);
    EXPECT_FALSE(axes[1]->bSamePos);
    EXPECT_EQ(axes[2]->strName, L"KXA1"); // 1.0 away is another position
    EXPECT_FALSE(axes[2]->bSamePos);
}

TEST_F(Assembly, ObliqueAxesTakeTheNameOfACollinearOne) {
    CAxisCompute::SetTolerance(8, 800);
    g.lines[AXIS_LINE_OBLIQUE].append(Line(0, 0, 3000, 3000, AXIS_LINE_OBLIQUE));
    g.lines[AXIS_LINE_OBLIQUE].append(Line(6000, 6000.3, 9000, 9000, AXIS_LINE_OBLIQUE));
    g.lines[AXIS_LINE_OBLIQUE].append(Line(6000, 6010, 9000, 9010, AXIS_LINE_OBLIQUE));
    g.symbols.append(Bubble(-283, -283, L"E"));
    g.Compute();
    const KxArray<AxisData*>& axes = g.axes[AXIS_LINE_OBLIQUE];
    EXPECT_EQ(axes[0]->strName, L"E");
    EXPECT_EQ(axes[1]->strName, L"E");
    EXPECT_EQ(axes[2]->strName, L"KXA1");
}

// Unnamed axes are named along chains of linked lines, else numbered.
TEST_F(Assembly, NamesRunAlongChainsElseNumbers) {
    CAxisCompute::SetTolerance(8, 800);
    // A named by its bubble, B and C chained on from it.
    AxisLineData* a = Line(0, 0, 5000, 0, AXIS_LINE_HORIZONTAL);
    AxisLineData* b = Line(5000, 0, 9000, 2000, AXIS_LINE_OBLIQUE);
    AxisLineData* c = Line(9000, 2000, 13000, 2500, AXIS_LINE_OBLIQUE);
    Link(a, b);
    Link(b, c);
    g.lines[AXIS_LINE_HORIZONTAL].append(a);
    g.lines[AXIS_LINE_OBLIQUE].append(b);
    g.lines[AXIS_LINE_OBLIQUE].append(c);
    g.symbols.append(Bubble(-400, 0, L"3"));
    // A closed loop of unnamed lines.
    AxisLineData* loop[3] = {Line(0, 20000, 5000, 20000, AXIS_LINE_HORIZONTAL),
                             Line(5000, 20000, 2500, 24000, AXIS_LINE_OBLIQUE),
                             Line(2500, 24000, 0, 20000, AXIS_LINE_OBLIQUE)};
    Link(loop[0], loop[1]);
    Link(loop[1], loop[2]);
    Link(loop[2], loop[0]);
    g.lines[AXIS_LINE_HORIZONTAL].append(loop[0]);
    g.lines[AXIS_LINE_OBLIQUE].append(loop[1]);
    g.lines[AXIS_LINE_OBLIQUE].append(loop[2]);
    // Lone lines.
    g.lines[AXIS_LINE_HORIZONTAL].append(Line(0, 40000, 5000, 40000, AXIS_LINE_HORIZONTAL));
    g.lines[AXIS_LINE_VERTICAL].append(Line(30000, 0, 30000, 5000, AXIS_LINE_VERTICAL));
    g.Compute();
    EXPECT_EQ(a->pAxis->strName, L"3");
    EXPECT_EQ(b->pAxis->strName, L"3");
    EXPECT_EQ(c->pAxis->strName, L"3");
    // Numbers go in list order. No walk round the loop finds a name, so its
    // first line (the horizontal one) is numbered; the others, linked to
    // it, then take that name. The lone lines come next.
    EXPECT_EQ(loop[0]->pAxis->strName, L"KXA1");
    EXPECT_EQ(g.axes[AXIS_LINE_HORIZONTAL][2]->strName, L"KXA2");
    EXPECT_EQ(g.axes[AXIS_LINE_VERTICAL][0]->strName, L"KXA3");
    EXPECT_EQ(loop[1]->pAxis->strName, L"KXA1");
    EXPECT_EQ(loop[2]->pAxis->strName, L"KXA1");
    // A walk that comes round to where it started names nothing.
    for (AxisLineData* line : loop)
        line->pAxis->strName.Empty();
    EXPECT_EQ(CAxisCompute::FindLinkNamedAxis(loop[1], loop[0]), nullptr);
    EXPECT_TRUE(loop[1]->pAxis->strName.IsEmpty());
}

// With named axes along both links, the one whose single bubble lies
// nearer wins; a two-bubbled one counts as far.
TEST_F(Assembly, ChainNameComesFromTheNearerBubble) {
    struct Case {
        double backBubble, forwardBubble; // distances beyond the outer ends
        bool forwardTwice;
        const wchar_t* name;
    };
    for (const Case& c :
         {Case{5000, 1000, false, L"F"}, Case{1000, 5000, false, L"B"}, Case{5000, 1000, true, L"B"}}) {
        AxisLists lists;
        CAxisCompute::SetTolerance(8, 800);
        AxisLineData* back = Line(0, 0, 5000, 0, AXIS_LINE_HORIZONTAL);
        AxisLineData* mid = Line(5000, 0, 9000, 3000, AXIS_LINE_OBLIQUE);
        AxisLineData* fwd = Line(9000, 3000, 9000, 9000, AXIS_LINE_VERTICAL);
        Link(back, mid);
        Link(mid, fwd);
        lists.lines[AXIS_LINE_HORIZONTAL].append(back);
        lists.lines[AXIS_LINE_OBLIQUE].append(mid);
        lists.lines[AXIS_LINE_VERTICAL].append(fwd);
        // Bubbles on the extensions, beyond the outer ends.
        lists.symbols.append(Bubble(-c.backBubble, 0, L"B"));
        lists.symbols.append(Bubble(9000, 9000 + c.forwardBubble, L"F"));
        if (c.forwardTwice)
            lists.symbols.append(Bubble(9000, 3000 - 400, L"F"));
        lists.Compute();
        EXPECT_EQ(mid->pAxis->strName, c.name);
    }
}

// The nearest-axis search of the plain scan, as the rule states it.
AxisData* PlainNearest(bool& atStart, const AcGePoint3d& c, KxArray<AxisData*>* axes) {
    double best = g_dSymbolDiameter;
    AxisData* chosen = nullptr;
    for (int t = AXIS_LINE_HORIZONTAL; t <= AXIS_LINE_ARC; ++t)
        for (AxisData* a : axes[t]) {
            const AxisLineData* l = a->pLine;
            if (!CGeoBasicCalc::IsPointInExtents2d(c, l->extents, best))
                continue;
            if (c.distanceTo(l->ptStart) < best) {
                chosen = a, atStart = true, best = c.distanceTo(l->ptStart);
            } else if (c.distanceTo(l->ptEnd) < best) {
                chosen = a, atStart = false, best = c.distanceTo(l->ptEnd);
            }
        }
    const auto along = [&](AxisData* a, double off) {
        const AxisLineData* l = a->pLine;
        if (!CGeoBasicCalc::IsPointInExtents2d(c, l->extents, 6000))
            return;
        const double ds = c.distanceTo(l->ptStart), de = c.distanceTo(l->ptEnd);
        if (std::min(ds, de) > 6000 || !(off < best))
            return;
        chosen = a, atStart = ds < de, best = off;
    };
    if (!chosen) {
        for (AxisData* a : axes[AXIS_LINE_HORIZONTAL])
            along(a, std::fabs(a->pLine->dPos - c.y));
        for (AxisData* a : axes[AXIS_LINE_VERTICAL])
            along(a, std::fabs(a->pLine->dPos - c.x));
    }
    if (!chosen || axes[3].length() > axes[1].length() + axes[2].length())
        for (AxisData* a : axes[AXIS_LINE_OBLIQUE])
            along(a, AcGeLine3d(a->pLine->ptStart, a->pLine->ptEnd).distanceTo(c));
    return chosen;
}

// The indexed search chooses what the plain scan chooses, on a crowded grid
// with bubbles near ends, on extensions and in between.
TEST_F(Assembly, NearestAxisAgreesWithThePlainScan) {
    std::mt19937 rng(5123);
    std::uniform_real_distribution<double> pos(-2000, 30000), jitter(-900, 900);
    for (bool manyOblique : {false, true}) {
        SCOPED_TRACE(manyOblique);
        AxisLists lists;
        CAxisCompute::SetTolerance(8, 800);
        for (int i = 0; i < 40; ++i) {
            const double y = 700.0 * i, x0 = pos(rng), x1 = x0 + 2000 + std::fabs(jitter(rng)) * 10;
            lists.lines[AXIS_LINE_HORIZONTAL].append(Line(x0, y, x1, y, AXIS_LINE_HORIZONTAL));
            lists.lines[AXIS_LINE_VERTICAL].append(Line(y, x0, y, x1, AXIS_LINE_VERTICAL));
        }
        for (int i = 0; i < (manyOblique ? 100 : 15); ++i) {
            const AcGePoint3d a = P(pos(rng), pos(rng));
            lists.lines[AXIS_LINE_OBLIQUE].append(
                Line(a, a + AcGeVector3d(3000, 1700 + i, 0), AXIS_LINE_OBLIQUE));
        }
        CAxisCompute::CreateAxisDatas(lists.axes, lists.lines);
        int tied = 0;
        for (int k = 0; k < 3000; ++k) {
            AcGePoint3d c = P(pos(rng), pos(rng));
            if (k % 3 == 0) { // near an end
                const KxArray<AxisData*>& list = lists.axes[1 + (k / 3) % 3];
                const AxisLineData* l = list[k % list.length()]->pLine;
                c = (k % 2 ? l->ptStart : l->ptEnd) + AcGeVector3d(jitter(rng) / 2, jitter(rng) / 2, 0);
            }
            bool plainStart = false, start = false;
            const AxisData* expected = PlainNearest(plainStart, c, lists.axes);
            const AxisData* got = CAxisCompute::GetNearestAxis(start, c, lists.axes);
            ASSERT_EQ(got, expected) << c.x << "," << c.y;
            if (got) {
                EXPECT_EQ(start, plainStart);
                ++tied;
            }
        }
        EXPECT_GT(tied, 300);
    }
}

} // namespace
