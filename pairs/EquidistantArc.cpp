/*
 * Keeps two concentric arcs with their width and derives a centre arc at the mean radius. Set
 * stores the arcs and builds the short centre at once; the other builders replace m_CenterArc from
 * the same stored arcs. Each builder takes its angles from GetSpans, and the length, extents and
 * intersection queries then read only the centre.
 */
#include "pairs/EquidistantArc.h"

#include "db/AcDbArc.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double k2Pi = 2.0 * std::numbers::pi;
constexpr double kAngleTol = 0.0001;

// The end taken a turn higher when it lies below the start. A full circle
// starts and ends at one point: its end is a whole turn on, not at its start.
double Unwrapped(const AcGeCircArc3d& arc, double start, double end) {
    // This asks the arc's own angles, because start and end were measured from points and coincide
    // for a full circle.
    if (arc.endAng() - arc.startAng() >= k2Pi)
        return start + k2Pi;
    // A start of 6.0 and an end of 0.5 give an end of about 6.78.
    return start > end ? end + k2Pi : end;
}

} // namespace

CEquidistantArc::CEquidistantArc(const CEquidistantData* other) : CEquidistantArc() {
    // The cast also yields null for a null other, which leaves the default arcs.
    if (const auto* arc = dynamic_cast<const CEquidistantArc*>(other)) {
        m_nWidth = arc->m_nWidth;
        m_Arc1 = arc->m_Arc1;
        m_Arc2 = arc->m_Arc2;
        m_CenterArc = arc->m_CenterArc;
    }
}

// The base is default-constructed, so the extents are not carried over, unlike in assignment.
CEquidistantArc::CEquidistantArc(const CEquidistantArc& other)
    : CEquidistantData(), m_Arc1(other.m_Arc1), m_Arc2(other.m_Arc2), m_CenterArc(other.m_CenterArc) {
    m_nWidth = other.m_nWidth;
    m_eType = EQUIDISTANT_ARC;
}

void CEquidistantArc::GetAngle(const AcGeCircArc3d& arc, double& startAngle, double& endAngle) {
    startAngle = CXYAngleCal::Get2PIXAngle(arc.center(), arc.startPoint(), kAngleTol);
    endAngle = CXYAngleCal::Get2PIXAngle(arc.center(), arc.endPoint(), kAngleTol);
}

void CEquidistantArc::Set(const AcGeCircArc3d& arc1, const AcGeCircArc3d& arc2, int width) {
    m_Arc1 = arc1;
    m_Arc2 = arc2;
    m_nWidth = width;
    CreateCenterByShort();
}

void CEquidistantArc::SetData(const void* edge1, const void* edge2, int width) {
    // Both edges must point to circular arcs, as the casts check nothing. Copying them first keeps
    // the second intact if it refers to m_Arc1, which Set overwrites.
    const AcGeCircArc3d first = *static_cast<const AcGeCircArc3d*>(edge1);
    const AcGeCircArc3d second = *static_cast<const AcGeCircArc3d*>(edge2);
    Set(first, second, width);
}

void CEquidistantArc::SetCentre(double startAngle, double endAngle) {
    // The comparison is strict, so a circle from 0 to 2pi keeps its full turn.
    if (endAngle > k2Pi)
        endAngle -= k2Pi;
    m_CenterArc.setCenter(m_Arc1.center());
    m_CenterArc.setRadius((m_Arc1.radius() + m_Arc2.radius()) / 2.0);
    m_CenterArc.setAngles(startAngle, endAngle);
}

void CEquidistantArc::GetSpans(double& s1, double& e1, double& s2, double& e2) const {
    GetAngle(m_Arc1, s1, e1);
    GetAngle(m_Arc2, s2, e2);
    e1 = Unwrapped(m_Arc1, s1, e1);
    e2 = Unwrapped(m_Arc2, s2, e2);
}

void CEquidistantArc::CreateCenterByMid() {
    double s1, e1, s2, e2;
    GetSpans(s1, e1, s2, e2);
    m_CenterArc = m_Arc1;
    m_CenterArc.setRadius((m_Arc1.radius() + m_Arc2.radius()) / 2.0);
    m_CenterArc.setAngles((s1 + s2) / 2.0, (e1 + e2) / 2.0);
}

bool CEquidistantArc::CreateCenterByShort() {
    double s1, e1, s2, e2;
    GetSpans(s1, e1, s2, e2);
    // Spans 0.2 to 1.5 and 0.5 to 2.0 give 0.5 to 1.5. Overlap is not checked here;
    // GetSameCenterDistArcs tests it before calling Set.
    SetCentre(std::max(s1, s2), std::min(e1, e2));
    return true;
}

bool CEquidistantArc::CreateCenterByLong() {
    double s1, e1, s2, e2;
    GetSpans(s1, e1, s2, e2);
    SetCentre(std::min(s1, s2), std::max(e1, e2));
    return true;
}

double CEquidistantArc::GetCenterLength() const {
    return m_CenterArc.length(m_CenterArc.startAng(), m_CenterArc.endAng(), AcGeContext::gTol.equalPoint());
}

// Building a centre does not refresh m_Extents, so this has to follow any change of centre. If the
// temporary arc yields no extents, the earlier ones stay.
void CEquidistantArc::SetExtents() {
    const AcDbArc arc(m_CenterArc.center(), m_CenterArc.normal(), m_CenterArc.radius(),
                      m_CenterArc.startAng(), m_CenterArc.endAng());
    AcDbExtents ext;
    if (arc.getGeomExtents(ext) == Acad::eOk)
        m_Extents = ext;
}

bool CEquidistantArc::isCenterIntersectWith(const AcGeCurve3d* other, AcGePoint3d& point) const {
    // The type test is what permits the downcast below; on this early return point keeps the
    // caller's value.
    if (!other || other->type() != AcGe::kCircArc3d)
        return false;
    int count = 0;
    AcGePoint3d first, second;
    const bool met = m_CenterArc.intersectWith(*static_cast<const AcGeCircArc3d*>(other), count, first,
                                               second, AcGeContext::gTol);
    if (met && count > 0)
        point = first;
    return met;
}
