// The older finder's centre operations: ends snapped to junctions
// (CreateCenter), centres lengthened to meet (UniteCreateCenter) and
// centres cut at their crossings (WallCreateCenter), with their point
// helpers. Pairs are visited as the scans over every two records i < j
// visit them; a box index only skips the pairs whose boxes lie too far
// apart for the scans' own tests to pass, so points are offered in the
// scans' order and ties resolve as they do there.

#include "pairs/DistEntity.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "geometry/BoxIndex.h"
#include "pairs/PairScan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using kx::pairs::LaterNear;
using kx::pairs::PlanBox;
using kx::pairs::Slack;

constexpr double k2Pi = 2.0 * std::numbers::pi;
// An arc centre is lengthened by at most this angle at each end.
constexpr double kMaxArcLengthen = 0.0872664626;
// Stands for "no point offered yet". Infinity is never below a reach, so an end without a crossing
// falls back to its edges' common span.
constexpr double kNone = std::numeric_limits<double>::infinity();

// Works in the plan: z is set to 0 at both corners. A negative amount would shrink the box and
// could turn it inside out, so callers pass zero or more.
AcDbExtents Grown(const AcDbExtents& box, double by) {
    const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
    return AcDbExtents(AcGePoint3d(lo.x - by, lo.y - by, 0.0), AcGePoint3d(hi.x + by, hi.y + by, 0.0));
}

// Polar angle in the plan, in [0, 2pi).
double PolarAngle(const AcGePoint3d& point, const AcGePoint3d& centre) {
    double a = std::atan2(point.y - centre.y, point.x - centre.x);
    if (a < 0.0)
        a += k2Pi;
    // A tiny negative angle plus a full turn can round to exactly 2pi, which lies outside the
    // half-open range; it is returned as 0 instead.
    return a < k2Pi ? a : 0.0;
}

// A centre lengthened at both ends along its own direction; none for a
// centre of length zero, which has no direction.
std::unique_ptr<AcDbLine> Lengthened(const AcGeLineSeg3d& centre, double by, AcDbExtents& box) {
    const double len = centre.length();
    // The negated test also turns away a NaN length. The finite test catches a length so small
    // that the quotient overflows. The box is then left untouched, so callers must check for a
    // null curve before using it.
    if (!(len > 0.0) || !std::isfinite(by / len))
        return nullptr;
    // The parameter runs from 0 at the start to 1 at the end. For a centre 1000 long and a
    // lengthening of 250 the values are -0.25 and 1.25, which puts each new end 250 beyond the old
    // one.
    const AcGePoint3d a = centre.baryComb(-by / len), b = centre.baryComb(1.0 + by / len);
    box = PlanBox(a, b);
    return std::make_unique<AcDbLine>(a, b);
}

// A centre arc widened by by / radius (at most 5 degrees) at both ends,
// unless it spans so much that it would close; startAngle is where it
// begins then.
std::unique_ptr<AcDbArc> Lengthened(const AcGeCircArc3d& centre, double by, double& startAngle,
                                    AcDbExtents& box) {
    double s = centre.startAng(), e = centre.endAng();
    const double r = centre.radius();
    // An arc passing through angle zero has its end angle below its start: from 350 to 10 degrees
    // the difference is -340, and the added turn makes it 20.
    double span = e - s;
    if (span < 0.0)
        span += k2Pi;
    // Arc length over radius gives the angle. A lengthening of 120 at radius 2400 is 0.05 and is
    // used as it is; at radius 600 it would be 0.2 and is cut to the limit.
    const double delta = std::min(by / r, kMaxArcLengthen);
    // Widening needs room for delta at both ends. At the full 5 degrees, an arc spanning 350
    // degrees or more keeps its own angles.
    if (span < k2Pi - 2.0 * delta) {
        s -= delta;
        if (s < 0.0)
            s += k2Pi;
        e += delta;
        if (e > k2Pi)
            e -= k2Pi;
    }
    // WallCreateCenter measures the crossings from this angle, so it must be the widened start: a
    // crossing may lie before the centre's own start.
    startAngle = s;
    auto arc = std::make_unique<AcDbArc>(centre.center(), r, s, e);
    if (arc->getGeomExtents(box) != Acad::eOk)
        box = AcDbExtents();
    return arc;
}

// The nearest point offered to an end of a centre.
struct Nearest {
    double dist = kNone;
    AcGePoint3d point;
    void Offer(const AcGePoint3d& end, const AcGePoint3d& p) {
        const double d = end.distanceTo(p);
        // The strict comparison keeps the first of several equally near points, which is why the
        // order of the offers matters.
        if (d < dist) {
            dist = d;
            point = p;
        }
    }
};

// What the two lengthening operations keep for each record: line pairs
// first, then arc pairs.
struct CentreWork {
    // Null for a line centre that could not be lengthened; such a record takes part in no
    // crossing.
    std::unique_ptr<AcDbEntity> curve;
    AcDbExtents box;
    // Ends of the centre as it was before lengthening; the distances to crossings are measured
    // from these.
    AcGePoint3d start, end;
    double reach = 0.0;
    // Set for arcs only.
    double startAngle = 0.0;
    // Filled by UniteCreateCenter only, while the list of points below serves WallCreateCenter
    // only.
    Nearest nearStart, nearEnd;
    AcArray<AcGePoint3d> points;
};

// With byWidth the factor is multiplied by each pair's width (0.5 at width 240 reaches 120);
// without it the factor is itself the length. Both callers find a record's entry by position,
// lines first and then arcs, so the two arrays must not change order or gain records before the
// entries are read back.
std::vector<CentreWork> LengthenAll(const KxArray<DistLine*>& linePairs, const KxArray<DistArc*>& arcPairs,
                                    double factor, bool byWidth) {
    std::vector<CentreWork> work(static_cast<size_t>(linePairs.length() + arcPairs.length()));
    int i = 0;
    for (const DistLine* pair : linePairs) {
        CentreWork& w = work[i++];
        w.reach = byWidth ? factor * pair->m_nWidth : factor;
        w.curve = Lengthened(pair->m_CenterLine, w.reach, w.box);
        w.start = pair->m_CenterLine.startPoint();
        w.end = pair->m_CenterLine.endPoint();
    }
    for (const DistArc* pair : arcPairs) {
        CentreWork& w = work[i++];
        w.reach = byWidth ? factor * pair->m_nWidth : factor;
        w.curve = Lengthened(pair->m_CenterArc, w.reach, w.startAngle, w.box);
        w.start = pair->m_CenterArc.startPoint();
        w.end = pair->m_CenterArc.endPoint();
    }
    return work;
}

// Every two records i < j whose lengthened curves may meet, in the scan's
// order; meet(i, j, points) gets the crossings within both curves.
template <class Meet>
void ForEachCrossing(const std::vector<CentreWork>& work, const Meet& meet) {
    const int n = static_cast<int>(work.size());
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
    // A record without a curve keeps a default box, so both loops below must test the curve before
    // they use the record.
    for (int i = 0; i < n; ++i)
        if (work[i].curve)
            boxes[i] = work[i].box;
    kx::BoxIndex index(boxes);
    const std::vector<char> none(static_cast<size_t>(n), 0);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        if (!work[i].curve)
            continue;
        LaterNear(index, boxes[i], Slack(boxes[i]), i, none, near);
        for (int j : near) {
            if (!work[j].curve)
                continue;
            AcGePoint3dArray points;
            // The curves are already lengthened, so only crossings lying on both count and neither
            // is extended further. A failed intersection skips the pair; a successful one may
            // still hand over an empty list.
            if (work[i].curve->intersectWith(work[j].curve.get(), AcDb::kOnBothOperands, points) == Acad::eOk)
                meet(i, j, points);
        }
    }
}

} // namespace

void CDistEntity::CreateCenter(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                               double factor) const {
    if (!arcPairs.isEmpty())
        CreateCenter(arcPairs, factor);
    if (!linePairs.isEmpty())
        CreateCenter(linePairs, factor);
}

// The factor has no effect here, since arc ends are not snapped. The centre point comes from the
// first arc, which relies on both edges sharing it. Radii 2400 and 2640 give a centre radius of
// 2520.
void CDistEntity::CreateCenter(KxArray<DistArc*>& arcPairs, double /*factor*/) const {
    for (DistArc* pair : arcPairs) {
        double s, e;
        pair->GetShortAngle(s, e);
        pair->m_CenterArc.setCenter(pair->m_Arc1.center());
        pair->m_CenterArc.setRadius((pair->m_Arc1.radius() + pair->m_Arc2.radius()) / 2.0);
        pair->m_CenterArc.setAngles(s, e);
    }
}

// Offers one crossing to one end of the centre at index. It must lie strictly within that centre's
// search distance and be strictly nearer than the best so far; a negative best means none yet.
// With a search distance of 240, offers at 300, 100 and 60 are refused, taken and taken, and a
// second one at 60 changes nothing.
void CDistEntity::JudgeMinDist(AcArray<double>& best, AcArray<AcGePoint3d>& snaps, int index,
                               const AcArray<double>& search, const AcGePoint3d& point,
                               const AcGePoint3d& end) const {
    const double b = end.distanceTo(point);
    if (b < search[index] && (best[index] < 0.0 || b < best[index])) {
        best[index] = b;
        snaps[index] = point;
    }
}

// Runs in two stages: all snaps are gathered against the centres as they came in, and only then
// are the centres rewritten. Writing earlier would make later pairs measure against centres
// already moved.
void CDistEntity::CreateCenter(KxArray<DistLine*>& linePairs, double factor) const {
    const int n = linePairs.length();
    if (n < 2)
        return;
    // The arguments reserve room and set the growth step; the arrays start empty, and the loop
    // below appends one entry per pair so that positions match.
    AcArray<double> search(n, 8), bestStart(n, 8), bestEnd(n, 8);
    AcArray<AcGePoint3d> snapStart(n, 8), snapEnd(n, 8);
    std::vector<std::unique_ptr<AcDbLine>> temp(static_cast<size_t>(n));
    std::vector<AcDbExtents> reach(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const AcGeLineSeg3d& c = linePairs[i]->m_CenterLine;
        search.append(factor * linePairs[i]->m_nWidth);
        bestStart.append(-1.0);
        bestEnd.append(-1.0);
        // A filler, read only once a crossing has been accepted for that end.
        snapStart.append(AcGePoint3d::kOrigin);
        snapEnd.append(AcGePoint3d::kOrigin);
        temp[i] = std::make_unique<AcDbLine>(c.startPoint(), c.endPoint());
        // A snap takes a crossing within the search distance of an end of one
        // centre and of the other centre: the two grown boxes meet.
        reach[i] = Grown(PlanBox(c.startPoint(), c.endPoint()), std::max(search[i], 0.0));
    }
    kx::BoxIndex index(reach);
    const std::vector<char> none(static_cast<size_t>(n), 0);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        const AcGeLineSeg3d& ci = linePairs[i]->m_CenterLine;
        const AcGePoint3d si = ci.startPoint(), ei = ci.endPoint();
        // A centre of length zero has no line to extend.
        if (!(ci.length() > 0.0))
            continue;
        LaterNear(index, reach[i], Slack(reach[i]), i, none, near);
        for (int j : near) {
            const AcGeLineSeg3d& cj = linePairs[j]->m_CenterLine;
            // Parallel centres, collinear ones included, have no single crossing to snap to.
            if (!(cj.length() > 0.0) || ci.isParallelTo(cj, m_GeTol))
                continue;
            AcGePoint3dArray points;
            // Both lines are extended without limit, so the crossing may lie far from either
            // centre; the distance tests below bound it.
            if (temp[i]->intersectWith(temp[j].get(), AcDb::kExtendBoth, points) != Acad::eOk ||
                points.length() != 1)
                continue;
            const AcGePoint3d p = points[0];
            // The tests go crosswise: the crossing must be near the other centre by that centre's
            // search distance, and JudgeMinDist then checks the end by its own. With search
            // distances 200 and 400, a centre from (0,0) to (1000,0) and another from (1100,80) to
            // (1100,1000) cross at (1100,0). That is 80 from the second and 100 from the first's
            // end, so the end moves there; the second's start moves there likewise.
            if (cj.distanceTo(p) < search[j]) {
                JudgeMinDist(bestStart, snapStart, i, search, p, si);
                JudgeMinDist(bestEnd, snapEnd, i, search, p, ei);
            }
            if (ci.distanceTo(p) < search[i]) {
                JudgeMinDist(bestStart, snapStart, j, search, p, cj.startPoint());
                JudgeMinDist(bestEnd, snapEnd, j, search, p, cj.endPoint());
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        DistLine* pair = linePairs[i];
        AcGePoint3d s, e;
        pair->GetShortCentPoint(s, e);
        // Separates the initial -1 from real distances; a crossing exactly on the end, at distance
        // 0, still counts as found.
        if (bestStart[i] > -0.01)
            s = snapStart[i];
        if (bestEnd[i] > -0.01)
            e = snapEnd[i];
        pair->m_CenterLine.set(s, e);
    }
}

// Every crossing is offered to both ends of both centres, and the limit of factor x width is
// applied only afterwards, to the nearest one. Records are written after all crossings are known.
// A lone pair has no crossings but is still reset to its common span.
void CDistEntity::UniteCreateCenter(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                                    double factor) const {
    std::vector<CentreWork> work = LengthenAll(linePairs, arcPairs, factor, true);
    ForEachCrossing(work, [&](int i, int j, const AcGePoint3dArray& points) {
        for (const AcGePoint3d& p : points) {
            work[i].nearStart.Offer(work[i].start, p);
            work[i].nearEnd.Offer(work[i].end, p);
            work[j].nearStart.Offer(work[j].start, p);
            work[j].nearEnd.Offer(work[j].end, p);
        }
    });
    // Runs on through both loops, following the order in which LengthenAll laid out the entries.
    int k = 0;
    for (DistLine* pair : linePairs) {
        const CentreWork& w = work[k++];
        AcGePoint3d s, e;
        pair->GetShortCentPoint(s, e);
        if (w.nearStart.dist < w.reach)
            s = w.nearStart.point;
        if (w.nearEnd.dist < w.reach)
            e = w.nearEnd.point;
        pair->m_CenterLine.set(s, e);
    }
    for (DistArc* pair : arcPairs) {
        const CentreWork& w = work[k++];
        double s, e;
        pair->GetShortAngle(s, e);
        // Only the angles change here; the centre arc keeps its centre and radius, and a crossing
        // is turned into an angle about that centre.
        const AcGePoint3d c = pair->m_CenterArc.center();
        if (w.nearStart.dist < w.reach)
            s = PolarAngle(w.nearStart.point, c);
        if (w.nearEnd.dist < w.reach)
            e = PolarAngle(w.nearEnd.point, c);
        pair->m_CenterArc.setAngles(s, e);
    }
}

void CDistEntity::WallCreateCenter(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                                   double length) {
    // Counted before anything is appended: the pieces added below have no work entry and must not
    // be visited by the loops.
    const int lineCount = linePairs.length(), arcCount = arcPairs.length();
    if (lineCount + arcCount < 2)
        return;
    std::vector<CentreWork> work = LengthenAll(linePairs, arcPairs, length, false);
    ForEachCrossing(work, [&](int i, int j, const AcGePoint3dArray& points) {
        if (OutIntersect(work[i].box, work[j].box))
            return;
        // Equal points are listed once, so several centres meeting at one junction cut there once
        // and leave no piece of length zero.
        AddPoint(work[i].points, points);
        AddPoint(work[j].points, points);
    });
    // An end with a crossing within half the width gives way to it.
    auto closeEnds = [](CentreWork& w, int width) {
        // At width 240 a crossing 100 from the start replaces it, while one 150 away leaves the
        // start in the list and cuts off a piece 150 long.
        const double h = width / 2.0;
        bool startMet = false, endMet = false;
        for (const AcGePoint3d& p : w.points) {
            if (startMet && endMet)
                break;
            // A point close to both ends of a short centre counts for the start only, so the far
            // end is still kept.
            if (p.distanceTo(w.start) < h)
                startMet = true;
            else if (p.distanceTo(w.end) < h)
                endMet = true;
        }
        if (!startMet)
            w.points.append(w.start);
        if (!endMet)
            w.points.append(w.end);
    };
    for (int i = 0; i < lineCount; ++i) {
        CentreWork& w = work[i];
        DistLine* pair = linePairs[i];
        closeEnds(w, pair->m_nWidth);
        // No inner cut: the record keeps the centre it came with and nothing is appended.
        if (w.points.length() <= 2)
            continue;
        // Crossings and ends were gathered in no particular order, and the pieces need neighbours
        // along the line. A centre from x = 0 to 1000 of width 200 with crossings at 400 and 50
        // yields 50, 400, 1000: the record becomes 50 to 400 and a new one takes 400 to 1000.
        SortPoints(w.points);
        pair->m_CenterLine.set(w.points[0], w.points[1]);
        for (int k = 2; k < w.points.length(); ++k) {
            auto* piece = new DistLine();
            piece->m_nWidth = pair->m_nWidth;
            piece->m_CenterLine.set(w.points[k - 1], w.points[k]);
            linePairs.append(piece);
        }
    }
    for (int i = 0; i < arcCount; ++i) {
        CentreWork& w = work[lineCount + i];
        DistArc* pair = arcPairs[i];
        closeEnds(w, pair->m_nWidth);
        if (w.points.length() <= 2)
            continue;
        AcArray<double> angles;
        // Angles counted from the widened start stay ascending across angle zero. With a start of
        // 350 degrees, points at 355, 10 and 80 become 355, 370 and 440, which fold back to the
        // pieces 355 to 10 and 10 to 80.
        SortByAngle(angles, w.points, pair->m_CenterArc.center(), w.startAngle);
        // A raised angle stays below two full turns, so one subtraction is enough.
        auto folded = [](double a) { return a > k2Pi ? a - k2Pi : a; };
        double previous = folded(angles[1]);
        pair->m_CenterArc.setAngles(angles[0], previous);
        for (int k = 2; k < angles.length(); ++k) {
            const double next = folded(angles[k]);
            auto* piece = new DistArc();
            piece->m_nWidth = pair->m_nWidth;
            // Copies the centre point and radius; the angles that come along are replaced at once.
            piece->m_CenterArc = pair->m_CenterArc;
            piece->m_CenterArc.setAngles(previous, next);
            arcPairs.append(piece);
            previous = next;
        }
    }
}

// Compares x and y only; z plays no part.
bool CDistEntity::OutIntersect(const AcDbExtents& a, const AcDbExtents& b) {
    const AcGePoint3d &alo = a.minPoint(), &ahi = a.maxPoint();
    const AcGePoint3d &blo = b.minPoint(), &bhi = b.maxPoint();
    return alo.x > bhi.x || alo.y > bhi.y || blo.x > ahi.x || blo.y > ahi.y;
}

// Equality is by the global tolerance, and the point listed first is the one kept.
void CDistEntity::AddPoint(AcArray<AcGePoint3d>& points, const AcGePoint3d& point) {
    for (const AcGePoint3d& p : points)
        if (p.isEqualTo(point, AcGeContext::gTol))
            return;
    points.append(point);
}

void CDistEntity::AddPoint(AcArray<AcGePoint3d>& points, const AcArray<AcGePoint3d>& more) {
    for (const AcGePoint3d& p : more)
        AddPoint(points, p);
}

void CDistEntity::SortPoints(AcArray<AcGePoint3d>& points) {
    if (points.length() < 2)
        return;
    // The first two points alone choose the axis, which suits points lying on one line, as
    // WallCreateCenter passes them. From (0,0) to (100,30) the order is by x; equal differences go
    // by y.
    const bool byX = std::fabs(points[1].x - points[0].x) > std::fabs(points[1].y - points[0].y);
    kx::pairs::SelectionSort(
        points, [byX](const AcGePoint3d& a, const AcGePoint3d& b) { return byX ? a.x < b.x : a.y < b.y; });
}

// Angles are appended and then the whole array is sorted, so it should come in empty. Afterwards
// an angle's position no longer tells which point it belongs to. With a reference of 6.0, a point
// at 0.5 is listed as about 6.78.
void CDistEntity::SortByAngle(AcArray<double>& angles, const AcArray<AcGePoint3d>& points,
                              const AcGePoint3d& centre, double reference) {
    for (const AcGePoint3d& p : points) {
        double a = PolarAngle(p, centre);
        if (a < reference)
            a += k2Pi;
        angles.append(a);
    }
    kx::pairs::SelectionSort(angles, [](double a, double b) { return a < b; });
}
