#include "slabs/BoardSourceEnt.h"

#include "geometry/BoxIndex.h"
#include "ge/AcGeVector3d.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/GeLineOrArc.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// A column end within this distance of the column's box counts as in it.
constexpr double kColumnReach = 20.0;
// Two crossings this close are one.
constexpr double kSameCrossing = 0.1;
// Angles within this of a full turn read as 0.
constexpr double kAngleTol = 1e-4;

AcGePoint2d Flat(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

AcGePoint3d Level(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

// A two-vertex polyline from begin (with its bulge) to end.
void SetTwoPoints(AcDbPolyline& poly, const AcGePoint3d& begin, const AcGePoint3d& end, double bulge) {
    poly.reset(false, 0);
    poly.addVertexAt(0, Flat(begin), bulge);
    poly.addVertexAt(1, Flat(end), 0.0);
}

AcDbExtents ExtentsOf(const AcDbPolyline& poly) {
    AcDbExtents extents;
    if (poly.numVerts() > 0)
        poly.getGeomExtents(extents);
    return extents;
}

bool TakeBound(const CKxAcEntity& entity, AcDbPolyline& outline) {
    AcDbPolyline* bound = nullptr;
    if (entity.GetBound(bound) != Acad::eOk || !bound)
        return false;
    const std::unique_ptr<AcDbPolyline> owned(bound);
    outline = *owned;
    return true;
}

// A cap across a member's end: through the point, perpendicular to the
// member, half the width to either side.
BoardSourceData* MakeCap(const BoardSourceData& member, const AcGePoint3d& at) {
    AcGeVector3d across;
    if (member.bArc) {
        across = Level(at) - member.ptCentre;
    } else {
        const AcGeVector3d along = Level(member.ptEnd) - Level(member.ptBegin);
        across = AcGeVector3d(-along.y, along.x, 0.0);
    }
    const double length = across.length();
    // A member without width, or without direction, has nothing to cap.
    if (!(length > 0.0) || !(member.dHalfWidth > 0.0))
        return nullptr;
    const AcGeVector3d v = across * (member.dHalfWidth / length);
    auto* cap = new BoardSourceData;
    SetTwoPoints(cap->centre, at + v, at - v, 0.0);
    cap->boundary = cap->centre;
    cap->extents = ExtentsOf(cap->centre);
    cap->dHalfWidth = member.dHalfWidth;
    cap->ptBegin = at + v;
    cap->ptEnd = at - v;
    return cap;
}

} // namespace

CBoardSourceEnt::~CBoardSourceEnt() {
    Clear();
}

void CBoardSourceEnt::Clear() {
    m_boundary.removeAll();
    m_dots.removeAll();
    m_walls.removeAll();
    m_all.DeleteAll();
}

void CBoardSourceEnt::CollectSourceEnts(const AcArray<AcDbObjectId>& ids, double extension) {
    Clear();
    for (const AcDbObjectId& id : ids) {
        TKxAcDbOpenAcTion<CKxAcEntity> entity(id);
        if (!entity)
            continue;
        if (const CKxAcOneLineEnt* member = CKxAcOneLineEnt::cast(entity.Get())) {
            const bool isWall = member->isKindOf(CKxAcWall::desc());
            if (!isWall && !member->isKindOf(CKxAcLiang::desc()))
                continue;
            AcGePoint3d begin = member->GetBeginPoint(), end = member->GetEndPoint();
            double bulge = member->GetBulge();
            if (bulge < 0) {
                bulge = -bulge;
                std::swap(begin, end);
            }
            // A member whose ends coincide has no line to bound anything with.
            if (Flat(begin).isEqualTo(Flat(end), AcGeTol(1e-9, 1e-9)))
                continue;
            auto* source = new BoardSourceData;
            source->id = id;
            source->ptBegin = begin;
            source->ptEnd = end;
            source->dHalfWidth = member->GetWidth() / 2.0;
            SetTwoPoints(source->centre, begin, end, bulge);
            source->extents = ExtentsOf(source->centre);
            if (bulge != 0.0) {
                source->bArc = true;
                const GeLineOrArc curve(begin, end, bulge);
                source->ptCentre = Level(curve.GetCenter());
                source->boundary = source->centre;
            } else {
                const AcGeVector3d unit = (end - begin).normal();
                SetTwoPoints(source->boundary, begin - unit * extension, end + unit * extension, 0.0);
            }
            TakeBound(*member, source->outline);
            m_all.append(source);
            m_boundary.append(source);
            if (isWall)
                m_walls.append(source);
        } else if (const CKxAcDotEnt* dot = CKxAcDotEnt::cast(entity.Get())) {
            auto* source = new BoardSourceData;
            source->id = id;
            TakeBound(*dot, source->outline);
            source->extents = ExtentsOf(source->outline);
            m_all.append(source);
            m_dots.append(source);
        }
    }

    std::vector<AcDbExtents> columnBoxes;
    columnBoxes.reserve(m_dots.length());
    for (const BoardSourceData* dot : m_dots)
        columnBoxes.push_back(dot->extents);
    const kx::BoxIndex columns(columnBoxes);

    KxArray<BoardSourceData*> caps;
    const int members = m_boundary.length();
    for (int i = 0; i < members; ++i) {
        BoardSourceData& member = *m_boundary[i];
        for (const AcGePoint3d& at : {member.ptBegin, member.ptEnd}) {
            if (BoardSourceData* cap = MakeCap(member, at)) {
                m_all.append(cap);
                caps.append(cap);
            }
        }
        if (!m_dots.isEmpty())
            FitToColumns(member, columns);
    }
    m_boundary.append(caps);
}

void CBoardSourceEnt::FitToColumns(BoardSourceData& member, const kx::BoxIndex& columns) const {
    AcGePoint3d newEnds[2] = {member.ptBegin, member.ptEnd};
    bool fitted[2] = {false, false};
    std::vector<int> near;
    for (int e = 0; e < 2; ++e) {
        const AcGePoint3d at = e == 0 ? member.ptBegin : member.ptEnd;
        columns.Near(AcDbExtents(at, at), kColumnReach, near);
        for (int c : near) {
            const AcDbPolyline& outline = m_dots[c]->outline;
            AcGePoint3dArray real, extended;
            outline.intersectWith(&member.boundary, AcDb::kOnBothOperands, real);
            if (real.length() != 1)
                continue;
            outline.intersectWith(&member.boundary, AcDb::kExtendArg, extended);
            if (extended.length() < 2)
                continue;
            // The crossing that is not where the member enters: the far side.
            const bool firstIsReal = CGeoBasicCalc::IsEqualPoint2d(extended[0], real[0], kSameCrossing);
            newEnds[e] = Level(firstIsReal ? extended[1] : extended[0]);
            fitted[e] = true;
            break;
        }
    }
    if (!fitted[0] && !fitted[1])
        return;
    double bulge = 0.0;
    if (member.bArc) {
        const double a1 = CXYAngleCal::Get2PIXAngle(member.ptCentre, newEnds[0], kAngleTol);
        double a2 = CXYAngleCal::Get2PIXAngle(member.ptCentre, newEnds[1], kAngleTol);
        if (a2 < a1)
            a2 += 2 * std::numbers::pi;
        bulge = std::tan((a2 - a1) / 4.0);
    }
    SetTwoPoints(member.boundary, newEnds[0], newEnds[1], bulge);
}
