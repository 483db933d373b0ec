#pragma once
// The creation of walls from finished wall pairs: each pair's centre (a
// segment, or an arc) becomes one wall model entity of a registered wall
// type, named by the type's prefix and the pair's width ("TWQ240"), or by a
// wall label ("Q1"), and the new walls are snapped to the grid axes.
//
// Failures are printed on the command line and the rest goes on:
//   "\n注册墙出错，墙名称为:%s, 类型:%d"  a type could not be registered;
//   "\n生成墙出错，ComID=%d"             walls of a registered type were not made.
// Nothing is rolled back here: the caller's project transaction surrounds the run.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class CEquidistantData;

// One width (or one name) during creation: the walls it collects and the
// type they take.
struct WallDrawGroup {
    int m_nWidth = 0;
    int m_nComId = 0; // 0 until registered
    AcArray<AcGePoint3d> m_arrStart;
    AcArray<AcGePoint3d> m_arrEnd;
    AcArray<double> m_arrBulge;
    AcArray<int> m_arrComId; // one per wall
};

using WallPairList = KxArray<CEquidistantData*>;

class CWallDraw {
public:
    virtual ~CWallDraw() = default;

    // Straight centres of this length or less make no wall.
    static constexpr double kMinWallLength = 10.0;

    // One parameter after another (type codes, line pairs and arc pairs
    // index-parallel): a type per width and parameter ("%s%d" of the prefix
    // and the width), then one creation of all walls with a type per wall.
    static void Draw(const AcArray<int>& typeCodes, const KxArray<WallPairList*>& lineArrays,
                     const KxArray<WallPairList*>& arcArrays);
    // The pairs of one type, a wall type per width in order of first appearance.
    static void DrawByType(int typeCode, const WallPairList& pairs);
    // All pairs under one name, with the width of the first pair.
    static void DrawByName(int typeCode, const CString& name, const WallPairList& pairs);
    // Appends the walls of one pair's centre and returns how many: an arc
    // pair's arc with the bulge of its sweep (negative when the arc runs
    // clockwise in the plan; a whole circle as two half circles), a line
    // pair's centre with bulge 0 when it is longer than kMinWallLength.
    static int AddCentre(WallDrawGroup& group, const CEquidistantData* pair);

    // The by-width creation from line and arc arrays, and the check for
    // walls of type "0墙", which no conversion of the module runs.
    static void DrawByWidth(int typeCode, const WallPairList& linePairs, const WallPairList& arcPairs);
    static bool CheckZeroWalls(const WallPairList& first, const WallPairList& second);

    // Registers a group's type; prints the failure and returns false.
    static bool Register(WallDrawGroup& group, const CString& name, int typeCode);

private:
    // One creation of the group's walls under its type, snapped to the axes.
    static int Create(const WallDrawGroup& group);
};
