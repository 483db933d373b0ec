// The division of wall centres at their crossings: junctions of straight
// walls, arc walls and the parameters' lists, as tables over pieces made in
// code; then the indexed search against the plain scan on random plans.
#include "walls/WallDivideCal.h"
#include "walls/WallDraw.h"

#include "tests/walls/WallScans.h"
#include "tests/walls/WallTestSupport.h"

#include <random>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;
// The extension Divide gets unless a test passes its own. In the case with the wall at x = 6500,
// 400 more brings the other wall to 6400 and this one down to y = 100, so they do not meet.
constexpr double kExtend = 400;

// Degrees run counter-clockwise from the x axis about the origin, as in the arcs of the tables.
AcGePoint3d Polar(double r, double deg) {
    return AcGePoint3d(r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180), 0);
}

// Both ends lie on one ray from the origin, so the wall crosses a circle about the origin exactly
// at the angle deg, provided the radius lies between r0 and r1.
CEquidistantData* Radial(int width, double r0, double r1, double deg) {
    const AcGePoint3d a = Polar(r0, deg), b = Polar(r1, deg);
    return LinePair(width, a.x, a.y, b.x, b.y);
}

// The lists of the parameters, owned.
struct Lists {
    explicit Lists(std::vector<std::vector<CEquidistantData*>> perParameter) {
        // A parameter gets a line list and an arc list even when one stays empty. Index i then
        // means the same parameter in both arrays, and Divide can pass lines.length() as the count
        // for the two. The pieces belong to this object from here on.
        for (const auto& pieces : perParameter) {
            lines.append(new KxArray<CEquidistantData*>());
            arcs.append(new KxArray<CEquidistantData*>());
            for (CEquidistantData* p : pieces)
                (p->m_eType == CEquidistantData::EQUIDISTANT_LINE ? lines : arcs).last()->append(p);
        }
    }
    // Dividing adds the pieces it cuts to these same lists, so they are freed here together with
    // those handed in.
    ~Lists() {
        for (KxArray<CEquidistantData*>* l : lines) {
            l->DeleteAll();
            delete l;
        }
        for (KxArray<CEquidistantData*>* a : arcs) {
            a->DeleteAll();
            delete a;
        }
    }
    // The destructor deletes through raw pointers, so a copy would delete the same lists twice.
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;

    void Divide(double extend = kExtend) { CWallDivideCal::Divide(lines, arcs, extend, lines.length()); }
    // Each parameter's lines, then its arcs.
    std::vector<Texts> Centres() const {
        std::vector<Texts> out;
        for (int i = 0; i < lines.length(); ++i) {
            Texts t = CentresOf(*lines[i]);
            for (const std::string& a : CentresOf(*arcs[i]))
                t.push_back(a);
            out.push_back(t);
        }
        return out;
    }

    KxArray<KxArray<CEquidistantData*>*> lines, arcs;
};

// The pieces are raw pointers that the Lists in the test's loop takes over and deletes, so a case
// can be run just once.
struct DivideCase {
    const char* name;
    std::vector<std::vector<CEquidistantData*>> pieces;
    std::vector<Texts> want;
};

TEST(WallDivision, WallsRunFromJunctionToJunction) {
    // The texts follow the order of the lists, lines before arcs. A cut wall keeps its first part
    // at its old index and the rest is added at the end: in the first case (0,0)-(3000,0) stays
    // first and (3000,0)-(6000,0) comes after the second wall. Where two crossings lie 200 apart,
    // less than the width of 240, the long wall is cut at 3000 alone, but the wall at 3200 is
    // still cut where it crosses.
    const DivideCase cases[] = {
        {"a wall stopping 150 short of a crossing wall's centre line reaches it and cuts that wall in two",
         {{LinePair(240, 0, 0, 6000, 0), LinePair(240, 3000, 150, 3000, 3000)}},
         {{"240 (0,0)-(3000,0)", "240 (3000,0)-(3000,3000)", "240 (3000,0)-(6000,0)"}}},
        {"one running 150 past it is cut back to it",
         {{LinePair(240, 0, 0, 6000, 0), LinePair(240, 3000, -150, 3000, 3000)}},
         {{"240 (0,0)-(3000,0)", "240 (3000,0)-(3000,3000)", "240 (3000,0)-(6000,0)"}}},
        {"at a cross both walls are cut, the new pieces after the old ones",
         {{LinePair(240, 0, 0, 6000, 0), LinePair(240, 3000, -3000, 3000, 3000)}},
         {{"240 (0,0)-(3000,0)", "240 (3000,-3000)-(3000,0)", "240 (3000,0)-(6000,0)",
           "240 (3000,0)-(3000,3000)"}}},
        {"at a corner both ends meet on the crossing of the centres",
         {{LinePair(240, 0, 0, 5880, 0), LinePair(240, 6000, 120, 6000, 4000)}},
         {{"240 (0,0)-(6000,0)", "240 (6000,0)-(6000,4000)"}}},
        {"ends drawn the other way round are found all the same",
         {{LinePair(240, 5880, 0, 0, 0), LinePair(240, 6000, 4000, 6000, 120)}},
         {{"240 (0,0)-(6000,0)", "240 (6000,0)-(6000,4000)"}}},
        {"two crossings 200 apart on a 240 wall count once",
         {{LinePair(240, 0, 0, 6000, 0), LinePair(240, 3000, -2000, 3000, 2000),
           LinePair(240, 3200, -2000, 3200, 2000)}},
         {{"240 (0,0)-(3000,0)", "240 (3000,-2000)-(3000,0)", "240 (3200,-2000)-(3200,0)",
           "240 (3000,0)-(6000,0)", "240 (3000,0)-(3000,2000)", "240 (3200,0)-(3200,2000)"}}},
        {"a wall whose extended centre meets nothing keeps its centre",
         {{LinePair(240, 0, 0, 6000, 0), LinePair(240, 6500, 500, 6500, 3000)}},
         {{"240 (0,0)-(6000,0)", "240 (6500,500)-(6500,3000)"}}},
        {"pieces cut from a wall go to the list of its own parameter",
         {{LinePair(240, 0, 0, 6000, 0)}, {LinePair(120, 3000, -3000, 3000, 3000)}},
         {{"240 (0,0)-(3000,0)", "240 (3000,0)-(6000,0)"},
          {"120 (3000,-3000)-(3000,0)", "120 (3000,0)-(3000,3000)"}}},
        {"a centre of length zero and an arc of radius zero are left alone",
         {{LinePair(240, 100, 0, 100, 0), LinePair(240, 0, -3000, 0, 3000), ArcPair(240, 0, 0, 0, 0, 90)}},
         {{"240 (100,0)-(100,0)", "240 (0,-3000)-(0,3000)", "240 c(0,0) r0 0..90"}}},
        {"an arc crossed in its middle becomes two arcs of its circle",
         {{ArcPair(240, 0, 0, 3000, 0, 90), Radial(240, 2000, 4000, 45)}},
         {{"240 " + Pt(Polar(2000, 45)) + "-" + Pt(Polar(3000, 45)),
           "240 " + Pt(Polar(3000, 45)) + "-" + Pt(Polar(4000, 45)), "240 c(0,0) r3000 0..45",
           "240 c(0,0) r3000 45..90"}}},
    };
    for (const DivideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lists lists(c.pieces);
        lists.Divide();
        EXPECT_EQ(lists.Centres(), c.want);
    }
}

// One parameter's pieces with the arcs expected in its list. What becomes of the radial walls is
// not compared.
struct ArcCase {
    const char* name;
    std::vector<CEquidistantData*> pieces;
    Texts wantArcs;
};

// An arc's end is written above its start even past 360 degrees, so the sweep can be read off:
// 300..390 turns 90 degrees and 300..360 turns 60.
TEST(WallDivision, ArcEndsMoveWithinHalfTheirWidthAndArcsAcrossZeroKeepTheirTurn) {
    // Half of 240 is 120, which is 120/1000 radian or 6.9 degrees on radius 1000 but 2.3 degrees
    // on radius 3000. The crossings 1 and 2 degrees from an end at radius 3000 are therefore
    // within reach. For the closing check, 350.5 + 10 passes 360 while 349 + 10 gives 359.
    const ArcCase cases[] = {
        {"0..350.5 with 5 degrees at each end would close the circle: it is not extended",
         {ArcPair(240, 0, 0, 1000, 0, 350.5), Radial(240, 500, 1500, 352.5)},
         {"240 c(0,0) r1000 0..350.5"}},
        {"0..349 is, and its end moves to a crossing 3.5 degrees on (half the width is 6.9)",
         {ArcPair(240, 0, 0, 1000, 0, 349), Radial(240, 500, 1500, 352.5)},
         {"240 c(0,0) r1000 0..352.5"}},
        {"of two crossings within half the width beyond the end the farther is taken, and no stub is left",
         {ArcPair(240, 0, 0, 3000, 0, 90), Radial(240, 2000, 4000, 91), Radial(240, 2000, 4000, 92)},
         {"240 c(0,0) r3000 0..92"}},
        {"a crossing within half the width before the end cuts the end back",
         {ArcPair(240, 0, 0, 3000, 0, 90), Radial(240, 2000, 4000, 89)},
         {"240 c(0,0) r3000 0..89"}},
        {"one before and one beyond: beyond is taken",
         {ArcPair(240, 0, 0, 3000, 0, 90), Radial(240, 2000, 4000, 89), Radial(240, 2000, 4000, 91)},
         {"240 c(0,0) r3000 0..91"}},
        {"and at the start",
         {ArcPair(240, 0, 0, 3000, 10, 90), Radial(240, 2000, 4000, 9)},
         {"240 c(0,0) r3000 9..90"}},
        {"an arc across the zero direction cut there: two arcs of 60 degrees",
         {ArcPair(240, 0, 0, 3000, 300, 60), Radial(240, 2000, 4000, 0)},
         {"240 c(0,0) r3000 300..360", "240 c(0,0) r3000 0..60"}},
        {"cut past it: the first piece still turns 90 degrees the right way",
         {ArcPair(240, 0, 0, 3000, 300, 60), Radial(240, 2000, 4000, 30)},
         {"240 c(0,0) r3000 300..390", "240 c(0,0) r3000 30..60"}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lists lists({c.pieces});
        lists.Divide();
        EXPECT_EQ(CentresOf(*lists.arcs[0]), c.wantArcs);
    }
}

TEST(WallDivision, AnArcCutAcrossTheZeroDirectionMakesWallsOfTheRightBulge) {
    // An arc from 300 to 60 degrees cut at 30: 90 and 30 degrees, both counter-clockwise.
    Lists lists({{ArcPair(240, 0, 0, 3000, 300, 60), Radial(240, 2000, 4000, 30)}});
    lists.Divide();
    ASSERT_EQ(lists.arcs[0]->length(), 2);
    Texts bulges;
    for (CEquidistantData* arc : *lists.arcs[0]) {
        WallDrawGroup group;
        // The count must be 1 before element 0 of the group's arrays is read.
        ASSERT_EQ(CWallDraw::AddCentre(group, arc), 1);
        bulges.push_back(Pt(group.m_arrStart[0]) + "-" + Pt(group.m_arrEnd[0]) + " " +
                         Num(group.m_arrBulge[0]));
    }
    // The bulge is the tangent of a quarter of the sweep: 90 degrees give tan(22.5) = 0.414 and 30
    // degrees give tan(7.5) = 0.132. Taking the first sweep as 30 - 300 = -270 would give
    // tan(-67.5) = -2.414, a wall bulging to the other side.
    EXPECT_EQ(bulges, Texts({"(1500,-2598.076211)-(2598.076211,1500) " + Num(std::tan(kPi / 8)),
                             "(2598.076211,1500)-(1500,2598.076211) " + Num(std::tan(kPi / 24))}));
}

// Walls on a grid with junctions of every kind, stubs, crooked and oblique
// pieces and arcs, in a shuffled order over three parameters.
std::vector<std::vector<CEquidistantData*>> RandomPlan(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<std::vector<CEquidistantData*>> lists(3);
    // u stays below 1, so the product truncates to 0..24 and a plan has 5 to 29 walls.
    const int walls = 5 + static_cast<int>(u(rng) * 25);
    for (int i = 0; i < walls; ++i) {
        // The width follows from the list, so pieces of one parameter share one width, while
        // crossings between lists join different widths.
        const int list = static_cast<int>(u(rng) * 3);
        const int width = list == 0 ? 240 : list == 1 ? 200 : 120;
        // Grid lines are 1500 apart from 0 to 7500. About one in five is shifted by up to 3, which
        // gives walls that nearly line up.
        const double at = std::round(u(rng) * 5) * 1500 + (u(rng) < 0.2 ? u(rng) * 3 : 0);
        // Starts are multiples of 750 up to 4500, and about half are moved by up to 200 either
        // way, so ends stop short of junctions or run past them.
        const double from = std::round(u(rng) * 6) * 750 + (u(rng) < 0.5 ? u(rng) * 400 - 200 : 0);
        // The 500 outweighs the largest backward shift of 200, so a wall is at least about 300
        // long and to stays above from.
        const double to = from + 500 + std::round(u(rng) * 6) * 750 + (u(rng) < 0.5 ? u(rng) * 400 - 200 : 0);
        // Shares of about 45% walls along x, 45% along y, 5% oblique and 5% arcs. A tenth of those
        // along x rise by up to 20. Arc angles are drawn independently, so an end may be smaller
        // than its start and the arc then runs across the zero direction.
        const double kind = u(rng);
        if (kind < 0.45)
            lists[list].push_back(LinePair(width, from, at, to, at + (u(rng) < 0.1 ? u(rng) * 20 : 0)));
        else if (kind < 0.9)
            lists[list].push_back(LinePair(width, at, from, at, to));
        else if (kind < 0.95)
            lists[list].push_back(LinePair(width, from, at, to, at + (to - from) * u(rng)));
        else
            lists[list].push_back(ArcPair(width, at, from, 1000 + u(rng) * 3000, u(rng) * 360, u(rng) * 360));
    }
    // The shuffle stays within a list, so list and width still belong together.
    for (auto& l : lists)
        std::shuffle(l.begin(), l.end(), rng);
    return lists;
}

TEST(WallDivision, TheIndexedSearchGivesThePlainScansResultsOnRandomPlans) {
    // The fixed seed repeats the same sequence of numbers, so the plan number in a failure's trace
    // leads back to the same plan.
    std::mt19937 rng(5);
    for (int plan = 0; plan < 300; ++plan) {
        SCOPED_TRACE(plan);
        const std::vector<std::vector<CEquidistantData*>> pieces = RandomPlan(rng);
        // One of 10, 140, 270 or 400.
        const double extend = 10 + 130 * static_cast<int>(rng() % 4);
        // Index 0 is the run with plain false, index 1 the run with plain true. Texts are added in
        // list order, so the two runs must agree on the order of the pieces as well as on their
        // shape.
        std::vector<std::string> results[2];
        for (bool plain : {false, true}) {
            // Lives for one pass of the loop and must be in place before Divide is called.
            PlainScans scans(plain);
            // Divide changes the centres and Lists deletes its pieces, so each run gets its own
            // copies of the untouched originals. They are copied as their concrete type, since a
            // copy made through the base would lose the centre.
            std::vector<std::vector<CEquidistantData*>> copies;
            for (const auto& l : pieces) {
                copies.emplace_back();
                for (CEquidistantData* p : l)
                    copies.back().push_back(p->m_eType == CEquidistantData::EQUIDISTANT_LINE
                                                ? static_cast<CEquidistantData*>(new CEquidistantLine(
                                                      *static_cast<CEquidistantLine*>(p)))
                                                : new CEquidistantArc(*static_cast<CEquidistantArc*>(p)));
            }
            Lists lists(copies);
            lists.Divide(extend);
            for (int i = 0; i < lists.lines.length(); ++i) {
                for (const std::string& s : Exactly(*lists.lines[i]))
                    results[plain ? 1 : 0].push_back(s);
                for (const std::string& s : Exactly(*lists.arcs[i]))
                    results[plain ? 1 : 0].push_back(s);
            }
        }
        EXPECT_EQ(results[0], results[1]);
        // The originals were never handed to a Lists, so they are freed here.
        for (const auto& l : pieces)
            for (CEquidistantData* p : l)
                delete p;
    }
}

} // namespace
} // namespace kxtest::walls
