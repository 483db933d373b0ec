// The minimal-loop search of CTransToMinLoop and the bounded path search of
// CShortestPaths.

#include "geometry/TransToMinLoop.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "geometry/ArcGeAction.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"
#include "geometry/LineGeAction.h"
#include "geometry/TransToPolyline.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint2d.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/LogicKernelLib/CAreaFinderFast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Box margins of the pair tests: segment pairs, and pairs where an arc takes part.
constexpr double kSegmentMargin = 2.0;
constexpr double kArcMargin = 0.5;
// An arc this close to a full turn counts as a whole circle.
constexpr double kFullTurnGap = 0.08;

double Sweep(double startAngle, double endAngle) {
    double sweep = endAngle - startAngle;
    if (sweep < 0)
        sweep += kTwoPi;
    return sweep;
}

// The vertex table with the lookup of the search: the first vertex (lowest
// id) closer than the tolerance among those in the 3 x 3 cells (the size of
// the tolerance) around the point's cell. The cells are kept in blocks of
// 4 x 4 in one flat table, so a lookup reads one to four blocks, each a chain
// of its vertices in id order, instead of nine scattered cells.
class VertexTable {
public:
    explicit VertexTable(double tol) : m_tol(tol), m_cell(tol > 0 ? tol : 1.0) { Rehash(1024); }

    int LookUp(const AcGePoint3d& p) {
        const std::int64_t cx = Cell(p.x), cy = Cell(p.y);
        int best = -1;
        if (m_tol > 0) {
            const std::int64_t bx0 = Block(cx - 1), bx1 = Block(cx + 1);
            const std::int64_t by0 = Block(cy - 1), by1 = Block(cy + 1);
            for (std::int64_t bx = bx0; bx <= bx1; ++bx)
                for (std::int64_t by = by0; by <= by1; ++by) {
                    const Slot* slot = Find(bx, by);
                    if (!slot)
                        continue;
                    // Ids rise along a chain: the first hit is the block's lowest.
                    for (int v = slot->head; v >= 0 && (best < 0 || v < best); v = m_entries[v].next) {
                        const Entry& e = m_entries[v];
                        if (e.cx - cx > 1 || cx - e.cx > 1 || e.cy - cy > 1 || cy - e.cy > 1)
                            continue;
                        if (m_points[v].distanceTo(p) < m_tol) {
                            best = v;
                            break;
                        }
                    }
                }
        }
        if (best >= 0)
            return best;
        const int id = static_cast<int>(m_points.length());
        m_points.append(p);
        m_entries.push_back({cx, cy, -1});
        Slot& slot = Insert(Block(cx), Block(cy));
        if (slot.head < 0)
            slot.head = id;
        else
            m_entries[slot.tail].next = id;
        slot.tail = id;
        return id;
    }

    const AcArray<AcGePoint3d>& points() const { return m_points; }

private:
    struct Entry {
        std::int64_t cx, cy; // the vertex's cell
        int next;            // the next vertex of its block, -1 at the end
    };
    struct Slot {
        std::int64_t bx = 0, by = 0;
        int head = -1, tail = -1; // head < 0: an empty slot
    };

    std::int64_t Cell(double v) const {
        const double c = std::floor(v / m_cell);
        // Far-off or broken coordinates share the outermost cells.
        if (!(c > -4e18))
            return static_cast<std::int64_t>(-4e18);
        if (!(c < 4e18))
            return static_cast<std::int64_t>(4e18);
        return static_cast<std::int64_t>(c);
    }
    static std::int64_t Block(std::int64_t c) { return c >> 2; }
    std::size_t Home(std::int64_t bx, std::int64_t by) const {
        std::uint64_t h = static_cast<std::uint64_t>(bx) * 0x9E3779B97F4A7C15ull ^
                          static_cast<std::uint64_t>(by) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<std::size_t>(h) & (m_slots.size() - 1);
    }
    const Slot* Find(std::int64_t bx, std::int64_t by) const {
        for (std::size_t i = Home(bx, by);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& s = m_slots[i];
            if (s.head < 0)
                return nullptr;
            if (s.bx == bx && s.by == by)
                return &s;
        }
    }
    Slot& Insert(std::int64_t bx, std::int64_t by) {
        if (2 * (m_used + 1) > m_slots.size())
            Rehash(m_slots.size() * 2);
        std::size_t i = Home(bx, by);
        for (;; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& s = m_slots[i];
            if (s.head < 0)
                break;
            if (s.bx == bx && s.by == by)
                return s;
        }
        ++m_used;
        m_slots[i].bx = bx;
        m_slots[i].by = by;
        return m_slots[i];
    }
    void Rehash(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        for (const Slot& s : old) {
            if (s.head < 0)
                continue;
            std::size_t i = Home(s.bx, s.by);
            while (m_slots[i].head >= 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = s;
        }
    }

    double m_tol;
    double m_cell;
    AcArray<AcGePoint3d> m_points;
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

// The arrangement of one search: curves, vertices and which curves meet where.
class Arrangement {
public:
    Arrangement(const KxArray<AcGeLineSeg3d*>& segs, const KxArray<AcGeCircArc3d*>& arcs, double tol)
        : m_segs(segs), m_arcs(arcs), m_table(tol) {
        const int n = segs.length() + arcs.length();
        m_curves.resize(n);
        for (int k = 0; k < n; ++k)
            m_curves[k].curveIndex = k;
    }

    int SegCount() const { return m_segs.length(); }
    int ArcCount() const { return m_arcs.length(); }
    const AcGeLineSeg3d* Seg(int i) const { return m_segs[i]; }
    const AcGeCircArc3d* Arc(int i) const { return m_arcs[i]; }
    int ArcCurve(int i) const { return SegCount() + i; }
    MinLoopCurve& Curve(int k) { return m_curves[k]; }
    const AcArray<AcGePoint3d>& Points() const { return m_table.points(); }

    void Intersect() {
        std::vector<AcDbExtents> segBoxes, arcBoxes;
        segBoxes.reserve(SegCount());
        for (const AcGeLineSeg3d* s : m_segs) {
            AcDbExtents e;
            const AcGePoint3d a = s->startPoint(), b = s->endPoint();
            e.addPoint(AcGePoint3d(a.x, a.y, 0));
            e.addPoint(AcGePoint3d(b.x, b.y, 0));
            segBoxes.push_back(e);
        }
        arcBoxes.reserve(ArcCount());
        for (const AcGeCircArc3d* a : m_arcs) {
            const AcGePoint3d c = a->center();
            const double r = a->radius();
            arcBoxes.emplace_back(AcGePoint3d(c.x - r, c.y - r, 0), AcGePoint3d(c.x + r, c.y + r, 0));
        }
        const AcGeTol arcTol(0.8, 0.01);
        // A meeting lies within the point tolerance (and its round-off) of
        // both curves, so curves whose own plan boxes stay apart by more than
        // the two tolerances cannot meet. The boxes of the pair tests are the
        // whole circles': a shallow arc's own box skips most of those pairs.
        const double meetTol = std::max(AcGeContext::gTol.equalPoint(), arcTol.equalPoint());
        std::vector<AcDbExtents> spanBoxes;
        std::vector<double> arcSlack;
        spanBoxes.reserve(ArcCount());
        arcSlack.reserve(ArcCount());
        for (int i = 0; i < ArcCount(); ++i) {
            spanBoxes.push_back(SpanBox(*m_arcs[i], arcBoxes[i]));
            arcSlack.push_back(meetTol + Slack(spanBoxes.back()));
        }
        // The arcs are looked up by their spans, widened beyond what the
        // span tests below allow; what comes back still passes the circle
        // box tests the pairs have always passed. Where a widened span is out
        // of range (or the tolerance is), the circles are looked up instead.
        std::vector<AcDbExtents> reach;
        reach.reserve(ArcCount());
        bool bySpan = std::isfinite(meetTol);
        for (int i = 0; i < ArcCount() && bySpan; ++i) {
            reach.push_back(Widened(spanBoxes[i], 2 * (arcSlack[i] + meetTol)));
            if (!Finite(reach.back()) && Finite(arcBoxes[i]))
                bySpan = false;
        }
        const kx::BoxIndex segIndex(segBoxes), arcIndex(bySpan ? reach : arcBoxes);
        // The meetings are found curve by curve in plan order, so that the
        // index and the curves near one another are read while they are at
        // hand, and registered afterwards in curve order: the order that
        // gives the vertices their ids.
        std::vector<Hit> hits;
        hits.reserve(static_cast<std::size_t>(SegCount() + ArcCount()) * 2);
        std::vector<std::pair<std::size_t, std::size_t>> segHits(SegCount()), arcHits(ArcCount());
        std::vector<int> near;
        for (int i : kx::BoxIndex::PlanOrder(segBoxes)) {
            const std::size_t first = hits.size();
            segIndex.Near(segBoxes[i], kSegmentMargin, near);
            for (int j : near) {
                if (j <= i || CGeoCompute::IsOutExtent(segBoxes[i], segBoxes[j], kSegmentMargin))
                    continue;
                AcGePoint3d p;
                if (m_segs[i]->intersectWith(*m_segs[j], p, AcGeContext::gTol))
                    hits.push_back({j, p});
            }
            arcIndex.Near(segBoxes[i], bySpan ? 2 * Slack(segBoxes[i]) : kArcMargin, near);
            for (int j : near) {
                if (!kx::BoxIndex::Passes(arcBoxes[j], segBoxes[i], kArcMargin) ||
                    CGeoCompute::IsOutExtent(segBoxes[i], arcBoxes[j], kArcMargin) ||
                    CGeoCompute::IsOutExtent(segBoxes[i], spanBoxes[j],
                                             arcSlack[j] + meetTol + Slack(segBoxes[i])))
                    continue;
                ArcHits(ArcCurve(j), *m_arcs[j], *m_segs[i], AcGeContext::gTol, hits);
            }
            segHits[i] = {first, hits.size()};
        }
        for (int i : kx::BoxIndex::PlanOrder(arcBoxes)) {
            const std::size_t first = hits.size();
            if (bySpan)
                arcIndex.Near(spanBoxes[i], 2 * arcSlack[i], near);
            else
                arcIndex.Near(arcBoxes[i], kArcMargin, near);
            for (int j : near) {
                if (j <= i || !kx::BoxIndex::Passes(arcBoxes[j], arcBoxes[i], kArcMargin) ||
                    CGeoCompute::IsOutExtent(arcBoxes[i], arcBoxes[j], kArcMargin) ||
                    CGeoCompute::IsOutExtent(spanBoxes[i], spanBoxes[j], arcSlack[i] + arcSlack[j]))
                    continue;
                ArcHits(ArcCurve(j), *m_arcs[i], *m_arcs[j], arcTol, hits);
            }
            arcHits[i] = {first, hits.size()};
        }
        m_links.reserve(hits.size() * 2);
        for (int i = 0; i < SegCount(); ++i)
            for (std::size_t h = segHits[i].first; h < segHits[i].second; ++h)
                Register(i, hits[h].other, hits[h].point);
        for (int i = 0; i < ArcCount(); ++i)
            for (std::size_t h = arcHits[i].first; h < arcHits[i].second; ++h)
                Register(ArcCurve(i), hits[h].other, hits[h].point);
        BuildLinks();
    }

    // Curves that meet the rest at one vertex only are cut back, one after
    // another along a dangling chain.
    void Prune() {
        std::vector<char> pruned(m_curves.size(), 0);
        for (int k = 0; k < static_cast<int>(m_curves.size()); ++k) {
            int curve = k;
            while (curve >= 0 && !pruned[curve] && m_curves[curve].vertices.length() == 1) {
                pruned[curve] = 1;
                const int v = m_curves[curve].vertices[0];
                int* atV = m_atCurves.data() + m_atStart[v];
                int& atCount = m_atCount[v];
                int next = -1;
                if (atCount == 2) {
                    const int other = atV[0] == curve ? atV[1] : atV[0];
                    KxArray<int>& list = m_curves[other].vertices;
                    const int at = list.find(v);
                    if (at >= 0) {
                        list.removeAt(at);
                        if (list.length() == 1)
                            next = other;
                    }
                } else {
                    int* end = atV + atCount;
                    int* at = std::find(atV, end, curve);
                    if (at != end) {
                        std::copy(at + 1, end, at);
                        --atCount;
                    }
                }
                curve = next;
            }
        }
    }

private:
    // A meeting of a curve with the curve other.
    struct Hit {
        int other;
        AcGePoint3d point;
    };

    // The meetings of arc with other (0, 1 or 2), as meetings with curve b.
    static void ArcHits(int b, const AcGeCircArc3d& arc, const AcGeEntity3d& other, const AcGeTol& tol,
                        std::vector<Hit>& hits) {
        int n = 0;
        AcGePoint3d p1, p2;
        bool ok = false;
        if (other.isKindOf(AcGe::kCircArc3d))
            ok = arc.intersectWith(static_cast<const AcGeCircArc3d&>(other), n, p1, p2, tol);
        else
            ok = arc.intersectWith(static_cast<const AcGeLinearEnt3d&>(other), n, p1, p2, tol);
        if (!ok)
            return;
        if (n >= 1)
            hits.push_back({b, p1});
        if (n >= 2)
            hits.push_back({b, p2});
    }

    // The plan box of the arc's own span; the circle's box where the arc is
    // (nearly) whole or not finite.
    static AcDbExtents SpanBox(const AcGeCircArc3d& arc, const AcDbExtents& circleBox) {
        const AcGePoint3d c = arc.center();
        const double r = arc.radius(), start = arc.startAng(), sweep = arc.endAng() - arc.startAng();
        if (!(r > 0) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y) ||
            !std::isfinite(start) || !(sweep >= 0 && sweep < kTwoPi - 1e-3))
            return circleBox;
        const AcGeVector3d u = arc.refVec(), v = arc.normal().crossProduct(u);
        // Angles are taken as inside when within a hair of the span.
        auto inside = [&](double angle) {
            double d = std::fmod(angle - start, kTwoPi);
            if (d < 0)
                d += kTwoPi;
            return d <= sweep + 1e-6 || d >= kTwoPi - 1e-6;
        };
        AcDbExtents box;
        box.addPoint(arc.startPoint());
        box.addPoint(arc.endPoint());
        AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
        const double cu[2] = {u.x, u.y}, cv[2] = {v.x, v.y}, cc[2] = {c.x, c.y};
        double* los[2] = {&lo.x, &lo.y};
        double* his[2] = {&hi.x, &hi.y};
        for (int k = 0; k < 2; ++k) {
            // Along this axis the arc runs cc + amp cos(t - top).
            const double amp = r * std::hypot(cu[k], cv[k]), top = std::atan2(cv[k], cu[k]);
            if (inside(top))
                *his[k] = std::max(*his[k], cc[k] + amp);
            if (inside(top + std::numbers::pi))
                *los[k] = std::min(*los[k], cc[k] - amp);
        }
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
            return circleBox;
        return AcDbExtents(AcGePoint3d(lo.x, lo.y, 0), AcGePoint3d(hi.x, hi.y, 0));
    }

    static bool Finite(const AcDbExtents& e) {
        const AcGePoint3d &lo = e.minPoint(), &hi = e.maxPoint();
        return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
    }
    static AcDbExtents Widened(const AcDbExtents& box, double by) {
        const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
        return AcDbExtents(AcGePoint3d(lo.x - by, lo.y - by, 0), AcGePoint3d(hi.x + by, hi.y + by, 0));
    }

    // A generous allowance for the round-off of points within a box.
    static double Slack(const AcDbExtents& box) {
        const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
        const double m = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
        return 1e-6 * (1.0 + m);
    }

    // Meetings are noted in the order they are registered; the curves'
    // vertex lists and the vertices' curve lists are then built at once.
    void Register(int a, int b, const AcGePoint3d& p) {
        const int v = m_table.LookUp(p);
        m_links.push_back({a, v});
        m_links.push_back({b, v});
    }

    // What linking each noted (curve, vertex) pair in turn gives, a pair
    // taken the first time only: each curve's vertices and each vertex's
    // curves in the order of their first links. Bucketing the pairs by curve
    // and then by vertex reads memory in order rather than at random.
    void BuildLinks() {
        const int curveCount = static_cast<int>(m_curves.size());
        const int vertexCount = m_table.points().length();
        const std::size_t linkCount = m_links.size();
        std::vector<int> curveStart(curveCount + 1, 0);
        for (const Link& l : m_links)
            ++curveStart[l.curve + 1];
        for (int c = 0; c < curveCount; ++c)
            curveStart[c + 1] += curveStart[c];
        struct Noted {
            int link, vertex;
        };
        std::vector<Noted> byCurve(linkCount);
        {
            std::vector<int> fill(curveStart.begin(), curveStart.end() - 1);
            for (std::size_t i = 0; i < linkCount; ++i)
                byCurve[fill[m_links[i].curve]++] = {static_cast<int>(i), m_links[i].vertex};
        }
        std::vector<int> seenBy(vertexCount, -1);
        std::vector<char> first(linkCount, 0);
        m_atStart.assign(vertexCount + 1, 0);
        for (int c = 0; c < curveCount; ++c) {
            KxArray<int>& list = m_curves[c].vertices;
            for (int k = curveStart[c]; k < curveStart[c + 1]; ++k) {
                const Noted& n = byCurve[k];
                if (seenBy[n.vertex] == c)
                    continue;
                seenBy[n.vertex] = c;
                first[n.link] = 1;
                list.append(n.vertex);
                ++m_atStart[n.vertex + 1];
            }
        }
        for (int v = 0; v < vertexCount; ++v)
            m_atStart[v + 1] += m_atStart[v];
        m_atCount.assign(vertexCount, 0);
        m_atCurves.assign(m_atStart[vertexCount], -1);
        for (std::size_t i = 0; i < linkCount; ++i)
            if (first[i]) {
                const int v = m_links[i].vertex;
                m_atCurves[m_atStart[v] + m_atCount[v]++] = m_links[i].curve;
            }
        std::vector<Link>().swap(m_links);
    }

    struct Link {
        int curve, vertex;
    };

    const KxArray<AcGeLineSeg3d*>& m_segs;
    const KxArray<AcGeCircArc3d*>& m_arcs;
    VertexTable m_table;
    std::vector<MinLoopCurve> m_curves;
    std::vector<Link> m_links;
    // The curves at each vertex: vertex v's are the first m_atCount[v] from
    // m_atCurves[m_atStart[v]] on.
    std::vector<int> m_atStart, m_atCount, m_atCurves;
};

// The loop graph: its edges and nodes, the live nodes by vertex id, and the
// nodes that can be taken next.
class LoopGraph {
public:
    // Vertex ids run from 0 to vertexCount - 1. Nodes and edges live in
    // stores of the graph, so a node that leaves is only marked gone.
    explicit LoopGraph(int vertexCount) : m_byVertex(vertexCount, nullptr), m_position(vertexCount, -1) {
        m_store.reserve(vertexCount);
    }

    // A new edge of the graph, to be filled in; Start attaches it.
    MinLoopEdge& NewEdge() { return m_edges.emplace_back(); }

    // Attaches the edges in order, each to its start and then its end node,
    // a node made (at the edge's point) the first time its vertex comes.
    // The nodes are made first, with room for their edges, so that they and
    // their edge lists lie in memory in node order.
    void AttachAll() {
        std::vector<int> degree(m_byVertex.size(), 0);
        for (const MinLoopEdge& e : m_edges) {
            if (degree[e.startVertex]++ == 0)
                NodeOf(e.startVertex, e.startPoint);
            if (degree[e.endVertex]++ == 0)
                NodeOf(e.endVertex, e.endPoint);
        }
        for (MinLoopNode* node : m_nodes)
            node->edges.setPhysicalLength(degree[node->vertexId]);
        for (MinLoopEdge& e : m_edges) {
            m_byVertex[e.startVertex]->edges.append(&e);
            m_byVertex[e.endVertex]->edges.append(&e);
        }
    }

    // Attaches the edges and fills the index and the queues; the node list
    // is then peeled.
    void Start() {
        AttachAll();
        for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
            m_index.SetAt(m_nodes[i]->vertexId, m_nodes[i]);
            m_position[m_nodes[i]->vertexId] = i;
            m_isOpen.push_back(0);
            Watch(i);
        }
        Peel();
    }

    // Takes the loops, appending their polylines; returns how many.
    int Extract(KxArray<AcDbPolyline*>& out) {
        int count = 0;
        for (int pos = FirstOpen(); pos >= 0; pos = FirstOpen()) {
            MinLoopNode* node = m_nodes[pos];
            const int degree = node->edges.length();
            if (degree == 0) {
                Remove(pos);
                continue;
            }
            if (degree == 1) {
                MinLoopNode* other = Other(node, node->edges[0]);
                DropEdge(other, node->edges[0]);
                Remove(pos);
                continue;
            }
            // Exactly two edges: a seed.
            MinLoopEdge* e0 = node->edges[0];
            MinLoopEdge* e1 = node->edges[1];
            MinLoopNode* a = Other(node, e0);
            MinLoopNode* b = Other(node, e1);
            Unlist(pos);
            DropEdge(b, e1);
            DropEdge(a, e0);
            if (a == b) {
                out.append(TwoVertexLoop(node, a, e0, e1));
                ++count;
                continue;
            }
            MinLoopPath* path = CShortestPaths::FindShortestPath(a, b, m_index);
            if (path) {
                path->nodes.insertAt(0, node);
                if (AcDbPolyline* loop = LoopOf(path->nodes)) {
                    out.append(loop);
                    ++count;
                }
                delete path;
            }
            Peel();
        }
        return count;
    }

private:
    MinLoopNode* NodeOf(int vertex, const AcGePoint3d& point) {
        if (MinLoopNode* known = m_byVertex[vertex])
            return known;
        MinLoopNode* node = &m_store.emplace_back();
        node->vertexId = vertex;
        node->point = point;
        m_byVertex[vertex] = node;
        m_nodes.push_back(node);
        return node;
    }

    MinLoopNode* Other(const MinLoopNode* node, const MinLoopEdge* e) const {
        MinLoopNode* other = nullptr;
        m_index.Lookup(e->OtherVertex(node->vertexId), other);
        return other;
    }

    // Nodes of two edges or fewer wait, in node order, to be taken.
    void Watch(int pos) {
        const int degree = m_nodes[pos]->edges.length();
        if (degree <= 2 && !m_isOpen[pos]) {
            m_isOpen[pos] = 1;
            m_open.push(pos);
        }
        if (degree <= 1)
            m_leaves.push_back(pos);
    }

    void DropEdge(MinLoopNode* node, const MinLoopEdge* e) {
        if (!node)
            return;
        const int at = node->edges.find(const_cast<MinLoopEdge*>(e));
        if (at < 0)
            return;
        node->edges.removeAt(at);
        Watch(m_position[node->vertexId]);
    }

    // Takes the node out of the list and the index without deleting it.
    void Unlist(int pos) {
        MinLoopNode* node = m_nodes[pos];
        m_isOpen[pos] = 0;
        m_index.RemoveKey(node->vertexId);
        m_nodes[pos] = nullptr;
    }
    void Remove(int pos) { Unlist(pos); }

    // The first open node in node order, or -1. Nodes that have left since
    // they were queued are dropped from the queue here.
    int FirstOpen() {
        while (!m_open.empty() && !m_isOpen[m_open.top()])
            m_open.pop();
        return m_open.empty() ? -1 : m_open.top();
    }

    // Nodes of fewer than two edges leave, and with them their edge from the
    // node at its other end, until every node left has two edges or more.
    // What remains does not depend on the order of the removals.
    void Peel() {
        while (!m_leaves.empty()) {
            const int pos = m_leaves.back();
            m_leaves.pop_back();
            MinLoopNode* node = m_nodes[pos];
            if (!node || node->edges.length() > 1)
                continue;
            if (node->edges.length() == 1)
                DropEdge(Other(node, node->edges[0]), node->edges[0]);
            Remove(pos);
        }
    }

    static AcDbPolyline* TwoVertexLoop(const MinLoopNode* seed, const MinLoopNode* a, const MinLoopEdge* e0,
                                       const MinLoopEdge* e1) {
        auto* pline = new AcDbPolyline();
        pline->addVertexAt(0, KxFun::geo::Pt3d_Pt2d(seed->point), e0->BulgeFrom(seed->vertexId), -1, -1, 0);
        pline->addVertexAt(1, KxFun::geo::Pt3d_Pt2d(a->point), e1->BulgeFrom(a->vertexId), -1, -1, 0);
        pline->setClosed(true);
        return pline;
    }

    // The first edge in from's list that touches to.
    static const MinLoopEdge* EdgeBetween(const MinLoopNode* from, const MinLoopNode* to) {
        for (const MinLoopEdge* e : from->edges)
            if (e->startVertex == to->vertexId || e->endVertex == to->vertexId)
                return e;
        return nullptr;
    }

    static AcDbPolyline* LoopOf(const KxArray<MinLoopNode*>& nodes) {
        const int n = nodes.length();
        if (n < 2)
            return nullptr;
        auto* pline = new AcDbPolyline();
        for (int i = 0; i < n; ++i) {
            const MinLoopNode* from = nodes[i];
            const MinLoopNode* to = i + 1 < n ? nodes[i + 1] : nodes[0];
            const MinLoopEdge* e = i + 1 < n ? EdgeBetween(from, to) : EdgeBetween(nodes[0], nodes[n - 1]);
            const double bulge = e ? e->BulgeFrom(from->vertexId) : 0.0;
            pline->addVertexAt(static_cast<unsigned int>(i), KxFun::geo::Pt3d_Pt2d(from->point), bulge, -1,
                               -1, 0);
        }
        pline->setClosed(true);
        return pline;
    }

    std::deque<MinLoopEdge> m_edges;
    std::vector<MinLoopNode> m_store;  // reserved for every vertex: node addresses stay put
    std::vector<MinLoopNode*> m_nodes; // null where a node has left
    std::vector<MinLoopNode*> m_byVertex;
    std::vector<int> m_position;
    MinLoopNodeIndex m_index;
    // The open nodes: a flag per node, and a queue in node order that may
    // still hold nodes whose flag has been cleared.
    std::vector<char> m_isOpen;
    std::priority_queue<int, std::vector<int>, std::greater<int>> m_open;
    std::vector<int> m_leaves;
};

// Vertices of a curve in ascending order of a key, equal keys in list order.
template <class Key>
std::vector<int> SortedVertices(const KxArray<int>& vertices, Key key) {
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(vertices.length());
    for (int v : vertices)
        keyed.emplace_back(key(v), v);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<int> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed)
        out.push_back(k.second);
    return out;
}

// The polar angle of p about c in [0, 2pi).
double PolarAngle(const AcGePoint3d& c, const AcGePoint3d& p) {
    const AcGeVector3d v(p.x - c.x, p.y - c.y, 0.0);
    return v.angleTo(AcGeVector3d::kXAxis, AcGeVector3d(0, 0, -1));
}

} // namespace

int MinLoopEdge::OtherVertex(int vertex) const {
    if (vertex == startVertex)
        return endVertex;
    if (vertex == endVertex)
        return startVertex;
    return -1;
}

double MinLoopEdge::BulgeFrom(int vertex) const {
    if (kind != kArc)
        return 0.0;
    const double b = std::tan(Sweep(arc.startAng(), arc.endAng()) / 4.0);
    return vertex == startVertex ? b : -b;
}

MinLoopPath* CShortestPaths::FindShortestPath(MinLoopNode* start, MinLoopNode* target,
                                              const MinLoopNodeIndex& index) {
    if (!start || !target)
        return nullptr;
    // Candidates live in an arena and share their leading nodes through the
    // candidate they grew from.
    struct Candidate {
        double cost;
        MinLoopNode* last;
        int parent; // -1: the start node
        int nodes;
    };
    std::vector<Candidate> arena;
    using Key = std::pair<double, int>; // cost, then the order candidates were made
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> open;
    std::unordered_set<int> settled;
    // The fewest nodes on a candidate taken at a node. A later candidate
    // there costs no less; with no fewer nodes it cannot lead anywhere the
    // earlier one does not lead first, so it is not grown. The search finds
    // the same path and settles the same vertices, and its candidate list
    // stays bounded however densely the nodes are linked.
    std::unordered_map<int, int> fewestNodes;

    auto push = [&](double cost, MinLoopNode* last, int parent, int nodes) {
        arena.push_back({cost, last, parent, nodes});
        open.emplace(cost, static_cast<int>(arena.size()) - 1);
    };
    auto lookUp = [&](int vertex) {
        MinLoopNode* node = nullptr;
        return index.Lookup(vertex, node) ? node : nullptr;
    };

    for (MinLoopEdge* e : start->edges)
        if (MinLoopNode* other = lookUp(e->OtherVertex(start->vertexId)))
            push(e->length, other, -1, 2);
    if (open.empty())
        return nullptr;
    settled.insert(start->vertexId);

    while (!open.empty() && static_cast<int>(settled.size()) <= kMaxSettled) {
        const int at = open.top().second;
        open.pop();
        const Candidate taken = arena[at];
        settled.insert(taken.last->vertexId);
        if (taken.last->vertexId == target->vertexId) {
            auto* path = new MinLoopPath();
            path->cost = taken.cost;
            std::vector<MinLoopNode*> reversed;
            for (int c = at; c >= 0; c = arena[c].parent)
                reversed.push_back(arena[c].last);
            path->nodes.append(start);
            for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
                path->nodes.append(*it);
            return path;
        }
        auto [fewest, first] = fewestNodes.emplace(taken.last->vertexId, taken.nodes);
        if (!first) {
            if (taken.nodes >= fewest->second)
                continue;
            fewest->second = taken.nodes;
        }
        if (taken.nodes >= kMaxPathNodes)
            continue;
        for (MinLoopEdge* e : taken.last->edges) {
            const int vertex = e->OtherVertex(taken.last->vertexId);
            MinLoopNode* other = lookUp(vertex);
            if (other && !settled.count(vertex))
                push(taken.cost + e->length, other, at, taken.nodes + 1);
        }
    }
    return nullptr;
}

int CTransToMinLoop::MinLoopFromLineArc(KxArray<AcDbPolyline*>& out, const KxArray<AcDbPolyline*>& polylines,
                                        const KxArray<AcDbLine*>& lines, const KxArray<AcDbArc*>& arcs,
                                        double vertexTol) {
    KxArray<AcDbLine*> brokenLines;
    KxArray<AcDbArc*> brokenArcs;
    CEntityOper::BreakPolyline(polylines, brokenLines, brokenArcs);
    KxArray<AcDbLine*> allLines(lines);
    allLines.append(brokenLines);
    KxArray<AcDbArc*> allArcs(arcs);
    allArcs.append(brokenArcs);

    KxArray<AcGeLineSeg3d*> segs;
    CLineGeAction::UniteAcDbLine(segs, allLines);
    KxArray<AcGeCircArc3d*> geArcs;
    CArcGeAction::DbArc2Ge(geArcs, allArcs);
    CArcGeAction::UniteArc(geArcs, 1.0, 10.0);
    brokenLines.DeleteAll();
    brokenArcs.DeleteAll();

    const int count = MinLoopSearch(out, segs, geArcs, vertexTol);
    segs.DeleteAll();
    geArcs.DeleteAll();
    return count;
}

int CTransToMinLoop::MinLoopFromGeCurves(KxArray<AcDbPolyline*>& out, const KxArray<AcGeLineSeg3d*>& segs,
                                         const KxArray<AcGeCircArc3d*>& arcs, double vertexTol) {
    KxArray<AcGeLineSeg3d*> mergedSegs;
    CLineGeAction::UniteGeLineSeg(mergedSegs, segs);
    KxArray<AcGeCircArc3d*> mergedArcs;
    CArcGeAction::UniteArc(mergedArcs, arcs, 1.0, 10.0);
    const int count = MinLoopSearch(out, mergedSegs, mergedArcs, vertexTol);
    mergedSegs.DeleteAll();
    mergedArcs.DeleteAll();
    return count;
}

int CTransToMinLoop::MinLoopSearch(KxArray<AcDbPolyline*>& out, const KxArray<AcGeLineSeg3d*>& segs,
                                   const KxArray<AcGeCircArc3d*>& arcs, double vertexTol) {
    if (segs.isEmpty() && arcs.isEmpty())
        return 0;
    Arrangement arr(segs, arcs, vertexTol);
    arr.Intersect();

    int count = 0;
    for (int i = 0; i < arr.ArcCount(); ++i) {
        if (arr.Curve(arr.ArcCurve(i)).vertices.length() > 1)
            continue;
        const AcGeCircArc3d* arc = arr.Arc(i);
        if (arc->isClosed(AcGeContext::gTol) ||
            kTwoPi - Sweep(arc->startAng(), arc->endAng()) < kFullTurnGap) {
            out.append(CTransToPolyline::TransCircle(arc));
            ++count;
        }
    }

    arr.Prune();

    const AcArray<AcGePoint3d>& points = arr.Points();
    LoopGraph graph(points.length());
    struct Around {
        double key, polar;
        int vertex;
    };
    std::vector<Around> around;
    for (int i = 0; i < arr.SegCount(); ++i) {
        const KxArray<int>& vertices = arr.Curve(i).vertices;
        if (vertices.length() < 2)
            continue;
        const AcGePoint3d s = arr.Seg(i)->startPoint(), e = arr.Seg(i)->endPoint();
        const bool byX = std::fabs(e.x - s.x) > std::fabs(e.y - s.y);
        const std::vector<int> order =
            SortedVertices(vertices, [&](int v) { return byX ? points[v].x : points[v].y; });
        for (std::size_t k = 0; k + 1 < order.size(); ++k) {
            MinLoopEdge& edge = graph.NewEdge();
            edge.kind = MinLoopEdge::kStraight;
            edge.startVertex = order[k];
            edge.endVertex = order[k + 1];
            edge.startPoint = points[order[k]];
            edge.endPoint = points[order[k + 1]];
            edge.length = edge.startPoint.distanceTo(edge.endPoint);
        }
    }
    for (int i = 0; i < arr.ArcCount(); ++i) {
        const KxArray<int>& vertices = arr.Curve(arr.ArcCurve(i)).vertices;
        if (vertices.length() < 2)
            continue;
        const AcGeCircArc3d* arc = arr.Arc(i);
        const AcGePoint3d c = arc->center();
        // The vertices by their angle from the arc's start, equal angles in
        // list order, each with its polar angle.
        around.clear();
        for (int v : vertices) {
            const double polar = PolarAngle(c, points[v]);
            const double d = polar - arc->startAng();
            around.push_back({d < 0 ? d + kTwoPi : d, polar, v});
        }
        std::stable_sort(around.begin(), around.end(),
                         [](const Around& x, const Around& y) { return x.key < y.key; });
        for (std::size_t k = 0; k + 1 < around.size(); ++k) {
            const Around &from = around[k], &to = around[k + 1];
            MinLoopEdge& edge = graph.NewEdge();
            edge.kind = MinLoopEdge::kArc;
            edge.arc = AcGeCircArc3d(AcGePoint3d(c.x, c.y, c.z), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                     arc->radius(), from.polar, to.polar);
            edge.startVertex = from.vertex;
            edge.endVertex = to.vertex;
            edge.startPoint = edge.arc.startPoint();
            edge.endPoint = edge.arc.endPoint();
            edge.length = Sweep(from.polar, to.polar) * arc->radius();
        }
    }
    graph.Start();
    count += graph.Extract(out);
    return count;
}

int CTransToMinLoop::SmallestAreasFromCurves(KxArray<AcDbPolyline*>& out,
                                             const KxArray<AcDbEntity*>& entities, double pointTol) {
    CArray<AcDbPolyline*> curves;
    for (const AcDbEntity* ent : entities) {
        AcGePoint3d from, to;
        double bulge = 0.0;
        if (const AcDbLine* line = AcDbLine::cast(ent)) {
            from = line->startPoint();
            to = line->endPoint();
        } else if (const AcDbArc* arc = AcDbArc::cast(ent)) {
            // Read at its true points: an arc about -Z runs clockwise in
            // plan, so the piece goes from its end back to its start.
            AcGePoint3d s, e;
            arc->getStartPoint(s);
            arc->getEndPoint(e);
            const bool down = arc->normal().z < 0;
            from = down ? e : s;
            to = down ? s : e;
            bulge = std::tan(Sweep(arc->startAngle(), arc->endAngle()) / 4.0);
        } else {
            continue;
        }
        auto* pline = new AcDbPolyline();
        pline->addVertexAt(0, KxFun::geo::Pt3d_Pt2d(from), bulge, -1, -1, 0);
        pline->addVertexAt(1, KxFun::geo::Pt3d_Pt2d(to), 0.0, -1, -1, 0);
        curves.Add(pline);
    }
    int count = 0;
    CArray<CGeLoopArea> areas;
    if (curves.GetSize() > 0 && CAreaFinderFast(pointTol).AnalyseAreas_Smallest(curves, areas, 0)) {
        for (INT_PTR i = 0; i < areas.GetSize(); ++i) {
            auto* pline = new AcDbPolyline();
            if (areas[i].GetPoly(pline)) {
                out.append(pline);
                ++count;
            } else {
                delete pline;
            }
        }
    }
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        delete curves[i];
    return count;
}
