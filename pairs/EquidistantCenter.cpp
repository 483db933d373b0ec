// The centre joins: CreateCenter, the three forms of CreateCenterExtend,
// the join of collinear pieces across a gap and the small slot helpers.
// Pairs are visited as the pairwise scans over i < j visit them; box indexes
// only skip the pairs whose boxes lie too far apart for the scans' own
// tests, so meeting points arrive in the scans' order and ties resolve as
// the scans resolve them.

#include "pairs/EquidistantCalculate.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "ge/AcGeLine3d.h"
#include "geometry/ArcGeAction.h"
#include "geometry/BoxIndex.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// An arc centre is widened by at most this at each end.
constexpr double kMaxArcWiden = 0.08726646259971647;
// CreateCenter's smallest width for the snap distance.
constexpr double kMinSnapWidth = 100.0;
// Boxes of CreateCenterExtend's pairs come within this to be compared.
constexpr double kExtendNear = 5.0;
// The farthest overlap (as half its length) two collinear pieces may join across.
constexpr double kMaxHalfOverlap = 2000.0;

// The lengthened copy of one centre together with its box. The entity is in no database, so the
// unique_ptr is its owner. A null curve means that the pair takes no part in the meetings, and its
// box then stays empty.
struct TempCurve {
    std::unique_ptr<AcDbEntity> curve;
    AcDbExtents extents;
};

// The centre lengthened by length at both ends (a line), or widened by
// length / radius, at most 5 degrees, when that leaves the circle open (an
// arc). A line centre of length zero has no direction and gets no curve.
TempCurve Extended(const CEquidistantData* pair, double length) {
    TempCurve t;
    if (const auto* line = dynamic_cast<const CEquidistantLine*>(pair)) {
        const AcGeLineSeg3d& c = line->m_CenterLine;
        const double len = c.length();
        // The negated comparison also turns away a length that is not a number, and the second
        // test catches a length so small that the division overflows.
        if (!(len > 0.0) || !std::isfinite(length / len))
            return t;
        // baryComb takes 0 as the start and 1 as the end, so values outside that range lie beyond
        // the segment. A centre of 1000 lengthened by 200 uses -0.2 and 1.2 and becomes 1400 long.
        const AcGePoint3d a = c.baryComb(-length / len), b = c.baryComb(1.0 + length / len);
        t.curve = std::make_unique<AcDbLine>(a, b);
        t.extents.addPoint(a);
        t.extents.addPoint(b);
    } else if (const auto* arc = dynamic_cast<const CEquidistantArc*>(pair)) {
        const AcGeCircArc3d& c = arc->m_CenterArc;
        double s = 0.0, e = 0.0;
        CArcGeAction::ExtendArc(s, e, &c, length, kMaxArcWiden);
        auto* temp = new AcDbArc(c.center(), c.radius(), s, e);
        t.curve.reset(temp);
        // When the extents cannot be had, the box is set back to empty, so that no partly filled
        // box is used.
        if (temp->getGeomExtents(t.extents) != Acad::eOk)
            t.extents = AcDbExtents();
    }
    return t;
}

// The nearest meeting point offered to each end of a centre.
struct EndSnap {
    // The distances double as the mark for an empty slot: CreateCenter starts them above its
    // reach, and a slot still at or above the reach at the end leaves that centre end where it
    // was.
    double startDist, endDist;
    AcGePoint3d start, end;
};

// Ascending positions of the items near item i whose position is above i.
void LaterNear(const kx::BoxIndex& index, const AcDbExtents& box, double margin, int i,
               std::vector<int>& out) {
    // Cutting with upper_bound relies on Near returning ascending positions. It removes item i
    // itself and the items before it, so a pair is met once, from its lower position: for i = 3,
    // the positions 1, 3, 5, 8 become 5, 8.
    index.Near(box, margin, out);
    out.erase(out.begin(), std::upper_bound(out.begin(), out.end(), i));
}

// The result lies at z = 0, so the distances FindJoin measures from it are distances along the
// plan only for centres that lie there too.
AcGePoint3d MidXY(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
}

double Coord(const AcGePoint3d& p, int axis) {
    return axis == 0 ? p.x : p.y;
}

// The join of GetParralLineMid with what GetLineMid needs to pick its slots.
struct Join {
    // The point p lies on the first line and q is its foot on the second, so they differ when the
    // two lines are offset sideways.
    AcGePoint3d p, q;
    // Half the distance between the facing ends, negative when the pieces overlap. A free space of
    // 200 is stored as 100, an overlap of 100 as -50.
    double gap = 0.0;
    bool secondFirst = false; // the second line comes first along the axis
    bool firstSwapped = false, secondSwapped = false;
};

// Joins two centres by working along the first one's line: the second's ends are projected onto
// it, both spans are put in ascending order, and the midpoint between the facing ends becomes the
// join. The Join may be partly written when the result is false, so callers must not read it then.
bool FindJoin(const CEquidistantLine& first, const CEquidistantLine& second, double length,
              const AcGeTol& tol, Join& join) {
    const AcGeLineSeg3d &c1 = first.m_CenterLine, &c2 = second.m_CenterLine;
    if (!c1.isParallelTo(c2, tol))
        return false;
    AcGePoint3d s1 = c1.startPoint(), e1 = c1.endPoint();
    // The line is unbounded, so the distance below measures only the sideways offset; how far the
    // second centre lies along the line is judged later by the gap. One end is enough for the test
    // because the two are already known to be parallel.
    const AcGeLine3d line1(s1, e1);
    if (line1.distanceTo(c2.startPoint()) > first.m_nWidth)
        return false;
    const int k = CGeoBasicCalc::GetXY(s1, e1);
    // Projecting first keeps the sideways offset out of the gap, which is thus measured purely
    // along the first line.
    AcGePoint3d s2 = line1.closestPointTo(c2.startPoint()), e2 = line1.closestPointTo(c2.endPoint());
    // The swaps put the lower coordinate first, and the flags remember them, because GetLineMid
    // has to get back from the ordered ends to the ends as the centres store them.
    join.firstSwapped = Coord(s1, k) > Coord(e1, k);
    if (join.firstSwapped)
        std::swap(s1, e1);
    join.secondSwapped = Coord(s2, k) > Coord(e2, k);
    if (join.secondSwapped)
        std::swap(s2, e2);
    AcGePoint3d m;
    double g;
    // The start coordinates alone decide the order, and on equal starts the second line counts as
    // first.
    join.secondFirst = Coord(s2, k) <= Coord(s1, k);
    if (join.secondFirst) {
        m = MidXY(e2, s1);
        g = m.distanceTo(s1);
        if (Coord(e2, k) > Coord(s1, k))
            g = -g;
    } else {
        // With the first at 0 to 1000 and the second at 1200 to 2000, the middle is 1100 and g is
        // 100. With the second at 900 to 2000, the middle is 950 and g becomes -50. A second line
        // wholly inside the first, at 200 to 600, gives 600 and -400 and is joined too.
        m = MidXY(e1, s2);
        g = m.distanceTo(e1);
        if (Coord(s2, k) < Coord(e1, k))
            g = -g;
    }
    // The limit applies to half the gap, so pieces up to twice the length apart are joined.
    // Written as a negation, the test also refuses a gap that is not a number.
    if (!(g < length && g >= -kMaxHalfOverlap))
        return false;
    join.p = m;
    // The foot is taken on the second centre as it really lies, not on its projection, so that q
    // does not pull that centre sideways.
    join.q = AcGeLine3d(c2.startPoint(), c2.endPoint()).closestPointTo(m);
    join.gap = g;
    return true;
}

// How far apart two parallel line centres may lie for FindJoin to join them:
// the second's facing end lies within twice the length of the first along
// its line and within its width (and the tilt the parallel test allows)
// across it.
double JoinReach(double length, int width, double longest, const AcGeTol& tol) {
    // This must never be smaller than what FindJoin accepts, or the index would silently lose
    // joins; when the limits there change, this sum has to follow. With length 304, width 200,
    // longest 10000 and a vector tolerance of 0.001 it is 608 + 200 + 10 + 1 = 819. Negative
    // inputs count as zero so that they cannot shrink the other terms.
    return 2.0 * std::max(length, 0.0) + std::max(width, 0) + longest * tol.equalVector() + 1.0;
}

AcDbExtents SegmentBox(const AcGeLineSeg3d& s) {
    AcDbExtents e;
    e.addPoint(s.startPoint());
    e.addPoint(s.endPoint());
    return e;
}

} // namespace

void CEquidistantCalculate::CreateCenter(const KxArray<CEquidistantData*>& linePairs,
                                         const KxArray<CEquidistantData*>& arcPairs) const {
    const int lines = linePairs.length(), n = lines + arcPairs.length();
    if (n < 2)
        return;
    // One numbering runs over both lists, and temp, boxes, snap, starts and ends all follow it.
    auto pair = [&](int i) { return i < lines ? linePairs[i] : arcPairs[i - lines]; };
    double widest = kMinSnapWidth;
    std::vector<TempCurve> temp(static_cast<size_t>(n));
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
    std::vector<EndSnap> snap(static_cast<size_t>(n));
    std::vector<AcGePoint3d> starts(static_cast<size_t>(n)), ends(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        widest = std::max(widest, static_cast<double>(pair(i)->m_nWidth));
    // The reach is one value for all pairs, taken from the widest: 154 for a widest pair of 300,
    // and 54 when no pair is wider than 100.
    const double reach = widest / 2.0 + 4.0;
    for (int i = 0; i < n; ++i) {
        CEquidistantData* p = pair(i);
        temp[i] = Extended(p, p->m_nWidth);
        if (temp[i].curve)
            boxes[i] = temp[i].extents;
        // The ends are copied before any centre moves, so all offers are measured from the
        // original positions and the outcome does not depend on which pair is changed first.
        starts[i] = p->GetCenterStartPt();
        ends[i] = p->GetCenterEndPt();
        snap[i] = {reach + 1.0, reach + 1.0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin};
    }
    // A meeting point is offered to the nearer end only, and to the end point when both are
    // equally far. The strict comparisons keep the earlier of two equally near points, which is
    // why the order of the visits matters.
    auto offer = [&](int i, const AcGePoint3d& pt) {
        const double toStart = pt.distanceTo(starts[i]), toEnd = pt.distanceTo(ends[i]);
        EndSnap& s = snap[i];
        if (toEnd > toStart) {
            if (toStart < s.startDist) {
                s.startDist = toStart;
                s.start = pt;
            }
        } else if (toEnd < s.endDist) {
            s.endDist = toEnd;
            s.end = pt;
        }
    };
    const kx::BoxIndex index(boxes);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        if (!temp[i].curve)
            continue;
        LaterNear(index, boxes[i], 0.5, i, near);
        for (int j : near) {
            // The index only narrows the choice; this test has the final say on whether the two
            // boxes are close enough.
            if (OutIntersect(boxes[i], boxes[j]))
                continue;
            AcGePoint3dArray points;
            if (temp[i].curve->intersectWith(temp[j].curve.get(), AcDb::kOnBothOperands, points) != Acad::eOk)
                continue;
            for (const AcGePoint3d& pt : points) {
                offer(i, pt);
                offer(j, pt);
            }
        }
    }
    // Centres are written only after all meetings have been collected. An end without an offer
    // inside the reach gets its own old position back, so a pair that meets nothing is unchanged.
    for (int i = 0; i < n; ++i) {
        const EndSnap& s = snap[i];
        if (auto* line = dynamic_cast<CEquidistantLine*>(pair(i))) {
            line->m_CenterLine.set(s.startDist < reach ? s.start : starts[i],
                                   s.endDist < reach ? s.end : ends[i]);
        } else if (auto* arc = dynamic_cast<CEquidistantArc*>(pair(i))) {
            AcGeCircArc3d& c = arc->m_CenterArc;
            // Centre and radius stay as they are and the meeting point is reduced to its angle, so
            // an arc end slides along its own circle.
            const double start =
                s.startDist < reach ? CXYAngleCal::Get2PIXAngle(c.center(), s.start, 0.0) : c.startAng();
            const double end =
                s.endDist < reach ? CXYAngleCal::Get2PIXAngle(c.center(), s.end, 0.0) : c.endAng();
            c.setAngles(start, end);
        }
    }
}

void CEquidistantCalculate::CreateCenterExtend(const KxArray<CEquidistantData*>& linePairs,
                                               const KxArray<CEquidistantData*>& arcPairs, double length,
                                               KxArray<CEquidistantData*>& out) const {
    const int n = linePairs.length() + arcPairs.length();
    if (n == 0)
        return;
    if (n == 1) {
        (linePairs.isEmpty() ? arcPairs[0] : linePairs[0])->SetExtents();
        return;
    }
    // Lines go in first because the core form tells line pairs from arc pairs by comparing a
    // position with the number of lines.
    KxArray<CEquidistantData*> all(n, 8);
    all.append(linePairs);
    all.append(arcPairs);
    std::vector<TempCurve> temp(static_cast<size_t>(n));
    KxArray<AcDbExtents*> extents(n, 8);
    KxArray<AcDbEntity*> curves(n, 8);
    AcArray<AcGePoint3d> starts(n, 8), ends(n, 8);
    double search = length;
    for (int i = 0; i < n; ++i) {
        temp[i] = Extended(all[i], length);
        // These pointers are borrowed from temp, which has its full size from the start and must
        // not grow while they are in use. The curves stay owned by temp and are freed when this
        // function returns.
        extents.append(&temp[i].extents);
        curves.append(temp[i].curve.get());
        starts.append(all[i]->GetCenterStartPt());
        ends.append(all[i]->GetCenterEndPt());
        // The search distance is the larger of the given length and the widest pair, plus 4 at the
        // call: length 300 with a widest pair of 400 gives 404.
        search = std::max(search, static_cast<double>(all[i]->m_nWidth));
    }
    CreateCenterExtend(all, linePairs.length(), extents, curves, starts, ends, search + 4.0,
                       m_EquidistantTol.m_GeTol, out);
}

void CEquidistantCalculate::CreateCenterExtend(const KxArray<CEquidistantData*>& pairs, int lineCount,
                                               const KxArray<AcDbExtents*>& extents,
                                               const KxArray<AcDbEntity*>& curves,
                                               const AcArray<AcGePoint3d>& /*starts*/,
                                               const AcArray<AcGePoint3d>& /*ends*/, double searchDist,
                                               const AcGeTol& tol, KxArray<CEquidistantData*>& out) {
    const int n = pairs.length();
    // Lists shorter than the pairs would be read past their end, so in that case nothing is
    // changed at all.
    if (n < 2 || extents.length() < n || curves.length() < n)
        return;
    std::vector<std::unique_ptr<IntersectData>> owned;
    std::vector<KxArray<IntersectData*>> lists(static_cast<size_t>(n));
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        if (curves[i] && extents[i])
            boxes[i] = *extents[i];
    auto meet = [&](int i, int j, const AcGePoint3d& pt) {
        // Both pairs receive the same object, so a dividing flag cleared while one pair's ends are
        // set is cleared for the other pair as well. Holding the points by unique_ptr keeps their
        // addresses valid when the vector grows.
        owned.push_back(std::make_unique<IntersectData>(IntersectData{true, i, j, pt}));
        lists[i].append(owned.back().get());
        lists[j].append(owned.back().get());
    };
    const kx::BoxIndex index(boxes);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        if (!curves[i] || !extents[i])
            continue;
        LaterNear(index, boxes[i], kExtendNear, i, near);
        for (int j : near) {
            if (CGeoBasicCalc::IsOutExtents2d(boxes[i], boxes[j], kExtendNear))
                continue;
            AcGePoint3dArray points;
            // A real meeting takes precedence: the join across a gap is tried only for curves that
            // do not cross.
            if (curves[i]->intersectWith(curves[j], AcDb::kOnBothOperands, points) == Acad::eOk &&
                !points.isEmpty()) {
                for (const AcGePoint3d& pt : points)
                    meet(i, j, pt);
                continue;
            }
            if (i >= lineCount || j >= lineCount)
                continue;
            const auto* a = dynamic_cast<const CEquidistantLine*>(pairs[i]);
            const auto* b = dynamic_cast<const CEquidistantLine*>(pairs[j]);
            AcGePoint3d p, q;
            // Only p is recorded here, so both centres are led to the point on the first line and
            // q is dropped.
            if (a && b && GetParralLineMid(*a, *b, searchDist, tol, p, q))
                meet(i, j, p);
        }
    }
    // The ends of all pairs are set before any centre is divided, because the division below reads
    // the flags this step may clear and needs the centres in their final extent.
    for (int i = 0; i < n; ++i) {
        if (auto* line = dynamic_cast<CEquidistantLine*>(pairs[i]))
            SetStartEndPointLine(pairs, &lists[i], line);
        else if (auto* arc = dynamic_cast<CEquidistantArc*>(pairs[i]))
            SetStartEndPointArc(searchDist, pairs, &lists[i], arc);
    }
    // Only line centres are divided in this form; an arc gets its ends set and stays in one piece.
    for (int i = 0; i < n; ++i) {
        auto* line = dynamic_cast<CEquidistantLine*>(pairs[i]);
        if (!line)
            continue;
        AcArray<AcGePoint3d> divide;
        for (const IntersectData* d : lists[i])
            if (d->m_bDivide && AddToMidInsPts(d, line))
                divide.append(d->m_ptInsert);
        if (!divide.isEmpty())
            DivideSubLine(divide, line, out);
    }
}

void CEquidistantCalculate::CreateCenterExtend(const KxArray<CEquidistantData*>& pairs, int divideCount,
                                               double searchDist, const KxArray<CenterCalData*>& data,
                                               const AcGeTol& tol, KxArray<CEquidistantData*>& out) {
    const int n = pairs.length();
    if (n < 2 || data.length() < n)
        return;
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n)), centreBoxes(static_cast<size_t>(n));
    std::vector<const CEquidistantLine*> lines(static_cast<size_t>(n), nullptr);
    double longest = 0.0;
    for (int i = 0; i < n; ++i) {
        // Boxes and centres are indexed separately: the first index finds curves that may cross,
        // the second finds parallel centres that face each other across a gap wider than the box
        // margin.
        boxes[i] = data[i]->m_extCurve;
        lines[i] = dynamic_cast<const CEquidistantLine*>(pairs[i]);
        if (lines[i]) {
            centreBoxes[i] = SegmentBox(lines[i]->m_CenterLine);
            longest = std::max(longest, lines[i]->m_CenterLine.length());
        }
    }
    const kx::BoxIndex index(boxes), centres(centreBoxes);
    std::vector<std::unique_ptr<IntersectData>> owned;
    // Unlike the core form above, this one gives each pair its own record. The two sides can
    // therefore hold different points, and a flag cleared for one pair leaves the other's alone.
    auto record = [&](int pairIndex, int i, int j, const AcGePoint3d& pt) {
        owned.push_back(std::make_unique<IntersectData>(IntersectData{true, i, j, pt}));
        data[pairIndex]->m_arrInters.append(owned.back().get());
    };
    std::vector<int> near, parallel, candidates, third;
    for (int i = 0; i < n; ++i) {
        // Pairs whose boxes lie apart are compared only when their centres
        // are parallel, and then join only through FindJoin's reach.
        LaterNear(index, boxes[i], kExtendNear, i, near);
        candidates = near;
        if (lines[i]) {
            LaterNear(centres, centreBoxes[i], JoinReach(searchDist, lines[i]->m_nWidth, longest, tol), i,
                      parallel);
            // The two results are merged, sorted and stripped of duplicates, so a pair found by
            // both indexes is handled once and still in ascending order: 4, 7 and 2, 7 become 2,
            // 4, 7.
            candidates.insert(candidates.end(), parallel.begin(), parallel.end());
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        }
        for (int j : candidates) {
            const bool bothLines = lines[i] && lines[j];
            const bool isParallel =
                bothLines && lines[i]->m_CenterLine.isParallelTo(lines[j]->m_CenterLine, tol);
            // The centre index also returns lines that are close but not parallel; when their
            // boxes lie apart they are dropped here.
            if (CGeoBasicCalc::IsOutExtents2d(boxes[i], boxes[j], kExtendNear) && !isParallel)
                continue;
            AcGePoint3dArray points;
            const bool met = data[i]->m_pCurve && data[j]->m_pCurve &&
                             data[i]->m_pCurve->intersectWith(data[j]->m_pCurve, AcDb::kOnBothOperands,
                                                              points) == Acad::eOk &&
                             !points.isEmpty();
            if (!met) {
                AcGePoint3d p, q;
                if (!bothLines || !GetParralLineMid(*lines[i], *lines[j], searchDist, tol, p, q))
                    continue;
                // The third pair may stand anywhere in the list, so the full neighbourhood is
                // asked for, not just the positions after i as LaterNear would give. The boxes are
                // tested against both curves later, so starting from i alone is enough.
                index.Near(boxes[i], kExtendNear, third);
                AcGePoint3d r;
                // When a third centre crosses both pieces at one place, both are led to that
                // crossing rather than to the middle of the gap, so that all three centres meet in
                // one point.
                if (CheckParalleAmong(data[i], data[j], data, third, r)) {
                    record(i, i, j, r);
                    record(j, i, j, r);
                } else {
                    record(i, i, j, p);
                    record(j, i, j, q);
                }
                continue;
            }
            const bool bothArcs = !lines[i] && !lines[j];
            // Curves that follow one another end to start share a single point, taken from pair i,
            // in place of all the crossings found; two arcs, for instance, can cross twice. This
            // start-to-end test is for two arcs, while the end-to-start test after it applies to
            // any kinds.
            if (bothArcs && data[i]->m_ptStart.distanceTo(data[j]->m_ptEnd) <= kExtendNear) {
                record(i, i, j, data[i]->m_ptStart);
                record(j, i, j, data[i]->m_ptStart);
            } else if (data[i]->m_ptEnd.distanceTo(data[j]->m_ptStart) <= kExtendNear) {
                record(i, i, j, data[i]->m_ptEnd);
                record(j, i, j, data[i]->m_ptEnd);
            } else {
                for (const AcGePoint3d& pt : points) {
                    record(i, i, j, pt);
                    record(j, i, j, pt);
                }
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        if (auto* line = dynamic_cast<CEquidistantLine*>(pairs[i]))
            SetStartEndPointLine(pairs, &data[i]->m_arrInters, line);
        else if (auto* arc = dynamic_cast<CEquidistantArc*>(pairs[i]))
            SetStartEndPointArc(searchDist, pairs, &data[i]->m_arrInters, arc);
    }
    // A divideCount above the number of pairs is cut down to it. Here the dividing flag alone
    // selects the points, without the AddToMidInsPts test of the core form, and arcs are divided
    // as well.
    for (int i = 0; i < std::min(divideCount, n); ++i) {
        CenterCalData* d = data[i];
        d->m_arrDividePts.removeAll();
        for (const IntersectData* m : d->m_arrInters)
            if (m->m_bDivide)
                d->m_arrDividePts.append(m->m_ptInsert);
        if (d->m_arrDividePts.isEmpty())
            continue;
        if (auto* arc = dynamic_cast<CEquidistantArc*>(pairs[i]))
            DivideSubArc(d->m_arrDividePts, arc, out);
        else if (auto* line = dynamic_cast<CEquidistantLine*>(pairs[i]))
            DivideSubLine(d->m_arrDividePts, line, out);
    }
    // The lists belong to the caller but point at records owned by this call, so they have to be
    // emptied before the return or they would be left dangling.
    for (int i = 0; i < n; ++i)
        data[i]->m_arrInters.removeAll();
}

// Looks for a third curve that crosses both a and b at practically the same place. The candidates
// are tried in the given order and the first fit wins; point is written only on success.
bool CEquidistantCalculate::CheckParalleAmong(CenterCalData* a, CenterCalData* b,
                                              const KxArray<CenterCalData*>& all,
                                              const std::vector<int>& candidates, AcGePoint3d& point) {
    if (!a || !b || !a->m_pCurve || !b->m_pCurve)
        return false;
    for (int t : candidates) {
        CenterCalData* e = all[t];
        if (e == a || e == b || !e->m_pCurve)
            continue;
        if (CGeoBasicCalc::IsOutExtents2d(e->m_extCurve, a->m_extCurve, kExtendNear) ||
            CGeoBasicCalc::IsOutExtents2d(e->m_extCurve, b->m_extCurve, kExtendNear))
            continue;
        AcGePoint3dArray pa, pb;
        if (a->m_pCurve->intersectWith(e->m_pCurve, AcDb::kOnBothOperands, pa) != Acad::eOk || pa.isEmpty() ||
            b->m_pCurve->intersectWith(e->m_pCurve, AcDb::kOnBothOperands, pb) != Acad::eOk || pb.isEmpty())
            continue;
        // Crossings are compared by position in the two results, the first with the first and so
        // on, and only as far as the shorter result goes.
        for (int j = 0; j < std::min(pa.length(), pb.length()); ++j) {
            if (!CGeoBasicCalc::IsEqualPoint2d(pa[j], pb[j], 2.0))
                continue;
            // Both distances start from the crossing on a, each to the nearer end of its own
            // curve. Distances of 100 and 300 count as equal under the limit of 251, 100 and 400
            // do not.
            const double da = std::min(pa[j].distanceTo(a->m_ptStart), pa[j].distanceTo(a->m_ptEnd));
            const double db = std::min(pa[j].distanceTo(b->m_ptStart), pa[j].distanceTo(b->m_ptEnd));
            if (kxcommon::CompareDbl(da, db, 251.0) == 0) {
                point = pa[j];
                return true;
            }
        }
    }
    return false;
}

bool CEquidistantCalculate::CheckParalle(CenterCalData* a, CenterCalData* b,
                                         const KxArray<CenterCalData*>& all, AcGePoint3d& point) {
    // All positions are offered, which costs time but accepts nothing extra, since candidates with
    // boxes too far from either curve are refused inside.
    std::vector<int> every(static_cast<size_t>(all.length()));
    for (int i = 0; i < all.length(); ++i)
        every[i] = i;
    return CheckParalleAmong(a, b, all, every, point);
}

bool CEquidistantCalculate::GetParralLineMid(const CEquidistantLine& first, const CEquidistantLine& second,
                                             double length, const AcGeTol& tol, AcGePoint3d& p,
                                             AcGePoint3d& q) {
    Join join;
    if (!FindJoin(first, second, length, tol, join))
        return false;
    // The outputs are touched only once a join is certain, so a caller's points survive a failed
    // attempt.
    p = join.p;
    q = join.q;
    return true;
}

bool CEquidistantCalculate::GetLineMid(const CEquidistantLine& first, const CEquidistantLine& second,
                                       double length, const AcGeTol& tol, const AcGePoint3d&,
                                       const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&,
                                       double& firstStartDist, AcGePoint3d& firstStart, double& firstEndDist,
                                       AcGePoint3d& firstEnd, double& secondStartDist,
                                       AcGePoint3d& secondStart, double& secondEndDist,
                                       AcGePoint3d& secondEnd) {
    Join join;
    if (!FindJoin(first, second, length, tol, join))
        return false;
    // The join lies at the first line's start when the second comes first,
    // at its end otherwise; at the second line's other end. A line whose
    // ends were swapped to order them takes the other slot.
    const bool firstAtStart = join.secondFirst != join.firstSwapped;
    // Take the first drawn from 0 to 1000 and the second drawn from 2000 to 1200. The second does
    // not come first, and only its ends were swapped, so the join goes to the first line's end
    // slot and to the second's end slot, which is the end at 1200 that faces the gap.
    const bool secondAtEnd = join.secondFirst != join.secondSwapped;
    if (firstAtStart)
        SetNewPoint(join.p, join.gap, firstStart, firstStartDist);
    else
        SetNewPoint(join.p, join.gap, firstEnd, firstEndDist);
    if (secondAtEnd)
        SetNewPoint(join.q, join.gap, secondEnd, secondEndDist);
    else
        SetNewPoint(join.q, join.gap, secondStart, secondStartDist);
    return true;
}

bool CEquidistantCalculate::SetNewPoint(const AcGePoint3d& point, double dist, AcGePoint3d& slotPoint,
                                        double& slotDist) {
    // The comparison is strict, so an equal distance keeps the earlier point. An overlap arrives
    // as a negative distance and therefore beats any open gap: -50 replaces 10.
    if (!(dist < slotDist))
        return false;
    slotDist = dist;
    slotPoint = point;
    return true;
}

bool CEquidistantCalculate::SetMinDistPoint(double limit, const AcGePoint3d& a, const AcGePoint3d& b,
                                            double& slotDist, AcGePoint3d& slotPoint) {
    // The doubled distance is capped just below the limit, so even a far point can fill a slot
    // that still holds the limit, while nearer points win over it. With a limit of 300, points 200
    // apart give 400, stored as 299; points 100 apart give 200.
    double d = 2.0 * a.distanceTo(b);
    if (d >= limit)
        d = limit - 1.0;
    if (!(d < slotDist))
        return false;
    slotDist = d;
    slotPoint = b;
    return true;
}

bool CEquidistantCalculate::GetMidPoint(int axis, const AcGePoint3d& a, const AcGePoint3d& b, double tol,
                                        AcGePoint3d& out) {
    const double ca = Coord(a, axis), cb = Coord(b, axis);
    // Accepts only ends that overlap: b must lie strictly below a along the axis, by no more than
    // tol, and the full distance must keep to tol as well. Coordinates 105 and 100 with a
    // tolerance of 10 give 102.5. The z of out is left as the caller set it.
    if (!(cb < ca) || ca - cb > tol || a.distanceTo(b) > tol)
        return false;
    out.x = (a.x + b.x) / 2.0;
    out.y = (a.y + b.y) / 2.0;
    return true;
}

bool CEquidistantCalculate::IsInLineMid(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b,
                                        double width) {
    // Points within the width plus 5 of an end belong to that end, not to the middle: for a width
    // of 200 on a centre of 1000, a point on it at 210 counts as middle and one at 200 does not.
    const double t = width + 5.0;
    const int k = CGeoBasicCalc::GetXY(a, b);
    const double cp = Coord(p, k), ca = Coord(a, k), cb = Coord(b, k);
    const bool inside = (ca < cp && cp < cb) || (cb < cp && cp < ca);
    if (inside && std::fabs(cp - ca) > t && std::fabs(cp - cb) > t)
        return true;
    return p.distanceTo(a) > t && p.distanceTo(b) > t;
}
