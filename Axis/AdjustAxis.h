#pragma once
// The dimension-chain rules of the grid correction: whole positions carried
// from an axis whose position is known along the dimensions that tie it to
// the other axes of its group.

#include "Axis/AxisRecords.h"

#include <vector>

class CAdjustAxis {
public:
    virtual ~CAdjustAxis() = default;

    // From axis k (its nIntPos known) along the dimension, depth first: an
    // axis of the group tied to the dimension gets k's position when it is
    // on k's side of it, else k's position minus (before k) or plus (after
    // k) the dimension's value rounded; each axis reached is marked done
    // and its own dimensions are followed at once.
    static void CalDimIntPos(const KxArray<AxisData*>& axes, int k, const DimensionData* dim,
                             std::vector<bool>& done);
    // Whether the axis is at the dimension's first side.
    static bool IsDimFirstSide(const DimensionData* dim, const AxisData* axis);

private:
    CAdjustAxis() = default;
};
