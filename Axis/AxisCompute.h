#pragma once
// Turns what the gathering found into grid axes: one axis per axis line,
// plus one for every bubble that lies near no axis end (list 0). Bubbles are
// tied to the nearest axis end, dimensions to the axes at their two sides,
// and every axis is named: after its bubbles, after an axis at the same
// position, after a collinear axis, along a chain of smoothly linked lines,
// or "KXA1", "KXA2", ... . When the adjust flag of CAxisSet is set, the grid
// correction runs last.
//
// The lists are arrays: five axis lists and five axis-line lists (indexed by
// AXIS_LINE_TYPE) and seven dimension lists (DIMENSION_TYPE). The caller
// owns the axis lists; after Compute each axis owns its line, and the
// axis-line lists are empty. Ties of distance go to the first candidate in
// list order throughout.

#include "Axis/AxisRecords.h"

// The tolerances of the last run, for the whole process (SetTolerance).
// Linear dimension coordinates against axis positions:
extern double g_dAxisEqualTol;
// Twice the common bubble radius:
extern double g_dSymbolDiameter;

class CAxisCompute {
public:
    virtual ~CAxisCompute() = default;

    static void SetTolerance(double axisEqualTol, double symbolDiameter);
    // The values of load (8.0 and 10.0), for tests.
    static void ResetTolerance();

    static void Compute(KxArray<AxisData*>* axes, KxArray<AxisLineData*>* lines,
                        KxArray<AxisSymbolData*>& symbols, KxArray<DimensionData*>* dims);

    // The steps of Compute, in its order.
    static void CreateAxisDatas(KxArray<AxisData*>* axes, KxArray<AxisLineData*>* lines);
    static void CombineSymbols(KxArray<AxisData*>* axes, KxArray<AxisSymbolData*>& symbols);
    static void CombineDimensions(KxArray<AxisData*>* axes, KxArray<DimensionData*>* dims);
    static void CombineSymbolDimensions(KxArray<AxisData*>& symbolAxes, KxArray<DimensionData*>* dims);
    static void CombineArcDimensions(KxArray<AxisData*>& arcAxes, KxArray<DimensionData*>* dims);
    static void SetAxisName(KxArray<AxisData*>* axes);

    // The axis whose end (or, failing that, whose extension) lies nearest
    // the bubble centre within one bubble diameter; atStart says which end.
    static AxisData* GetNearestAxis(bool& atStart, const AcGePoint3d& centre, KxArray<AxisData*>* axes);
    static void CombineLineDimensions(KxArray<AxisData*>& axes, KxArray<DimensionData*>& dims);
    static void CombineOtherDimensions(KxArray<AxisData*>& axes, KxArray<DimensionData*>& dims);
    static void SetSamePosName(KxArray<AxisData*>& axes);
    static void SetCollinearName(KxArray<AxisData*>& axes);
    static bool SetLinkName(KxArray<AxisData*>* axes, AxisData* axis);
    static AxisData* FindLinkNamedAxis(AxisLineData* neighbour, AxisLineData* from);
    static double GetSymbolDist(const AxisLineData* line, const AxisData* axis);

private:
    CAxisCompute() = default;
};
