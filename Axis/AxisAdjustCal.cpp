#include "Axis/AxisAdjustCal.h"

#include "Axis/AxisSet.h"
#include "ge/AcGeLine3d.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <cmath>

namespace {

// Handed to the folded-angle operation.
constexpr double kAngleOpTol = 1e-4;

// The foot of the point's perpendicular (along the group's) on the axis as drawn.
bool Foot(const AcGePoint3d& point, const ParallelAxisData& group, const AxisLineData& line,
          AcGePoint3d& foot) {
    return line.segOrg.intersectWith(AcGeLine3d(point, group.vecPerp), foot);
}

} // namespace

bool CAxisAdjustCal::GetAxisDatas() {
    return m_adjustData.GetData();
}

bool CAxisAdjustCal::Nearest(const AcGePoint3d& point, int from, int to, int& group, int& axis,
                             AcGePoint3d& foot) const {
    const CAxisSet* set = CAxisSet::Instance();
    const KxArray<ParallelAxisData*>& groups = m_adjustData.GetGroups();
    double best = set->GetSearchDist();
    bool found = false;
    for (int g = from; g < to && g < groups.length(); ++g) {
        const ParallelAxisData& candidates = *groups[g];
        for (int a = 0; a < candidates.arrLine.length(); ++a) {
            AcGePoint3d at;
            if (!Foot(point, candidates, *candidates.arrLine[a], at))
                continue;
            const double d = point.distanceTo(at);
            if (!(d < best))
                continue;
            best = d;
            group = g;
            axis = a;
            foot = at;
            found = true;
            if (d < set->GetNearAxisDist())
                return true;
        }
    }
    return found;
}

bool CAxisAdjustCal::GetNearestAxis(const AcGePoint3d& point, int& group, int& axis,
                                    AcGePoint3d& foot) const {
    const int from = group + 1 < 0 ? 0 : group + 1;
    return Nearest(point, from, m_adjustData.GetGroups().length(), group, axis, foot);
}

bool CAxisAdjustCal::GetNearestParalAxis(const AcGePoint3d& point, int group, int& axis,
                                         AcGePoint3d& foot) const {
    if (group < 0 || group >= m_adjustData.GetGroups().length())
        return false;
    int found = group;
    return Nearest(point, group, group + 1, found, axis, foot);
}

bool CAxisAdjustCal::AxisAdjustPoint(const AcGePoint3d& point, AcGePoint3d& out) const {
    const AcGePoint3d p = point;
    out = p;
    if (!m_adjustData.IsNeedAdjust())
        return false;
    int g = -1, a = -1;
    AcGePoint3d foot1;
    if (!GetNearestAxis(p, g, a, foot1))
        return false;
    // Groups pair up by their place in the sorted list: 0 with 1, 2 with 3, ...
    const int partner = g % 2 == 0 ? g + 1 : g - 1;
    int g2 = partner, a2 = -1;
    AcGePoint3d foot2;
    if (!GetNearestParalAxis(p, partner, a2, foot2)) {
        g2 = g > partner ? g : partner;
        if (!GetNearestAxis(p, g2, a2, foot2))
            return false;
    }
    const KxArray<ParallelAxisData*>& groups = m_adjustData.GetGroups();
    const ParallelAxisData& first = *groups[g];
    const ParallelAxisData& second = *groups[g2];
    const AcGeLine3d line1(first.arrLine[a]->ptStart + (p - foot1), first.vecDir);
    const AcGeLine3d line2(second.arrLine[a2]->ptStart + (p - foot2), second.vecDir);
    AcGePoint3d x;
    if (!line1.intersectWith(line2, x))
        return false;
    if (!CGeoBasicCalc::IsEqualPoint2d(x, p, CAxisSet::Instance()->GetMaxAdjustDist()))
        return false;
    out = x;
    return true;
}

bool CAxisAdjustCal::AdjustParallelLinePoint(const AcGePoint3d& start, const AcGePoint3d& end,
                                             AcGePoint3d& newStart, AcGePoint3d& newEnd) const {
    const CAxisSet* set = CAxisSet::Instance();
    const KxArray<ParallelAxisData*>& groups = m_adjustData.GetGroups();
    const double alpha = CXYAngleCal::GetPIXAngle(start, end, kAngleOpTol);
    double best = set->GetSearchDist();
    const ParallelAxisData* bestGroup = nullptr;
    const AxisLineData* bestLine = nullptr;
    for (const ParallelAxisData* group : groups) {
        // A plain difference: a segment just short of pi does not meet a group at 0.
        if (std::fabs(group->dAngle - alpha) > set->GetAngleTol())
            continue;
        for (const AxisLineData* line : group->arrLine) {
            AcGePoint3d footStart, footEnd;
            if (!Foot(start, *group, *line, footStart) || !Foot(end, *group, *line, footEnd))
                continue;
            const double d = start.distanceTo(footStart);
            if (d < best) {
                best = d;
                bestGroup = group;
                bestLine = line;
            }
        }
        if (best < set->GetNearAxisDist())
            break;
    }
    if (!bestLine)
        return false;
    const AcGeLine3d corrected(bestLine->ptStart, bestLine->ptEnd);
    AcGePoint3d xs, xe;
    if (!corrected.intersectWith(AcGeLine3d(start, bestGroup->vecPerp), xs) ||
        !corrected.intersectWith(AcGeLine3d(end, bestGroup->vecPerp), xe))
        return false;
    const AcGeVector3d v = (start - xs).normalize() * CDigitRound::GetFitInteger(best);
    bool both = true;
    const AcGePoint3d ns = xs + v, ne = xe + v;
    if (CGeoBasicCalc::IsEqualPoint2d(ns, start, set->GetMaxAdjustDist()))
        newStart = ns;
    else
        both = false;
    if (CGeoBasicCalc::IsEqualPoint2d(ne, end, set->GetMaxAdjustDist()))
        newEnd = ne;
    else
        both = false;
    return both;
}

bool CAxisAdjustCal::AxisAdjustLine(const AcGePoint3d& start, const AcGePoint3d& end, AcGePoint3d& newStart,
                                    AcGePoint3d& newEnd) const {
    const AcGePoint3d s = start, e = end;
    newStart = s;
    newEnd = e;
    if (!m_adjustData.IsNeedAdjust())
        return false;
    if (AdjustParallelLinePoint(s, e, newStart, newEnd))
        return true;
    AxisAdjustPoint(s, newStart);
    AxisAdjustPoint(e, newEnd);
    return false;
}
