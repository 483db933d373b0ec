#include "tools/UniteTextGroups.h"

#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <numeric>
#include <queue>
#include <set>
#include <utility>

namespace kx::tools {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Records = std::vector<const UniteTextData*>;
using MinQueue = std::priority_queue<int, std::vector<int>, std::greater<int>>;

// A stage splits one input group (record indices) into groups appended to out.
using Split = std::function<void(const TextGroup& in, std::vector<TextGroup>& out)>;

// The input groups from the last to the first; groups of one are dropped.
std::vector<TextGroup> RunStage(const std::vector<TextGroup>& in, const Split& split) {
    std::vector<TextGroup> out;
    for (auto it = in.rbegin(); it != in.rend(); ++it)
        if (it->size() >= 2)
            split(*it, out);
    return out;
}

// What an index query must reach so that the exact box test decides
// everything at its edge, whatever the rounding of the query box.
double QueryMargin(const AcDbExtents& box, double margin) {
    const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
    const double size =
        std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y), margin});
    return margin + 1e-9 * (1.0 + size);
}

// The members' boxes, by their place in the group.
std::vector<AcDbExtents> BoxesOf(const Records& r, const TextGroup& in) {
    std::vector<AcDbExtents> boxes;
    boxes.reserve(in.size());
    for (int i : in)
        boxes.push_back(r[i]->extents);
    return boxes;
}

bool Apart(const AcDbExtents& a, const AcDbExtents& b, double tol) {
    return CGeoCompute::IsOutExtent(a, b, tol);
}

// ---- stages 1 and 2: a key within the tolerance of the seed's key

void SplitByKeyScan(const TextGroup& in, const std::vector<double>& key, double tol,
                    std::vector<TextGroup>& out) {
    const std::size_t n = in.size();
    std::vector<char> placed(n, 0);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        TextGroup group{in[s]};
        for (std::size_t k = s + 1; k < n; ++k)
            if (!placed[k] && std::fabs(key[s] - key[k]) <= tol) {
                placed[k] = 1;
                group.push_back(in[k]);
            }
        out.push_back(std::move(group));
    }
}

void SplitByKeyIndexed(const TextGroup& in, const std::vector<double>& key, double tol,
                       std::vector<TextGroup>& out) {
    const int n = static_cast<int>(in.size());
    // Every member not placed lies after the seed, so the open ones by key
    // are all the candidates there are.
    std::set<std::pair<double, int>> open;
    for (int i = 0; i < n; ++i)
        open.emplace(key[i], i);
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    std::vector<int> joined;
    for (int s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        open.erase({key[s], s});
        const double slack = 1e-9 * (1.0 + std::fabs(key[s]) + tol);
        joined.clear();
        for (auto it = open.lower_bound({key[s] - tol - slack, INT_MIN});
             it != open.end() && it->first <= key[s] + tol + slack; ++it)
            if (std::fabs(key[s] - it->first) <= tol)
                joined.push_back(it->second);
        std::sort(joined.begin(), joined.end());
        TextGroup group{in[s]};
        for (int k : joined) {
            placed[k] = 1;
            open.erase({key[k], k});
            group.push_back(in[k]);
        }
        out.push_back(std::move(group));
    }
}

// ---- stage 3: near the seed's base line, the group's box growing

void SplitByLineScan(const Records& r, const TextGroup& in, double line, double reach,
                     std::vector<TextGroup>& out) {
    const std::size_t n = in.size();
    std::vector<char> placed(n, 0);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        const UniteTextData& seed = *r[in[s]];
        TextGroup group{in[s]};
        AcDbExtents box = seed.extents;
        for (std::size_t k = s + 1; k < n; ++k) {
            const UniteTextData& t = *r[in[k]];
            if (placed[k] || Apart(box, t.extents, reach) || seed.baseLine.DistanceTo(t.position) > line)
                continue;
            placed[k] = 1;
            group.push_back(in[k]);
            box.addExt(t.extents);
            k = s; // again from the member after the seed
        }
        out.push_back(std::move(group));
    }
}

void SplitByLineIndexed(const Records& r, const TextGroup& in, double line, double reach,
                        std::vector<TextGroup>& out) {
    const int n = static_cast<int>(in.size());
    const std::vector<AcDbExtents> boxes = BoxesOf(r, in);
    BoxIndex index(boxes);
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    std::vector<int> near, parked;
    for (int s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        index.Remove(boxes[s], s);
        const UnitePlanLine& base = r[in[s]]->baseLine;
        TextGroup group{in[s]};
        AcDbExtents box = boxes[s];
        // Those that pass stay passing as the box grows: the lowest joins
        // first, as a scan from the seed on would take it.
        MinQueue passing;
        parked.clear();
        for (;;) {
            index.Near(box, QueryMargin(box, reach), near);
            for (int k : near) {
                if (Apart(box, boxes[k], reach))
                    continue;
                index.Remove(boxes[k], k);
                if (base.DistanceTo(r[in[k]]->position) <= line)
                    passing.push(k);
                else
                    parked.push_back(k); // off this seed's line, whatever the box
            }
            if (passing.empty())
                break;
            const int k = passing.top();
            passing.pop();
            placed[k] = 1;
            group.push_back(in[k]);
            box.addExt(boxes[k]);
        }
        for (int k : parked)
            index.Insert(boxes[k], k);
        out.push_back(std::move(group));
    }
}

// ---- stage 4: one piece begins within the gap of another's right end

bool Adjacent(const UniteTextData& m, const UniteTextData& k, double gap) {
    return !Apart(m.extents, k.extents, gap) &&
           (m.rightEdge.DistanceTo(k.position) <= gap || k.rightEdge.DistanceTo(m.position) <= gap);
}

void SplitByAdjacencyScan(const Records& r, const TextGroup& in, double gap, double reach,
                          std::vector<TextGroup>& out) {
    const std::size_t n = in.size();
    std::vector<char> placed(n, 0);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        TextGroup group{in[s]};
        AcDbExtents box = r[in[s]]->extents;
        for (std::size_t k = s + 1; k < n; ++k) {
            const UniteTextData& t = *r[in[k]];
            if (placed[k] || Apart(box, t.extents, reach))
                continue;
            const bool next =
                std::any_of(group.begin(), group.end(), [&](int m) { return Adjacent(*r[m], t, gap); });
            if (!next)
                continue;
            placed[k] = 1;
            group.push_back(in[k]);
            box.addExt(t.extents);
            k = s;
        }
        out.push_back(std::move(group));
    }
}

void SplitByAdjacencyIndexed(const Records& r, const TextGroup& in, double gap, double reach,
                             std::vector<TextGroup>& out) {
    const int n = static_cast<int>(in.size());
    const std::vector<AcDbExtents> boxes = BoxesOf(r, in);
    BoxIndex index(boxes);
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    std::vector<int> near;
    for (int s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        index.Remove(boxes[s], s);
        TextGroup group{in[s]};
        AcDbExtents box = boxes[s];
        MinQueue passing;
        // A candidate passes once some member is next to it: each new
        // member is asked about the pieces within the gap of it.
        const auto visit = [&](int m) {
            index.Near(boxes[m], QueryMargin(boxes[m], gap), near);
            for (int k : near)
                if (Adjacent(*r[in[m]], *r[in[k]], gap) && !Apart(box, boxes[k], reach)) {
                    index.Remove(boxes[k], k);
                    passing.push(k);
                }
        };
        visit(s);
        while (!passing.empty()) {
            const int k = passing.top();
            passing.pop();
            placed[k] = 1;
            group.push_back(in[k]);
            box.addExt(boxes[k]);
            visit(k);
        }
        out.push_back(std::move(group));
    }
}

} // namespace

std::vector<TextGroup> GroupTexts(const Records& records, const UniteTextSettings& settings, bool indexed) {
    const double heightTol = std::max(settings.heightTol, 0);
    const double rotationTol = std::max(settings.rotationTol, 0) * kPi / 180.0;
    const double line = std::max(settings.lineTol, 0);
    const double gap = std::max(settings.gapTol, 0);
    const double reach = std::max(line, gap);

    const auto byKey = [&](double tol, double UniteTextData::*field) -> Split {
        return [&, tol, field](const TextGroup& in, std::vector<TextGroup>& out) {
            std::vector<double> key(in.size());
            for (std::size_t i = 0; i < in.size(); ++i)
                key[i] = records[in[i]]->*field;
            if (indexed)
                SplitByKeyIndexed(in, key, tol, out);
            else
                SplitByKeyScan(in, key, tol, out);
        };
    };
    const Split byLine = [&](const TextGroup& in, std::vector<TextGroup>& out) {
        if (indexed)
            SplitByLineIndexed(records, in, line, reach, out);
        else
            SplitByLineScan(records, in, line, reach, out);
    };
    const Split byAdjacency = [&](const TextGroup& in, std::vector<TextGroup>& out) {
        if (indexed)
            SplitByAdjacencyIndexed(records, in, gap, reach, out);
        else
            SplitByAdjacencyScan(records, in, gap, reach, out);
    };

    TextGroup all(records.size());
    std::iota(all.begin(), all.end(), 0);
    std::vector<TextGroup> groups = RunStage({all}, byKey(heightTol, &UniteTextData::height));
    groups = RunStage(groups, byKey(rotationTol, &UniteTextData::rotation));
    groups = RunStage(groups, byLine);
    return RunStage(groups, byAdjacency);
}

TextGroup ReadingOrder(const Records& records, const TextGroup& group) {
    if (group.empty())
        return group;
    const UniteTextData& first = *records[group.front()];
    const AcGePoint3d& a = first.lowerLeft;
    const AcGeVector3d d = first.lowerRight - a;
    const double length2 = d.x * d.x + d.y * d.y;
    const bool byX = std::fabs(d.x) > std::fabs(d.y);
    std::vector<double> value(group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        const AcGePoint3d& p = records[group[i]]->position;
        // The foot on the line through the first piece's base; a piece
        // without width has no line, and its position stands for the foot.
        AcGePoint3d foot = p;
        if (length2 > 0) {
            const double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2;
            foot = AcGePoint3d(a.x + t * d.x, a.y + t * d.y, 0.0);
        }
        value[i] = byX ? foot.x : foot.y;
    }
    std::vector<std::size_t> order(group.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return value[x] < value[y]; });
    // A text that runs toward -x (or -y) reads the other way.
    if (byX ? a.x > first.lowerRight.x : a.y > first.lowerRight.y)
        std::reverse(order.begin(), order.end());
    TextGroup ordered;
    for (std::size_t i : order)
        ordered.push_back(group[i]);
    return ordered;
}

} // namespace kx::tools

int CUniteTextManage::GroupAndMergeTexts(const KxArray<UniteTextData*>& texts,
                                         const UniteTextSettings& settings,
                                         KxArray<UniteTextResult*>& results) {
    const std::vector<const UniteTextData*> records(texts.begin(), texts.end());
    int appended = 0;
    for (const kx::tools::TextGroup& group : kx::tools::GroupTexts(records, settings)) {
        if (group.size() < 2)
            continue;
        auto* result = new UniteTextResult;
        for (int i : kx::tools::ReadingOrder(records, group)) {
            const UniteTextData& t = *records[i];
            if (!result->ids.isEmpty() && settings.spaces)
                result->merged += L" ";
            result->ids.append(t.id);
            result->contents.Add(t.content);
            result->merged += t.content;
            result->extents.addExt(t.extents);
        }
        results.append(result);
        ++appended;
    }
    return appended;
}
