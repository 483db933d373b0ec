// CLineArcAction: the straight and circular edges of whatever a drawing
// holds, as drawing entities or as plan values.

#include "geometry/LineArcAction.h"

#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSolid.h"
#include "db/AcDbSpline.h"
#include "geometry/ArcGeAction.h"
#include "geometry/LineGeAction.h"
#include "geometry/OpenForRead.h"
#include "geometry/TransToPolyline.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/EntityOper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A circle drawn as an ellipse: its radius ratio is this close to 1.
constexpr double kCircularRatio = 0.000001;
// Closing tolerance of the outline option.
constexpr double kOutlineCloseTol = 10.0;
constexpr double kArcCentreTol = 1.0;
constexpr double kArcGap = 10.0;

// The plan direction of a vector, counter-clockwise from +X, in [0, 2pi).
double PlanAngle(const AcGeVector3d& v) {
    const double a = std::atan2(v.y, v.x);
    return a < 0 ? a + kTwoPi : a;
}

void MergeInPlace(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs) {
    CLineGeAction::UniteGeLineSeg(segs);
    CArcGeAction::UniteArc(arcs, kArcCentreTol, kArcGap);
}

// The merges with the removed positions, taken out of the parallel lists too.
void MergeInPlace(KxArray<AcGeLineSeg3d*>& segs, AcArray<AcDbObjectId>& segIds, KxArray<AcGeCircArc3d*>& arcs,
                  AcArray<AcDbObjectId>& arcIds) {
    AcArray<int> removed;
    CLineGeAction::UniteGeLineSegV2(segs, removed);
    for (int at : removed)
        if (at >= 0 && at < segIds.length())
            segIds.removeAt(at);
    removed.removeAll();
    CArcGeAction::UniteArcV2(arcs, removed, kArcCentreTol, kArcGap);
    for (int at : removed)
        if (at >= 0 && at < arcIds.length())
            arcIds.removeAt(at);
}

// Pieces made here into plan values, appended to the work arrays; the
// pieces are deleted.
void ConvertPieces(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs, KxArray<AcDbLine*>& lines,
                   KxArray<AcDbArc*>& dbArcs) {
    CLineGeAction::DbLine2GeLine(segs, lines);
    CArcGeAction::DbArc2Ge(arcs, dbArcs);
    lines.DeleteAll();
    dbArcs.DeleteAll();
}

// The same, merged among themselves when asked, then appended to the outputs.
void AppendPieces(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs, KxArray<AcDbLine*>& lines,
                  KxArray<AcDbArc*>& dbArcs, bool merge) {
    KxArray<AcGeLineSeg3d*> workSegs;
    KxArray<AcGeCircArc3d*> workArcs;
    ConvertPieces(workSegs, workArcs, lines, dbArcs);
    if (merge)
        MergeInPlace(workSegs, workArcs);
    segs.append(workSegs);
    arcs.append(workArcs);
}

// Collects the entities opened from a list of ids of every class, and what
// the whole-selection collectors make of them, and releases it all.
struct Gathered {
    KxArray<AcDbEntity*> opened;
    KxArray<AcDbLine*> lines;
    KxArray<AcDbArc*> arcs;
    KxArray<AcDbPolyline*> polylines;
    KxArray<AcDbHatch*> hatches;
    KxArray<AcDbSolid*> solids;
    KxArray<AcDbRegion*> regions;
    KxArray<AcDbBlockReference*> references;
    // The line and arc parts of other kinds, which follow the plain lines
    // and arcs.
    KxArray<AcDbLine*> explodedLines;
    KxArray<AcDbArc*> explodedArcs;
    // Made here and deleted at the end.
    KxArray<AcDbEntity*> made;

    ~Gathered() {
        made.DeleteAll();
        for (AcDbEntity* e : opened)
            e->close();
    }
};

struct Options {
    bool polylines, blocks, outlines, merge, otherKinds, withIds;
};

struct CircleOutputs {
    KxArray<AcDbCircle*>& circles;
    AcArray<AcDbObjectId>* circleIds;
    KxArray<AcDbEllipse*>& ellipses;
    AcArray<AcDbObjectId>* ellipseIds;
};

void Sort(Gathered& g, const AcArray<AcDbObjectId>& ids, const Options& o, CircleOutputs* round) {
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (!id.isValid() || acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk || !e)
            continue;
        g.opened.append(e);
        if (AcDbLine* line = AcDbLine::cast(e)) {
            g.lines.append(line);
        } else if (AcDbArc* arc = AcDbArc::cast(e)) {
            g.arcs.append(arc);
        } else if (AcDbPolyline* pline = AcDbPolyline::cast(e)) {
            if (o.polylines)
                g.polylines.append(pline);
        } else if (AcDbHatch* hatch = AcDbHatch::cast(e)) {
            g.hatches.append(hatch);
        } else if (AcDbSolid* solid = AcDbSolid::cast(e)) {
            g.solids.append(solid);
        } else if (AcDbRegion* region = AcDbRegion::cast(e)) {
            g.regions.append(region);
        } else if (AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
            g.references.append(ref);
        } else if (e->isKindOf(AcDbDimension::desc())) {
            continue;
        } else if (round && e->isKindOf(AcDbCircle::desc())) {
            // Copies the caller owns: the opened circle is closed before the
            // call returns.
            round->circles.append(static_cast<AcDbCircle*>(e->clone()));
            if (round->circleIds)
                round->circleIds->append(id);
        } else if (round && e->isKindOf(AcDbEllipse::desc())) {
            round->ellipses.append(static_cast<AcDbEllipse*>(e->clone()));
            if (round->ellipseIds)
                round->ellipseIds->append(id);
        } else if (const AcDbSpline* spline = AcDbSpline::cast(e)) {
            if (!o.polylines)
                continue;
            AcDbCurve* curve = nullptr;
            if (spline->toPolyline(curve, 10, 10000) != Acad::eOk || !curve)
                continue;
            if (AcDbPolyline* made = AcDbPolyline::cast(curve)) {
                g.made.append(made);
                g.polylines.append(made);
            } else {
                delete curve;
            }
        } else if (o.otherKinds) {
            KxArray<AcDbEntity*> parts;
            CRecogniseSelSet::ExplodeGetEntity(parts, e, AcDbLine::desc());
            CRecogniseSelSet::ExplodeGetEntity(parts, e, AcDbArc::desc());
            for (AcDbEntity* part : parts) {
                g.made.append(part);
                if (AcDbLine* line = AcDbLine::cast(part))
                    g.explodedLines.append(line);
                else if (AcDbArc* arc = AcDbArc::cast(part))
                    g.explodedArcs.append(arc);
            }
        }
    }
    g.lines.append(g.explodedLines);
    g.arcs.append(g.explodedArcs);
}

// Each polyline with a closed outline is replaced by it; the outlines of
// hatches, solids and regions follow.
void ReplaceByOutlines(Gathered& g) {
    KxArray<AcDbPolyline*> kept, outlines;
    for (AcDbPolyline* pline : g.polylines) {
        if (AcDbPolyline* outline = CTransToPolyline::Create(pline, kOutlineCloseTol))
            outlines.append(outline);
        else
            kept.append(pline);
    }
    CTransToPolyline::Create(outlines, g.hatches);
    CTransToPolyline::Create(outlines, g.solids);
    CTransToPolyline::Create(outlines, g.regions);
    for (AcDbPolyline* o : outlines)
        g.made.append(o);
    kept.append(outlines);
    g.polylines = kept;
}

void CollectAll(KxArray<AcGeLineSeg3d*>& segs, AcArray<AcDbObjectId>* segIds, KxArray<AcGeCircArc3d*>& arcs,
                AcArray<AcDbObjectId>* arcIds, const AcArray<AcDbObjectId>& ids, const Options& o,
                CircleOutputs* round) {
    Gathered g;
    Sort(g, ids, o, round);
    // Blocks and outlines of the circle form only where no line or arc is found.
    const bool shapes = !round || (g.lines.isEmpty() && g.arcs.isEmpty());
    if (o.outlines && shapes)
        ReplaceByOutlines(g);
    if (o.blocks && shapes)
        CLineArcAction::ExplodeGetLineArc(segs, arcs, g.references, o.merge);
    if (o.withIds && segIds && arcIds)
        CLineArcAction::GetLineArcV2(segs, *segIds, arcs, *arcIds, g.lines, g.arcs, g.polylines, o.merge);
    else
        CLineArcAction::GetLineArc(segs, arcs, g.lines, g.arcs, g.polylines, o.merge);
}

} // namespace

// ---------------------------------------------------------------------------
// Drawing entities.

namespace {
// The blocks whose references are being exploded, outermost first. A block
// that holds a reference to itself, directly or through another (a drawing
// put together in code can), is exploded once on each path and not for ever.
thread_local std::vector<AcDbObjectId> tBlockPath;

class BlockOnPath {
public:
    explicit BlockOnPath(const AcDbEntity* entity) {
        const AcDbBlockReference* ref = AcDbBlockReference::cast(entity);
        if (!ref)
            return;
        const AcDbObjectId block = ref->blockTableRecord();
        if (std::find(tBlockPath.begin(), tBlockPath.end(), block) != tBlockPath.end()) {
            m_repeat = true;
            return;
        }
        tBlockPath.push_back(block);
        m_pushed = true;
    }
    ~BlockOnPath() {
        if (m_pushed)
            tBlockPath.pop_back();
    }
    BlockOnPath(const BlockOnPath&) = delete;
    BlockOnPath& operator=(const BlockOnPath&) = delete;
    bool Repeat() const { return m_repeat; }

private:
    bool m_pushed = false;
    bool m_repeat = false;
};
} // namespace

void CLineArcAction::ExplodeGetLineArc(KxArray<AcDbLine*>& lines, KxArray<AcDbArc*>& arcs,
                                       const AcDbEntity* entity) {
    if (!entity)
        return;
    const BlockOnPath onPath(entity);
    if (onPath.Repeat())
        return;
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        lines.append(new AcDbLine(line->startPoint(), line->endPoint()));
        return;
    }
    if (const AcDbArc* arc = AcDbArc::cast(entity)) {
        arcs.append(static_cast<AcDbArc*>(arc->clone()));
        return;
    }
    if (entity->isKindOf(AcDbDimension::desc()))
        return;
    AcDbVoidPtrArray pieces;
    if (entity->explode(pieces) != Acad::eOk) {
        for (void* p : pieces)
            delete static_cast<AcDbEntity*>(p);
        return;
    }
    for (void* p : pieces) {
        auto* piece = static_cast<AcDbEntity*>(p);
        if (AcDbLine* line = AcDbLine::cast(piece)) {
            lines.append(line);
        } else if (AcDbArc* arc = AcDbArc::cast(piece)) {
            arcs.append(arc);
        } else if (AcDbPolyline* pline = AcDbPolyline::cast(piece)) {
            AcDbVoidPtrArray parts;
            pline->explode(parts);
            for (void* q : parts) {
                auto* part = static_cast<AcDbEntity*>(q);
                if (AcDbArc* arc = AcDbArc::cast(part))
                    arcs.append(arc);
                else if (AcDbLine* line = AcDbLine::cast(part))
                    lines.append(line);
                else
                    delete part;
            }
            delete pline;
        } else if (AcDbEllipse* ellipse = AcDbEllipse::cast(piece)) {
            if (std::fabs(ellipse->radiusRatio() - 1.0) < kCircularRatio) {
                const double r = PlanAngle(ellipse->majorAxis());
                const bool up = ellipse->normal().z > 0;
                const double from = up ? r + ellipse->startAngle() : r - ellipse->endAngle();
                const double to = up ? r + ellipse->endAngle() : r - ellipse->startAngle();
                arcs.append(new AcDbArc(ellipse->center(), ellipse->majorRadius(), from, to));
            }
            delete ellipse;
        } else {
            ExplodeGetLineArc(lines, arcs, piece);
            delete piece;
        }
    }
}

void CLineArcAction::ExplodeGetLineArc(KxArray<AcDbLine*>& lines, KxArray<AcDbArc*>& arcs, AcDbObjectId id) {
    kx::ForEachOpenForRead<AcDbEntity>(AcArray<AcDbObjectId>{id},
                                       [&](const AcDbEntity* e) { ExplodeGetLineArc(lines, arcs, e); });
}

void CLineArcAction::ExplodeGetLineArc(KxArray<AcDbLine*>& lines, KxArray<AcDbArc*>& arcs,
                                       const AcArray<AcDbObjectId>& ids) {
    kx::ForEachOpenForRead<AcDbEntity>(ids, [&](const AcDbEntity* e) { ExplodeGetLineArc(lines, arcs, e); });
}

void CLineArcAction::GetLineArc(KxArray<AcDbLine*>& lines, KxArray<AcDbArc*>& arcs,
                                const CRecogniseSelSet* selSet, bool polylines, bool blocks) {
    if (!selSet)
        return;
    AcArray<AcDbObjectId> ids;
    selSet->SelLine(ids);
    kx::ForEachOpenForRead<AcDbLine>(
        ids, [&](const AcDbLine* l) { lines.append(static_cast<AcDbLine*>(l->clone())); });
    ids.removeAll();
    selSet->SelArc(ids);
    kx::ForEachOpenForRead<AcDbArc>(
        ids, [&](const AcDbArc* a) { arcs.append(static_cast<AcDbArc*>(a->clone())); });
    if (polylines) {
        ids.removeAll();
        selSet->SelPolyline(ids);
        kx::ForEachOpenForRead<AcDbPolyline>(
            ids, [&](const AcDbPolyline* p) { CEntityOper::BreakPolyline(p, lines, arcs); });
    }
    if (blocks) {
        ids.removeAll();
        selSet->SelBlock(ids, CString());
        ExplodeGetLineArc(lines, arcs, ids);
    }
}

// ---------------------------------------------------------------------------
// Plan values.

void CLineArcAction::GetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                const KxArray<AcDbLine*>& lines, const KxArray<AcDbArc*>& arcsIn,
                                const KxArray<AcDbPolyline*>& polylines, bool merge) {
    KxArray<AcGeLineSeg3d*> workSegs;
    KxArray<AcGeCircArc3d*> workArcs;
    CLineGeAction::DbLine2GeLine(workSegs, lines);
    CArcGeAction::DbArc2Ge(workArcs, arcsIn);
    KxArray<AcDbLine*> pieceLines;
    KxArray<AcDbArc*> pieceArcs;
    CEntityOper::BreakPolyline(polylines, pieceLines, pieceArcs);
    ConvertPieces(workSegs, workArcs, pieceLines, pieceArcs);
    if (merge)
        MergeInPlace(workSegs, workArcs);
    segs.append(workSegs);
    arcs.append(workArcs);
}

void CLineArcAction::GetLineArcV2(KxArray<AcGeLineSeg3d*>& segs, AcArray<AcDbObjectId>& segIds,
                                  KxArray<AcGeCircArc3d*>& arcs, AcArray<AcDbObjectId>& arcIds,
                                  const KxArray<AcDbLine*>& lines, const KxArray<AcDbArc*>& arcsIn,
                                  const KxArray<AcDbPolyline*>& polylines, bool merge) {
    KxArray<AcGeLineSeg3d*> workSegs;
    KxArray<AcGeCircArc3d*> workArcs;
    CLineGeAction::DbLine2GeLine(workSegs, lines);
    CArcGeAction::DbArc2Ge(workArcs, arcsIn);
    AcArray<AcDbObjectId> workSegIds, workArcIds;
    GetObjIds(workSegIds, lines);
    GetObjIds(workArcIds, arcsIn);
    for (const AcDbPolyline* pline : polylines) {
        if (!pline)
            continue;
        KxArray<AcDbLine*> pieceLines;
        KxArray<AcDbArc*> pieceArcs;
        CEntityOper::BreakPolyline(pline, pieceLines, pieceArcs);
        const AcDbObjectId id = pline->objectId();
        for (int i = 0; i < pieceLines.length(); ++i)
            workSegIds.append(id);
        for (int i = 0; i < pieceArcs.length(); ++i)
            workArcIds.append(id);
        ConvertPieces(workSegs, workArcs, pieceLines, pieceArcs);
    }
    if (merge)
        MergeInPlace(workSegs, workSegIds, workArcs, workArcIds);
    segs.append(workSegs);
    arcs.append(workArcs);
    segIds.append(workSegIds);
    arcIds.append(workArcIds);
}

void CLineArcAction::GetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                const AcArray<AcDbObjectId>& lineIds, const AcArray<AcDbObjectId>& arcIds,
                                const AcArray<AcDbObjectId>& polylineIds, bool merge) {
    KxArray<AcDbLine*> lines;
    KxArray<AcDbArc*> dbArcs;
    KxArray<AcDbPolyline*> plines;
    lines.OpenIds(lineIds);
    dbArcs.OpenIds(arcIds);
    plines.OpenIds(polylineIds);
    GetLineArc(segs, arcs, lines, dbArcs, plines, merge);
    lines.CloseAll();
    dbArcs.CloseAll();
    plines.CloseAll();
}

void CLineArcAction::GetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                const CRecogniseSelSet* selSet, bool polylines, bool blocks, bool merge) {
    if (!selSet)
        return;
    AcArray<AcDbObjectId> lineIds, arcIds, plineIds;
    selSet->SelLine(lineIds);
    selSet->SelArc(arcIds);
    if (polylines)
        selSet->SelPolyline(plineIds);
    GetLineArc(segs, arcs, lineIds, arcIds, plineIds, merge);
    if (blocks) {
        AcArray<AcDbObjectId> refs;
        selSet->SelBlock(refs, CString());
        ExplodeGetLineArc(segs, arcs, refs, merge);
    }
}

void CLineArcAction::ExplodeGetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                       const AcDbEntity* entity, bool merge) {
    KxArray<AcDbLine*> lines;
    KxArray<AcDbArc*> dbArcs;
    ExplodeGetLineArc(lines, dbArcs, entity);
    AppendPieces(segs, arcs, lines, dbArcs, merge);
}

void CLineArcAction::ExplodeGetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                       AcDbObjectId id, bool merge) {
    kx::ForEachOpenForRead<AcDbEntity>(AcArray<AcDbObjectId>{id},
                                       [&](const AcDbEntity* e) { ExplodeGetLineArc(segs, arcs, e, merge); });
}

void CLineArcAction::ExplodeGetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                       const AcArray<AcDbObjectId>& ids, bool merge) {
    KxArray<AcDbLine*> lines;
    KxArray<AcDbArc*> dbArcs;
    ExplodeGetLineArc(lines, dbArcs, ids);
    AppendPieces(segs, arcs, lines, dbArcs, merge);
}

namespace {
template <class Entities>
void ExplodeEach(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs, const Entities& entities,
                 bool merge) {
    for (const AcDbEntity* e : entities)
        CLineArcAction::ExplodeGetLineArc(segs, arcs, e, false);
    if (merge)
        MergeInPlace(segs, arcs);
}
} // namespace

void CLineArcAction::ExplodeGetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                       const KxArray<AcDbBlockReference*>& references, bool merge) {
    ExplodeEach(segs, arcs, references, merge);
}

void CLineArcAction::ExplodeGetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                       const KxArray<AcDbEntity*>& entities, bool merge) {
    ExplodeEach(segs, arcs, entities, merge);
}

void CLineArcAction::ExplodeGetLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                       const KxArray<const AcDbEntity*>& entities, bool merge) {
    ExplodeEach(segs, arcs, entities, merge);
}

// ---------------------------------------------------------------------------
// Whole selections.

void CLineArcAction::GetAllLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                   const CRecogniseSelSet* selSet, bool polylines, bool blocks, bool outlines,
                                   bool merge, bool otherKinds) {
    if (!selSet)
        return;
    AcArray<AcDbObjectId> ids;
    selSet->SelAnyEntitys(ids, CString());
    GetAllLineArc(segs, arcs, ids, polylines, blocks, outlines, merge, otherKinds);
}

void CLineArcAction::GetAllLineArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                   const AcArray<AcDbObjectId>& ids, bool polylines, bool blocks,
                                   bool outlines, bool merge, bool otherKinds) {
    AcArray<AcDbObjectId> segIds, arcIds;
    GetAllLineArcV2(segs, segIds, arcs, arcIds, ids, polylines, blocks, outlines, merge, otherKinds, false);
}

void CLineArcAction::GetAllLineArcV2(KxArray<AcGeLineSeg3d*>& segs, AcArray<AcDbObjectId>& segIds,
                                     KxArray<AcGeCircArc3d*>& arcs, AcArray<AcDbObjectId>& arcIds,
                                     const AcArray<AcDbObjectId>& ids, bool polylines, bool blocks,
                                     bool outlines, bool merge, bool otherKinds, bool withIds) {
    CollectAll(segs, &segIds, arcs, &arcIds, ids, {polylines, blocks, outlines, merge, otherKinds, withIds},
               nullptr);
}

void CLineArcAction::GetAllLineCircleArc(KxArray<AcGeLineSeg3d*>& segs, KxArray<AcGeCircArc3d*>& arcs,
                                         KxArray<AcDbCircle*>& circles, KxArray<AcDbEllipse*>& ellipses,
                                         const AcArray<AcDbObjectId>& ids, bool polylines, bool blocks,
                                         bool outlines, bool merge, bool otherKinds) {
    CircleOutputs round{circles, nullptr, ellipses, nullptr};
    CollectAll(segs, nullptr, arcs, nullptr, ids, {polylines, blocks, outlines, merge, otherKinds, false},
               &round);
}

void CLineArcAction::GetAllLineCircleArcV2(KxArray<AcGeLineSeg3d*>& segs, AcArray<AcDbObjectId>& segIds,
                                           KxArray<AcGeCircArc3d*>& arcs, AcArray<AcDbObjectId>& arcIds,
                                           KxArray<AcDbCircle*>& circles, AcArray<AcDbObjectId>& circleIds,
                                           KxArray<AcDbEllipse*>& ellipses, AcArray<AcDbObjectId>& ellipseIds,
                                           const AcArray<AcDbObjectId>& ids, bool polylines, bool blocks,
                                           bool outlines, bool merge, bool otherKinds, bool withIds) {
    CircleOutputs round{circles, withIds ? &circleIds : nullptr, ellipses, withIds ? &ellipseIds : nullptr};
    CollectAll(segs, &segIds, arcs, &arcIds, ids, {polylines, blocks, outlines, merge, otherKinds, withIds},
               &round);
}

void CLineArcAction::GetObjIds(AcArray<AcDbObjectId>& ids, const KxArray<AcDbLine*>& lines) {
    for (const AcDbLine* l : lines)
        if (l)
            ids.append(l->objectId().isNull() ? l->layerId() : l->objectId());
}

void CLineArcAction::GetObjIds(AcArray<AcDbObjectId>& ids, const KxArray<AcDbArc*>& arcs) {
    for (const AcDbArc* a : arcs)
        if (a)
            ids.append(a->objectId().isNull() ? a->layerId() : a->objectId());
}
