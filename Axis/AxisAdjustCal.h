#pragma once
// Snapping to the corrected grid of the working drawing: a member that the
// draughtsman placed relative to the drawn axes is moved by the correction
// of the axes next to it. A point near a crossing keeps its offsets from the
// two nearest crossing axes (measured on the axes as drawn) and takes them
// to the corrected axes; a segment that runs along an axis keeps its
// offset from it, made a whole number, beside the corrected axis. A move
// larger than the largest snap move (5.0) is refused.
//
// One calculator serves one recognition run: GetAxisDatas reads the grid
// once, then the queries answer from it. Candidates are the axes whose
// drawn segment reaches across the point's perpendicular, nearer than 6000;
// a search stops at the first nearer than 1500 (in group and axis order),
// which need not be the nearest. Queries change nothing but their outputs.
//
//   CAxisAdjustCal cal;
//   if (CAxisAdjustSetting::Instance()->GetIsAdjustEnt() && cal.GetAxisDatas())
//       for (...) if (cal.AxisAdjustPoint(corner, moved)) ... // move by moved - corner

#include "Axis/AxisAdjustDataEx.h"

#include "ge/AcGePoint3d.h"

class CAxisAdjustCal {
public:
    CAxisAdjustCal() = default;
    virtual ~CAxisAdjustCal() = default;
    CAxisAdjustCal(const CAxisAdjustCal&) = delete;
    CAxisAdjustCal& operator=(const CAxisAdjustCal&) = delete;

    // Reads the corrected grid of the working drawing; false when it has none
    // that reads back (every query then answers false).
    bool GetAxisDatas();

    // The point carried to the corrected crossing of its two nearest crossing
    // axes; out is the input unless the result is true.
    bool AxisAdjustPoint(const AcGePoint3d& point, AcGePoint3d& out) const;
    // The segment carried beside the corrected axis it runs along (true only
    // then); otherwise each end is snapped on its own as a point and the
    // result is false. The outputs may be the inputs' own variables.
    bool AxisAdjustLine(const AcGePoint3d& start, const AcGePoint3d& end, AcGePoint3d& newStart,
                        AcGePoint3d& newEnd) const;

    const CAxisAdjustDataEx& GetAdjustData() const { return m_adjustData; }

private:
    friend struct AxisAdjustCalProbe;

    // The nearest candidate axis in the groups after `group` (all for -1).
    bool GetNearestAxis(const AcGePoint3d& point, int& group, int& axis, AcGePoint3d& foot) const;
    // The same within one group.
    bool GetNearestParalAxis(const AcGePoint3d& point, int group, int& axis, AcGePoint3d& foot) const;
    bool AdjustParallelLinePoint(const AcGePoint3d& start, const AcGePoint3d& end, AcGePoint3d& newStart,
                                 AcGePoint3d& newEnd) const;
    bool Nearest(const AcGePoint3d& point, int from, int to, int& group, int& axis, AcGePoint3d& foot) const;

    CAxisAdjustDataEx m_adjustData;
};
