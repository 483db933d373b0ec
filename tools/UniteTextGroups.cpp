#include "tools/UniteTextGroups.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>
#include <span>
#include <utility>

namespace kx::tools {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Records = std::vector<const UniteTextData*>;
using Span = std::span<const int>;
using MinQueue = std::priority_queue<int, std::vector<int>, std::greater<int>>;

// A text's extents in the plan.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void Add(const Box& b) {
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
};

// Apart in x or in y by more than tol (CGeoCompute::IsOutExtent, to the letter).
bool Apart(const Box& a, const Box& b, double tol) {
    return b.x1 < a.x0 - tol || b.y1 < a.y0 - tol || a.x1 < b.x0 - tol || a.y1 < b.y0 - tol;
}

// What an index query must reach so that the exact box test decides
// everything at its edge, whatever the rounding of the query box.
double QueryMargin(const Box& box, double margin) {
    const double size =
        std::max({std::fabs(box.x0), std::fabs(box.y0), std::fabs(box.x1), std::fabs(box.y1), margin});
    return margin + 1e-9 * (1.0 + size);
}

// The records' values the stages read, side by side by record index: a
// large drawing's records lie all over memory, these do not.
struct Texts {
    std::vector<Box> box;
    std::vector<AcGePoint3d> position;
    std::vector<double> height, rotation;
    std::vector<UnitePlanLine> base, right;
    std::vector<AcGePoint3d> lowerLeft, lowerRight;

    explicit Texts(const Records& r) {
        const std::size_t n = r.size();
        box.reserve(n);
        position.reserve(n);
        height.reserve(n);
        rotation.reserve(n);
        base.reserve(n);
        right.reserve(n);
        lowerLeft.reserve(n);
        lowerRight.reserve(n);
        for (const UniteTextData* t : r) {
            const AcGePoint3d &lo = t->extents.minPoint(), &hi = t->extents.maxPoint();
            box.push_back({lo.x, lo.y, hi.x, hi.y});
            position.push_back(t->position);
            height.push_back(t->height);
            rotation.push_back(t->rotation);
            base.push_back(t->baseLine);
            right.push_back(t->rightEdge);
            lowerLeft.push_back(t->lowerLeft);
            lowerRight.push_back(t->lowerRight);
        }
    }
    // One begins within the gap of the other's right end.
    bool Adjacent(int m, int k, double gap) const {
        return !Apart(box[m], box[k], gap) &&
               (right[m].DistanceTo(position[k]) <= gap || right[k].DistanceTo(position[m]) <= gap);
    }
};

// Groups one after another: group g is members[ends[g - 1] .. ends[g]).
struct Groups {
    std::vector<int> members;
    std::vector<std::size_t> ends;
    std::size_t Count() const { return ends.size(); }
    Span Group(std::size_t g) const {
        const std::size_t from = g ? ends[g - 1] : 0;
        return Span(members.data() + from, ends[g] - from);
    }
    void Add(int member) { members.push_back(member); }
    void Close() { ends.push_back(members.size()); }
};

// A stage splits one input group into groups appended to out.
using Split = std::function<void(Span in, Groups& out)>;

// Below this a group is scanned: an index would cost more than it saves.
constexpr std::size_t kScannedGroup = 24;

bool Indexed(Search search, Span group) {
    return search == Search::kIndexed || (search == Search::kAuto && group.size() > kScannedGroup);
}

// The input groups from the last to the first; groups of one are dropped.
Groups RunStage(const Groups& in, const Split& split) {
    Groups out;
    out.members.reserve(in.members.size());
    for (std::size_t g = in.Count(); g-- > 0;)
        if (const Span group = in.Group(g); group.size() >= 2)
            split(group, out);
    return out;
}

// ---- stages 1 and 2: a key within the tolerance of the seed's key

void SplitByKeyScan(Span in, const std::vector<double>& key, double tol, Groups& out) {
    const std::size_t n = in.size();
    std::vector<char> placed(n, 0);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        out.Add(in[s]);
        for (std::size_t k = s + 1; k < n; ++k)
            if (!placed[k] && std::fabs(key[in[s]] - key[in[k]]) <= tol) {
                placed[k] = 1;
                out.Add(in[k]);
            }
        out.Close();
    }
}

void SplitByKeyIndexed(Span in, const std::vector<double>& key, double tol, Groups& out) {
    const int n = static_cast<int>(in.size());
    // The members by key; next[i] leads past the placed ones from sorted place i on.
    std::vector<std::pair<double, int>> sorted(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        sorted[i] = {key[in[i]], i};
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> rank(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rank[sorted[i].second] = i;
    std::vector<int> next(static_cast<std::size_t>(n) + 1);
    std::iota(next.begin(), next.end(), 0);
    const auto open = [&](int i) {
        int root = i;
        while (next[root] != root)
            root = next[root];
        while (next[i] != root) {
            const int up = next[i];
            next[i] = root;
            i = up;
        }
        return root;
    };
    const auto place = [&](int member) { next[rank[member]] = rank[member] + 1; };
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    std::vector<int> joined;
    for (int s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        place(s);
        // Every member not placed lies after the seed, so the open ones
        // within the key's reach are all the candidates there are.
        const double at = key[in[s]];
        const double slack = 1e-9 * (1.0 + std::fabs(at) + tol);
        joined.clear();
        const auto from =
            std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(at - tol - slack, -1));
        for (int i = open(static_cast<int>(from - sorted.begin()));
             i < n && sorted[i].first <= at + tol + slack; i = open(i + 1))
            if (std::fabs(at - sorted[i].first) <= tol)
                joined.push_back(sorted[i].second);
        std::sort(joined.begin(), joined.end());
        out.Add(in[s]);
        for (int k : joined) {
            placed[k] = 1;
            place(k);
            out.Add(in[k]);
        }
        out.Close();
    }
}

// Buckets of the tolerance's width: a seed's candidates lie in its bucket or
// the two on either side (two for the rounding of the division). Every
// later member of the seed's own bucket is within the tolerance of it, so a
// bucket gives about one seed and is read by a few: linear in the group.
// False (nothing written) when the keys do not fit buckets: a zero
// tolerance, a key that is not finite, or far more buckets than members.
bool SplitByKeyBuckets(Span in, const std::vector<double>& key, double tol, Groups& out) {
    const int n = static_cast<int>(in.size());
    if (!(tol > 0) || !std::isfinite(tol))
        return false;
    constexpr double kLimit = 1e15;
    std::vector<std::int64_t> bucket(static_cast<std::size_t>(n));
    double low = 0, high = 0;
    for (int i = 0; i < n; ++i) {
        const double q = std::floor(key[in[i]] / tol);
        if (!std::isfinite(q) || std::fabs(q) > kLimit)
            return false;
        low = i ? std::min(low, q) : q;
        high = i ? std::max(high, q) : q;
        bucket[i] = static_cast<std::int64_t>(q);
    }
    if (high - low > 4.0 * n + 64)
        return false;
    const std::int64_t base = static_cast<std::int64_t>(low) - 2;
    const std::size_t count = static_cast<std::size_t>(static_cast<std::int64_t>(high) - base + 3);
    // The members of bucket b, in order, are items[start[b] .. end[b]);
    // placed ones are dropped as a bucket is read.
    std::vector<int> start(count + 1, 0);
    for (int i = 0; i < n; ++i)
        ++start[static_cast<std::size_t>(bucket[i] - base) + 1];
    for (std::size_t b = 1; b <= count; ++b)
        start[b] += start[b - 1];
    std::vector<int> end(start.begin(), start.end() - 1), items(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        items[static_cast<std::size_t>(end[static_cast<std::size_t>(bucket[i] - base)]++)] = i;
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    std::vector<int> joined, merged;
    for (int s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        const double at = key[in[s]];
        joined.clear();
        const std::size_t mid = static_cast<std::size_t>(bucket[s] - base);
        // Each bucket's members come in order: merge them as they come.
        for (std::size_t b = mid - 2; b <= mid + 2; ++b) {
            const std::size_t from = joined.size();
            int kept = start[b];
            for (int e = start[b]; e < end[b]; ++e) {
                const int k = items[static_cast<std::size_t>(e)];
                if (placed[k])
                    continue;
                if (std::fabs(at - key[in[k]]) <= tol && k > s)
                    joined.push_back(k);
                else
                    items[static_cast<std::size_t>(kept++)] = k;
            }
            end[b] = kept;
            if (from && joined.size() > from) {
                merged.resize(joined.size());
                std::merge(joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(from),
                           joined.begin() + static_cast<std::ptrdiff_t>(from), joined.end(), merged.begin());
                joined.swap(merged);
            }
        }
        out.Add(in[s]);
        for (int k : joined) {
            placed[k] = 1;
            out.Add(in[k]);
        }
        out.Close();
    }
    return true;
}

// ---- stages 3 and 4: the index of a group's boxes

// A grid of square cells over a group's boxes, each box listed in the cells
// it covers, for "which boxes may lie within the margin of this box". The
// cells are at least as large as the margin and the usual box, and so many
// that there are about two for every box: a query reads a few cells, and
// the grid stays small enough to be read fast in any order. A box that would
// cover very many cells is kept aside and offered to every query. Items are
// the members' places in the group, each with its box, so that a query
// drops the boxes beyond its margin without reaching into the records.
class PlanGrid {
public:
    PlanGrid(const Texts& t, Span in, double margin) : m_stamp(in.size(), 0) {
        if (in.empty())
            return;
        std::vector<double> sizes;
        sizes.reserve(in.size());
        Box all = t.box[in[0]];
        for (int i : in) {
            const Box& b = t.box[i];
            sizes.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
            all.Add(b);
        }
        const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        const double w = all.x1 - all.x0, h = all.y1 - all.y0;
        const double spread = std::sqrt(w * h / (2.0 * static_cast<double>(in.size())));
        m_cell = std::max({margin, *middle, spread, 1e-6 * (1.0 + w + h)});
        m_x0 = all.x0;
        m_y0 = all.y0;
        m_nx = std::min<long>(static_cast<long>(w / m_cell) + 1, kMaxSide);
        m_ny = std::min<long>(static_cast<long>(h / m_cell) + 1, kMaxSide);
        // Two passes: count the boxes of each cell, then list them.
        m_start.assign(static_cast<std::size_t>(m_nx * m_ny + 1), 0);
        const auto each = [&](auto&& f) {
            for (int i = 0; i < static_cast<int>(in.size()); ++i) {
                long x0, y0, x1, y1;
                Cells(t.box[in[i]], 0.0, x0, y0, x1, y1);
                if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
                    f(-1, i);
                    continue;
                }
                for (long y = y0; y <= y1; ++y)
                    for (long x = x0; x <= x1; ++x)
                        f(y * m_nx + x, i);
            }
        };
        each([&](long cell, int) {
            if (cell >= 0)
                ++m_start[static_cast<std::size_t>(cell + 1)];
        });
        for (std::size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_items.resize(static_cast<std::size_t>(m_start.back()));
        std::vector<int> fill(m_start.begin(), m_start.end() - 1);
        each([&](long cell, int i) {
            if (cell < 0)
                m_large.push_back({t.box[in[i]], t.position[in[i]], i});
            else
                m_items[static_cast<std::size_t>(fill[static_cast<std::size_t>(cell)]++)] = {
                    t.box[in[i]], t.position[in[i]], i};
        });
    }

    struct Item {
        Box box;
        AcGePoint3d position;
        int i;
    };

    // Calls visit with each item whose box is not apart from box by more
    // than the margin, in no particular order; once each when once is set,
    // else once for every cell the item is listed in.
    template <bool once = true, class F>
    void Visit(const Box& box, double margin, F&& visit) const {
        if (m_start.empty())
            return;
        ++m_query;
        long x0, y0, x1, y1;
        Cells(box, QueryMargin(box, margin), x0, y0, x1, y1);
        for (long y = y0; y <= y1; ++y)
            for (long x = x0; x <= x1; ++x) {
                const std::size_t cell = static_cast<std::size_t>(y * m_nx + x);
                for (int e = m_start[cell]; e < m_start[cell + 1]; ++e)
                    Take<once>(m_items[static_cast<std::size_t>(e)], box, margin, visit);
            }
        for (const Item& item : m_large)
            Take<once>(item, box, margin, visit);
    }

private:
    static constexpr long kMaxCells = 64;
    static constexpr long kMaxSide = 1L << 12;

    template <bool once, class F>
    void Take(const Item& item, const Box& box, double margin, F& visit) const {
        if (Apart(box, item.box, margin))
            return;
        if constexpr (once) {
            unsigned& stamp = m_stamp[static_cast<std::size_t>(item.i)];
            if (stamp == m_query)
                return;
            stamp = m_query;
        }
        visit(item);
    }
    // The cells a box (grown by grow) covers, clamped to the grid.
    void Cells(const Box& b, double grow, long& x0, long& y0, long& x1, long& y1) const {
        const auto at = [&](double v, double origin, long count) {
            const double c = std::floor((v - origin) / m_cell);
            return static_cast<long>(std::clamp(c, 0.0, static_cast<double>(count - 1)));
        };
        x0 = at(b.x0 - grow, m_x0, m_nx);
        y0 = at(b.y0 - grow, m_y0, m_ny);
        x1 = at(b.x1 + grow, m_x0, m_nx);
        y1 = at(b.y1 + grow, m_y0, m_ny);
    }

    double m_cell = 1.0, m_x0 = 0.0, m_y0 = 0.0;
    long m_nx = 0, m_ny = 0;
    std::vector<int> m_start; // the boxes of cell c are m_items[m_start[c] .. m_start[c + 1])
    std::vector<Item> m_items;
    std::vector<Item> m_large;
    mutable std::vector<unsigned> m_stamp;
    mutable unsigned m_query = 0;
};

// ---- stage 3: near the seed's base line, the group's box growing

void SplitByLineScan(const Texts& t, Span in, double line, double reach, Groups& out) {
    const std::size_t n = in.size();
    std::vector<char> placed(n, 0);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        const UnitePlanLine& base = t.base[in[s]];
        out.Add(in[s]);
        Box box = t.box[in[s]];
        for (std::size_t k = s + 1; k < n; ++k) {
            if (placed[k] || Apart(box, t.box[in[k]], reach) || base.DistanceTo(t.position[in[k]]) > line)
                continue;
            placed[k] = 1;
            out.Add(in[k]);
            box.Add(t.box[in[k]]);
            k = s; // again from the member after the seed
        }
        out.Close();
    }
}

void SplitByLineIndexed(const Texts& t, Span in, double line, double reach, Groups& out) {
    const int n = static_cast<int>(in.size());
    const PlanGrid grid(t, in, reach);
    // Per member: kPlaced, or the seed it was last found off the line of or
    // queued for (one array: the candidates come in any order).
    constexpr int kPlaced = -2;
    std::vector<int> state(static_cast<std::size_t>(n), -1);
    MinQueue passing;
    for (int s = 0; s + 1 < n; ++s) {
        if (state[s] == kPlaced)
            continue;
        state[s] = kPlaced;
        const UnitePlanLine& base = t.base[in[s]];
        out.Add(in[s]);
        Box box = t.box[in[s]];
        // Those that pass stay passing as the box grows: the lowest joins
        // first, as a scan from the seed on would take it. One found off the
        // seed's line stays off it, whatever the box.
        for (;;) {
            // The grid offers only boxes within the reach of the group's.
            grid.Visit<false>(box, reach, [&](const PlanGrid::Item& item) {
                int& seen = state[static_cast<std::size_t>(item.i)];
                if (seen == kPlaced || seen == s)
                    return;
                seen = s;
                if (base.DistanceTo(item.position) <= line)
                    passing.push(item.i);
            });
            if (passing.empty())
                break;
            const int k = passing.top();
            passing.pop();
            state[k] = kPlaced;
            out.Add(in[k]);
            box.Add(t.box[in[k]]);
        }
        out.Close();
    }
}

// ---- stage 4: one piece begins within the gap of another's right end

void SplitByAdjacencyScan(const Texts& t, Span in, double gap, double reach, Groups& out) {
    const std::size_t n = in.size();
    std::vector<char> placed(n, 0);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        const std::size_t first = out.members.size();
        out.Add(in[s]);
        Box box = t.box[in[s]];
        for (std::size_t k = s + 1; k < n; ++k) {
            if (placed[k] || Apart(box, t.box[in[k]], reach))
                continue;
            const bool next =
                std::any_of(out.members.begin() + static_cast<std::ptrdiff_t>(first), out.members.end(),
                            [&](int m) { return t.Adjacent(m, in[k], gap); });
            if (!next)
                continue;
            placed[k] = 1;
            out.Add(in[k]);
            box.Add(t.box[in[k]]);
            k = s;
        }
        out.Close();
    }
}

void SplitByAdjacencyIndexed(const Texts& t, Span in, double gap, double reach, Groups& out) {
    const int n = static_cast<int>(in.size());
    const PlanGrid grid(t, in, gap);
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    std::vector<int> queued(static_cast<std::size_t>(n), -1);
    MinQueue passing;
    for (int s = 0; s + 1 < n; ++s) {
        if (placed[s])
            continue;
        placed[s] = 1;
        out.Add(in[s]);
        Box box = t.box[in[s]];
        // A candidate passes once some member is next to it: each new
        // member is asked about the pieces within the gap of it.
        const auto visit = [&](int j) {
            grid.Visit(t.box[in[j]], gap, [&](const PlanGrid::Item& item) {
                const int k = item.i;
                if (!placed[k] && queued[k] != s && t.Adjacent(in[j], in[k], gap) &&
                    !Apart(box, t.box[in[k]], reach)) {
                    queued[k] = s;
                    passing.push(k);
                }
            });
        };
        visit(s);
        while (!passing.empty()) {
            const int k = passing.top();
            passing.pop();
            placed[k] = 1;
            out.Add(in[k]);
            box.Add(t.box[in[k]]);
            visit(k);
        }
        out.Close();
    }
}

Groups Group(const Texts& t, const UniteTextSettings& settings, Search search) {
    const double heightTol = std::max(settings.heightTol, 0);
    const double rotationTol = std::max(settings.rotationTol, 0) * kPi / 180.0;
    const double line = std::max(settings.lineTol, 0);
    const double gap = std::max(settings.gapTol, 0);
    const double reach = std::max(line, gap);

    const auto byKey = [&](const std::vector<double>& key, double tol) -> Split {
        return [&key, tol, search](Span in, Groups& out) {
            if (Indexed(search, in)) {
                if (!SplitByKeyBuckets(in, key, tol, out))
                    SplitByKeyIndexed(in, key, tol, out);
            } else
                SplitByKeyScan(in, key, tol, out);
        };
    };
    const Split byLine = [&](Span in, Groups& out) {
        if (Indexed(search, in))
            SplitByLineIndexed(t, in, line, reach, out);
        else
            SplitByLineScan(t, in, line, reach, out);
    };
    const Split byAdjacency = [&](Span in, Groups& out) {
        if (Indexed(search, in))
            SplitByAdjacencyIndexed(t, in, gap, reach, out);
        else
            SplitByAdjacencyScan(t, in, gap, reach, out);
    };

    Groups all;
    all.members.resize(t.height.size());
    std::iota(all.members.begin(), all.members.end(), 0);
    all.Close();
    Groups groups = RunStage(all, byKey(t.height, heightTol));
    groups = RunStage(groups, byKey(t.rotation, rotationTol));
    groups = RunStage(groups, byLine);
    return RunStage(groups, byAdjacency);
}

using Places = std::vector<std::pair<double, int>>;

// Equal places keep their order: the first of the smallest comes first.
void SortStable(Places& value) {
    const auto less = [](const std::pair<double, int>& l, const std::pair<double, int>& r) {
        return l.first < r.first;
    };
    // Most groups are a few pieces: an insertion sort needs no buffer.
    if (value.size() > 32) {
        std::stable_sort(value.begin(), value.end(), less);
        return;
    }
    for (std::size_t i = 1; i < value.size(); ++i)
        for (std::size_t j = i; j > 0 && less(value[j], value[j - 1]); --j)
            std::swap(value[j], value[j - 1]);
}

void Order(const Texts& t, Span group, TextGroup& ordered, Places& value) {
    ordered.clear();
    if (group.empty())
        return;
    const AcGePoint3d& a = t.lowerLeft[group.front()];
    const AcGePoint3d& b = t.lowerRight[group.front()];
    const AcGeVector3d d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    const bool byX = std::fabs(d.x) > std::fabs(d.y);
    value.clear();
    for (int i : group) {
        const AcGePoint3d& p = t.position[i];
        // The foot on the line through the first piece's base; a piece
        // without width has no line, and its position stands for the foot.
        double x = p.x, y = p.y;
        if (length2 > 0) {
            const double u = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2;
            x = a.x + u * d.x;
            y = a.y + u * d.y;
        }
        value.emplace_back(byX ? x : y, i);
    }
    SortStable(value);
    for (const auto& v : value)
        ordered.push_back(v.second);
    // A text that runs toward -x (or -y) reads the other way.
    if (byX ? a.x > b.x : a.y > b.y)
        std::reverse(ordered.begin(), ordered.end());
}

} // namespace

std::vector<TextGroup> GroupTexts(const Records& records, const UniteTextSettings& settings, Search search) {
    const Groups groups = Group(Texts(records), settings, search);
    std::vector<TextGroup> out;
    out.reserve(groups.Count());
    for (std::size_t g = 0; g < groups.Count(); ++g) {
        const Span group = groups.Group(g);
        out.emplace_back(group.begin(), group.end());
    }
    return out;
}

TextGroup ReadingOrder(const Records& records, const TextGroup& group) {
    TextGroup ordered;
    Places value;
    Order(Texts(records), group, ordered, value);
    return ordered;
}

} // namespace kx::tools

int CUniteTextManage::GroupAndMergeTexts(const KxArray<UniteTextData*>& texts,
                                         const UniteTextSettings& settings,
                                         KxArray<UniteTextResult*>& results) {
    const std::vector<const UniteTextData*> records(texts.begin(), texts.end());
    const kx::tools::Texts t(records);
    const kx::tools::Groups groups = kx::tools::Group(t, settings, kx::tools::Search::kAuto);
    int appended = 0;
    kx::tools::TextGroup ordered;
    kx::tools::Places places;
    for (std::size_t g = 0; g < groups.Count(); ++g) {
        const std::span<const int> group = groups.Group(g);
        if (group.size() < 2)
            continue;
        kx::tools::Order(t, group, ordered, places);
        auto* result = new UniteTextResult;
        const int count = static_cast<int>(ordered.size());
        result->ids.setPhysicalLength(count);
        result->contents.SetSize(count);
        std::size_t length = 0;
        for (int i : ordered)
            length += static_cast<std::size_t>(records[i]->content.GetLength()) + 1;
        std::wstring merged;
        merged.reserve(length);
        for (int p = 0; p < count; ++p) {
            const UniteTextData& text = *records[ordered[p]];
            if (p && settings.spaces)
                merged += L' ';
            merged += text.content.str();
            result->ids.append(text.id);
            result->contents[p] = text.content;
            result->extents.addExt(text.extents);
        }
        result->merged = CString(std::move(merged));
        results.append(result);
        ++appended;
    }
    return appended;
}
