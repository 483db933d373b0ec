// The older finder's own width rule: half-up rounding without the tens of
// the newer rule, the list's order, validity, and what a list form keeps of
// an earlier range form.

#include "pairs/DistEntity.h"

#include "DistEntityProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using disttest::List;
using disttest::Owned;
using disttest::Range;
using kxtest::Seg;

struct FitCase {
    const char* rule;
    double dist;
    int width; // -1: no fit
};

TEST(DistWidthRule, FitsDistancesAsTheFinderRoundsThem) {
    const CDistEntity range = Range(200, 300), fromZero = Range(0, 300), closed = Range(100, 0);
    const CDistEntity list = List({240, 200}), close = List({200, 201});
    const FitCase cases[] = {
        {"range", 199.5, 200}, {"range", 199.4, -1},  {"range", 300.4, 300}, {"range", 300.5, -1},
        {"range", 219.0, 219}, {"range", 221.0, 221}, // no move to the ten
        {"zero", 0.0, 0},      {"zero", 0.4, 0},      {"zero", 300.49, 300}, {"closed", 0.0, -1},
        {"closed", 100.0, -1}, {"list", 200.9, 200},  {"list", 201.2, -1},   {"list", 201.0, 200},
        {"list", 239.0, 240},  {"close", 200.6, 200}, // the first close entry, not the nearest
    };
    for (const FitCase& c : cases) {
        const std::string name = c.rule;
        const CDistEntity& f = name == "range"    ? range
                               : name == "zero"   ? fromZero
                               : name == "closed" ? closed
                               : name == "list"   ? list
                                                  : close;
        int width = -7;
        const bool fits = DistEntityProbe::IsFit(f, width, c.dist);
        EXPECT_EQ(fits, c.width >= 0) << c.rule << " " << c.dist;
        EXPECT_EQ(width, fits ? c.width : -7) << c.rule << " " << c.dist;
    }
    EXPECT_EQ(DistEntityProbe::GetMaxDistance(range), 300.0);
    // The last entry, not the largest.
    EXPECT_EQ(DistEntityProbe::GetMaxDistance(list), 200.0);
}

TEST(DistWidthRule, ValidityAndDefaults) {
    const CDistEntity fresh;
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_FALSE(fresh.m_bValid);
    EXPECT_EQ(fresh.m_dUniteDist, 0.5);
    EXPECT_EQ(fresh.m_dLenScale, 1.5);
    int width = -7;
    EXPECT_FALSE(DistEntityProbe::IsFit(fresh, width, 200.0));
    EXPECT_EQ(DistEntityProbe::GetMaxDistance(fresh), 0.0);

    const CDistEntity reversed = Range(300, 200); // minimum above maximum
    EXPECT_FALSE(reversed.IsValid());
    EXPECT_FALSE(reversed.m_bValid);
    EXPECT_TRUE(Range(100, 0).IsValid()); // a maximum of 0 is no bound
    const CDistEntity empty = List({});
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(DistEntityProbe::GetMaxDistance(empty), 0.0);

    const CDistEntity gap = Range(100, 300, 1.5, 3);
    EXPECT_EQ(gap.m_nUniteDist, 3);
    EXPECT_EQ(gap.m_dUniteDist, 4.0);

    // A finder that is not valid appends nothing, lines or arcs.
    for (const CDistEntity* f : {&fresh, &reversed, &empty}) {
        Owned<AcGeLineSeg3d> segs;
        segs.append(Seg(0, 0, 5000, 0));
        segs.append(Seg(0, 200, 5000, 200));
        Owned<DistLine> lines;
        f->GetDistLines(lines, segs);
        Owned<AcGeCircArc3d> arcs;
        arcs.append(kxtest::Arc(0, 0, 1000, 0, 90));
        arcs.append(kxtest::Arc(0, 0, 1200, 0, 90));
        Owned<DistArc> arcPairs;
        f->GetDistArcs(arcPairs, arcs);
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_TRUE(arcPairs.isEmpty());
    }
}

TEST(DistWidthRule, EachFormKeepsTheOtherFormsFields) {
    CDistEntity f = Range(100, 300, 2.0);
    f.SetDistance(0, 9.0, AcArray<int>({200}), 0.5, 1.0);
    EXPECT_EQ(f.m_nMode, CDistEntity::MODE_LIST);
    EXPECT_EQ(f.m_dLenScale, 2.0); // the list form's second argument changes nothing
    EXPECT_EQ(f.m_nMaxWidth, 300);
    // The range's length scale still drops a pair shorter than 2 x 200.
    EXPECT_TRUE(disttest::SearchLines(f, {Seg(0, 0, 350, 0), Seg(0, 200, 350, 200)}).empty());
    EXPECT_EQ(disttest::SearchLines(List({200}), {Seg(0, 0, 350, 0), Seg(0, 200, 350, 200)}).size(), 1u);

    f.SetDistance(0, 1.5, 250, 150, 0.5);
    EXPECT_EQ(f.m_arrWidths.length(), 1); // kept, though range mode does not read it
    const CDistEntity copy(f);
    EXPECT_EQ(copy.m_arrWidths.length(), 1);
    EXPECT_EQ(copy.m_nMode, CDistEntity::MODE_RANGE);
    EXPECT_TRUE(copy.m_GeTol == f.m_GeTol);
}

} // namespace
