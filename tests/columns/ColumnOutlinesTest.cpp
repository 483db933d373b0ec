// The outline recognisers, one drawing per kind of entity: what each gives,
// what it leaves to the others, the ranges, the duplicate circles, blocks,
// 3D faces and the cleaning of loose lines before the loop search.
#include "columns/PillarTrans.h"
#include "db/AcDbLine.h"
#include "ed/CommandLine.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/columns/ColumnTest.h"

#include <numbers>

namespace kxtest::columns {
namespace {

// Draws entities in code, runs one recogniser over them and compares the result as a sorted list
// of whole-number areas. SetUp limits the shared selection to the edge layer, Areas does the run
// and the common checks, and a test sets ranges or tolerance on the recogniser before it calls
// Areas. An entity that a recogniser must leave to another shows as an area absent from its list.
// The region test reads a fixture file instead, and the line-cleaning test calls the cleaning step
// directly on lines that are in no drawing.
class Outlines : public ColumnDrawing {
protected:
    void SetUp() override {
        ColumnDrawing::SetUp();
        CStringArray layers;
        layers.Add(kEdges);
        selection.SetSelLayers(&layers);
    }
    // The outlines the recogniser finds on the edge layer, by area.
    std::vector<double> Areas(const IPillarRecognise& recogniser) {
        Owned<AcDbPolyline> found;
        const int n = recogniser.Recognise(found, selection);
        // EXPECT rather than ASSERT: the areas are still collected after a wrong count, and ASSERT
        // does not compile in a function that returns a value.
        EXPECT_EQ(n, found.length());
        std::vector<double> areas;
        for (const AcDbPolyline* outline : found) {
            EXPECT_TRUE(outline->isClosed());
            EXPECT_TRUE(outline->objectId().isNull()); // the caller's, in no database
            // Rounded so that lists can be compared with ==: a circle of radius 300 gives
            // 282743.34, kept as 282743, and the expected value is rounded the same way. fabs
            // drops any sign, so the direction an outline runs in does not matter.
            areas.push_back(std::round(std::fabs(AreaOf(outline))));
        }
        // Sorted, so that no test depends on the order in which outlines are found.
        std::sort(areas.begin(), areas.end());
        return areas;
    }
    // The corners run counterclockwise from the lower left at z = 0; the face covers w times h.
    AcDbObjectId Face(double x, double y, double w, double h) {
        return drawing.Add(new AcDbFace(AcGePoint3d(x, y, 0), AcGePoint3d(x + w, y, 0),
                                        AcGePoint3d(x + w, y + h, 0), AcGePoint3d(x, y + h, 0)),
                           kEdges);
    }

    CRecogniseSelSet selection;
};

using AreaList = std::vector<double>;

TEST_F(Outlines, FilledEntitiesGiveTheirOutlinesAndLeaveTheRest) {
    Solid(0, 0, 300, 300);
    Hatch({{{1000, 0}, {1400, 0}, {1400, 400}, {1000, 400}}});
    Rect(2000, 0, 500, 500);              // a polyline: not theirs
    drawing.Circle(4000, 0, 300, kEdges); // a circle: not theirs
    // The same size as the first solid but well apart, so 90000 must be listed twice.
    Solid(6000, 0, 300, 300);
    drawing.Circle(8000, 0, 300, L"墙"); // another layer
    EXPECT_EQ(Areas(CPillarEntity<AcDbSolid>()), (AreaList{90000, 90000}));
    EXPECT_EQ(Areas(CPillarEntity<AcDbHatch>()), (AreaList{160000}));
    EXPECT_EQ(Areas(CPillarEntity<AcDbRegion>()), AreaList{});
    EXPECT_EQ(Areas(CCirclePillarTrans()), (AreaList{std::round(std::numbers::pi * 90000)}));
    // Both solids have an area of 90000, below the minimum of 100000 set here, so neither is left.
    CPillarEntity<AcDbSolid> ranged;
    ranged.SetAreaRange(100000, 1e9);
    EXPECT_EQ(Areas(ranged), AreaList{});
}

// Regions as a program with ACIS text writes them (tests/fixtures/outlines):
// each gives its boundary; one whose boundary cannot be read gives none.
TEST(ColumnRegions, ARegionGivesItsBoundary) {
    // A plain TEST without the fixture, so the document, the selection and its layers are set up
    // here.
    ScopedDocument plan(FixtureDir() / "outlines" / "regions.dxf");
    CRecogniseSelSet selection;
    CStringArray layers;
    for (const wchar_t* layer : {L"REGION_COLUMN", L"PLINE_COLUMN", L"REGION_ROUND", L"REGION_SPLINE"})
        layers.Add(layer);
    selection.SetSelLayers(&layers);
    Owned<AcDbPolyline> found;
    // Opened before Recognise, so that it catches what the run writes to the command line.
    kx::ed::CommandLineCapture out;
    CPillarEntity<AcDbRegion> regions;
    regions.SetAreaRange(10000, 2.5e9);
    EXPECT_EQ(regions.Recognise(found, selection), 2);
    std::vector<double> areas;
    for (const AcDbPolyline* outline : found)
        areas.push_back(std::round(std::fabs(AreaOf(outline))));
    std::sort(areas.begin(), areas.end());
    // Stops on a wrong count, because the next lines index the list.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0], 240000);
    EXPECT_GT(areas[1], 240000);
    // Looks for one word of the message, so the rest of its wording may change.
    EXPECT_NE(out.Text().find(L"面域"), std::wstring::npos) << kx::ToUtf8(out.Text());
}

TEST_F(Outlines, PolylinesLinesAndFacesMakeOutlinesTheOthersOwnersKeepTheirs) {
    Rect(0, 0, 400, 600);
    drawing.Polyline({{2000, 0, 0}, {2400, 0, 0}, {2400, 400, 0}, {2000, 400, 0}, {2000, 5, 0}}, kEdges,
                     false);                                           // 5 short of closed
    drawing.Polyline({{4000, 200, 0}, {4600, 200, 0}}, kEdges, false); // wide: 600 x 400
    {
        // ids.back() is taken to be the polyline just drawn, so nothing may be added in between.
        // It is closed again at the end because an object left open for write cannot be opened by
        // the recogniser.
        AcDbPolyline* wide = nullptr;
        const auto ids = drawing.ModelSpaceIds();
        ASSERT_EQ(acdbOpenObject(wide, ids.back(), AcDb::kForWrite), Acad::eOk);
        wide->setConstantWidth(400);
        wide->close();
    }
    // Four separate lines that meet end to end: a loop of 300 x 300, the 90000 of the lists below.
    for (const auto& [a, b] : std::vector<std::pair<AcGePoint2d, AcGePoint2d>>{{{6000, 0}, {6300, 0}},
                                                                               {{6300, 0}, {6300, 300}},
                                                                               {{6300, 300}, {6000, 300}},
                                                                               {{6000, 300}, {6000, 0}}})
        drawing.Line(a.x, a.y, b.x, b.y, kEdges);
    Face(8000, 0, 500, 500);
    // A short side of exactly 100 still counts, giving 50000; the next face, at 99, marks the
    // other side of the limit.
    Face(9000, 0, 100, 500);
    Face(10000, 0, 99, 500); // its short edges are no lines: no loop
    // These three belong to other recognisers. If they were taken, the lists would gain a second
    // 90000, a 40000 and a 282743.
    Solid(12000, 0, 300, 300);
    Hatch({{{13000, 0}, {13200, 0}, {13200, 200}, {13000, 200}}});
    drawing.Circle(14000, 0, 300, kEdges);
    CCommonPillarTrans common;
    // With the default tolerance of 0.5 the gap of 5 stays open.
    EXPECT_EQ(Areas(common), (AreaList{50000, 90000, 240000, 240000, 250000}));
    // 10 bridges the gap of 5, so the open polyline now closes to 400 x 400 and 160000 joins the
    // list.
    common.SetMaxEqualLength(10);
    EXPECT_EQ(Areas(common), (AreaList{50000, 90000, 160000, 240000, 240000, 250000}));
    // Set on the same object, so the tolerance of 10 still holds; without it the 160000 would not
    // be there to pass the range.
    common.SetAreaRange(100000, 200000);
    EXPECT_EQ(Areas(common), (AreaList{160000}));
}

TEST_F(Outlines, AnEmptyOrInvertedRangeSelectsNothing) {
    Rect(0, 0, 400, 400);
    drawing.Circle(2000, 0, 300, kEdges);
    Solid(4000, 0, 300, 300);
    CCommonPillarTrans common;
    common.SetLengthRange(100, 100.4);
    EXPECT_EQ(Areas(common), AreaList{});
    common.SetLengthRange(100, 100.5);
    // The minimum is above the maximum: no area can be over 200000 and under 100000 at once.
    common.SetAreaRange(200000, 100000);
    EXPECT_EQ(Areas(common), AreaList{});
    CCirclePillarTrans circles;
    circles.SetLengthRange(300.2, 300.1);
    EXPECT_EQ(Areas(circles), AreaList{});
    CPillarEntity<AcDbSolid> solids;
    // The solid's 90000 equals the lower limit, and the limits are only 0.4 apart; nothing comes
    // out.
    solids.SetAreaRange(90000, 90000.4);
    EXPECT_EQ(Areas(solids), AreaList{});
}

TEST_F(Outlines, TheCircleRangeIsTheRadiusOfTheAreaRange) {
    CCirclePillarTrans circles;
    circles.SetAreaRange(10000, 2.5e9);
    // SetAreaRange alone must also set the length range, which for circles holds radii: r =
    // sqrt(area / pi), so 10000 becomes about 56.42 and 2.5e9 about 28209.5.
    EXPECT_TRUE(circles.IsLengthRangeSet());
    EXPECT_DOUBLE_EQ(circles.GetMinLength(), std::sqrt(10000 / std::numbers::pi));
    EXPECT_DOUBLE_EQ(circles.GetMaxLength(), std::sqrt(2.5e9 / std::numbers::pi));
    const double r = std::sqrt(10000 / std::numbers::pi);
    // 0.01 under the limit radius the area is about 9996.5, and the circle goes; the next one, at
    // the limit itself, stays.
    drawing.Circle(0, 0, r - 0.01, kEdges);
    drawing.Circle(1000, 0, r, kEdges);
    EXPECT_EQ(Areas(circles).size(), 1u);
}

// Of two overlapping circles the smaller goes; in run mode 7 only centres
// closer than 10 make a pair.
TEST_F(Outlines, DuplicateCirclesLeaveTheLarger) {
    struct Case {
        const char* name;
        int runMode;
        std::vector<std::array<double, 3>> circles; // x, y, r
        AreaList areas;
    };
    const double pi = std::numbers::pi;
    // In mode 0 circles pair when their centres are closer than the sum of the radii: 500 against
    // 600 overlaps, 700 does not. In the chain the outer two are 1000 apart and do not touch each
    // other, but each overlaps the 350 in the middle, which is larger than both.
    const Case cases[] = {
        {"concentric 300 and 400", 0, {{0, 0, 300}, {0, 0, 400}}, {std::round(pi * 160000)}},
        {"the larger first", 0, {{0, 0, 400}, {0, 0, 300}}, {std::round(pi * 160000)}},
        {"overlapping, equal: the first stays", 0, {{0, 0, 300}, {500, 0, 300}}, {std::round(pi * 90000)}},
        {"apart", 0, {{0, 0, 300}, {700, 0, 300}}, {std::round(pi * 90000), std::round(pi * 90000)}},
        {"a chain: the middle one takes both",
         0,
         {{0, 0, 300}, {500, 0, 350}, {1000, 0, 300}},
         {std::round(pi * 122500)}},
        {"mode 7, 12 apart",
         7,
         {{0, 0, 300}, {12, 0, 400}},
         {std::round(pi * 90000), std::round(pi * 160000)}},
        {"mode 7, 8 apart", 7, {{0, 0, 300}, {8, 0, 400}}, {std::round(pi * 160000)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, so circles of the case before are not found again; the
        // edge layer has to be made in it first.
        ScopedDocument plan;
        plan.Layer(kEdges);
        ASSERT_TRUE(CProjectEnv::SetRunMode(c.runMode));
        for (const auto& [x, y, r] : c.circles)
            plan.Circle(x, y, r, kEdges);
        EXPECT_EQ(Areas(CCirclePillarTrans()), c.areas);
    }
    // The run mode outlives the test, so it is put back for those that follow.
    CProjectEnv::SetRunMode(0);
}

TEST_F(Outlines, ABlockGivesItsLargestOutlineWhereverItIsPut) {
    // The L has 600 x 200 + 200 x 400 = 200000. Polyline and hatch share that outline and the
    // circle is smaller, so one insert gives one 200000. The contents lie on layer 0; it is the
    // layer of the insert that is selected.
    const AcDbObjectId column = drawing.Block(L"COL");
    drawing.Polyline({{0, 0, 0}, {600, 0, 0}, {600, 200, 0}, {200, 200, 0}, {200, 600, 0}, {0, 600, 0}}, L"0",
                     true, column);
    Hatch({{{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 600}, {0, 600}}}, L"0", column);
    drawing.Circle(100, 100, 50, L"0", column);
    const AcDbObjectId nested = drawing.Block(L"NESTED");
    drawing.Insert(column, 0, 0, L"0", nested);
    drawing.Insert(column, 0, 0, kEdges);
    // The same column one block deeper must give the same outline; the insert after it, on another
    // layer, gives none.
    drawing.Insert(nested, 5000, 0, kEdges);
    drawing.Insert(column, 9000, 0, L"墙");
    CBlockPillarTrans blocks;
    EXPECT_EQ(Areas(blocks), (AreaList{200000, 200000}));
    // Too large to be a column: its box beyond the area, or a side beyond the length.
    blocks.SetAreaRange(0, 600 * 600 - 1);
    // The box of 600 x 600 = 360000 is over the limit of 359999, although the outline's own 200000
    // would fit.
    EXPECT_EQ(Areas(blocks), AreaList{});
    CBlockPillarTrans lengths;
    // A new object, so the area limit above plays no part; the sides of 600 exceed 599.
    lengths.SetLengthRange(0, 599);
    EXPECT_EQ(Areas(lengths), AreaList{});
}

// Ticks, marks across corners and hatch strokes are taken out; edges, split
// edges and the sides of a rectangle whose top and bottom run past them stay.
TEST_F(Outlines, LooseLinesAreCleanedOfTicksMarksAndStrokes) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 4>> lines;
        std::vector<int> kept; // indexes into lines
    };
    // The square takes indexes 0 to 3 and with() appends after it, so a kept list of {0, 1, 2, 3}
    // means that the extra lines are gone.
    std::vector<std::array<double, 4>> square = {
        {0, 0, 400, 0}, {400, 0, 400, 400}, {400, 400, 0, 400}, {0, 400, 0, 0}};
    auto with = [&](std::vector<std::array<double, 4>> extra) {
        std::vector<std::array<double, 4>> all = square;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    std::vector<std::array<double, 4>> strokes;
    for (int k = 0; k < 6; ++k) {
        // c runs from -250 to 250 in steps of 100 and is never 0. For c = 50 the stroke goes from
        // (50, 0) to (400, 350), for c = -250 from (0, 250) to (150, 400).
        const double c = -250 + 100 * k; // x - y = c, cut at the square
        strokes.push_back(c > 0 ? std::array<double, 4>{c, 0, 400, 400 - c}
                                : std::array<double, 4>{0, -c, 400 + c, 400});
    }
    // The tick is sqrt(98) = 9.9 long and goes, while a length of 10 stays. The mark from (380,
    // -15) to (415, 20) crosses the bottom at (395, 0) and the right side at (400, 5); the one
    // that merely starts on the bottom edge stays. Three strokes with c = -250, -150 and 50 have
    // gaps of 100 and 200 and make no pattern.
    const Case cases[] = {
        {"a square", square, {0, 1, 2, 3}},
        {"a tick of 9.9", with({{0, 0, -7, -7}}), {0, 1, 2, 3}},
        {"a line of 10 at a corner", with({{0, 0, -10, 0}}), {0, 1, 2, 3, 4}},
        {"a mark across a corner", with({{380, -15, 415, 20}}), {0, 1, 2, 3}},
        {"a mark with an end on an edge", with({{390, 0, 420, -30}}), {0, 1, 2, 3, 4}},
        {"hatch strokes", with(strokes), {0, 1, 2, 3}},
        {"two strokes are no pattern", with({strokes[1], strokes[2]}), {0, 1, 2, 3, 4, 5}},
        {"strokes at uneven spacing", with({strokes[0], strokes[1], strokes[3]}), {0, 1, 2, 3, 4, 5, 6}},
        // Top and bottom run 30 past the sides, which end on them.
        {"sides on longer edges",
         {{-30, 0, 430, 0}, {400, 0, 400, 400}, {430, 400, -30, 400}, {0, 400, 0, 0}},
         {0, 1, 2, 3}},
        {"a split edge",
         {{0, 0, 210, 0}, {210, 0, 400, 0}, {400, 0, 400, 400}, {400, 400, 0, 400}, {0, 400, 0, 0}},
         {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<AcDbLine> lines;
        for (const auto& [x0, y0, x1, y1] : c.lines)
            lines.append(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
        // A second array of the same pointers. The cleaning may take lines out of left but must
        // not delete them: lines still holds them all and is searched below for their indexes.
        KxArray<AcDbLine*> left = lines;
        CCommonPillarTrans::RemoveInValidLines(left);
        std::vector<int> kept;
        for (AcDbLine* line : left)
            kept.push_back(static_cast<int>(std::find(lines.begin(), lines.end(), line) - lines.begin()));
        EXPECT_EQ(kept, c.kept);
    }
}

// A column of loose lines with its hatch strokes is one outline, not the strips
// the strokes would cut.
TEST_F(Outlines, AStrokedColumnOfLinesIsOneOutline) {
    drawing.Line(0, 0, 210, 0, kEdges);
    drawing.Line(210, 0, 400, 0, kEdges);
    // The corners are imperfect on purpose: this side leans by 0.4, the bottom is split at 210,
    // and the left side starts 3 below the top edge.
    drawing.Line(400, 0, 400.4, 400, kEdges);
    drawing.Line(400.4, 400, 0, 400, kEdges);
    drawing.Line(0, 397, 0, 0, kEdges);
    for (int k = 0; k < 10; ++k) {
        // c goes from -340 to 380 in steps of 80 and never meets 0, so ten strokes cross the
        // column from edge to edge.
        const double c = -340 + 80 * k;
        if (c > 0)
            drawing.Line(c, 0, 400, 400 - c, kEdges);
        else
            drawing.Line(0, -c, 400 + c, 400, kEdges);
    }
    drawing.Line(380, -15, 415, 20, kEdges);
    CCommonPillarTrans common;
    // Wide enough to bridge the gap of 3 at the upper left corner.
    common.SetMaxEqualLength(10);
    common.SetAreaRange(10000, 2.5e9);
    const AreaList areas = Areas(common);
    ASSERT_EQ(areas.size(), 1u);
    // The trapezoid has parallel sides of 400 and 400.4 at a height of 400: 400.2 x 400 = 160080.
    EXPECT_NEAR(areas[0], 160080, 1);
}

} // namespace
} // namespace kxtest::columns
