// Which meeting points become a pair's new centre ends, and the division of
// a pair at the meeting points left in the middle of its centre.

#include "pairs/EquidistantCalculate.h"

#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double k2Pi = 2.0 * std::numbers::pi;
constexpr double kAngleTol = 0.0001;
// Two meeting points beyond one end this close are taken as one.
constexpr double kSameSide = 1000.0;
// A divided arc's own piece is the one starting this close to its start.
constexpr double kPieceStart = 0.1;

// Axis 0 reads x and every other value reads y, so z takes no part in the ordering.
double Coord(const AcGePoint3d& p, int axis) {
    return axis == 0 ? p.x : p.y;
}

// Ascending on the key; at each position the first least item is swapped in.
template <class T, class Key>
void SelectionSort(AcArray<T>& items, Key key) {
    const int n = items.length();
    for (int i = 0; i + 1 < n; ++i) {
        int least = i;
        for (int j = i + 1; j < n; ++j)
            if (key(items[j]) < key(items[least]))
                least = j;
        if (least != i)
            items.swap(i, least);
    }
}

AcGePoint3d Mean(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

} // namespace

// Sorts the meeting points along the axis GetXY picks, merges a close pair beyond either end, then
// takes points off the tail of the list for the new end and off its head for the new start. With
// centre ends at 0 and 1000 and points on the centre at -50, 400 and 980, whose other pairs are
// 240 wide, the limit is 122: 980 becomes the end, -50 the start, and 400 stays in the list.
void CEquidistantCalculate::SetStartEndPointLine(const KxArray<CEquidistantData*>& all,
                                                 KxArray<IntersectData*>* points, CEquidistantLine* line) {
    if (!points || points->isEmpty() || !line)
        return;
    KxArray<IntersectData*>& list = *points;
    AcGePoint3d s = line->GetCenterStartPt(), e = line->GetCenterEndPt();
    const int k = CGeoBasicCalc::GetXY(s, e);
    if (Coord(s, k) > Coord(e, k))
        std::swap(s, e);
    // Reorders the caller's list; both loops below depend on it, since they look only at the last
    // or the first entry.
    SelectionSort(list, [k](const IntersectData* d) { return Coord(d->m_ptInsert, k); });
    if (list.length() >= 2) {
        std::vector<IntersectData*> before, after;
        for (IntersectData* d : list) {
            if (Coord(d->m_ptInsert, k) < Coord(s, k))
                before.push_back(d);
            else if (Coord(d->m_ptInsert, k) > Coord(e, k))
                after.push_back(d);
        }
        // Only a group of exactly two is merged; three or more points beyond an end stay separate.
        // Points at -400 and -100 become one at -250. The mean is written into the record itself,
        // and as the two are neighbours in the sorted list, the order still holds.
        if (before.size() == 2 &&
            CGeoBasicCalc::IsEqualPoint2d(before[0]->m_ptInsert, before[1]->m_ptInsert, kSameSide)) {
            before[0]->m_ptInsert = Mean(before[0]->m_ptInsert, before[1]->m_ptInsert);
            list.remove(before[1]);
        }
        if (after.size() == 2 &&
            CGeoBasicCalc::IsEqualPoint2d(after[0]->m_ptInsert, after[1]->m_ptInsert, kSameSide)) {
            // As before the start, the outermost record of the two survives, which here is the
            // last one.
            after[1]->m_ptInsert = Mean(after[0]->m_ptInsert, after[1]->m_ptInsert);
            list.remove(after[0]);
        }
    }
    // The other pair's half width (plus 2) bounds how far inside an end a
    // meeting point may be taken.
    auto limit = [&](const IntersectData* d) {
        // Index 1 is used unless it is out of range or refers to this very line; then index 2 is.
        // If that is out of range too, the width counts as 0 and the limit is 2.
        const int other = (d->m_nIndex1 >= 0 && d->m_nIndex1 < all.length() && all[d->m_nIndex1] != line)
                              ? d->m_nIndex1
                              : d->m_nIndex2;
        const int width = (other >= 0 && other < all.length()) ? all[other]->m_nWidth : 0;
        return width / 2.0 + 2.0;
    };
    AcGePoint3d newEnd = e;
    IntersectData* taken = nullptr;
    while (!list.isEmpty()) {
        IntersectData* d = list.last();
        const AcGePoint3d& p = d->m_ptInsert;
        // A point at or past the end is taken at any distance. One inside has to be within the
        // limit, both along the axis and in straight distance, and must not lie before the start.
        if (Coord(p, k) < Coord(e, k)) {
            if (Coord(p, k) < Coord(s, k))
                break;
            const double lim = limit(d);
            if (Coord(e, k) - Coord(p, k) > lim || e.distanceTo(p) > lim)
                break;
        }
        newEnd = p;
        list.removeLast();
        // A point further in replaces the one taken before, whose m_bDivide is cleared; the last
        // one taken keeps its flag. With the end at 1000, points at 1010 and 995 give 995. The
        // record is written after it left the list, so it must outlive its entry.
        if (taken)
            taken->m_bDivide = false;
        taken = d;
    }
    AcGePoint3d newStart = s;
    taken = nullptr;
    while (!list.isEmpty()) {
        IntersectData* d = list.first();
        const AcGePoint3d& p = d->m_ptInsert;
        if (Coord(p, k) > Coord(s, k)) {
            // Measured against the end just chosen, not the old one, so the new start cannot pass
            // it. This is why the end is settled first.
            if (Coord(p, k) > Coord(newEnd, k))
                break;
            const double lim = limit(d);
            if (Coord(p, k) - Coord(s, k) > lim || s.distanceTo(p) > lim)
                break;
        }
        newStart = p;
        list.removeAt(0);
        if (taken)
            taken->m_bDivide = false;
        taken = d;
    }
    // The centre now runs towards the larger coordinate, even if it ran the other way before.
    line->m_CenterLine.set(newStart, newEnd);
    line->SetExtents();
}

// Moves each end of the centre arc to the direction of the meeting point nearest to it within
// searchDist. An end without such a point keeps its angle, and with none for either end the arc
// and the list stay unchanged.
void CEquidistantCalculate::SetStartEndPointArc(double searchDist, const KxArray<CEquidistantData*>& /*all*/,
                                                KxArray<IntersectData*>* points, CEquidistantArc* arc) {
    if (!points || points->isEmpty() || !arc)
        return;
    KxArray<IntersectData*>& list = *points;
    AcGeCircArc3d& c = arc->m_CenterArc;
    const AcGePoint3d s = c.startPoint(), e = c.endPoint();
    double startDist = searchDist, endDist = searchDist;
    IntersectData *bestStart = nullptr, *bestEnd = nullptr;
    for (IntersectData* d : list) {
        const AcGePoint3d& p = d->m_ptInsert;
        // The search distance shrinks to the best match so far, so a later point must be strictly
        // nearer; on a tie the earlier one stays.
        if (CGeoBasicCalc::IsEqualPoint2d(p, s, startDist) && s.distanceTo(p) < startDist) {
            bestStart = d;
            startDist = s.distanceTo(p);
        }
        if (CGeoBasicCalc::IsEqualPoint2d(p, e, endDist) && e.distanceTo(p) < endDist) {
            bestEnd = d;
            endDist = e.distanceTo(p);
        }
    }
    if (!bestStart && !bestEnd)
        return;
    double start = c.startAng(), end = c.endAng();
    if (bestStart) {
        list.remove(bestStart);
        // Only the direction from the centre counts: a point off the arc sets the angle, while
        // centre and radius stay as they are.
        start = CXYAngleCal::Get2PIXAngle(c.center(), bestStart->m_ptInsert, kAngleTol);
    }
    if (bestEnd) {
        list.remove(bestEnd);
        end = CXYAngleCal::Get2PIXAngle(c.center(), bestEnd->m_ptInsert, kAngleTol);
    }
    c.setAngles(start, end);
    arc->SetExtents();
}

// True when the point is at least half the pair's width from both centre ends. For a width of 240,
// a distance of 120 to the nearer end passes and 119 does not.
bool CEquidistantCalculate::AddToMidInsPts(const IntersectData* point, const CEquidistantLine* line) {
    const AcGePoint3d s = line->GetCenterStartPt(), e = line->GetCenterEndPt();
    const double nearer = std::min(point->m_ptInsert.distanceTo(s), point->m_ptInsert.distanceTo(e));
    return !(nearer < line->m_nWidth / 2.0);
}

// The line itself keeps the stretch up to the first point, and new records cover the rest. A
// centre from 0 to 1000 with points 300 and 700 leaves 0 to 300 in the line and adds 300 to 700
// and 700 to 1000 to out. The points are not compared with the centre's ends, so they must lie
// between them.
void CEquidistantCalculate::DivideSubLine(AcArray<AcGePoint3d>& points, CEquidistantLine* line,
                                          KxArray<CEquidistantData*>& out) {
    if (points.isEmpty() || !line)
        return;
    AcGePoint3d s = line->GetCenterStartPt(), e = line->GetCenterEndPt();
    const int k = CGeoBasicCalc::GetXY(s, e);
    if (Coord(s, k) > Coord(e, k))
        std::swap(s, e);
    SelectionSort(points, [k](const AcGePoint3d& p) { return Coord(p, k); });
    // Going backwards keeps the indices still to visit valid after a removal. The lower point of a
    // close pair stays, and a chain collapses: points at 0, 0.8 and 1.6 tolerances leave only the
    // one at 0.
    for (int t = points.length() - 2; t >= 0; --t)
        if (Coord(points[t + 1], k) - Coord(points[t], k) <= s_dEndEqualTol)
            points.removeAt(t + 1);
    line->m_CenterLine.set(s, points[0]);
    points.append(e);
    for (int t = 0; t + 1 < points.length(); ++t) {
        auto* piece = new CEquidistantLine();
        piece->m_nWidth = line->m_nWidth;
        // Pieces get the full edges but no spans, so CreateCenterByShort and CreateCenterByLong
        // have nothing to work from on them.
        piece->m_Line1 = line->m_Line1;
        piece->m_Line2 = line->m_Line2;
        piece->m_CenterLine.set(points[t], points[t + 1]);
        piece->SetExtents();
        out.append(piece);
    }
}

// Orders the points and both arc ends by angle from the start and makes one piece between each two
// neighbours. The arc then takes over the first piece's range, and the others go to out.
void CEquidistantCalculate::DivideSubArc(AcArray<AcGePoint3d>& points, CEquidistantArc* arc,
                                         KxArray<CEquidistantData*>& out) {
    if (points.isEmpty() || !arc)
        return;
    AcGeCircArc3d& centre = arc->m_CenterArc;
    const AcGePoint3d s = centre.startPoint(), e = centre.endPoint(), c = centre.center();
    const double aS = CXYAngleCal::Get2PIXAngle(c, s, kAngleTol),
                 aE = CXYAngleCal::Get2PIXAngle(c, e, kAngleTol);
    // A start angle above the end angle means the arc crosses the zero direction, as from 5.5 to
    // 1.0. Points at 0.5 and 6.0 must then be ordered 5.5, 6.0, 0.5, 1.0, which a plain sort would
    // not give.
    const bool passesZero = kxcommon::CompareDbl(aS, aE) == 1;
    points.append(s);
    points.append(e);
    std::vector<std::pair<double, AcGePoint3d>> byAngle;
    for (const AcGePoint3d& p : points)
        byAngle.emplace_back(CXYAngleCal::Get2PIXAngle(c, p, kAngleTol), p);
    auto ascending = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!passesZero) {
        std::stable_sort(byAngle.begin(), byAngle.end(), ascending);
    } else {
        // From the start up to the zero direction, then on from it.
        auto mid = std::stable_partition(byAngle.begin(), byAngle.end(), [&](const auto& a) {
            return kxcommon::CompareDbl(a.first, aS) != -1;
        });
        std::stable_sort(byAngle.begin(), mid, ascending);
        std::stable_sort(mid, byAngle.end(), ascending);
    }
    std::vector<CEquidistantArc*> pieces;
    for (size_t t = 0; t + 1 < byAngle.size(); ++t) {
        const double from = byAngle[t].first;
        double to = byAngle[t + 1].first;
        // The piece across zero needs an end above its start: 6.0 to 0.5 becomes 6.0 to about
        // 6.78.
        if (to < from)
            to += k2Pi;
        auto* piece = new CEquidistantArc();
        piece->m_nWidth = arc->m_nWidth;
        piece->m_Arc1 = arc->m_Arc1;
        piece->m_Arc2 = arc->m_Arc2;
        piece->m_CenterArc = centre;
        piece->m_CenterArc.setCenter(c);
        piece->m_CenterArc.setRadius(centre.radius());
        piece->m_CenterArc.setAngles(from, to);
        piece->SetExtents();
        pieces.push_back(piece);
    }
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
        if (!CGeoBasicCalc::IsEqualPoint2d((*it)->GetCenterStartPt(), s, kPieceStart))
            continue;
        double end = (*it)->m_CenterArc.endAng();
        // Should the end angle come back below the start, as 0.5 against 5.5, a full turn is added
        // so the arc still runs forward.
        if (end < aS)
            end += k2Pi;
        // Changed only after the pieces are built, because each of them copies this arc.
        centre.setAngles(aS, end);
        delete *it;
        // The erase invalidates the iterator, so the loop has to stop here.
        pieces.erase(it);
        break;
    }
    for (CEquidistantArc* piece : pieces)
        out.append(piece);
}
