#include "db/AcDbEntity.h"

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbInternal.h"

#include <cmath>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject);

namespace {

const AcDbSymbolTableRecord* recordOf(AcDbObjectId id) {
    return kx::DbAccess::objectAs<AcDbSymbolTableRecord>(id);
}

// Explode results used by the default extents and pieces, nested no deeper
// than this (a block that holds itself cannot loop for ever).
thread_local int gExplodeDepth = 0;
constexpr int kMaxExplodeDepth = 16;

struct DepthGuard {
    bool ok;
    DepthGuard() : ok(++gExplodeDepth <= kMaxExplodeDepth) {}
    ~DepthGuard() { --gExplodeDepth; }
};

// The record of the same kind and name in another database, or the id itself.
AcDbObjectId sameNameIn(AcDbDatabase* db, AcDbObjectId id, AcDbObjectId tableId) {
    const AcDbSymbolTableRecord* rec = recordOf(id);
    if (!db || !rec || rec->database() == db)
        return id;
    auto* table = kx::DbAccess::objectAs<AcDbSymbolTable>(tableId);
    AcDbObjectId mine;
    if (table && table->getAt(rec->name().c_str(), mine) == Acad::eOk)
        return mine;
    return id;
}

// A record of one of the database's tables by name.
Acad::ErrorStatus recordByName(AcDbDatabase* db, AcDbObjectId (AcDbDatabase::*table)() const,
                               const ACHAR* name, AcDbObjectId& id) {
    if (!name || !*name)
        return Acad::eInvalidInput;
    if (!db)
        return Acad::eNoDatabase;
    auto* t = kx::DbAccess::objectAs<AcDbSymbolTable>((db->*table)());
    if (!t || t->getAt(name, id) != Acad::eOk)
        return Acad::eKeyNotFound;
    return Acad::eOk;
}

} // namespace

ACHAR* AcDbEntity::layer() const {
    const AcDbSymbolTableRecord* rec = recordOf(mLayer);
    return acutNewString(rec ? rec->name().c_str() : L"0");
}

ACHAR* AcDbEntity::linetype() const {
    const AcDbSymbolTableRecord* rec = recordOf(mLinetype);
    return acutNewString(rec ? rec->name().c_str() : L"ByLayer");
}

void AcDbEntity::collectSubEntities(std::vector<AcDbEntity*>& subEntities) const {
    AcDbObjectIdArray ids;
    getOwnedIds(ids);
    for (AcDbObjectId id : ids)
        if (auto* ent = kx::DbAccess::objectAs<AcDbEntity>(id))
            subEntities.push_back(ent);
}

namespace {
template <class F>
void applyToSubEntities(const AcDbEntity* owner, bool doSubents, std::vector<AcDbEntity*>& subs, F&& f) {
    if (!doSubents)
        return;
    for (AcDbEntity* sub : subs)
        if (sub != owner)
            f(*sub);
}
} // namespace

#define KX_ENTITY_SETTER(member, value)                                                                      \
    do {                                                                                                     \
        if (!writeCheck())                                                                                   \
            return Acad::eNotOpenForWrite;                                                                   \
        member = (value);                                                                                    \
        std::vector<AcDbEntity*> subs;                                                                       \
        if (doSubents)                                                                                       \
            collectSubEntities(subs);                                                                        \
        applyToSubEntities(this, doSubents, subs, [&](AcDbEntity& e) {                                       \
            kx::DbAccess::changed(e.database());                                                             \
            e.member = (value);                                                                              \
        });                                                                                                  \
        return Acad::eOk;                                                                                    \
    } while (0)

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, bool doSubents, bool) {
    AcDbObjectId id;
    if (Acad::ErrorStatus es = recordByName(databaseToUse(), &AcDbDatabase::layerTableId, layerName, id);
        es != Acad::eOk)
        return es;
    return setLayer(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool doSubents, bool) {
    const AcDbObject* obj = kx::DbAccess::object(layerId);
    if (!obj || !AcDbLayerTableRecord::cast(obj) || obj->isErased())
        return Acad::eInvalidLayer;
    KX_ENTITY_SETTER(mLayer, layerId);
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool doSubents) {
    KX_ENTITY_SETTER(mColor, color);
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 colorIndex, bool doSubents) {
    AcCmColor c;
    if (!c.setColorIndex(colorIndex))
        return Acad::eInvalidInput;
    return setColor(c, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* linetypeName, bool doSubents) {
    AcDbObjectId id;
    if (Acad::ErrorStatus es =
            recordByName(databaseToUse(), &AcDbDatabase::linetypeTableId, linetypeName, id);
        es != Acad::eOk)
        return es;
    return setLinetype(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetypeId, bool doSubents) {
    const AcDbObject* obj = kx::DbAccess::object(linetypeId);
    if (!obj || !AcDbLinetypeTableRecord::cast(obj) || obj->isErased())
        return Acad::eInvalidInput;
    KX_ENTITY_SETTER(mLinetype, linetypeId);
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool doSubents) {
    if (!(scale > 0))
        return Acad::eInvalidInput;
    KX_ENTITY_SETTER(mLinetypeScale, scale);
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, bool doSubents) {
    KX_ENTITY_SETTER(mLineWeight, weight);
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool doSubents) {
    KX_ENTITY_SETTER(mVisibility, visibility);
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* entity, bool doSubents) {
    if (!entity)
        return Acad::eNullEntityPointer;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    // Records of another database are taken by name when this one has them.
    AcDbDatabase* db = databaseToUse();
    const AcDbObjectId layer = db ? sameNameIn(db, entity->mLayer, db->layerTableId()) : entity->mLayer;
    const AcDbObjectId linetype =
        db ? sameNameIn(db, entity->mLinetype, db->linetypeTableId()) : entity->mLinetype;
    auto copy = [&](AcDbEntity& e) {
        e.mLayer = layer;
        e.mLinetype = linetype;
        e.mColor = entity->mColor;
        e.mLinetypeScale = entity->mLinetypeScale;
        e.mLineWeight = entity->mLineWeight;
        e.mVisibility = entity->mVisibility;
    };
    copy(*this);
    std::vector<AcDbEntity*> subs;
    if (doSubents)
        collectSubEntities(subs);
    applyToSubEntities(this, doSubents, subs, copy);
    return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
    if (!db)
        db = databaseToUse();
    if (!db || !writeCheck())
        return;
    if (AcDbObjectId id = db->clayer(); !id.isNull())
        mLayer = id;
    if (AcDbObjectId id = db->celtype(); !id.isNull())
        mLinetype = id;
    mColor = db->cecolor();
    mLinetypeScale = db->celtscale();
    mLineWeight = db->celweight();
    subSetDatabaseDefaults(db);
}

void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase*) {}

void AcDbEntity::addedToDatabase() {
    AcDbObject::addedToDatabase();
    AcDbDatabase* db = database();
    if (mLayer.isNull() || mLayer.database() != db)
        mLayer = mLayer.isNull() ? db->clayer() : sameNameIn(db, mLayer, db->layerTableId());
    if (mLinetype.isNull())
        mLinetype = db->byLayerLinetype();
    else if (mLinetype.database() != db)
        mLinetype = sameNameIn(db, mLinetype, db->linetypeTableId());
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
    DepthGuard guard;
    if (!guard.ok)
        return Acad::eInvalidExtents;
    AcDbVoidPtrArray pieces;
    if (explode(pieces) != Acad::eOk || pieces.isEmpty())
        return Acad::eInvalidExtents;
    AcDbExtents ext;
    for (void* p : pieces) {
        AcDbExtents e;
        if (static_cast<AcDbEntity*>(p)->getGeomExtents(e) == Acad::eOk)
            ext.addExt(e);
    }
    kx::DeleteEntities(pieces);
    if (!ext.isValidExtents())
        return Acad::eInvalidExtents;
    extents = ext;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform) {
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    Acad::ErrorStatus es = subTransformBy(xform);
    if (es != Acad::eOk)
        return es;
    writeCheck();
    return xDataTransformBy(xform);
}

Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&) {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const {
    entity = nullptr;
    auto* copy = static_cast<AcDbEntity*>(clone());
    if (!copy)
        return Acad::eNotApplicable;
    Acad::ErrorStatus es = copy->transformBy(xform);
    if (es != Acad::eOk) {
        delete copy;
        return es;
    }
    entity = copy;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::getCurvePieces(kx::CurvePieces& pieces) const {
    DepthGuard guard;
    if (!guard.ok)
        return Acad::eNotApplicable;
    AcDbVoidPtrArray parts;
    if (explode(parts) != Acad::eOk)
        return Acad::eNotApplicable;
    for (void* p : parts)
        static_cast<AcDbEntity*>(p)->getCurvePieces(pieces);
    kx::DeleteEntities(parts);
    return Acad::eOk;
}

namespace {
// Both forms of intersectWith: the pieces of both, then the plain or the
// projected intersection.
Acad::ErrorStatus intersectPieces(const AcDbEntity& self, const AcDbEntity* entity, AcDb::Intersect intType,
                                  const AcGePlane* projPlane, AcGePoint3dArray& points) {
    if (!entity)
        return Acad::eInvalidInput;
    kx::CurvePieces mine, theirs;
    if (Acad::ErrorStatus es = self.getCurvePieces(mine); es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es = entity->getCurvePieces(theirs); es != Acad::eOk)
        return es;
    const bool extendThis = (intType & AcDb::kExtendThis) != 0, extendArg = (intType & AcDb::kExtendArg) != 0;
    std::vector<AcGePoint3d> found;
    if (projPlane)
        kx::IntersectPiecesProjected(mine, extendThis, theirs, extendArg, *projPlane, found);
    else
        kx::IntersectPieces(mine, extendThis, theirs, extendArg, found);
    for (const AcGePoint3d& p : found)
        points.append(p);
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker,
                                            Adesk::GsMarker) const {
    return intersectPieces(*this, entity, intType, nullptr, points);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker, Adesk::GsMarker) const {
    return intersectPieces(*this, entity, intType, &projPlane, points);
}

void AcDbEntity::getEcs(AcGeMatrix3d& retVal) const {
    retVal.setToIdentity();
}

Acad::ErrorStatus AcDbEntity::highlight() {
    mHighlighted = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight() {
    mHighlighted = false;
    return Acad::eOk;
}

void AcDbEntity::collectReferences(kx::ReferenceCollector& refs) const {
    AcDbObject::collectReferences(refs);
    refs.add(mLayer);
    refs.add(mLinetype);
}

void AcDbEntity::remapReferences(const kx::IdRemap& map) {
    AcDbObject::remapReferences(map);
    mLayer = map(mLayer);
    mLinetype = map(mLinetype);
}

namespace kx {

void DeleteEntities(AcDbVoidPtrArray& entities) {
    for (void* p : entities)
        delete static_cast<AcDbEntity*>(p);
    entities.removeAll();
}

void AddPieceExtents(const CurvePieces& pieces, AcDbExtents& extents) {
    for (const CurvePiece& p : pieces)
        AddPieceExtents(p, extents);
}

void AddPieceExtents(const CurvePiece& p, AcDbExtents& extents) {
    if (p.kind == CurvePiece::kSegment) {
        extents.addPoint(p.p0);
        extents.addPoint(p.p1);
        return;
    }
    extents.addPoint(p.startPoint());
    extents.addPoint(p.endPoint());
    for (int k = 0; k < 3; ++k) {
        const double base = std::atan2(p.axisB[k], p.axisA[k]);
        for (double t : {base, base + 3.14159265358979323846}) {
            double u = std::fmod(t - p.t0, 6.28318530717958647692);
            if (u < 0)
                u += 6.28318530717958647692;
            if (u <= p.sweep)
                extents.addPoint(p.pointAt(p.t0 + u));
        }
    }
}

} // namespace kx
