#include "walls/CentreLineIndex.h"

#include <algorithm>
#include <cmath>

namespace kx::walls {
namespace {

PlanSeg Plan(const AcGeLineSeg3d& s) {
    const AcGePoint3d a = s.startPoint(), b = s.endPoint();
    return PlanSeg{a.x, a.y, b.x, b.y};
}

std::vector<PlanSeg> Plans(const std::vector<const AcGeLineSeg3d*>& segs, const std::vector<char>& use) {
    std::vector<PlanSeg> out(segs.size());
    for (size_t i = 0; i < segs.size(); ++i)
        if (use[i] && segs[i])
            out[i] = Plan(*segs[i]);
    return out;
}

} // namespace

CentreLineIndex::CentreLineIndex(const std::vector<const AcGeLineSeg3d*>& segs, const std::vector<char>& use,
                                 double maxAngle)
    : m_index(Plans(segs, use), use, std::vector<char>(segs.size(), 0), maxAngle) {
    for (size_t i = 0; i < segs.size(); ++i) {
        if (!use[i] || !segs[i])
            continue;
        const PlanSeg p = Plan(*segs[i]);
        const double x0 = std::min(p.x1, p.x2), x1 = std::max(p.x1, p.x2);
        const double y0 = std::min(p.y1, p.y2), y1 = std::max(p.y1, p.y2);
        if (m_empty) {
            m_minX = x0, m_maxX = x1, m_minY = y0, m_maxY = y1;
            m_empty = false;
        } else {
            m_minX = std::min(m_minX, x0), m_maxX = std::max(m_maxX, x1);
            m_minY = std::min(m_minY, y0), m_maxY = std::max(m_maxY, y1);
        }
    }
}

void CentreLineIndex::Remove(int item) {
    m_index.Remove(item);
}

void CentreLineIndex::Parallel(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle,
                               std::vector<int>& out) const {
    out.clear();
    if (m_empty)
        return;
    // A point in the middle of everything, with a reach past every corner.
    const double cx = (m_minX + m_maxX) / 2, cy = (m_minY + m_maxY) / 2;
    const double reach = std::hypot(m_maxX - m_minX, m_maxY - m_minY) + 1.0;
    m_index.Query(PlanSeg{cx, cy, cx, cy}, PlanSeg{a.x, a.y, b.x, b.y}, maxAngle, reach, out);
}

void CentreLineIndex::NearLine(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle, double reach,
                               std::vector<int>& out) const {
    out.clear();
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (m_empty || !(len > 0.0) || !std::isfinite(len))
        return;
    // Every point within reach of the line and of the items' box has its foot
    // within the span of the box's corners along the line.
    const double scale = std::max({1.0, std::fabs(m_minX), std::fabs(m_maxX), std::fabs(m_minY),
                                   std::fabs(m_maxY), std::fabs(a.x), std::fabs(a.y)});
    const double pad = reach + 1e-7 * scale;
    const double ux = dx / len, uy = dy / len;
    double t0 = 0, t1 = 0;
    bool first = true;
    for (const double x : {m_minX - pad, m_maxX + pad})
        for (const double y : {m_minY - pad, m_maxY + pad}) {
            const double t = (x - a.x) * ux + (y - a.y) * uy;
            t0 = first ? t : std::min(t0, t);
            t1 = first ? t : std::max(t1, t);
            first = false;
        }
    const PlanSeg span{a.x + ux * t0, a.y + uy * t0, a.x + ux * t1, a.y + uy * t1};
    m_index.Query(span, PlanSeg{a.x, a.y, b.x, b.y}, maxAngle, pad, out);
}

} // namespace kx::walls
