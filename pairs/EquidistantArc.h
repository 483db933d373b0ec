#pragma once
// CEquidistantArc: a pair of concentric arcs. All angle work reads an arc's
// span from its start and end points about its centre (GetAngle), each in
// [0, 2pi); an end below its start is taken a turn higher. The short span
// runs from the larger start to the smaller end, the long span from the
// smaller start to the larger end; the angles are compared as numbers, so an
// arc across the zero direction is compared with one that is not without
// unwrapping the latter.

#include "ge/AcGeCircArc3d.h"
#include "pairs/EquidistantData.h"

class CEquidistantArc : public CEquidistantData {
public:
    CEquidistantArc() { m_eType = EQUIDISTANT_ARC; }
    // Copies width, both arcs and the centre when other is an arc pair, and
    // nothing otherwise; the extents start empty.
    explicit CEquidistantArc(const CEquidistantData* other);
    CEquidistantArc(const CEquidistantArc& other);
    // Copies every field.
    CEquidistantArc& operator=(const CEquidistantArc& other) = default;
    ~CEquidistantArc() override = default;

    AcGeCircArc3d* GetCenter() override { return &m_CenterArc; }
    const AcGeCircArc3d* GetCenter() const override { return &m_CenterArc; }
    // A copy of the first arc with the mean radius and the mean angles.
    void CreateCenterByMid() override;
    bool CreateCenterByShort() override;
    bool CreateCenterByLong() override;
    void SetExtents() override;
    void SetData(const void* edge1, const void* edge2, int width) override;
    AcGePoint3d GetCenterStartPt() const override { return m_CenterArc.startPoint(); }
    AcGePoint3d GetCenterEndPt() const override { return m_CenterArc.endPoint(); }
    double GetCenterLength() const override;
    // An arc is perpendicular to nothing.
    bool isCenterPerpendicularTo(const AcGeCurve3d* other, AcGeTol tol) const override { return false; }
    // The first meeting point with another circular arc.
    bool isCenterIntersectWith(const AcGeCurve3d* other, AcGePoint3d& point) const override;

    // Copies both arcs and builds the centre over the short span.
    void Set(const AcGeCircArc3d& arc1, const AcGeCircArc3d& arc2, int width);
    // The angles of the arc's start and end points about its centre.
    static void GetAngle(const AcGeCircArc3d& arc, double& startAngle, double& endAngle);

    AcGeCircArc3d m_Arc1;
    AcGeCircArc3d m_Arc2;
    AcGeCircArc3d m_CenterArc;

private:
    // Both arcs' spans, each end a turn higher when below its start.
    void GetSpans(double& s1, double& e1, double& s2, double& e2) const;
    // Centre of the first arc, mean radius, the given angles (an end past
    // 2pi a turn back).
    void SetCentre(double startAngle, double endAngle);
};
