#include "pairs/DistArc.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double k2Pi = 2.0 * std::numbers::pi;

double Unwrapped(const AcGeCircArc3d& arc) {
    return arc.startAng() > arc.endAng() ? arc.endAng() + k2Pi : arc.endAng();
}

} // namespace

DistArc::DistArc(int width, const AcGeCircArc3d& arc1, const AcGeCircArc3d& arc2)
    : m_Arc1(arc1), m_Arc2(arc2) {
    m_nWidth = width;
    m_nType = DIST_ARC;
    CreateCenterByMid();
    CreateCenterByShort();
}

void DistArc::CreateCenterByMid() {
    m_CenterArc = m_Arc1;
    m_CenterArc.setRadius((m_Arc1.radius() + m_Arc2.radius()) / 2.0);
    m_CenterArc.setAngles((m_Arc1.startAng() + m_Arc2.startAng()) / 2.0,
                          (Unwrapped(m_Arc1) + Unwrapped(m_Arc2)) / 2.0);
}

void DistArc::GetLongAngle(double& startAngle, double& endAngle) const {
    startAngle = std::min(m_Arc1.startAng(), m_Arc2.startAng());
    endAngle = std::max(Unwrapped(m_Arc1), Unwrapped(m_Arc2));
    if (endAngle > k2Pi)
        endAngle -= k2Pi;
}

void DistArc::GetShortAngle(double& startAngle, double& endAngle) const {
    startAngle = std::max(m_Arc1.startAng(), m_Arc2.startAng());
    endAngle = std::min(Unwrapped(m_Arc1), Unwrapped(m_Arc2));
    if (endAngle > k2Pi)
        endAngle -= k2Pi;
}

void DistArc::CreateCenterByLong() {
    double s, e;
    GetLongAngle(s, e);
    m_CenterArc.setAngles(s, e);
}

void DistArc::CreateCenterByShort() {
    double s, e;
    GetShortAngle(s, e);
    m_CenterArc.setAngles(s, e);
}
