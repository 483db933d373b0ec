#pragma once
// CEquidistantLine: a pair of parallel line segments. The edges are ordered
// along the axis the first edge mainly runs on (x when it runs strictly more
// along x than along y, else y). The long span is the union of both edges
// and the short span their common part, both projected onto the line
// midway between them; the centre runs over the short span unless a caller
// chooses another. A record of the line-pair search carries only its width
// and centre.

#include "ge/AcGeLineSeg3d.h"
#include "pairs/EquidistantData.h"

class CEquidistantLine : public CEquidistantData {
public:
    CEquidistantLine() { m_eType = EQUIDISTANT_LINE; }
    // Copies width, both edges and the centre when other is a line pair, and
    // nothing otherwise; orientation, spans and extents start fresh.
    explicit CEquidistantLine(const CEquidistantData* other);
    // Copies width, both edges and the centre; the rest starts fresh.
    CEquidistantLine(const CEquidistantLine& other);
    // Copies every field.
    CEquidistantLine& operator=(const CEquidistantLine& other) = default;
    ~CEquidistantLine() override = default;

    AcGeLineSeg3d* GetCenter() override { return &m_CenterLine; }
    const AcGeLineSeg3d* GetCenter() const override { return &m_CenterLine; }
    // From the midpoint of the two start points to that of the two end points.
    void CreateCenterByMid() override;
    bool CreateCenterByShort() override;
    bool CreateCenterByLong() override;
    void SetExtents() override;
    void SetData(const void* edge1, const void* edge2, int width) override;
    AcGePoint3d GetCenterStartPt() const override { return m_CenterLine.startPoint(); }
    AcGePoint3d GetCenterEndPt() const override { return m_CenterLine.endPoint(); }
    double GetCenterLength() const override { return m_CenterLine.length(); }
    bool isCenterPerpendicularTo(const AcGeCurve3d* other, AcGeTol tol) const override;
    // Under the host's global tolerance.
    bool isCenterIntersectWith(const AcGeCurve3d* other, AcGePoint3d& point) const override;

    // Orients and copies both edges, computes the spans and builds the
    // centre over the short span.
    void Set(const AcGeLineSeg3d& edge1, const AcGeLineSeg3d& edge2, int width);
    // Both spans from the stored edges; sets m_dOverlapLen. False when the
    // edges overlap by less than 1.0 along the ordering axis (the spans are
    // written all the same), or when the mid line cannot be built (outputs
    // untouched).
    bool GetAllCentPoint(AcGePoint3d& longStart, AcGePoint3d& longEnd, AcGePoint3d& shortStart,
                         AcGePoint3d& shortEnd);
    bool GetLongCentPoint(AcGePoint3d& start, AcGePoint3d& end);
    bool GetShortCentPoint(AcGePoint3d& start, AcGePoint3d& end);

    AcGeLineSeg3d m_Line1;
    AcGeLineSeg3d m_Line2;
    AcGeLineSeg3d m_CenterLine;
    bool m_bUseX = false;
    // Length of the short span along the ordering axis; negative when the
    // edges do not overlap at all.
    double m_dOverlapLen = 0.0;
    AcGePoint3d m_ptLongStart;
    AcGePoint3d m_ptLongEnd;
    AcGePoint3d m_ptShortStart;
    AcGePoint3d m_ptShortEnd;
};
