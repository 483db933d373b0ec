#pragma once
// What the joins, the division and the trimming read of wall pieces: the
// centre curves of the pair records, positions along a centre's dominant
// axis, angles about an arc's centre, and new pieces that carry only a width
// and a centre.

#include <cmath>
#include <numbers>
#include <utility>

#include "db/AcDbArc.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"

namespace kx::walls {

constexpr double kTwoPi = 2 * std::numbers::pi;

inline AcGeLineSeg3d& LineOf(CEquidistantData* pair) {
    return *static_cast<AcGeLineSeg3d*>(pair->GetCenter());
}

inline AcGeCircArc3d& ArcOf(CEquidistantData* pair) {
    return *static_cast<AcGeCircArc3d*>(pair->GetCenter());
}

// A segment runs along x when |dx| > |dy| between its ends, else along y.
inline bool RunsAlongX(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::fabs(b.x - a.x) > std::fabs(b.y - a.y);
}

inline double Along(const AcGePoint3d& p, bool alongX) {
    return alongX ? p.x : p.y;
}

// The angle of a point about the arc's centre in the arc's own frame (its
// reference vector, counter-clockwise about its normal), in [0, 2pi): the
// frame its start and end angles are measured in.
inline double AngleOn(const AcGeCircArc3d& arc, const AcGePoint3d& p) {
    const AcGeVector3d v = p - arc.center(), ref = arc.refVec();
    double a = std::atan2(v.dotProduct(arc.normal().crossProduct(ref)), v.dotProduct(ref));
    if (a < 0)
        a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

// The span of the arc as stored, the start brought into [0, 2pi) by whole
// turns and the end kept above it: the same points.
inline void SpanOf(const AcGeCircArc3d& arc, double& start, double& end) {
    start = arc.startAng();
    end = arc.endAng();
    const double turns = std::floor(start / kTwoPi);
    if (std::isfinite(turns) && turns != 0) {
        start -= turns * kTwoPi;
        end -= turns * kTwoPi;
    }
    if (end < start)
        end += kTwoPi;
}

// A drawing arc, never added to a drawing, over the points of the arc from
// start to end (angles in the arc's own frame), counter-clockwise in the
// plan as drawing arcs run: for the host's intersections and extents.
inline AcDbArc ProbeArc(const AcGeCircArc3d& arc, double start, double end) {
    if (arc.normal() == AcGeVector3d::kZAxis && arc.refVec() == AcGeVector3d::kXAxis)
        return AcDbArc(arc.center(), arc.radius(), start, end);
    AcGePoint3d from = arc.evalPoint(start), to = arc.evalPoint(end);
    if (arc.normal().z < 0)
        std::swap(from, to);
    const AcGePoint3d c = arc.center();
    return AcDbArc(c, arc.radius(), std::atan2(from.y - c.y, from.x - c.x),
                   std::atan2(to.y - c.y, to.x - c.x));
}

inline AcDbArc ProbeArc(const AcGeCircArc3d& arc) {
    return ProbeArc(arc, arc.startAng(), arc.endAng());
}

inline CEquidistantLine* NewLinePair(int width, const AcGePoint3d& start, const AcGePoint3d& end) {
    auto* pair = new CEquidistantLine();
    pair->m_nWidth = width;
    pair->m_CenterLine.set(start, end);
    return pair;
}

inline CEquidistantArc* NewArcPair(int width, const AcGeCircArc3d& centre, double start, double end) {
    auto* pair = new CEquidistantArc();
    pair->m_nWidth = width;
    pair->m_CenterArc = centre;
    pair->m_CenterArc.setAngles(start, end);
    return pair;
}

} // namespace kx::walls
