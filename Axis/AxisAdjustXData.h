#pragma once
// The correction record on a drawn straight axis line: extended data of the
// application "KX_ADJUST_AXIS_APP" (CAxisData::s_strAxisAdjustAppName) that
// keeps what the grid correction knew about the line. After the name come
// fourteen items, in this order:
//
//   1      1070  format version, 1 (not read)
//   2-5    1070  nBaseLine, nAdjusted, nGroup, nOrder
//   6-9    1040  x, y of ptOrgStart and of ptOrgEnd (before the correction)
//   10-13  1040  x, y of ptStart and of ptEnd (after it: the drawn ends)
//   14     1071  nIntPos
//
// The points are stored relative to a reference point: the crossing of the
// base lines of groups 0 and 1, which the correction never moves, so that
// the records still fit when the whole drawing has been moved.

#include "Axis/AxisRecords.h"

#include "db/Resbuf.h"
#include "ge/AcGePoint3d.h"

namespace kx::axis {

inline constexpr int kAdjustXDataVersion = 1;
inline constexpr int kAdjustItemCount = 14;
// The group code of each item, item 1 first.
inline constexpr int kAdjustItemCodes[kAdjustItemCount] = {1070, 1070, 1070, 1070, 1070, 1040, 1040,
                                                           1040, 1040, 1040, 1040, 1040, 1040, 1071};

// The record of the line, its points less the reference; the caller frees it.
resbuf* BuildAdjustXData(const AxisLineData& line, const AcGePoint3d& reference);

// The items of a record (the chain as xData gives it, from its 1001 on)
// stored into the line as they stand: an item whose code is not the
// expected one is passed over but counts. True when item 14 is there;
// what came before it is stored either way.
bool ReadAdjustXData(const resbuf* chain, AxisLineData& line);

} // namespace kx::axis
