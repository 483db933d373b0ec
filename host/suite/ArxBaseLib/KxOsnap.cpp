#include "KxOsnap.h"

// Boost.Geometry pulls in a header that Boost itself has deprecated; the note is noise here.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <set>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "suite/CadBaseLib/GeEdge.h"

namespace {
CManageKXOsnap* gOsnap = nullptr;
}

CManageKXOsnap* CManageKXOsnap::Instance() {
    if (!gOsnap) {
        gOsnap = new CManageKXOsnap();
        CKXTryCatch::Instance()->AddParticipant(gOsnap);
    }
    return gOsnap;
}

void CManageKXOsnap::Release() {
    CKXTryCatch::Instance()->RemoveParticipant(gOsnap);
    delete gOsnap;
    gOsnap = nullptr;
}

namespace {

// The layer the grid model keeps its axis lines and arcs on.
constexpr const wchar_t* kAxisLayer = L"KX_轴网";

// Points closer than this are one snap point.
constexpr double kSamePoint = 1e-6;

struct AxisEdge {
    CGeEdge edge;
    AcDbExtents box;
};

std::vector<AxisEdge> AxisEdges(AcDbDatabase* db) {
    std::vector<AxisEdge> edges;
    AcDbLayerTable* layers = nullptr;
    AcDbObjectId axisLayer;
    if (db->getLayerTable(layers, AcDb::kForRead) == Acad::eOk) {
        layers->getAt(kAxisLayer, axisLayer);
        layers->close();
    }
    AcDbBlockTableRecord* space = nullptr;
    if (axisLayer.isNull() || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return edges;
    const std::vector<AcDbObjectId> ids = space->entityIds();
    space->close();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        if (id.isErased() || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk)
            continue;
        AxisEdge e;
        bool keep = false;
        if (ent->layerId() == axisLayer) {
            if (const AcDbLine* line = AcDbLine::cast(ent)) {
                e.edge.Set(line->startPoint(), line->endPoint());
                keep = true;
            } else if (const AcDbArc* arc = AcDbArc::cast(ent)) {
                AcGePoint3d a, b;
                double sweep = arc->endAngle() - arc->startAngle();
                if (sweep <= 0)
                    sweep += 2 * std::numbers::pi;
                if (arc->getStartPoint(a) == Acad::eOk && arc->getEndPoint(b) == Acad::eOk) {
                    e.edge.Set(a, b, std::tan(sweep / 4) * (arc->normal().z < 0 ? -1 : 1));
                    keep = true;
                }
            }
        }
        keep = keep && !e.edge.IsDegenerate() && ent->getGeomExtents(e.box) == Acad::eOk;
        ent->close();
        if (keep)
            edges.push_back(std::move(e));
    }
    return edges;
}

} // namespace

void CManageKXOsnap::RefreshAxisPt(AcDbDatabase* db) {
    ++m_refreshes;
    m_points.setLogicalLength(0);
    if (!db)
        db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return;
    const std::vector<AxisEdge> edges = AxisEdges(db);
    std::set<std::pair<long long, long long>> seen;
    auto add = [&](const AcGePoint3d& p) {
        if (seen.insert({std::llround(p.x / kSamePoint), std::llround(p.y / kSamePoint)}).second)
            m_points.append(p);
    };
    namespace bg = boost::geometry;
    namespace bgi = boost::geometry::index;
    using Point = bg::model::point<double, 2, bg::cs::cartesian>;
    using Box = bg::model::box<Point>;
    std::vector<std::pair<Box, std::size_t>> boxes;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const AxisEdge& e = edges[i];
        add(e.edge.GetPointBegin());
        add(e.edge.GetPointEnd());
        boxes.emplace_back(
            Box(Point(e.box.minPoint().x, e.box.minPoint().y), Point(e.box.maxPoint().x, e.box.maxPoint().y)),
            i);
    }
    // Only axes whose boxes meet can cross.
    const bgi::rtree<std::pair<Box, std::size_t>, bgi::rstar<16>> tree(boxes.begin(), boxes.end());
    std::vector<std::pair<Box, std::size_t>> near;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        near.clear();
        tree.query(bgi::intersects(boxes[i].first), std::back_inserter(near));
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [box, j] : near) {
            if (j <= i)
                continue;
            int count = 0;
            AcGePoint3d first, second;
            if (!edges[i].edge.IntersectWith(edges[j].edge, count, first, second))
                continue;
            if (count > 0)
                add(first);
            if (count > 1)
                add(second);
        }
    }
}
