// The any-direction pairing of one direction group with point records:
// the merge of collinear pieces, the twin records of every two lines at an
// admissible distance, and the four passes that choose among them. The
// pieces near enough to merge or pair come from a box index and are tested
// in list order, as the plain scans test them.

#include "pairs/EquidistantLineCal.h"

#include "db/AcDbExtents.h"
#include "ge/AcGeLine3d.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"
#include "geometry/LineGeAction.h"
#include "pairs/EquidistantLine.h"
#include "pairs/PairScan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pieces within this of a piece's line are on it.
constexpr double kOnLinePoint = 5.0;
constexpr double kOnLineVector = 0.5;
// Midpoints of two pieces facing each other with no end across from the
// other lie at their distance to within this.
constexpr double kFacing = 1.0;
// A record is made only when its centre is longer than this.
constexpr double kMinCentre = 251.0;
// A record covers a line when it falls short of it by this much at most.
constexpr double kFullCover = 50.0;
// Trimming: a record reaching no further than this past the last kept end
// is dropped; one overlapping the kept stretch by less than the gap is not cut.
constexpr double kReachBeyond = 5.0;
constexpr double kOverlapGap = 0.5;

double Along(const AcGePoint3d& p, bool byX) {
    return byX ? p.x : p.y;
}

} // namespace

using kx::pairs::LaterNear;
using kx::pairs::PlanBox;
using kx::pairs::SelectionSort;
using kx::pairs::Slack;

void CEquidistantLineCal::SwapPoint(AcGePoint3d& a, AcGePoint3d& b) {
    std::swap(a, b);
}

void CEquidistantLineCal::StandardPoint(AcGePoint3d& a, AcGePoint3d& b, bool byX) {
    if (Along(a, byX) > Along(b, byX))
        SwapPoint(a, b);
}

void CEquidistantLineCal::GetMidPoint(AcGePoint3d& result, const AcGePoint3d& a, const AcGePoint3d& b) {
    result.set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

void CEquidistantLineCal::SortByStartPoint(OtherSuperList& list, bool byX) {
    SelectionSort(list, [byX](const OtherSuperData* a, const OtherSuperData* b) {
        return Along(a->ptStart, byX) < Along(b->ptStart, byX);
    });
}

void CEquidistantLineCal::SortByDistance(OtherSuperList& list, bool byX) {
    SelectionSort(list, [byX](const OtherSuperData* a, const OtherSuperData* b) {
        if (a->nWidth != b->nWidth)
            return a->nWidth < b->nWidth;
        return Along(a->ptStart, byX) < Along(b->ptStart, byX);
    });
}

void CEquidistantLineCal::RemoveData(std::vector<OtherSuperList>& lists, const OtherSuperData* record,
                                     int k) {
    if (!record)
        return;
    OtherSuperList& partner = lists[record->nOther];
    for (int i = 0; i < partner.length(); ++i) {
        if (partner[i]->nOther == k) {
            delete partner[i];
            partner.removeAt(i);
            return;
        }
    }
}

void CEquidistantLineCal::RemoveData(std::vector<OtherSuperList>& lists, int k) {
    OtherSuperList& list = lists[k];
    for (int i = list.length() - 1; i >= 0; --i) {
        RemoveData(lists, list[i], k);
        delete list[i];
        list.removeAt(i);
    }
}

void CEquidistantLineCal::RemoveData(std::vector<OtherSuperList>& lists, int k, int m) {
    RemoveData(lists, k);
    RemoveData(lists, m);
}

void CEquidistantLineCal::UniteOtherLines(KxArray<AcGeLineSeg3d*>& group, bool& alongX,
                                          const CEquidistantTol& rule) {
    const int n = group.length();
    if (n < 2)
        return;
    const AcGeVector3d first = group[0]->endPoint() - group[0]->startPoint();
    alongX = !(std::fabs(first.y) > std::fabs(first.x));
    const AcGeTol onLine(kOnLinePoint, kOnLineVector);
    const double gap = rule.m_dUniteGap;
    const std::vector<AcDbExtents> boxes = kx::pairs::PlanBoxes(group);
    kx::BoxIndex index(boxes);
    std::vector<char> gone(static_cast<size_t>(n), 0);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        if (gone[i])
            continue;
        index.Remove(boxes[i], i);
        AcGePoint3d p1 = group[i]->startPoint(), p2 = group[i]->endPoint();
        StandardPoint(p1, p2, alongX);
        for (bool merged = true; merged;) {
            merged = false;
            const AcGeLine3d line(p1, p2);
            // A merge needs the least distance within the gap.
            LaterNear(index, PlanBox(*group[i]), gap + Slack(PlanBox(*group[i])), i, gone, near);
            for (int j : near) {
                AcGePoint3d q1 = group[j]->startPoint(), q2 = group[j]->endPoint();
                if (!line.isOn(q1, onLine) && !line.isOn(q2, onLine))
                    continue;
                if (group[i]->distanceTo(*group[j], AcGeContext::gTol) > gap)
                    continue;
                StandardPoint(q1, q2, alongX);
                if (Along(q1, alongX) < Along(p1, alongX))
                    p1 = q1;
                if (Along(q2, alongX) > Along(p2, alongX))
                    p2 = q2;
                group[i]->set(p1, p2);
                gone[j] = 1;
                index.Remove(boxes[j], j);
                merged = true;
                break;
            }
        }
    }
    kx::pairs::DeleteMarked(group, gone);
    if (alongX)
        CLineGeAction::SortByY(group);
    else
        CLineGeAction::SortByX(group);
}

void CEquidistantLineCal::CalculateAllSuperData(std::vector<OtherSuperList>& lists,
                                                const KxArray<AcGeLineSeg3d*>& group,
                                                const CEquidistantTol& rule) {
    const int n = group.length();
    if (n < 2)
        return;
    double maxW = 0.0, minW = 0.0;
    if (!rule.GetWidthRange(maxW, minW))
        return;
    const std::vector<AcDbExtents> boxes = kx::pairs::PlanBoxes(group);
    kx::BoxIndex index(boxes);
    const std::vector<char> none(static_cast<size_t>(n), 0);
    std::vector<int> near;
    for (int i = 0; i + 1 < n; ++i) {
        const AcGeLineSeg3d* si = group[i];
        // Pieces at most maxW apart have boxes at most maxW apart.
        LaterNear(index, boxes[i], maxW + Slack(boxes[i]), i, none, near);
        for (int j : near) {
            const AcGeLineSeg3d* sj = group[j];
            const double d = si->distanceTo(*sj, AcGeContext::gTol);
            int w = 0;
            if (d < minW || d > maxW || !rule.IsFit(w, d))
                continue;
            // The common stretch: each end projected across onto the other
            // piece, the ends paired as the pieces store them.
            AcGePoint3d a1 = si->startPoint(), a2 = si->endPoint(), b1 = sj->startPoint(),
                        b2 = sj->endPoint();
            AcGePoint3d foot;
            if (CGeoCompute::GetProjectionNoExtend(foot, si, b1)) {
                a1 = foot;
                if (CGeoCompute::GetProjectionNoExtend(foot, si, b2))
                    a2 = foot;
                else if (CGeoCompute::GetProjectionNoExtend(foot, sj, a2))
                    b2 = foot;
            } else if (CGeoCompute::GetProjectionNoExtend(foot, si, b2)) {
                a2 = foot;
                if (CGeoCompute::GetProjectionNoExtend(foot, sj, a1))
                    b1 = foot;
            } else if (CGeoCompute::GetProjectionNoExtend(foot, sj, a2)) {
                b2 = foot;
                if (CGeoCompute::GetProjectionNoExtend(foot, sj, a1))
                    b1 = foot;
            } else if (CGeoCompute::GetProjectionNoExtend(foot, sj, a1)) {
                b1 = foot;
            } else if (!(std::fabs(si->midPoint().distanceTo(sj->midPoint()) - d) < kFacing)) {
                continue;
            }
            const double length = a1.distanceTo(a2);
            auto* onI = new OtherSuperData{w, j, a1, a2, length, nullptr};
            auto* onJ = new OtherSuperData{w, i, b1, b2, length, onI};
            onI->pOther = onJ;
            lists[i].append(onI);
            lists[j].append(onJ);
        }
    }
}

void CEquidistantLineCal::CreateEquidistantData(KxArray<CEquidistantData*>& pairs,
                                                const OtherSuperData* record, const OtherSuperData* twin,
                                                const KxArray<AcGeLineSeg3d*>& group) {
    auto* pair = new CEquidistantLine();
    pair->m_Line1 = *group[twin->nOther];
    pair->m_Line2 = *group[record->nOther];
    pair->m_nWidth = record->nWidth;
    AcGePoint3d start, end;
    GetMidPoint(start, record->ptStart, twin->ptStart);
    GetMidPoint(end, record->ptEnd, twin->ptEnd);
    pair->m_CenterLine.set(start, end);
    if (pair->m_CenterLine.length() > kMinCentre)
        pairs.append(pair);
    else
        delete pair;
}

int CEquidistantLineCal::CalOtherGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                                       const CEquidistantTol& rule) {
    bool alongX = true;
    UniteOtherLines(group, alongX, rule);
    const int n = group.length();
    if (n < 2)
        return 0;
    std::vector<OtherSuperList> lists(static_cast<size_t>(n), OtherSuperList(0, 8));
    CalculateAllSuperData(lists, group, rule);
    std::vector<char> done(static_cast<size_t>(n), 0);
    std::vector<double> length(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        length[k] = group[k]->length();
    KxArray<CEquidistantData*> found;
    // A line still waiting; one without records is done.
    auto pending = [&](int k) {
        if (done[k])
            return false;
        if (lists[k].isEmpty()) {
            done[k] = 1;
            return false;
        }
        return true;
    };

    // Lone pairs.
    for (int k = 0; k < n; ++k) {
        if (!pending(k) || lists[k].length() != 1)
            continue;
        OtherSuperData* r = lists[k][0];
        const int m = r->nOther;
        if (lists[m].length() != 1)
            continue;
        OtherSuperData* r2 = lists[m][0];
        CreateEquidistantData(found, r, r2, group);
        done[k] = done[m] = 1;
        delete r;
        delete r2;
        lists[k].removeAll();
        lists[m].removeAll();
    }

    // Pairs that cover both lines, unless the partner is covered by a
    // narrower pair as well.
    for (int k = 0; k < n; ++k) {
        if (!pending(k))
            continue;
        const OtherSuperData* r = nullptr;
        for (const OtherSuperData* c : lists[k]) {
            if (length[k] - c->dLength <= kFullCover) {
                r = c;
                break;
            }
        }
        if (!r)
            continue;
        const int m = r->nOther;
        if (done[m] || length[m] - r->dLength > kFullCover)
            continue;
        const bool narrower = std::any_of(lists[m].begin(), lists[m].end(), [&](const OtherSuperData* r3) {
            return r3->nOther != k && length[m] - r3->dLength <= kFullCover && r3->nWidth < r->nWidth;
        });
        if (narrower)
            continue;
        CreateEquidistantData(found, r, r->pOther, group);
        done[k] = done[m] = 1;
        RemoveData(lists, k, m);
    }

    // Overlapping stretches of a line trimmed, in order along the group.
    for (int k = 0; k < n; ++k) {
        if (!pending(k) || lists[k].length() < 2)
            continue;
        OtherSuperList& list = lists[k];
        SortByStartPoint(list, alongX);
        AcGePoint3d reached = list[0]->ptEnd;
        for (int t = 1; t < list.length();) {
            OtherSuperData* r = list[t];
            const double e = Along(reached, alongX);
            if (e + kReachBeyond < Along(r->ptEnd, alongX)) {
                if (!(e <= Along(r->ptStart, alongX) || e - Along(r->ptStart, alongX) < kOverlapGap)) {
                    r->ptStart = reached;
                    r->dLength = reached.distanceTo(r->ptEnd);
                    OtherSuperData* twin = r->pOther;
                    twin->ptStart = twin->ptEnd + (r->ptStart - r->ptEnd);
                    twin->dLength = r->dLength;
                }
                reached = r->ptEnd;
                ++t;
            } else {
                RemoveData(lists, r, k);
                delete r;
                list.removeAt(t);
            }
        }
    }

    // The rest.
    for (int k = 0; k < n; ++k) {
        if (!pending(k))
            continue;
        for (const OtherSuperData* r : lists[k])
            CreateEquidistantData(found, r, r->pOther, group);
        RemoveData(lists, k);
    }

    for (OtherSuperList& list : lists)
        list.DeleteAll();
    UniteOneGroupLine(found, rule.m_GeTol, rule.m_dUniteDist);
    for (CEquidistantData* record : found)
        pairs.append(record);
    return found.length();
}
