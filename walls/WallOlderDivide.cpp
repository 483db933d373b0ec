// The split of the older pipeline's wall centres at their crossings.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"
#include "walls/WallOlder.h"

namespace {

// Cuts wall centres into pieces by way of one array of probes, the lines first and arc k at nLines
// + k. The first half builds the stretched curves and records their intersections on both
// partners. The second half turns a wall's crossings and its own two ends into marks, sorts them
// along the wall and lets Trim choose which remain. Neighbouring remaining marks bound one piece:
// the first pair overwrites the wall, later pairs become new records. The crossings come from the
// probes, so rewriting one wall does not disturb the cuts of the next.
constexpr double kTwoPi = 6.283185307179586;

// A wall's stretched curve while the walls are split.
struct Probe {
    std::unique_ptr<AcDbEntity> curve;
    AcDbExtents box;
    bool boxOk = false;
    // Origin for the arc's marks: an angle below it is counted on the next turn.
    double start = 0; // an arc's start angle in the plan, stretched
    AcArray<AcGePoint3d> crossings;
};

// An arc's span counter-clockwise in the plan: start in [0, 2pi), end after it.
void PlanSpan(const AcGeCircArc3d& arc, double& start, double& end) {
    const double sweep = arc.endAng() - arc.startAng();
    // A normal pointing down makes the arc run clockwise in the plan, so its end point opens the
    // counter-clockwise span. The end may pass a full turn: start 350 degrees with a sweep of 20
    // gives 370.
    const AcGePoint3d from = arc.normal().z < 0.0 ? arc.endPoint() : arc.startPoint();
    start = std::atan2(from.y - arc.center().y, from.x - arc.center().x);
    if (start < 0)
        start += kTwoPi;
    end = start + sweep;
}

void AddCrossing(AcArray<AcGePoint3d>& points, const AcGePoint3d& p) {
    // Several walls through one place give the same point again; a repeat could leave two equal
    // marks and a piece of no length.
    for (const AcGePoint3d& q : points)
        if (q.isEqualTo(p))
            return;
    points.append(p);
}

// One value along the wall with what it is: 0 a crossing, 1 the start, 2 the end.
struct Mark {
    double along;
    AcGePoint3d point;
    int kind;
};

// The end and start rules on marks sorted along the wall; `near` says whether
// two marks lie within half the width. Returns the marks that remain.
template <class Near>
std::vector<Mark> Trim(std::vector<Mark> marks, Near near) {
    auto find = [&](int kind) {
        for (std::size_t k = 0; k < marks.size(); ++k)
            if (marks[k].kind == kind)
                return static_cast<int>(k);
        return -1;
    };
    int s = find(1), e = find(2);
    // A wall drawn against the axis sorts its end before its start. Swapping the kinds, not the
    // marks, keeps the order ascending and lets the rules below count on the start coming first.
    if (s > e) {
        std::swap(marks[s].kind, marks[e].kind);
        std::swap(s, e);
    }
    // The end side.
    const int n = static_cast<int>(marks.size());
    // With half width 100, the end at 1000 and crossings at 950, 1060 and 1300, the mark at 1300
    // is dropped, then the end, leaving 950 and 1060. The tail goes first so that index e still
    // points at the end.
    if ((e > 0 && near(marks[e], marks[e - 1])) || (e + 1 < n && near(marks[e], marks[e + 1]))) {
        int last = n - 1;
        while (last > e && !near(marks[last], marks[e]))
            --last;
        marks.erase(marks.begin() + last + 1, marks.end());
        marks.erase(marks.begin() + e);
    } else if (e + 1 < n) {
        // No neighbour is near, so the wall runs on to the first crossing beyond: an end at 1000
        // with crossings at 1200 and 1300 becomes 1200.
        marks.erase(marks.begin() + e + 2, marks.end());
        marks.erase(marks.begin() + e);
    }
    // The start side, unless the start is all that is left.
    s = find(1);
    if (s < 0 || s == static_cast<int>(marks.size()) - 1)
        return marks;
    const int m = static_cast<int>(marks.size());
    if ((s + 1 < m && near(marks[s], marks[s + 1])) || (s > 0 && near(marks[s], marks[s - 1]))) {
        // The copy outlives the erase, after which slot s holds the mark that followed the start.
        // If none of the s earlier marks is near, first stops at s and they all go.
        const Mark start = marks[s];
        marks.erase(marks.begin() + s);
        int first = 0;
        while (first < s && !near(marks[first], start))
            ++first;
        marks.erase(marks.begin(), marks.begin() + first);
    } else if (s > 0) {
        // With crossings at -300 and -200 and the start at 0, the wall begins at -200.
        marks.erase(marks.begin() + s);
        marks.erase(marks.begin(), marks.begin() + s - 1);
    }
    return marks;
}

void SortMarks(std::vector<Mark>& marks) {
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Mark& a, const Mark& b) { return a.along < b.along; });
}

} // namespace

bool CWallCalculate::IsApart(const AcDbExtents& a, const AcDbExtents& b) {
    return CGeoCompute::IsOutExtent(a, b, 0.5);
}

void CWallCalculate::Divide(KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs, double extension) {
    const int nLines = lines.length(), nArcs = arcs.length();
    if (nLines + nArcs < 2)
        return;
    std::vector<Probe> probes(static_cast<std::size_t>(nLines + nArcs));
    for (int i = 0; i < nLines; ++i) {
        const AcGeLineSeg3d& c = lines[i]->m_CenterLine;
        const double len = c.length();
        AcGeVector3d d = c.endPoint() - c.startPoint();
        if (len > 0)
            d /= len;
        probes[i].curve =
            std::make_unique<AcDbLine>(c.startPoint() - d * extension, c.endPoint() + d * extension);
    }
    for (int k = 0; k < nArcs; ++k) {
        const AcGeCircArc3d& c = arcs[k]->m_CenterArc;
        double s = 0, e = 0;
        PlanSpan(c, s, e);
        // Turns a length into an angle: 500 at radius 10000 is 0.05, but at radius 2000 it would
        // be 0.25 and the cap applies.
        const double stretch = c.radius() > 0 ? std::min(extension / c.radius(), kMaxArcStretch) : 0.0;
        // An arc close to a full circle is not stretched, since its two ends would overlap.
        if (e - s < kTwoPi - 2 * stretch) {
            s -= stretch;
            if (s < 0)
                s += kTwoPi;
            e += stretch;
            if (e > kTwoPi)
                e -= kTwoPi;
        }
        Probe& p = probes[nLines + k];
        p.start = s;
        p.curve = std::make_unique<AcDbArc>(c.center(), c.radius(), s, e);
    }
    std::vector<AcDbExtents> boxes(probes.size());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        // A curve without extents keeps a default box, so box numbers still match probe numbers;
        // boxOk then bars it from both sides of a pair.
        probes[i].boxOk = probes[i].curve->getGeomExtents(probes[i].box) == Acad::eOk;
        if (probes[i].boxOk)
            boxes[i] = probes[i].box;
    }
    // The pairs from an R-tree of the probes' boxes, each once, in the order
    // of a scan of every pair.
    const kx::BoxIndex index(boxes);
    std::vector<int> near;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (!probes[i].boxOk)
            continue;
        index.Near(probes[i].box, 0.5, near);
        for (int j : near) {
            if (j <= static_cast<int>(i) || !probes[j].boxOk || IsApart(probes[i].box, probes[j].box))
                continue;
            AcGePoint3dArray points;
            if (probes[i].curve->intersectWith(probes[j].curve.get(), AcDb::kOnBothOperands, points) !=
                Acad::eOk)
                continue;
            for (const AcGePoint3d& p : points) {
                AddCrossing(probes[i].crossings, p);
                AddCrossing(probes[j].crossings, p);
            }
        }
    }

    for (int i = 0; i < nLines; ++i) {
        const AcArray<AcGePoint3d>& crossings = probes[i].crossings;
        if (crossings.isEmpty())
            continue;
        DistLine& wall = *lines[i];
        const double h = wall.m_nWidth / 2.0;
        std::vector<Mark> marks;
        for (const AcGePoint3d& p : crossings)
            marks.push_back({0, p, 0});
        marks.push_back({0, wall.m_CenterLine.startPoint(), 1});
        marks.push_back({0, wall.m_CenterLine.endPoint(), 2});
        // The marks lie on one line, so two of them show its main axis, and that coordinate alone
        // puts them in order.
        const bool byX =
            std::fabs(marks[0].point.x - marks[1].point.x) > std::fabs(marks[0].point.y - marks[1].point.y);
        for (Mark& m : marks)
            m.along = byX ? m.point.x : m.point.y;
        SortMarks(marks);
        // Width 200, centre 0 to 1000, crossings at 400 and 1200: the marks 0, 400, 1000, 1200
        // become 0, 400, 1200, giving the wall 0 to 400 and a new piece 400 to 1200.
        const std::vector<Mark> kept =
            Trim(marks, [h](const Mark& a, const Mark& b) { return a.point.distanceTo(b.point) <= h; });
        if (kept.size() < 2)
            continue;
        wall.m_CenterLine.set(kept[0].point, kept[1].point);
        for (std::size_t k = 2; k < kept.size(); ++k) {
            auto* piece = new DistLine();
            piece->m_nWidth = wall.m_nWidth;
            piece->m_CenterLine.set(kept[k - 1].point, kept[k].point);
            // The loop runs to the count taken at the start, so appended pieces, which have no
            // probe, are not cut again.
            lines.append(piece);
        }
    }

    for (int k = 0; k < nArcs; ++k) {
        const Probe& probe = probes[nLines + k];
        if (probe.crossings.isEmpty())
            continue;
        DistArc& wall = *arcs[k];
        const AcGeCircArc3d arc = wall.m_CenterArc;
        if (!(arc.radius() > 0))
            continue;
        // Half the width as an angle: width 200 at radius 2000 gives 0.05.
        const double t = wall.m_nWidth / 2.0 / arc.radius();
        double s = 0, e = 0;
        PlanSpan(arc, s, e);
        std::vector<Mark> marks;
        for (const AcGePoint3d& p : probe.crossings) {
            double a = std::atan2(p.y - arc.center().y, p.x - arc.center().x);
            if (a < 0)
                a += kTwoPi;
            marks.push_back({a, p, 0});
        }
        marks.push_back({s, arc.startPoint(), 1});
        marks.push_back({e, arc.endPoint(), 2});
        // An arc from 1 to 40 degrees stretched by 5 has its probe start at 356. Its ends become
        // 361 and 400 and a crossing at 30 becomes 390, while one at 358 stays and sorts before
        // the start.
        for (Mark& m : marks)
            if (m.along < probe.start)
                m.along += kTwoPi;
        SortMarks(marks);
        const std::vector<Mark> kept =
            Trim(marks, [t](const Mark& a, const Mark& b) { return std::fabs(a.along - b.along) <= t; });
        if (kept.size() < 2)
            continue;
        auto onCircle = [&](double a0, double a1) {
            // Back to the first turn: the host keeps a start below 2pi.
            while (a0 >= kTwoPi) {
                // Both angles move together to keep the sweep: 361 to 390 degrees becomes 1 to 30.
                a0 -= kTwoPi;
                a1 -= kTwoPi;
            }
            return AcGeCircArc3d(arc.center(), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, arc.radius(), a0,
                                 a1);
        };
        wall.m_CenterArc = onCircle(kept[0].along, kept[1].along);
        for (std::size_t j = 2; j < kept.size(); ++j) {
            auto* piece = new DistArc();
            piece->m_nWidth = wall.m_nWidth;
            piece->m_CenterArc = onCircle(kept[j - 1].along, kept[j].along);
            arcs.append(piece);
        }
    }
}
