// The collinear merges, orientation, grouping and sorting of CLineGeAction.
// Both merges keep the results of a scan that restarts after every join: at
// each step the run absorbs the lowest-indexed piece that passes the tests.
// The spatial index only narrows which pieces are tested.

#include "geometry/LineGeAction.h"

#include "geometry/NearParallelIndex.h"
#include "geometry/SelectionSort.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseComFun.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Merges into a new array join pieces closer than this; the in-place merge
// allows this gap along the run and looks for pieces up to kNearDistance away.
constexpr double kJoinGap = 0.8;
constexpr double kNearDistance = 10.0;
// The in-place merge drops pieces shorter than this.
constexpr double kMinLength = 1.0;
// An angle that lets the index return every direction (for pieces that leave the plan).
constexpr double kAnyDirection = 4.0;

double Along(const AcGePoint3d& p, bool useX) {
    return useX ? p.x : p.y;
}

kx::PlanSeg Plan(const AcGeLineSeg3d& s) {
    const AcGePoint3d a = s.startPoint(), b = s.endPoint();
    return {a.x, a.y, b.x, b.y};
}

// A piece whose direction leaves the plan cannot be placed by its plan angle.
bool LeavesPlan(const AcGeLineSeg3d& s) {
    return s.startPoint().z != s.endPoint().z;
}

bool Degenerate(const AcGeLineSeg3d& s) {
    const AcGePoint3d a = s.startPoint(), b = s.endPoint();
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

AcGeTol ContextTol() {
    return CRecigniseManage::Instance()->GetAcGeTol();
}

} // namespace

bool CLineGeAction::IsUseX(const AcGePoint3d& start, const AcGePoint3d& end) {
    return std::fabs(end.x - start.x) > std::fabs(end.y - start.y);
}

bool CLineGeAction::IsUseX(const AcGeLineSeg3d* seg) {
    return IsUseX(seg->startPoint(), seg->endPoint());
}

void CLineGeAction::StandardLine(AcGeLineSeg3d* seg, bool useX) {
    const AcGePoint3d s = seg->startPoint(), e = seg->endPoint();
    if (Along(s, useX) > Along(e, useX))
        seg->set(e, s);
}

void CLineGeAction::StandardLine(AcGeLineSeg3d* seg) {
    StandardLine(seg, IsUseX(seg));
}

void CLineGeAction::StandardLine(const KxArray<AcGeLineSeg3d*>& segs) {
    for (AcGeLineSeg3d* s : segs)
        StandardLine(s);
}

int CLineGeAction::UniteGeLineSeg(KxArray<AcGeLineSeg3d*>& out, const KxArray<AcGeLineSeg3d*>& in) {
    const int n = in.length();
    if (n == 0)
        return 0;
    const AcGeTol tol = ContextTol();
    const double parallelAngle = kx::NearParallelIndex::ParallelAngle(tol.equalVector());

    std::vector<kx::PlanSeg> plan(static_cast<size_t>(n));
    std::vector<char> use(static_cast<size_t>(n)), loose(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        plan[i] = Plan(*in[i]);
        // A degenerate piece has no direction and is never parallel to another.
        use[i] = !Degenerate(*in[i]);
        loose[i] = LeavesPlan(*in[i]);
    }
    kx::NearParallelIndex index(plan, use, loose, parallelAngle);
    std::vector<char> used(static_cast<size_t>(n), 0);
    std::vector<int> cand;
    int appended = 0;

    for (int i = 0; i < n; ++i) {
        if (used[i])
            continue;
        used[i] = 1;
        index.Remove(i);
        const AcGeLineSeg3d& seed = *in[i];
        AcGePoint3d s = seed.startPoint(), e = seed.endPoint();
        const bool useX = IsUseX(s, e);
        if (Along(s, useX) > Along(e, useX))
            std::swap(s, e);
        auto* merged = new AcGeLineSeg3d(s, e);
        const double reach = LeavesPlan(seed) ? kAnyDirection : parallelAngle;
        while (use[i]) {
            index.Query(Plan(*merged), plan[i], reach, kJoinGap, cand);
            int found = -1;
            for (int j : cand) {
                if (seed.isParallelTo(*in[j], tol) &&
                    merged->distanceTo(*in[j], AcGeContext::gTol) < kJoinGap) {
                    found = j;
                    break;
                }
            }
            if (found < 0)
                break;
            for (const AcGePoint3d& p : {in[found]->startPoint(), in[found]->endPoint()}) {
                if (Along(s, useX) > Along(p, useX))
                    s = p;
                else if (Along(p, useX) > Along(e, useX))
                    e = p;
            }
            merged->set(s, e);
            used[found] = 1;
            index.Remove(found);
        }
        out.append(merged);
        ++appended;
    }
    return appended;
}

void CLineGeAction::UniteGeLineSeg(KxArray<AcGeLineSeg3d*>& segs) {
    AcArray<int> removed;
    UniteGeLineSegV2(segs, removed);
}

void CLineGeAction::UniteGeLineSegV2(KxArray<AcGeLineSeg3d*>& segs, AcArray<int>& removed) {
    const int n = segs.length();
    if (n < 2)
        return;
    StandardLine(segs);
    const AcGeTol tol = ContextTol();
    const double parallelAngle = kx::NearParallelIndex::ParallelAngle(tol.equalVector());

    std::vector<AcGeLineSeg3d*> items(segs.begin(), segs.end());
    std::vector<kx::PlanSeg> plan(static_cast<size_t>(n));
    std::vector<char> isShort(static_cast<size_t>(n)), loose(static_cast<size_t>(n));
    std::vector<int> shorts;
    for (int k = 0; k < n; ++k) {
        plan[k] = Plan(*items[k]);
        isShort[k] = items[k]->length() < kMinLength;
        loose[k] = LeavesPlan(*items[k]);
        if (isShort[k])
            shorts.push_back(k);
    }
    std::vector<char> use(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        use[k] = !isShort[k];
    kx::NearParallelIndex index(plan, use, loose, parallelAngle);

    kx::RemovalCounter positions(n);
    std::vector<char> gone(static_cast<size_t>(n), 0);
    auto removeItem = [&](int k) {
        removed.append(positions.Remove(k));
        delete items[k];
        items[k] = nullptr;
        gone[k] = 1;
    };
    // Short pieces leave as the scan passes them, in array order.
    size_t shortCursor = 0;
    auto dropShortsBefore = [&](int limit) {
        while (shortCursor < shorts.size() && shorts[shortCursor] < limit)
            removeItem(shorts[shortCursor++]);
    };

    std::vector<int> cand;
    for (int k = 0; k < n; ++k) {
        if (gone[k])
            continue;
        if (isShort[k]) {
            dropShortsBefore(k + 1);
            continue;
        }
        index.Remove(k);
        AcGeLineSeg3d* seg = items[k];
        const bool useX = IsUseX(seg);
        while (true) {
            const AcGePoint3d si = seg->startPoint(), ei = seg->endPoint();
            const double reach = LeavesPlan(*seg) ? kAnyDirection : parallelAngle;
            index.Query(Plan(*seg), Plan(*seg), reach, kNearDistance, cand);
            int found = -1;
            AcGePoint3d newStart, newEnd;
            for (int j : cand) {
                const AcGeLineSeg3d& other = *items[j];
                if (!seg->isParallelTo(other, tol) ||
                    seg->distanceTo(other, AcGeContext::gTol) > kNearDistance)
                    continue;
                AcGePoint3d sj = other.startPoint(), ej = other.endPoint();
                if (Along(sj, useX) > Along(ej, useX))
                    std::swap(sj, ej);
                if (Along(sj, useX) > Along(ei, useX) + kJoinGap ||
                    Along(si, useX) > Along(ej, useX) + kJoinGap)
                    continue;
                const bool keepOwnStart = Along(si, useX) < Along(sj, useX);
                const AcGePoint3d start = keepOwnStart ? si : sj, aside = keepOwnStart ? sj : si;
                const AcGePoint3d end = Along(ei, useX) > Along(ej, useX) ? ei : ej;
                const AcGeLineSeg3d joined(start, end);
                if (!joined.isParallelTo(*seg, tol) || !joined.isOn(aside, tol))
                    continue;
                found = j;
                newStart = start;
                newEnd = end;
                break;
            }
            if (found < 0) {
                dropShortsBefore(n);
                break;
            }
            dropShortsBefore(found);
            seg->set(newStart, newEnd);
            index.Remove(found);
            removeItem(found);
        }
    }

    int w = 0;
    for (int k = 0; k < n; ++k)
        if (!gone[k])
            segs[w++] = items[k];
    segs.setLogicalLength(w);
}

void CLineGeAction::GeLineGrouping(KxArray<AcGeLineSeg3d*>* groups, const KxArray<AcGeLineSeg3d*>& segs) {
    for (AcGeLineSeg3d* s : segs)
        groups[CRecogniseComFun::GetDirection(s)].append(s);
}

void CLineGeAction::SortByX(KxArray<AcGeLineSeg3d*>& segs) {
    kx::SelectionSortBy(segs, [](const AcGeLineSeg3d* s) { return s->startPoint().x; });
}

void CLineGeAction::SortByY(KxArray<AcGeLineSeg3d*>& segs) {
    kx::SelectionSortBy(segs, [](const AcGeLineSeg3d* s) { return s->startPoint().y; });
}
