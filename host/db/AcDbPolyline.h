#pragma once
// The lightweight polyline (LWPOLYLINE): 2D vertices in the plane of its
// normal at its elevation, each with a bulge (tan of a quarter of the arc's
// sweep; positive counter-clockwise about the normal) and start and end
// widths for the segment that begins there. Segment i runs from vertex i to
// vertex i+1 (the last back to vertex 0 when closed). Widths given as
// negative take the constant width. The parameter is the vertex index.
//
// Explode gives lines and arcs in vertex order, without widths, skipping
// segments whose ends coincide. Extents and intersections follow the
// centre line (widths are not included).

#include "db/AcDbCurve.h"
#include "ge/AcGePoint2d.h"

#include <vector>

class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeCircArc2d;
class AcGeCircArc3d;

class AcDbPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyline);
    enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

    AcDbPolyline() = default;
    explicit AcDbPolyline(unsigned int numVerts);
    AcRxObject* clone() const override { return new AcDbPolyline(*this); }
    // Takes the geometry of another polyline: vertices with their bulges,
    // widths and identifiers, the closed and linetype-generation flags,
    // elevation, thickness and normal. The entity's own properties (layer,
    // colour, database) stay. eWrongObjectType for anything but a polyline.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    unsigned int numVerts() const { return static_cast<unsigned int>(mVertices.size()); }
    // index may equal numVerts (append); eInvalidIndex beyond.
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0,
                                  Adesk::Int32 vertexIdentifier = 0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    // The vertex in the polyline's plane, or as a world point.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    Adesk::Int32 getVertexIdentifierAt(unsigned int index) const;
    Acad::ErrorStatus setVertexIdentifierAt(unsigned int index, Adesk::Int32 id);
    // Removes every vertex (reuse) or keeps the first numVerts.
    Acad::ErrorStatus reset(bool reuse, unsigned int numVerts);

    SegType segType(unsigned int index) const;
    // Straight segments only (eNotApplicable for an arc); world or plane form.
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const;
    // Arc segments only (eNotApplicable for a straight one).
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
    // Whether the plane point lies on segment index; param is then the
    // polyline's parameter there.
    bool onSegAt(unsigned int index, const AcGePoint2d& pt, double& param) const;

    bool isClosed() const override { return mClosed; }
    Acad::ErrorStatus setClosed(bool closed);
    // Linetype generation across vertices (DXF 70 bit 128).
    bool isPlinegen() const { return mPlinegen; }
    Acad::ErrorStatus setPlinegen(bool plinegen);
    double elevation() const { return mElevation; }
    Acad::ErrorStatus setElevation(double elevation);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // eOk with the width when every segment has one and the same width at both
    // ends; eNotApplicable otherwise.
    Acad::ErrorStatus getConstantWidth(double& width) const;
    // Gives every segment this width.
    Acad::ErrorStatus setConstantWidth(double width);
    // Whether the constant width was set (DXF 43 is written then).
    bool hasConstantWidthValue() const { return mHasConstantWidth; }
    bool isOnlyLines() const { return !hasBulges(); }
    bool hasBulges() const;
    bool hasWidth() const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus getCurvePieces(kx::CurvePieces& pieces) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus reverseCurve() override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    struct Vertex {
        AcGePoint2d point;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
        Adesk::Int32 id = 0;
    };
    bool validIndex(unsigned int index) const { return index < mVertices.size(); }
    unsigned int numSegments() const;
    AcGePoint3d toWorld(const AcGePoint2d& p) const;
    // From the polyline's plane (at its elevation) to world coordinates.
    AcGeMatrix3d planeToWorld() const;

    std::vector<Vertex> mVertices;
    bool mClosed = false;
    bool mPlinegen = false;
    bool mHasConstantWidth = false;
    double mConstantWidth = 0.0;
    double mElevation = 0.0;
    double mThickness = 0.0;
    AcGeVector3d mNormal{0, 0, 1};
};

namespace kx {
// A bulged segment from a to b in a plane: centre, radius, start and end
// angles (counter-clockwise from +X) and whether it runs clockwise. False
// for a straight or degenerate segment.
bool BulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, AcGePoint2d& center, double& radius,
              double& startAngle, double& endAngle, bool& clockwise);
// The pieces of a chain of plane vertices with bulges, in world space
// through the plane-to-world matrix (elevation included in it).
void BulgeChainPieces(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges, bool closed,
                      const AcGeMatrix3d& planeToWorld, CurvePieces& pieces, bool keepDegenerate);
} // namespace kx
