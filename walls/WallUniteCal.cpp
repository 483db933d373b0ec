/*
 * Joins wall pieces that continue one another by working on the centre curves of their pairs. A
 * list is split by width, an index proposes the pieces near a lead's line or circle, exact tests
 * pick the run, and the run is merged by stretching the surviving centres. Absorbed pairs are only
 * noted in a set meanwhile; they are deleted and leave the list at the end, because the groups
 * hold positions in that list. Lines join by the static unite tolerance, which Unite stores first,
 * arcs by the equal-point tolerance passed in.
 */
#include "walls/WallUniteCal.h"

#include <array>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "geometry/ArcGeAction.h"
#include "geometry/LineGeAction.h"
#include "geometry/NearParallelIndex.h"
#include "geometry/PointIndex.h"
#include "geometry/SelectionSort.h"
#include "pairs/EquidistantData.h"
#include "walls/CentreLineIndex.h"

// Applies to UniteLines called on its own until Unite stores another value, which then stays for
// later calls.
double CWallUniteCal::s_dUniteTol = 5.0;

namespace {

using kx::walls::ParallelStripIndex;
using Pairs = KxArray<CEquidistantData*>;

// The width groups of a list: positions of pairs of exactly one width, in
// list order, groups in order of their first member.
std::vector<std::vector<int>> WidthGroups(const Pairs& pairs) {
    // Widths 200, 240, 200 give the groups {0, 2} and {1}. Null entries join no group and so stay
    // in the list.
    std::vector<std::vector<int>> groups;
    std::vector<int> widths;
    for (int i = 0; i < pairs.length(); ++i) {
        if (!pairs[i])
            continue;
        size_t g = 0;
        while (g < widths.size() && widths[g] != pairs[i]->m_nWidth)
            ++g;
        if (g == widths.size()) {
            widths.push_back(pairs[i]->m_nWidth);
            groups.emplace_back();
        }
        groups[g].push_back(i);
    }
    return groups;
}

// Deletes the pairs and takes them out of the list, the others keeping their order.
void RemoveDeleted(Pairs& pairs, const std::unordered_set<CEquidistantData*>& gone) {
    if (gone.empty())
        return;
    // The set holds a pointer once, so no pair is deleted twice, and the list is filtered before
    // the deletion while its pointers are still valid.
    Pairs kept(0, pairs.length());
    for (CEquidistantData* p : pairs)
        if (!gone.count(p))
            kept.append(p);
    for (CEquidistantData* p : gone)
        delete p;
    pairs = kept;
}

// The cast is unchecked: the pair must come from the list of straight pieces.
AcGeLineSeg3d& LineOf(CEquidistantData* pair) {
    return *static_cast<AcGeLineSeg3d*>(pair->GetCenter());
}

AcGeCircArc3d& ArcOf(CEquidistantData* pair) {
    return *static_cast<AcGeCircArc3d*>(pair->GetCenter());
}

double Along(const AcGePoint3d& p, bool useX) {
    return useX ? p.x : p.y;
}

// A run of collinear pieces along one axis.
void MergeLineRun(AcArray<CEquidistantData*>& run, bool useX, std::unordered_set<CEquidistantData*>& gone) {
    // The sweep compares a piece only with the current end, which is enough only when the starts
    // ascend.
    kx::SelectionSortBy(run, [&](CEquidistantData* p) { return Along(LineOf(p).startPoint(), useX); });
    CEquidistantData* current = run[0];
    AcGePoint3d cs = LineOf(current).startPoint(), ce = LineOf(current).endPoint();
    bool changed = false;
    for (int m = 1; m < run.length(); ++m) {
        CEquidistantData* piece = run[m];
        const AcGeLineSeg3d& line = LineOf(piece);
        // With a tolerance of 5 and a current end at 1000, a piece starting at 1005 is absorbed
        // and one at 1006 opens a new current piece. The finished centre is written back before
        // current moves on.
        if (Along(line.startPoint(), useX) > Along(ce, useX) + CWallUniteCal::s_dUniteTol) {
            if (changed)
                LineOf(current).set(cs, ce);
            current = piece;
            cs = line.startPoint();
            ce = line.endPoint();
            changed = false;
            continue;
        }
        // Only a piece reaching further moves the end; the start never moves, as the sorting put
        // the smallest first.
        if (Along(line.endPoint(), useX) > Along(ce, useX)) {
            ce = line.endPoint();
            changed = true;
        }
        gone.insert(piece);
    }
    if (changed)
        LineOf(current).set(cs, ce);
}

void UniteLineGroup(const Pairs& pairs, const std::vector<int>& members, const AcGeTol& tol,
                    std::unordered_set<CEquidistantData*>& gone) {
    const size_t n = members.size();
    if (n < 2)
        return;
    std::vector<char> useX(n), inW(n, 1), indexed(n, 0);
    std::vector<const AcGeLineSeg3d*> segs(n);
    for (size_t i = 0; i < n; ++i) {
        AcGeLineSeg3d& line = LineOf(pairs[members[i]]);
        useX[i] = CLineGeAction::IsUseX(&line) ? 1 : 0;
        // Must come before the runs are formed: the sweep takes the start as the lower end along
        // the axis. It changes the centres in place, also of pieces that end up joining nothing.
        CLineGeAction::StandardLine(&line);
        segs[i] = &line;
        // A centre of zero length has no direction to be indexed by.
        indexed[i] = line.length() > 0.0 ? 1 : 0;
    }
    const double angle = kx::NearParallelIndex::ParallelAngle(tol.equalVector());
    ParallelStripIndex index(segs, indexed, angle);
    std::vector<int> near;
    AcArray<CEquidistantData*> run;
    // Pieces led or taken stay in the index (the tests below skip them): they
    // lie on lines that no later lead comes near but rarely, and taking them
    // out would cost more than reading them again then.
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!inW[i])
            continue;
        const AcGeLineSeg3d& lead = *segs[i];
        const AcGeLine3d reference(lead.startPoint(), lead.endPoint());
        index.NearLine(lead.startPoint(), lead.endPoint(), angle, tol.equalPoint(), near);
        run.removeAll();
        // The later pieces from the last down, as the scan takes them.
        for (auto it = near.rbegin(); it != near.rend(); ++it) {
            const size_t k = static_cast<size_t>(*it);
            if (k <= i || !inW[k] || useX[k] != useX[i])
                continue;
            // For a parallel piece one point on the reference line is enough to place the whole
            // piece on it.
            if (segs[k]->isParallelTo(lead, tol) && reference.isOn(segs[k]->startPoint(), tol)) {
                inW[k] = 0;
                run.append(pairs[members[k]]);
            }
        }
        if (run.isEmpty())
            continue;
        run.append(pairs[members[i]]);
        MergeLineRun(run, useX[i] != 0, gone);
    }
}

// A run of arcs of one circle: each arc in turn absorbs the later ones its
// span joins, the scan starting again after every join.
void MergeArcRun(AcArray<CEquidistantData*>& run, double equalPoint,
                 std::unordered_set<CEquidistantData*>& gone) {
    for (int i = 0; i + 1 < run.length(); ++i) {
        AcGeCircArc3d& arc = ArcOf(run[i]);
        double sa = arc.startAng(), ea = arc.endAng();
        // Turns the length tolerance into an angle for this radius: 1 at radius 2000 is 0.0005
        // radians.
        const double gap = equalPoint / arc.radius();
        bool changed = false;
        for (int j = i + 1; j < run.length();) {
            const AcGeCircArc3d& other = ArcOf(run[j]);
            if (CArcGeAction::IsUnited(sa, ea, other.startAng(), other.endAng(), gap)) {
                gone.insert(run[j]);
                run.removeAt(j);
                changed = true;
                // Back to the first later arc, since the widened span may now touch one that was
                // passed over before.
                j = i + 1;
            } else {
                ++j;
            }
        }
        if (changed)
            arc.setAngles(sa, ea);
    }
}

void UniteArcGroup(const Pairs& pairs, const std::vector<int>& members, const AcGeTol& tol,
                   std::unordered_set<CEquidistantData*>& gone) {
    const size_t n = members.size();
    if (n < 2)
        return;
    std::vector<kx::PointIndex<2>::Coords> centres(n);
    double scale = 1.0;
    for (size_t i = 0; i < n; ++i) {
        const AcGePoint3d c = ArcOf(pairs[members[i]]).center();
        centres[i] = {c.x, c.y};
        scale = std::max({scale, std::fabs(c.x), std::fabs(c.y)});
    }
    kx::PointIndex<2> index(centres);
    // The small share of the largest coordinate, 0.001 at 1000000, keeps rounding from hiding a
    // centre that lies right at the tolerance. The exact test on centre and radius below still
    // decides.
    const double reach = tol.equalPoint() + 1e-9 * scale;
    std::vector<char> inW(n, 1);
    std::vector<int> near;
    AcArray<CEquidistantData*> run;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!inW[i])
            continue;
        index.Remove(static_cast<int>(i));
        const AcGeCircArc3d& lead = ArcOf(pairs[members[i]]);
        index.Near(centres[i], {reach, reach}, near);
        run.removeAll();
        for (int k : near) {
            const AcGeCircArc3d& other = ArcOf(pairs[members[k]]);
            if (static_cast<size_t>(k) <= i || !inW[k])
                continue;
            if (other.center().isEqualTo(lead.center(), tol) &&
                std::fabs(lead.radius() - other.radius()) <= tol.equalPoint()) {
                inW[k] = 0;
                // Safe while looping, because near is a separate list of results and not part of
                // the index.
                index.Remove(k);
                run.append(pairs[members[k]]);
            }
        }
        if (run.isEmpty())
            continue;
        // The lead goes last, so an earlier arc of the run that joins it survives in its place.
        run.append(pairs[members[i]]);
        MergeArcRun(run, tol.equalPoint(), gone);
    }
}

} // namespace

void CWallUniteCal::Unite(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                          const AcGeTol& tol, double uniteTol) {
    s_dUniteTol = uniteTol;
    UniteLines(linePairs, tol);
    UniteArcs(arcPairs, tol);
}

void CWallUniteCal::UniteLines(KxArray<CEquidistantData*>& linePairs, const AcGeTol& tol) {
    // Collected over all width groups and deleted once at the end, so that the positions in the
    // groups stay valid.
    std::unordered_set<CEquidistantData*> gone;
    for (const std::vector<int>& group : WidthGroups(linePairs))
        UniteLineGroup(linePairs, group, tol, gone);
    RemoveDeleted(linePairs, gone);
}

void CWallUniteCal::UniteArcs(KxArray<CEquidistantData*>& arcPairs, const AcGeTol& tol) {
    std::unordered_set<CEquidistantData*> gone;
    for (const std::vector<int>& group : WidthGroups(arcPairs))
        UniteArcGroup(arcPairs, group, tol, gone);
    RemoveDeleted(arcPairs, gone);
}
