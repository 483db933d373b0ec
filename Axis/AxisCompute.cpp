#include "Axis/AxisCompute.h"

#include "Axis/AxisAdjustManage.h"
#include "Axis/AxisSet.h"
#include "geometry/BoxIndex.h"
#include "geometry/PointIndex.h"
#include "ge/AcGeLine3d.h"
#include "services/RecigniseManage.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <utility>
#include <vector>

double g_dAxisEqualTol = 8.0;
double g_dSymbolDiameter = 10.0;

namespace {

constexpr double kInitialAxisEqualTol = 8.0;
constexpr double kInitialSymbolDiameter = 10.0;
// A bubble near no axis end is looked for along axes whose nearer end lies
// within this.
constexpr double kFarSymbol = 6000.0;
// An oblique axis passes within this of an extension segment's start.
constexpr double kObliqueToExtension = 5.0;
// Extents tolerance between an oblique dimension and an oblique axis.
constexpr double kObliqueExtentsTol = 1000.0;
// An extension segment crosses an arc axis within this of its start, and
// within the second distance of one end of the arc, at most at the angle.
constexpr double kArcCrossing = 20.0;
constexpr double kArcEndReach = 2000.0;
constexpr double kArcTangentAngle = std::numbers::pi / 4;
// Bubble-only axes are tied to dimensions within this many bubble diameters.
constexpr double kSymbolDimensionFactor = 1.5;
// Parallel axes whose positions differ by less than this share a position.
constexpr double kSamePosition = 1.0;
// The chain distance of an axis with no bubble or two.
constexpr double kNoSymbolDist = 100000.0;

// Index queries reach a little beyond the exact limits, so that rounding in
// the box arithmetic never hides a candidate the exact test would take.
double Reach(double limit) {
    return limit + 1e-6 + 1e-9 * std::fabs(limit);
}

double Dist2d(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

AcDbExtents PointBox(const AcGePoint3d& p) {
    return AcDbExtents(AcGePoint3d(p.x, p.y, 0), AcGePoint3d(p.x, p.y, 0));
}

AcDbExtents SegmentBox(const AcGeLineSeg3d& seg) {
    AcDbExtents box;
    box.addPoint(seg.startPoint());
    box.addPoint(seg.endPoint());
    return box;
}

// The distance from p to the unbounded line through a and b, in plan.
double DistToLine(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0)
        return Dist2d(p, a);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

// The part of the unbounded line through a and b inside the box, as its own
// box; false when the line misses the box.
bool ClipLine(const AcGePoint3d& a, const AcGePoint3d& b, const AcDbExtents& box, AcDbExtents& out) {
    double t0 = -INFINITY, t1 = INFINITY;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double o[2] = {a.x, a.y};
    const double lo[2] = {box.minPoint().x, box.minPoint().y};
    const double hi[2] = {box.maxPoint().x, box.maxPoint().y};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0.0) {
            if (o[k] < lo[k] || o[k] > hi[k])
                return false;
            continue;
        }
        double ta = (lo[k] - o[k]) / d[k], tb = (hi[k] - o[k]) / d[k];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (!(t0 <= t1) || !std::isfinite(t0) || !std::isfinite(t1))
        return false;
    out = AcDbExtents();
    out.addPoint(AcGePoint3d(o[0] + d[0] * t0, o[1] + d[1] * t0, 0));
    out.addPoint(AcGePoint3d(o[0] + d[0] * t1, o[1] + d[1] * t1, 0));
    return true;
}

AcDbExtents Grown(const AcDbExtents& box, double by) {
    if (!box.isValidExtents())
        return box;
    return AcDbExtents(box.minPoint() - AcGeVector3d(by, by, 0), box.maxPoint() + AcGeVector3d(by, by, 0));
}

void SortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The nearest-axis search of a bubble, over indexes of the axis ends, of the
// extensions of the horizontal and vertical axes and of the oblique lines,
// built once for all the bubbles of a run. Candidates come out in list
// order, so that the first of equal distances wins as in a plain scan.
class NearestAxisFinder {
public:
    explicit NearestAxisFinder(KxArray<AxisData*>* axes) : m_diameter(g_dSymbolDiameter) {
        std::vector<kx::PointIndex<2>::Coords> ends;
        for (int type = AXIS_LINE_HORIZONTAL; type <= AXIS_LINE_ARC; ++type) {
            for (AxisData* axis : axes[type]) {
                if (!axis->pLine)
                    continue;
                m_seq.push_back(axis);
                ends.push_back({axis->pLine->ptStart.x, axis->pLine->ptStart.y});
                ends.push_back({axis->pLine->ptEnd.x, axis->pLine->ptEnd.y});
            }
        }
        m_ends = std::make_unique<kx::PointIndex<2>>(ends);
        BuildExtensions(axes[AXIS_LINE_HORIZONTAL], true, m_horizontal, m_horizontalBoxes);
        BuildExtensions(axes[AXIS_LINE_VERTICAL], false, m_vertical, m_verticalBoxes);
        const double margin = kFarSymbol + Reach(m_diameter);
        for (AxisData* axis : axes[AXIS_LINE_OBLIQUE]) {
            if (!axis->pLine)
                continue;
            const AxisLineData* line = axis->pLine;
            AcDbExtents clipped;
            if (!ClipLine(line->ptStart, line->ptEnd, Grown(line->extents, margin), clipped))
                clipped = Grown(line->extents, margin);
            m_oblique.push_back(axis);
            m_obliqueBoxes.push_back(Grown(clipped, Reach(m_diameter)));
        }
        m_horizontalIndex = kx::BoxIndex(m_horizontalBoxes);
        m_verticalIndex = kx::BoxIndex(m_verticalBoxes);
        m_obliqueIndex = kx::BoxIndex(m_obliqueBoxes);
        m_obliqueAlways = axes[AXIS_LINE_OBLIQUE].length() >
                          axes[AXIS_LINE_HORIZONTAL].length() + axes[AXIS_LINE_VERTICAL].length();
    }

    AxisData* Find(const AcGePoint3d& c, bool& atStart) const {
        double best = m_diameter;
        AxisData* chosen = nullptr;
        // Ends within one bubble diameter.
        m_ends->Near({c.x, c.y}, {Reach(m_diameter), Reach(m_diameter)}, m_found);
        for (int& item : m_found)
            item /= 2;
        SortUnique(m_found);
        // The start is tried first; the end only when the start is not taken.
        const auto take = [&](AxisData* axis, bool start, double dist) {
            if (!(dist < best))
                return false;
            chosen = axis;
            atStart = start;
            best = dist;
            return true;
        };
        for (int k : m_found) {
            AxisData* axis = m_seq[k];
            const AxisLineData* line = axis->pLine;
            if (CGeoBasicCalc::IsPointInExtents2d(c, line->extents, best) &&
                !take(axis, true, Dist2d(c, line->ptStart)))
                take(axis, false, Dist2d(c, line->ptEnd));
        }
        // Along the extensions of horizontal, then vertical axes.
        if (!chosen) {
            FindAlong(c, true, best, chosen, atStart);
            FindAlong(c, false, best, chosen, atStart);
        }
        if (!chosen || m_obliqueAlways) {
            m_obliqueIndex.Near(PointBox(c), 0.0, m_found);
            for (int k : m_found) {
                AxisData* axis = m_oblique[k];
                const AxisLineData* line = axis->pLine;
                bool nearStart;
                if (!Reachable(c, line, nearStart))
                    continue;
                const double off = DistToLine(c, line->ptStart, line->ptEnd);
                if (off < best) {
                    chosen = axis;
                    atStart = nearStart;
                    best = off;
                }
            }
        }
        return chosen;
    }

private:
    // Items of a horizontal axis span its extents widened by the far reach
    // in x at the height of its position (vertical axes the other way).
    void BuildExtensions(KxArray<AxisData*>& list, bool horizontal, std::vector<AxisData*>& axes,
                         std::vector<AcDbExtents>& boxes) {
        const double far = Reach(kFarSymbol);
        for (AxisData* axis : list) {
            if (!axis->pLine)
                continue;
            const AxisLineData* line = axis->pLine;
            const AcDbExtents& e = line->extents;
            AcDbExtents box;
            if (e.isValidExtents()) {
                if (horizontal)
                    box = AcDbExtents(AcGePoint3d(e.minPoint().x - far, line->dPos, 0),
                                      AcGePoint3d(e.maxPoint().x + far, line->dPos, 0));
                else
                    box = AcDbExtents(AcGePoint3d(line->dPos, e.minPoint().y - far, 0),
                                      AcGePoint3d(line->dPos, e.maxPoint().y + far, 0));
            }
            axes.push_back(axis);
            boxes.push_back(box);
        }
    }

    // The bubble lies within the far reach of the line's extents and of its
    // nearer end (the start only when strictly nearer).
    static bool Reachable(const AcGePoint3d& c, const AxisLineData* line, bool& nearStart) {
        if (!CGeoBasicCalc::IsPointInExtents2d(c, line->extents, kFarSymbol))
            return false;
        const double toStart = Dist2d(c, line->ptStart), toEnd = Dist2d(c, line->ptEnd);
        nearStart = toStart < toEnd;
        return (nearStart ? toStart : toEnd) <= kFarSymbol;
    }

    void FindAlong(const AcGePoint3d& c, bool horizontal, double& best, AxisData*& chosen,
                   bool& atStart) const {
        const double r = Reach(m_diameter);
        const AcDbExtents query =
            horizontal ? AcDbExtents(AcGePoint3d(c.x, c.y - r, 0), AcGePoint3d(c.x, c.y + r, 0))
                       : AcDbExtents(AcGePoint3d(c.x - r, c.y, 0), AcGePoint3d(c.x + r, c.y, 0));
        (horizontal ? m_horizontalIndex : m_verticalIndex).Near(query, 0.0, m_found);
        const std::vector<AxisData*>& axes = horizontal ? m_horizontal : m_vertical;
        for (int k : m_found) {
            AxisData* axis = axes[k];
            const AxisLineData* line = axis->pLine;
            bool nearStart;
            if (!Reachable(c, line, nearStart))
                continue;
            const double off = std::fabs(line->dPos - (horizontal ? c.y : c.x));
            if (off < best) {
                chosen = axis;
                atStart = nearStart;
                best = off;
            }
        }
    }

    double m_diameter;
    std::vector<AxisData*> m_seq;
    std::unique_ptr<kx::PointIndex<2>> m_ends;
    std::vector<AxisData*> m_horizontal, m_vertical, m_oblique;
    std::vector<AcDbExtents> m_horizontalBoxes, m_verticalBoxes, m_obliqueBoxes;
    kx::BoxIndex m_horizontalIndex, m_verticalIndex, m_obliqueIndex;
    bool m_obliqueAlways = false;
    mutable std::vector<int> m_found;
};

// Positions of the axes of one list, sorted, for range lookups.
class PositionIndex {
public:
    // Only the axes `take` accepts are indexed.
    template <class Take>
    PositionIndex(const KxArray<AxisData*>& axes, Take take) {
        for (int i = 0; i < axes.length(); ++i)
            if (axes[i]->pLine && !std::isnan(axes[i]->pLine->dPos) && take(axes[i]))
                m_items.emplace_back(axes[i]->pLine->dPos, i);
        std::sort(m_items.begin(), m_items.end());
    }
    // List indices whose position lies within reach of pos, ascending.
    void Near(double pos, double reach, std::vector<int>& out) const {
        out.clear();
        const auto from = std::lower_bound(m_items.begin(), m_items.end(), std::make_pair(pos - reach, -1));
        for (auto it = from; it != m_items.end() && it->first <= pos + reach; ++it)
            out.push_back(it->second);
        std::sort(out.begin(), out.end());
    }

private:
    std::vector<std::pair<double, int>> m_items;
};

// Ties one side of a linear dimension to its axis.
void TieSide(DimensionData* dim, AxisData* axis, KxArray<AxisData*>& side) {
    side.append(axis);
    axis->arrDimension.append(dim);
    const AxisLineData* line = axis->pLine;
    dim->bNearStart = Dist2d(dim->ptFirst, line->ptStart) < Dist2d(dim->ptFirst, line->ptEnd);
}

// The dimensions of lists 0 to 4, in list order.
std::vector<DimensionData*> LinearAndAngular(KxArray<DimensionData*>* dims) {
    std::vector<DimensionData*> out;
    for (int type = DIMENSION_NONE; type <= DIMENSION_ANGLE; ++type)
        out.insert(out.end(), dims[type].begin(), dims[type].end());
    return out;
}

// An index of the two extension segments of each dimension: items 2k and 2k + 1.
kx::BoxIndex ExtensionIndex(const std::vector<DimensionData*>& dims) {
    std::vector<AcDbExtents> boxes;
    boxes.reserve(2 * dims.size());
    for (const DimensionData* d : dims) {
        boxes.push_back(SegmentBox(d->segFirst));
        boxes.push_back(SegmentBox(d->segSecond));
    }
    return kx::BoxIndex(boxes);
}

// Whether an extension segment crosses the arc axis so that it dimensions
// it; `crossed` says whether the segment meets the arc at all.
bool CrossesArcAxis(const AxisLineData* line, const AcGeLineSeg3d& seg, const AcGeTol& tol, bool& crossed) {
    int count = 0;
    AcGePoint3d p, q;
    crossed = line->arc.intersectWith(seg, count, p, q, tol);
    if (!crossed || count != 1)
        return false;
    if (p.distanceTo(seg.startPoint()) > kArcCrossing)
        return false;
    if (p.distanceTo(line->ptStart) > kArcEndReach && p.distanceTo(line->ptEnd) > kArcEndReach)
        return false;
    const AcGeVector3d tangent = (p - line->arc.center()).perpVector();
    return tangent.angleTo(seg.direction()) <= kArcTangentAngle;
}

} // namespace

void CAxisCompute::SetTolerance(double axisEqualTol, double symbolDiameter) {
    g_dAxisEqualTol = axisEqualTol;
    g_dSymbolDiameter = symbolDiameter;
}

void CAxisCompute::ResetTolerance() {
    SetTolerance(kInitialAxisEqualTol, kInitialSymbolDiameter);
}

void CAxisCompute::Compute(KxArray<AxisData*>* axes, KxArray<AxisLineData*>* lines,
                           KxArray<AxisSymbolData*>& symbols, KxArray<DimensionData*>* dims) {
    CreateAxisDatas(axes, lines);
    CombineSymbols(axes, symbols);
    CombineDimensions(axes, dims);
    CombineSymbolDimensions(axes[AXIS_LINE_NONE], dims);
    CombineArcDimensions(axes[AXIS_LINE_ARC], dims);
    SetAxisName(axes);
    if (CAxisSet::Instance()->GetIsAdjust())
        CAxisAdjustManage::Adjust(axes, dims);
}

void CAxisCompute::CreateAxisDatas(KxArray<AxisData*>* axes, KxArray<AxisLineData*>* lines) {
    for (int type = 0; type < kAxisListCount; ++type) {
        for (AxisLineData* line : lines[type]) {
            auto* axis = new AxisData(line);
            line->pAxis = axis;
            axes[type].append(axis);
        }
        lines[type].removeAll();
    }
    // Horizontal axes run from left to right, vertical ones upward; only
    // the current ends change.
    for (AxisData* axis : axes[AXIS_LINE_HORIZONTAL])
        if (axis->pLine->ptStart.x > axis->pLine->ptEnd.x)
            std::swap(axis->pLine->ptStart, axis->pLine->ptEnd);
    for (AxisData* axis : axes[AXIS_LINE_VERTICAL])
        if (axis->pLine->ptStart.y > axis->pLine->ptEnd.y)
            std::swap(axis->pLine->ptStart, axis->pLine->ptEnd);
}

void CAxisCompute::CombineSymbols(KxArray<AxisData*>* axes, KxArray<AxisSymbolData*>& symbols) {
    if (symbols.isEmpty())
        return;
    const NearestAxisFinder finder(axes);
    for (AxisSymbolData* symbol : symbols) {
        const AcGePoint3d c(symbol->ptCenter.x, symbol->ptCenter.y, 0);
        bool atStart = true;
        if (AxisData* axis = finder.Find(c, atStart)) {
            (atStart ? axis->pStartSymbol : axis->pEndSymbol) = symbol;
            continue;
        }
        auto* axis = new AxisData;
        axis->pStartSymbol = symbol;
        axis->strName = symbol->strName;
        axes[AXIS_LINE_NONE].append(axis);
    }
}

AxisData* CAxisCompute::GetNearestAxis(bool& atStart, const AcGePoint3d& centre, KxArray<AxisData*>* axes) {
    return NearestAxisFinder(axes).Find(centre, atStart);
}

void CAxisCompute::CombineDimensions(KxArray<AxisData*>* axes, KxArray<DimensionData*>* dims) {
    CombineLineDimensions(axes[AXIS_LINE_HORIZONTAL], dims[DIMENSION_ALONG_Y]);
    CombineLineDimensions(axes[AXIS_LINE_VERTICAL], dims[DIMENSION_ALONG_X]);
    CombineOtherDimensions(axes[AXIS_LINE_OBLIQUE], dims[DIMENSION_OTHER]);
}

void CAxisCompute::CombineLineDimensions(KxArray<AxisData*>& axes, KxArray<DimensionData*>& dims) {
    const PositionIndex index(axes, [](const AxisData*) { return true; });
    const double reach = Reach(g_dAxisEqualTol);
    std::vector<int> near;
    for (DimensionData* d : dims) {
        // Each side takes the axis whose position is nearest its coordinate,
        // below the tolerance; the first in the list on ties.
        const auto nearest = [&](double coord) -> AxisData* {
            double best = g_dAxisEqualTol;
            AxisData* chosen = nullptr;
            index.Near(coord, reach, near);
            for (int i : near) {
                const double diff = std::fabs(coord - axes[i]->pLine->dPos);
                if (diff < best) {
                    best = diff;
                    chosen = axes[i];
                }
            }
            return chosen;
        };
        AxisData* first = nearest(d->dMin);
        AxisData* second = nearest(d->dMax);
        if (first)
            TieSide(d, first, d->arrAxisA);
        if (second)
            TieSide(d, second, d->arrAxisB);
    }
}

void CAxisCompute::CombineOtherDimensions(KxArray<AxisData*>& axes, KxArray<DimensionData*>& dims) {
    if (axes.isEmpty() || dims.isEmpty())
        return;
    const AcGeTol tol = CRecigniseManage::Instance()->GetAcGeTol();
    std::vector<AcDbExtents> boxes;
    for (const AxisData* axis : axes)
        boxes.push_back(axis->pLine && axis->pLine->nType == AXIS_LINE_OBLIQUE ? axis->pLine->extents
                                                                               : AcDbExtents());
    const kx::BoxIndex index(boxes);
    std::vector<int> near;
    for (DimensionData* d : dims) {
        index.Near(d->extents, Reach(kObliqueExtentsTol), near);
        for (int i : near) {
            AxisData* axis = axes[i];
            const AxisLineData* line = axis->pLine;
            if (CGeoBasicCalc::IsOutExtents2d(d->extents, line->extents, kObliqueExtentsTol))
                continue;
            const AcGeLine3d axisLine(line->ptStart, line->ptEnd);
            if (!axisLine.isParallelTo(d->segFirst, tol))
                continue;
            // Every axis that qualifies is tied; there is no choice of the nearest.
            if (axisLine.distanceTo(d->segFirst.startPoint()) <= kObliqueToExtension) {
                d->arrAxisA.append(axis);
                axis->arrDimension.append(d);
            } else if (axisLine.distanceTo(d->segSecond.startPoint()) <= kObliqueToExtension) {
                d->arrAxisB.append(axis);
                axis->arrDimension.append(d);
            }
        }
    }
}

void CAxisCompute::CombineSymbolDimensions(KxArray<AxisData*>& symbolAxes, KxArray<DimensionData*>* dims) {
    if (symbolAxes.isEmpty())
        return;
    std::vector<DimensionData*> open;
    for (DimensionData* d : LinearAndAngular(dims))
        if (d->arrAxisA.isEmpty() || d->arrAxisB.isEmpty())
            open.push_back(d);
    if (open.empty())
        return;
    const double limit = kSymbolDimensionFactor * g_dSymbolDiameter;
    const kx::BoxIndex index = ExtensionIndex(open);
    std::vector<int> near;
    for (AxisData* axis : symbolAxes) {
        if (axis->pLine || !axis->pStartSymbol)
            continue;
        const AcGePoint3d c(axis->pStartSymbol->ptCenter.x, axis->pStartSymbol->ptCenter.y, 0);
        index.Near(PointBox(c), Reach(limit), near);
        for (int& item : near)
            item /= 2;
        SortUnique(near);
        // Each bubble-only axis takes at most one side of one dimension.
        for (int k : near) {
            DimensionData* d = open[k];
            if (d->arrAxisA.isEmpty() && d->segFirst.distanceTo(c) < limit) {
                d->arrAxisA.append(axis);
                break;
            }
            if (d->arrAxisB.isEmpty() && d->segSecond.distanceTo(c) < limit) {
                d->arrAxisB.append(axis);
                break;
            }
        }
    }
}

void CAxisCompute::CombineArcDimensions(KxArray<AxisData*>& arcAxes, KxArray<DimensionData*>* dims) {
    if (arcAxes.isEmpty())
        return;
    const std::vector<DimensionData*> all = LinearAndAngular(dims);
    if (all.empty())
        return;
    const AcGeTol tol = CRecigniseManage::Instance()->GetAcGeTol();
    const kx::BoxIndex index = ExtensionIndex(all);
    const double margin = Reach(2 * tol.equalPoint() + 1.0);
    std::vector<int> near;
    for (AxisData* axis : arcAxes) {
        const AxisLineData* line = axis->pLine;
        if (!line || line->nType != AXIS_LINE_ARC)
            continue;
        index.Near(line->extents, margin, near);
        for (int& item : near)
            item /= 2;
        SortUnique(near);
        for (int k : near) {
            DimensionData* d = all[k];
            bool crossed = false;
            const bool first = CrossesArcAxis(line, d->segFirst, tol, crossed);
            KxArray<AxisData*>* side = first ? &d->arrAxisA : nullptr;
            // The second extension is tried only when the first misses the arc.
            if (!crossed && CrossesArcAxis(line, d->segSecond, tol, crossed))
                side = &d->arrAxisB;
            if (!side)
                continue;
            if (side->isEmpty()) {
                side->append(axis);
            } else if (!axis->HasSymbol()) {
                // An unbubbled arc axis takes the bubbles of the axis already there.
                axis->pStartSymbol = (*side)[0]->pStartSymbol;
                axis->pEndSymbol = (*side)[0]->pEndSymbol;
            }
        }
    }
}

void CAxisCompute::SetAxisName(KxArray<AxisData*>* axes) {
    for (int type = 0; type < kAxisListCount; ++type) {
        for (AxisData* axis : axes[type]) {
            axis->bNameConflict = false;
            if (axis->pStartSymbol && axis->pEndSymbol) {
                axis->strName = axis->pStartSymbol->strName;
                axis->bNameConflict =
                    axis->pStartSymbol->strName.CompareNoCase(axis->pEndSymbol->strName) != 0;
            } else if (axis->pStartSymbol) {
                axis->strName = axis->pStartSymbol->strName;
            } else if (axis->pEndSymbol) {
                axis->strName = axis->pEndSymbol->strName;
            }
        }
    }
    SetSamePosName(axes[AXIS_LINE_HORIZONTAL]);
    SetSamePosName(axes[AXIS_LINE_VERTICAL]);
    SetCollinearName(axes[AXIS_LINE_OBLIQUE]);
    int counter = 0;
    for (int type = 0; type < kAxisListCount; ++type) {
        for (AxisData* axis : axes[type]) {
            if (!axis->strName.IsEmpty())
                continue;
            if (axis->pLine && SetLinkName(axes, axis))
                continue;
            axis->strName.Format(L"KXA%d", ++counter);
        }
    }
}

void CAxisCompute::SetSamePosName(KxArray<AxisData*>& axes) {
    if (axes.length() < 2)
        return;
    const PositionIndex donors(
        axes, [](const AxisData* a) { return a->HasSymbol() || !a->arrDimension.isEmpty(); });
    std::vector<int> near;
    for (int i = 0; i < axes.length(); ++i) {
        AxisData* axis = axes[i];
        if (axis->HasSymbol() || !axis->pLine)
            continue;
        donors.Near(axis->pLine->dPos, Reach(kSamePosition), near);
        for (int j : near) {
            if (j == i || !(std::fabs(axis->pLine->dPos - axes[j]->pLine->dPos) < kSamePosition))
                continue;
            axis->strName = axes[j]->strName;
            axis->bSamePos = true;
            break;
        }
    }
}

void CAxisCompute::SetCollinearName(KxArray<AxisData*>& axes) {
    if (axes.length() < 2)
        return;
    // Oblique axes are few; a plain scan serves.
    const AcGeTol tol = CRecigniseManage::Instance()->GetAcGeTol();
    for (int i = 0; i < axes.length(); ++i) {
        AxisData* axis = axes[i];
        if (!axis->strName.IsEmpty() || !axis->pLine)
            continue;
        const AcGeLine3d line(axis->pLine->ptStart, axis->pLine->ptEnd);
        for (int j = 0; j < axes.length(); ++j) {
            const AxisData* other = axes[j];
            if (j == i || other->strName.IsEmpty() || !other->pLine)
                continue;
            if (line.isOn(other->pLine->ptStart, tol) && line.isOn(other->pLine->ptEnd, tol)) {
                axis->strName = other->strName;
                break;
            }
        }
    }
}

bool CAxisCompute::SetLinkName(KxArray<AxisData*>*, AxisData* axis) {
    AxisLineData* line = axis->pLine;
    if (!line)
        return false;
    AxisData* backward = line->pStartLink ? FindLinkNamedAxis(line->pStartLink, line) : nullptr;
    AxisData* forward = line->pEndLink ? FindLinkNamedAxis(line->pEndLink, line) : nullptr;
    AxisData* chosen = forward;
    if (backward && forward)
        chosen = GetSymbolDist(line, forward) > GetSymbolDist(line, backward) ? backward : forward;
    else if (backward)
        chosen = backward;
    if (!chosen)
        return false;
    axis->strName = chosen->strName;
    return true;
}

AxisData* CAxisCompute::FindLinkNamedAxis(AxisLineData* neighbour, AxisLineData* from) {
    AxisData* current = neighbour ? neighbour->pAxis : nullptr;
    std::vector<AxisData*> passed;
    std::unordered_set<const AxisData*> seen;
    while (current && current->strName.IsEmpty()) {
        if (!seen.insert(current).second)
            return nullptr; // a closed loop of unnamed lines
        passed.push_back(current);
        AxisLineData* q = current->pLine;
        if (!q || !q->pStartLink || !q->pEndLink)
            return nullptr;
        if (q->pStartLink == from) {
            from = q;
            current = q->pEndLink->pAxis;
        } else if (q->pEndLink == from) {
            from = q;
            current = q->pStartLink->pAxis;
        } else {
            return nullptr;
        }
    }
    if (!current)
        return nullptr;
    for (AxisData* axis : passed)
        axis->strName = current->strName;
    return current;
}

double CAxisCompute::GetSymbolDist(const AxisLineData* line, const AxisData* axis) {
    const bool start = axis->pStartSymbol != nullptr, end = axis->pEndSymbol != nullptr;
    if (start == end)
        return kNoSymbolDist;
    const AcGePoint3d& c = (start ? axis->pStartSymbol : axis->pEndSymbol)->ptCenter;
    return std::min(line->ptStart.distanceTo(c), line->ptEnd.distanceTo(c));
}
