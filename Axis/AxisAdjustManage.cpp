/*
 * Sorts drawn axes into groups of like direction, pairs the groups that cross, and gives the axes
 * of a group whole-number distances from a base axis. Adjust runs the stages in a fixed order:
 * pairing needs groups sorted by angle, splitting needs the crossings, and positions need the base
 * that SetPairBase chooses. AdjustLineToIntPos moves the ends first, then CAdjustAxisGroupCal
 * works on the pairs and unpaired groups with the dimensions, and CheckGroupAdjust judges the
 * result line by line. The gathered ends (ptOrgStart, ptOrgEnd, segOrg) are only read here and
 * serve as the reference throughout.
 */
#include "Axis/AxisAdjustManage.h"

#include "Axis/AdjustAxis.h"
#include "Axis/AdjustAxisGroupCal.h"
#include "Axis/AxisSet.h"
#include "geometry/BoxIndex.h"
#include "geometry/SelectionSort.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_set>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Handed to the folded-angle operation.
constexpr double kAngleOpTol = 1e-4;
// Extents of axis lines and groups that lie no farther apart than this meet.
constexpr double kExtentsTol = 0.1;

AxisLineData* LineOf(const AxisData* axis) {
    return axis ? axis->pLine : nullptr;
}

// The crossing of two straight axes as gathered.
bool SegOrgCross(const AxisLineData* a, const AxisLineData* b, AcGePoint3d& at) {
    if (!a || !b || CGeoBasicCalc::IsOutExtents2d(a->extents, b->extents, kExtentsTol))
        return false;
    return a->segOrg.intersectWith(b->segOrg, at);
}

// The axes of h by the extents of their lines, for the crossing tests.
kx::BoxIndex IndexOf(const AxisGroupData* h) {
    std::vector<AcDbExtents> boxes;
    boxes.reserve(static_cast<std::size_t>(h->arrAxis.length()));
    // An axis without a line still gets a box, an empty one, so that the numbers the index returns
    // remain positions in arrAxis.
    for (const AxisData* axis : h->arrAxis)
        boxes.push_back(axis->pLine ? axis->pLine->extents : AcDbExtents());
    return kx::BoxIndex(boxes);
}

// The perpendicular of (x, y, 0) in the plan.
AcGeVector3d Perp(const AcGeVector3d& v) {
    return AcGeVector3d(-v.y, v.x, 0);
}

AcGeVector3d DirectionOf(const AxisLineData* line) {
    return line->segOrg.endPoint() - line->segOrg.startPoint();
}

void SetLineGroup(AxisGroupData* group, std::int16_t number) {
    for (AxisData* axis : group->arrAxis)
        if (axis->pLine)
            axis->pLine->nGroup = number;
}

// A part of a pair as the split grows it.
struct Part {
    KxArray<AxisData*> axesA{0, 8};
    KxArray<AxisData*> axesB{0, 8};
    KxArray<AxisCrossData*> crosses{0, 8};
};

// Moves the axis from the remaining ones to `to` when it is still there.
void Take(AxisData* axis, std::unordered_set<AxisData*>& remaining, KxArray<AxisData*>& to) {
    // Erasing is also the visited mark: a second call for the same axis finds nothing, so an axis
    // enters at most one part and the walk in SplitPair ends even where crossings or dimensions
    // form loops.
    if (remaining.erase(axis))
        to.append(axis);
}

// Every axis tied by a dimension to one of `from` that still remains.
void TakeDimensioned(const KxArray<AxisData*>& from, std::unordered_set<AxisData*>& remaining,
                     KxArray<AxisData*>& to) {
    for (const AxisData* axis : from)
        for (const DimensionData* dim : axis->arrDimension) {
            for (AxisData* other : dim->arrAxisA)
                Take(other, remaining, to);
            for (AxisData* other : dim->arrAxisB)
                Take(other, remaining, to);
        }
}

// The axes of the group that remain, in the group's order.
KxArray<AxisData*> Remaining(const AxisGroupData* group, const std::unordered_set<AxisData*>& remaining) {
    KxArray<AxisData*> out(0, 8);
    for (AxisData* axis : group->arrAxis)
        if (remaining.count(axis))
            out.append(axis);
    return out;
}

AxisGroupData* NewGroup(double angle, const KxArray<AxisData*>& axes) {
    auto* group = new AxisGroupData;
    group->dAngle = angle;
    group->arrAxis = axes;
    CAxisAdjustManage::CalGroupExtents(group);
    return group;
}

// The group's base set up on the axis at index: the base point, the
// direction of its gathered segment and the measuring line across it.
void SetGroupBase(AxisGroupData* group, int index, const AcGePoint3d& base, const AcGeVector3d& direction,
                  const AcGeVector3d& measure) {
    group->nBaseIndex = index;
    group->ptBase = base;
    group->vecDir = direction;
    group->lineMeasure.set(base, measure);
}

bool BubbledBothEnds(const AxisData* axis) {
    return axis->pStartSymbol && axis->pEndSymbol;
}

// The position of the point along the measuring line's main axis.
double Coordinate(const AcGePoint3d& p, int c) {
    return c == 0 ? p.x : p.y;
}

} // namespace

namespace kx::axis {

double GroupAngle(const AcGeLineSeg3d& segment) {
    double a = CXYAngleCal::GetPIXAngle(segment, kAngleOpTol);
    // Directions just below pi and just above 0 are nearly the same line, but their angles would
    // compare as far apart. With an angle tolerance of 0.02, an angle of 3.135 lies 0.0066 from pi
    // and becomes 0, while 3.12 lies 0.0216 away and stays.
    if (a > kPi / 2 && kPi - a < CAxisSet::Instance()->GetAngleTol() / 2)
        a = 0.0;
    return a;
}

AcDbExtents AxisExtents(const KxArray<AxisData*>& axes) {
    AcDbExtents extents;
    for (const AxisData* axis : axes)
        if (axis->pLine && axis->pLine->extents.isValidExtents())
            extents.addExt(axis->pLine->extents);
    return extents;
}

std::int32_t TruncInt32(double value) {
    // Only NaN differs from itself, and it gives 0. Other values are clamped before the cast,
    // because converting a double outside the integer's range is undefined. The cut is toward
    // zero, so 3600.8 gives 3600 and -3000.3 gives -3000; callers that want rounding add or
    // subtract 0.5 first.
    if (!(value == value))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(value < lo ? lo : value > hi ? hi : value));
}

} // namespace kx::axis

bool CAxisAdjustManage::Adjust(KxArray<AxisData*>* axes, KxArray<DimensionData*>* dims) {
    KxArray<AxisGroupData*> groups(0, 8);
    // The two main directions get exact angles whatever their lines measure. They come before
    // GroupOtherAxis so that an oblique axis within tolerance joins them instead of founding a
    // near-duplicate group.
    if (!axes[AXIS_LINE_HORIZONTAL].isEmpty())
        groups.append(NewGroup(0.0, axes[AXIS_LINE_HORIZONTAL]));
    if (!axes[AXIS_LINE_VERTICAL].isEmpty())
        groups.append(NewGroup(kPi / 2, axes[AXIS_LINE_VERTICAL]));
    GroupOtherAxis(groups, axes[AXIS_LINE_OBLIQUE]);
    SortGroupByAngle(groups);

    // SplitPair appends its groups behind these, so the count taken now tells later which ones
    // came from a split.
    const int initial = groups.length();
    KxArray<AxisGroupPair*> pairs(0, 8);
    KxArray<AxisGroupData*> unpaired(0, 8);
    CreateGroupPairs(groups, pairs, unpaired);

    // Pairs are numbered first, two numbers each, then the unpaired groups, then the leftovers of
    // splits: two pairs and one unpaired group get 0 and 1, 2 and 3, and 4. The first pair must
    // hold 0 and 1, because CAxisAdjustDataEx finds its base crossing in the two lowest groups.
    std::int16_t k = 0;
    for (AxisGroupPair* pair : pairs) {
        SetLineGroup(pair->pGroupA, k);
        SetLineGroup(pair->pGroupB, static_cast<std::int16_t>(k + 1));
        k = static_cast<std::int16_t>(k + 2);
        SetPairBase(pair);
        CalPairIntPos(pair);
    }
    if (!pairs.isEmpty()) {
        AxisGroupPair* first = pairs[0];
        SetPairFixed(first);
        // CalGroupIntPos has re-sorted the axes and updated nBaseIndex by now, so the index points
        // at the base axis in the new order. Other pairs stay unmarked; one crossing fixes the
        // whole grid when it is read back.
        for (AxisGroupData* group : {first->pGroupA, first->pGroupB})
            if (group->nBaseIndex >= 0 && group->nBaseIndex < group->arrAxis.length())
                if (AxisLineData* base = LineOf(group->arrAxis[group->nBaseIndex]))
                    base->nBaseLine = 1;
    }
    for (AxisGroupData* group : unpaired) {
        SetLineGroup(group, k);
        k = static_cast<std::int16_t>(k + 1);
        if (group->arrAxis.length() < 2)
            continue;
        const AxisLineData* first = LineOf(group->arrAxis[0]);
        if (!first)
            continue;
        const AcGeVector3d dir = DirectionOf(first);
        SetGroupBase(group, 0, first->ptOrgStart, dir, Perp(dir));
        CalGroupIntPos(group);
    }
    // The axes no connected part of a pair took stay as drawn, but get a
    // group of their own: left in group 0 they would be read back as
    // members of the first pair's first group, which they need not be
    // parallel to, and the whole grid would read as none.
    for (int i = initial; i < groups.length(); ++i) {
        AxisGroupData* group = groups[i];
        bool paired = false;
        for (const AxisGroupPair* pair : pairs)
            paired = paired || pair->pGroupA == group || pair->pGroupB == group;
        if (paired)
            continue;
        SetLineGroup(group, k);
        k = static_cast<std::int16_t>(k + 1);
    }

    const bool placed = CAdjustAxisGroupCal::Cal(pairs, unpaired, dims);
    // The list holds each group object once, with split and leftover ones included, while the
    // pairs and the unpaired list only point at them. So this loop reaches every group, and the
    // unpaired list needs no deletion of its own below.
    if (placed)
        for (AxisGroupData* group : groups)
            CheckGroupAdjust(group);
    pairs.DeleteAll();
    groups.DeleteAll();
    return placed;
}

void CAxisAdjustManage::CalGroupExtents(AxisGroupData* group) {
    group->extents = kx::axis::AxisExtents(group->arrAxis);
}

void CAxisAdjustManage::GroupOtherAxis(KxArray<AxisGroupData*>& groups, const KxArray<AxisData*>& oblique) {
    const double tol = CAxisSet::Instance()->GetAngleTol();
    for (AxisData* axis : oblique) {
        const AxisLineData* line = LineOf(axis);
        if (!line)
            continue;
        const double a = kx::axis::GroupAngle(line->segOrg);
        AxisGroupData* into = nullptr;
        // The first group within tolerance takes the axis, and a group's angle stays that of its
        // founder. With a tolerance of 0.02 and a group at 0.785, an axis at 0.80 joins it, while
        // one at 0.81 founds a new group even though it is near the axis at 0.80.
        for (AxisGroupData* group : groups)
            if (std::fabs(a - group->dAngle) < tol) {
                into = group;
                break;
            }
        if (!into) {
            into = new AxisGroupData;
            into->dAngle = a;
            groups.append(into);
        }
        into->arrAxis.append(axis);
        if (line->extents.isValidExtents())
            into->extents.addExt(line->extents);
    }
}

void CAxisAdjustManage::SortGroupByAngle(KxArray<AxisGroupData*>& groups) {
    kx::SelectionSortBy(groups, [](const AxisGroupData* g) { return g->dAngle; });
}

void CAxisAdjustManage::CreateGroupPairs(KxArray<AxisGroupData*>& groups, KxArray<AxisGroupPair*>& pairs,
                                         KxArray<AxisGroupData*>& unpaired) {
    const double tol = CAxisSet::Instance()->GetAngleTol();
    // The count and the used flags cover the groups present at entry. SplitPair appends to the
    // list during the loop, and those additions are already paired or left over, so they must not
    // be tried again.
    const int n = groups.length();
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    KxArray<AxisGroupData*> leftovers(0, 8);
    for (int gi = 0; gi < n; ++gi) {
        AxisGroupData* g = groups[gi];
        if (used[static_cast<std::size_t>(gi)] || g->arrAxis.length() < 2)
            continue;
        // Groups ascend by angle, so searching only the later ones tests each couple once, and the
        // ideal partner lies a quarter turn further on. For g at 0 with later groups at 0.8 and
        // pi/2, the deviations are 0.77 and 0, so the group at pi/2 is tried first.
        const double wanted = g->dAngle + kPi / 2;
        struct Candidate {
            int index;
            double deviation;
        };
        AcArray<Candidate> candidates;
        for (int hi = gi + 1; hi < n; ++hi) {
            const AxisGroupData* h = groups[hi];
            if (used[static_cast<std::size_t>(hi)] || h->arrAxis.length() < 2 ||
                CGeoBasicCalc::IsOutExtents2d(g->extents, h->extents, kExtentsTol))
                continue;
            candidates.append(Candidate{hi, std::fabs(wanted - h->dAngle)});
        }
        kx::SelectionSortBy(candidates, [](const Candidate& c) { return c.deviation; });
        for (int ci = 0; ci < candidates.length(); ++ci) {
            AxisGroupData* h = groups[candidates[ci].index];
            if (!IsGroupCross(g, h))
                continue;
            used[static_cast<std::size_t>(gi)] = true;
            used[static_cast<std::size_t>(candidates[ci].index)] = true;
            auto* pair = new AxisGroupPair;
            pair->pGroupA = g;
            pair->pGroupB = h;
            pair->dAngleDiff = h->dAngle - g->dAngle;
            // Set only when the candidate nearest to a right angle was itself accepted and lies
            // within tolerance. SetPairBase then derives the direction of B from A instead of from
            // B's own line.
            pair->bOrtho = ci == 0 && candidates[ci].deviation < tol;
            pairs.append(pair);
            CreatePairCross(pair);
            SplitPair(pair, pairs, groups, leftovers);
            break;
        }
    }
    for (int gi = 0; gi < n; ++gi)
        if (!used[static_cast<std::size_t>(gi)])
            unpaired.append(groups[gi]);
}

bool CAxisAdjustManage::IsGroupCross(const AxisGroupData* g, const AxisGroupData* h) {
    const kx::BoxIndex index = IndexOf(h);
    std::vector<int> near;
    int crossing = 0;
    for (const AxisData* a : g->arrAxis) {
        const AxisLineData* la = LineOf(a);
        if (!la)
            continue;
        index.Near(la->extents, kExtentsTol, near);
        AcGePoint3d at;
        for (int j : near)
            if (SegOrgCross(la, LineOf(h->arrAxis[j]), at)) {
                ++crossing;
                break;
            }
    }
    // Each axis of g counts once, however many axes of h it crosses; the axes of h are not
    // counted. The half is a whole-number division: with 5 axes in g two crossing ones are enough,
    // with 8 it takes four, and with 2 or 3 the fixed minimum of two decides.
    return crossing >= 2 && crossing >= g->arrAxis.length() / 2;
}

void CAxisAdjustManage::CreatePairCross(AxisGroupPair* pair) {
    const AxisGroupData* a = pair->pGroupA;
    const AxisGroupData* b = pair->pGroupB;
    const kx::BoxIndex index = IndexOf(b);
    std::vector<int> near;
    for (int i = 0; i < a->arrAxis.length(); ++i) {
        const AxisLineData* la = LineOf(a->arrAxis[i]);
        if (!la)
            continue;
        index.Near(la->extents, kExtentsTol, near);
        for (int j : near) {
            AcGePoint3d at;
            if (!SegOrgCross(la, LineOf(b->arrAxis[j]), at))
                continue;
            auto* cross = new AxisCrossData;
            cross->nIndexA = i;
            cross->nIndexB = j;
            cross->pAxisA = a->arrAxis[i];
            cross->pAxisB = b->arrAxis[j];
            cross->ptCross = at;
            pair->arrCross.append(cross);
        }
    }
}

// Splits the pair into connected parts: axes belong together when a crossing or a dimension links
// them, directly or through others. Take a1, a2, a3 against b1, b2, b3 with the crossings a1-b1,
// a2-b1, a3-b2 and no dimensions. The walk starts at the last crossing and finds the part a3, b2;
// the next seed, a2-b1, brings in a1 through b1; b3 is left over. The pair passed in keeps the
// first part found, here a3 and b2, and CreatePairCross must have filled its crossings before.
void CAxisAdjustManage::SplitPair(AxisGroupPair* pair, KxArray<AxisGroupPair*>& pairs,
                                  KxArray<AxisGroupData*>& groups, KxArray<AxisGroupData*>& leftovers) {
    if (pair->arrCross.length() < 2)
        return;
    AxisGroupData* groupA = pair->pGroupA;
    AxisGroupData* groupB = pair->pGroupB;
    std::unordered_set<AxisData*> remainA(groupA->arrAxis.begin(), groupA->arrAxis.end());
    std::unordered_set<AxisData*> remainB(groupB->arrAxis.begin(), groupB->arrAxis.end());
    std::vector<AxisCrossData*> stack(pair->arrCross.begin(), pair->arrCross.end());
    std::vector<Part> parts;
    while (!stack.empty()) {
        Part part;
        // No crossing still on the stack touches a finished part, because collect has removed all
        // those on its axes. So a seed brings one new axis from each side, and no part has an
        // empty side.
        AxisCrossData* seed = stack.back();
        stack.pop_back();
        part.crosses.append(seed);
        KxArray<AxisData*> newA(0, 8), newB(0, 8);
        Take(seed->pAxisA, remainA, newA);
        Take(seed->pAxisB, remainB, newB);
        while (!newA.isEmpty() || !newB.isEmpty()) {
            KxArray<AxisCrossData*> found(0, 8);
            // The crossings on either list's axes leave the stack, scanned from its end.
            const auto collect = [&](const KxArray<AxisData*>& from, bool sideA) {
                const std::unordered_set<const AxisData*> on(from.begin(), from.end());
                // Going from the end, an erase shifts only entries that were already looked at, so
                // none is skipped.
                for (std::size_t s = stack.size(); s-- > 0;)
                    if (on.count(sideA ? stack[s]->pAxisA : stack[s]->pAxisB)) {
                        found.append(stack[s]);
                        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(s));
                    }
            };
            if (!newA.isEmpty()) {
                collect(newA, true);
                part.axesA.append(newA);
                KxArray<AxisData*> held(0, 8);
                TakeDimensioned(newA, remainA, held);
                newA = held;
            }
            if (!newB.isEmpty()) {
                collect(newB, false);
                part.axesB.append(newB);
                KxArray<AxisData*> held(0, 8);
                TakeDimensioned(newB, remainB, held);
                newB = held;
            }
            for (AxisCrossData* cross : found) {
                Take(cross->pAxisA, remainA, newA);
                Take(cross->pAxisB, remainB, newB);
                part.crosses.append(cross);
            }
        }
        parts.push_back(std::move(part));
    }

    // The axes no part took, in the order of their groups, before the first
    // part narrows them.
    const KxArray<AxisData*> leftA = Remaining(groupA, remainA);
    const KxArray<AxisData*> leftB = Remaining(groupB, remainB);

    // The first part stays in the pair.
    const Part& first = parts.front();
    // When the part holds the whole group, the list is left in its own order. Otherwise it takes
    // the order of the walk, which CalGroupIntPos later replaces by the order along the measuring
    // line, and the old base index no longer applies.
    if (first.axesA.length() < groupA->arrAxis.length()) {
        groupA->arrAxis = first.axesA;
        CalGroupExtents(groupA);
        groupA->nBaseIndex = 0;
    }
    if (first.axesB.length() < groupB->arrAxis.length()) {
        groupB->arrAxis = first.axesB;
        CalGroupExtents(groupB);
        groupB->nBaseIndex = 0;
    }
    if (first.crosses.length() < pair->arrCross.length())
        pair->arrCross = first.crosses;
    // Every later part becomes a pair of its own; each crossing record
    // belongs to exactly one pair.
    for (std::size_t p = 1; p < parts.size(); ++p) {
        auto* split = new AxisGroupPair;
        split->bOrtho = pair->bOrtho;
        split->bReserved1 = pair->bReserved1;
        split->bReserved2 = pair->bReserved2;
        split->dAngleDiff = pair->dAngleDiff;
        split->pGroupA = NewGroup(groupA->dAngle, parts[p].axesA);
        split->pGroupB = NewGroup(groupB->dAngle, parts[p].axesB);
        split->arrCross = parts[p].crosses;
        groups.append(split->pGroupA);
        groups.append(split->pGroupB);
        pairs.append(split);
    }
    if (!leftA.isEmpty()) {
        AxisGroupData* leftover = NewGroup(groupA->dAngle, leftA);
        groups.append(leftover);
        leftovers.append(leftover);
    }
    if (!leftB.isEmpty()) {
        AxisGroupData* leftover = NewGroup(groupB->dAngle, leftB);
        groups.append(leftover);
        leftovers.append(leftover);
    }
}

bool CAxisAdjustManage::SetPairBase(AxisGroupPair* pair) {
    AxisGroupData* a = pair->pGroupA;
    AxisGroupData* b = pair->pGroupB;
    const auto setUp = [&](int indexA, int indexB, const AcGePoint3d& at) {
        const AcGeVector3d dirA = DirectionOf(LineOf(a->arrAxis[indexA]));
        SetGroupBase(a, indexA, at, dirA, Perp(dirA));
        // For a square pair B gets the exact perpendicular of A's base axis, so a small drawing
        // error in B's own line does not enter the grid. B is then measured along A, and A along
        // B. An oblique pair keeps both drawn directions, each measured across itself.
        if (pair->bOrtho) {
            SetGroupBase(b, indexB, at, Perp(dirA), dirA);
        } else {
            const AcGeVector3d dirB = DirectionOf(LineOf(b->arrAxis[indexB]));
            SetGroupBase(b, indexB, at, dirB, Perp(dirB));
        }
    };
    if (!pair->arrCross.isEmpty()) {
        // The base crossing is chosen in three steps: the first whose axes both have symbols at
        // both ends, then the first whose axes both have some symbol, then simply the first
        // recorded one.
        const AxisCrossData* base = nullptr;
        for (const AxisCrossData* c : pair->arrCross)
            if (BubbledBothEnds(c->pAxisA) && BubbledBothEnds(c->pAxisB)) {
                base = c;
                break;
            }
        if (!base)
            for (const AxisCrossData* c : pair->arrCross)
                if (c->pAxisA->HasSymbol() && c->pAxisB->HasSymbol()) {
                    base = c;
                    break;
                }
        if (!base)
            base = pair->arrCross[0];
        // Looked up by pointer, because the indexes in the crossing record date from before
        // SplitPair and may no longer fit the lists.
        const int indexA = a->arrAxis.find(base->pAxisA);
        const int indexB = b->arrAxis.find(base->pAxisB);
        if (indexA < 0 || indexB < 0)
            return false;
        setUp(indexA, indexB, base->ptCross);
        return true;
    }
    for (int i = 0; i < a->arrAxis.length(); ++i)
        for (int j = 0; j < b->arrAxis.length(); ++j) {
            const AxisLineData* la = LineOf(a->arrAxis[i]);
            const AxisLineData* lb = LineOf(b->arrAxis[j]);
            AcGePoint3d at;
            if (la && lb && la->segOrg.intersectWith(lb->segOrg, at)) {
                setUp(i, j, at);
                return true;
            }
        }
    return false;
}

bool CAxisAdjustManage::CalPairIntPos(AxisGroupPair* pair) {
    CalGroupIntPos(pair->pGroupA);
    CalGroupIntPos(pair->pGroupB);
    return true;
}

void CAxisAdjustManage::SetPairFixed(AxisGroupPair* pair) {
    CAdjustAxisGroupCal::SetGroupFixed(pair->pGroupA, 1);
    CAdjustAxisGroupCal::SetGroupFixed(pair->pGroupB, 1);
}

bool CAxisAdjustManage::CalGroupIntPos(AxisGroupData* group) {
    KxArray<AxisData*>& axes = group->arrAxis;
    const int n = axes.length();
    if (n < 2)
        return false;
    for (const AxisData* axis : axes)
        if (!axis->pLine)
            return false;
    std::vector<AcGePoint3d> stations(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const AxisLineData* line = axes[i]->pLine;
        AcGePoint3d at;
        // The axis is taken as an endless line here, so one that stops short of the measuring line
        // still gets a station. One that has no intersection takes the station of the axis before
        // it, which makes their distance 0.
        if (group->lineMeasure.intersectWith(AcGeLine3d(line->ptOrgStart, line->ptOrgEnd), at))
            stations[static_cast<std::size_t>(i)] = at;
        else
            stations[static_cast<std::size_t>(i)] =
                i > 0 ? stations[static_cast<std::size_t>(i - 1)] : AcGePoint3d();
    }
    const int baseIndex = group->nBaseIndex >= 0 && group->nBaseIndex < n ? group->nBaseIndex : 0;
    AxisData* base = axes[baseIndex];
    const AcGeVector3d d = group->lineMeasure.direction();
    const int c = CGeoBasicCalc::GetXY(d);

    // The stations and the axes sorted together along the measuring line.
    AcArray<int> order;
    for (int i = 0; i < n; ++i)
        order.append(i);
    kx::SelectionSortBy(order, [&](int i) { return Coordinate(stations[static_cast<std::size_t>(i)], c); });
    // The sort runs by rising coordinate, so a measuring line that points the negative way needs
    // the reverse. With direction (-1, 0), stations at x = 0, 3600 and 7200 end up as 7200, 3600,
    // 0, and positions grow along the direction.
    if ((c == 0 ? d.x : d.y) < 0)
        for (int i = 0, j = n - 1; i < j; ++i, --j)
            order.swap(i, j);
    KxArray<AxisData*> sorted(n, 8);
    std::vector<AcGePoint3d> at(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        sorted.append(axes[order[i]]);
        at[static_cast<std::size_t>(i)] = stations[static_cast<std::size_t>(order[i])];
    }
    axes = sorted;

    const int b = axes.find(base);
    group->nBaseIndex = b;
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    base->pLine->nIntPos = 0;
    done[static_cast<std::size_t>(b)] = true;
    // Dimensions come before measured distances. An axis marked in done keeps its position in the
    // two loops below, yet still serves as the neighbour from which the next one is measured.
    for (const DimensionData* dim : base->arrDimension)
        CAdjustAxis::CalDimIntPos(axes, b, dim, done);
    // Works outward from the base, each axis from its neighbour's whole position, so spacings are
    // rounded one by one. The half is subtracted here and added in the loop below because
    // TruncInt32 cuts toward zero: 2999.8 below the base gives -3000.3 and so -3000; 3600.3 above
    // it gives 3600.8 and so 3600, and a further 1500.2 gives 5100.7 and so 5100.
    for (int i = b - 1; i >= 0; --i)
        if (!done[static_cast<std::size_t>(i)])
            axes[i]->pLine->nIntPos = kx::axis::TruncInt32(
                axes[i + 1]->pLine->nIntPos -
                at[static_cast<std::size_t>(i)].distanceTo(at[static_cast<std::size_t>(i + 1)]) - 0.5);
    for (int i = b + 1; i < n; ++i)
        if (!done[static_cast<std::size_t>(i)])
            axes[i]->pLine->nIntPos = kx::axis::TruncInt32(
                axes[i - 1]->pLine->nIntPos +
                at[static_cast<std::size_t>(i)].distanceTo(at[static_cast<std::size_t>(i - 1)]) + 0.5);

    const AcGeLine3d baseLine(group->ptBase, group->vecDir);
    const AcGeVector3d unit = AcGeVector3d(d).normalize();
    for (int i = 0; i < n; ++i) {
        axes[i]->pLine->nOrder = static_cast<std::int16_t>(i);
        AdjustLineToIntPos(baseLine, unit, axes[i]->pLine);
    }
    return true;
}

// Puts the line parallel to the base line at exactly nIntPos units, keeping the place of its ends
// along the axis. Each end is carried along the unit vector onto the base line and from there out
// by the full position. With the base on y = 0, unit (0, 1) and position 3600, an end at (200,
// 3599.7) meets the base at (200, 0) and becomes (200, 3600). Position 0 returns early, since a
// zero vector gives no line to intersect.
bool CAxisAdjustManage::AdjustLineToIntPos(const AcGeLine3d& baseLine, const AcGeVector3d& unit,
                                           AxisLineData* line) {
    const std::int32_t p = line->nIntPos;
    if (p == 0)
        return false;
    const AcGeVector3d v = unit * static_cast<double>(p);
    AcGePoint3d start, end;
    if (!baseLine.intersectWith(AcGeLine3d(line->ptStart, v), start) ||
        !baseLine.intersectWith(AcGeLine3d(line->ptEnd, v), end))
        return false;
    start += v;
    end += v;
    const CAxisSet* set = CAxisSet::Instance();
    if (CGeoBasicCalc::IsEqualPoint2d(start, line->ptStart, set->GetZeroTol()) &&
        CGeoBasicCalc::IsEqualPoint2d(end, line->ptEnd, set->GetZeroTol()))
        return false;
    // Measured from the gathered ends, not the current ones, so repeated moves cannot add up
    // beyond the limit. If either end would go too far, neither is moved, which keeps the line
    // from being turned.
    if (!CGeoBasicCalc::IsEqualPoint2d(start, line->ptOrgStart, set->GetMaxAdjustDist()) ||
        !CGeoBasicCalc::IsEqualPoint2d(end, line->ptOrgEnd, set->GetMaxAdjustDist()))
        return false;
    line->ptStart = start;
    line->ptEnd = end;
    line->segLine.set(start, end);
    line->nAdjusted = 1;
    return true;
}

// Judges the ends as they stand after CAdjustAxisGroupCal has run, which the check in
// AdjustLineToIntPos could not foresee. A line too far from its gathered ends goes back to them
// whole, segment included. One that ended up where it began only loses its mark, so nAdjusted
// stays 1 just for lines with a real move within the limit.
void CAxisAdjustManage::CheckGroupAdjust(AxisGroupData* group) {
    const CAxisSet* set = CAxisSet::Instance();
    for (AxisData* axis : group->arrAxis) {
        AxisLineData* line = axis->pLine;
        if (!line || line->nAdjusted != 1)
            continue;
        if (!CGeoBasicCalc::IsEqualPoint2d(line->ptStart, line->ptOrgStart, set->GetMaxAdjustDist()) ||
            !CGeoBasicCalc::IsEqualPoint2d(line->ptEnd, line->ptOrgEnd, set->GetMaxAdjustDist())) {
            line->nAdjusted = 0;
            line->ptStart = line->ptOrgStart;
            line->ptEnd = line->ptOrgEnd;
            line->segLine.set(line->ptOrgStart, line->ptOrgEnd);
        } else if (CGeoBasicCalc::IsEqualPoint2d(line->ptStart, line->ptOrgStart, set->GetZeroTol()) &&
                   CGeoBasicCalc::IsEqualPoint2d(line->ptEnd, line->ptOrgEnd, set->GetZeroTol())) {
            line->nAdjusted = 0;
        }
    }
}
