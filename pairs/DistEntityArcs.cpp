// The older finder's arc search: arcs of one circle merged, grouped by
// centre and paired by radius difference and overlapping span. Centres are
// looked up in a point index; a group holds its arcs in list order, as the
// scan over the later arcs gathers them.

#include "pairs/DistEntity.h"

#include "geometry/ArcGeAction.h"
#include "geometry/PointIndex.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Arcs of one circle join within this distance and across gaps of this length.
constexpr double kArcUniteTol = 1.0;
constexpr double kArcUniteGap = 10.0;

} // namespace

void CDistEntity::GetDistArcs(KxArray<DistArc*>& arcPairs, const KxArray<AcGeCircArc3d*>& arcs) const {
    if (!m_bValid || arcs.length() < 2)
        return;
    KxArray<AcGeCircArc3d*> merged(arcs.length(), 8);
    CArcGeAction::UniteArc(merged, arcs, kArcUniteTol, kArcUniteGap);
    const int n = merged.length();
    std::vector<kx::PointIndex<2>::Coords> centres(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d c = merged[i]->center();
        centres[i] = {c.x, c.y};
    }
    kx::PointIndex<2> index(centres);
    std::vector<char> grouped(static_cast<size_t>(n), 0);
    std::vector<int> near;
    KxArray<AcGeCircArc3d*> group(0, 8);
    for (int k = 0; k < n; ++k) {
        if (grouped[k])
            continue;
        index.Remove(k);
        const AcGePoint3d c = merged[k]->center();
        // Points equal under the host's tolerance lie this close in x and y.
        const double reach = 1e-8 * std::max({1.0, std::fabs(c.x), std::fabs(c.y)});
        index.Near(centres[k], {reach, reach}, near);
        group.removeAll();
        for (int j : near) {
            if (j > k && merged[j]->center().isEqualTo(c, AcGeContext::gTol)) {
                group.append(merged[j]);
                grouped[j] = 1;
                index.Remove(j);
            }
        }
        if (group.isEmpty())
            continue;
        group.append(merged[k]);
        grouped[k] = 1;
        GetSameCenterDistArcs(arcPairs, group);
    }
    // Grouped arcs and arcs sharing their centre with no other alike.
    merged.DeleteAll();
}

void CDistEntity::GetSameCenterDistArcs(KxArray<DistArc*>& arcPairs,
                                        const KxArray<AcGeCircArc3d*>& arcs) const {
    const int n = arcs.length();
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            int width = 0;
            if (IsFit(width, std::fabs(arcs[i]->radius() - arcs[j]->radius())) &&
                CArcGeAction::IsAngleIntersect(arcs[i], arcs[j])) {
                arcPairs.append(new DistArc(width, *arcs[i], *arcs[j]));
                break;
            }
        }
    }
}
