#pragma once
// The records of one grid conversion: gathered axis lines (AxisLineData),
// bubbles (AxisSymbolData) and dimensions (DimensionData), and the axes the
// assembly makes of them (AxisData).
//
// Steps hand these around in arrays of KxArray lists indexed by type: five
// axis-line or axis lists (AXIS_LINE_TYPE; list 0 holds the axes that have
// only a bubble and no line) and seven dimension lists (DIMENSION_TYPE).
// Searches append to the caller's lists without emptying them; whoever holds
// a list deletes its records. Entities a record keeps (texts, circles,
// dimension copies) are in no database and belong to the record.

#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"
#include "suite/CadBaseLib/GeEdge.h"

#include <cstdint>

class AcDbCircle;
class AcDbDimension;
class AcDbText;
struct AxisData;

// The direction class of an axis line, and the index of its list.
enum AXIS_LINE_TYPE {
    AXIS_LINE_NONE = 0,       // list 0: no line (axes with only a bubble)
    AXIS_LINE_HORIZONTAL = 1, // dPos: y of the start point
    AXIS_LINE_VERTICAL = 2,   // dPos: x of the start point
    AXIS_LINE_OBLIQUE = 3,    // dPos: x of the start point
    AXIS_LINE_ARC = 4,        // dPos: x of the centre
};
inline constexpr int kAxisListCount = 5;

// The kind of a gathered dimension, and the index of its list.
enum DIMENSION_TYPE {
    DIMENSION_NONE = 0,
    DIMENSION_ALONG_X = 1, // linear, measured along x: the spacing of vertical axes
    DIMENSION_ALONG_Y = 2, // linear, measured along y: the spacing of horizontal axes
    DIMENSION_OTHER = 3,   // linear in another direction: the spacing of oblique axes
    DIMENSION_ANGLE = 4,   // the angle between two lines
    DIMENSION_RADIUS = 5,  // radial and large radial
    DIMENSION_DIAMETER = 6,
};
inline constexpr int kDimensionListCount = 7;

// One gathered axis line or arc. The correction fields (nAdjusted to nFixed)
// are zero after gathering; the grid correction fills them. Links and the
// axis are not owned.
struct AxisLineData {
    std::int32_t nIndex = 0; // serial in the detail parameter map
    std::int32_t nType = AXIS_LINE_NONE;
    double dPos = 0.0;
    double dPos2 = 0.0;
    AcGePoint3d ptStart; // the current ends, which a correction may move
    AcGePoint3d ptEnd;
    AcGeCircArc3d arc; // type 4
    AcDbExtents extents;
    std::int32_t nAdjusted = 0;
    std::int32_t nBaseLine = 0;
    std::int16_t nGroup = 0;
    std::int16_t nOrder = 0;
    AcGePoint3d ptOrgStart; // the ends as gathered
    AcGePoint3d ptOrgEnd;
    std::int32_t nReserved1 = 0;
    std::int32_t nReserved2 = 0;
    std::int32_t nIntPos = 0;
    AcGeLineSeg3d segOrg;  // types 1-3, as gathered; never moved
    AcGeLineSeg3d segLine; // types 1-3: ptStart to ptEnd
    AcGeCircArc3d arcOrg;  // type 4, as gathered
    AxisLineData* pStartLink = nullptr;
    AxisLineData* pEndLink = nullptr;
    AxisData* pAxis = nullptr;
    std::int32_t nFixed = 0;

    bool IsArc() const { return nType == AXIS_LINE_ARC; }
};

// One bubble: a circle with the axis name inside.
struct AxisSymbolData {
    AxisSymbolData() = default;
    // Takes over the text and the circle (either may be null).
    AxisSymbolData(AcDbText* text, AcDbCircle* circle);
    ~AxisSymbolData();
    AxisSymbolData(const AxisSymbolData&) = delete;
    AxisSymbolData& operator=(const AxisSymbolData&) = delete;

    std::int32_t nIndex = 0; // serial in the detail parameter map; 0 when recognised
    CString strName;
    AcGePoint3d ptCenter;
    double dRadius = 0.0;
    CGeEdge edgeLead; // the lead line towards the axis; null until the run sets it
    AcDbText* pText = nullptr;
    AcDbCircle* pCircle = nullptr;
    AcDbExtents extents; // not used by recognition
};

// One gathered dimension. Points are stored with z = 0.
struct DimensionData {
    DimensionData() = default;
    ~DimensionData();
    DimensionData(const DimensionData&) = delete;
    DimensionData& operator=(const DimensionData&) = delete;

    // The number the text states when it reads as a distance, else the
    // measurement (types 1-3, 5, 6); 0 for an angle.
    double dValue = 0.0;
    std::int32_t nType = DIMENSION_NONE;
    double dMin = 0.0; // the measured coordinates, types 1-3
    double dMax = 0.0;
    bool bValueOk = true; // the text agrees with the measurement, or holds no number
    AcGePoint3d ptFirst;
    AcGePoint3d ptSecond;
    AcGePoint3d ptThird;
    AcDbObjectId idDim; // null for a dimension taken out of a block or another entity
    // Set by the assembly: ptFirst is nearer the start of the tied axis line.
    bool bNearStart = false;
    KxArray<AxisData*> arrAxisA{0, 8}; // axes at the first side, not owned
    KxArray<AxisData*> arrAxisB{0, 8}; // axes at the second side
    AcGeLineSeg3d segFirst;            // the extension segments
    AcGeLineSeg3d segSecond;
    AcDbDimension* pDimension = nullptr; // a copy of the source, owned
    AcDbExtents extents;                 // of the source
    double dMeasure = 0.0;               // the measurement (an angle: the text's when it differs)
};

// One grid axis: an axis line with its bubbles, or a bubble alone.
struct AxisData {
    AxisData() = default;
    // Takes over the line.
    explicit AxisData(AxisLineData* line) : pLine(line) {}
    ~AxisData();
    AxisData(const AxisData&) = delete;
    AxisData& operator=(const AxisData&) = delete;

    std::int32_t nIndex = 0;
    CString strName;
    bool bNameConflict = false; // two bubbles whose texts differ, case ignored
    CString strGroup;           // the axis group it was drawn under
    std::int32_t nLineIndex = -1;
    std::int32_t nStartSymbolIndex = -1;
    std::int32_t nEndSymbolIndex = -1;
    AxisLineData* pLine = nullptr;              // owned; null for a bubble alone
    AxisSymbolData* pStartSymbol = nullptr;     // not owned; the only bubble of a bubble alone
    AxisSymbolData* pEndSymbol = nullptr;       // not owned
    KxArray<DimensionData*> arrDimension{0, 8}; // tied by the linear and oblique matching
    bool bSamePos = false;                      // named after another axis at the same position

    bool HasSymbol() const { return pStartSymbol || pEndSymbol; }
};

namespace kx::axis {
// Deletes the records of `count` lists starting at `lists` and empties them.
template <class T>
void DeleteLists(KxArray<T*>* lists, int count) {
    for (int i = 0; i < count; ++i)
        lists[i].DeleteAll();
}
} // namespace kx::axis
