// The older conversion of orthogonal grids: bubbles as axis records sorted
// to the four sides, axis lines straightened onto the dimension chains, the
// grid handed to the grid model as spacing tables.

#include "Axis/AxisRecognise.h"

#include "geometry/PointIndex.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

enum Side { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

// A bubble this small means there is none.
constexpr double kMinRadius = 0.1;

// Lines by their position, for the lines within a distance of a coordinate.
using ByPosition = std::vector<std::pair<double, int>>;

// Of the items (line numbers) with their distances, the nearest; the lower
// number on ties. Keeps best when nothing is nearer.
void TakeNearer(int item, double distance, int& best, double& bestDistance) {
    if (best < 0 || distance < bestDistance || (distance == bestDistance && item < best)) {
        best = item;
        bestDistance = distance;
    }
}

// The end of the line farther from c along one coordinate (its end point on
// equal distances).
template <class Coordinate>
double FarEnd(const AxisLineData& line, const AcGePoint3d& c, Coordinate coordinate) {
    const double s = coordinate(line.ptStart), e = coordinate(line.ptEnd), at = coordinate(c);
    return std::fabs(s - at) > std::fabs(e - at) ? s : e;
}

// The merge walk of CombineByX and CombineByY over one coordinate.
template <class Coordinate>
void Combine(KxArray<CAxisData*>& records, const KxArray<AxisLineData*>& lines, double radius,
             Coordinate coordinate) {
    if (records.isEmpty() || lines.isEmpty())
        return;
    const int n = lines.length();
    int k = -1;
    for (CAxisData* record : records) {
        const double a = coordinate(record->GetCenter());
        const AxisLineData* found = nullptr;
        bool ranPast = false;
        for (;;) {
            if (++k >= n) {
                ranPast = true;
                break;
            }
            const double d = std::fabs(lines[k]->dPos - a);
            if (d < radius) {
                if (k == n - 1 || std::fabs(lines[k + 1]->dPos - a) > d) {
                    found = lines[k];
                    break;
                }
            } else if (lines[k]->dPos > a) {
                // This line may be the next bubble's.
                --k;
                break;
            }
        }
        if (found) {
            record->SetZX(*found);
            record->SetPos(found->dPos, found->dPos2);
        } else {
            record->SetPos(a, a);
        }
        if (ranPast)
            return;
    }
}

} // namespace

void CAxisRecognise::Recognise1(const CPickUpManage& symbolPicker, const CPickUpManage& linePicker,
                                CRecogniseSelSet* selSet) {
    Release();
    m_pSymbolLayers = &symbolPicker.GetPickLayers();
    m_pLineLayers = &linePicker.GetPickLayers();
    m_pSymbolIds = &symbolPicker.GetIds();
    m_pLineIds = &linePicker.GetIds();
    m_pSelSet = selSet;
    if (m_pSymbolIds->isEmpty() || m_pLineIds->isEmpty())
        return;
    CRecogniseSelSet wholeDrawing;
    if (!selSet)
        selSet = &wholeDrawing;
    // The bubbles of the picked block are those on the bubble layers.
    selSet->SetSelLayers(m_pSymbolLayers);
    m_symbolManage.Recognise(m_arrAxisData, selSet, m_pSymbolIds);
    m_dCommonRadius = CAxisData::GetCommonRadius(m_arrAxisData);
    if (m_dCommonRadius < kMinRadius)
        return;
    selSet->SetSelLayers(m_pSymbolLayers);
    m_dimManage.Gather(selSet);
    // Axis lines are looked for on the bubble layers too.
    selSet->AddSelLayers(m_pLineLayers);
    m_lineManage.Recognise(selSet, m_pLineIds);
    m_pAxisLines = m_lineManage.GetAxisLines();
    RevisePos();
    CombineAllAxis();
    m_symbolManage.ReviseGroup(m_arrZFGroups);
    CAxisData::SortByX(m_arrZFGroups[kTop]);
    CAxisData::SortByX(m_arrZFGroups[kBottom]);
    CAxisData::SortByY(m_arrZFGroups[kLeft]);
    CAxisData::SortByY(m_arrZFGroups[kRight]);
    m_drawAxis.CreateAxis(m_arrZFGroups);
}

void CAxisRecognise::RevisePos() {
    if (!m_pAxisLines)
        return;
    ReviseYPos(m_pAxisLines[AXIS_LINE_HORIZONTAL]);
    ReviseXPos(m_pAxisLines[AXIS_LINE_VERTICAL]);
}

void CAxisRecognise::ReviseXPos(KxArray<AxisLineData*>& lines) {
    for (AxisLineData* line : lines) {
        if (!m_dimManage.ReviseX(line->dPos, line->dPos2, line->dPos))
            continue;
        // On a chain position: exactly vertical there.
        line->ptStart.x = line->ptEnd.x = line->dPos;
        line->segLine.set(line->ptStart, line->ptEnd);
    }
}

void CAxisRecognise::ReviseYPos(KxArray<AxisLineData*>& lines) {
    for (AxisLineData* line : lines) {
        if (!m_dimManage.ReviseY(line->dPos, line->dPos2, line->dPos))
            continue;
        line->ptStart.y = line->ptEnd.y = line->dPos;
        line->segLine.set(line->ptStart, line->ptEnd);
    }
}

void CAxisRecognise::CombineAllAxis() {
    if (m_arrAxisData.isEmpty() || !m_pAxisLines)
        return;
    // The horizontal lines, then the vertical ones: on ties the earlier wins.
    std::vector<const AxisLineData*> lines;
    for (int type : {AXIS_LINE_HORIZONTAL, AXIS_LINE_VERTICAL})
        for (const AxisLineData* line : m_pAxisLines[type])
            lines.push_back(line);
    if (lines.empty())
        return;
    ReleaseZFGroup();
    const double limit = 2 * m_dCommonRadius;

    // Every bubble against every line would be bubbles x lines; only lines
    // with an end, or a position, within the limit can be taken.
    std::vector<kx::PointIndex<2>::Coords> ends;
    ByPosition horizontal, vertical;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        ends.push_back({lines[i]->ptStart.x, lines[i]->ptStart.y});
        ends.push_back({lines[i]->ptEnd.x, lines[i]->ptEnd.y});
        (lines[i]->nType == AXIS_LINE_HORIZONTAL ? horizontal : vertical).emplace_back(lines[i]->dPos, i);
    }
    std::sort(horizontal.begin(), horizontal.end());
    std::sort(vertical.begin(), vertical.end());
    const kx::PointIndex<2> endIndex(ends);
    const auto across = [&](const ByPosition& byPos, double at, int& best, double& bestDistance) {
        for (auto it = std::lower_bound(byPos.begin(), byPos.end(), std::make_pair(at - limit, -1));
             it != byPos.end() && it->first <= at + limit; ++it)
            TakeNearer(it->second, std::fabs(at - it->first), best, bestDistance);
    };

    std::vector<int> near;
    for (CAxisData* record : m_arrAxisData) {
        const AcGePoint3d c = record->GetCenter();
        int best = -1;
        double distance = 0;
        endIndex.Near({c.x, c.y}, {limit, limit}, near);
        for (int end : near) {
            const AxisLineData* line = lines[end / 2];
            TakeNearer(end / 2, std::min(c.distanceTo(line->ptStart), c.distanceTo(line->ptEnd)), best,
                       distance);
        }
        if (best < 0 || distance > limit) {
            // No end near: the distance across the lines instead.
            best = -1;
            across(horizontal, c.y, best, distance);
            across(vertical, c.x, best, distance);
        }
        if (best < 0 || distance > limit)
            continue;
        const AxisLineData& line = *lines[best];
        record->SetZX(line);
        record->SetPos(line.dPos, line.dPos2);
        if (line.nType == AXIS_LINE_HORIZONTAL) {
            const bool atLeftEnd = FarEnd(line, c, [](const AcGePoint3d& p) { return p.x; }) > c.x;
            m_arrZFGroups[atLeftEnd ? kLeft : kRight].append(record);
            record->SetCenterHigh(c.x);
        } else {
            const bool atBottomEnd = FarEnd(line, c, [](const AcGePoint3d& p) { return p.y; }) > c.y;
            m_arrZFGroups[atBottomEnd ? kBottom : kTop].append(record);
            record->SetCenterHigh(c.y);
        }
    }
}

void CAxisRecognise::CombineByX(KxArray<CAxisData*>& records, const KxArray<AxisLineData*>& lines) {
    Combine(records, lines, m_dCommonRadius, [](const AcGePoint3d& p) { return p.x; });
}

void CAxisRecognise::CombineByY(KxArray<CAxisData*>& records, const KxArray<AxisLineData*>& lines) {
    Combine(records, lines, m_dCommonRadius, [](const AcGePoint3d& p) { return p.y; });
}
