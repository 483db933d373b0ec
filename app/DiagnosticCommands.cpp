#include "app/DiagnosticCommands.h"

#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/TextBox.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "geometry/TransToPolyline.h"
#include "mfc/AfxExt.h"
#include "services/RecogniseSelSet.h"
#include "services/ResbufList.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "win/WinUser.h"

#include <cmath>
#include <memory>

namespace {

// Colours the diagnostic draws in.
constexpr Adesk::UInt16 kGreen = 3;
constexpr Adesk::UInt16 kCyan = 4;
constexpr Adesk::UInt16 kBlue = 5;
// How far right of its extents the mirror image of an entity lands.
constexpr double kMirrorGap = 100.0;
// The band drawn around an arc, on each side.
constexpr double kArcBand = 10.0;

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// Adds a new entity in the given colour to the current space and closes it;
// an entity the drawing does not take is deleted.
void AddColoured(AcDbEntity* entity, Adesk::UInt16 colour) {
    if (!entity)
        return;
    entity->setColorIndex(colour);
    AcDbObjectId id;
    if (KxFun::cad::addToCurrentSpace(entity, WorkingDb(), id) == Acad::eOk)
        entity->close();
    else
        delete entity;
}

CString HandleOf(AcDbObjectId id) {
    return KxFun::cad::Handle2Str(id);
}

// Erases what was appended for a reference that is kept after all.
void TakeOut(const AcDbObjectIdArray& appended) {
    if (!appended.isEmpty())
        KxFun::ent::Erase(appended);
}

void ShowOutlines(const AcDbEntity* entity) {
    AcDbEntity* copy = nullptr;
    if (CEntityOper::CloneAcDbEntity(copy, entity) == Acad::eOk)
        AddColoured(copy, kBlue);
    KxArray<AcDbPolyline*> outlines;
    CTransToPolyline::CreateFrom(outlines, entity);
    for (AcDbPolyline* outline : outlines)
        AddColoured(outline, kCyan);
}

void PrintLineAngles(const AcDbLine* line) {
    const AcGeVector3d v = line->endPoint() - line->startPoint();
    acutPrintf(L"\nplane=%f, x=%f, x2=%f, x3=%f", v.angleOnPlane(AcGePlane::kXYPlane),
               v.angleTo(AcGeVector3d::kXAxis), v.angleTo(AcGeVector3d::kXAxis, AcGeVector3d(0, 0, 1)),
               v.angleTo(AcGeVector3d::kXAxis, AcGeVector3d(0, 0, -1)));
}

void PrintVertices(const AcDbPolyline* pline) {
    (void)CKXGeoOpr::Instance()->TracePoly(pline);
    const AcGeVector3d n = pline->normal();
    acutPrintf(L"\nnormal is %f,%f,%f", n.x, n.y, n.z);
    AcGeMatrix3d ecs;
    pline->getEcs(ecs);
    for (unsigned int i = 0; i < pline->numVerts(); ++i) {
        AcGePoint3d p;
        pline->getPointAt(i, p);
        p.transformBy(ecs);
        acutPrintf(L"\npos%d is %f,%f,%f", static_cast<int>(i), p.x, p.y, p.z);
    }
}

// The text's box as a closed polyline, turned with the text.
void ShowTextBox(const ads_name name) {
    resbuf* data = acdbEntGet(name);
    if (!data)
        return;
    ads_point lo, hi;
    if (acedTextBox(data, lo, hi) == RTNORM) {
        double px = 0, py = 0, rotation = 0;
        for (const resbuf* rb = data; rb; rb = rb->rbnext) {
            if (rb->restype == 10) {
                px = rb->resval.rpoint[0];
                py = rb->resval.rpoint[1];
            } else if (rb->restype == 50) {
                rotation = rb->resval.rreal;
            }
        }
        const double c = std::cos(rotation), s = std::sin(rotation);
        const double corners[4][2] = {{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
        auto* box = new AcDbPolyline();
        for (unsigned int i = 0; i < 4; ++i) {
            const double x = corners[i][0], y = corners[i][1];
            box->addVertexAt(i, AcGePoint2d(x * c - y * s + px, x * s + y * c + py));
        }
        box->setClosed(true);
        AddColoured(box, kCyan);
    }
    acutRelRb(data);
}

// Every cell carries the attributes of the multiple insert, moved with it,
// so that their values are not lost with it.
bool CopyAttributes(const AcDbMInsertBlock* minsert, AcDbEntity* cellEntity) {
    if (minsert->attributeCount() == 0)
        return true;
    auto* cell = AcDbBlockReference::cast(cellEntity);
    if (!cell)
        return false;
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(cell->position() - minsert->position());
    std::unique_ptr<AcDbObjectIterator> it(minsert->attributeIterator());
    for (; it && !it->done(); it->step()) {
        AcDbAttribute* source = nullptr;
        const bool opened = !it->objectId().isNull() &&
                            acdbOpenObject(source, it->objectId(), AcDb::kForRead) == Acad::eOk && source;
        const AcDbAttribute* attribute = opened ? source : AcDbAttribute::cast(it->entity());
        auto* copy = attribute ? static_cast<AcDbAttribute*>(attribute->clone()) : nullptr;
        if (opened)
            source->close();
        if (!copy || copy->transformBy(shift) != Acad::eOk || cell->appendAttribute(copy) != Acad::eOk) {
            delete copy;
            return false;
        }
    }
    return true;
}

// A multiple insert becomes one reference per cell, each where its cell
// stood, turned and scaled as it was, with its attributes. The multiple
// insert goes only when every reference was appended.
void SplitMultipleInsert(AcDbMInsertBlock* minsert) {
    AcDbVoidPtrArray cells;
    const bool exploded = minsert->explode(cells) == Acad::eOk && !cells.isEmpty();
    AcDbObjectIdArray appended;
    bool allAppended = exploded;
    for (void* p : cells) {
        auto* cell = static_cast<AcDbEntity*>(p);
        if (allAppended && CopyAttributes(minsert, cell) && AppendToModelSpace(cell) == Acad::eOk) {
            appended.append(cell->objectId());
            cell->close();
        } else {
            allAppended = false;
            delete cell;
        }
    }
    const AcDbObjectId id = minsert->objectId();
    if (allAppended && minsert->upgradeOpen() == Acad::eOk && minsert->erase() == Acad::eOk)
        return;
    TakeOut(appended);
    acutPrintf(L"\n多重插入 %s 未能拆成块参照, 已保留。", static_cast<const wchar_t*>(HandleOf(id)));
}

// A mirror image of the entity beside the right edge of its extents.
void ShowMirror(const AcDbEntity* entity) {
    AcDbExtents ext;
    if (entity->getGeomExtents(ext) != Acad::eOk)
        return;
    const double x = ext.maxPoint().x + kMirrorGap;
    AcGeMatrix3d mirror;
    mirror.setToMirroring(AcGePlane(AcGePoint3d(x, 0, 0), AcGeVector3d::kXAxis));
    AcDbEntity* copy = nullptr;
    if (CEntityOper::CloneAcDbEntity(copy, entity) != Acad::eOk || !copy)
        return;
    if (copy->transformBy(mirror) != Acad::eOk) {
        delete copy;
        return;
    }
    AcDbObjectId id;
    if (KxFun::cad::addToCurrentSpace(copy, WorkingDb(), id) == Acad::eOk)
        copy->close();
    else
        delete copy;
}

void TestOne(const ads_name name) {
    AcDbObjectId id;
    if (KxFun::cad::enameToObjId(name, id) != Acad::eOk)
        return;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
        return;
    if (ent->isKindOf(AcDbHatch::desc()) || ent->isKindOf(AcDbRegion::desc())) {
        ShowOutlines(ent);
    } else if (const AcDbArc* arc = AcDbArc::cast(ent)) {
        AddColoured(CTransToPolyline::Trans(arc, kArcBand), kGreen);
    } else if (const AcDbLine* line = AcDbLine::cast(ent)) {
        PrintLineAngles(line);
    } else if (const AcDbPolyline* pline = AcDbPolyline::cast(ent)) {
        PrintVertices(pline);
    } else if (ent->isKindOf(AcDbText::desc()) || ent->isKindOf(AcDbMText::desc())) {
        ShowTextBox(name);
    } else if (AcDbMInsertBlock* minsert = AcDbMInsertBlock::cast(ent)) {
        SplitMultipleInsert(minsert);
    } else {
        ShowMirror(ent);
    }
    ent->close();
}

void PrintClassNames(const ads_name ss, Adesk::Int32 count) {
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        AcDbEntity* ent = nullptr;
        if (acedSSName(ss, i, name) != RTNORM || KxFun::cad::enameToObjId(name, id) != Acad::eOk ||
            acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
            continue;
        acutPrintf(L"\nname=%s, dxfname=%s ;", ent->isA()->name(), ent->isA()->dxfName());
        ent->close();
    }
}

} // namespace

Acad::ErrorStatus AppendToModelSpace(AcDbEntity* entity) {
    Acad::ErrorStatus es = Acad::eInvalidInput;
    try {
        AcDbDatabase* db = WorkingDb();
        AcDbBlockTable* table = nullptr;
        if (!db || (es = db->getBlockTable(table, AcDb::kForRead)) != Acad::eOk)
            return es;
        AcDbBlockTableRecord* space = nullptr;
        es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
        if (es != Acad::eOk)
            return es;
        es = space->appendAcDbEntity(entity);
        space->close();
    } catch (CException* e) {
        e->ReportError(MB_OK, 0);
        e->Delete();
        es = Acad::eGeneralModelingFailure;
    } catch (...) {
        es = Acad::eGeneralModelingFailure;
    }
    return es;
}

void ExplodeBlocksCommand() {
    CResbufList filter;
    filter.AddEntity(AcDbBlockReference::desc());
    CRecogniseSelSet selection;
    if (!selection.UserSelObjects(filter.GetList(), L"选择需要分解的块:"))
        return;
    AcDbObjectIdArray done;
    for (const AcDbObjectId& id : selection.GetSelIds()) {
        AcDbVoidPtrArray pieces;
        if (CEntityOper::ExplodeBlock(id, true, pieces, true, true) == 0) {
            CEntityOper::ReleasePtrArray(pieces);
            acutPrintf(L"\n块参照 %s 分解后没有图元, 已保留。", static_cast<const wchar_t*>(HandleOf(id)));
            continue;
        }
        // References the explosion stopped at (too deep, or back into a block
        // being exploded) stay references: say so, or their content would go
        // unnoticed.
        int left = 0;
        for (void* piece : pieces)
            left += AcDbBlockReference::cast(static_cast<AcDbEntity*>(piece)) ? 1 : 0;
        AcDbObjectIdArray appended;
        if (CEntityOper::AddEntsToCurDatabase(pieces, WorkingDb(), &appended) == Acad::eOk) {
            done.append(id);
            if (left > 0)
                acutPrintf(L"\n块参照 %s 嵌套超过 %d 层或包含自身, 其中 %d 个块参照未分解, 仍留在图中。",
                           static_cast<const wchar_t*>(HandleOf(id)), CEntityOper::kMaxNesting, left);
        } else {
            // Pieces the drawing did not take are still ours; the others go
            // out again, so that the reference and its content are not doubled.
            CEntityOper::ReleasePtrArray(pieces);
            TakeOut(appended);
            acutPrintf(L"\n块参照 %s 的图元未能加入图形, 已保留。",
                       static_cast<const wchar_t*>(HandleOf(id)));
        }
        pieces.removeAll();
    }
    KxFun::ent::Erase(done);
}

void TestRecognitionCommand() {
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM)
        return;
    Adesk::Int32 count = 0;
    acedSSLength(ss, &count);
    if (count == 1) {
        ads_name name;
        if (acedSSName(ss, 0, name) == RTNORM)
            TestOne(name);
    } else if (count > 1) {
        PrintClassNames(ss, count);
    }
    acedSSFree(ss);
}

void PrintPoint2d(const AcGePoint2d& point) {
    acutPrintf(L" x=%f, y=%f\n", point.x, point.y);
}

int LogWindowMessage(const MSG* message) {
    const int number = message ? static_cast<int>(message->message) : 0;
    acutPrintf(L"\n%d", number);
    CString text;
    text.Format(L"message %d", number);
    KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(text, 111);
    return 0;
}

double PolygonSignedArea(const AcArray<AcGePoint2d>& points) {
    const int n = points.length();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const AcGePoint2d& prev = points[(i + n - 1) % n];
        const AcGePoint2d& next = points[(i + 1) % n];
        sum += points[i].y * (prev.x - next.x);
    }
    return sum / 2.0;
}

bool IsCounterClockwise(const AcArray<AcGePoint2d>& points) {
    return PolygonSignedArea(points) > 0;
}
