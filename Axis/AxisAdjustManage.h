#pragma once
// The grid correction that runs after the assembly while the adjust flag of
// CAxisSet is set: it is to regularise the grid to whole positions and
// record the corrections in the correction fields of the axis lines.
//
// Not built yet: it leaves the grid as it is and returns 0.

#include "Axis/AxisRecords.h"

class CAxisAdjustManage {
public:
    virtual ~CAxisAdjustManage() = default;

    // The five axis lists and the seven dimension lists of the assembly.
    static int Adjust(KxArray<AxisData*>* axes, KxArray<DimensionData*>* dims);

private:
    CAxisAdjustManage() = default;
};
