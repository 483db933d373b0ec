// The line-pair search: direction groups, the merges and the removal of
// short pieces inside a group, the candidates, the records and the union of
// collinear centres. Each indexed step keeps the results of the plain scan
// it stands for; the boxes it queries are supersets of what the scan's exact
// tests accept, and the exact tests are applied to what comes back, in the
// scan's order.

#include "pairs/EquidistantLineCal.h"

#include "geometry/BoxIndex.h"
#include "geometry/LineGeAction.h"
#include "geometry/NearParallelIndex.h"
#include "ge/AcGeLine3d.h"
#include "pairs/CentreSnapper.h"
#include "pairs/EquidistantLine.h"
#include "pairs/LineSelection.h"
#include "pairs/PairScan.h"
#include "services/RecogniseComFun.h"
#include "suite/BaseOpsLib/KxCast.h"
#include "suite/BaseOpsLib/ScopeTimer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using kx::BoxIndex;

constexpr double kPi = std::numbers::pi;
// Segments shorter than this are dropped before grouping.
constexpr double kMinSegment = 10.0;
// Lines must overlap by this much to make a candidate.
constexpr double kMinOverlap = 10.0;
// A chosen candidate makes a record only when its centre is longer than this.
constexpr double kMinCentre = 251.0;
// Reach of the removal of short pieces between two longer ones.
constexpr double kBetweenReach = 405.0;
// Tolerance of the direction grouping.
constexpr double kGroupEqualPoint = 0.001;
constexpr double kGroupEqualVector = 0.0065;

AcDbExtents Box(double x1, double y1, double x2, double y2) {
    return AcDbExtents(AcGePoint3d(std::min(x1, x2), std::min(y1, y2), 0.0),
                       AcGePoint3d(std::max(x1, x2), std::max(y1, y2), 0.0));
}

using kx::pairs::DeleteMarked;
using kx::pairs::Slack;

// Group references bucketed by their direction folded to [0, pi), so that a
// segment is tested only against the references whose direction can pass
// the parallel test; references that leave the plan are always tested.
class DirectionBuckets {
public:
    explicit DirectionBuckets(double maxAngle) : m_reach(maxAngle) {
        const double width = std::clamp(2.0 * maxAngle, 1e-4, kPi);
        m_count = std::max(1, static_cast<int>(std::floor(kPi / width)));
        m_width = kPi / m_count;
        m_buckets.resize(static_cast<size_t>(m_count));
    }

    void Add(const AcGeLineSeg3d& ref, int group) {
        if (LeavesPlan(ref))
            m_loose.push_back(group);
        else
            m_buckets[Bucket(Folded(ref))].push_back(group);
        ++m_groups;
    }

    // Ascending group numbers that may hold a parallel reference.
    void Candidates(const AcGeLineSeg3d& seg, std::vector<int>& out) const {
        out.clear();
        if (LeavesPlan(seg)) {
            for (int g = 0; g < m_groups; ++g)
                out.push_back(g);
            return;
        }
        out = m_loose;
        const double a = Folded(seg);
        const int lo = static_cast<int>(std::floor((a - m_reach) / m_width));
        const int hi = static_cast<int>(std::floor((a + m_reach) / m_width));
        if (hi - lo + 1 >= m_count) {
            for (const auto& b : m_buckets)
                out.insert(out.end(), b.begin(), b.end());
        } else {
            for (int k = lo; k <= hi; ++k) {
                const auto& b = m_buckets[((k % m_count) + m_count) % m_count];
                out.insert(out.end(), b.begin(), b.end());
            }
        }
        std::sort(out.begin(), out.end());
    }

private:
    static bool LeavesPlan(const AcGeLineSeg3d& s) { return s.startPoint().z != s.endPoint().z; }
    static double Folded(const AcGeLineSeg3d& s) {
        const AcGeVector3d d = s.endPoint() - s.startPoint();
        double a = std::atan2(d.y, d.x);
        if (a < 0)
            a += kPi;
        if (a >= kPi)
            a -= kPi;
        return a;
    }
    int Bucket(double a) const {
        return std::clamp(static_cast<int>(std::floor(a / m_width)), 0, m_count - 1);
    }

    double m_reach;
    double m_width = kPi;
    int m_count = 1;
    int m_groups = 0;
    std::vector<std::vector<int>> m_buckets;
    std::vector<int> m_loose;
};

// A line of a horizontal or vertical group in the group's own terms.
struct GroupLine {
    double along1, along2; // smaller and larger end along the group
    double across;         // the start point's across coordinate
};

GroupLine Read(const AcGeLineSeg3d& s, int mode) {
    const AcGePoint3d a = s.startPoint(), b = s.endPoint();
    if (mode == 0)
        return {std::min(a.x, b.x), std::max(a.x, b.x), a.y};
    return {std::min(a.y, b.y), std::max(a.y, b.y), a.x};
}

// A box in (along, across) coordinates.
AcDbExtents GroupBox(double along1, double along2, double across1, double across2) {
    return Box(along1, across1, along2, across2);
}

// Collinear pieces of a sorted horizontal (mode 0) or vertical group merged
// as the scan that restarts after every merge does: each line absorbs the
// later lines, not more than the unite-line tolerance across from it, whose
// ranges come within the gap of its growing range. The merged range does
// not depend on the order of the merges, so the index may offer them in any
// order.
void UniteSortedLines(KxArray<AcGeLineSeg3d*>& group, const CEquidistantTol& rule, int mode) {
    const int n = group.length();
    const double tol = rule.m_dUniteLineTol, gap = rule.m_dUniteGap;
    std::vector<GroupLine> lines(static_cast<size_t>(n));
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        lines[i] = Read(*group[i], mode);
        boxes[i] = GroupBox(lines[i].along1, lines[i].along2, lines[i].across, lines[i].across);
    }
    BoxIndex index(boxes);
    std::vector<char> removed(static_cast<size_t>(n), 0);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        if (removed[i])
            continue;
        index.Remove(boxes[i], i);
        const double across = lines[i].across;
        double lo = lines[i].along1, hi = lines[i].along2;
        for (bool merged = true; merged;) {
            merged = false;
            const double slack = Slack(across) + Slack(lo) + Slack(hi);
            index.Near(GroupBox(lo - gap - slack, hi + gap + slack, across - slack, across + tol + slack),
                       0.0, near);
            for (int j : near) {
                if (lines[j].across - across > tol)
                    continue;
                const double a = lines[j].along1, b = lines[j].along2;
                const bool joins = lo > a ? lo <= b + gap : a <= hi + gap;
                if (!joins)
                    continue;
                lo = std::min(lo, a);
                hi = std::max(hi, b);
                removed[j] = 1;
                index.Remove(boxes[j], j);
                merged = true;
            }
        }
        if (mode == 0)
            group[i]->set(AcGePoint3d(lo, across, 0.0), AcGePoint3d(hi, across, 0.0));
        else
            group[i]->set(AcGePoint3d(across, lo, 0.0), AcGePoint3d(across, hi, 0.0));
    }
    DeleteMarked(group, removed);
}

CEquidistantLine* NewRecord(const CEquidistantLineCal::SuperData& c, int mode) {
    const double mid = (c.dFirstPos + c.dSecondPos) / 2.0;
    const AcGePoint3d s = mode == 0 ? AcGePoint3d(c.dStart, mid, 0.0) : AcGePoint3d(mid, c.dStart, 0.0);
    const AcGePoint3d e = mode == 0 ? AcGePoint3d(c.dEnd, mid, 0.0) : AcGePoint3d(mid, c.dEnd, 0.0);
    if (!(s.distanceTo(e) > kMinCentre))
        return nullptr;
    auto* record = new CEquidistantLine();
    record->m_nWidth = c.nWidth;
    record->m_CenterLine.set(s, e);
    return record;
}

double Along(const AcGePoint3d& p, bool useX) {
    return useX ? p.x : p.y;
}

} // namespace

void CEquidistantLineCal::GroupLines(KxArray<KxArray<AcGeLineSeg3d*>*>& groups,
                                     const KxArray<AcGeLineSeg3d*>& lines, const CEquidistantTol& rule) {
    if (lines.isEmpty())
        return;
    AcGeTol tol = rule.m_GeTol;
    tol.setEqualPoint(kGroupEqualPoint);
    tol.setEqualVector(kGroupEqualVector);
    DirectionBuckets buckets(kx::NearParallelIndex::ParallelAngle(tol.equalVector()));
    std::vector<int> candidates;
    for (AcGeLineSeg3d* seg : lines) {
        buckets.Candidates(*seg, candidates);
        int found = -1;
        for (int g : candidates) {
            if (seg->isParallelTo(*(*groups[g])[0], tol)) {
                found = g;
                break;
            }
        }
        if (found < 0) {
            found = groups.append(new KxArray<AcGeLineSeg3d*>(0, 8));
            buckets.Add(*seg, found);
        }
        groups[found]->append(seg);
    }
}

int CEquidistantLineCal::CalOneGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                                     const CEquidistantTol& rule) {
    if (group.length() < 2)
        return 0;
    switch (CRecogniseComFun::GetDirection(group[0])) {
    case DIR_HORIZONTAL:
        return CalHorVerGroup(pairs, group, rule, MODE_HORIZONTAL);
    case DIR_VERTICAL:
        return CalHorVerGroup(pairs, group, rule, MODE_VERTICAL);
    default:
        break;
    }
    const AcGePoint3d base = group[0]->startPoint();
    const double angle = (group[0]->endPoint() - base).angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    for (AcGeLineSeg3d* seg : group)
        seg->rotateBy(angle, AcGeVector3d::kZAxis, base);
    KxArray<CEquidistantData*> found;
    const int count = CalHorVerGroup(found, group, rule, MODE_HORIZONTAL);
    for (CEquidistantData* record : found) {
        record->GetCenter()->rotateBy(-angle, AcGeVector3d::kZAxis, base);
        pairs.append(record);
    }
    return count;
}

void CEquidistantLineCal::UniteHorLines(KxArray<AcGeLineSeg3d*>& group, const CEquidistantTol& rule) {
    CLineGeAction::SortByY(group);
    UniteSortedLines(group, rule, MODE_HORIZONTAL);
}

void CEquidistantLineCal::UniteVerLines(KxArray<AcGeLineSeg3d*>& group, const CEquidistantTol& rule) {
    CLineGeAction::SortByX(group);
    UniteSortedLines(group, rule, MODE_VERTICAL);
}

void CEquidistantLineCal::RemoveShortBetweenTwo(KxArray<AcGeLineSeg3d*>& group, double dist, int mode) {
    const int n = group.length();
    std::vector<GroupLine> lines(static_cast<size_t>(n));
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
    std::vector<double> length(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        lines[i] = Read(*group[i], mode);
        boxes[i] = GroupBox(lines[i].along1, lines[i].along2, lines[i].across, lines[i].across);
        length[i] = group[i]->length();
    }
    // j contains i along the direction: both ends strictly in a horizontal
    // group, only i's lower end in a vertical one.
    auto contains = [&](int j, int i) {
        if (!(lines[j].along1 < lines[i].along1))
            return false;
        return mode == 0 ? lines[j].along2 > lines[i].along2 : lines[j].along2 > lines[i].along1;
    };
    BoxIndex index(boxes);
    std::vector<char> removed(static_cast<size_t>(n), 0);
    std::vector<int> near, longer, longest;
    for (int i = 0; i < n; ++i) {
        // Both outer lines lie within dist of each other across and i strictly
        // between them, so each lies less than dist across from i.
        const double across = lines[i].across, slack = Slack(across) + Slack(lines[i].along2);
        const double upTo = mode == 0 ? lines[i].along2 : lines[i].along1;
        index.Near(GroupBox(lines[i].along1, upTo, across - dist - slack, across + dist + slack), 0.0, near);
        longer.clear();
        longest.clear();
        for (int j : near) {
            if (j == i || !contains(j, i))
                continue;
            if (length[j] > length[i])
                longer.push_back(j);
            if (length[j] > 2.0 * length[i])
                longest.push_back(j);
        }
        bool between = false;
        for (int j : longer) {
            const AcGePoint3d sj = group[j]->startPoint();
            for (int k : longest) {
                if (k == j)
                    continue;
                const AcGePoint3d sk = group[k]->startPoint();
                if (std::fabs(sk.x - sj.x) > dist || std::fabs(sk.y - sj.y) > dist)
                    continue;
                const double lo = std::min(lines[j].across, lines[k].across);
                const double hi = std::max(lines[j].across, lines[k].across);
                if (lo < across && across < hi) {
                    between = true;
                    break;
                }
            }
            if (between)
                break;
        }
        if (between) {
            removed[i] = 1;
            index.Remove(boxes[i], i);
        }
    }
    DeleteMarked(group, removed);
}

namespace {

using SuperData = CEquidistantLineCal::SuperData;
using Choose = std::function<void(const SuperData&)>;

// The pairing of a merged horizontal (mode 0) or vertical group: the
// candidates, the selection that select runs over them, a record for each
// chosen candidate whose centre is long enough, in the order chosen, and the
// union of collinear centres; the records left are appended to pairs and
// their number is the result. The lines are sorted across, so the rounded distance
// only grows along the list; the scan of line i reads the later lines that
// overlap it and lie no farther across than the widest width, whether or
// not a scan stops at the first line beyond it.
template <class Select>
int PairMergedGroup(KxArray<CEquidistantData*>& pairs, const KxArray<AcGeLineSeg3d*>& group,
                    const CEquidistantTol& rule, int mode, const Select& select) {
    const int n = group.length();
    if (n < 2)
        return 0;
    double maxW = 0.0, minW = 0.0;
    if (!rule.GetWidthRange(maxW, minW))
        return 0;

    std::vector<double> pos(static_cast<size_t>(n)), s(static_cast<size_t>(n)), e(static_cast<size_t>(n));
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const AcGePoint3d a = group[k]->startPoint(), b = group[k]->endPoint();
        pos[k] = mode == 0 ? a.y : a.x;
        s[k] = mode == 0 ? a.x : a.y;
        e[k] = mode == 0 ? b.x : b.y;
        boxes[k] = GroupBox(s[k], e[k], pos[k], pos[k]);
    }

    std::vector<std::unique_ptr<SuperData>> all;
    std::vector<kx::pairs::CandidateList> lists(static_cast<size_t>(n));
    {
        BoxIndex index(boxes);
        std::vector<int> near;
        for (int i = 0; i + 1 < n; ++i) {
            const double slack = Slack(pos[i]) + Slack(s[i]) + Slack(e[i]);
            index.Near(GroupBox(s[i] - slack, e[i] + slack, pos[i] - slack, pos[i] + maxW + 1.0), 0.0, near);
            for (int j : near) {
                if (j <= i)
                    continue;
                const int d = KxCast::ToInt(pos[j] - pos[i] + 0.5);
                if (d < minW || d > maxW)
                    continue;
                if (s[j] >= e[i] || s[i] > e[j])
                    continue;
                int w = 0;
                if (!rule.IsFit(w, d))
                    continue;
                const double from = std::max(s[i], s[j]), to = std::min(e[i], e[j]);
                if (to - from < kMinOverlap)
                    continue;
                all.push_back(std::make_unique<SuperData>(SuperData{w, i, j, pos[i], pos[j], from, to}));
                lists[i].push_back(all.back().get());
                lists[j].push_back(all.back().get());
            }
        }
    }

    KxArray<CEquidistantData*> found;
    kx::pairs::LineSelection selection(s, e, lists, rule.m_dCalExtendLen);
    select(selection, [&](const SuperData& c) {
        if (CEquidistantLine* record = NewRecord(c, mode))
            found.append(record);
    });
    CEquidistantLineCal::UniteOneGroupLine(found, rule.m_GeTol, rule.m_dUniteDist);
    for (CEquidistantData* record : found)
        pairs.append(record);
    return found.length();
}

} // namespace

int CEquidistantLineCal::CalHorVerGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                                        const CEquidistantTol& rule, int mode) {
    if (group.length() < 2)
        return 0;
    if (mode == MODE_HORIZONTAL)
        UniteHorLines(group, rule);
    else
        UniteVerLines(group, rule);
    if (group.length() < 2)
        return 0;
    RemoveShortBetweenTwo(group, kBetweenReach, mode);
    return PairMergedGroup(
        pairs, group, rule, mode,
        [](kx::pairs::LineSelection& selection, const Choose& choose) { selection.Run(choose); });
}

int CEquidistantLineCal::CalHorGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                                     const CEquidistantTol& rule) {
    UniteHorLines(group, rule);
    return PairMergedGroup(
        pairs, group, rule, MODE_HORIZONTAL, [](kx::pairs::LineSelection& selection, const Choose& choose) {
            selection.RunFullCover(choose, kx::pairs::LineSelection::kHorizontalCover, false);
        });
}

int CEquidistantLineCal::CalVerGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                                     const CEquidistantTol& rule) {
    UniteVerLines(group, rule);
    return PairMergedGroup(pairs, group, rule, MODE_VERTICAL,
                           [](kx::pairs::LineSelection& selection, const Choose& choose) {
                               selection.RunFullCover(choose, kx::pairs::LineSelection::kVerticalCover, true);
                           });
}

int CEquidistantLineCal::UniteOneGroupLine(KxArray<CEquidistantData*>& pairs, const AcGeTol& tol,
                                           double dist) {
    const int n = pairs.length();
    if (n < 2)
        return 0;
    std::vector<AcGeLineSeg3d*> centre(static_cast<size_t>(n), nullptr);
    std::vector<AcDbExtents> boxes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (auto* line = dynamic_cast<CEquidistantLine*>(pairs[i])) {
            centre[i] = &line->m_CenterLine;
            const AcGePoint3d a = centre[i]->startPoint(), b = centre[i]->endPoint();
            boxes[i] = Box(a.x, a.y, b.x, b.y);
        }
    }
    if (!centre[0])
        return 0;
    const AcGeVector3d first = centre[0]->endPoint() - centre[0]->startPoint();
    const bool useX = std::fabs(first.x) > std::fabs(first.y);
    BoxIndex index(boxes);
    std::vector<char> removed(static_cast<size_t>(n), 0);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        if (removed[i] || !centre[i])
            continue;
        index.Remove(boxes[i], i);
        AcGeLineSeg3d& ci = *centre[i];
        for (bool united = true; united;) {
            united = false;
            const AcGePoint3d a = ci.startPoint(), b = ci.endPoint();
            // Segments at most dist apart have boxes at most dist apart in x and y.
            const double reach =
                dist + Slack(std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)}));
            index.Near(Box(a.x, a.y, b.x, b.y), reach, near);
            const AcGeLine3d through(a, b);
            for (int j : near) {
                if (pairs[j]->m_nWidth != pairs[i]->m_nWidth)
                    continue;
                const AcGeLineSeg3d& cj = *centre[j];
                if (!through.isOn(cj.startPoint(), tol) || ci.distanceTo(cj, AcGeContext::gTol) > dist)
                    continue;
                const AcGePoint3d start = Along(cj.startPoint(), useX) > Along(a, useX) ? a : cj.startPoint();
                const AcGePoint3d end = Along(b, useX) > Along(cj.endPoint(), useX) ? b : cj.endPoint();
                ci.set(start, end);
                removed[j] = 1;
                index.Remove(boxes[j], j);
                united = true;
                break;
            }
        }
    }
    DeleteMarked(pairs, removed);
    return 0;
}

void CEquidistantLineCal::UniteLine(KxArray<CEquidistantData*>& /*pairs*/, const AcGeTol& /*tol*/,
                                    double /*dist*/) {}

void CEquidistantLineCal::AdjustLineByAxis(const KxArray<CEquidistantData*>& pairs) {
    if (pairs.isEmpty())
        return;
    kx::pairs::ICentreSnapper& snapper = kx::pairs::CentreSnapper();
    if (!snapper.PrepareGrid())
        return;
    for (CEquidistantData* record : pairs) {
        auto* line = dynamic_cast<CEquidistantLine*>(record);
        if (!line)
            continue;
        AcGePoint3d start = line->m_CenterLine.startPoint(), end = line->m_CenterLine.endPoint();
        if (snapper.SnapLine(start, end))
            line->m_CenterLine.set(start, end);
    }
}

int CEquidistantLineCal::Cal(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& lines,
                             const CEquidistantTol& rule) {
    CScopeTimer timer("CEquidistantLineCal::Cal", true, "CEquidistantLineCal", false);
    if (lines.length() < 2)
        return 0;
    KxArray<AcGeLineSeg3d*> kept(lines.length(), 8);
    for (AcGeLineSeg3d* seg : lines) {
        if (seg->length() < kMinSegment)
            delete seg;
        else
            kept.append(seg);
    }
    lines.removeAll();
    KxArray<KxArray<AcGeLineSeg3d*>*> groups(0, 8);
    GroupLines(groups, kept, rule);
    int count = 0;
    for (KxArray<AcGeLineSeg3d*>* group : groups) {
        count += CalOneGroup(pairs, *group, rule);
        group->DeleteAll();
        delete group;
    }
    CallRemoveInvalidQj(pairs);
    RemoveInvalid(pairs, rule.GetMaxWidth());
    AdjustLineByAxis(pairs);
    return count;
}
