/*
 * Finds wall centres and boxes near a query without comparing every pair. Points are turned into a
 * frame along a chosen direction, so that a long line becomes a low strip which a few boxes cover;
 * centres are bucketed by direction, each bucket with its own frame. A sorted angle list answers
 * queries by direction alone, and box queries merge tree hits with a list of boxes the tree cannot
 * hold. Item numbers are positions in the input vectors throughout. Const queries write mutable
 * scratch members, so one object can serve only one query at a time.
 */
#include "walls/CentreLineIndex.h"

#include "geometry/GeoCompute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kx::walls {
namespace {

constexpr double kPi = std::numbers::pi;
// A query's strip is covered by at most this many boxes.
constexpr int kMaxBoxes = 64;

} // namespace

// Opposite directions fold to one value: (0,0) to (-1,0) gives pi, which comes out as 0. Two equal
// points also give 0.
double FoldedDirection(const AcGePoint3d& a, const AcGePoint3d& b) {
    double d = std::atan2(b.y - a.y, b.x - a.x);
    if (d < 0)
        d += kPi;
    // Must follow the addition above: a tiny negative angle plus pi can round to pi itself, which
    // lies outside [0, pi).
    if (d >= kPi)
        d -= kPi;
    return d;
}

// ------------------------------------------------------------- StripIndex

namespace {

std::vector<PointIndex<2>::Coords> InFrame(double c, double s, const std::vector<AcGePoint3d>& points,
                                           const std::vector<char>& use) {
    std::vector<PointIndex<2>::Coords> out(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const double nan = std::nan("");
        // An unused point keeps its slot, so that positions in the index stay item numbers.
        out[i] = use[i] ? PointIndex<2>::Coords{points[i].x * c + points[i].y * s,
                                                -points[i].x * s + points[i].y * c}
                        : PointIndex<2>::Coords{nan, nan};
    }
    return out;
}

} // namespace

// InFrame reads m_c and m_s, which are set in time only because the class declares them before
// m_index.
StripIndex::StripIndex(double direction, const std::vector<AcGePoint3d>& points, const std::vector<char>& use)
    : m_c(std::cos(direction)), m_s(std::sin(direction)), m_index(InFrame(m_c, m_s, points, use)) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (!use[i])
            continue;
        const double a = points[i].x * m_c + points[i].y * m_s, o = -points[i].x * m_s + points[i].y * m_c;
        if (!std::isfinite(a) || !std::isfinite(o))
            continue;
        // The bounds cover the used, finite points. Remove does not draw them in, so later they
        // may be wider than needed but not too narrow.
        if (m_empty) {
            m_minA = m_maxA = a;
            m_minO = m_maxO = o;
            m_empty = false;
        }
        m_minA = std::min(m_minA, a), m_maxA = std::max(m_maxA, a);
        m_minO = std::min(m_minO, o), m_maxO = std::max(m_maxO, o);
        m_scale = std::max({m_scale, std::fabs(points[i].x), std::fabs(points[i].y)});
    }
}

void StripIndex::Remove(int item) {
    m_index.Remove(item);
}

void StripIndex::Near(const AcGePoint3d& a, const AcGePoint3d& b, double reach, std::vector<int>& out) const {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is turned away along with a zero one.
    if (m_empty || !(len > 0.0) || !std::isfinite(len))
        return;
    // The rounding of the turn grows with the size of the coordinates.
    const double pad = 1e-7 * std::max({m_scale, std::fabs(a.x), std::fabs(a.y)});
    // da and dd are the cosine and sine of the angle between line and frame; a0 and o0 are the
    // point a along and across it.
    const double da = (dx * m_c + dy * m_s) / len, dd = (-dx * m_s + dy * m_c) / len;
    const double a0 = a.x * m_c + a.y * m_s, o0 = -a.x * m_s + a.y * m_c;
    auto query = [&](double lo0, double hi0, double lo1, double hi1) {
        m_index.Near({(lo0 + hi0) / 2, (lo1 + hi1) / 2}, {(hi0 - lo0) / 2 + pad, (hi1 - lo1) / 2 + pad},
                     m_found);
        out.insert(out.end(), m_found.begin(), m_found.end());
    };
    const double from = m_minA - reach, to = m_maxA + reach;
    if (std::fabs(da) < 0.5) {
        // Far from the frame's direction: every point (no query asks this in practice).
        query(from, to, m_minO - reach, m_maxO + reach);
        return;
    }
    // Across the frame the strip is reach / |da| high on each side of the
    // line, which climbs by slope per unit along.
    const double slope = dd / da, half = reach / std::fabs(da);
    const double climb = std::fabs(slope) * (to - from);
    // With points from 0 to 10000 along, reach 25 and slope 0.05, the climb is 502.5 and half
    // about 25; 502.5 / 101.1 rounds up to 5 boxes.
    const int boxes = std::clamp(static_cast<int>(std::ceil(climb / (4.0 * half + 1.0))), 1, kMaxBoxes);
    const double step = (to - from) / boxes;
    for (int k = 0; k < boxes; ++k) {
        const double s = from + k * step, e = k + 1 == boxes ? to : s + step;
        const double os = o0 + (s - a0) * slope, oe = o0 + (e - a0) * slope;
        // Cut to the heights where points lie. Where the line passes clear of them, lo exceeds hi
        // and the box is left out.
        const double lo = std::max(std::min(os, oe) - half, m_minO),
                     hi = std::min(std::max(os, oe) + half, m_maxO);
        if (lo <= hi + 2 * pad)
            query(s, e, lo, std::max(lo, hi));
    }
}

// ----------------------------------------------------- ParallelStripIndex

ParallelStripIndex::ParallelStripIndex(const std::vector<const AcGeLineSeg3d*>& segs,
                                       const std::vector<char>& use, double maxAngle)
    : m_bucketOf(segs.size(), -1) {
    // Buckets twice the widest query, so that a query touches few of them.
    const int count = std::max(1, static_cast<int>(std::floor(kPi / std::clamp(2.0 * maxAngle, 0.002, kPi))));
    // For maxAngle 0.1 there are floor(pi / 0.2) = 15 buckets about 0.209 wide, so a query
    // spanning 0.2 touches at most two.
    m_width = kPi / count;
    std::vector<std::vector<char>> members(static_cast<size_t>(count));
    std::vector<std::vector<double>> directions(static_cast<size_t>(count));
    std::vector<AcGePoint3d> starts(segs.size());
    for (size_t i = 0; i < segs.size(); ++i) {
        if (!use[i] || !segs[i])
            continue;
        starts[i] = segs[i]->startPoint();
        const double d = FoldedDirection(starts[i], segs[i]->endPoint());
        // The division can round up to count for a direction just under pi; such a centre belongs
        // in the last bucket.
        const int k = std::min(count - 1, static_cast<int>(d / m_width));
        m_bucketOf[i] = k;
        // A bucket that stays empty gets no StripIndex, and its null pointer is what visit tests
        // for.
        if (members[k].empty())
            members[k].assign(segs.size(), 0);
        members[k][i] = 1;
        directions[k].push_back(d);
    }
    m_buckets.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        if (members[k].empty())
            continue;
        // Turned to the bucket's own median direction: walls drawn along the
        // axes keep their strips one box high.
        std::vector<double>& d = directions[k];
        std::nth_element(d.begin(), d.begin() + static_cast<long>(d.size() / 2), d.end());
        m_buckets[k] = std::make_unique<StripIndex>(d[d.size() / 2], starts, members[k]);
    }
}

void ParallelStripIndex::Remove(int item) {
    const int k = m_bucketOf[item];
    if (k >= 0)
        m_buckets[k]->Remove(item);
    m_bucketOf[item] = -1;
}

void ParallelStripIndex::NearLine(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle, double reach,
                                  std::vector<int>& out) const {
    out.clear();
    const int n = static_cast<int>(m_buckets.size());
    auto visit = [&](int k) {
        if (m_buckets[k])
            m_buckets[k]->Near(a, b, reach, out);
    };
    const double d = FoldedDirection(a, b);
    const int lo = static_cast<int>(std::floor((d - maxAngle) / m_width));
    const int hi = static_cast<int>(std::floor((d + maxAngle) / m_width));
    // A window as wide as all buckets would wrap onto some of them twice.
    if (maxAngle >= kPi / 2 || hi - lo + 1 >= n) {
        for (int k = 0; k < n; ++k)
            visit(k);
    } else {
        // Directions 0 and pi are neighbours. With 15 buckets, direction 0.05 and maxAngle 0.1, lo
        // is -1, which wraps to 14; n is added because % keeps the sign of k.
        for (int k = lo; k <= hi; ++k)
            visit(((k % n) + n) % n);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// --------------------------------------------------------- DirectionIndex

DirectionIndex::DirectionIndex(const std::vector<const AcGeLineSeg3d*>& segs, const std::vector<char>& use)
    : m_pos(segs.size(), -1) {
    std::vector<std::pair<double, int>> order;
    for (size_t i = 0; i < segs.size(); ++i)
        if (use[i] && segs[i])
            order.emplace_back(FoldedDirection(segs[i]->startPoint(), segs[i]->endPoint()),
                               static_cast<int>(i));
    std::sort(order.begin(), order.end());
    for (const auto& [a, i] : order) {
        m_pos[i] = static_cast<int>(m_angle.size());
        m_angle.push_back(a);
        m_item.push_back(i);
    }
    // The extra last slot is never removed, so every chain of links ends there at the latest.
    m_skip.resize(m_angle.size() + 1);
    for (size_t p = 0; p < m_skip.size(); ++p)
        m_skip[p] = static_cast<int>(p);
}

// Follows the links to a slot that points to itself, then links the slots passed straight to it.
// With 3 and 4 removed, Next(3) goes through 4 to 5 and leaves 3 linked to 5, so the next call
// takes one step.
int DirectionIndex::Next(int p) const {
    int root = p;
    while (m_skip[root] != root)
        root = m_skip[root];
    while (m_skip[p] != root) {
        const int up = m_skip[p];
        m_skip[p] = root;
        p = up;
    }
    return root;
}

void DirectionIndex::Remove(int item) {
    const int p = m_pos[item];
    if (p < 0)
        return;
    m_skip[p] = p + 1;
    m_pos[item] = -1;
}

void DirectionIndex::Collect(double from, double to, std::vector<int>& out) const {
    const int n = static_cast<int>(m_angle.size());
    int p = static_cast<int>(std::lower_bound(m_angle.begin(), m_angle.end(), from) - m_angle.begin());
    for (p = Next(p); p < n && m_angle[p] <= to; p = Next(p + 1))
        out.push_back(m_item[p]);
}

void DirectionIndex::Parallel(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle,
                              std::vector<int>& out) const {
    out.clear();
    if (maxAngle >= kPi / 2) {
        Collect(-1.0, 2 * kPi, out);
    } else {
        const double d = FoldedDirection(a, b);
        // With direction 0.02 and maxAngle 0.05 the window runs from -0.03 to 0.07; its part below
        // 0 is asked for again as 3.112 to pi.
        Collect(d - maxAngle, d + maxAngle, out);
        // Directions wrap at 0 and pi.
        if (d - maxAngle < 0)
            Collect(d - maxAngle + kPi, kPi, out);
        if (d + maxAngle >= kPi)
            Collect(-1.0, d + maxAngle - kPi, out);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace kx::walls

// ---------------------------------------------------------------- BoxScan

namespace kx::walls {

bool BoxScan::s_bPlain = false;

bool BoxScan::Indexable(const AcDbExtents& box) {
    const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
    return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y) &&
           lo.x <= hi.x && lo.y <= hi.y;
}

BoxScan::BoxScan(std::vector<AcDbExtents> boxes) : m_boxes(std::move(boxes)), m_in(m_boxes.size(), 1) {
    // Filled in ascending order, which Set keeps up and the merge in NotApart needs.
    for (int i = 0; i < Size(); ++i)
        if (!Indexable(m_boxes[i]))
            m_odd.push_back(i);
    m_index = BoxIndex(m_boxes);
}

void BoxScan::Remove(int item) {
    if (!m_in[item])
        return;
    m_in[item] = 0;
    if (Indexable(m_boxes[item]))
        m_index.Remove(m_boxes[item], item);
    else
        m_odd.erase(std::find(m_odd.begin(), m_odd.end(), item));
}

void BoxScan::Set(int item, const AcDbExtents& box) {
    // Has to come before the box is overwritten, since Remove takes the item out of the tree by
    // its old box.
    Remove(item);
    m_boxes[item] = box;
    m_in[item] = 1;
    if (Indexable(box))
        m_index.Insert(box, item);
    else
        m_odd.insert(std::lower_bound(m_odd.begin(), m_odd.end(), item), item);
}

void BoxScan::NotApart(const AcDbExtents& box, double tol, std::vector<int>& out) const {
    out.clear();
    auto admits = [&](int item) { return m_in[item] && !CGeoCompute::IsOutExtent(box, m_boxes[item], tol); };
    if (s_bPlain || !Indexable(box) || !std::isfinite(tol)) {
        for (int i = 0; i < Size(); ++i)
            if (admits(i))
                out.push_back(i);
        return;
    }
    // A little wider than the test, so that rounding in the R-tree's
    // comparisons loses nothing the test admits.
    const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
    const double size = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y), 1.0});
    // At coordinates near 500000 this adds 0.0005. A negative tol counts as 0 here; admits applies
    // the real one.
    m_index.Near(box, std::max(tol, 0.0) + 1e-9 * size, m_found);
    std::vector<int>::const_iterator odd = m_odd.begin();
    // Merges two ascending lists, so the result needs no sort. This holds only while m_index.Near
    // fills m_found in ascending order.
    for (int item : m_found) {
        for (; odd != m_odd.end() && *odd < item; ++odd)
            if (admits(*odd))
                out.push_back(*odd);
        if (admits(item))
            out.push_back(item);
    }
    for (; odd != m_odd.end(); ++odd)
        if (admits(*odd))
            out.push_back(*odd);
}

} // namespace kx::walls
