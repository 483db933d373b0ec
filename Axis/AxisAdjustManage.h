#pragma once
// The grid correction that runs after the assembly while the adjust flag of
// CAxisSet is set. It gathers the straight axes into groups of parallel
// axes, pairs each group with one whose axes cross it, makes the axes of a
// group exactly parallel to its base axis (the second group of an
// orthogonal pair exactly perpendicular to the first), moves every axis to
// a whole-number distance from its base axis, places the other pairs and
// groups rigidly on the first pair (CAdjustAxisGroupCal), and finally
// undoes every move of an axis end beyond the largest snap move (5.0).
//
// What it leaves is in the correction fields of the axis lines: the current
// ends (ptStart, ptEnd, segLine), nAdjusted, nBaseLine, nGroup, nOrder,
// nIntPos and nFixed. Every straight axis line ends up in a numbered group,
// the axes no connected part of a pair took included (numbered after the
// unpaired groups), so that the records drawn from them read back. Nothing
// is reported.
//
// The steps are public for the tests; Adjust runs them in this order.

#include "Axis/AxisAdjustRecords.h"
#include "Axis/AxisRecords.h"

class CAxisAdjustManage {
public:
    virtual ~CAxisAdjustManage() = default;

    // The five axis lists (1 horizontal, 2 vertical, 3 oblique take part)
    // and the seven dimension lists. What the placement returned; false
    // when no pair was formed.
    static bool Adjust(KxArray<AxisData*>* axes, KxArray<DimensionData*>* dims);

    // The union of the members' axis-line extents becomes the group's.
    static void CalGroupExtents(AxisGroupData* group);
    // Each oblique axis joins the first group of its direction (within the
    // angle tolerance), else starts a new one.
    static void GroupOtherAxis(KxArray<AxisGroupData*>& groups, const KxArray<AxisData*>& oblique);
    static void SortGroupByAngle(KxArray<AxisGroupData*>& groups);
    // Pairs the groups present now; the groups of split-off pairs and the
    // leftover groups of a split are appended to groups. Unpaired are the
    // groups present at the start that found no partner, in list order.
    static void CreateGroupPairs(KxArray<AxisGroupData*>& groups, KxArray<AxisGroupPair*>& pairs,
                                 KxArray<AxisGroupData*>& unpaired);
    // At least 2 of g's axes, and at least half of them, cross an axis of h.
    static bool IsGroupCross(const AxisGroupData* g, const AxisGroupData* h);
    static void CreatePairCross(AxisGroupPair* pair);
    // Divides the pair into connected parts (crossings, and dimensions
    // within a group, connect); the first part stays, every other becomes a
    // new pair appended to pairs, its groups to groups; the axes no part
    // took form leftover groups, appended to groups and to leftovers.
    static void SplitPair(AxisGroupPair* pair, KxArray<AxisGroupPair*>& pairs,
                          KxArray<AxisGroupData*>& groups, KxArray<AxisGroupData*>& leftovers);
    // The base crossing (both axes bubbled at both ends first, then at one
    // end each, then the first), and from it both groups' bases.
    static bool SetPairBase(AxisGroupPair* pair);
    static bool CalPairIntPos(AxisGroupPair* pair);
    static void SetPairFixed(AxisGroupPair* pair);
    // Orders the axes along the measuring line, gives each its whole
    // position (along dimension chains from the base axis, else from the
    // measured spacing) and moves it there; false for fewer than 2 axes.
    static bool CalGroupIntPos(AxisGroupData* group);
    // Moves the line exactly parallel to the base line at its whole
    // position, when neither end then lies more than 5.0 from where it was
    // drawn; true when it moved.
    static bool AdjustLineToIntPos(const AcGeLine3d& baseLine, const AcGeVector3d& unit, AxisLineData* line);
    // Undoes the moves of the group's lines that took an end more than 5.0
    // from where it was drawn; clears nAdjusted of lines that did not move.
    static void CheckGroupAdjust(AxisGroupData* group);

private:
    CAxisAdjustManage() = default;
};
