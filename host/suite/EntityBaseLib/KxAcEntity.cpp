#include "suite/EntityBaseLib/KxAcEntity.h"

#include "base/Utf.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "ge/AcGeMatrix3d.h"
#include "suite/EntityBaseLib/ModelDb.h"

#include <cmath>
#include <memory>
#include <vector>

using kx::model::ModelData;
using kx::model::ModelKind;

ACRX_NO_CONS_DEFINE_MEMBERS(CKxAcEntity, AcDbPolyline);
ACRX_NO_CONS_DEFINE_MEMBERS(CKxAcLineEnt, CKxAcEntity);
ACRX_NO_CONS_DEFINE_MEMBERS(CKxAcOneLineEnt, CKxAcLineEnt);
ACRX_CONS_DEFINE_MEMBERS(CKxAcWall, CKxAcOneLineEnt);
ACRX_CONS_DEFINE_MEMBERS(CKxAcLiang, CKxAcOneLineEnt);
ACRX_NO_CONS_DEFINE_MEMBERS(CKxAcDotEnt, CKxAcEntity);
ACRX_CONS_DEFINE_MEMBERS(CKxAcPole, CKxAcDotEnt);
ACRX_NO_CONS_DEFINE_MEMBERS(CKxAcDWH, CKxAcDotEnt);
ACRX_CONS_DEFINE_MEMBERS(CKxAcDoor, CKxAcDWH);
ACRX_CONS_DEFINE_MEMBERS(CKxAcWindow, CKxAcDWH);
ACRX_CONS_DEFINE_MEMBERS(CKxAcHole, CKxAcDWH);
ACRX_NO_CONS_DEFINE_MEMBERS(CKxAcAreaEnt, CKxAcEntity);
ACRX_CONS_DEFINE_MEMBERS(CKxAcBan, CKxAcAreaEnt);
ACRX_CONS_DEFINE_MEMBERS(CKxAcRoom, CKxAcAreaEnt);
ACRX_CONS_DEFINE_MEMBERS(CKxAcFinish, CKxAcAreaEnt);
ACRX_CONS_DEFINE_MEMBERS(CKxAcBalcony, CKxAcAreaEnt);
ACRX_CONS_DEFINE_MEMBERS(CKxAcCanopy, CKxAcAreaEnt);

namespace {

bool IsModelApp(const ACHAR* app) {
    return app && kx::CompareNoCase(app, kx::model::kModelApp) == 0;
}

// Replaces the polyline's vertices by a closed polygon.
Acad::ErrorStatus SetClosedOutline(AcDbPolyline& pl, const AcGePoint3dArray& points,
                                   const AcGeDoubleArray& bulges) {
    if (points.length() < 2)
        return Acad::eInvalidInput;
    Acad::ErrorStatus es = pl.reset(false, 0);
    if (es != Acad::eOk)
        return es;
    for (int i = 0; i < points.length(); ++i)
        pl.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y),
                       i < bulges.length() ? bulges[i] : 0.0);
    pl.setElevation(points[0].z);
    pl.setClosed(true);
    return Acad::eOk;
}

Acad::ErrorStatus CopyOutline(const AcDbPolyline& from, AcDbPolyline*& outline) {
    if (from.numVerts() < 2)
        return Acad::eDegenerateGeometry;
    auto* pl = new AcDbPolyline();
    for (unsigned int i = 0; i < from.numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        from.getPointAt(i, p);
        from.getBulgeAt(i, b);
        pl->addVertexAt(i, p, b);
    }
    pl->setElevation(from.elevation());
    pl->setNormal(from.normal());
    pl->setClosed(true);
    outline = pl;
    return Acad::eOk;
}

} // namespace

// ------------------------------------------------------------ CKxAcEntity

Acad::ErrorStatus CKxAcEntity::SetComType(int typeCode) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_typeCode = typeCode;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcEntity::SetComId(int comId) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_comId = comId;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcEntity::SetComName(const CString& name) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_name = static_cast<const wchar_t*>(name);
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcEntity::GetBound(AcDbPolyline*& outline) const {
    outline = nullptr;
    if (!isClosed())
        return Acad::eDegenerateGeometry;
    return CopyOutline(*this, outline);
}

void CKxAcEntity::GetModelData(ModelData& data) const {
    data = ModelData{};
    data.kind = m_kind;
    data.typeCode = m_typeCode;
    data.componentId = m_comId;
    data.name = m_name;
    PutFields(data);
}

Acad::ErrorStatus CKxAcEntity::SetModelData(const ModelData& data) {
    return TakeRecord(data, true);
}

Acad::ErrorStatus CKxAcEntity::TakeRecord(const ModelData& data, bool geometryToo) {
    if (data.kind != m_kind)
        return Acad::eWrongObjectType;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_typeCode = data.typeCode;
    m_comId = data.componentId;
    m_name = data.name;
    TakeFields(data, geometryToo);
    return Acad::eOk;
}

resbuf* CKxAcEntity::xData(const ACHAR* regappName) const {
    if (IsModelApp(regappName)) {
        ModelData d;
        GetModelData(d);
        return kx::model::EncodeModelXdata(d);
    }
    resbuf* others = AcDbPolyline::xData(regappName);
    if (regappName)
        return others;
    ModelData d;
    GetModelData(d);
    resbuf* mine = kx::model::EncodeModelXdata(d);
    if (!others)
        return mine;
    resbuf* tail = others;
    while (tail->rbnext)
        tail = tail->rbnext;
    tail->rbnext = mine;
    return others;
}

Acad::ErrorStatus CKxAcEntity::setXData(const resbuf* xdata) {
    bool hasModelGroup = false;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
        hasModelGroup = hasModelGroup || (rb->restype == 1001 && IsModelApp(rb->resval.rstring));
    if (!hasModelGroup)
        return AcDbPolyline::setXData(xdata);
    ModelData d;
    // The record cannot be removed from a model entity, nor replaced by another kind's.
    if (!kx::model::DecodeModelXdata(xdata, d))
        return Acad::eInvalidInput;
    if (d.kind != m_kind)
        return Acad::eWrongObjectType;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    kx::RbPtr others(kx::model::WithoutModelXdata(xdata));
    if (others) {
        Acad::ErrorStatus es = AcDbPolyline::setXData(others.get());
        if (es != Acad::eOk)
            return es;
    }
    return TakeRecord(d, false);
}

void CKxAcEntity::addedToDatabase() {
    AcDbPolyline::addedToDatabase();
    // What the entity writes must be a registered application of its drawing.
    kx::model::EnsureModelApp(database());
}

// ------------------------------------------------------------ line members

double CKxAcLineEnt::GetWidth() const {
    double w = 0;
    getConstantWidth(w);
    return w;
}

Acad::ErrorStatus CKxAcLineEnt::SetWidth(double width) {
    if (width < 0 || !std::isfinite(width))
        return Acad::eInvalidInput;
    return setConstantWidth(width);
}

AcGePoint3d CKxAcOneLineEnt::GetBeginPoint() const {
    AcGePoint3d p;
    if (numVerts() > 0)
        getPointAt(0, p);
    return p;
}

AcGePoint3d CKxAcOneLineEnt::GetEndPoint() const {
    AcGePoint3d p;
    if (numVerts() > 1)
        getPointAt(1, p);
    return p;
}

double CKxAcOneLineEnt::GetBulge() const {
    double b = 0;
    if (numVerts() > 0)
        getBulgeAt(0, b);
    return b;
}

Acad::ErrorStatus CKxAcOneLineEnt::SetCenterLine(const AcGePoint3d& begin, const AcGePoint3d& end,
                                                 double bulge) {
    if (AcGePoint2d(begin.x, begin.y).isEqualTo(AcGePoint2d(end.x, end.y)) || !std::isfinite(bulge))
        return Acad::eDegenerateGeometry;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    const double width = GetWidth();
    reset(false, 0);
    addVertexAt(0, AcGePoint2d(begin.x, begin.y), bulge);
    addVertexAt(1, AcGePoint2d(end.x, end.y), 0.0);
    setElevation(begin.z);
    setClosed(false);
    return setConstantWidth(width);
}

Acad::ErrorStatus CKxAcOneLineEnt::SetHeight(double height) {
    if (height < 0 || !std::isfinite(height))
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcOneLineEnt::GetBound(AcDbPolyline*& outline) const {
    outline = nullptr;
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    if (!kx::model::BandOutline(GetBeginPoint(), GetEndPoint(), GetBulge(), GetWidth(), pts, bulges))
        return Acad::eDegenerateGeometry;
    auto* pl = new AcDbPolyline();
    SetClosedOutline(*pl, pts, bulges);
    outline = pl;
    return Acad::eOk;
}

void CKxAcOneLineEnt::PutFields(ModelData& d) const {
    d.start = GetBeginPoint();
    d.end = GetEndPoint();
    d.bulge = GetBulge();
    d.width = GetWidth();
    d.height = m_height;
}

void CKxAcOneLineEnt::TakeFields(const ModelData& d, bool geometryToo) {
    m_height = d.height;
    if (!geometryToo)
        return;
    if (SetCenterLine(d.start, d.end, d.bulge) == Acad::eOk)
        SetWidth(d.width);
}

Acad::ErrorStatus CKxAcLiang::SetJM(double width, double height, int flag) {
    if (width <= 0 || height <= 0 || !std::isfinite(width) || !std::isfinite(height))
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    SetWidth(width);
    SetHeight(height);
    m_sectionFlag = flag;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcLiang::SetColorFlag(int flag) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_colorFlag = flag;
    return Acad::eOk;
}

void CKxAcLiang::PutFields(ModelData& d) const {
    CKxAcOneLineEnt::PutFields(d);
    d.colorFlag = m_colorFlag;
    d.sectionFlag = m_sectionFlag;
}

void CKxAcLiang::TakeFields(const ModelData& d, bool geometryToo) {
    CKxAcOneLineEnt::TakeFields(d, geometryToo);
    m_colorFlag = d.colorFlag;
    m_sectionFlag = d.sectionFlag;
}

// ------------------------------------------------------------ placed members

Acad::ErrorStatus CKxAcDotEnt::SetPlacement(const AcGePoint3d& insert, double rotation) {
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_insert = insert;
    m_rotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcDotEnt::SetSize(double width, double height) {
    if (width < 0 || height < 0 || !std::isfinite(width) || !std::isfinite(height))
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_width = width;
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcDotEnt::SetFlag(int flag) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_flag = flag;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcDotEnt::SetOutline(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    return SetClosedOutline(*this, points, bulges);
}

void CKxAcDotEnt::PutFields(ModelData& d) const {
    d.insert = m_insert;
    d.rotation = m_rotation;
    d.width = m_width;
    d.height = m_height;
    d.flag = m_flag;
}

void CKxAcDotEnt::TakeFields(const ModelData& d, bool) {
    m_insert = d.insert;
    m_rotation = d.rotation;
    m_width = d.width;
    m_height = d.height;
    m_flag = d.flag;
}

Acad::ErrorStatus CKxAcDotEnt::subTransformBy(const AcGeMatrix3d& xform) {
    Acad::ErrorStatus es = CKxAcEntity::subTransformBy(xform);
    if (es != Acad::eOk)
        return es;
    AcGeVector3d axis(std::cos(m_rotation), std::sin(m_rotation), 0);
    axis.transformBy(xform);
    m_insert.transformBy(xform);
    if (axis.x != 0 || axis.y != 0)
        m_rotation = std::atan2(axis.y, axis.x);
    return Acad::eOk;
}

void CKxAcPole::GetSection(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const {
    points.removeAll();
    bulges.removeAll();
    for (unsigned int i = 0; i < numVerts(); ++i) {
        AcGePoint3d p;
        double b = 0;
        getPointAt(i, p);
        getBulgeAt(i, b);
        points.append(p);
        bulges.append(b);
    }
}

AcDbObjectId CKxAcDWH::GetHostWall() const {
    AcDbObjectId id;
    AcDbDatabase* db = database();
    if (db && !m_hostWall.isNull())
        db->getAcDbObjectId(id, false, m_hostWall);
    return id;
}

Acad::ErrorStatus CKxAcDWH::SetHostWall(AcDbObjectId wallId) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_hostWall = wallId.isNull() ? AcDbHandle() : wallId.handle();
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcDWH::SetDirection(const AcGeVector3d& direction) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_direction = direction;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcDWH::SetShapeData(const AcDbObjectIdArray& moreWalls,
                                         const std::vector<double>& wallValues,
                                         const std::vector<double>& values) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_moreWalls.clear();
    for (const AcDbObjectId& id : moreWalls)
        m_moreWalls.push_back(id.handle());
    m_wallValues = wallValues;
    m_values = values;
    return Acad::eOk;
}

void CKxAcDWH::PutFields(ModelData& d) const {
    CKxAcDotEnt::PutFields(d);
    d.hostWall = m_hostWall;
    d.direction = m_direction;
    d.moreWalls = m_moreWalls;
    d.wallValues = m_wallValues;
    d.values = m_values;
}

void CKxAcDWH::TakeFields(const ModelData& d, bool geometryToo) {
    CKxAcDotEnt::TakeFields(d, geometryToo);
    m_hostWall = d.hostWall;
    m_direction = d.direction;
    m_moreWalls = d.moreWalls;
    m_wallValues = d.wallValues;
    m_values = d.values;
}

// ------------------------------------------------------------ areas

Acad::ErrorStatus CKxAcAreaEnt::SetThickness(double thickness) {
    if (thickness < 0 || !std::isfinite(thickness))
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_thickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcAreaEnt::SetOutline(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    return SetClosedOutline(*this, points, bulges);
}

AcDbObjectId CKxAcAreaEnt::GetOwnerRoom() const {
    AcDbObjectId id;
    AcDbDatabase* db = database();
    if (db && !m_owner.isNull())
        db->getAcDbObjectId(id, false, m_owner);
    return id;
}

Acad::ErrorStatus CKxAcAreaEnt::SetOwnerRoom(AcDbObjectId roomId) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_owner = roomId.isNull() ? AcDbHandle() : roomId.handle();
    return Acad::eOk;
}

Acad::ErrorStatus CKxAcAreaEnt::SetEdgeKinds(const std::vector<int>& kinds) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    m_edgeKinds = kinds;
    return Acad::eOk;
}

void CKxAcAreaEnt::PutFields(ModelData& d) const {
    d.thickness = m_thickness;
    d.owner = m_owner;
    d.edgeKinds = m_edgeKinds;
}

void CKxAcAreaEnt::TakeFields(const ModelData& d, bool) {
    m_thickness = d.thickness;
    m_owner = d.owner;
    m_edgeKinds = d.edgeKinds;
}

// ------------------------------------------------------------ kinds and reviving

namespace kx::model {

CKxAcEntity* NewModelEntity(ModelKind kind) {
    switch (kind) {
    case ModelKind::Column:
        return new CKxAcPole();
    case ModelKind::Wall:
        return new CKxAcWall();
    case ModelKind::Door:
        return new CKxAcDoor();
    case ModelKind::Window:
        return new CKxAcWindow();
    case ModelKind::Hole:
        return new CKxAcHole();
    case ModelKind::Beam:
        return new CKxAcLiang();
    case ModelKind::Slab:
        return new CKxAcBan();
    case ModelKind::Room:
        return new CKxAcRoom();
    case ModelKind::Finish:
        return new CKxAcFinish();
    case ModelKind::Balcony:
        return new CKxAcBalcony();
    case ModelKind::Canopy:
        return new CKxAcCanopy();
    default:
        return nullptr;
    }
}

namespace {

bool Finite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The closed outline an entity draws, as a polyline's vertices.
struct Outline {
    struct Vertex {
        AcGePoint2d pt;
        double bulge = 0, startWidth = 0, endWidth = 0;
    };
    std::vector<Vertex> vertices;
    double elevation = 0, thickness = 0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double constantWidth = -1; // the polyline's, when it has one
};

// An open ring whose last vertex repeats its first is how some programs
// close an outline: the repeat goes and the ring is closed.
bool CloseRing(std::vector<Outline::Vertex>& v, bool closed) {
    if (!closed && v.size() >= 4 && v.back().pt.isEqualTo(v.front().pt)) {
        v.pop_back();
        closed = true;
    }
    return closed && v.size() >= 2;
}

// Lightweight and old-style 2D polylines, closed or closed by a repeated
// vertex, and circles (two half circles).
bool DrawnOutline(const AcDbEntity& read, Outline& out) {
    if (const AcDbPolyline* pl = AcDbPolyline::cast(&read)) {
        for (unsigned int i = 0; i < pl->numVerts(); ++i) {
            Outline::Vertex v;
            pl->getPointAt(i, v.pt);
            pl->getBulgeAt(i, v.bulge);
            pl->getWidthsAt(i, v.startWidth, v.endWidth);
            out.vertices.push_back(v);
        }
        out.elevation = pl->elevation();
        out.normal = pl->normal();
        out.thickness = pl->thickness();
        double w = 0;
        if (pl->getConstantWidth(w) == Acad::eOk)
            out.constantWidth = w;
        return CloseRing(out.vertices, pl->isClosed());
    }
    if (const AcDb2dPolyline* pl = AcDb2dPolyline::cast(&read)) {
        if (pl->polyType() != AcDb::k2dSimplePoly)
            return false; // a fitted curve is no outline of straight and round sides
        for (const AcDb2dVertex* vertex : pl->vertices()) {
            Outline::Vertex v;
            v.pt.set(vertex->position().x, vertex->position().y);
            v.bulge = vertex->bulge();
            v.startWidth = vertex->startWidth();
            v.endWidth = vertex->endWidth();
            out.vertices.push_back(v);
        }
        out.elevation = pl->elevation();
        out.normal = pl->normal();
        out.thickness = pl->thickness();
        return CloseRing(out.vertices, pl->isClosed());
    }
    if (const AcDbCircle* c = AcDbCircle::cast(&read)) {
        if (!c->normal().isParallelTo(AcGeVector3d::kZAxis) || !(c->radius() > 0))
            return false;
        const AcGePoint3d o = c->center();
        out.vertices = {{AcGePoint2d(o.x - c->radius(), o.y), 1.0},
                        {AcGePoint2d(o.x + c->radius(), o.y), 1.0}};
        out.elevation = o.z;
        out.thickness = c->thickness();
        return true;
    }
    return false;
}

// The record of a one-line member draws it whole: its centre line with the
// bulge, at the start's elevation, as wide as the member.
bool DrawsOneLine(const ModelData& d) {
    return Finite(d.start) && Finite(d.end) && std::isfinite(d.bulge) && std::isfinite(d.width) &&
           d.width >= 0 && std::isfinite(d.height) && d.height >= 0 &&
           !AcGePoint2d(d.start.x, d.start.y).isEqualTo(AcGePoint2d(d.end.x, d.end.y));
}

bool IsCurveOfOneLine(const AcDbEntity& read) {
    return AcDbLine::cast(&read) || AcDbArc::cast(&read) || AcDbPolyline::cast(&read) ||
           AcDb2dPolyline::cast(&read);
}

} // namespace

CKxAcEntity* ReviveModelEntity(const AcDbEntity& read, const resbuf* xdata) {
    if (CKxAcEntity::cast(&read))
        return nullptr;
    RbPtr own;
    if (!xdata) {
        own.reset(read.xData());
        xdata = own.get();
    }
    ModelData d;
    if (!DecodeModelXdata(xdata, d))
        return nullptr;
    std::unique_ptr<CKxAcEntity> ent(NewModelEntity(d.kind));
    if (!ent)
        return nullptr;
    if (CKxAcOneLineEnt::cast(ent.get())) {
        // The record is the member: whatever curve drew it, the polyline is
        // drawn anew from the record.
        if (!IsCurveOfOneLine(read) || !DrawsOneLine(d) || ent->SetModelData(d) != Acad::eOk)
            return nullptr;
    } else {
        // Placed members and areas: the record holds everything but the
        // outline, which is the drawing's.
        Outline o;
        if (!DrawnOutline(read, o) || ent->SetModelData(d) != Acad::eOk)
            return nullptr;
        for (unsigned int i = 0; i < o.vertices.size(); ++i) {
            const Outline::Vertex& v = o.vertices[i];
            ent->addVertexAt(i, v.pt, v.bulge, v.startWidth, v.endWidth);
        }
        ent->setClosed(true);
        ent->setElevation(o.elevation);
        ent->setNormal(o.normal);
        ent->setThickness(o.thickness);
        if (o.constantWidth >= 0)
            ent->setConstantWidth(o.constantWidth);
    }
    ent->setPropertiesFrom(&read);
    // Other applications' data travel along.
    RbPtr others(WithoutModelXdata(xdata));
    if (others)
        static_cast<AcDbPolyline*>(ent.get())->AcDbPolyline::setXData(others.get());
    return ent.release();
}

namespace {
AcDbEntity* Reviver(const AcDbEntity& read, const resbuf* xdata) {
    return ReviveModelEntity(read, xdata);
}
struct AutoRegistration {
    AutoRegistration() { RegisterModelReviver(); }
} gAutoRegistration;
} // namespace

void RegisterModelReviver() {
    kx::dxf::RegisterEntityReviver(kModelApp, &Reviver);
}

} // namespace kx::model
