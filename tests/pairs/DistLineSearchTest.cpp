// The older finder's line search: merges and gap bridging, the repeated
// pairing passes with their consumption rule, the newer form's scan limit,
// the oblique group, and the length filter.

#include "pairs/DistEntity.h"

#include "DistEntityProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using disttest::Centres;
using disttest::List;
using disttest::Owned;
using disttest::Range;
using disttest::SameCentres;
using disttest::SearchLines;
using kxtest::Seg;
using pairtest::Centre;

// One search with its own finder. The segments are allocated when the table is built and handed to
// an Owned list when the case runs, so they serve a single run. want must follow the order in
// which the passes record pairs, because the comparison goes index by index.
struct SearchCase {
    const char* name;
    CDistEntity finder;
    std::vector<AcGeLineSeg3d*> segs;
    std::vector<Centre> want;
};

// An edge covered by its pair is used up and leaves the search; one that runs well past the pair
// stays for later passes. In the case with a gap of 1.0, the 5000 edge shares 2999 with the second
// piece and 1999 with the first, so the second piece is recorded first. The long edge survives and
// takes the first piece in the next pass. With three edges, the pair at 0 and 200 uses up both,
// which leaves the edge at 400 without a partner.
TEST(DistLineSearch, PairsEdgesAsThePassesConsumeThem) {
    // At the default length scale of 1.5, a width of 200 needs a centre of at least 300, hence the
    // cases at 299 and 300. The overlap cases lower the scale to 0.5, which asks for only 100, so
    // that the overlap decides: 1000 - 800 = 200 equals the width and fails, 1000 - 799 = 201
    // passes. In the 30 degree case the second edge is offset by (-100, 173.2), which is 200 long
    // and square to the wall, so the centre is offset by half of that.
    SearchCase cases[] = {
        {"one wall",
         Range(100, 300),
         {Seg(0, 0, 5000, 0), Seg(0, 200, 5000, 200)},
         {{200, 0, 100, 5000, 100}}},
        {"drawn backwards and vertical",
         Range(100, 300),
         {Seg(0, 5000, 0, 0), Seg(240, 0, 240, 5000)},
         {{240, 120, 0, 120, 5000}}},
        // The long edge pairs with one piece a pass and is never consumed.
        {"long edge facing two pieces",
         Range(100, 300),
         {Seg(0, 0, 10000, 0), Seg(0, 200, 3000, 200), Seg(5000, 200, 8000, 200)},
         {{200, 0, 100, 3000, 100}, {200, 5000, 100, 8000, 100}}},
        // The edge at 400 fits the middle one equally well, not better.
        {"three edges",
         Range(150, 250),
         {Seg(0, 0, 5000, 0), Seg(0, 200, 5000, 200), Seg(0, 400, 5000, 400)},
         {{200, 0, 100, 5000, 100}}},
        {"pieces 0.5 apart are merged first",
         Range(100, 300),
         {Seg(0, 0, 2000, 0), Seg(2000.5, 0, 5000, 0), Seg(0, 200, 5000, 200)},
         {{200, 0, 100, 5000, 100}}},
        {"a gap of 0.9 is bridged",
         Range(100, 300),
         {Seg(0, 0, 2000, 0), Seg(2000.9, 0, 5000, 0), Seg(0, 200, 5000, 200)},
         {{200, 0, 100, 5000, 100}}},
        // The first piece's partner overlaps the second piece by more: it
        // waits for the second pass.
        {"a gap of 1.0 is not",
         Range(100, 300),
         {Seg(0, 0, 2000, 0), Seg(2001, 0, 5000, 0), Seg(0, 200, 5000, 200)},
         {{200, 2001, 100, 5000, 100}, {200, 0, 100, 2000, 100}}},
        {"a pair of 299 is short for 200", Range(100, 300), {Seg(0, 0, 299, 0), Seg(0, 200, 299, 200)}, {}},
        {"a pair of 300 is not",
         Range(100, 300),
         {Seg(0, 0, 300, 0), Seg(0, 200, 300, 200)},
         {{200, 0, 100, 300, 100}}},
        // With a low length scale only the overlap rule decides.
        {"an overlap of exactly the width",
         Range(100, 300, 0.5),
         {Seg(0, 0, 1000, 0), Seg(800, 200, 2000, 200)},
         {}},
        {"an overlap just over it",
         Range(100, 300, 0.5),
         {Seg(0, 0, 1000, 0), Seg(799, 200, 2000, 200)},
         {{200, 799, 100, 1000, 100}}},
        {"219 stays 219",
         Range(100, 300),
         {Seg(0, 0, 5000, 0), Seg(0, 219, 5000, 219)},
         {{219, 0, 109.5, 5000, 109.5}}},
        {"a 30 degree wall",
         Range(100, 300),
         {Seg(0, 0, 4000 * std::cos(pairtest::Deg(30)), 4000 * std::sin(pairtest::Deg(30))),
          Seg(-100, 100 * std::sqrt(3.0), -100 + 4000 * std::cos(pairtest::Deg(30)),
              100 * std::sqrt(3.0) + 4000 * std::sin(pairtest::Deg(30)))},
         {{200, -50, 50 * std::sqrt(3.0), 4000 * std::cos(pairtest::Deg(30)) - 50,
           4000 * std::sin(pairtest::Deg(30)) + 50 * std::sqrt(3.0)}}},
    };
    for (SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<AcGeLineSeg3d> segs;
        for (AcGeLineSeg3d* s : c.segs)
            segs.append(s);
        Owned<DistLine> pairs;
        c.finder.GetDistLines(pairs, segs);
        EXPECT_TRUE(SameCentres(Centres(pairs), c.want));
    }
}

// The record keeps both edges at their full length, while the centre covers only what they share:
// 0 to 3000 and 500 to 4000 overlap from 500 to 3000, halfway up at y = 100.
TEST(DistLineSearch, RecordsCarryTheirEdgesAndTheShortSpan) {
    Owned<AcGeLineSeg3d> segs;
    segs.append(Seg(500, 200, 4000, 200)); // the far edge first: the scan starts from the lower one
    segs.append(Seg(0, 0, 3000, 0));
    Owned<DistLine> pairs;
    Range(100, 300).GetDistLines(pairs, segs);
    // Stops the test here on any other count, since pairs[0] is read next.
    ASSERT_EQ(pairs.length(), 1);
    const DistLine* p = pairs[0];
    EXPECT_EQ(p->m_nType, DistData::DIST_LINE);
    EXPECT_EQ(p->m_Line1.startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(p->m_Line1.endPoint(), AcGePoint3d(3000, 0, 0));
    EXPECT_EQ(p->m_Line2.startPoint(), AcGePoint3d(500, 200, 0));
    EXPECT_EQ(p->m_Line2.endPoint(), AcGePoint3d(4000, 200, 0));
    EXPECT_TRUE(SameCentres(Centres(pairs), {{200, 500, 100, 3000, 100}}));
    // The segments handed in are read only.
    EXPECT_EQ(segs[0]->startPoint(), AcGePoint3d(500, 200, 0));
}

TEST(DistLineSearch, TheLengthFilterRunsOverRecordsHeldBefore) {
    Owned<AcGeLineSeg3d> segs;
    segs.append(Seg(0, 0, 5000, 0));
    segs.append(Seg(0, 200, 5000, 200));
    Owned<DistLine> pairs;
    // Stands for a record from an earlier search. The pointer must not be used after the search
    // below, because the filter drops this record from the list.
    auto* held = new DistLine();
    held->m_nWidth = 240;
    held->m_CenterLine.set(AcGePoint3d(0, 0, 0), AcGePoint3d(300, 0, 0)); // 300 < 1.5 x 240
    pairs.append(held);
    auto* kept = new DistLine();
    kept->m_nWidth = 100;
    // Same length as the record above, but its limit is 1.5 x 100 = 150, so it stays.
    kept->m_CenterLine.set(AcGePoint3d(0, 0, 0), AcGePoint3d(300, 0, 0));
    pairs.append(kept);
    // The search adds to the caller's list and filters the whole of it, so the surviving old
    // record comes before the new pair.
    Range(100, 300).GetDistLines(pairs, segs);
    EXPECT_TRUE(SameCentres(Centres(pairs), {{100, 0, 0, 300, 0}, {200, 0, 100, 5000, 100}}));
}

// Two limits apply to a merge: the distance across the line must be below 0.5, and the gap along
// it below the join distance of 1.0. A merged piece keeps the line of the first one, so the end
// drawn at y = 0.4 comes out at y = 0. The vertical case also shows that pieces drawn downwards
// come out running upwards.
TEST(DistLineSearch, MergesJoinAcrossGapsOnlyOnOneLine) {
    struct Case {
        const char* name;
        std::vector<AcGeLineSeg3d*> segs;
        // Index into groups: 1 for horizontal pieces, 2 for vertical ones.
        int direction;
        std::vector<Centre> want; // the merged pieces, width 0
    } cases[] = {
        {"0.4 across, 0.9 apart", {Seg(0, 0, 1000, 0), Seg(1000.9, 0.4, 2000, 0.4)}, 1, {{0, 0, 0, 2000, 0}}},
        {"0.5 across",
         {Seg(0, 0, 1000, 0), Seg(1000.9, 0.5, 2000, 0.5)},
         1,
         {{0, 0, 0, 1000, 0}, {0, 1000.9, 0.5, 2000, 0.5}}},
        {"vertical, drawn down", {Seg(0, 1000, 0, 0), Seg(0.3, 2000, 0.3, 1000.9)}, 2, {{0, 0, 0, 0, 2000}}},
    };
    const CDistEntity f = Range(100, 300);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<AcGeLineSeg3d> in;
        for (AcGeLineSeg3d* s : c.segs)
            in.append(s);
        Owned<AcGeLineSeg3d> groups[3];
        DistEntityProbe::UniteLine(f, groups, in);
        std::vector<Centre> got;
        for (const AcGeLineSeg3d* s : groups[c.direction])
            got.push_back({0, s->startPoint().x, s->startPoint().y, s->endPoint().x, s->endPoint().y});
        EXPECT_TRUE(SameCentres(got, c.want));
        // Centre holds only x and y, so the height needs a check of its own.
        for (const AcGeLineSeg3d* s : groups[c.direction])
            EXPECT_EQ(s->startPoint().z, 0.0);
    }
}

TEST(DistLineSearch, ObliquePiecesJoinUpToTheJoinDistanceInclusive) {
    // Direction (3, 4): a facing gap of (3, 4) is exactly 5, the join distance
    // of a merge gap of 4.
    const CDistEntity f = Range(100, 300, 1.5, 4);
    // Both gaps point along (3, 4), which keeps the two pieces on one line, so only the gap length
    // differs: 5 against 5.05. The limit is inclusive here, unlike the horizontal merge, where a
    // gap of exactly 1.0 stays open.
    struct Case {
        const char* name;
        double gapX, gapY;
        size_t pieces;
    } cases[] = {{"exactly the join distance", 3, 4, 1}, {"just beyond it", 3.03, 4.04, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<AcGeLineSeg3d> group;
        group.append(Seg(0, 0, 3000, 4000));
        group.append(Seg(3000 + c.gapX, 4000 + c.gapY, 6000, 8000));
        // Merges in place: the group itself shrinks to one piece, which then ends where the second
        // piece ended.
        DistEntityProbe::UnitedObliqueLine(f, group);
        ASSERT_EQ(static_cast<size_t>(group.length()), c.pieces);
        EXPECT_EQ(group[0]->startPoint(), AcGePoint3d(0, 0, 0));
        if (c.pieces == 1) {
            EXPECT_EQ(group[0]->endPoint(), AcGePoint3d(6000, 8000, 0));
        }
    }
}

TEST(DistLineSearch, StaggeredEdgesThatBothOutlastTheirPairAreRecordedOnce) {
    // Each edge outlasts the 4000 overlap by exactly 1000: neither is consumed,
    // and every later pass would find the same pair again.
    const CDistEntity f = Range(100, 300);
    // The spans 0 to 5000 and 1000 to 6000 share 1000 to 5000, which is the centre expected once.
    EXPECT_TRUE(SameCentres(SearchLines(f, {Seg(0, 0, 5000, 0), Seg(1000, 200, 6000, 200)}),
                            {{200, 1000, 100, 5000, 100}}));
    EXPECT_TRUE(SameCentres(SearchLines(f, {Seg(0, 0, 0, 5000), Seg(200, 1000, 200, 6000)}),
                            {{200, 100, 1000, 100, 5000}}));
    // Beside a pair that does consume: the passes go on while they find
    // anything new, and each new pair is recorded.
    EXPECT_TRUE(SameCentres(SearchLines(f, {Seg(0, 0, 5000, 0), Seg(1000, 200, 6000, 200),
                                            Seg(0, 2000, 3000, 2000), Seg(0, 2200, 3000, 2200)}),
                            {{200, 1000, 100, 5000, 100}, {200, 0, 2100, 3000, 2100}}));

    // The three scanning forms on a group as the merge leaves it.
    using Form = void (*)(const CDistEntity&, KxArray<DistLine*>&, KxArray<AcGeLineSeg3d*>&);
    // The forms share one signature, so a table of function pointers runs the same staggered pair
    // through each of them, with the axes swapped for the vertical one.
    const struct {
        const char* name;
        Form form;
        bool vertical;
    } forms[] = {{"horizontal", &DistEntityProbe::GetHorDistLine, false},
                 {"vertical", &DistEntityProbe::GetVerDistLine, true},
                 {"horizontal, limited", &DistEntityProbe::GetHorDistLineNew, false}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        Owned<AcGeLineSeg3d> group;
        group.append(form.vertical ? Seg(0, 0, 0, 5000) : Seg(0, 0, 5000, 0));
        group.append(form.vertical ? Seg(200, 1000, 200, 6000) : Seg(1000, 200, 6000, 200));
        Owned<DistLine> pairs;
        // That this call returns is part of the check: no edge leaves the group, so the passes can
        // end only because a repeated pair does not count as new.
        form.form(f, pairs, group);
        EXPECT_EQ(pairs.length(), 1);
        EXPECT_EQ(group.length(), 2); // both edges left for the caller to delete
    }
}

TEST(DistLineSearch, TheLongEdgeFacingTwoPiecesIsNeverConsumed) {
    Owned<AcGeLineSeg3d> group;
    group.append(Seg(0, 0, 10000, 0));
    group.append(Seg(0, 200, 3000, 200));
    group.append(Seg(5000, 200, 8000, 200));
    Owned<DistLine> pairs;
    // Calls the scanning step directly because the group left behind is what matters here, and a
    // full search shows only the pairs.
    DistEntityProbe::GetHorDistLine(Range(100, 300), pairs, group);
    EXPECT_TRUE(SameCentres(Centres(pairs), {{200, 0, 100, 3000, 100}, {200, 5000, 100, 8000, 100}}));
    // Both short pieces were used up and taken out of the group. The long edge outlasts each pair
    // by 7000, so it alone remains.
    ASSERT_EQ(group.length(), 1);
    EXPECT_EQ(group[0]->endPoint(), AcGePoint3d(10000, 0, 0));
}

TEST(DistLineSearch, TheLimitedFormScansNoFurtherThanTheLastListedWidth) {
    // 240 is listed before 200, so the last entry is the smaller width. Edges 240 apart match a
    // listed width, yet the limited form stops looking at 200 and finds no pair.
    const CDistEntity f = List({240, 200});
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limited" : "whole group");
        Owned<AcGeLineSeg3d> group;
        group.append(Seg(0, 0, 5000, 0));
        group.append(Seg(0, 240, 5000, 240));
        Owned<DistLine> pairs;
        if (limited)
            DistEntityProbe::GetHorDistLineNew(f, pairs, group);
        else
            DistEntityProbe::GetHorDistLine(f, pairs, group);
        EXPECT_EQ(pairs.length(), limited ? 0 : 1);
    }
}

TEST(DistLineSearch, AnObliqueOverlapIsMeasuredAlongTheFirstPiece) {
    // Two 80 degree pieces 200 apart, the second 300 further along: they
    // share 1700 of their 2000, whichever side the second lies on.
    const AcGeVector3d u(std::cos(pairtest::Deg(80)), std::sin(pairtest::Deg(80)), 0);
    const AcGeVector3d n(-u.y, u.x, 0);
    const CDistEntity f = Range(100, 300);
    // Comparing x extents would make the result depend on the side: they share about 202 with the
    // second piece on the left and 98 on the right. Measured along the first piece, both sides
    // give 2000 - 300 = 1700.
    for (double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        const AcGePoint3d b = AcGePoint3d::kOrigin + u * 300 + n * (200 * side);
        const AcGeLineSeg3d first(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + u * 2000);
        const AcGeLineSeg3d second(b, b + u * 2000);
        int width = 0;
        double overlap = 0;
        ASSERT_TRUE(DistEntityProbe::IsSuited(f, width, overlap, &first, &second));
        EXPECT_EQ(width, 200);
        EXPECT_NEAR(overlap, 1700, 1e-6);
    }
}

} // namespace
