#pragma once
// Classification of closed outlines (rectangle, circle or any other shape)
// and their standard form, so that outlines drawn in different ways compare
// and classify alike.
//
// Standard form: elevation 0, no vertex within 0.5 of its neighbour, no
// closing duplicate, no vertex between two collinear straight segments,
// counter-clockwise, vertex 0 at the lowest-left vertex.

#include "base/AcArray.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbPolyline;

enum BoundaryType {
    kBoundaryRectangle = 0,
    kBoundaryCircle = 1,
    kBoundaryOther = 13,
};

// The parameter record of the record-based classification; it is passed
// through untouched.
struct BoundaryParamBase {
    virtual ~BoundaryParamBase() = default;
};

class CBoundaryType {
public:
    // Rectangle: b the shorter and h the longer of the first two sides, angle
    // the direction of that shorter side in [0, 2pi). Circle: b the radius.
    // What the classification does not fill is left as it was.
    static BoundaryType JudgeBoundaryType(const AcDbPolyline* pline, double& b, double& h,
                                          double* angle = nullptr);
    // The same with the sizes rounded to whole units, halves away from zero.
    // When a size it fills is beyond the range of an int, b and h are both
    // left as they were; the type is still the outline's.
    static BoundaryType JudgeBoundaryType(const AcDbPolyline* pline, int& b, int& h, double* angle = nullptr);
    static BoundaryType JudgeBoundaryType(const AcDbPolyline* pline);

    // False for a polyline without vertices or not closed; otherwise the arc
    // or line judgement by whether it has bulges.
    static bool JudgeBoundaryType(BoundaryParamBase*& param, const AcDbPolyline& pline);
    static bool JudegArcType(BoundaryParamBase*& param, const AcDbPolyline& pline);
    static bool JudegLineType(BoundaryParamBase*& param, const AcDbPolyline& pline);
    static bool StdAndJudgeBoundaryType(BoundaryParamBase*& param, AcDbPolyline& pline);

    // Brings a closed polyline into the standard form in place.
    static void StandardizationPolyline(AcDbPolyline* pline);
    static void StandardizationPolyline(const KxArray<AcDbPolyline*>& plines);
    // Removes vertices that lie on the straight run from their predecessor
    // to their successor; the first vertex stays.
    static void UnitePolyline(AcDbPolyline* pline);
    // Rewrites the vertices of a closed polyline from its own pieces when its
    // first piece does not start and end at vertices.
    static void RegenPolyline(AcDbPolyline* pline);

private:
    CBoundaryType() = default;
    virtual ~CBoundaryType() = default;

    // Runs nearer the X axis than the Y axis.
    static bool IsWidth(const AcGeLineSeg3d& seg);
    static bool IsPointIn(const AcArray<AcGePoint3d>& points, const AcGePoint3d& pt);
};
