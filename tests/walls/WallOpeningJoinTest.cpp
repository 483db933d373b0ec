// The joins of wall pieces across openings: window lines beside straight
// pieces, window arcs beside arc pieces and door symbols (a swing arc with
// its leaf), as one table over pieces made in code; then the indexed
// searches against the plain scans on random plans.
#include "walls/WallDWHUniteCal.h"

#include "tests/walls/WallScans.h"
#include "tests/walls/WallTestSupport.h"

#include <random>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// The limit itself is already too far: the table below has a line exactly 249 from a centre, and
// it moves nothing.
constexpr double kMaxWidth = 249; // 240 and the width tolerance

// The angle is in degrees, as it is for the Arc helper used in this file.
AcGePoint3d Polar(double cx, double cy, double r, double deg) {
    return AcGePoint3d(cx + r * std::cos(deg * kPi / 180), cy + r * std::sin(deg * kPi / 180), 0);
}

// The pieces are created with the table and handed to Owned lists when the case is run, so a case
// can be run once and its pointers must not be used again afterwards.
struct JoinCase {
    const char* name;
    std::vector<CEquidistantData*> lines, arcs;
    std::vector<AcGeLineSeg3d*> openingLines;
    std::vector<AcGeCircArc3d*> openingArcs;
    // The straight pieces come first and the arc pieces after them, each group in list order.
    Texts want;
    int linesLeft, arcsLeft; // opening pieces still there
};

// A door in the gap from x0 to x1 of a wall along y = 0: the leaf stands at
// x0, the swing arc runs from the far jamb up to the leaf's tip (reach: how
// far the leaf stops short of the tip).
std::vector<AcGeLineSeg3d*> Leaf(double x0, double x1, double reach = 0) {
    // For a gap from 1000 to 1900 and a reach of 29 the leaf ends at (1000,871), which is 29 below
    // the end of the swing at (1000,900).
    return {Seg(x0, 0, x0, x1 - x0 - reach)};
}
// The swing is centred on the leaf's foot with the gap as its radius. For 1000 to 1900 it starts
// at the far jamb (1900,0) and ends at (1000,900).
std::vector<AcGeCircArc3d*> Swing(double x0, double x1) {
    return {Arc(x0, 0, x1 - x0, 0, 90)};
}

// A door swung from a hinge at 35 degrees on an arc wall's circle (r 3000
// about the origin) to the circle at 45 degrees: both free ends lie on the
// circle, inside the wall's span.
struct ArcDoor {
    // The members are initialised in the order they are declared, and each builds on those above
    // it: the radius needs both points, and the leaf and the swing need the radius and the angle.
    AcGePoint3d hinge = Polar(0, 0, 3000, 35), jamb = Polar(0, 0, 3000, 45);
    double r = hinge.distanceTo(jamb);
    // The direction from hinge to jamb is that of the chord between 35 and 45 degrees, which is
    // 130 degrees. The swing thus runs from 130 to 220, and the leaf points from the hinge towards
    // the inside of the wall's circle.
    double from = std::atan2(jamb.y - hinge.y, jamb.x - hinge.x) * 180 / kPi;
    std::vector<AcGeCircArc3d*> Swing() const { return {Arc(hinge.x, hinge.y, r, from, from + 90)}; }
    std::vector<AcGeLineSeg3d*> Leaf() const {
        const AcGePoint3d tip = Polar(hinge.x, hinge.y, r, from + 90);
        return {Seg(hinge.x, hinge.y, tip.x, tip.y)};
    }
};

TEST(WallOpeningJoins, PiecesStretchOverWindowLinesWindowArcsAndDoorSymbols) {
    // The window lines lie 40 beside the centre, and a piece takes over their far end along its
    // own axis without leaving it. With pieces at y 100 and y 0, a line at y 40 is 60 from the
    // first and 40 from the second, so the second wins although it comes later. A slant of 20
    // degrees still counts as parallel and one of 31 does not. For the oblique line the end is -10
    // + 1200 cos 20° = 1117.631145.
    const JoinCase cases[] = {
        {"a window line beside a piece's end: the piece reaches the line's far end, the line stays",
         {LinePair(240, 0, 0, 3000, 0)},
         {},
         {Seg(3000, 40, 4500, 40)},
         {},
         {"240 (0,0)-(4500,0)"},
         1,
         0},
        {"two lines of one window: the first piece takes both, the other piece stays for uniting",
         {LinePair(240, 0, 0, 3000, 0), LinePair(240, 4500, 0, 8000, 0)},
         {},
         {Seg(3000, 40, 4500, 40), Seg(4500, -40, 3000, -40)},
         {},
         {"240 (0,0)-(4500,0)", "240 (4500,0)-(8000,0)"},
         2,
         0},
        {"a piece drawn right to left keeps its ends in order along its axis",
         {LinePair(240, 3000, 0, 0, 0)},
         {},
         {Seg(3000, 40, 4500, 40)},
         {},
         {"240 (0,0)-(4500,0)"},
         1,
         0},
        {"a window before a piece's start moves the start",
         {LinePair(240, 0, 1500, 0, 6000)},
         {},
         {Seg(-40, 0, -40, 1500)},
         {},
         {"240 (0,0)-(0,6000)"},
         1,
         0},
        {"a line covering the whole centre changes nothing",
         {LinePair(240, 1000, 0, 2000, 0)},
         {},
         {Seg(500, 40, 2500, 40)},
         {},
         {"240 (1000,0)-(2000,0)"},
         1,
         0},
        {"an oblique line reaching past both ends moves one end a pass: the start, then the end",
         {LinePair(240, 0, 0, 1000, 0)},
         {},
         {Seg(-10, 100, -10 + 1200 * std::cos(20 * kPi / 180), 100 + 1200 * std::sin(20 * kPi / 180))},
         {},
         {"240 (-10,0)-(1117.631145,0)"},
         1,
         0},
        {"a line as far as the widest width changes nothing",
         {LinePair(240, 0, 0, 3000, 0)},
         {},
         {Seg(3000, kMaxWidth, 4500, kMaxWidth)},
         {},
         {"240 (0,0)-(3000,0)"},
         1,
         0},
        {"a line not parallel within 0.5 changes nothing",
         {LinePair(240, 0, 0, 3000, 0)},
         {},
         {Seg(3000, 40, 3000 + 1500 * std::cos(31 * kPi / 180), 40 + 1500 * std::sin(31 * kPi / 180))},
         {},
         {"240 (0,0)-(3000,0)"},
         1,
         0},
        {"of two pieces the nearer takes the line",
         {LinePair(240, 0, 100, 3000, 100), LinePair(240, 0, 0, 3000, 0)},
         {},
         {Seg(3000, 40, 4500, 40)},
         {},
         {"240 (0,100)-(3000,100)", "240 (0,0)-(4500,0)"},
         1,
         0},
        {"two concentric window arcs beside an arc piece extend it and are used up",
         {},
         {ArcPair(240, 0, 0, 3000, 0, 40)},
         {},
         {Arc(0, 0, 2920, 40, 50), Arc(0.5, 0, 3080, 40, 50)},
         {"240 c(0,0) r3000 0..50"},
         0,
         0},
        {"one window arc changes nothing and stays",
         {},
         {ArcPair(240, 0, 0, 3000, 0, 40)},
         {},
         {Arc(0, 0, 2920, 40, 50)},
         {"240 c(0,0) r3000 0..40"},
         0,
         1},
        {"arcs more than 10 of arc length away, or of another circle, do not chain",
         {},
         {ArcPair(240, 0, 0, 3000, 0, 40)},
         {},
         {Arc(0, 0, 2920, 40.2, 50), Arc(0, 0, 3080, 40.2, 50), Arc(6, 0, 3000, 40, 50),
          Arc(0, 0, 3250, 40, 50)},
         {"240 c(0,0) r3000 0..40"},
         0,
         4},
        {"a door: the piece at the leaf reaches the far jamb, the symbol is used up",
         {LinePair(240, 0, 0, 1000, 0), LinePair(240, 1900, 0, 4000, 0)},
         {},
         Leaf(1000, 1900),
         Swing(1000, 1900),
         {"240 (0,0)-(1900,0)", "240 (1900,0)-(4000,0)"},
         0,
         0},
        {"a leaf 29 short of the swing's end still chains",
         {LinePair(240, 0, 0, 1000, 0), LinePair(240, 1900, 0, 4000, 0)},
         {},
         Leaf(1000, 1900, 29),
         Swing(1000, 1900),
         {"240 (0,0)-(1900,0)", "240 (1900,0)-(4000,0)"},
         0,
         0},
        {"31 short it does not: a lone swing arc is no symbol",
         {LinePair(240, 0, 0, 1000, 0), LinePair(240, 1900, 0, 4000, 0)},
         {},
         Leaf(1000, 1900, 31),
         Swing(1000, 1900),
         {"240 (0,0)-(1000,0)", "240 (1900,0)-(4000,0)"},
         1,
         1},
        {"a door whose ends lie beyond both ends of the piece changes nothing and stays",
         {LinePair(240, 1200, 0, 1500, 0)},
         {},
         Leaf(1000, 1900),
         Swing(1000, 1900),
         {"240 (1200,0)-(1500,0)"},
         1,
         1},
        {"so does one within it",
         {LinePair(240, 0, 0, 4000, 0)},
         {},
         Leaf(1000, 1900),
         Swing(1000, 1900),
         {"240 (0,0)-(4000,0)"},
         1,
         1},
        {"an arc wall uses up a door beside it even when the door lies within its span",
         {},
         {ArcPair(240, 0, 0, 3000, 0, 90)},
         ArcDoor().Leaf(),
         ArcDoor().Swing(),
         {"240 c(0,0) r3000 0..90"},
         0,
         0},
    };
    // Window arcs may have centres 0.5 apart but not 6. A start 0.2 degrees after the wall's end
    // is 10.47 of arc length at radius 3000, just over the limit of 10, and a radius of 3250 is
    // 250 from the wall's, just over the widest width.
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<CEquidistantData> lines, arcs;
        for (CEquidistantData* p : c.lines)
            lines.append(p);
        for (CEquidistantData* p : c.arcs)
            arcs.append(p);
        Owned<AcGeLineSeg3d> openingLines;
        Owned<AcGeCircArc3d> openingArcs;
        for (AcGeLineSeg3d* l : c.openingLines)
            openingLines.append(l);
        for (AcGeCircArc3d* a : c.openingArcs)
            openingArcs.append(a);
        // Changes all four lists in place. Window lines stay for other walls, while window arcs
        // and door symbols that were used are taken out. A door with its ends beyond both ends of
        // a straight piece, or within it, is not used and stays; an arc wall takes the door even
        // when it lies within its span.
        CWallDWHUniteCal::UniteAcrossOpenings(lines, arcs, openingLines, openingArcs, kMaxWidth);
        Texts got = CentresOf(lines);
        for (const std::string& a : CentresOf(arcs))
            got.push_back(a);
        // Not sorted: the pieces must keep their order in the list, and a piece drawn right to
        // left must come out with its smaller end first.
        EXPECT_EQ(got, c.want);
        // These counts tell a symbol that was used from one that was passed over, which the pieces
        // alone cannot show when a wall did not change.
        EXPECT_EQ(openingLines.length(), c.linesLeft);
        EXPECT_EQ(openingArcs.length(), c.arcsLeft);
    }
}

TEST(WallOpeningJoins, AnOpeningLineStaysForTheWallsOfLaterParametersAndUsedUpPiecesDoNot) {
    Owned<AcGeLineSeg3d> openingLines;
    Owned<AcGeCircArc3d> openingArcs;
    openingLines.append(Seg(3000, 40, 4500, 40));
    // The helper's vector is a temporary, but the line it points to lives on and belongs to the
    // list from here.
    openingLines.append(Leaf(6000, 6900)[0]);
    openingArcs.append(Swing(6000, 6900)[0]);
    Owned<CEquidistantData> first, second, none;
    first.append(LinePair(240, 0, 0, 3000, 0));
    // Starts at the far jamb of the door, so here the door moves a start and not an end: from 6900
    // back to the hinge at 6000.
    first.append(LinePair(240, 6900, 0, 9000, 0));
    CWallDWHUniteCal::UniteAcrossOpenings(first, none, openingLines, openingArcs, kMaxWidth);
    EXPECT_EQ(CentresOf(first), Texts({"240 (0,0)-(4500,0)", "240 (6000,0)-(9000,0)"}));
    // The window line is there for the next parameter; the door is not.
    second.append(LinePair(120, 4500, 0, 6000, 0));
    // The narrower wall has a smaller limit, 120 and the same tolerance of 9. The window line
    // moves its start from 4500 back to 3000. Its end stays at 6000, where the door would have
    // carried it on to 6900 had the symbol not been used up by the first call.
    CWallDWHUniteCal::UniteAcrossOpenings(second, none, openingLines, openingArcs, 129);
    EXPECT_EQ(CentresOf(second), Texts({"120 (3000,0)-(6000,0)"}));
    EXPECT_EQ(openingLines.length(), 1);
    EXPECT_EQ(openingArcs.length(), 0);
}

// Pieces and opening geometry over a few rooms: walls broken at windows and
// doors, window lines and arcs, door symbols, some crooked, some stray.
struct Openings {
    // These pointers are not freed by the struct; the test that asks for a plan deletes them.
    std::vector<CEquidistantData*> lines, arcs;
    std::vector<AcGeLineSeg3d*> openingLines;
    std::vector<AcGeCircArc3d*> openingArcs;
};

// Each value comes from the one generator in turn, so adding, dropping or moving a draw changes
// the rest of this plan and the plans after it.
Openings RandomOpenings(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    Openings o;
    // Gives 4 to 13 walls.
    const int walls = 4 + static_cast<int>(u(rng) * 10);
    for (int i = 0; i < walls; ++i) {
        const bool alongX = u(rng) < 0.5;
        // Positions are rounded to a coarse grid, across in steps of 1500 up to 9000 and along in
        // steps of 1000 up to 4000, so that walls often share a line, cross or overlap and several
        // pieces compete for one opening.
        const double at = std::round(u(rng) * 6) * 1500, from = std::round(u(rng) * 4) * 1000;
        const int width = u(rng) < 0.5 ? 240 : 200;
        double x = from;
        // Lets the code below think in distances along and across the wall, whichever axis the
        // wall follows.
        auto pt = [&](double along, double across) {
            return alongX ? AcGePoint3d(along, at + across, 0) : AcGePoint3d(at + across, along, 0);
        };
        for (int k = 0; k < 3; ++k) {
            const double len = 500 + std::round(u(rng) * 4) * 500, gap = 600 + std::round(u(rng) * 4) * 300;
            // About three pieces in ten are shifted sideways by up to 1, so pieces of one wall are
            // not always exactly in line.
            const double off = u(rng) < 0.3 ? u(rng) * 2 - 1 : 0;
            const AcGePoint3d a = pt(x, off), b = pt(x + len, off);
            o.lines.push_back(LinePair(width, a.x, a.y, b.x, b.y));
            x += len;
            // Four gaps in ten get a window, four a door, and the rest stay open with no symbol.
            const double kind = u(rng);
            if (kind < 0.4) {
                for (double across : {-width / 6.0, width / 6.0}) {
                    // Each end runs up to 3 into the piece on its side, so the lines overlap the
                    // pieces a little instead of touching them exactly. For a width of 240 the two
                    // lines lie 40 to either side of the centre.
                    const AcGePoint3d p = pt(x - u(rng) * 3, across), q = pt(x + gap + u(rng) * 3, across);
                    o.openingLines.push_back(new AcGeLineSeg3d(p, q));
                }
            } else if (kind < 0.8) {
                // The leaf is up to 40 shorter than the swing's radius, which puts its length on
                // both sides of the limit that the table above tests with 29 and 31.
                const AcGePoint3d hinge = pt(x, 0), jamb = pt(x + gap, 0), tip = pt(x, gap - u(rng) * 40);
                const double from = std::atan2(jamb.y - hinge.y, jamb.x - hinge.x);
                o.openingArcs.push_back(new AcGeCircArc3d(hinge, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                                          gap, from, from + kPi / 2));
                o.openingLines.push_back(new AcGeLineSeg3d(hinge, tip));
            }
            // Steps over the gap whether or not it got a symbol. After the third piece there is
            // nothing on the far side, so the last opening has a wall on one side alone.
            x += gap;
        }
    }
    const int curved = static_cast<int>(u(rng) * 3);
    for (int i = 0; i < curved; ++i) {
        const double cx = u(rng) * 9000, cy = u(rng) * 9000, r = 2000 + u(rng) * 2000;
        double a = u(rng) * 360;
        for (int k = 0; k < 3; ++k) {
            o.arcs.push_back(ArcPair(240, cx, cy, r, a, a + 30));
            a += 30;
            // None, one or two arcs, on radii 60 and 20 inside the wall's, so lone arcs occur
            // beside pairs. They start up to 0.1 degrees before the piece's end, at most about 7
            // of arc length for radii below 4000, and cross the whole gap of 10 degrees.
            const int windows = static_cast<int>(u(rng) * 3);
            for (int w = 0; w < windows; ++w)
                o.openingArcs.push_back(Arc(cx + u(rng), cy, r - 60 + 40 * w, a - u(rng) * 0.1, a + 10));
            a += 10;
        }
    }
    // Stray lines at any angle, belonging to no wall, which a search may come across and has to
    // judge like the others.
    for (int i = 0; i < 5; ++i)
        o.openingLines.push_back(Seg(u(rng) * 9000, u(rng) * 9000, u(rng) * 9000, u(rng) * 9000));
    // Mixes the order so that neighbours in the plan are not neighbours in the list. A search that
    // returned candidates in another order than the scan would then be more likely to give a
    // different result.
    std::shuffle(o.lines.begin(), o.lines.end(), rng);
    std::shuffle(o.openingLines.begin(), o.openingLines.end(), rng);
    std::shuffle(o.openingArcs.begin(), o.openingArcs.end(), rng);
    return o;
}

TEST(WallOpeningJoins, TheIndexedSearchGivesThePlainScansResultsOnRandomPlans) {
    // The fixed seed makes a failing plan number mean the same plan on the next run.
    std::mt19937 rng(7);
    for (int plan = 0; plan < 200; ++plan) {
        SCOPED_TRACE(plan);
        const Openings o = RandomOpenings(rng);
        std::vector<std::string> results[2];
        for (bool plain : {false, true}) {
            // Made anew for each pass, before the join, and gone at its end: the first pass runs
            // with the indexed search and the second with the plain scans.
            PlainScans scans(plain);
            Owned<CEquidistantData> lines, arcs;
            // Both passes work on copies, because the join moves the pieces and removes opening
            // geometry. The casts rely on the plan holding straight pieces in one list and arc
            // pieces in the other.
            for (CEquidistantData* p : o.lines)
                lines.append(new CEquidistantLine(*static_cast<CEquidistantLine*>(p)));
            for (CEquidistantData* p : o.arcs)
                arcs.append(new CEquidistantArc(*static_cast<CEquidistantArc*>(p)));
            Owned<AcGeLineSeg3d> openingLines;
            Owned<AcGeCircArc3d> openingArcs;
            for (AcGeLineSeg3d* l : o.openingLines)
                openingLines.append(new AcGeLineSeg3d(*l));
            for (AcGeCircArc3d* a : o.openingArcs)
                openingArcs.append(new AcGeCircArc3d(*a));
            CWallDWHUniteCal::UniteAcrossOpenings(lines, arcs, openingLines, openingArcs, kMaxWidth);
            std::vector<std::string>& r = results[plain ? 1 : 0];
            // The opening lines and arcs left over are added after the pieces, so the two searches
            // must agree on what was used up and on the order of the lists, and not just on the
            // walls.
            r = Exactly(lines);
            for (const std::string& s : Exactly(arcs))
                r.push_back(s);
            for (const AcGeLineSeg3d* l : openingLines)
                r.push_back(Exactly(*l));
            for (const AcGeCircArc3d* a : openingArcs)
                r.push_back(Exactly(*a));
        }
        EXPECT_EQ(results[0], results[1]);
        // The Owned lists took the copies; the plan's own pieces are still the test's to delete,
        // once both passes are done.
        for (CEquidistantData* p : o.lines)
            delete p;
        for (CEquidistantData* p : o.arcs)
            delete p;
        for (AcGeLineSeg3d* l : o.openingLines)
            delete l;
        for (AcGeCircArc3d* a : o.openingArcs)
            delete a;
    }
}

} // namespace
} // namespace kxtest::walls
