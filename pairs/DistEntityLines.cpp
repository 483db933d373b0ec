// The older finder's line search: merges, direction groups, gap bridging,
// the repeated pairing passes and the length filter. A group is sorted
// across its direction, so the scans stop where no later piece can lie at
// an admissible distance; the oblique steps ask a box index for the pieces
// near enough to join or pair, and test them in list order. A pass keeps
// its pieces in place and drops the consumed ones when it ends, which
// leaves every piece's neighbours where the scan that deletes at once
// would see them.

#include "pairs/DistEntity.h"

#include "geometry/BoxIndex.h"
#include "geometry/LineGeAction.h"
#include "pairs/PairScan.h"
#include "services/RecogniseComFun.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr double k2Pi = 2.0 * std::numbers::pi;
// A pair consumes a piece that outlasts its centre by less than this.
constexpr double kOutlast = 1000.0;
// A partner overlapping the piece by this much more than the scanning piece
// takes it away.
constexpr double kBetterOverlap = 1.0;
// Angle within which a later oblique piece lies ahead along the line.
constexpr double kAheadAngle = 0.01;

using Segs = KxArray<AcGeLineSeg3d*>;

using kx::pairs::DeleteMarked;
using kx::pairs::LaterNear;
using kx::pairs::PlanBox;
using kx::pairs::Slack;

} // namespace

void CDistEntity::GetMinMax(double& min, double& max, double a, double b) {
    min = std::min(a, b);
    max = std::max(a, b);
}

void CDistEntity::GetMinMaxByX(AcGePoint3d& p1, AcGePoint3d& p2) {
    if (p1.x > p2.x)
        std::swap(p1, p2);
}

double CDistEntity::IsSuperposition(double a1, double a2, double b1, double b2) {
    const double lo = std::max(std::min(a1, a2), std::min(b1, b2));
    const double hi = std::min(std::max(a1, a2), std::max(b1, b2));
    return hi > lo ? hi - lo : 0.0;
}

bool CDistEntity::IsNeedUnite(double& min, double& max, double min1, double max1, double min2,
                              double max2) const {
    if (min1 > max2) {
        if (min1 - max2 < m_dUniteDist) {
            min = min2;
            max = max1;
            return true;
        }
        return false;
    }
    if (min2 > max1) {
        if (min2 - max1 < m_dUniteDist) {
            min = min1;
            max = max2;
            return true;
        }
        return false;
    }
    return false;
}

bool CDistEntity::IsUnited(AcGePoint3d& p1, AcGePoint3d& p2, const AcGePoint3d& q1,
                           const AcGePoint3d& q2) const {
    const double after = p2.distanceTo(q1), before = p1.distanceTo(q2);
    if (before > after) {
        if (after <= m_dUniteDist) {
            p2 = q2;
            return true;
        }
        return false;
    }
    if (before <= m_dUniteDist) {
        p1 = q1;
        return true;
    }
    return false;
}

void CDistEntity::UniteLine(Segs* groups, const Segs& segs) const {
    Segs merged(segs.length(), 8);
    CLineGeAction::UniteGeLineSeg(merged, segs);
    CLineGeAction::GeLineGrouping(groups, merged);
    UnitedHorLine(groups[DIR_HORIZONTAL]);
    UnitedVerLine(groups[DIR_VERTICAL]);
    UnitedObliqueLine(groups[DIR_OTHER]);
}

namespace {

// The gap bridging of a horizontal (x along, y across) or vertical group:
// each piece absorbs the later pieces less than the unite-line tolerance
// across from it whose ranges lie across a gap below the join distance,
// the scan starting again after every join.
template <class Unite>
void BridgeAxisGroup(Segs& group, bool horizontal, double uniteLineTol, const Unite& unite) {
    if (horizontal)
        CLineGeAction::SortByY(group);
    else
        CLineGeAction::SortByX(group);
    const int n = group.length();
    auto across = [&](int i) { return horizontal ? group[i]->startPoint().y : group[i]->startPoint().x; };
    auto range = [&](int i, double& lo, double& hi) {
        const AcGePoint3d s = group[i]->startPoint(), e = group[i]->endPoint();
        lo = horizontal ? std::min(s.x, e.x) : std::min(s.y, e.y);
        hi = horizontal ? std::max(s.x, e.x) : std::max(s.y, e.y);
    };
    std::vector<char> gone(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        if (gone[i])
            continue;
        double lo, hi;
        range(i, lo, hi);
        const double at = across(i);
        for (int j = i + 1; j < n; ++j) {
            if (gone[j])
                continue;
            if (!(std::fabs(at - across(j)) < uniteLineTol))
                break;
            double loj, hij, joinedLo, joinedHi;
            range(j, loj, hij);
            if (!unite(joinedLo, joinedHi, lo, hi, loj, hij))
                continue;
            lo = joinedLo;
            hi = joinedHi;
            gone[j] = 1;
            j = i;
        }
        if (horizontal)
            group[i]->set(AcGePoint3d(lo, at, 0.0), AcGePoint3d(hi, at, 0.0));
        else
            group[i]->set(AcGePoint3d(at, lo, 0.0), AcGePoint3d(at, hi, 0.0));
    }
    DeleteMarked(group, gone);
}

} // namespace

void CDistEntity::UnitedHorLine(Segs& group) const {
    BridgeAxisGroup(group, true, m_dUniteLineTol,
                    [this](double& lo, double& hi, double a, double b, double c, double d) {
                        return IsNeedUnite(lo, hi, a, b, c, d);
                    });
}

void CDistEntity::UnitedVerLine(Segs& group) const {
    BridgeAxisGroup(group, false, m_dUniteLineTol,
                    [this](double& lo, double& hi, double a, double b, double c, double d) {
                        return IsNeedUnite(lo, hi, a, b, c, d);
                    });
}

void CDistEntity::UnitedObliqueLine(Segs& group) const {
    const int n = group.length();
    const std::vector<AcDbExtents> boxes = kx::pairs::PlanBoxes(group);
    kx::BoxIndex index(boxes);
    std::vector<char> gone(static_cast<size_t>(n), 0);
    std::vector<int> nearStart, nearEnd, near;
    for (int i = 0; i < n; ++i) {
        if (gone[i])
            continue;
        index.Remove(boxes[i], i);
        AcGePoint3d p1 = group[i]->startPoint(), p2 = group[i]->endPoint();
        GetMinMaxByX(p1, p2);
        const double alpha = (p2 - p1).angleTo(AcGeVector3d::kXAxis);
        for (bool joined = true; joined;) {
            joined = false;
            // A join needs a later piece's start within the join distance of
            // p2 or its end within it of p1.
            const double margin = m_dUniteDist + Slack(PlanBox(p1, p2));
            LaterNear(index, PlanBox(p1, p1), margin, i, gone, nearStart);
            LaterNear(index, PlanBox(p2, p2), margin, i, gone, nearEnd);
            near.clear();
            std::set_union(nearStart.begin(), nearStart.end(), nearEnd.begin(), nearEnd.end(),
                           std::back_inserter(near));
            for (int j : near) {
                const AcGePoint3d q1 = group[j]->startPoint(), q2 = group[j]->endPoint();
                if (!group[i]->isParallelTo(*group[j], m_GeTol))
                    continue;
                if (!(std::fabs((q1 - p1).angleTo(AcGeVector3d::kXAxis) - alpha) < kAheadAngle))
                    continue;
                if (!IsUnited(p1, p2, q1, q2))
                    continue;
                gone[j] = 1;
                index.Remove(boxes[j], j);
                joined = true;
                break;
            }
        }
        group[i]->set(p1, p2);
    }
    DeleteMarked(group, gone);
}

void CDistEntity::GetAxisDistLine(KxArray<DistLine*>& linePairs, Segs& group, bool horizontal,
                                  bool limited) const {
    const double reach = FitReach();
    const double maxDistance = GetMaxDistance();
    // The pieces each record was made of: a pair both of whose pieces
    // outlast it would be found by every later pass.
    std::set<std::pair<const AcGeLineSeg3d*, const AcGeLineSeg3d*>> emitted;
    bool found = true;
    while (found && !group.isEmpty()) {
        found = false;
        const int n = group.length();
        std::vector<double> pos(static_cast<size_t>(n)), lo(static_cast<size_t>(n)),
            hi(static_cast<size_t>(n)), len(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const AcGePoint3d s = group[k]->startPoint(), e = group[k]->endPoint();
            pos[k] = horizontal ? s.y : s.x;
            lo[k] = horizontal ? s.x : s.y;
            hi[k] = horizontal ? e.x : e.y;
            len[k] = group[k]->length();
        }
        std::vector<char> gone(static_cast<size_t>(n), 0);
        // Another piece after k fits piece i and overlaps it by more than ov + 1.
        auto betterPartner = [&](int k, int i, double ov) {
            for (int j = k + 1; j < n; ++j) {
                if (pos[j] - pos[i] > reach)
                    break;
                if (j == i || gone[j])
                    continue;
                int w = 0;
                if (IsFit(w, std::fabs(pos[j] - pos[i])) &&
                    IsSuperposition(lo[j], hi[j], lo[i], hi[i]) > ov + kBetterOverlap)
                    return true;
            }
            return false;
        };
        for (int k = 0; k < n; ++k) {
            if (gone[k])
                continue;
            double best = 0.0;
            int partner = -1, width = 0;
            for (int i = k + 1; i < n; ++i) {
                const double d = limited ? pos[i] - pos[k] : std::fabs(pos[k] - pos[i]);
                if (limited && d > maxDistance)
                    break;
                // The group is sorted across: later pieces lie farther still.
                if (pos[i] - pos[k] > reach)
                    break;
                if (gone[i])
                    continue;
                int w = 0;
                if (!IsFit(w, d))
                    continue;
                const double ov = IsSuperposition(lo[k], hi[k], lo[i], hi[i]);
                if (!(ov > best) || betterPartner(k, i, ov))
                    continue;
                if (partner < 0 || w == width || ov > 2.0 * best) {
                    best = ov;
                    partner = i;
                    width = w;
                }
            }
            if (partner < 0 || !IsSptFit(best, width))
                continue;
            // The same two pieces give the same record and consume nothing.
            if (!emitted.emplace(group[k], group[partner]).second)
                continue;
            auto* record = new DistLine(width, *group[k], *group[partner]);
            linePairs.append(record);
            found = true;
            const double centre = record->m_CenterLine.length();
            if (len[partner] - centre < kOutlast)
                gone[partner] = 1;
            if (len[k] - centre < kOutlast)
                gone[k] = 1;
        }
        DeleteMarked(group, gone);
    }
}

void CDistEntity::GetHorDistLine(KxArray<DistLine*>& linePairs, Segs& group) const {
    GetAxisDistLine(linePairs, group, true, false);
}

void CDistEntity::GetVerDistLine(KxArray<DistLine*>& linePairs, Segs& group) const {
    GetAxisDistLine(linePairs, group, false, false);
}

void CDistEntity::GetHorDistLineNew(KxArray<DistLine*>& linePairs, Segs& group) const {
    GetAxisDistLine(linePairs, group, true, true);
}

void CDistEntity::GetOneDirectionDistLine(KxArray<DistLine*>& /*linePairs*/, Segs& /*group*/) const {}

bool CDistEntity::IsSuited(int& width, double& overlap, const AcGeLineSeg3d* s1,
                           const AcGeLineSeg3d* s2) const {
    const AcGePoint3d a1 = s1->startPoint();
    AcGePoint3d a2 = s1->endPoint();
    double alpha = (a2 - a1).angleTo(AcGeVector3d::kXAxis);
    if (a1.y > a2.y)
        alpha = k2Pi - alpha;
    // Both pieces measured along the first one, in its frame.
    a2.rotateBy(-alpha, AcGeVector3d::kZAxis, a1);
    AcGePoint3d b1 = s2->startPoint(), b2 = s2->endPoint();
    b1.rotateBy(-alpha, AcGeVector3d::kZAxis, a1);
    b2.rotateBy(-alpha, AcGeVector3d::kZAxis, a1);
    overlap = IsSuperposition(a1.x, a2.x, b1.x, b2.x);
    return IsFit(width, s1->distanceTo(*s2, AcGeContext::gTol));
}

void CDistEntity::GetObliqueDistLine(KxArray<DistLine*>& linePairs, Segs& group) const {
    const double reach = FitReach();
    bool found = true;
    while (found && !group.isEmpty()) {
        found = false;
        const int n = group.length();
        const std::vector<AcDbExtents> boxes = kx::pairs::PlanBoxes(group);
        kx::BoxIndex index(boxes);
        std::vector<char> gone(static_cast<size_t>(n), 0);
        std::vector<int> near;
        for (int i = 0; i < n; ++i) {
            if (gone[i])
                continue;
            // A fitting partner lies within the widest distance of the piece.
            LaterNear(index, boxes[i], reach + Slack(boxes[i]), i, gone, near);
            double best = 0.0;
            int partner = -1, width = 0;
            for (int j : near) {
                int w = 0;
                double ov = 0.0;
                if (!group[i]->isParallelTo(*group[j], m_GeTol) || !IsSuited(w, ov, group[i], group[j]))
                    continue;
                bool better;
                if (partner < 0)
                    better = true;
                else if (w == width)
                    better = ov > best;
                else if (w < width)
                    better = ov > best / 2.0;
                else
                    better = ov > 2.0 * best;
                if (better) {
                    best = ov;
                    partner = j;
                    width = w;
                }
            }
            if (partner < 0 || !(best > width))
                continue;
            linePairs.append(new DistLine(width, *group[i], *group[partner]));
            found = true;
            gone[partner] = 1;
            index.Remove(boxes[partner], partner);
        }
        DeleteMarked(group, gone);
    }
}

void CDistEntity::GetDistLines(KxArray<DistLine*>& linePairs, const Segs& segs) const {
    if (!m_bValid)
        return;
    Segs groups[3];
    UniteLine(groups, segs);
    GetHorDistLine(linePairs, groups[DIR_HORIZONTAL]);
    GetVerDistLine(linePairs, groups[DIR_VERTICAL]);
    GetObliqueDistLine(linePairs, groups[DIR_OTHER]);
    for (Segs& g : groups)
        g.DeleteAll();
    // Over the whole array, the records held before the call included.
    KxArray<DistLine*> kept(linePairs.length(), 8);
    for (DistLine* record : linePairs) {
        if (record->m_CenterLine.length() < m_dLenScale * record->m_nWidth)
            delete record;
        else
            kept.append(record);
    }
    linePairs = std::move(kept);
}
