// The cleaning of loose lines before the loop search of CCommonPillarTrans:
// ticks, marks across corners and hatch strokes are taken out, so that the
// loops are the outlines of the columns and not the strips a stroke cuts.
#include "columns/PillarTrans.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <vector>

#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "geometry/BoxIndex.h"

namespace {

constexpr double kTickLength = 10.0;   // shorter lines are ticks and dots
constexpr double kMarkLength = 50.0;   // shorter lines with two free ends are marks
constexpr double kFreeReach = 10.0;    // an end farther than this from every line is free
constexpr double kOnLine = 1.5;        // an end this near a line lies on it
constexpr double kParallel = 0.001;    // radians
constexpr double kEqualSpacing = 1e-6; // relative

struct Seg {
    double x0, y0, x1, y1;
    double Length() const { return std::hypot(x1 - x0, y1 - y0); }
    // Direction in [0, pi).
    double Angle() const {
        double a = std::atan2(y1 - y0, x1 - x0);
        if (a < 0)
            a += std::numbers::pi;
        if (a >= std::numbers::pi)
            a -= std::numbers::pi;
        return a;
    }
    AcDbExtents Box() const {
        return AcDbExtents(AcGePoint3d(std::min(x0, x1), std::min(y0, y1), 0),
                           AcGePoint3d(std::max(x0, x1), std::max(y0, y1), 0));
    }
};

double Distance(const Seg& s, double px, double py) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(s.x0 + t * dx - px, s.y0 + t * dy - py);
}

double AngleBetween(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, std::numbers::pi - d);
}

AcDbExtents PointBox(double x, double y) {
    return AcDbExtents(AcGePoint3d(x, y, 0), AcGePoint3d(x, y, 0));
}

int Find(std::vector<int>& parent, int i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

} // namespace

void CCommonPillarTrans::RemoveInValidLines(KxArray<AcDbLine*>& lines) {
    const int n = lines.length();
    if (n == 0)
        return;
    std::vector<Seg> segs(static_cast<std::size_t>(n));
    std::vector<AcDbExtents> boxes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d a = lines[i]->startPoint(), b = lines[i]->endPoint();
        segs[i] = {a.x, a.y, b.x, b.y};
        boxes[i] = segs[i].Box();
    }
    const kx::BoxIndex index(boxes);
    std::vector<bool> drop(static_cast<std::size_t>(n), false);
    std::vector<int> near;

    // The lines other than i that pass within reach of the point.
    auto linesNear = [&](int i, double x, double y, double reach, std::vector<int>& out) {
        out.clear();
        std::vector<int> candidates;
        index.Near(PointBox(x, y), reach, candidates);
        for (int j : candidates)
            if (j != i && Distance(segs[j], x, y) <= reach)
                out.push_back(j);
    };

    // The hosts of an end: lines not parallel to i on which the end lies,
    // away from their own ends.
    std::vector<std::vector<int>> hosts(static_cast<std::size_t>(n) * 2);
    std::vector<bool> interiorEnded(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const Seg& s = segs[i];
        const double length = s.Length();
        if (length < kTickLength) {
            drop[i] = true;
            continue;
        }
        bool bothFree = length < kMarkLength;
        bool bothOnLines = true;
        for (int end = 0; end < 2; ++end) {
            const double x = end ? s.x1 : s.x0, y = end ? s.y1 : s.y0;
            if (bothFree) {
                linesNear(i, x, y, kFreeReach, near);
                bothFree = near.empty();
            }
            linesNear(i, x, y, kOnLine, near);
            std::vector<int>& endHosts = hosts[static_cast<std::size_t>(i) * 2 + end];
            for (int j : near) {
                const Seg& h = segs[j];
                if (AngleBetween(h.Angle(), s.Angle()) < kParallel)
                    continue;
                if (std::hypot(h.x0 - x, h.y0 - y) <= kOnLine || std::hypot(h.x1 - x, h.y1 - y) <= kOnLine)
                    continue;
                endHosts.push_back(j);
            }
            bothOnLines = bothOnLines && !endHosts.empty();
        }
        if (bothFree)
            drop[i] = true;
        interiorEnded[i] = bothOnLines;
    }

    // Strokes: interior-ended lines grouped by direction, joined where two
    // share a host, and within a group the runs of equal spacing.
    std::vector<int> strokes;
    for (int i = 0; i < n; ++i)
        if (interiorEnded[i] && !drop[i])
            strokes.push_back(i);
    std::sort(strokes.begin(), strokes.end(), [&](int a, int b) {
        return segs[a].Angle() < segs[b].Angle() || (segs[a].Angle() == segs[b].Angle() && a < b);
    });
    std::size_t first = 0;
    while (first < strokes.size()) {
        std::size_t last = first + 1;
        while (last < strokes.size() &&
               segs[strokes[last]].Angle() - segs[strokes[last - 1]].Angle() < kParallel)
            ++last;
        // A direction near pi is the same as one near 0.
        std::vector<int> group(strokes.begin() + static_cast<std::ptrdiff_t>(first),
                               strokes.begin() + static_cast<std::ptrdiff_t>(last));
        if (last == strokes.size() && first > 0) {
            std::size_t wrap = 0;
            while (wrap < first &&
                   AngleBetween(segs[strokes[wrap]].Angle(), segs[strokes[last - 1]].Angle()) < kParallel)
                group.push_back(strokes[wrap++]);
        }
        first = last;
        if (group.size() < 3)
            continue;
        const double angle = segs[group[0]].Angle();
        const double nx = -std::sin(angle), ny = std::cos(angle);

        // Strokes of one pattern end on the edges of one outline: members that
        // share a host, or whose hosts meet, are of one family.
        std::map<int, int> node; // member or host line -> node
        std::vector<int> parent;
        auto nodeOf = [&](int line) {
            auto [it, fresh] = node.emplace(line, static_cast<int>(parent.size()));
            if (fresh)
                parent.push_back(it->second);
            return it->second;
        };
        auto join = [&](int a, int b) { parent[Find(parent, a)] = Find(parent, b); };
        std::vector<int> hostLines;
        for (int member : group)
            for (int end = 0; end < 2; ++end)
                for (int host : hosts[static_cast<std::size_t>(member) * 2 + end]) {
                    if (!node.count(host))
                        hostLines.push_back(host);
                    join(nodeOf(member), nodeOf(host));
                }
        for (int host : hostLines) {
            const Seg& h = segs[host];
            for (int end = 0; end < 2; ++end) {
                linesNear(host, end ? h.x1 : h.x0, end ? h.y1 : h.y0, kFreeReach, near);
                for (int other : near)
                    if (node.count(other) && other != host)
                        join(nodeOf(host), nodeOf(other));
            }
        }
        std::map<int, std::vector<int>> families;
        for (int member : group)
            families[Find(parent, nodeOf(member))].push_back(member);

        for (auto& [root, family] : families) {
            if (family.size() < 3)
                continue;
            auto offset = [&](int i) {
                const Seg& s = segs[i];
                return ((s.x0 + s.x1) * nx + (s.y0 + s.y1) * ny) / 2;
            };
            std::sort(family.begin(), family.end(), [&](int a, int b) {
                return offset(a) < offset(b) || (offset(a) == offset(b) && a < b);
            });
            // Runs of consecutive members whose gaps are all equal.
            std::size_t runStart = 0;
            for (std::size_t k = 1; k <= family.size(); ++k) {
                bool extends = false;
                if (k < family.size() && k - runStart >= 1) {
                    const double gap = offset(family[k]) - offset(family[k - 1]);
                    if (k - runStart == 1) {
                        extends = gap > kEqualSpacing;
                    } else {
                        const double previous = offset(family[k - 1]) - offset(family[k - 2]);
                        extends = gap > kEqualSpacing &&
                                  std::fabs(gap - previous) <= kEqualSpacing * (gap + previous);
                    }
                }
                if (extends)
                    continue;
                if (k - runStart >= 3)
                    for (std::size_t m = runStart; m < k; ++m)
                        drop[family[m]] = true;
                // The member that broke the run may start the next one with its predecessor.
                runStart = k < family.size() && k - runStart >= 2 ? k - 1 : k;
            }
        }
    }

    KxArray<AcDbLine*> kept(n);
    for (int i = 0; i < n; ++i)
        if (!drop[i])
            kept.append(lines[i]);
    lines.removeAll();
    lines.append(kept);
}
