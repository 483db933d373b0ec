#pragma once
// The older wall pipeline, one run per wall conversion of the walls-only
// dialog: for each wall parameter the edge pairs at its widths become wall
// centre lines and arcs (DistLine, DistArc), which are united where they
// run on one line (or one circle) at one width, split where they cross
// (CWallCalculate), and registered by type prefix and width and created,
// all inside one project transaction. It does not look at existing walls or
// columns.
//
// Reported on the command line, the run going on:
//   "\n不能取得墙 %s 的类型ID"          a parameter whose type is not in the catalogue;
//   "\n注册墙出错，墙名称为:%s, 类型:%d"  a width whose type could not be registered;
//   "\n生成墙出错，ComID=%d"             walls of a registered type were not made.

#include "base/AcArray.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"
#include "pairs/DistArc.h"
#include "pairs/DistLine.h"
#include "suite/BaseClassLib/KxArray.h"
#include "walls/WallParam.h"

class CRecogniseSelSet;

class CWallRecognise {
public:
    // Takes the wall tolerances of the recognition context.
    CWallRecognise();
    CWallRecognise(const CWallRecognise&) = delete;
    CWallRecognise& operator=(const CWallRecognise&) = delete;
    virtual ~CWallRecognise();

    // The run: openingSel (or null) gives the door and window symbols the
    // walls are joined across; pairMode is the pair search's merge gap;
    // extension is how far the walls reach for a crossing when they are split.
    void Recognise(const WallParamArray& params, const CRecogniseSelSet& selection, int pairMode,
                   const CRecogniseSelSet* openingSel, int extension);
    // One parameter; the number of walls created. Sets `registered` when a
    // wall type was registered.
    int RecogniseOne(const WallParam& param, const CRecogniseSelSet& selection, int pairMode, int extension,
                     bool& registered);

    // Ascending by x (byX) or by y; equal values keep their order.
    static void SortPoints(AcArray<AcGePoint3d>& points, bool byX);

    // Lines of one width on one line, near enough, become one; arcs of one
    // width on one circle whose spans meet likewise. The absorbed records
    // are deleted.
    static void UniteLines(KxArray<DistLine*>& lines);
    static void UniteArcs(KxArray<DistArc*>& arcs);
    // Registers a type per width ("%s%d" of the type's prefix and the width)
    // and creates the walls: lines then the arcs of the same width, then the
    // widths of arcs only. Returns the number of walls created.
    static int DrawWalls(int typeCode, const KxArray<DistLine*>& lines, const KxArray<DistArc*>& arcs,
                         bool& registered);

    // The tolerances, in the order the run reads them.
    double m_dMinLenScale = 3;
    double m_dUniteLineTol = 5;
    double m_dDistScaleTol = 1.5; // read, not used
    double m_dWidthTol = 9;
    double m_dExtendLen = 500;

private:
    KxArray<AcGeLineSeg3d*> m_arrOpeningLines;
    KxArray<AcGeCircArc3d*> m_arrOpeningArcs;
    KxArray<DistLine*> m_arrLines;
    KxArray<DistArc*> m_arrArcs;
};

// The split of the older pipeline's wall centres at their crossings.
class CWallCalculate {
public:
    virtual ~CWallCalculate() = default;

    // Each wall, stretched by `extension` at both ends (arcs by at most 5
    // degrees), is cut at the points where it meets others; an end within
    // half the width of a crossing snaps to it, one short of a crossing
    // inside the stretch reaches it, one past the last crossing is cut back
    // to it. New pieces are appended. Fewer than two walls: nothing.
    static void Divide(KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs, double extension);
    // Apart by more than 0.5 in x or in y.
    static bool IsApart(const AcDbExtents& a, const AcDbExtents& b);

    static constexpr double kMaxArcStretch = 0.08726646259971647; // 5 degrees
};
