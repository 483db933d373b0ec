// The line search's other pairings of one direction group: the separate
// horizontal and vertical pairings, compared with the combined one where
// they differ, and the any-direction pairing with its twin point records.

#include "pairs/EquidistantLineCal.h"

#include "PairTestUtil.h"
#include "pairs/EquidistantLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

struct EquidistantLineCalProbe {
    using Other = CEquidistantLineCal::OtherSuperData;
    using OtherList = CEquidistantLineCal::OtherSuperList;

    static int CalHorGroup(KxArray<CEquidistantData*>& p, KxArray<AcGeLineSeg3d*>& g,
                           const CEquidistantTol& r) {
        return CEquidistantLineCal::CalHorGroup(p, g, r);
    }
    static int CalVerGroup(KxArray<CEquidistantData*>& p, KxArray<AcGeLineSeg3d*>& g,
                           const CEquidistantTol& r) {
        return CEquidistantLineCal::CalVerGroup(p, g, r);
    }
    static int CalHorVerGroup(KxArray<CEquidistantData*>& p, KxArray<AcGeLineSeg3d*>& g,
                              const CEquidistantTol& r, int mode) {
        return CEquidistantLineCal::CalHorVerGroup(p, g, r, mode);
    }
    static int CalOtherGroup(KxArray<CEquidistantData*>& p, KxArray<AcGeLineSeg3d*>& g,
                             const CEquidistantTol& r) {
        return CEquidistantLineCal::CalOtherGroup(p, g, r);
    }
    static void CalculateAllSuperData(std::vector<OtherList>& lists, const KxArray<AcGeLineSeg3d*>& g,
                                      const CEquidistantTol& r) {
        CEquidistantLineCal::CalculateAllSuperData(lists, g, r);
    }
    static void SortByDistance(OtherList& list, bool byX) { CEquidistantLineCal::SortByDistance(list, byX); }
    static void SortByStartPoint(OtherList& list, bool byX) {
        CEquidistantLineCal::SortByStartPoint(list, byX);
    }
};

namespace {

using kxtest::Owned;
using kxtest::Seg;
using pairtest::Centre;
using pairtest::Centres;
using pairtest::ListRule;
using pairtest::Records;
using Probe = EquidistantLineCalProbe;

enum Pairing { HOR, VER, HOR_VER_H, HOR_VER_V };

const char* Name(Pairing p) {
    switch (p) {
    case HOR:
        return "separate horizontal";
    case VER:
        return "separate vertical";
    case HOR_VER_H:
        return "combined, horizontal";
    default:
        return "combined, vertical";
    }
}

// Horizontal lines given as (y, x1, x2); a vertical pairing gets them with x
// and y exchanged, and its centres are read back exchanged.
std::vector<Centre> Pair(Pairing p, const std::vector<std::array<double, 3>>& lines,
                         std::initializer_list<int> widths) {
    const bool vertical = p == VER || p == HOR_VER_V;
    Owned<AcGeLineSeg3d> group;
    for (const auto& l : lines)
        group.append(vertical ? Seg(l[0], l[1], l[0], l[2]) : Seg(l[1], l[0], l[2], l[0]));
    Records pairs;
    const CEquidistantTol rule = ListRule(widths);
    int count = 0;
    switch (p) {
    case HOR:
        count = Probe::CalHorGroup(pairs, group, rule);
        break;
    case VER:
        count = Probe::CalVerGroup(pairs, group, rule);
        break;
    case HOR_VER_H:
        count = Probe::CalHorVerGroup(pairs, group, rule, 0);
        break;
    case HOR_VER_V:
        count = Probe::CalHorVerGroup(pairs, group, rule, 1);
        break;
    }
    EXPECT_EQ(count, pairs.length());
    std::vector<Centre> out = Centres(pairs);
    if (vertical)
        for (Centre& c : out)
            c = {c.width, c.y1, c.x1, c.y2, c.x2};
    return out;
}

bool Same(const std::vector<Centre>& found, const std::vector<Centre>& want) {
    if (found.size() != want.size())
        return false;
    for (size_t i = 0; i < found.size(); ++i)
        if (!pairtest::Near(found[i], want[i]))
            return false;
    return true;
}

TEST(SeparateGroupPairing, DiffersFromTheCombinedPairingWhereItShould) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 3>> lines; // y, x1, x2
        std::initializer_list<int> widths;
        std::vector<Pairing> pairings;
        std::vector<Centre> want; // in horizontal terms
    } cases[] = {
        {"a lone pair over its overlap",
         {{0, 0, 2000}, {200, 100, 2100}},
         {200},
         {HOR, VER, HOR_VER_H, HOR_VER_V},
         {{200, 100, 100, 2000, 100}}},
        // Line 0's first pair covers both lines and line 1's pair across is
        // not narrower; the pairs of line 2 are given up with it.
        {"three lines fully overlapping",
         {{0, 0, 2000}, {200, 0, 2000}, {400, 0, 2000}},
         {200, 400},
         {HOR, VER, HOR_VER_H},
         {{200, 0, 100, 2000, 100}}},
        // A pair covering 1700 of lines 2000 long: not enough for the
        // horizontal pairing, which takes the next line's full pair; enough
        // for the vertical one and for the combined pairing's long pairs.
        {"0.85 of both lines, horizontal",
         {{0, 0, 2000}, {200, 300, 2300}, {400, 300, 2300}},
         {200},
         {HOR},
         {{200, 300, 300, 2300, 300}}},
        {"0.85 of both lines, taken",
         {{0, 0, 2000}, {200, 300, 2300}, {400, 300, 2300}},
         {200},
         {VER, HOR_VER_H, HOR_VER_V},
         {{200, 300, 100, 2000, 100}}},
        {"0.95 of both lines",
         {{0, 0, 2000}, {200, 100, 2100}, {400, 100, 2100}},
         {200},
         {HOR, VER},
         {{200, 100, 100, 2000, 100}}},
        // The short piece between two long ones stays: it pairs with the
        // lower line, which gives up the wide pair.
        {"a short piece between two",
         {{0, 0, 3000}, {100, 1000, 1500}, {200, 0, 3000}},
         {100, 200},
         {HOR},
         {{100, 1000, 50, 1500, 50}}},
        {"a short piece between two, removed first",
         {{0, 0, 3000}, {100, 1000, 1500}, {200, 0, 3000}},
         {100, 200},
         {HOR_VER_H},
         {{200, 0, 100, 3000, 100}}},
    };
    for (const Case& c : cases) {
        for (Pairing p : c.pairings) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(p));
            const std::vector<Centre> found = Pair(p, c.lines, c.widths);
            EXPECT_TRUE(Same(found, c.want)) << ::testing::PrintToString(found);
        }
    }
}

TEST(SeparateGroupPairing, FewerThanTwoLinesGiveNothing) {
    for (Pairing p : {HOR, VER}) {
        EXPECT_TRUE(Pair(p, {{0, 0, 2000}}, {200}).empty()) << Name(p);
        // Two pieces of one line merge into one.
        EXPECT_TRUE(Pair(p, {{0, 0, 2000}, {0, 2005, 4000}}, {200}).empty()) << Name(p);
    }
}

AcGeLineSeg3d* Along(const AcGeVector3d& u, const AcGeVector3d& n, double from, double to, double across) {
    const AcGePoint3d a = AcGePoint3d::kOrigin + u * from + n * across,
                      b = AcGePoint3d::kOrigin + u * to + n * across;
    return new AcGeLineSeg3d(a, b);
}

TEST(AnyDirectionPairing, TwinRecordsHoldTheCommonStretchOnEachLine) {
    const AcGeVector3d u(std::sqrt(0.5), std::sqrt(0.5), 0), n(-std::sqrt(0.5), std::sqrt(0.5), 0);
    {
        SCOPED_TRACE("45 degrees, the second 300 further along");
        Owned<AcGeLineSeg3d> group;
        group.append(Along(u, n, 0, 2000, 0));
        group.append(Along(u, n, 300, 2300, 200));
        std::vector<Probe::OtherList> lists(2);
        Probe::CalculateAllSuperData(lists, group, ListRule({200}));
        ASSERT_EQ(lists[0].length(), 1);
        ASSERT_EQ(lists[1].length(), 1);
        const Probe::Other *a = lists[0][0], *b = lists[1][0];
        EXPECT_EQ(a->pOther, b);
        EXPECT_EQ(b->pOther, a);
        EXPECT_EQ(a->nOther, 1);
        EXPECT_EQ(b->nOther, 0);
        EXPECT_EQ(a->nWidth, 200);
        EXPECT_NEAR(a->dLength, 1700, 1e-6);
        EXPECT_EQ(b->dLength, a->dLength);
        EXPECT_NEAR(a->ptStart.distanceTo(AcGePoint3d::kOrigin + u * 300), 0, 1e-6);
        EXPECT_NEAR(b->ptEnd.distanceTo(AcGePoint3d::kOrigin + u * 2000 + n * 200), 0, 1e-6);
        for (Probe::OtherList& l : lists)
            l.DeleteAll();

        Records pairs;
        EXPECT_EQ(Probe::CalOtherGroup(pairs, group, ListRule({200})), 1);
        ASSERT_EQ(pairs.length(), 1);
        const auto* p = static_cast<const CEquidistantLine*>(pairs[0]);
        EXPECT_EQ(p->m_nWidth, 200);
        const AcGePoint3d s = p->m_CenterLine.startPoint(), e = p->m_CenterLine.endPoint();
        EXPECT_NEAR(s.distanceTo(AcGePoint3d::kOrigin + u * 300 + n * 100), 0, 1e-6);
        EXPECT_NEAR(e.distanceTo(AcGePoint3d::kOrigin + u * 2000 + n * 100), 0, 1e-6);
        // Both edges are the whole lines.
        EXPECT_NEAR(p->m_Line1.length(), 2000, 1e-6);
        EXPECT_NEAR(p->m_Line2.startPoint().distanceTo(AcGePoint3d::kOrigin + u * 300 + n * 200), 0, 1e-6);
    }
    {
        SCOPED_TRACE("end to end, 0.5 apart along");
        Owned<AcGeLineSeg3d> group;
        group.append(Seg(0, 0, 1000, 0));
        group.append(Seg(1000.5, 200, 2000, 200));
        std::vector<Probe::OtherList> lists(2);
        Probe::CalculateAllSuperData(lists, group, ListRule({200}));
        EXPECT_TRUE(lists[0].isEmpty());
        EXPECT_TRUE(lists[1].isEmpty());
    }
}

TEST(AnyDirectionPairing, FourPasses) {
    struct Case {
        const char* name;
        std::vector<AcGeLineSeg3d*> lines;
        std::vector<Centre> want;
    } cases[] = {
        // Line 0's pair covers it to within 40 of 2000 and line 1 has no
        // narrower pair across: taken, and line 2 is given up.
        {"covering 1960 of 2000",
         {Seg(0, 0, 2000, 0), Seg(40, 200, 2040, 200), Seg(40, 400, 2040, 400)},
         {{200, 40, 100, 2000, 100}}},
        // 60 short is not full cover: line 1's full pair across is taken instead.
        {"covering 1940 of 2000",
         {Seg(0, 0, 2000, 0), Seg(60, 200, 2060, 200), Seg(60, 400, 2060, 400)},
         {{200, 60, 300, 2060, 300}}},
        // Line 0 holds [0, 1000], [990, 2000] and [1100, 1900] once sorted: the
        // second is cut to start at 1000 (with its twin on line -200), the third
        // ends within 5 of 2000 and goes with its twin.
        {"trimming overlapping stretches",
         {Seg(990, -200, 2000, -200), Seg(0, 0, 2000, 0), Seg(0, 200, 1000, 200), Seg(1100, 200, 1900, 200)},
         {{200, 1000, -100, 2000, -100}, {200, 0, 100, 1000, 100}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<AcGeLineSeg3d> group;
        for (AcGeLineSeg3d* s : c.lines)
            group.append(s);
        Records pairs;
        EXPECT_EQ(Probe::CalOtherGroup(pairs, group, ListRule({200})), static_cast<int>(c.want.size()));
        EXPECT_TRUE(Same(Centres(pairs), c.want)) << ::testing::PrintToString(Centres(pairs));
    }
}

TEST(AnyDirectionPairing, RecordSorts) {
    Probe::OtherList list;
    for (const auto& [width, x] : {std::pair{240, 0.0}, {200, 500.0}, {200, 100.0}})
        list.append(
            new Probe::Other{width, 0, AcGePoint3d(x, 9 - x, 0), AcGePoint3d(x + 10, 0, 0), 10, nullptr});
    Probe::SortByDistance(list, true);
    EXPECT_EQ(list[0]->nWidth, 200);
    EXPECT_EQ(list[0]->ptStart.x, 100);
    EXPECT_EQ(list[1]->ptStart.x, 500);
    EXPECT_EQ(list[2]->nWidth, 240);
    Probe::SortByStartPoint(list, false); // by y: 9 - x
    EXPECT_EQ(list[0]->ptStart.x, 500);
    EXPECT_EQ(list[1]->ptStart.x, 100);
    EXPECT_EQ(list[2]->ptStart.x, 0);
    list.DeleteAll();
}

} // namespace
