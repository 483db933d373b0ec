// Alignment of wall pieces onto their neighbours' lines and onto existing
// walls, and the uniting of collinear pieces: the rules' cases as tables,
// then the indexed searches against the plain scans on random plans.
#include "walls/WallUniteCal.h"
#include "walls/WallWallCal.h"

#include "tests/walls/WallCalOracle.h"
#include "tests/walls/WallTestSupport.h"

#include <random>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;
// The first number limits the distance from the line, the second the difference in direction: the
// tables below cross them with offsets of 1.5 and 2.5 and with slopes of 0.01 and 0.02.
const AcGeTol kAlign(2.0, 0.01);
const AcGeTol kUnite(5.0, 0.01);

// There is no default constructor, so "Pairs x{}" also comes through here, with an empty list.
struct Pairs : Owned<CEquidistantData> {
    Pairs(std::initializer_list<CEquidistantData*> pairs) {
        for (CEquidistantData* p : pairs)
            append(p);
    }
};

// The pieces are raw pointers that the loop hands to a list which AlignLines then changes, so a
// case can run only once. Each wanted text is the width, then the centre line from start to end,
// in the order of the pieces.
struct AlignCase {
    const char* name;
    std::vector<CEquidistantData*> pieces;
    std::vector<AcGeLineSeg3d*> existing;
    Texts want;
};

// The first long enough piece leads: later ones are measured against its line as it stood, not
// against pieces already moved. The crooked piece passes both limits, as its start is 1.9 off and
// its direction 30 / 3000, just under 0.01 once normalised; its end then drops from 31.9 to 0. The
// piece that rises 60 over 3000 starts only 1 off, so its direction alone keeps it out.
TEST(WallAlignment, NearlyCollinearPiecesGoOntoTheFirstPieceOrAnExistingWall) {
    // In the case with three existing walls, the one at 50 is too far from the leader at 1, and
    // the one at 0.5 comes before the one at 0. The second piece, at 2.5, is 1.5 from the leader
    // and so in its group, and follows it to 0.5.
    const AlignCase cases[] = {
        {"1.5 apart: onto the first piece's line",
         {LinePair(240, 0, 0, 3000, 0), LinePair(240, 3000, 1.5, 6000, 1.5)},
         {},
         {"240 (0,0)-(3000,0)", "240 (3000,0)-(6000,0)"}},
        {"2.5 apart: each stays",
         {LinePair(240, 0, 0, 3000, 0), LinePair(240, 3000, 2.5, 6000, 2.5)},
         {},
         {"240 (0,0)-(3000,0)", "240 (3000,2.5)-(6000,2.5)"}},
        {"one piece 1.0 beside an existing wall goes onto it",
         {LinePair(240, 0, 1, 3000, 1)},
         {Seg(-500, 0, 9000, 0)},
         {"240 (0,0)-(3000,0)"}},
        {"3.0 beside it stays",
         {LinePair(240, 0, 3, 3000, 3)},
         {Seg(-500, 0, 9000, 0)},
         {"240 (0,3)-(3000,3)"}},
        {"the first existing line that fits is taken, and the whole group goes onto it",
         {LinePair(240, 0, 1, 3000, 1), LinePair(240, 3000, 2.5, 6000, 2.5)},
         {Seg(0, 50, 9000, 50), Seg(-500, 0.5, 9000, 0.5), Seg(0, 0, 9000, 0)},
         {"240 (0,0.5)-(3000,0.5)", "240 (3000,0.5)-(6000,0.5)"}},
        {"only a later piece's start is tested: a crooked one starting on the line is projected, end and all",
         {LinePair(240, 0, 0, 3000, 0), LinePair(240, 3000, 1.9, 6000, 31.9)},
         {},
         {"240 (0,0)-(3000,0)", "240 (3000,0)-(6000,0)"}},
        {"pieces shorter than 5 neither lead nor move",
         {LinePair(240, 0, 1, 4.9, 1), LinePair(240, 0, 0, 3000, 0), LinePair(240, 3000, 1, 3004, 1)},
         {},
         {"240 (0,1)-(4.9,1)", "240 (0,0)-(3000,0)", "240 (3000,1)-(3004,1)"}},
        {"the move does not chain: a piece 1.5 beside a moved one but 3 from the line stays",
         {LinePair(240, 0, 0, 3000, 0), LinePair(240, 6000, 3, 9000, 3), LinePair(240, 3000, 1.5, 6000, 1.5)},
         {},
         {"240 (0,0)-(3000,0)", "240 (6000,3)-(9000,3)", "240 (3000,0)-(6000,0)"}},
        {"not parallel within the tolerance: not one group",
         {LinePair(240, 0, 0, 3000, 0), LinePair(240, 0, 1, 3000, 61)},
         {},
         {"240 (0,0)-(3000,0)", "240 (0,1)-(3000,61)"}},
        {"directions stay as they were",
         {LinePair(240, 3000, 0, 0, 0), LinePair(240, 6000, 1, 3000, 1)},
         {},
         {"240 (3000,0)-(0,0)", "240 (6000,0)-(3000,0)"}},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pairs pairs{};
        for (CEquidistantData* p : c.pieces)
            pairs.append(p);
        Owned<AcGeLineSeg3d> existing;
        for (AcGeLineSeg3d* s : c.existing)
            existing.append(s);
        CWallWallCal::AlignLines(pairs, existing, kAlign);
        EXPECT_EQ(CentresOf(pairs), c.want);
    }
}

// The arcs' centres are 1 apart, within the 2.0 that would move a straight piece, and an existing
// arc lies on the first one's circle; still neither centre changes.
TEST(WallAlignment, ArcWallsKeepTheirCentres) {
    Pairs arcs{ArcPair(240, 0, 0, 3000, 0, 90), ArcPair(240, 0, 1, 3000, 90, 180)};
    Owned<AcGeCircArc3d> existing;
    existing.append(Arc(0, 0, 3000, 0, 180));
    CWallWallCal::AlignArcs(arcs, existing, kAlign);
    EXPECT_EQ(CentresOf(arcs), Texts({"240 c(0,0) r3000 0..90", "240 c(0,1) r3000 90..180"}));
}

struct UniteCase {
    const char* name;
    std::vector<CEquidistantData*> pieces;
    Texts want;
};

// The surviving piece keeps its own line and only its ends move. In the vertical case the piece
// from 3000 to 0 is turned and comes first, the one at x = 2 starts at 2999 and reaches 5000, and
// that bridges to the one from 4000 to 9000; the offset of 2 is lost.
TEST(WallUniting, CollinearPiecesOfOneWidthBecomeTheFirstOfTheirRun) {
    const UniteCase cases[] = {
        {"a gap equal to the unite tolerance closes",
         {LinePair(200, 0, 0, 3000, 0), LinePair(200, 3005, 0, 6000, 0)},
         {"200 (0,0)-(6000,0)"}},
        {"a gap a little larger does not",
         {LinePair(200, 0, 0, 3000, 0), LinePair(200, 3005.01, 0, 6000, 0)},
         {"200 (0,0)-(3000,0)", "200 (3005.01,0)-(6000,0)"}},
        {"a piece inside another goes, the other keeps its ends",
         {LinePair(240, 0, 0, 6000, 0), LinePair(240, 1000, 3, 2000, 3)},
         {"240 (0,0)-(6000,0)"}},
        {"pieces of 200 and 240 never join",
         {LinePair(200, 0, 0, 3000, 0), LinePair(240, 3000, 0, 6000, 0)},
         {"200 (0,0)-(3000,0)", "240 (3000,0)-(6000,0)"}},
        {"pieces are turned to run left to right before they join",
         {LinePair(240, 3000, 0, 0, 0), LinePair(240, 6000, 0, 2000, 0)},
         {"240 (0,0)-(6000,0)"}},
        {"a vertical run is ordered by y: the lowest piece takes the run",
         {LinePair(240, 0, 4000, 0, 9000), LinePair(240, 0, 3000, 0, 0), LinePair(240, 2, 2999, 2, 5000)},
         {"240 (0,0)-(0,9000)"}},
        {"a piece on another line stays",
         {LinePair(240, 0, 0, 3000, 0), LinePair(240, 3000, 6, 6000, 6)},
         {"240 (0,0)-(3000,0)", "240 (3000,6)-(6000,6)"}},
        {"a lone width is left alone, direction and all",
         {LinePair(120, 3000, 0, 0, 0)},
         {"120 (3000,0)-(0,0)"}},
    };
    for (const UniteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pairs lines{};
        for (CEquidistantData* p : c.pieces)
            lines.append(p);
        Pairs arcs{};
        CWallUniteCal::Unite(lines, arcs, kUnite, 5.0);
        // Pieces taken into a run leave the list, so the wanted texts are fewer than the pieces
        // wherever something joined.
        EXPECT_EQ(CentresOf(lines), c.want);
    }
    // The tolerance is a static member, shared between calls and still readable after them.
    EXPECT_EQ(CWallUniteCal::s_dUniteTol, 5.0);
}

// Gaps are arc lengths turned into degrees: 5.1 / 1000 * 180 / pi is 0.292208, so the second arc
// starts at 40.292208 and stays apart. In the case of near circles the arc listed second survives,
// with its own centre and radius, and its end goes from 110 to 120. Angles are not wrapped, so an
// end at 360 and a start at 0 count as a full turn apart.
TEST(WallUniting, ArcsOfOneCircleJoinAcrossLessThanTheGapAsStored) {
    const UniteCase cases[] = {
        {"4.9 of arc length apart: one arc, the first of the run",
         {ArcPair(240, 0, 0, 1000, 10, 40), ArcPair(240, 0, 0, 1000, 40 + 4.9 / 1000 * 180 / kPi, 80)},
         {"240 c(0,0) r1000 10..80"}},
        {"5.1 apart: two",
         {ArcPair(240, 0, 0, 1000, 10, 40), ArcPair(240, 0, 0, 1000, 40 + 5.1 / 1000 * 180 / kPi, 80)},
         {"240 c(0,0) r1000 10..40", "240 c(0,0) r1000 40.292208..80"}},
        {"centres and radii within 5 are one circle; the run is the later arcs, then the first",
         {ArcPair(240, 3, 0, 1004, 100, 120), ArcPair(240, 0, 0, 1000, 60, 110)},
         {"240 c(0,0) r1000 60..120"}},
        {"other widths and circles stay",
         {ArcPair(240, 0, 0, 1000, 0, 40), ArcPair(200, 0, 0, 1000, 30, 80),
          ArcPair(240, 0, 0, 1200, 30, 80)},
         {"240 c(0,0) r1000 0..40", "200 c(0,0) r1000 30..80", "240 c(0,0) r1200 30..80"}},
        {"spans as stored: across the zero direction they do not meet",
         {ArcPair(240, 0, 0, 1000, 330, 360), ArcPair(240, 0, 0, 1000, 0, 30)},
         {"240 c(0,0) r1000 330..360", "240 c(0,0) r1000 0..30"}},
    };
    for (const UniteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pairs arcs{};
        for (CEquidistantData* p : c.pieces)
            arcs.append(p);
        Pairs lines{};
        CWallUniteCal::Unite(lines, arcs, kUnite, 5.0);
        EXPECT_EQ(CentresOf(arcs), c.want);
    }
}

// A floor's worth of pieces: families of lines a few hundred apart in four
// directions, pieces a little off their line and a little turned, some
// short, some lying on an existing wall's line.
struct RandomPlan {
    // Equal seeds give equal plans, provided the draws are made in the same order; the random
    // tests use this to build two separate copies of one plan.
    explicit RandomPlan(unsigned seed) : rng(seed) {}
    std::mt19937 rng;
    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

    // Offsets and turns lie on both sides of the alignment limits of 2.0 and 0.01, with zeros
    // repeated so that many pieces share a line exactly. One piece in ten is 1 to 6 long, around
    // the length of 5 below which pieces are ignored.
    AcGeLineSeg3d Piece() {
        const double dirs[] = {0, kPi / 2, kPi / 4, 0.3};
        const double base = dirs[I(0, 3)];
        const double offsets[] = {0, 0, 0, 0.4, -1.1, 1.5, 1.9, 2.0, 2.6, -3.5};
        const double turns[] = {0, 0, 0, 0.004, -0.008, 0.0099, 0.0101, 0.02};
        const double a = base + turns[I(0, 7)];
        const double across = 300.0 * I(0, 12) + offsets[I(0, 9)];
        const double along = U(-6000, 6000);
        const double length = I(0, 9) == 0 ? U(1, 6) : U(50, 3000);
        // The normal belongs to the unturned direction while the start runs along the turned one,
        // so a turned piece also leaves its family's line by along * sin(turn): at 100 along, a
        // turn of 0.0099 adds about 0.99 to the offset.
        const double nx = -std::sin(base), ny = std::cos(base);
        // The large base coordinates leave fewer digits for the fractions, so the two searches are
        // also compared under coarser rounding than near the origin.
        const AcGePoint3d s(502000 + along * std::cos(a) + across * nx,
                            3310000 + along * std::sin(a) + across * ny, 0);
        // About half the pieces run backwards, which exercises the handling of opposite
        // directions.
        const AcGePoint3d e = s + AcGeVector3d(std::cos(a), std::sin(a), 0) * length * (I(0, 1) ? 1 : -1);
        return AcGeLineSeg3d(s, e);
    }
    void Fill(KxArray<CEquidistantData*>& pairs, int n) {
        const int widths[] = {200, 240, 240};
        for (int i = 0; i < n; ++i) {
            const AcGeLineSeg3d s = Piece();
            pairs.append(LinePair(widths[I(0, 2)], s.startPoint().x, s.startPoint().y, s.endPoint().x,
                                  s.endPoint().y));
        }
    }
};

// The order counts as well as the geometry. A failed ASSERT leaves only this function, so the
// caller's loop goes on to its next seed; the length is checked first because want is indexed by
// got's positions.
void ExpectSameCentres(const KxArray<CEquidistantData*>& got, const KxArray<CEquidistantData*>& want) {
    ASSERT_EQ(got.length(), want.length());
    for (int i = 0; i < got.length(); ++i) {
        const AcGeLineSeg3d& a = oracle::Line(got[i]);
        const AcGeLineSeg3d& b = oracle::Line(want[i]);
        ASSERT_EQ(got[i]->m_nWidth, want[i]->m_nWidth) << i;
        ASSERT_TRUE(a.startPoint() == b.startPoint() && a.endPoint() == b.endPoint())
            << i << ": " << CentreOf(got[i]) << " instead of " << CentreOf(want[i]);
    }
}

TEST(WallAlignment, TheIndexedSearchGivesThePlainScansResultsOnRandomPlans) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Both searches change their list in place, so each needs its own copy of the plan, from
        // 80 pieces at seed 1 to 860 at seed 40.
        RandomPlan plan(seed), same(seed);
        Owned<CEquidistantData> fast, plain;
        plan.Fill(fast, 60 + 20 * static_cast<int>(seed));
        same.Fill(plain, 60 + 20 * static_cast<int>(seed));
        Owned<AcGeLineSeg3d> existing;
        // A generator of its own keeps the walls from shifting the draws of the pieces. Every
        // fourth seed has no existing walls, the others 10, 20 or 30.
        RandomPlan walls(1000 + seed);
        for (int i = 0; i < static_cast<int>(seed % 4) * 10; ++i)
            existing.append(new AcGeLineSeg3d(walls.Piece()));
        // Both calls read the same existing walls, so the comparison relies on the first leaving
        // them unchanged.
        CWallWallCal::AlignLines(fast, existing, kAlign);
        oracle::AlignLines(plain, existing, kAlign);
        ExpectSameCentres(fast, plain);
    }
}

TEST(WallUniting, TheIndexedSearchGivesThePlainScansResultsOnRandomPlans) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomPlan plan(seed), same(seed);
        Owned<CEquidistantData> fast, plain, fastArcs, plainArcs;
        plan.Fill(fast, 60 + 20 * static_cast<int>(seed));
        same.Fill(plain, 60 + 20 * static_cast<int>(seed));
        RandomPlan arcs(500 + seed), sameArcs(500 + seed);
        // One statement fills both lists because the language does not fix the order in which a
        // call's arguments draw from the generator; two separately written loops could draw
        // differently.
        for (auto [rng, list] : {std::pair{&arcs, &fastArcs}, std::pair{&sameArcs, &plainArcs}})
            for (int i = 0; i < 40; ++i) {
                // Drawn once, since both the start and the end need it. The end can pass 360, up
                // to 480, and is handed over unwrapped.
                const double a = rng->U(0, 360);
                list->append(ArcPair(rng->I(0, 1) ? 240 : 200, 1000.0 * rng->I(0, 2) + rng->U(-6, 6),
                                     rng->U(-3, 3), 3000 + 3 * rng->I(-2, 2), a, a + rng->U(5, 120)));
            }
        // One call unites lines and arcs together, where the plain scans take them one kind at a
        // time.
        CWallUniteCal::Unite(fast, fastArcs, kUnite, 5.0);
        oracle::UniteLines(plain, kUnite, 5.0);
        oracle::UniteArcs(plainArcs, kUnite);
        ExpectSameCentres(fast, plain);
        // Compared as texts, since ExpectSameCentres reads its pieces as straight lines.
        EXPECT_EQ(CentresOf(fastArcs), CentresOf(plainArcs));
    }
}

} // namespace
} // namespace kxtest::walls
