#pragma once
// The corrected grid of the working drawing read back from the correction
// records on its straight axis lines (AxisAdjustXData.h), as groups of
// parallel axis lines in drawing coordinates, for the snapping of later
// members (CAxisAdjustCal).
//
// A grid reads back only when it still matches its records: at least two
// straight axis lines, each with a complete record; at least two groups,
// the lines of each parallel within the angle tolerance; a base line in
// each of the two lowest-numbered groups, the two crossing; and every line's
// stored corrected ends, shifted by that crossing, on its drawn ends (within
// 2e-8). A grid moved as a whole still reads; one turned, stretched or
// partly edited reads as none. Nothing is reported.
//
// Of each line record: segLine is the drawn line, ptStart and ptEnd the
// corrected ends (equal to the drawn ones), ptOrgStart, ptOrgEnd and segOrg
// the line before the correction, extents the box of the latter.

#include "Axis/AxisRecords.h"

#include "db/AcDbExtents.h"
#include "ge/AcGeVector3d.h"

#include <functional>

class AcDbLine;

// A group of parallel corrected axis lines.
struct ParallelAxisData {
    double dAngle = 0.0;                  // of the group's first line, folded into [0, pi)
    AcGeVector3d vecDir;                  // of the group's first line as drawn
    AcGeVector3d vecPerp;                 // a perpendicular of vecDir in the plan
    KxArray<AxisLineData*> arrLine{0, 8}; // by nOrder; not owned
    AcDbExtents extents;
};

class CAxisAdjustDataEx {
public:
    CAxisAdjustDataEx() = default;
    virtual ~CAxisAdjustDataEx();
    CAxisAdjustDataEx(const CAxisAdjustDataEx&) = delete;
    CAxisAdjustDataEx& operator=(const CAxisAdjustDataEx&) = delete;

    // Reads the grid afresh; true when a usable grid was read, else empty.
    bool GetData();
    void Release();
    // At least two groups.
    bool IsNeedAdjust() const { return m_arrGroup.length() >= 2; }

    // The line records in the order the grid model lists the lines.
    const KxArray<AxisLineData*>& GetLines() const { return m_arrLine; }
    // The groups by group number.
    const KxArray<ParallelAxisData*>& GetGroups() const { return m_arrGroup; }
    const AcDbExtents& GetExtents() const { return extents; }

    // The index of the first line marked as a base line, -1 when none.
    static int GetBaseLinePos(const KxArray<AxisLineData*>& lines);

private:
    bool GetAxisLines();
    bool AddOneAxisLine(const AcDbLine* line);
    bool CreateParallel();
    bool CreateSourceData();

    KxArray<AxisLineData*> m_arrLine{0, 8};
    KxArray<ParallelAxisData*> m_arrGroup{0, 8};
    AcDbExtents extents;
};

namespace kx::axis {

// The straight axis lines of the grid model of the working drawing, open
// for read one at a time; entities that do not open are skipped.
void ForEachAxisLine(const wchar_t* caller, const std::function<void(const AcDbLine&)>& visit);

// A new record of a drawn axis line: its ends with z = 0 as the current
// ends, and the segment between them.
AxisLineData* NewDrawnLine(const AcDbLine& line);

} // namespace kx::axis
