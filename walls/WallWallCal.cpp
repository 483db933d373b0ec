#include "walls/WallWallCal.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "gateway/TransDataManager.h"
#include "ge/AcGeLine3d.h"
#include "geometry/GeoCompute.h"
#include "geometry/NearParallelIndex.h"
#include "pairs/EquidistantData.h"
#include "walls/CentreLineIndex.h"

namespace {

using kx::walls::ParallelStripIndex;
using kx::walls::StripIndex;

// A group this small is walked by the plain scan: an index would cost more.
constexpr size_t kSmallGroup = 32;

bool WithinLine(const AcGePoint3d& point, const AcGeLineSeg3d& through, double dist) {
    return AcGeLine3d(through.startPoint(), through.endPoint()).distanceTo(point) <= dist;
}

AcGeLineSeg3d* CentreOf(CEquidistantData* pair) {
    if (!pair || pair->m_eType != CEquidistantData::EQUIDISTANT_LINE)
        return nullptr;
    return static_cast<AcGeLineSeg3d*>(pair->GetCenter());
}

// The existing lines, and where to look among them.
class ExistingLines {
public:
    ExistingLines(const KxArray<AcGeLineSeg3d*>& lines, double angle) : m_lines(lines), m_angle(angle) {
        std::vector<const AcGeLineSeg3d*> segs(static_cast<size_t>(lines.length()));
        std::vector<char> use(segs.size(), 0);
        for (int i = 0; i < lines.length(); ++i) {
            segs[i] = lines[i];
            use[i] = lines[i] && lines[i]->length() > 0.0 ? 1 : 0;
        }
        if (!segs.empty())
            m_index = std::make_unique<ParallelStripIndex>(segs, use, angle);
    }
    bool Empty() const { return m_lines.isEmpty(); }

    // The first line, in their order, parallel to the centre whose start
    // lies within dist of the centre's line.
    const AcGeLineSeg3d* Target(const AcGeLineSeg3d& centre, const AcGeTol& tol) const {
        if (!m_index)
            return nullptr;
        m_index->NearLine(centre.startPoint(), centre.endPoint(), m_angle, tol.equalPoint(), m_near);
        for (int x : m_near) {
            const AcGeLineSeg3d* line = m_lines[x];
            if (line->isParallelTo(centre, tol) && WithinLine(line->startPoint(), centre, tol.equalPoint()))
                return line;
        }
        return nullptr;
    }

private:
    const KxArray<AcGeLineSeg3d*>& m_lines;
    double m_angle;
    std::unique_ptr<ParallelStripIndex> m_index;
    mutable std::vector<int> m_near;
};

void Project(AcGeLineSeg3d& centre, const AcGeLineSeg3d& target) {
    AcGePoint3d start = centre.startPoint(), end = centre.endPoint();
    AcGePoint3d foot;
    if (CGeoCompute::CetProjection(foot, &target, start))
        start = foot;
    if (CGeoCompute::CetProjection(foot, &target, end))
        end = foot;
    centre.set(start, end);
}

// Walks one group (centres in group order).
void WalkGroup(const std::vector<AcGeLineSeg3d*>& group, const ExistingLines& existing, const AcGeTol& tol) {
    const double dist = tol.equalPoint();
    const size_t n = group.size();
    std::vector<char> inGroup(n, 1);
    // The later members still in the group whose starts lie within dist of
    // the line: by the plain scan for a small group, else through an index
    // of the members not walked or taken yet, turned to the group's lead.
    std::unique_ptr<StripIndex> index;
    if (n > kSmallGroup) {
        std::vector<AcGePoint3d> starts(n);
        for (size_t i = 0; i < n; ++i)
            starts[i] = group[i]->startPoint();
        index = std::make_unique<StripIndex>(
            kx::walls::FoldedDirection(group[0]->startPoint(), group[0]->endPoint()), starts,
            std::vector<char>(n, 1));
    }
    std::vector<int> near;
    std::vector<size_t> moved;
    for (size_t j = 0; j < n; ++j) {
        if (!inGroup[j])
            continue;
        if (index)
            index->Remove(static_cast<int>(j));
        AcGeLineSeg3d& member = *group[j];
        const AcGeLineSeg3d* found = existing.Target(member, tol);
        // The member is not moved before its own projection, so the line is read once.
        const AcGeLineSeg3d reference = found ? *found : member;
        moved.clear();
        auto take = [&](size_t c) {
            if (inGroup[c] && WithinLine(group[c]->startPoint(), reference, dist)) {
                inGroup[c] = 0;
                moved.push_back(c);
                if (index)
                    index->Remove(static_cast<int>(c));
            }
        };
        if (index) {
            near.clear();
            index->Near(reference.startPoint(), reference.endPoint(), dist, near);
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
            for (int c : near)
                take(static_cast<size_t>(c));
        } else {
            for (size_t c = j + 1; c < n; ++c)
                take(c);
        }
        if (found)
            moved.push_back(j);
        for (size_t m : moved)
            Project(*group[m], reference);
    }
}

} // namespace

void CWallWallCal::AlignToWalls(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                                const AcGeTol& tol) {
    KxArray<AcGeLineSeg3d*> lines;
    KxArray<AcGeCircArc3d*> arcs;
    CTransDataManager::Instance()->GetWallCentLine(lines, arcs, nullptr, nullptr);
    AlignLines(linePairs, lines, tol);
    AlignArcs(arcPairs, arcs, tol);
    lines.DeleteAll();
    arcs.DeleteAll();
}

void CWallWallCal::AlignArcs(KxArray<CEquidistantData*>& /*arcPairs*/,
                             const KxArray<AcGeCircArc3d*>& /*existing*/, const AcGeTol& /*tol*/) {}

void CWallWallCal::AlignLines(KxArray<CEquidistantData*>& linePairs, const KxArray<AcGeLineSeg3d*>& existing,
                              const AcGeTol& tol) {
    const int n = linePairs.length();
    if (n == 0)
        return;
    std::vector<AcGeLineSeg3d*> centres(static_cast<size_t>(n), nullptr);
    std::vector<const AcGeLineSeg3d*> segs(static_cast<size_t>(n), nullptr);
    std::vector<char> leads(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        centres[i] = CentreOf(linePairs[i]);
        segs[i] = centres[i];
        leads[i] = centres[i] && !(centres[i]->length() < kMinCentreLength) ? 1 : 0;
    }
    const double angle = kx::NearParallelIndex::ParallelAngle(tol.equalVector());
    const ExistingLines lines(existing, angle);
    // The pieces no group has taken yet, 5 long or more.
    kx::walls::DirectionIndex free(segs, leads);
    std::vector<char> taken(static_cast<size_t>(n), 0);
    std::vector<int> near;
    std::vector<AcGeLineSeg3d*> group;
    for (int i = 0; i < n; ++i) {
        if (taken[i] || !leads[i])
            continue;
        free.Remove(i);
        const AcGeLineSeg3d& lead = *centres[i];
        free.Parallel(lead.startPoint(), lead.endPoint(), angle, near);
        group.assign(1, centres[i]);
        // Later pieces parallel to the lead, in descending list order.
        for (auto it = near.rbegin(); it != near.rend(); ++it) {
            const int k = *it;
            if (k > i && !taken[k] && centres[k]->isParallelTo(lead, tol)) {
                taken[k] = 1;
                free.Remove(k);
                group.push_back(centres[k]);
            }
        }
        if (!lines.Empty() || group.size() > 1)
            WalkGroup(group, lines, tol);
    }
}
