#pragma once
// CEquidistantData: one pair of parallel edges (two line segments, or two
// concentric arcs) at an admissible width, with the centre curve that runs
// between them and the extents of that centre. The searches create the
// records on the heap and hand them over in KxArray<CEquidistantData*>
// lists; the holder of a list deletes its records through the virtual
// destructor. CEquidistantLine and CEquidistantArc are the two kinds.

#include "db/AcDbExtents.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"

class CEquidistantData {
public:
    enum EquidistantEntType { EQUIDISTANT_LINE = 0, EQUIDISTANT_ARC = 1 };

    CEquidistantData() = default;
    // The curve is not used: the derived record holds its own centre.
    CEquidistantData(int width, EquidistantEntType type, const AcGeCurve3d* curve)
        : m_nWidth(width), m_eType(type) {}
    CEquidistantData(const CEquidistantData&) = default;
    CEquidistantData& operator=(const CEquidistantData&) = default;
    virtual ~CEquidistantData() = default;

    // The record's own centre curve: callers may change it but do not own it.
    virtual AcGeCurve3d* GetCenter() = 0;
    virtual const AcGeCurve3d* GetCenter() const = 0;
    // Centre from the mean of the two edges.
    virtual void CreateCenterByMid() = 0;
    // Centre over the common part of the two edges.
    virtual bool CreateCenterByShort() = 0;
    // Centre over the union of the two edges.
    virtual bool CreateCenterByLong() = 0;
    // m_Extents from the centre curve; nothing else updates them.
    virtual void SetExtents() = 0;
    // The two edges point to AcGeLineSeg3d (line pair) or AcGeCircArc3d (arc
    // pair) values, which the record copies.
    virtual void SetData(const void* edge1, const void* edge2, int width) = 0;
    virtual AcGePoint3d GetCenterStartPt() const = 0;
    virtual AcGePoint3d GetCenterEndPt() const = 0;
    virtual double GetCenterLength() const = 0;
    // The other curve is of the record's own kind; another kind gives false.
    virtual bool isCenterPerpendicularTo(const AcGeCurve3d* other, AcGeTol tol) const = 0;
    virtual bool isCenterIntersectWith(const AcGeCurve3d* other, AcGePoint3d& point) const = 0;

    // The admissible whole width the measured distance was fitted to.
    int m_nWidth = 0;
    EquidistantEntType m_eType = EQUIDISTANT_LINE;
    // Empty until SetExtents runs.
    AcDbExtents m_Extents;
};
