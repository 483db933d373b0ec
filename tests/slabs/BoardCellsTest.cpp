// Slab cells: the boundary curves walls and beams give (lengthened at free
// ends, reaching through the columns they end in) and the cells between them.
#include "slabs/BoardRecognise.h"
#include "slabs/BoardSourceEnt.h"

#include "suite/ArxBaseLib/KxFun.h"
#include "tests/slabs/SlabTestDrawing.h"

#include <tuple>

namespace kxtest::slabs {
namespace {

class BoardCells : public SlabDrawing {
protected:
    int Recognise() {
        sources.CollectSourceEnts(AllIds(), 350);
        return cells.RecogniseBoards(sources);
    }
    // The boundary of the first member read.
    const AcDbPolyline& FirstBoundary() const { return sources.GetBoundarySources()[0]->boundary; }

    CBoardSourceEnt sources;
    CBoardRecognise cells;
};

using Points = std::vector<std::string>;

TEST_F(BoardCells, TheBaysBetweenWallAndBeamCentreLinesAreTheCells) {
    DrawBayPlan(drawing, types);
    ASSERT_EQ(Recognise(), 3);
    // Five walls (the bottom one in two pieces) and three beams, each capped at both ends.
    EXPECT_EQ(sources.GetWallSources().length(), 5);
    EXPECT_EQ(sources.GetDotSources().length(), 8);
    EXPECT_EQ(sources.GetBoundarySources().length(), 8 * 3);
    const KxArray<BoardRegionData*>& found = cells.GetBoards();
    EXPECT_EQ(Corners(found[0]->outline), Points({"0,0", "6000,0", "6000,6000", "0,6000"}));
    EXPECT_EQ(Corners(found[1]->outline), Points({"6000,0", "12000,0", "12000,6000", "6000,6000"}));
    EXPECT_EQ(Corners(found[2]->outline), Points({"12000,0", "15000,0", "15000,6000", "12000,6000"}));
    double area = 0;
    ASSERT_EQ(found[2]->outline.getArea(area), Acad::eOk);
    EXPECT_NEAR(std::fabs(area), 18e6, 1e-3);
    EXPECT_TRUE(found[2]->extents.minPoint().isEqualTo(At(12000, 0)));
    EXPECT_TRUE(found[2]->outline.isClosed());
}

// Four beams round a 400 x 400 square, with and without a column holding it.
TEST_F(BoardCells, ACellThatOnlyFillsAColumnIsNoSlab) {
    Beam(types.beam, At(-200, -200), At(200, -200));
    Beam(types.beam, At(200, -200), At(200, 200));
    Beam(types.beam, At(200, 200), At(-200, 200));
    Beam(types.beam, At(-200, 200), At(-200, -200));
    ASSERT_EQ(Recognise(), 1);
    EXPECT_EQ(Corners(cells.GetBoards()[0]->outline),
              Points({"-200,-200", "200,-200", "200,200", "-200,200"}));

    Column(types.column, At(0, 0), 600);
    EXPECT_EQ(Recognise(), 0);
}

// Two walls side by side, 200 apart: the caps across their ends overlap and
// close the cell between the centre lines.
TEST_F(BoardCells, CapsAcrossTheEndsOfMembersCloseCells) {
    Wall(types.wall, At(0, 0), At(1000, 0));
    Wall(types.wall, At(0, 200), At(1000, 200));
    ASSERT_EQ(Recognise(), 1);
    EXPECT_EQ(Corners(cells.GetBoards()[0]->outline), Points({"0,0", "1000,0", "1000,200", "0,200"}));
}

TEST_F(BoardCells, ACellOfTheLeastAreaIsKeptAndOneJustBelowItIsNot) {
    for (const auto& [height, kept] : {std::pair{250.0, 1}, {249.99975, 0}}) {
        SCOPED_TRACE(height);
        for (const AcDbObjectId& id : AllIds())
            KxFun::ent::Erase(id);
        // 400 x 250 = 100000; 400 x 249.99975 = 99999.9.
        Beam(types.beam, At(0, 0), At(400, 0));
        Beam(types.beam, At(400, 0), At(400, height));
        Beam(types.beam, At(400, height), At(0, height));
        Beam(types.beam, At(0, height), At(0, 0));
        EXPECT_EQ(Recognise(), kept);
    }
}

TEST_F(BoardCells, FreeEndsReachPastTheMemberAndColumnEndsToTheColumnsFarSide) {
    struct Case {
        const char* what;
        double columnAt; // x of a column centred on the beam's line; NaN for none
        double columnSize;
        Points boundary;
    };
    const Case cases[] = {
        {"no column", NAN, 0, {"-350,0", "5350,0"}},
        // The lengthened end stops inside the column: the far side, and the
        // free end loses its lengthening.
        {"column at the end", 5000, 1000, {"0,0", "5500,0"}},
        {"column at the begin", 0, 1000, {"-500,0", "5000,0"}},
        // The lengthened line passes right through a small column.
        {"small column", 5000, 500, {"-350,0", "5350,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const AcDbObjectId& id : AllIds())
            KxFun::ent::Erase(id);
        Beam(types.beam, At(0, 0), At(5000, 0));
        if (!std::isnan(c.columnAt))
            Column(types.column, At(c.columnAt, 0), c.columnSize);
        sources.CollectSourceEnts(AllIds(), 350);
        EXPECT_EQ(Corners(FirstBoundary()), c.boundary);
        // The caps stay at the member's own ends, half its width to either side.
        ASSERT_EQ(sources.GetBoundarySources().length(), 3);
        EXPECT_EQ(Corners(sources.GetBoundarySources()[1]->boundary), Points({"0,125", "0,-125"}));
    }
}

TEST_F(BoardCells, ANegativeBulgeGivesTheArcOfTheSwappedEnds) {
    for (const auto& [from, to, bulge] : {std::tuple{0.0, 6000.0, -0.4}, {6000.0, 0.0, 0.4}}) {
        SCOPED_TRACE(bulge);
        for (const AcDbObjectId& id : AllIds())
            KxFun::ent::Erase(id);
        Beam(types.beam, At(from, 0), At(to, 0), bulge);
        sources.CollectSourceEnts(AllIds(), 350);
        const BoardSourceData& arc = *sources.GetBoundarySources()[0];
        EXPECT_TRUE(arc.bArc);
        EXPECT_EQ(Corners(arc.boundary), Points({"6000,0", "0,0"})); // an arc is not lengthened
        double b = 0;
        arc.boundary.getBulgeAt(0, b);
        EXPECT_DOUBLE_EQ(b, 0.4);
        // Counter-clockwise from (6000, 0) to (0, 0) over the top: the centre lies
        // below the chord, 3000 / tan(sweep / 2) from it, with tan(sweep / 4) = 0.4.
        const double sweep = 4 * std::atan(0.4);
        EXPECT_NEAR(arc.ptCentre.x - kOriginX, 3000, 1e-6);
        EXPECT_NEAR(arc.ptCentre.y - kOriginY, -3000 / std::tan(sweep / 2), 1e-6);
    }
}

TEST_F(BoardCells, AnArcEndingInAColumnReachesItsFarSideAlongTheCircle) {
    Beam(types.beam, At(0, 0), At(6000, 0), 0.4);
    Column(types.column, At(6000, 0), 1000);
    sources.CollectSourceEnts(AllIds(), 350);
    const BoardSourceData& arc = *sources.GetBoundarySources()[0];
    AcGePoint3d begin, end;
    arc.boundary.getPointAt(0, begin);
    arc.boundary.getPointAt(1, end);
    EXPECT_TRUE(begin.isEqualTo(At(0, 0)));
    const double radius = arc.ptCentre.distanceTo(At(0, 0));
    EXPECT_NEAR(end.distanceTo(arc.ptCentre), radius, 1e-6);
    // The arc leaves the column through its top side.
    EXPECT_NEAR(end.y - kOriginY, 500, 1e-6);
    double bulge = 0;
    arc.boundary.getBulgeAt(0, bulge);
    const double a1 = std::atan2(begin.y - arc.ptCentre.y, begin.x - arc.ptCentre.x);
    double a2 = std::atan2(end.y - arc.ptCentre.y, end.x - arc.ptCentre.x);
    if (a2 < a1)
        a2 += 2 * M_PI;
    EXPECT_NEAR(bulge, std::tan((a2 - a1) / 4), 1e-9);
    EXPECT_GT(bulge, 0.4);
}

} // namespace
} // namespace kxtest::slabs
