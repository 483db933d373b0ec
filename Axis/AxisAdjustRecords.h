#pragma once
// The records of one grid correction: groups of parallel axes
// (AxisGroupData), pairs of groups whose axes cross (AxisGroupPair) and the
// crossings of a pair (AxisCrossData). The correction keeps its results in
// the correction fields of the axis lines (AxisRecords.h); these records
// live only while it runs. Groups and pairs point at the axes of the
// assembly and own none of them; a pair owns its crossings.

#include "Axis/AxisRecords.h"

#include "db/AcDbExtents.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "suite/BaseClassLib/KxArray.h"

#include <cstdint>

// One crossing of an axis of a pair's first group with one of its second.
struct AxisCrossData {
    std::int32_t nIndexA = -1; // the axes' places in their groups when found
    std::int32_t nIndexB = -1;
    AxisData* pAxisA = nullptr;
    AxisData* pAxisB = nullptr;
    AcGePoint3d ptCross; // where the gathered segments (segOrg) cross
};

// A group of parallel axes, regularised on its base axis.
struct AxisGroupData {
    std::int32_t nBaseIndex = 0; // the base axis in arrAxis
    double dAngle = 0.0;         // folded into [0, pi)
    AcDbExtents extents;         // of the members' axis lines
    KxArray<AxisData*> arrAxis{0, 8};
    AcGePoint3d ptBase;      // where positions are measured from
    AcGeVector3d vecDir;     // the direction the corrected axes run in
    AcGeLine3d lineMeasure;  // through ptBase, across the axes
    std::int32_t nFixed = 0; // placed (and so are its lines)
};

// Two groups whose axes cross: the second is made exactly perpendicular to
// the first when it was the first's most nearly perpendicular candidate
// and lies within the angle tolerance of it (bOrtho).
struct AxisGroupPair {
    AxisGroupPair() = default;
    ~AxisGroupPair() { arrCross.DeleteAll(); }
    AxisGroupPair(const AxisGroupPair&) = delete;
    AxisGroupPair& operator=(const AxisGroupPair&) = delete;

    bool bOrtho = false;
    bool bReserved1 = false; // copied with the pair; nothing reads them
    bool bReserved2 = false;
    double dAngleDiff = 0.0; // second group's angle minus the first's
    AxisGroupData* pGroupA = nullptr;
    AxisGroupData* pGroupB = nullptr;
    KxArray<AxisCrossData*> arrCross{0, 8}; // owned
    std::int32_t nReserved = 0;
};

namespace kx::axis {

// The direction of a straight axis line folded into [0, pi), a direction
// just short of pi (within half the angle tolerance) counting as 0, as the
// correction and the readers of its records group axes.
double GroupAngle(const AcGeLineSeg3d& segment);

// The union of the members' axis-line extents.
AcDbExtents AxisExtents(const KxArray<AxisData*>& axes);

// The value truncated toward zero as a whole position, held within the
// range of int32 (a position beyond it means nothing in a drawing).
std::int32_t TruncInt32(double value);

} // namespace kx::axis
