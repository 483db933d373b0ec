#pragma once
// Distances in the plan: the slab rules compare positions in XY, whatever
// elevation a text or member was drawn at.

#include <algorithm>
#include <cmath>

#include "ge/AcGePoint3d.h"

namespace kx::slabs {

// From the point to the segment a-b (to a when the two coincide).
inline double PlanDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace kx::slabs
