#include "Axis/AdjustAxisGroupCal.h"

#include "Axis/AxisSet.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <functional>

namespace {

using Pairs = CAdjustAxisGroupCal::Pairs;
using Groups = CAdjustAxisGroupCal::Groups;

// Handed to the full-angle operation.
constexpr double kAngleOpTol = 1e-4;
// A point this near a fixed crossing lies on it.
constexpr double kOnCrossing = 0.1;
// On-segment tests of fixed crossings: the point tolerance of the settings
// and a loose direction.
const AcGeTol kOnLineTol(0.5, 1e-4);

double PointTol() {
    return CAxisSet::Instance()->GetPointTol();
}

// The end of the neighbour that touches the line, when the neighbour chains back to it.
bool TouchingEnd(const AxisLineData* line, const AxisLineData* neighbour, AcGePoint3d& end) {
    if (!neighbour)
        return false;
    if (neighbour->pStartLink == line) {
        end = neighbour->ptStart;
        return true;
    }
    if (neighbour->pEndLink == line) {
        end = neighbour->ptEnd;
        return true;
    }
    return false;
}

bool IsFixed(const AxisLineData* line) {
    return line && line->nFixed == 1;
}

// Where the current segments of the crossing's axes cross, else the fallback.
AcGePoint3d CorrectedCrossing(const AxisCrossData* cross, const AcGePoint3d& fallback) {
    const AxisLineData* a = cross->pAxisA ? cross->pAxisA->pLine : nullptr;
    const AxisLineData* b = cross->pAxisB ? cross->pAxisB->pLine : nullptr;
    AcGePoint3d at;
    if (a && b && a->segLine.intersectWith(b->segLine, at))
        return at;
    return fallback;
}

AcDbExtents BoxOf(const AcGePoint3d& a, const AcGePoint3d& b) {
    AcDbExtents box;
    box.addPoint(a);
    box.addPoint(b);
    return box;
}

// The fixed crossings on a line's gathered segment, with the matching point
// of its current segment (source) and the corrected crossing (target), pair
// by pair; the visitor returns false to stop.
void ForEachCrossingOn(const AxisLineData* line, const Pairs& fixedPairs,
                       const std::function<bool(int pair, const AcGePoint3d&, const AcGePoint3d&)>& visit) {
    const AcDbExtents box = BoxOf(line->ptOrgStart, line->ptOrgEnd);
    const double length = line->segOrg.length();
    const double tol = PointTol();
    for (int p = 0; p < fixedPairs.length(); ++p) {
        const AxisGroupPair* pair = fixedPairs[p];
        if (CGeoBasicCalc::IsOutExtents2d(pair->pGroupA->extents, box, tol) ||
            CGeoBasicCalc::IsOutExtents2d(pair->pGroupB->extents, box, tol))
            continue;
        for (const AxisCrossData* cross : pair->arrCross) {
            if (!CGeoBasicCalc::IsPointInExtents2d(cross->ptCross, box, tol) ||
                !line->segOrg.isOn(cross->ptCross, kOnLineTol))
                continue;
            const double f = length > 0 ? cross->ptCross.distanceTo(line->ptOrgStart) / length : 0.0;
            const AcGePoint3d source =
                line->segLine.startPoint() + (line->segLine.endPoint() - line->segLine.startPoint()) * f;
            if (!visit(p, source, CorrectedCrossing(cross, source)))
                return;
        }
    }
}

// A line's chained end, its free end and the probe of the free end, from the
// first fixed neighbour (start first); the neighbour's touching end is the
// chained end's target. False when neither neighbour is fixed or the fixed
// one does not chain back.
bool ChainedEnd(const AxisLineData* line, AcGePoint3d& chained, AcGePoint3d& free, AcGePoint3d& probe,
                AcGePoint3d& target) {
    const AxisLineData* neighbour = nullptr;
    if (IsFixed(line->pStartLink)) {
        neighbour = line->pStartLink;
        chained = line->ptStart;
        free = line->ptEnd;
        probe = line->ptOrgEnd;
    } else if (IsFixed(line->pEndLink)) {
        neighbour = line->pEndLink;
        chained = line->ptEnd;
        free = line->ptStart;
        probe = line->ptOrgStart;
    } else {
        return false;
    }
    return TouchingEnd(line, neighbour, target);
}

// Rules 2 and 3: the chained end goes to the neighbour's touching end, the
// free end towards the fixed crossing at its probe (or on the line).
bool LinkAndCross(const AxisGroupData* group, const Pairs& fixedPairs, bool onLine, AcGeMatrix3d& m) {
    for (const AxisData* axis : group->arrAxis) {
        const AxisLineData* line = axis->pLine;
        AcGePoint3d a, b, probe, targetA, targetB;
        if (!line || !ChainedEnd(line, a, b, probe, targetA))
            continue;
        const bool found = onLine ? CAdjustAxisGroupCal::FindLineCross(line->segOrg, fixedPairs, targetB)
                                  : CAdjustAxisGroupCal::FindEndCross(probe, fixedPairs, targetB);
        if (!found)
            continue;
        CAdjustAxisGroupCal::GetMatrix(a, b, targetA, targetB, m);
        return true;
    }
    return false;
}

using Test = std::function<bool(const AxisGroupData*, const Pairs&, AcGeMatrix3d&)>;

void Place(AxisGroupData* group, const AcGeMatrix3d& m) {
    CAdjustAxisGroupCal::TransformGroup(group, m);
    CAdjustAxisGroupCal::SetGroupFixed(group, 1);
}

// The frame of rules 1 to 9: pending pairs from the last to the first (the
// first group's test, then the second's), then pending groups likewise.
bool ApplyRule(const Test& test, Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
               Groups& pendingGroups) {
    bool placed = false;
    for (int i = pendingPairs.length() - 1; i >= 0; --i) {
        AxisGroupPair* pair = pendingPairs[i];
        AcGeMatrix3d m;
        if (!test(pair->pGroupA, fixedPairs, m) && !test(pair->pGroupB, fixedPairs, m))
            continue;
        pendingPairs.removeAt(i);
        Place(pair->pGroupA, m);
        Place(pair->pGroupB, m);
        fixedPairs.append(pair);
        placed = true;
    }
    for (int i = pendingGroups.length() - 1; i >= 0; --i) {
        AxisGroupData* group = pendingGroups[i];
        AcGeMatrix3d m;
        if (!test(group, fixedPairs, m))
            continue;
        pendingGroups.removeAt(i);
        Place(group, m);
        fixedGroups.append(group);
        placed = true;
    }
    return placed;
}

} // namespace

bool CAdjustAxisGroupCal::Cal(const Pairs& pairs, const Groups& unpaired, KxArray<DimensionData*>*) {
    if (pairs.isEmpty())
        return false;
    if (pairs.length() == 1 && unpaired.isEmpty())
        return true;
    Pairs fixedPairs(0, 8);
    fixedPairs.append(pairs[0]);
    Groups fixedGroups(0, 8);
    Pairs pendingPairs(0, 8);
    for (int i = 1; i < pairs.length(); ++i)
        pendingPairs.append(pairs[i]);
    Groups pendingGroups = unpaired;
    using Rule = bool (*)(Pairs&, Groups&, Pairs&, Groups&);
    static constexpr Rule kRules[] = {
        &AdjustByBothLink,    &AdjustByLinkAndEndCross, &AdjustByLinkAndLineCross,
        &AdjustByTwoEndCross, &AdjustByEndAndLineCross, &AdjustByTwoLineCross,
        &MoveByLink,          &MoveByEndCross,          &MoveByLineCross,
        &AdjustByOther,
    };
    bool result = false;
    for (;;) {
        bool any = false;
        for (Rule rule : kRules)
            if (rule(fixedPairs, fixedGroups, pendingPairs, pendingGroups)) {
                any = true;
                break;
            }
        if (!any)
            break;
        result = true;
    }
    return result;
}

bool CAdjustAxisGroupCal::AdjustByBothLink(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(
        [](const AxisGroupData* g, const Pairs&, AcGeMatrix3d& m) { return GetBothLinkMatrix(g, m) >= 0; },
        fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::AdjustByLinkAndEndCross(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(&GetLinkEndCrossMatrix, fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::AdjustByLinkAndLineCross(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(&GetLinkLineCrossMatrix, fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::AdjustByTwoEndCross(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(&GetTwoEndCrossMatrix, fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::AdjustByEndAndLineCross(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(&GetEndLineCrossMatrix, fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::AdjustByTwoLineCross(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(&GetTwoLineCrossMatrix, fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::MoveByLink(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(
        [](const AxisGroupData* g, const Pairs&, AcGeMatrix3d& m) { return GetLinkMoveMatrix(g, m) >= 0; },
        fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::MoveByEndCross(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(&GetEndCrossMoveMatrix, fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::MoveByLineCross(Pairs& fp, Groups& fg, Pairs& pp, Groups& pg) {
    return ApplyRule(&GetLineCrossMoveMatrix, fp, fg, pp, pg);
}

bool CAdjustAxisGroupCal::AdjustByOther(Pairs&, Groups&, Pairs&, Groups&) {
    return false;
}

int CAdjustAxisGroupCal::GetBothLinkMatrix(const AxisGroupData* group, AcGeMatrix3d& m) {
    for (int i = 0; i < group->arrAxis.length(); ++i) {
        const AxisLineData* line = group->arrAxis[i]->pLine;
        if (!line || !IsFixed(line->pStartLink) || !IsFixed(line->pEndLink))
            continue;
        AcGePoint3d atStart, atEnd;
        if (!TouchingEnd(line, line->pStartLink, atStart) || !TouchingEnd(line, line->pEndLink, atEnd))
            continue;
        GetMatrix(line->ptStart, line->ptEnd, atStart, atEnd, m);
        return i;
    }
    return -1;
}

int CAdjustAxisGroupCal::GetLinkMoveMatrix(const AxisGroupData* group, AcGeMatrix3d& m) {
    for (int i = 0; i < group->arrAxis.length(); ++i) {
        const AxisLineData* line = group->arrAxis[i]->pLine;
        if (!line)
            continue;
        const AxisLineData* neighbour = nullptr;
        AcGePoint3d from;
        if (IsFixed(line->pStartLink)) {
            neighbour = line->pStartLink;
            from = line->ptStart;
        } else if (IsFixed(line->pEndLink)) {
            neighbour = line->pEndLink;
            from = line->ptEnd;
        } else {
            continue;
        }
        AcGePoint3d to;
        // A neighbour that does not chain back places the group where it is.
        m = TouchingEnd(line, neighbour, to) ? AcGeMatrix3d::translation(to - from) : AcGeMatrix3d();
        return i;
    }
    return -1;
}

bool CAdjustAxisGroupCal::GetLinkEndCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs,
                                                AcGeMatrix3d& m) {
    return LinkAndCross(group, fixedPairs, false, m);
}

bool CAdjustAxisGroupCal::GetLinkLineCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs,
                                                 AcGeMatrix3d& m) {
    return LinkAndCross(group, fixedPairs, true, m);
}

bool CAdjustAxisGroupCal::GetTwoEndCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs,
                                               AcGeMatrix3d& m) {
    for (const AxisData* axis : group->arrAxis) {
        const AxisLineData* line = axis->pLine;
        AcGePoint3d atStart, atEnd;
        if (!line || !FindEndCross(line->ptStart, fixedPairs, atStart) ||
            !FindEndCross(line->ptEnd, fixedPairs, atEnd))
            continue;
        GetMatrix(line->ptStart, line->ptEnd, atStart, atEnd, m);
        return true;
    }
    return false;
}

bool CAdjustAxisGroupCal::GetEndLineCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs,
                                                AcGeMatrix3d& m) {
    for (const AxisData* axis : group->arrAxis) {
        const AxisLineData* line = axis->pLine;
        if (!line)
            continue;
        AcGePoint3d a, b, targetA, targetB;
        if (FindEndCross(line->ptStart, fixedPairs, targetA)) {
            a = line->ptStart;
            b = line->ptEnd;
        } else if (FindEndCross(line->ptEnd, fixedPairs, targetA)) {
            a = line->ptEnd;
            b = line->ptStart;
        } else {
            continue;
        }
        if (!FindLineCross(line->segOrg, fixedPairs, targetB))
            continue;
        GetMatrix(a, b, targetA, targetB, m);
        return true;
    }
    return false;
}

bool CAdjustAxisGroupCal::GetTwoLineCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs,
                                                AcGeMatrix3d& m) {
    if (fixedPairs.isEmpty())
        return false;
    for (const AxisData* axis : group->arrAxis) {
        const AxisLineData* line = axis->pLine;
        if (!line)
            continue;
        int counted = 0;
        AcGePoint3d firstSource, firstTarget;
        ForEachCrossingOn(line, fixedPairs, [&](int, const AcGePoint3d& source, const AcGePoint3d& target) {
            if (counted++ == 0) {
                firstSource = source;
                firstTarget = target;
                return true;
            }
            GetMatrix(firstSource, source, firstTarget, target, m);
            return false;
        });
        if (counted >= 2)
            return true;
    }
    return false;
}

bool CAdjustAxisGroupCal::GetEndCrossMoveMatrix(const AxisGroupData* group, const Pairs& fixedPairs,
                                                AcGeMatrix3d& m) {
    for (const AxisData* axis : group->arrAxis) {
        const AxisLineData* line = axis->pLine;
        if (!line)
            continue;
        AcGePoint3d cross;
        if (FindEndCross(line->ptStart, fixedPairs, cross)) {
            m = AcGeMatrix3d::translation(cross - line->ptStart);
            return true;
        }
        if (FindEndCross(line->ptEnd, fixedPairs, cross)) {
            m = AcGeMatrix3d::translation(cross - line->ptEnd);
            return true;
        }
    }
    return false;
}

bool CAdjustAxisGroupCal::GetLineCrossMoveMatrix(const AxisGroupData* group, const Pairs& fixedPairs,
                                                 AcGeMatrix3d& m) {
    for (const AxisData* axis : group->arrAxis) {
        const AxisLineData* line = axis->pLine;
        if (!line)
            continue;
        // The first fixed pair with a crossing on the line decides, by its last one.
        int decidingPair = -1;
        ForEachCrossingOn(line, fixedPairs,
                          [&](int pair, const AcGePoint3d& source, const AcGePoint3d& target) {
                              if (decidingPair >= 0 && pair != decidingPair)
                                  return false;
                              decidingPair = pair;
                              m = AcGeMatrix3d::translation(target - source);
                              return true;
                          });
        if (decidingPair >= 0)
            return true;
    }
    return false;
}

void CAdjustAxisGroupCal::GetMatrix(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& targetA,
                                    const AcGePoint3d& targetB, AcGeMatrix3d& m) {
    const AcGeVector3d t = targetA - a;
    m = AcGeMatrix3d::translation(t);
    const AcGePoint3d moved = b + t;
    const double zero = CAxisSet::Instance()->GetZeroTol();
    if (CGeoBasicCalc::IsEqualPoint2d(moved, targetB, zero))
        return;
    // Both targets at one point leave no direction to turn towards.
    if (CGeoBasicCalc::IsEqualPoint2d(targetA, targetB, zero))
        return;
    const double from = CXYAngleCal::Get2PIXAngle(targetA, moved, kAngleOpTol);
    const double to = CXYAngleCal::Get2PIXAngle(targetA, targetB, kAngleOpTol);
    m = AcGeMatrix3d::rotation(to - from, AcGeVector3d::kZAxis, targetA) * m;
}

bool CAdjustAxisGroupCal::FindEndCross(const AcGePoint3d& point, const Pairs& fixedPairs,
                                       AcGePoint3d& cross) {
    const double tol = PointTol();
    for (const AxisGroupPair* pair : fixedPairs) {
        if (!CGeoBasicCalc::IsPointInExtents2d(point, pair->pGroupA->extents, tol) ||
            !CGeoBasicCalc::IsPointInExtents2d(point, pair->pGroupB->extents, tol))
            continue;
        for (const AxisCrossData* c : pair->arrCross)
            if (CGeoBasicCalc::IsEqualPoint2d(c->ptCross, point, kOnCrossing)) {
                cross = CorrectedCrossing(c, point);
                return true;
            }
    }
    return false;
}

bool CAdjustAxisGroupCal::FindLineCross(const AcGeLineSeg3d& segment, const Pairs& fixedPairs,
                                        AcGePoint3d& cross) {
    if (fixedPairs.isEmpty())
        return false;
    const AcDbExtents box = BoxOf(segment.startPoint(), segment.endPoint());
    const double tol = PointTol();
    for (const AxisGroupPair* pair : fixedPairs) {
        if (CGeoBasicCalc::IsOutExtents2d(pair->pGroupA->extents, box, tol) ||
            CGeoBasicCalc::IsOutExtents2d(pair->pGroupB->extents, box, tol))
            continue;
        for (const AxisCrossData* c : pair->arrCross)
            if (CGeoBasicCalc::IsPointInExtents2d(c->ptCross, box, tol) &&
                segment.isOn(c->ptCross, kOnLineTol)) {
                cross = CorrectedCrossing(c, c->ptCross);
                return true;
            }
    }
    return false;
}

void CAdjustAxisGroupCal::TransformGroup(AxisGroupData* group, const AcGeMatrix3d& m) {
    for (AxisData* axis : group->arrAxis)
        if (axis->pLine)
            TransformLine(axis->pLine, m);
}

void CAdjustAxisGroupCal::TransformLine(AxisLineData* line, const AcGeMatrix3d& m) {
    line->ptStart.transformBy(m);
    line->ptEnd.transformBy(m);
    if (line->nType == AXIS_LINE_ARC)
        line->arc.transformBy(m);
    else
        line->segLine.set(line->ptStart, line->ptEnd);
    line->nAdjusted = 1;
}

void CAdjustAxisGroupCal::SetGroupFixed(AxisGroupData* group, int fixed) {
    group->nFixed = fixed;
    for (AxisData* axis : group->arrAxis)
        if (axis->pLine)
            axis->pLine->nFixed = fixed;
}
