#include "pairs/EquidistantArcCal.h"

#include "geometry/ArcGeAction.h"
#include "geometry/PointIndex.h"
#include "pairs/EquidistantArc.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double k2Pi = 2.0 * std::numbers::pi;
// Arcs whose ends lie closer than this (and that are not closed) are dropped.
constexpr double kMinChord = 10.0;
// Arcs of one group whose radii differ by no more than this are one circle.
constexpr double kSameRadius = 1.0;
// A pair whose centre starts and ends this close is discarded (two full turns).
constexpr double kClosedCentre = 10.0;

// The arc's own span, its end a turn higher when below its start.
void OwnSpan(const AcGeCircArc3d& arc, double& start, double& end) {
    start = arc.startAng();
    end = arc.endAng();
    if (start > end)
        end += k2Pi;
}

} // namespace

void CEquidistantArcCal::UniteArc(KxArray<CEquidistantData*>& /*pairs*/, const AcGeTol& /*tol*/,
                                  double /*dist*/) {}

bool CEquidistantArcCal::IsUnited(double& s, double& e, double s2, double e2, double g) {
    auto fullTurn = [&] {
        if (e > k2Pi && s < e - k2Pi) {
            s = 0.0;
            e = k2Pi;
        }
    };
    if (s2 < s) {
        if (e2 < s) {
            if (e2 + g > s) {
                s = s2;
                return true;
            }
            // The other reaches this one's end a turn on: the span grows past 2pi.
            if (e - k2Pi >= s2 - g && e2 + g >= e - k2Pi) {
                e = e2 + k2Pi;
                return true;
            }
            return false;
        }
        s = s2;
        e = std::max(e, e2);
        fullTurn();
        return true;
    }
    if (s2 > e) {
        if (s2 < e + g) {
            e = e2;
            return true;
        }
        // The other ends a turn before this one's start: the span grows below 0.
        if (e2 - k2Pi >= s - g && e + g >= e2 - k2Pi) {
            s = s2 - k2Pi;
            return true;
        }
        return false;
    }
    e = std::max(e, e2);
    fullTurn();
    return true;
}

void CEquidistantArcCal::UniteArc(KxArray<AcGeCircArc3d*>& group, const CEquidistantTol& rule) {
    if (group.length() < 2)
        return;
    const double gapDist = rule.m_dUniteDist;
    for (int i = 0; i < group.length(); ++i) {
        const double r = group[i]->radius();
        double s, e;
        OwnSpan(*group[i], s, e);
        const double gap = gapDist / r;
        bool united = false;
        for (int j = i + 1; j < group.length();) {
            if (std::fabs(group[j]->radius() - r) > kSameRadius) {
                ++j;
                continue;
            }
            double s2, e2;
            OwnSpan(*group[j], s2, e2);
            if (!IsUnited(s, e, s2, e2, gap)) {
                ++j;
                continue;
            }
            delete group[j];
            group.removeAt(j);
            united = true;
            j = i + 1;
        }
        if (united)
            group[i]->setAngles(s, e > k2Pi ? e - k2Pi : e);
    }
}

int CEquidistantArcCal::GetSameCenterDistArcs(KxArray<CEquidistantData*>& pairs,
                                              KxArray<AcGeCircArc3d*>& group, const CEquidistantTol& rule) {
    const int n = group.length();
    if (n < 2)
        return 0;
    std::vector<char> paired(static_cast<size_t>(n), 0);
    int count = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (paired[i])
            continue;
        const double r = group[i]->radius();
        for (int j = i + 1; j < n; ++j) {
            if (paired[j])
                continue;
            int width = 0;
            if (!rule.IsFit(width, std::fabs(r - group[j]->radius())) ||
                !CArcGeAction::IsAngleIntersect(group[i], group[j]))
                continue;
            auto* record = new CEquidistantArc();
            record->Set(*group[i], *group[j], width);
            if (CGeoBasicCalc::IsEqualPoint2d(record->GetCenterStartPt(), record->GetCenterEndPt(),
                                              kClosedCentre)) {
                delete record;
                continue;
            }
            pairs.append(record);
            paired[i] = paired[j] = 1;
            ++count;
            break;
        }
    }
    return count;
}

int CEquidistantArcCal::Cal(KxArray<CEquidistantData*>& pairs, KxArray<AcGeCircArc3d*>& arcs,
                            const CEquidistantTol& rule) {
    if (!rule.IsValid() || arcs.length() < 2)
        return 0;
    KxArray<AcGeCircArc3d*> kept(arcs.length(), 8);
    for (AcGeCircArc3d* arc : arcs) {
        if (arc->startPoint().distanceTo(arc->endPoint()) < kMinChord && !arc->isClosed(AcGeContext::gTol))
            delete arc;
        else
            kept.append(arc);
    }
    arcs.removeAll();
    const int n = kept.length();
    // Arcs of one centre found through an index of centres; a later arc joins
    // the group of the first arc, in list order, whose centre equals its own.
    const double ep = rule.m_GeTol.equalPoint();
    std::vector<kx::PointIndex<3>::Coords> centres(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d c = kept[i]->center();
        centres[i] = {c.x, c.y, c.z};
    }
    kx::PointIndex<3> index(centres);
    std::vector<char> taken(static_cast<size_t>(n), 0);
    std::vector<int> near;
    int count = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (taken[i])
            continue;
        index.Remove(i);
        const AcGePoint3d c = kept[i]->center();
        const double mag = std::max({1.0, std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)});
        const double reach = ep + 1e-9 * mag;
        index.Near(centres[i], {reach, reach, reach}, near);
        KxArray<AcGeCircArc3d*> group(0, 8);
        for (int j : near) {
            if (j > i && c.isEqualTo(kept[j]->center(), rule.m_GeTol)) {
                group.append(kept[j]);
                taken[j] = 1;
                index.Remove(j);
            }
        }
        if (group.isEmpty())
            continue;
        group.append(kept[i]);
        taken[i] = 1;
        UniteArc(group, rule);
        count += GetSameCenterDistArcs(pairs, group, rule);
        group.DeleteAll();
    }
    for (int i = 0; i < n; ++i)
        if (!taken[i])
            delete kept[i];
    return count;
}
