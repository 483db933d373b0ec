#pragma once
// DistArc: an arc pair of the older finder. The builder puts the centre arc
// at the mean radius and the mean angles of the two arcs and then sets it to
// the span both arcs cover. Angles are the arcs' own; an end below its
// start is taken a turn higher.

#include "ge/AcGeCircArc3d.h"
#include "pairs/DistData.h"

class DistArc : public DistData {
public:
    // Default arcs, no width.
    DistArc() { m_nType = DIST_ARC; }
    DistArc(int width, const AcGeCircArc3d& arc1, const AcGeCircArc3d& arc2);
    DistArc(const DistArc& other) = default;
    DistArc& operator=(const DistArc& other) = default;
    ~DistArc() override = default;

    AcGeCircArc3d* GetCenter() override { return &m_CenterArc; }
    const AcGeCircArc3d* GetCenter() const override { return &m_CenterArc; }

    // A copy of the first arc with the mean radius and angles (not folded back).
    void CreateCenterByMid();
    // The smaller start to the larger end (long), or the larger start to the
    // smaller end (short); an end past 2pi comes back a turn.
    void GetLongAngle(double& startAngle, double& endAngle) const;
    void GetShortAngle(double& startAngle, double& endAngle) const;
    void CreateCenterByLong();
    void CreateCenterByShort();

    AcGeCircArc3d m_Arc1;
    AcGeCircArc3d m_Arc2;
    AcGeCircArc3d m_CenterArc;
};
