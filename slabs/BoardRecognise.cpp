#include "slabs/BoardRecognise.h"

#include "geometry/BoundaryType.h"
#include "geometry/BoxIndex.h"
#include "mfc/Collections.h"
#include "slabs/BoardSourceEnt.h"
#include "slabs/PlanDistance.h"
#include "suite/CadBaseLib/GeLoopArea.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"
#include "suite/LogicKernelLib/CAreaFinderFast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A cell may reach this far past a column's box and still fill the column.
constexpr double kFootprintBoxTol = 0.1;
// A cell vertex this close outside an outline still counts as in it.
constexpr double kFootprintPointTol = 1.0;
// Added to the largest footprint's area: cells at least this large cannot be one.
constexpr double kFootprintAreaMargin = 100.0;

double AreaOf(const AcDbPolyline& outline) {
    double area = 0.0;
    if (outline.numVerts() < 3 || outline.getArea(area) != Acad::eOk)
        return 0.0;
    return std::fabs(area);
}

// The caps that lie on the straight boundary of another member: they add no
// curve to the plan, only vertices on a side, which the outlines drop again,
// so the area analysis need not be given them. Closer than this part of the
// coordinates' size is on: well inside the area analysis's own tolerance.
std::vector<char> CapsOnMembers(const KxArray<BoardSourceData*>& boundary) {
    std::vector<char> on(boundary.length(), 0);
    std::vector<AcDbExtents> lines(boundary.length());
    std::vector<AcGePoint3d> from(boundary.length()), to(boundary.length());
    for (int i = 0; i < boundary.length(); ++i) {
        const BoardSourceData& source = *boundary[i];
        if (source.boundary.numVerts() != 2)
            continue;
        source.boundary.getPointAt(0, from[i]);
        source.boundary.getPointAt(1, to[i]);
        if (!source.id.isNull() && !source.bArc)
            source.boundary.getGeomExtents(lines[i]);
    }
    const kx::BoxIndex members(lines);
    std::vector<int> near;
    for (int i = 0; i < boundary.length(); ++i) {
        if (!boundary[i]->id.isNull() || boundary[i]->boundary.numVerts() != 2)
            continue;
        const double size = std::max(
            {std::fabs(from[i].x), std::fabs(from[i].y), std::fabs(to[i].x), std::fabs(to[i].y), 1.0});
        const double tol = size * 1e-12;
        AcDbExtents cap;
        boundary[i]->boundary.getGeomExtents(cap);
        members.Near(cap, tol, near);
        on[i] = std::any_of(near.begin(), near.end(), [&](int m) {
            return kx::slabs::PlanDistance(from[i], from[m], to[m]) <= tol &&
                   kx::slabs::PlanDistance(to[i], from[m], to[m]) <= tol;
        });
    }
    return on;
}

bool AllVerticesIn(const AcDbPolyline& cell, const AcDbPolyline& outline) {
    for (unsigned int i = 0; i < cell.numVerts(); ++i) {
        AcGePoint3d pt;
        cell.getPointAt(i, pt);
        if (KxPoly::IsPtOut(pt, &outline, kFootprintPointTol))
            return false;
    }
    return true;
}

} // namespace

CBoardRecognise::~CBoardRecognise() {
    m_boards.DeleteAll();
}

int CBoardRecognise::RecogniseBoards(const CBoardSourceEnt& sources) {
    m_boards.DeleteAll();

    const KxArray<BoardSourceData*>& boundary = sources.GetBoundarySources();
    const std::vector<char> redundant = CapsOnMembers(boundary);
    KxArray<AcDbPolyline*> curves;
    for (int i = 0; i < boundary.length(); ++i)
        if (!redundant[i])
            curves.append(&boundary[i]->boundary);

    std::vector<const BoardSourceData*> candidates;
    for (const BoardSourceData* dot : sources.GetDotSources())
        candidates.push_back(dot);
    for (const BoardSourceData* wall : sources.GetWallSources())
        candidates.push_back(wall);
    double largest = 0.0;
    std::vector<AcDbExtents> candidateBoxes;
    candidateBoxes.reserve(candidates.size());
    for (const BoardSourceData* candidate : candidates) {
        largest = std::max(largest, AreaOf(candidate->outline));
        candidateBoxes.push_back(candidate->extents);
    }
    const double footprintLimit = largest + kFootprintAreaMargin;
    const kx::BoxIndex footprints(candidateBoxes);

    CArray<CGeLoopArea> cells;
    if (curves.isEmpty() || !CAreaFinderFast().AnalyseAreas_Smallest(curves, cells, 0))
        return 0;

    std::vector<int> near;
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        auto region = std::make_unique<BoardRegionData>();
        if (!cells[i].GetPoly(&region->outline))
            continue;
        // The finder leaves a vertex wherever another curve met a side; a
        // slab keeps its corners only.
        CBoundaryType::UnitePolyline(&region->outline);
        region->outline.getGeomExtents(region->extents);
        const double area = AreaOf(region->outline);
        if (area < kMinArea)
            continue;
        if (!candidates.empty() && area < footprintLimit) {
            // Only candidates near the cell can hold it; the first that does decides.
            footprints.Near(region->extents, kFootprintBoxTol, near);
            const bool isFootprint = std::any_of(near.begin(), near.end(), [&](int c) {
                return AllVerticesIn(region->outline, candidates[c]->outline);
            });
            if (isFootprint)
                continue;
        }
        m_boards.append(region.release());
    }
    return m_boards.length();
}
