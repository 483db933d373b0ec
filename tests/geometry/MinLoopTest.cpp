// The minimal-loop search over loose segments and arcs, and its bounded path search.

#include "geometry/TransToMinLoop.h"

#include "tests/support/Shapes.h"
#include "db/AcDbArc.h"
#include "db/AcDbLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using kxtest::Arc;
using kxtest::AreaOf;
using kxtest::HasVertices;
using kxtest::Owned;
using kxtest::Seg;

struct Search {
    Owned<AcGeLineSeg3d> segs;
    Owned<AcGeCircArc3d> arcs;
    Owned<AcDbPolyline> loops;
    int Run(double tol = 0.5) { return CTransToMinLoop::MinLoopSearch(loops, segs, arcs, tol); }
};

TEST(MinLoop, NothingToSearch) {
    Search s;
    EXPECT_EQ(s.Run(), 0);
    s.loops.append(nullptr); // what the list held stays
    s.segs.append(Seg(0, 0, 10, 0));
    EXPECT_EQ(s.Run(), 0) << "a lone segment encloses nothing";
    EXPECT_EQ(s.loops.length(), 1);
}

TEST(MinLoop, WholeCircles) {
    struct Case {
        double sweepDeg;
        bool touched;
        int circles;
    };
    // 2pi minus the sweep below 0.08 rad (4.58 degrees) makes a whole circle.
    for (const Case& c :
         std::vector<Case>{{360, false, 1}, {356, false, 1}, {355, false, 0}, {360, true, 1}}) {
        Search s;
        s.arcs.append(Arc(0, 0, 10, 0, c.sweepDeg));
        if (c.touched)
            s.segs.append(Seg(10, -20, 10, 20)); // tangent at (10, 0)
        EXPECT_EQ(s.Run(), c.circles) << c.sweepDeg;
        ASSERT_EQ(s.loops.length(), c.circles);
        if (c.circles) {
            EXPECT_TRUE(HasVertices(s.loops[0], {{-10, 0, 1}, {10, 0, 1}}));
        }
    }
}

TEST(MinLoop, ChordOfACircleGivesTheCapCountedFromTheStartAngle) {
    Search s;
    s.arcs.append(Arc(0, 0, 10, 0, 360));
    s.segs.append(Seg(-20, 5, 20, 5));
    ASSERT_EQ(s.Run(), 1);
    const double x = std::sqrt(75.0);
    // The chord from left to right, then the arc of 120 degrees over the top.
    EXPECT_TRUE(HasVertices(s.loops[0], {{-x, 5, 0}, {x, 5, std::tan(kxtest::kPi / 6)}}, 1e-9));
}

TEST(MinLoop, SegmentAndArcMeetingTwice) {
    Search s;
    s.segs.append(Seg(-20, 0, 20, 0));
    s.arcs.append(Arc(0, 0, 10, -30, 210)); // over the top, crossing the segment twice
    ASSERT_EQ(s.Run(), 1);
    // Nodes in order of the straight edge: (-10, 0) then (10, 0); the arc
    // runs counter-clockwise from (10, 0) to (-10, 0) over the top.
    EXPECT_TRUE(HasVertices(s.loops[0], {{-10, 0, 0}, {10, 0, 1}}, 1e-9));
}

TEST(MinLoop, RectangleWhoseSidesCrossAtTheCorners) {
    Search s;
    s.segs.append(Seg(-5, 0, 105, 0));
    s.segs.append(Seg(100, -5, 100, 55));
    s.segs.append(Seg(105, 50, -5, 50));
    s.segs.append(Seg(0, 55, 0, -5));
    ASSERT_EQ(s.Run(), 1);
    // The first node is the first one of the bottom side's edge; the loop
    // runs along the seed's first edge.
    EXPECT_TRUE(HasVertices(s.loops[0], {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}));
    EXPECT_EQ(s.loops[0]->elevation(), 0.0);
    EXPECT_TRUE(s.loops[0]->isClosed());
}

TEST(MinLoop, DividedRectangleGivesTwoLoopsInNodeOrder) {
    Search s;
    s.segs.append(Seg(0, 0, 100, 0));
    s.segs.append(Seg(100, 0, 100, 50));
    s.segs.append(Seg(100, 50, 0, 50));
    s.segs.append(Seg(0, 50, 0, 0));
    s.segs.append(Seg(40, 0, 40, 50));
    ASSERT_EQ(s.Run(), 2);
    // Node (0, 0) is the first with two edges: the left cell comes first.
    EXPECT_NEAR(std::fabs(AreaOf(s.loops[0])), 40 * 50, 1e-9);
    EXPECT_NEAR(std::fabs(AreaOf(s.loops[1])), 60 * 50, 1e-9);
}

TEST(MinLoop, SquareWithBothDiagonalsHasNoSeed) {
    Search s;
    s.segs.append(Seg(0, 0, 10, 0));
    s.segs.append(Seg(10, 0, 10, 10));
    s.segs.append(Seg(10, 10, 0, 10));
    s.segs.append(Seg(0, 10, 0, 0));
    s.segs.append(Seg(0, 0, 10, 10));
    s.segs.append(Seg(10, 0, 0, 10));
    EXPECT_EQ(s.Run(), 0);
}

TEST(MinLoop, MeetingsCloserThanTheToleranceAreOneVertex) {
    // The two right-hand lines cross the bottom 0.3 apart: one vertex.
    Search s;
    s.segs.append(Seg(0, 0, 110, 0));
    s.segs.append(Seg(100, 0, 100, 50));
    s.segs.append(Seg(100.3, -1, 100.3, 1));
    s.segs.append(Seg(100, 50, 0, 50));
    s.segs.append(Seg(0, 50, 0, 0));
    ASSERT_EQ(s.Run(0.5), 1);
    EXPECT_EQ(s.loops[0]->numVerts(), 4u);
    Search apart;
    for (const AcGeLineSeg3d* g : s.segs)
        apart.segs.append(g->copy());
    EXPECT_EQ(apart.Run(0.2), 1) << "with a smaller tolerance the short line dangles";
    EXPECT_EQ(apart.loops[0]->numVerts(), 4u);
}

TEST(MinLoop, DanglingLinesAndOpenChainsLeaveTheLoopAlone) {
    Search s;
    s.segs.append(Seg(0, 0, 100, 0));
    s.segs.append(Seg(100, 0, 100, 50));
    s.segs.append(Seg(100, 50, 0, 50));
    s.segs.append(Seg(0, 50, 0, 0));
    s.segs.append(Seg(50, 50, 50, 80));  // a dangling wall
    s.segs.append(Seg(50, 80, 70, 80));  // and its continuation
    s.segs.append(Seg(200, 0, 210, 10)); // an open chain far off
    s.segs.append(Seg(210, 10, 220, 0));
    ASSERT_EQ(s.Run(), 1);
    EXPECT_NEAR(std::fabs(AreaOf(s.loops[0])), 100 * 50, 1e-9);
}

TEST(MinLoop, GridGivesEveryCell) {
    Search s;
    const int n = 5; // 5 x 5 cells of 10
    for (int i = 0; i <= n; ++i) {
        s.segs.append(Seg(-1, i * 10.0, n * 10.0 + 1, i * 10.0));
        s.segs.append(Seg(i * 10.0, -1, i * 10.0, n * 10.0 + 1));
    }
    ASSERT_EQ(s.Run(), n * n);
    for (const AcDbPolyline* loop : s.loops) {
        EXPECT_EQ(loop->numVerts(), 4u);
        EXPECT_NEAR(std::fabs(AreaOf(loop)), 100, 1e-9);
    }
}

TEST(MinLoop, RoomWithAnArcWallAndDanglingLines) {
    Search s;
    s.segs.append(Seg(0, 0, 100, 0));
    s.segs.append(Seg(100, 0, 100, 60));
    s.segs.append(Seg(0, 60, 0, 0));
    s.arcs.append(Arc(50, 60, 50, 0, 180)); // the arc wall closes the room on top
    s.segs.append(Seg(100, 30, 130, 30));   // walls running off
    s.segs.append(Seg(-20, 10, 0, 10));
    ASSERT_EQ(s.Run(), 1);
    const AcDbPolyline* room = s.loops[0];
    EXPECT_NEAR(std::fabs(AreaOf(room)), 100 * 60 + kxtest::kPi * 50 * 50 / 2, 1e-6);
    int bulged = 0;
    for (const auto& v : kxtest::VerticesOf(*room))
        bulged += std::fabs(std::fabs(v[2]) - 1.0) < 1e-9 ? 1 : 0;
    EXPECT_EQ(bulged, 1) << "one half-circle piece";
}

TEST(MinLoop, NestedShapesEachGiveTheirOwnLoop) {
    Search s;
    for (double d : {0.0, 20.0}) {
        const double lo = d, hi = 100 - d;
        s.segs.append(Seg(lo, lo, hi, lo));
        s.segs.append(Seg(hi, lo, hi, hi));
        s.segs.append(Seg(hi, hi, lo, hi));
        s.segs.append(Seg(lo, hi, lo, lo));
    }
    ASSERT_EQ(s.Run(), 2);
    EXPECT_NEAR(std::fabs(AreaOf(s.loops[0])), 100 * 100, 1e-9) << "no hole is cut";
    EXPECT_NEAR(std::fabs(AreaOf(s.loops[1])), 60 * 60, 1e-9);
}

// A regular polygon of n sides: a seed closes it only when the path between
// its neighbours has at most 20 nodes, so at most 21 sides.
TEST(MinLoop, LoopsOfMoreThan21VerticesCannotBeClosed) {
    for (int n : {21, 22}) {
        Search s;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kxtest::kPi * i / n, b = 2 * kxtest::kPi * (i + 1) / n;
            s.segs.append(Seg(100 * std::cos(a), 100 * std::sin(a), 100 * std::cos(b), 100 * std::sin(b)));
        }
        EXPECT_EQ(s.Run(), n == 21 ? 1 : 0) << n;
        if (n == 21) {
            EXPECT_EQ(s.loops[0]->numVerts(), 21u);
        }
    }
}

TEST(MinLoop, EntryFormsMergeFirstAndLeaveTheInputAlone) {
    // The bottom side in two collinear pieces and the right side from a polyline.
    AcDbLine bottomA(AcGePoint3d(0, 0, 0), AcGePoint3d(60, 0, 0));
    AcDbLine bottomB(AcGePoint3d(60, 0, 0), AcGePoint3d(100, 0, 0));
    AcDbLine top(AcGePoint3d(100, 50, 0), AcGePoint3d(0, 50, 0));
    AcDbLine left(AcGePoint3d(0, 50, 0), AcGePoint3d(0, 0, 0));
    auto right = kxtest::MakePolyline({{100, 0, 0}, {100, 50, 0}}, false);
    KxArray<AcDbLine*> lines{&bottomA, &bottomB, &top, &left};
    KxArray<AcDbPolyline*> plines{right.get()};
    Owned<AcDbPolyline> loops;
    ASSERT_EQ(CTransToMinLoop::MinLoopFromLineArc(loops, plines, lines, KxArray<AcDbArc*>(), 0.5), 1);
    EXPECT_EQ(loops[0]->numVerts(), 4u) << "the merged bottom has no vertex at 60";
    EXPECT_EQ(bottomA.endPoint(), AcGePoint3d(60, 0, 0));

    Owned<AcGeLineSeg3d> segs;
    segs.append(Seg(0, 0, 60, 0));
    segs.append(Seg(60, 0, 100, 0));
    segs.append(Seg(100, 0, 100, 50));
    segs.append(Seg(100, 50, 0, 50));
    segs.append(Seg(0, 50, 0, 0));
    Owned<AcDbPolyline> geLoops;
    ASSERT_EQ(CTransToMinLoop::MinLoopFromGeCurves(geLoops, segs, KxArray<AcGeCircArc3d*>(), 0.5), 1);
    EXPECT_EQ(geLoops[0]->numVerts(), 4u);
    EXPECT_EQ(segs.length(), 5);
}

TEST(MinLoop, SmallestAreasOfLinesAndArcs) {
    // A half disc: its diameter and its arc.
    AcDbLine diameter(AcGePoint3d(-10, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbArc arc(AcGePoint3d(0, 0, 0), 10, 0, kxtest::kPi);
    AcDbArc downward(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 10, 0, kxtest::kPi);
    AcDbLine other(AcGePoint3d(50, 0, 0), AcGePoint3d(60, 0, 0));
    KxArray<AcDbEntity*> curves{&diameter, &arc, &other};
    Owned<AcDbPolyline> areas;
    ASSERT_EQ(CTransToMinLoop::SmallestAreasFromCurves(areas, curves), 1);
    EXPECT_NEAR(std::fabs(AreaOf(areas[0])), kxtest::kPi * 50, 1e-6);

    // An arc about -Z is read at its true points (angles from its own X
    // axis, -X here): from 0 to pi it is the upper half again.
    KxArray<AcDbEntity*> mirrored{&diameter, &downward};
    Owned<AcDbPolyline> lower;
    ASSERT_EQ(CTransToMinLoop::SmallestAreasFromCurves(lower, mirrored), 1);
    AcDbExtents ext;
    lower[0]->getGeomExtents(ext);
    EXPECT_NEAR(ext.minPoint().y, 0, 1e-6);
    EXPECT_NEAR(ext.maxPoint().y, 10, 1e-6);
}

// The path search on graphs built by hand.
class PathSearch : public ::testing::Test {
protected:
    ~PathSearch() override { Reset(); }
    void Reset() {
        for (MinLoopNode* n : nodes)
            delete n;
        for (MinLoopEdge* e : edges)
            delete e;
        nodes.clear();
        edges.clear();
        index.RemoveAll();
    }
    MinLoopNode* Node(double x, double y) {
        auto* n = new MinLoopNode();
        n->vertexId = static_cast<int>(nodes.size());
        n->point = AcGePoint3d(x, y, 0);
        nodes.push_back(n);
        index.SetAt(n->vertexId, n);
        return n;
    }
    void Link(MinLoopNode* a, MinLoopNode* b) {
        auto* e = new MinLoopEdge();
        e->startVertex = a->vertexId;
        e->endVertex = b->vertexId;
        e->startPoint = a->point;
        e->endPoint = b->point;
        e->length = a->point.distanceTo(b->point);
        a->edges.append(e);
        b->edges.append(e);
        edges.push_back(e);
    }
    // A square grid of side n with unit edges, its corner node linked to from.
    MinLoopNode* Grid(int n, MinLoopNode* from, double x0, double y0) {
        std::vector<MinLoopNode*> g;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                g.push_back(Node(x0 + i, y0 + j));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if (i + 1 < n)
                    Link(g[i * n + j], g[(i + 1) * n + j]);
                if (j + 1 < n)
                    Link(g[i * n + j], g[i * n + j + 1]);
            }
        Link(from, g[0]);
        return g.back();
    }
    std::vector<MinLoopNode*> nodes;
    std::vector<MinLoopEdge*> edges;
    MinLoopNodeIndex index;
};

TEST_F(PathSearch, PathsOfAtMost20Nodes) {
    for (int hops : {19, 20}) {
        Reset();
        std::vector<MinLoopNode*> chain{Node(0, 0)};
        for (int i = 1; i <= hops; ++i) {
            chain.push_back(Node(i, 0));
            Link(chain[i - 1], chain[i]);
        }
        std::unique_ptr<MinLoopPath> path(
            CShortestPaths::FindShortestPath(chain.front(), chain.back(), index));
        if (hops == 19) {
            ASSERT_TRUE(path);
            EXPECT_EQ(path->nodes.length(), 20);
            EXPECT_EQ(path->cost, 19);
            EXPECT_EQ(path->nodes[0], chain.front());
            EXPECT_EQ(path->nodes.last(), chain.back());
        } else {
            EXPECT_FALSE(path) << "21 nodes are more than a path may hold";
        }
    }
}

TEST_F(PathSearch, CheapestFirstWithTiesInTheOrderCandidatesWereMade) {
    MinLoopNode* a = Node(0, 0);
    MinLoopNode* b = Node(2, 0);
    MinLoopNode* up = Node(1, 1);
    MinLoopNode* down = Node(1, -1);
    MinLoopNode* far = Node(1, 5);
    Link(a, far);
    Link(far, b);
    Link(a, up);
    Link(a, down);
    Link(down, b);
    Link(up, b);
    std::unique_ptr<MinLoopPath> path(CShortestPaths::FindShortestPath(a, b, index));
    ASSERT_TRUE(path);
    ASSERT_EQ(path->nodes.length(), 3);
    EXPECT_EQ(path->nodes[1], up) << "equal costs: the candidate made first";
    EXPECT_NEAR(path->cost, 2 * std::sqrt(2.0), 1e-12);

    index.RemoveKey(up->vertexId);
    path.reset(CShortestPaths::FindShortestPath(a, b, index));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->nodes[1], down) << "only nodes of the index are walked";
}

TEST_F(PathSearch, GivesUpWhenMoreThan200VerticesAreSettled) {
    // The start and its cheap neighbours are settled before the target.
    for (int fan : {199, 200}) {
        Reset();
        MinLoopNode* a = Node(0, 0);
        MinLoopNode* b = Node(1000, 0);
        Link(a, b);
        for (int i = 0; i < fan; ++i) {
            const double t = 2 * kxtest::kPi * i / fan;
            Link(a, Node(std::cos(t), std::sin(t)));
        }
        std::unique_ptr<MinLoopPath> path(CShortestPaths::FindShortestPath(a, b, index));
        EXPECT_EQ(static_cast<bool>(path), fan == 199) << fan;
    }
}

TEST_F(PathSearch, DenseGridStaysWithinItsBounds) {
    // Every node of a unit grid is reached along very many paths of equal
    // cost; the target is not in the index, so the search runs to its limit.
    MinLoopNode* a = Node(-1, 0);
    Grid(60, a, 0, 0);
    MinLoopNode target;
    target.vertexId = 1 << 30;
    std::unique_ptr<MinLoopPath> path(CShortestPaths::FindShortestPath(a, &target, index));
    EXPECT_FALSE(path);
    MinLoopNode* corner = nodes.back();
    path.reset(CShortestPaths::FindShortestPath(a, corner, index));
    EXPECT_FALSE(path) << "the far corner lies beyond 20 nodes";
    path.reset(CShortestPaths::FindShortestPath(a, nodes[1 + 5 * 60 + 5], index));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->nodes.length(), 12);
}

} // namespace
