#pragma once
// The older reader of the correction records (AxisAdjustXData.h): each drawn
// straight axis line of the working drawing becomes an axis record owning
// its line record, the stored values as they stand (not shifted). Kept for
// the suite's other modules; nothing in this module reads it.
//
// A line without a record counts as read, with its drawn ends and all
// correction fields 0 (group 0). The reading holds when at least one line
// was read, there are at least two records, they fall into at least two
// groups by group number, and the lines of each group are parallel within
// the angle tolerance; the groups decide only the result and are not kept.

#include "Axis/AxisRecords.h"

#include "ge/AcGePoint3d.h"

class AcDbLine;

class CAxisAdjustData {
public:
    CAxisAdjustData() = default;
    virtual ~CAxisAdjustData();
    CAxisAdjustData(const CAxisAdjustData&) = delete;
    CAxisAdjustData& operator=(const CAxisAdjustData&) = delete;

    // Reads afresh; false (and empty) when the reading does not hold.
    bool GetData();
    void Release();
    // The axis records in the order the grid model lists the lines.
    const KxArray<AxisData*>& GetAxes() const { return m_arrLine; }

    static int GetBaseLinePos(const KxArray<AxisLineData*>& lines);
    // Shifts the gathered ends of each line by the move point and checks that
    // every line but the base lies its whole position from the base (dPos
    // apart), then sorts the lines by nOrder. False at once when the base
    // line has a position of its own or a line is off (the later lines then
    // stay unshifted). The second index is not used.
    static bool CheckAndSort(int baseIndex, int unused, const AcGePoint3d& move,
                             KxArray<AxisLineData*>& lines);

private:
    bool AddOneAxisLine(const AcDbLine* line);
    bool CreateSubGroup() const;
    bool IsTransAxisAdjust() const { return true; }

    KxArray<AxisData*> m_arrLine{0, 8};
};
