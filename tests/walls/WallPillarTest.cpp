// The trimming of walls at shaft and concrete walls: a table of pieces
// against the outlines of new concrete pieces, the walls the drawing
// already holds as obstacles, and the driver's rule of who is trimmed at
// whom.
#include "walls/WallPillarCal.h"
#include "walls/WallRecManage.h"

#include "services/RecogniseSelSet.h"
#include "suite/WallModelLib/WallModelExport.h"
#include "tests/walls/WallTestSupport.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;
using Pairs = KxArray<CEquidistantData*>;
// The reach handed to the trimming in both table tests. It counts from the wall's end to the face,
// not to the centre line: an end at y = 200 lies 100 from the face at y = 100 and is moved, one at
// y = 600 lies 500 away and stays.
constexpr double kExtend = 400;

// Takes over raw pair records and splits them by kind, since the trimming takes lines and arcs as
// separate lists. The trimming changes these lists in place, so pieces it adds are released here
// with the rest.
struct Owned {
    Pairs lines, arcs;
    explicit Owned(std::vector<CEquidistantData*> pieces) {
        for (CEquidistantData* p : pieces)
            (p->m_eType == CEquidistantData::EQUIDISTANT_LINE ? lines : arcs).append(p);
    }
    ~Owned() {
        lines.DeleteAll();
        arcs.DeleteAll();
    }
    // A copy would hold the same pointers, and both destructors would then run DeleteAll on them.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // Lines come first, then arcs, each in list order and unsorted, so the expected texts also
    // check the order in which cut pieces are put back.
    Texts Centres() const {
        Texts t = CentresOf(lines);
        for (const std::string& a : CentresOf(arcs))
            t.push_back(a);
        return t;
    }
};

// The records are created with the table and handed to Owned when the case runs, so a case can run
// only once. Afterwards the vectors still have their sizes, but their pointers must not be
// followed.
struct TrimCase {
    const char* name;
    std::vector<CEquidistantData*> obstacles; // new concrete pieces of this run
    std::vector<CEquidistantData*> walls;     // the masonry pieces
    Texts want;
};

// A concrete wall 200 thick along the x axis: faces at y = -100 and 100.
CEquidistantData* Exterior() {
    return LinePair(200, 0, 0, 6000, 0);
}

// Expected ends follow from half the obstacle's width: a block 200 thick centred on x = 3000
// covers 2900 to 3100, so the wall resumes at 3100. In the overlapping case the 1100 block covers
// 5100 to 6200 and pulls the end at 6000 back to 5100. That lies inside the other block, 5000 to
// 5200, so the wall ends at 5000. The slanted wall gains 0.3 in x over 3000 in y, which gives
// 3000.01 at the face y = 100. The arc meets that face where 3000 times the sine of its angle is
// 100, about 1.91 degrees.
TEST(WallTrimming, PiecesEndAtTheFacesOfTheOutlinesAndAreCutAroundThem) {
    const TrimCase cases[] = {
        {"a wall stopping 100 short of the face is extended to it",
         {Exterior()},
         {LinePair(120, 3000, 200, 3000, 3000)},
         {"120 (3000,100)-(3000,3000)"}},
        {"one running 50 into the wall is cut back to the face it enters by",
         {Exterior()},
         {LinePair(120, 3000, 3000, 3000, 50)},
         {"120 (3000,100)-(3000,3000)"}},
        {"one crossing the wall to its far side is cut around it",
         {Exterior()},
         {LinePair(120, 3000, 3000, 3000, -300)},
         {"120 (3000,-300)-(3000,-100)", "120 (3000,100)-(3000,3000)"}},
        {"one stopping short by more than the extension length is left as it is",
         {Exterior()},
         {LinePair(120, 3000, 600, 3000, 3000)},
         {"120 (3000,600)-(3000,3000)"}},
        {"a concrete block across the middle cuts it in two of its width, the covered stretch left out",
         {LinePair(200, 3000, 2000, 3000, 4000)},
         {LinePair(120, 0, 3000, 6000, 3000)},
         {"120 (0,3000)-(2900,3000)", "120 (3100,3000)-(6000,3000)"}},
        {"two blocks cut it in three, the new pieces in order along it",
         {LinePair(200, 2000, 2000, 2000, 4000), LinePair(200, 4000, 2000, 4000, 4000)},
         {LinePair(120, 6000, 3000, 0, 3000)},
         {"120 (0,3000)-(1900,3000)", "120 (2100,3000)-(3900,3000)", "120 (4100,3000)-(6000,3000)"}},
        {"a block overlapping the outline the end was cut back to leaves no piece running backwards",
         {LinePair(200, 5100, 2000, 5100, 4000), LinePair(1100, 5650, 2000, 5650, 4000)},
         {LinePair(120, 0, 3000, 6000, 3000)},
         {"120 (0,3000)-(5000,3000)"}},
        {"both ends between two walls reach both faces",
         {Exterior(), LinePair(200, 0, 4000, 6000, 4000)},
         {LinePair(120, 3000, 150, 3000, 3800)},
         {"120 (3000,100)-(3000,3900)"}},
        {"a piece lying inside the outline goes, and so does one shorter than 1",
         {Exterior()},
         {LinePair(120, 1000, 0, 2000, 0), LinePair(120, 8000, 0, 8000.5, 0),
          LinePair(120, 9000, 0, 9000, 3000)},
         {"120 (9000,0)-(9000,3000)"}},
        {"a wall meeting the concrete wall just where the division cut it finds its face",
         {LinePair(200, 0, 0, 3000, 0), LinePair(200, 3000, 0, 6000, 0)},
         {LinePair(120, 3000, 0, 3000.3, 3000)},
         {"120 (3000.01,100)-(3000.3,3000)"}},
        {"an end where the wall goes on in another piece is not stretched over it to the face beyond",
         {LinePair(200, 0, 3500, 6000, 3500)},
         {LinePair(120, 3000, 500, 3000, 3100), LinePair(120, 3000, 3100, 3000, 3300)},
         {"120 (3000,500)-(3000,3100)", "120 (3000,3100)-(3000,3400)"}},
        {"an arc wall's start is extended to the face just beyond it; its span is not cut",
         {Exterior()},
         {ArcPair(120, 0, 0, 3000, 5, 80)},
         {"120 c(0,0) r3000 " + Num(std::asin(100.0 / 3000) * 180 / kPi) + "..80"}},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        Owned concrete(c.obstacles);
        Owned walls(c.walls);
        CWallPillarCal cal;
        // The call reports how many outlines it took, here one for each obstacle of the case.
        EXPECT_EQ(cal.AddConcreteWalls(concrete.lines, concrete.arcs), static_cast<int>(c.obstacles.size()));
        cal.TrimAtConcreteWalls(walls.lines, walls.arcs, kExtend);
        // This compares the whole list, so a piece left over, dropped or out of order fails as
        // well as a wrong end.
        EXPECT_EQ(walls.Centres(), c.want);
        // Obstacles are read, never changed.
        EXPECT_EQ(concrete.Centres().size(), c.obstacles.size());
    }
}

// With nothing to trim at, even the piece 0.5 long survives, though the table above expects one of
// that length to be dropped once there is an outline. An empty obstacle list must therefore leave
// the walls alone entirely, not just skip the cutting.
TEST(WallTrimming, WithoutOutlinesOrWithColumnsNothingChanges) {
    Owned walls({LinePair(120, 3000, 50, 3000, 3000), LinePair(120, 0, 0, 0.5, 0)});
    CWallPillarCal cal;
    Owned none({});
    EXPECT_EQ(cal.AddShaftWalls(none.lines, none.arcs), 0);
    cal.TrimAtShaftWalls(walls.lines, walls.arcs, kExtend);
    cal.TrimAtConcreteWalls(walls.lines, walls.arcs, kExtend);
    EXPECT_EQ(cal.LoadColumns(), 0);
    cal.TrimAtColumns(walls.lines, walls.arcs, kExtend);
    EXPECT_EQ(walls.Centres(), Texts({"120 (3000,50)-(3000,3000)", "120 (0,0)-(0.5,0)"}));
}

class WallTrimmingInDrawing : public WallDocument {
protected:
    // The base set-up comes first; the layers must exist before a test draws edges on them.
    void SetUp() override {
        WallDocument::SetUp();
        drawing.Layer(L"墙");
        drawing.Layer(L"电梯井");
    }
    void TearDown() override {
        params.DeleteAll();
        WallDocument::TearDown();
    }
    // Puts a finished wall into the drawing without recognition, so that a later run meets it as
    // an obstacle. The width is 200 whatever the name says. A failing ASSERT_EQ leaves only this
    // helper, and the test body goes on.
    void Existing(int code, const wchar_t* name, double x0, double y0, double x1, double y1) {
        const int type = project.AddType(code, name, {}, {{L"宽度", L"200"}});
        AcArray<AcDbObjectId> ids;
        ASSERT_EQ(WallModelExport::CreateWall(AcArray<AcGePoint3d>({AcGePoint3d(x0, y0, 0)}),
                                              AcArray<AcGePoint3d>({AcGePoint3d(x1, y1, 0)}),
                                              AcArray<double>({0.0}), type, ids),
                  1);
    }
    // Draws the two faces of a wall from its centre line, half the width to each side. For
    // (3000,150) to (3000,3000) and 120, the side vector is (-60,0), so the faces lie at x = 3060
    // and x = 2940. The two ends must differ, as the direction comes from normalising their
    // difference.
    void Edges(double x0, double y0, double x1, double y1, double width, const wchar_t* layer = L"墙") {
        const AcGeVector3d along = (AcGePoint3d(x1, y1, 0) - AcGePoint3d(x0, y0, 0)).normal();
        const AcGeVector3d side = AcGeVector3d(-along.y, along.x, 0) * (width / 2);
        for (const double k : {-1.0, 1.0})
            drawing.Line(x0 + k * side.x, y0 + k * side.y, x1 + k * side.x, y1 + k * side.y, layer);
    }
    // Each run has a manager and range of its own, and passes neither labels nor an identifier, so
    // new walls are named by type and width. The edges handed out are dropped.
    void Run(int mergeDistance = 400) {
        CRecogniseSelSet range;
        CArray<CGeEdge> edges;
        CWallRecManage manage;
        manage.DoTrans(params, range, nullptr, 0, mergeDistance, edges, nullptr, L"");
    }
    WallParamArray params;
};

TEST_F(WallTrimmingInDrawing, NewWallsEndAtTheFacesOfConcreteAndShaftWallsTheDrawingAlreadyHolds) {
    Existing(302, L"TWQ200", 0, 0, 6000, 0);
    Existing(308, L"DTQ200", 8000, 0, 8000, 6000);
    Edges(3000, 150, 3000, 3000, 120);  // stops 50 short of the concrete face
    Edges(5000, 2000, 7950, 2000, 120); // runs 50 into the shaft wall
    // Only the masonry type is asked for, so the concrete and shaft walls can come from nowhere
    // but the drawing.
    params.append(Param(L"砖内墙", {L"墙"}, {L"120"}));
    Run();
    // The texts are sorted, so the old walls come first by name; both must come through unchanged.
    // The ends at y = 150 and x = 7950 have moved to the faces at 100 and 7900.
    EXPECT_EQ(Walls(), Texts({"DTQ200 200 (8000,0)-(8000,6000)", "TWQ200 200 (0,0)-(6000,0)",
                              "ZNQ120 120 (3000,100)-(3000,3000)", "ZNQ120 120 (5000,2000)-(7900,2000)"}));
}

TEST_F(WallTrimmingInDrawing, ShaftWallsAreNeverTrimmedAndConcreteWallsOnlyAtShaftWalls) {
    // Every end lies 600 from the centre line it points at: beyond the reach of
    // the division (400), within that of the trimming (the merge distance).
    Edges(0, 0, 0, 6000, 200, L"电梯井"); // shaft, 600 short of the concrete wall above it
    // The start goes to the shaft's face at x = 100. The far end stays at 4000, although the face
    // at 4500 is only 500 away and within reach.
    Edges(600, 3000, 4000, 3000, 200);    // concrete, 600 from the shaft and from the concrete wall beyond
    Edges(-2000, 6500, 2000, 6500, 200);  // concrete
    Edges(4600, 1000, 4600, 5000, 200);   // concrete
    // Both ends move, by 500 each: down to the face at y = 3100 and up to the one at y = 6400.
    Edges(2000, 3600, 2000, 5900, 120);   // masonry between two concrete walls
    Edges(700, 1000, 3000, 1000, 120);    // masonry from the shaft
    params.append(Param(L"电梯井墙", {L"电梯井"}, {L"200"}));
    // Concrete and masonry share a layer here, so only the widths 200 and 120 tell their edges
    // apart.
    params.append(Param(L"砼外墙", {L"墙"}, {L"200"}));
    params.append(Param(L"砖内墙", {L"墙"}, {L"120"}));
    Run(1000);
    EXPECT_EQ(Walls(), Texts({"DTQ200 200 (0,0)-(0,6000)", "TWQ200 200 (-2000,6500)-(2000,6500)",
                              "TWQ200 200 (100,3000)-(4000,3000)", "TWQ200 200 (4600,1000)-(4600,5000)",
                              "ZNQ120 120 (100,1000)-(3000,1000)", "ZNQ120 120 (2000,3100)-(2000,6400)"}));
}

} // namespace
} // namespace kxtest::walls
