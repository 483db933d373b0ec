#include "EntityOper.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/CadBaseLib/GeLoopArea.h"

namespace {

AcDbDatabase* OrWorking(AcDbDatabase* db) {
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

struct Parent {
    AcDbObjectId layer;
    AcCmColor color;
    AcDbObjectId linetype;
    AcDbObjectId layerZero;
};

void Inherit(AcDbEntity* piece, const Parent& parent) {
    if (!parent.layerZero.isNull() && piece->layerId() == parent.layerZero)
        piece->setLayer(parent.layer);
    if (piece->color().isByBlock())
        piece->setColor(parent.color);
    (void)parent.linetype;
}

void ExplodeInto(const AcDbBlockReference* ref, bool nested, bool inherit, const Parent* outer,
                 std::vector<AcDbObjectId>& blocks, AcDbVoidPtrArray& out) {
    AcDbVoidPtrArray pieces;
    if (ref->explode(pieces) != Acad::eOk) {
        kx::DeleteEntities(pieces);
        return;
    }
    Parent self;
    self.layer = ref->layerId();
    self.color = ref->color();
    self.linetype = ref->linetypeId();
    if (AcDbDatabase* db =
            ref->database() ? ref->database() : acdbHostApplicationServices()->workingDatabase())
        self.layerZero = db->layerZero();
    // A nested reference that itself sits on layer 0 or by block shows
    // through the outer one.
    if (outer) {
        if (self.layer == outer->layerZero)
            self.layer = outer->layer;
        if (self.color.isByBlock())
            self.color = outer->color;
    }
    blocks.push_back(ref->blockTableRecord());
    for (void* raw : pieces) {
        auto* piece = static_cast<AcDbEntity*>(raw);
        auto* inner = AcDbBlockReference::cast(piece);
        const bool follow =
            nested && inner && blocks.size() < static_cast<std::size_t>(CEntityOper::kMaxNesting) &&
            std::find(blocks.begin(), blocks.end(), inner->blockTableRecord()) == blocks.end();
        if (follow) {
            ExplodeInto(inner, nested, inherit, &self, blocks, out);
            delete piece;
            continue;
        }
        if (inherit)
            Inherit(piece, self);
        out.append(piece);
    }
    blocks.pop_back();
}

} // namespace

int CEntityOper::ExplodeBlock(const AcDbBlockReference* reference, bool explodeNested,
                              AcDbVoidPtrArray& pieces, bool withAttributes, bool inheritProperties) {
    if (!reference)
        return 0;
    const int before = pieces.length();
    std::vector<AcDbObjectId> blocks;
    ExplodeInto(reference, explodeNested, inheritProperties, nullptr, blocks, pieces);
    if (withAttributes) {
        std::unique_ptr<AcDbObjectIterator> it(reference->attributeIterator());
        for (; it && !it->done(); it->step()) {
            TKxAcDbOpenAcTion<AcDbAttribute> attribute(it->objectId(), AcDb::kForRead);
            const AcDbAttribute* a = attribute ? attribute.Get() : AcDbAttribute::cast(it->entity());
            if (!a || a->isInvisible() || a->visibility() == AcDb::kInvisible)
                continue;
            auto* text = new AcDbText(static_cast<const AcDbText&>(*a));
            pieces.append(text);
        }
    }
    return pieces.length() - before;
}

int CEntityOper::ExplodeBlock(AcDbObjectId referenceId, bool explodeNested, AcDbVoidPtrArray& pieces,
                              bool withAttributes, bool inheritProperties) {
    TKxAcDbOpenAcTion<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    if (!reference)
        return 0;
    return ExplodeBlock(reference.Get(), explodeNested, pieces, withAttributes, inheritProperties);
}

Acad::ErrorStatus CEntityOper::AddEntsToCurDatabase(AcDbVoidPtrArray& pieces, AcDbDatabase* db,
                                                    AcDbObjectIdArray* ids) {
    db = OrWorking(db);
    if (!db)
        return Acad::eNoDatabase;
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    Acad::ErrorStatus result = Acad::eOk;
    for (void* raw : pieces) {
        auto* piece = static_cast<AcDbEntity*>(raw);
        if (!piece || piece->database()) {
            result = Acad::eInvalidInput;
            continue;
        }
        AcDbObjectId id;
        es = space->appendAcDbEntity(id, piece);
        if (es != Acad::eOk) {
            result = es;
            continue;
        }
        piece->close();
        if (ids)
            ids->append(id);
    }
    space->close();
    return result;
}

namespace {
AcDbObjectId LayerId(const CString& name, AcDbDatabase* db) {
    db = OrWorking(db);
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(name.GetString(), id);
        table->close();
    }
    return id;
}
} // namespace

bool CEntityOper::SetLayerIsClose(bool off, const CString& layerName, AcDbDatabase* db) {
    TKxAcDbOpenAcTion<AcDbLayerTableRecord> layer(LayerId(layerName, db), AcDb::kForWrite);
    return layer && layer->setIsOff(off) == Acad::eOk;
}

bool CEntityOper::IsLayerOff(const CString& layerName, AcDbDatabase* db) {
    TKxAcDbOpenAcTion<AcDbLayerTableRecord> layer(LayerId(layerName, db), AcDb::kForRead);
    return layer && layer->isOff();
}

Acad::ErrorStatus CEntityOper::CloneAcDbEntity(AcDbEntity*& clone, const AcDbEntity* source) {
    clone = nullptr;
    if (!source)
        return Acad::eNullEntityPointer;
    clone = AcDbEntity::cast(source->clone());
    return clone ? Acad::eOk : Acad::eNotThatKindOfClass;
}

AcDbEntity* CEntityOper::CloneAcDbEntity(AcDbObjectId id) {
    TKxAcDbOpenAcTion<AcDbEntity> entity(id, AcDb::kForRead);
    AcDbEntity* clone = nullptr;
    if (entity)
        CloneAcDbEntity(clone, entity.Get());
    return clone;
}

void CEntityOper::DeleteIfOwned(AcDbObject* object) {
    if (object && object->objectId().isNull())
        delete object;
}

void CEntityOper::ReleasePtrArray(AcDbVoidPtrArray& pieces) {
    for (void* raw : pieces)
        DeleteIfOwned(static_cast<AcDbObject*>(raw));
    pieces.removeAll();
}

int CEntityOper::BreakPolyline(const AcDbPolyline* polyline, AcArray<AcDbLine*>& lines,
                               AcArray<AcDbArc*>& arcs) {
    if (!polyline)
        return 0;
    const unsigned n = polyline->numVerts();
    const unsigned segments = polyline->isClosed() ? n : (n > 0 ? n - 1 : 0);
    int made = 0;
    for (unsigned i = 0; i < segments; ++i) {
        AcGePoint3d a, b;
        double bulge = 0.0;
        if (polyline->getPointAt(i, a) != Acad::eOk || polyline->getPointAt((i + 1) % n, b) != Acad::eOk)
            continue;
        polyline->getBulgeAt(i, bulge);
        if (polyline->normal().z < 0)
            bulge = -bulge;
        const CGeEdge edge(a, b, bulge);
        if (edge.IsDegenerate())
            continue;
        AcDbCurve* curve = edge.CreateCurve();
        if (!curve)
            continue;
        curve->setPropertiesFrom(polyline);
        if (auto* line = AcDbLine::cast(curve))
            lines.append(line);
        else
            arcs.append(AcDbArc::cast(curve));
        ++made;
    }
    return made;
}

int CEntityOper::BreakPolyline(const AcArray<AcDbPolyline*>& polylines, AcArray<AcDbLine*>& lines,
                               AcArray<AcDbArc*>& arcs) {
    int made = 0;
    for (const AcDbPolyline* p : polylines)
        made += BreakPolyline(p, lines, arcs);
    return made;
}

int CEntityOper::BreakMText(const AcDbMText* mtext, AcArray<AcDbText*>& texts) {
    if (!mtext)
        return 0;
    AcDbVoidPtrArray pieces;
    if (mtext->explode(pieces) != Acad::eOk) {
        ReleasePtrArray(pieces);
        return 0;
    }
    int made = 0;
    for (void* raw : pieces) {
        auto* object = static_cast<AcDbObject*>(raw);
        if (auto* text = AcDbText::cast(object)) {
            texts.append(text);
            ++made;
        } else {
            delete object;
        }
    }
    return made;
}

bool CEntityOper::GetBlockName(const AcDbBlockReference* reference, CString& name) {
    if (!reference)
        return false;
    TKxAcDbOpenAcTion<AcDbBlockTableRecord> block(reference->blockTableRecord(), AcDb::kForRead);
    if (!block)
        return false;
    const ACHAR* text = nullptr;
    if (block->getName(text) != Acad::eOk || !text)
        return false;
    name = CString(text);
    return true;
}

bool CEntityOper::GetBlockName(AcDbObjectId referenceId, CString& name) {
    TKxAcDbOpenAcTion<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    return reference && GetBlockName(reference.Get(), name);
}

AcGePoint3d CEntityOper::GetPolylineCenter(const AcDbPolyline* polyline) {
    CGeLoopArea loop;
    if (!loop.SetFromPoly(polyline))
        return AcGePoint3d();
    const int n = loop.GetVertexCount();
    // Measured from the first vertex: plans far from the origin would lose
    // the centre's last digits to the products of their large coordinates.
    const AcGePoint3d first = loop.GetVertex(0);
    double cx = 0.0, cy = 0.0, area = 0.0;
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d a(loop.GetVertex(i).x - first.x, loop.GetVertex(i).y - first.y, 0);
        const AcGePoint3d b(loop.GetVertex((i + 1) % n).x - first.x, loop.GetVertex((i + 1) % n).y - first.y,
                            0);
        const double cross = a.x * b.y - b.x * a.y;
        area += cross / 2.0;
        cx += (a.x + b.x) * cross / 6.0;
        cy += (a.y + b.y) * cross / 6.0;
        const CGeEdge e = loop.GetEdge(i);
        if (!e.IsArc())
            continue;
        // The circular segment between the chord and the arc, signed as the
        // polygon's area is, with its centroid on the bisector.
        const double r = e.GetRadius(), sweep = e.GetSweep();
        const double segArea = 0.5 * r * r * (sweep - std::sin(sweep));
        const double half = std::fabs(sweep) / 2.0;
        const double d = 4.0 * r * std::pow(std::sin(half), 3) / (3.0 * (2.0 * half - std::sin(2.0 * half)));
        const AcGePoint3d c = e.GetCenter();
        const AcGePoint3d mid = e.GetPointLCent();
        const double ux = (mid.x - c.x) / r, uy = (mid.y - c.y) / r;
        area += segArea;
        cx += segArea * (c.x - first.x + ux * d);
        cy += segArea * (c.y - first.y + uy * d);
    }
    if (std::fabs(area) > 1e-12)
        return AcGePoint3d(first.x + cx / area, first.y + cy / area, first.z);
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < n; ++i) {
        sx += loop.GetVertex(i).x;
        sy += loop.GetVertex(i).y;
    }
    return AcGePoint3d(sx / n, sy / n, first.z);
}
