/*
 * Draws recognised axes, their bubbles and their dimensions into a drawing and enters them in the
 * axis model. BeginDrawAxis must run first, as it creates the group name that DrawAxis stamps on
 * the axes and DrawDimension reads back from them. New entities pass through Append, which settles
 * their ownership and collects their ids. EndDrawAxis comes last: for a project without an axis it
 * moves the drawing so that a crossing near the middle of the grid lies at the origin, and stores
 * the floor id.
 */
#include "Axis/DrawAxis.h"

#include "Axis/AxisAdjustXData.h"
#include "Axis/AxisData.h"
#include "Axis/AxisSet.h"
#include "base/WideFormat.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "ge/AcGeMatrix3d.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/AxisModelLib/CAxisModelExport.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"
#include "suite/KernelLib/KxError.h"
#include "suite/LogicKernelLib/DwgAct.h"
#include "suite/ProjectDbLib/ProjectDb.h"

#include <cmath>
#include <numbers>

namespace {

namespace role = AxisObjRole;

// The side roles the bubbles of a straight axis take: those of a horizontal
// axis for a horizontal axis role, else those of a vertical or oblique one.
void BubbleRoles(int axisRole, int& start, int& end) {
    // The role is compared as a whole, not bit by bit, so it must come in before kAxis is added.
    // An oblique axis passes 0 and falls to the vertical roles.
    if (axisRole == role::kHorizontalStart || axisRole == role::kHorizontalEnd ||
        axisRole == (role::kHorizontalStart | role::kHorizontalEnd)) {
        start = role::kHorizontalStart;
        end = role::kHorizontalEnd;
    } else {
        start = role::kVerticalStart;
        end = role::kVerticalEnd;
    }
}

Adesk::UInt16 AxisColour(const AxisData& axis) {
    // A base line keeps colour 6 even if its name conflicts. Otherwise a conflict shows as 1, and
    // 256 leaves the colour to the layer.
    if (axis.pLine && axis.pLine->nBaseLine != 0)
        return 6;
    return axis.bNameConflict ? 1 : 256;
}

// The bubble's circle and text take the colour of their axis.
void ColourBubble(AxisSymbolData* symbol, Adesk::UInt16 colour) {
    if (!symbol)
        return;
    if (symbol->pCircle)
        symbol->pCircle->setColorIndex(colour);
    if (symbol->pText)
        symbol->pText->setColorIndex(colour);
}

// The first straight axis line marked as a base line in the group.
const AxisLineData* BaseLineOf(const KxArray<AxisData*>* axes, std::int16_t group) {
    for (int type : {AXIS_LINE_HORIZONTAL, AXIS_LINE_VERTICAL, AXIS_LINE_OBLIQUE})
        for (const AxisData* axis : axes[type])
            if (axis->pLine && axis->pLine->nBaseLine != 0 && axis->pLine->nGroup == group)
                return axis->pLine;
    return nullptr;
}

// What the correction records are relative to: the crossing of the base
// lines of groups 0 and 1, as the drawn lines give it. The correction never
// moves these two lines, so the crossing moves only with the whole drawing,
// and the records read back after the drawing has moved; the origin when
// the grid has no such crossing (its records then do not read back).
AcGePoint3d ReferencePoint(const KxArray<AxisData*>* axes) {
    const AxisLineData* first = BaseLineOf(axes, 0);
    const AxisLineData* second = BaseLineOf(axes, 1);
    AcGePoint3d crossing;
    if (first && second &&
        AcGeLineSeg3d(first->ptStart, first->ptEnd)
            .intersectWith(AcGeLineSeg3d(second->ptStart, second->ptEnd), crossing))
        return crossing;
    return AcGePoint3d::kOrigin;
}

// The angle of a direction in the plan, in [0, 2pi).
double PlanAngle(const AcGeVector3d& v) {
    const double a = std::atan2(v.y, v.x);
    // The function atan2 gives negative angles below the x axis: the direction (0, -1) yields
    // -pi/2, which becomes 3pi/2.
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

} // namespace

void CDrawAxis::BeginDrawAxis(AcDbDatabase* db) {
    CAxisModelExport model;
    strAxisGroup = model.CreateAxis(db);
}

void CDrawAxis::DrawAxis(KxArray<AxisData*>* axes, AcDbDatabase* db) {
    // Corrections are recorded only if adjustment is switched on and at least one line was really
    // adjusted. One such line is enough for all drawn straight axes to get a record, the unmoved
    // ones included.
    bool recordCorrections = false;
    if (CAxisSet::Instance()->GetIsAdjust())
        for (int type = AXIS_LINE_HORIZONTAL; type <= AXIS_LINE_ARC && !recordCorrections; ++type)
            for (const AxisData* axis : axes[type])
                if (axis->pLine && axis->pLine->nAdjusted != 0) {
                    recordCorrections = true;
                    break;
                }
    // Computed once before drawing, so that the records of one grid share the same reference
    // point.
    const AcGePoint3d reference = recordCorrections ? ReferencePoint(axes) : AcGePoint3d::kOrigin;
    for (AxisData* axis : axes[AXIS_LINE_HORIZONTAL])
        DrawAxisData(axis, role::kHorizontalStart | role::kHorizontalEnd, reference, recordCorrections, db);
    for (AxisData* axis : axes[AXIS_LINE_VERTICAL])
        DrawAxisData(axis, role::kVerticalStart | role::kVerticalEnd, reference, recordCorrections, db);
    for (AxisData* axis : axes[AXIS_LINE_OBLIQUE])
        DrawAxisData(axis, 0, reference, recordCorrections, db);
    for (AxisData* axis : axes[AXIS_LINE_ARC])
        DrawArcAxisData(axis, db);
    // Bubbles without a line have only a start symbol to draw, and it goes in under its own name
    // instead of an axis name.
    for (AxisData* axis : axes[AXIS_LINE_NONE]) {
        axis->strGroup = strAxisGroup;
        if (axis->pStartSymbol)
            DrawAxisSymbol(axis->pStartSymbol, strAxisGroup, 0, axis->pStartSymbol->strName, db);
    }
}

void CDrawAxis::DrawAxisData(AxisData* axis, int axisRole, const AcGePoint3d& reference,
                             bool recordCorrections, AcDbDatabase* db) {
    if (!axis || !axis->pLine)
        return;
    int startRole = 0, endRole = 0;
    BubbleRoles(axisRole, startRole, endRole);
    const Adesk::UInt16 colour = AxisColour(*axis);
    auto* line = new AcDbLine(axis->pLine->ptStart, axis->pLine->ptEnd);
    line->setColorIndex(colour);
    axis->strGroup = strAxisGroup;
    AcDbObjectId id;
    Append(line, id, axis->strGroup, axisRole | role::kAxis, axis->strName, axis->strName, 0, db);
    // Append clears the id when the model refuses the line, so this test keeps the record from
    // being written to nothing. The bubbles are drawn in either case.
    if (recordCorrections && id.isValid())
        SaveAdjustAxisData(axis, id, reference);
    // The colouring has to come before DrawAxisSymbol, which takes the circle and text out of the
    // symbol.
    ColourBubble(axis->pStartSymbol, colour);
    DrawAxisSymbol(axis->pStartSymbol, axis->strGroup, startRole, axis->strName, db);
    ColourBubble(axis->pEndSymbol, colour);
    DrawAxisSymbol(axis->pEndSymbol, axis->strGroup, endRole, axis->strName, db);
}

void CDrawAxis::DrawArcAxisData(AxisData* axis, AcDbDatabase* db) {
    if (!axis || !axis->pLine)
        return;
    const AcGeCircArc3d& arc = axis->pLine->arc;
    const AcGePoint3d centre(arc.center().x, arc.center().y, 0);
    // A drawing's arc runs counter-clockwise from its start angle, taken
    // from the x axis; a clockwise arc is the same arc from its other end.
    AcGePoint3d from = arc.startPoint(), to = arc.endPoint();
    // A clockwise arc from 90 to 0 degrees has its normal pointing down; after the swap it is
    // drawn from 0 to 90, which covers the same quarter. Without the swap the other three quarters
    // would be drawn.
    if (arc.normal().z < 0)
        std::swap(from, to);
    const Adesk::UInt16 colour = axis->bNameConflict ? 1 : 256;
    auto* drawn =
        new AcDbArc(centre, arc.radius(), PlanAngle(from - arc.center()), PlanAngle(to - arc.center()));
    drawn->setColorIndex(colour);
    axis->strGroup = strAxisGroup;
    AcDbObjectId id;
    Append(drawn, id, axis->strGroup, role::kArcAxis | role::kAxis, axis->strName, axis->strName, 0, db);
    ColourBubble(axis->pStartSymbol, colour);
    DrawAxisSymbol(axis->pStartSymbol, axis->strGroup, 0, axis->strName, db);
    ColourBubble(axis->pEndSymbol, colour);
    DrawAxisSymbol(axis->pEndSymbol, axis->strGroup, 0, axis->strName, db);
}

// Hands the parts of a bubble over to the drawing, flattened to z 0. The symbol loses its circle
// and text on the way, so drawing it a second time would add neither of them again.
void CDrawAxis::DrawAxisSymbol(AxisSymbolData* symbol, const CString& group, int symbolRole,
                               const CString& name, AcDbDatabase* db) {
    if (!symbol)
        return;
    AcDbObjectId id;
    if (AcDbCircle* circle = symbol->pCircle) {
        const AcGePoint3d c = circle->center();
        circle->setCenter(AcGePoint3d(c.x, c.y, 0));
        // Either way the record lets go of it: the drawing holds it, or it is gone.
        symbol->pCircle = nullptr;
        Append(circle, id, group, symbolRole | role::kCircle, name, name, 1, db);
    }
    if (AcDbText* text = symbol->pText) {
        const AcGePoint3d p = text->position(), a = text->alignmentPoint();
        text->setPosition(AcGePoint3d(p.x, p.y, 0));
        // Position and alignment point are both flattened, as either may determine where the text
        // stands, depending on its justification.
        text->setAlignmentPoint(AcGePoint3d(a.x, a.y, 0));
        text->setColorIndex(0);
        symbol->pText = nullptr;
        Append(text, id, group, symbolRole | role::kText, name, name, 1, db);
    }
    if (!symbol->edgeLead.IsNull())
        if (AcDbCurve* lead = symbol->edgeLead.CreateCurve())
            Append(lead, id, group, symbolRole | role::kLeadLine, name, name, 1, db);
}

void CDrawAxis::DrawDimension(const KxArray<DimensionData*>* dims, AcDbDatabase* db) {
    GetCurDimStyleId(db);
    for (const DimensionData* dim : dims[DIMENSION_ALONG_Y])
        if (!dim->arrAxisA.isEmpty() && !dim->arrAxisB.isEmpty())
            DrawDimension(dim, role::kHorizontalStart | role::kHorizontalEnd | role::kDimension, db);
    for (const DimensionData* dim : dims[DIMENSION_ALONG_X])
        if (!dim->arrAxisA.isEmpty() && !dim->arrAxisB.isEmpty())
            DrawDimension(
                dim, (dim->bNearStart ? role::kVerticalStart : role::kVerticalEnd) | role::kDimension, db);
    for (const DimensionData* dim : dims[DIMENSION_OTHER])
        if (!dim->arrAxisA.isEmpty() && !dim->arrAxisB.isEmpty())
            DrawDimension(dim, role::kObliqueDimension, db);
}

void CDrawAxis::DrawDimension(const DimensionData* dim, int dimRole, AcDbDatabase* db) {
    // Append takes over or deletes what it is given, so the record's own clone is cloned again and
    // stays with the record. Without one, the copy is made from the dimension in the drawing.
    AcDbEntity* copy = dim->pDimension ? static_cast<AcDbEntity*>(dim->pDimension->clone())
                                       : CEntityOper::CloneAcDbEntity(dim->idDim);
    if (!copy)
        return;
    // Colour 1 marks a dimension whose text disagrees with its measurement, as found when the
    // record was made.
    copy->setColorIndex(dim->bValueOk ? 256 : 1);
    const AxisData* a = dim->arrAxisA[0];
    const AxisData* b = dim->arrAxisB[0];
    AcDbObjectId id;
    Append(copy, id, a->strGroup, dimRole, a->strName, b->strName, 1, db);
}

void CDrawAxis::GetCurDimStyleId(AcDbDatabase* db) {
    idDimStyle = db ? db->dimstyle() : AcDbObjectId();
}

// The one way into the axis model. After the call the caller must not touch the entity, whatever
// the result: it has been closed or deleted. Success adds the id to arrObjId, while a refusal
// leaves a null id and a message.
bool CDrawAxis::Append(AcDbEntity* entity, AcDbObjectId& id, const CString& group, int entityRole,
                       const CString& name1, const CString& name2, int libInt, AcDbDatabase* db) {
    CAxisModelExport model;
    if (model.AppendAxisObj(entity, id, group, entityRole, name1, name2, libInt, db)) {
        entity->close();
        arrObjId.append(id);
        return true;
    }
    // A refused entity that the model took out again belongs to the drawing
    // (erased); one it never took is still ours.
    if (entity->objectId().isNull())
        delete entity;
    else
        entity->close();
    id.setNull();
    KXERROR::PrintInfo(CString(kx::Format(L"轴网对象未能加入轴网模型（角色 0x%04X）：", entityRole)) + name1,
                       1001);
    return false;
}

bool CDrawAxis::SaveAdjustAxisData(const AxisData* axis, AcDbObjectId id, const AcGePoint3d& reference) {
    if (!axis || !axis->pLine)
        return false;
    AcDbDatabase* db = KxFun::ent::GetDbFromId(id);
    // Extended data is accepted only under an application name registered in the same database, so
    // the registration has to come before setXData.
    if (!db || !KxFun::dat::RegAppName(CAxisData::s_strAxisAdjustAppName, db))
        return false;
    CKxAcDbOpenAction open;
    AcDbObject* line = nullptr;
    // Append has closed the line, so it must be opened again, this time for writing.
    if (open.OpenObject(line, id, AcDb::kForWrite, false, L".\\Axis\\DrawAxis", __LINE__) != Acad::eOk)
        return false;
    const kx::RbPtr record(kx::axis::BuildAdjustXData(*axis->pLine, reference));
    return record && line->setXData(record.get()) == Acad::eOk;
}

// Finishes a conversion and has to follow the drawing, because the move reaches only what is
// already in the database. Nothing happens if the project already has an axis. The floor id is
// stored even when no move was needed; a floorId of zero or less stands for the current floor.
void CDrawAxis::EndDrawAxis(const KxArray<AxisData*>* axes, AcDbDatabase* db, int floorId) {
    if (CProjectAccess_ProjectInfoTable::CheckProject_HasAxis())
        return;
    // A run that drew no axis is no first conversion: the next one still moves.
    bool any = false;
    for (int type = 0; type < kAxisListCount && !any; ++type)
        any = !axes[type].isEmpty();
    if (!any)
        return;
    AcGePoint3d centre;
    if (GetCentIntersectPoint(axes, centre))
        MoveAllEntity(centre, db);
    CProjectAccess_ProjectInfoTable::SetProject_FirstAxisFloorID(
        floorId > 0 ? floorId : CVNComponentManager::Instance()->GetCurFloorID());
}

void CDrawAxis::GetObjIDArr(AcArray<AcDbObjectId>& ids) const {
    // The ids are added behind whatever the caller's list already holds.
    for (const AcDbObjectId& id : arrObjId)
        ids.append(id);
}

bool CDrawAxis::GetCentIntersectPoint(const KxArray<AxisData*>* axes, AcGePoint3d& point) {
    return GetNearestCentIntersectPoint(axes, point);
}

// Collects the straight axes that carry a bubble, together with the box around them. Lines without
// a bubble do not influence where the middle of the grid lies. The LineExtent objects are
// allocated here and belong to the caller, who must delete them.
void CDrawAxis::GetLineExtentPtrs(const KxArray<AxisData*>* axes, KxArray<LineExtent*>& lines,
                                  AcDbExtents& box) {
    for (int type : {AXIS_LINE_HORIZONTAL, AXIS_LINE_VERTICAL, AXIS_LINE_OBLIQUE})
        for (const AxisData* axis : axes[type]) {
            if (!axis->pLine || !axis->HasSymbol())
                continue;
            auto* line = new LineExtent;
            line->seg.set(axis->pLine->ptStart, axis->pLine->ptEnd);
            line->extents.addPoint(axis->pLine->ptStart);
            line->extents.addPoint(axis->pLine->ptEnd);
            box.addExt(line->extents);
            lines.append(line);
        }
}

bool CDrawAxis::GetNearestCentIntersectPoint(const KxArray<AxisData*>* axes, AcGePoint3d& point) {
    KxArray<LineExtent*> lines;
    AcDbExtents box;
    GetLineExtentPtrs(axes, lines, box);
    // Without a line the box was never filled, so its corners must not be read.
    if (lines.isEmpty())
        return false;
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    // A grid whose box contains or touches the origin counts as well placed and is not moved: x
    // from -100 to 5000 with y from -200 to 3000 returns false.
    if (lo.x <= 0 && hi.x >= 0 && lo.y <= 0 && hi.y >= 0) {
        lines.DeleteAll();
        return false;
    }
    const AcGePoint3d middle((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
    // The crossings in pair order; the first of equally near ones wins.
    bool found = false;
    double best = 0;
    // Starting from the middle gives a usable point even if no two lines cross; the function then
    // still returns true.
    AcGePoint3d nearest = middle;
    for (int i = 0; i < lines.length(); ++i)
        for (int j = i + 1; j < lines.length(); ++j) {
            // Pairs whose boxes lie apart cannot cross, which spares the exact test for many
            // parallel axes.
            if (CGeoBasicCalc::IsOutExtents3d(lines[i]->extents, lines[j]->extents, 0.1))
                continue;
            AcGePoint3d crossing;
            if (!lines[i]->seg.intersectWith(lines[j]->seg, crossing))
                continue;
            // Nearness is the sum of the x and y distances, not the straight one. Around the
            // middle (50, 50) the crossing (50, 75) at 25 beats (65, 65) at 30, although the
            // latter is closer in a straight line.
            const double d = std::fabs(crossing.x - middle.x) + std::fabs(crossing.y - middle.y);
            if (!found || d < best) {
                found = true;
                best = d;
                nearest = crossing;
            }
        }
    lines.DeleteAll();
    point = nearest;
    return true;
}

void CDrawAxis::MoveAllEntity(const AcGePoint3d& point, AcDbDatabase* db) {
    if (!db)
        db = acdbHostApplicationServices()->workingDatabase();
    int notMoved = 0;
    // The shift is the negative of the point: a crossing at (12000, 8000) moves the drawing by
    // (-12000, -8000), which puts that crossing at the origin.
    DwgAct::TransformDwg(AcGeMatrix3d::translation(AcGePoint3d::kOrigin - point), db, &notMoved);
    if (notMoved > 0)
        kx::ed::Print(kx::Format(L"\n有 %d 个对象无法随图纸移动，仍在原处。", notMoved));
    // The view belongs to the working database, so zooming would be pointless for another one. A
    // null db has been replaced above and therefore zooms too.
    if (db == acdbHostApplicationServices()->workingDatabase())
        KxFun::cad::ZoomCmdE();
}
