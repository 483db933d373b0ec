#pragma once
// The placement of the dependent groups of a grid correction: once every
// pair and unpaired group is regular in itself and the first pair is fixed,
// each other pair (both its groups together) or group is moved as a rigid
// body, by a translation or a translation with a turn, so that its axis
// lines meet lines and crossings already fixed, and is fixed in turn. Ten
// rules are tried in order, again and again, until none places anything:
//
//  1 both ends of a line chained to fixed lines
//  2 one end chained, the other at a fixed crossing
//  3 one end chained, a fixed crossing on the line
//  4 both ends at fixed crossings
//  5 one end at a fixed crossing, another fixed crossing on the line
//  6 two fixed crossings on the line
//  7 one end chained (translation only)
//  8 one end at a fixed crossing (translation only)
//  9 a fixed crossing on the line (translation only)
// 10 places nothing
//
// Each rule visits the pending pairs from the last to the first, then the
// pending groups likewise; a test looks at a group's lines in order and
// uses the first that qualifies. A corrected crossing is where the current
// segments of its two axes cross.

#include "Axis/AxisAdjustRecords.h"

#include "ge/AcGeMatrix3d.h"

class CAdjustAxisGroupCal {
public:
    virtual ~CAdjustAxisGroupCal() = default;

    using Pairs = KxArray<AxisGroupPair*>;
    using Groups = KxArray<AxisGroupData*>;

    // True when any rule placed anything, or at once for a single pair and
    // no unpaired group; false without a pair. The dimension lists are not
    // read.
    static bool Cal(const Pairs& pairs, const Groups& unpaired, KxArray<DimensionData*>* dims = nullptr);

    // The rules: (fixed pairs, fixed groups, pending pairs, pending groups);
    // true when one placed at least one item.
    static bool AdjustByBothLink(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                                 Groups& pendingGroups);
    static bool AdjustByLinkAndEndCross(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                                        Groups& pendingGroups);
    static bool AdjustByLinkAndLineCross(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                                         Groups& pendingGroups);
    static bool AdjustByTwoEndCross(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                                    Groups& pendingGroups);
    static bool AdjustByEndAndLineCross(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                                        Groups& pendingGroups);
    static bool AdjustByTwoLineCross(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                                     Groups& pendingGroups);
    static bool MoveByLink(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                           Groups& pendingGroups);
    static bool MoveByEndCross(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                               Groups& pendingGroups);
    static bool MoveByLineCross(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                                Groups& pendingGroups);
    static bool AdjustByOther(Pairs& fixedPairs, Groups& fixedGroups, Pairs& pendingPairs,
                              Groups& pendingGroups);

    // The tests on one group: the index of the member that qualifies, or
    // -1, and the transform that places the group.
    static int GetBothLinkMatrix(const AxisGroupData* group, AcGeMatrix3d& m);
    static int GetLinkMoveMatrix(const AxisGroupData* group, AcGeMatrix3d& m);
    static bool GetLinkEndCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs, AcGeMatrix3d& m);
    static bool GetLinkLineCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs, AcGeMatrix3d& m);
    static bool GetTwoEndCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs, AcGeMatrix3d& m);
    static bool GetEndLineCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs, AcGeMatrix3d& m);
    static bool GetTwoLineCrossMatrix(const AxisGroupData* group, const Pairs& fixedPairs, AcGeMatrix3d& m);
    static bool GetEndCrossMoveMatrix(const AxisGroupData* group, const Pairs& fixedPairs, AcGeMatrix3d& m);
    static bool GetLineCrossMoveMatrix(const AxisGroupData* group, const Pairs& fixedPairs, AcGeMatrix3d& m);

    // The transform that takes a to A and turns the line from A through the
    // moved b towards B; the translation alone when the moved b lands on B,
    // or when A and B coincide (the turn would have no direction).
    static void GetMatrix(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& targetA,
                          const AcGePoint3d& targetB, AcGeMatrix3d& m);
    // The corrected crossing of the first fixed crossing within 0.1 of the
    // point (the point lying in both groups' extents).
    static bool FindEndCross(const AcGePoint3d& point, const Pairs& fixedPairs, AcGePoint3d& cross);
    // The corrected crossing of the first fixed crossing on the segment.
    static bool FindLineCross(const AcGeLineSeg3d& segment, const Pairs& fixedPairs, AcGePoint3d& cross);
    static void TransformGroup(AxisGroupData* group, const AcGeMatrix3d& m);
    static void TransformLine(AxisLineData* line, const AcGeMatrix3d& m);
    static void SetGroupFixed(AxisGroupData* group, int fixed);

private:
    CAdjustAxisGroupCal() = default;
};
