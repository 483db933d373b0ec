/*
 * Turns drawing entities into closed column outlines, with one converter per kind of entity.
 * Recognise selects ids, RecogniseFromIds opens them, and the RecogniseFromEnts of the converter
 * does the work, so entities already in memory can enter at that last step. The block converter
 * explodes its references and runs the other converters on the pieces. Outlines added to the
 * caller's list become the caller's to delete, while rejected outlines and temporary pieces are
 * deleted here. Ranges have to be set before recognition, because the converters read them as they
 * run.
 */
#include "columns/PillarTrans.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSolid.h"
#include "geometry/BoxIndex.h"
#include "services/RecogniseSelSet.h"
#include "suite/ProjectDbLib/ProjectDb.h"

namespace {

// The caller must look at ok before using the area: a missing outline, a failed call and an
// infinite or NaN result all clear it.
double AreaOf(const AcDbPolyline* outline, bool& ok) {
    double area = 0;
    ok = outline && outline->getArea(area) == Acad::eOk && std::isfinite(area);
    return area;
}

// The entities of an explode result that are of the kinds the loop search
// takes; the others are deleted.
void TakePieces(AcDbVoidPtrArray& pieces, KxArray<AcDbEntity*>& created, KxArray<AcDbPolyline*>* polylines,
                KxArray<AcDbLine*>& lines, KxArray<AcDbArc*>& arcs) {
    for (void* p : pieces) {
        auto* entity = static_cast<AcDbEntity*>(p);
        if (AcDbLine* line = AcDbLine::cast(entity)) {
            lines.append(line);
        } else if (AcDbArc* arc = AcDbArc::cast(entity)) {
            arcs.append(arc);
        } else if (AcDbPolyline* pline = AcDbPolyline::cast(entity); pline && polylines) {
            polylines->append(pline);
        } else {
            // Without a polylines list, polylines end up here as well and are deleted like any
            // other kind that is not wanted.
            delete entity;
            continue;
        }
        // The kept pieces are listed twice: by kind for the search, and in created, which is the
        // list that later deletes them.
        created.append(entity);
    }
    // Each piece is now either in created or deleted, so the array must not keep pointers to them.
    pieces.removeAll();
}

} // namespace

// ------------------------------------------------------------ CPillarTransBase

void CPillarTransBase::SetAreaRange(double minArea, double maxArea) {
    m_dMinArea = minArea;
    m_dMaxArea = maxArea;
    m_bAreaRange = true;
}

void CPillarTransBase::SetLengthRange(double minLength, double maxLength) {
    m_dMinLength = minLength;
    m_dMaxLength = maxLength;
    m_bLengthRange = true;
}

void CPillarTransBase::SetMaxEqualLength(double length) {
    m_dMaxEqualLength = length;
}

// Until SetAreaRange has set the flag, any outline fits.
bool CPillarTransBase::IsFit(const AcDbPolyline* outline) const {
    return !m_bAreaRange || CTransToPolyline::IsAreaFit(m_dMinArea, m_dMaxArea, outline);
}

int CPillarTransBase::RecogniseFromVoidEnts(KxArray<AcDbPolyline*>& outlines,
                                            const AcArray<void*>& entities) const {
    // The casts are unchecked, so the array must hold nothing but AcDbEntity pointers or nulls.
    KxArray<AcDbEntity*> typed(entities.length());
    for (void* p : entities)
        typed.append(static_cast<AcDbEntity*>(p));
    return RecogniseFromEnts(outlines, typed);
}

int CPillarTransBase::RecogniseFromIds(KxArray<AcDbPolyline*>& outlines,
                                       const AcArray<AcDbObjectId>& ids) const {
    if (ids.isEmpty())
        return 0;
    KxArray<AcDbEntity*> entities(ids.length());
    entities.OpenIds(ids);
    const int found = RecogniseFromEnts(outlines, entities);
    // The entities are open only while the converter runs; they are closed whatever number of
    // outlines was found.
    entities.CloseAll();
    return found;
}

// Takes over the outlines in found: each goes to the caller's list or is deleted, and found is
// emptied so that no outline has two owners. The result counts only the appended ones.
int CPillarTransBase::AppendFitting(KxArray<AcDbPolyline*>& outlines, KxArray<AcDbPolyline*>& found) const {
    int appended = 0;
    for (AcDbPolyline* outline : found) {
        if (!outline)
            continue;
        if (IsFit(outline)) {
            outlines.append(outline);
            ++appended;
        } else {
            delete outline;
        }
    }
    found.removeAll();
    return appended;
}

// ------------------------------------------------------------ CPillarEntity

template <class T>
int CPillarEntity<T>::Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const {
    AcArray<AcDbObjectId> ids;
    selection.SelAnyEntitys(ids, T::desc());
    return RecogniseFromIds(outlines, ids);
}

template <class T>
int CPillarEntity<T>::RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                                        const KxArray<AcDbEntity*>& entities) const {
    int total = 0;
    for (AcDbEntity* entity : entities) {
        if (!entity || !entity->isKindOf(T::desc()))
            continue;
        // An empty area range could accept nothing, so the conversion is not even started. The
        // range does not change during the loop, so this return comes before any outline was
        // added.
        if (m_bAreaRange && IsEmptyRange(m_dMinArea, m_dMaxArea))
            return 0;
        KxArray<AcDbPolyline*> found;
        CTransToPolyline::CreateFrom(found, entity);
        total += AppendFitting(outlines, found);
    }
    return total;
}

// The template bodies live in this source file, so the kinds used elsewhere have to be
// instantiated here; a further kind needs its own line.
template class CPillarEntity<AcDbSolid>;
template class CPillarEntity<AcDbHatch>;
template class CPillarEntity<AcDbRegion>;

// ------------------------------------------------------------ CCirclePillarTrans

void CCirclePillarTrans::SetAreaRange(double minArea, double maxArea) {
    // For circles the length range holds radii, from area = pi * r * r: an area of about 31416
    // becomes a radius of 100. The area flag is not set by this call; the radius test in
    // RecogniseFromEnts does the filtering.
    CPillarTransBase::SetLengthRange(std::sqrt(minArea / std::numbers::pi),
                                     std::sqrt(maxArea / std::numbers::pi));
}

int CCirclePillarTrans::Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const {
    if (m_bLengthRange && IsEmptyRange(m_dMinLength, m_dMaxLength))
        return 0;
    AcArray<AcDbObjectId> ids;
    selection.SelCircle(ids);
    return RecogniseFromIds(outlines, ids);
}

int CCirclePillarTrans::RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                                          const KxArray<AcDbEntity*>& entities) const {
    std::vector<const AcDbCircle*> circles;
    for (AcDbEntity* entity : entities)
        if (const AcDbCircle* circle = AcDbCircle::cast(entity))
            circles.push_back(circle);
    const int n = static_cast<int>(circles.size());
    // Circles are marked rather than removed, so that the positions in circles, boxes and the
    // index stay the same.
    std::vector<bool> kept(static_cast<std::size_t>(n), true);
    if (n >= 2) {
        const bool byCentre = CProjectEnv::GetRunMode() == 7;
        constexpr double kCentreReach = 10.0;
        std::vector<AcDbExtents> boxes(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const AcGePoint3d c = circles[i]->center();
            const double r = circles[i]->radius();
            boxes[i] = AcDbExtents(AcGePoint3d(c.x - r, c.y - r, 0), AcGePoint3d(c.x + r, c.y + r, 0));
        }
        // Every pair that can be a duplicate comes from the index: overlapping
        // circles have overlapping boxes, and a centre within reach lies in
        // its circle's box. The pairs are taken in the order of a scan of
        // every later circle.
        const kx::BoxIndex index(boxes);
        std::vector<int> near;
        for (int i = 0; i < n; ++i) {
            if (!kept[i])
                continue;
            const AcGePoint3d ci = circles[i]->center();
            const double ri = circles[i]->radius();
            // By centre, the query is a single point widened by 10; otherwise it is the circle's
            // own box with no margin.
            if (byCentre)
                index.Near(AcDbExtents(AcGePoint3d(ci.x, ci.y, 0), AcGePoint3d(ci.x, ci.y, 0)), kCentreReach,
                           near);
            else
                index.Near(boxes[i], 0.0, near);
            for (int j : near) {
                // Earlier circles have already had their turn against this one, and the index may
                // also return the circle itself.
                if (j <= i || !kept[j])
                    continue;
                const AcGePoint3d cj = circles[j]->center();
                const double rj = circles[j]->radius();
                const double d = std::hypot(ci.x - cj.x, ci.y - cj.y);
                // Example: radii 300 and 200 with centres 400 apart overlap, as 400 < 500, and
                // count as duplicates; by centre they do not, as 400 is not below 10. Circles that
                // just touch are both kept.
                if (!(byCentre ? d < kCentreReach : d < ri + rj))
                    continue;
                // The larger circle of a pair stays, and with equal radii the earlier one. Once
                // circle i is dropped it may not drop others, hence the break; those it dropped
                // before stay dropped.
                if (rj > ri) {
                    kept[i] = false;
                    break;
                }
                kept[j] = false;
            }
        }
    }
    int added = 0;
    for (int i = 0; i < n; ++i) {
        const double r = circles[i]->radius();
        // The radius is tested only after duplicates are settled, so a circle outside the range
        // can still displace a smaller one that would have fitted.
        if (!kept[i] || (m_bLengthRange && !(r >= m_dMinLength && r <= m_dMaxLength)))
            continue;
        if (AcDbPolyline* outline = CTransToPolyline::TransCircle(circles[i])) {
            outlines.append(outline);
            ++added;
        }
    }
    return added;
}

// ------------------------------------------------------------ CCommonPillarTrans

bool CCommonPillarTrans::IsValidTrans() const {
    // Only ranges that were set are tested; a converter without ranges is valid.
    return !(m_bAreaRange && IsEmptyRange(m_dMinArea, m_dMaxArea)) &&
           !(m_bLengthRange && IsEmptyRange(m_dMinLength, m_dMaxLength));
}

int CCommonPillarTrans::Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const {
    if (!IsValidTrans())
        return 0;
    AcArray<AcDbObjectId> ids;
    selection.SelAnyEntitys(ids, CString());
    return RecogniseFromIds(outlines, ids);
}

// Sorts the entities into polylines, lines and arcs, explodes what is none of these, makes
// outlines from single polylines first and then searches the loose lines and arcs for loops. The
// entities passed in stay the caller's; only pieces made on the way are put in created.
int CCommonPillarTrans::RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                                          const KxArray<AcDbEntity*>& entities) const {
    KxArray<AcDbPolyline*> polylines;
    KxArray<AcDbLine*> lines;
    KxArray<AcDbArc*> arcs;
    KxArray<AcDbEntity*> created; // pieces made here, deleted at the end
    for (AcDbEntity* entity : entities) {
        if (!entity)
            continue;
        if (AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
            polylines.append(pline);
        } else if (AcDbLine* line = AcDbLine::cast(entity)) {
            lines.append(line);
        } else if (AcDbArc* arc = AcDbArc::cast(entity)) {
            arcs.append(arc);
        } else if (entity->isKindOf(AcDbBlockReference::desc()) || entity->isKindOf(AcDbSolid::desc()) ||
                   entity->isKindOf(AcDbHatch::desc()) || entity->isKindOf(AcDbRegion::desc()) ||
                   entity->isKindOf(AcDbCircle::desc())) {
            // These kinds have converters of their own, which the block converter runs on the same
            // pieces; taking them here too would yield their outlines twice.
            continue;
        } else if (const AcDbFace* face = AcDbFace::cast(entity)) {
            // The four edges of a face run from vertex k to the next, and the modulo closes the
            // ring from vertex 3 to vertex 0. Hidden edges and edges shorter than 100 are left
            // out, which also drops the zero-length edge of a face with a repeated corner.
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                bool visible = false;
                AcGePoint3d a, b;
                if (face->isEdgeVisibleAt(k, visible) != Acad::eOk || !visible ||
                    face->getVertexAt(k, a) != Acad::eOk ||
                    face->getVertexAt(static_cast<Adesk::UInt16>((k + 1) % 4), b) != Acad::eOk ||
                    !(a.distanceTo(b) >= 100.0))
                    continue;
                auto* edge = new AcDbLine(a, b);
                lines.append(edge);
                created.append(edge);
            }
        } else {
            AcDbVoidPtrArray pieces;
            // Polylines among the pieces join the list, so this has to be finished before the
            // polylines are converted below.
            if (entity->explode(pieces) == Acad::eOk)
                TakePieces(pieces, created, &polylines, lines, arcs);
            else
                kx::DeleteEntities(pieces);
        }
    }
    RemoveInValidLines(lines);

    KxArray<AcDbPolyline*> found;
    KxArray<AcDbPolyline*> wide;
    for (AcDbPolyline* pline : polylines) {
        bool isWide = false;
        AcDbPolyline* outline = CTransToPolyline::CreateJudgeWidth(pline, isWide, m_dMaxEqualLength);
        if (outline) {
            (isWide ? wide : found).append(outline);
            continue;
        }
        // A polyline that gives no outline by itself may still form one together with its
        // neighbours, so its segments are passed on to the loop search.
        AcDbVoidPtrArray pieces;
        if (pline->explode(pieces) == Acad::eOk) {
            KxArray<AcDbLine*> pieceLines;
            TakePieces(pieces, created, nullptr, pieceLines, arcs);
            // The lines of a polyline that made no outline join the loose
            // ones as they are: they are no ticks or strokes.
            lines.append(pieceLines);
        } else {
            kx::DeleteEntities(pieces);
        }
    }
    // The wide outlines are collected apart so that UnitLoop gets them together; a single one has
    // nothing to be joined with.
    if (wide.length() > 1)
        CTransToPolyline::UnitLoop(wide);
    found.append(wide);
    LoopsFromLinesArcs(found, lines, arcs);
    // The lines, arcs and some of the polylines point into created, so it may be emptied only
    // after the loop search. The area test follows, on the finished outlines.
    created.DeleteAll();
    return AppendFitting(outlines, found);
}

int CCommonPillarTrans::LoopsFromLinesArcs(KxArray<AcDbPolyline*>& found, KxArray<AcDbLine*>& lines,
                                           const KxArray<AcDbArc*>& arcs) const {
    if (lines.isEmpty() && arcs.isEmpty())
        return 0;
    // Without a length range the search still needs bounds, so a window from 5 to 99999999 stands
    // in.
    const double minLength = m_bLengthRange ? m_dMinLength : 5.0;
    const double maxLength = m_bLengthRange ? m_dMaxLength : 99999999.0;
    return CTransToPolyline::CreateFromLineArc(found, lines, arcs, minLength, maxLength, m_dMaxEqualLength);
}

// ------------------------------------------------------------ CBlockPillarTrans

CBlockPillarTrans::CBlockPillarTrans() {
    MakeInner();
}

// The copy builds its own inner converters. Sharing the pointers would have both destructors
// delete the same objects.
CBlockPillarTrans::CBlockPillarTrans(const CBlockPillarTrans& other) : CPillarTransBase(other) {
    MakeInner();
}

// Only the base settings are assigned. The inner converters stay with their object, so that each
// destructor deletes its own set.
CBlockPillarTrans& CBlockPillarTrans::operator=(const CBlockPillarTrans& other) {
    CPillarTransBase::operator=(other);
    return *this;
}

CBlockPillarTrans::~CBlockPillarTrans() {
    for (CPillarTransBase*& inner : m_inner) {
        delete inner;
        inner = nullptr;
    }
}

// The inner converters are created without area or length ranges, so they pass on every outline
// they make and the choice is left to RecogniseFromEnts. Their order counts when areas are equal,
// since the first outline found then wins.
void CBlockPillarTrans::MakeInner() {
    m_inner[0] = new CCirclePillarTrans();
    m_inner[1] = new CCommonPillarTrans();
    m_inner[2] = new CPillarEntity<AcDbSolid>();
    m_inner[3] = new CPillarEntity<AcDbHatch>();
    m_inner[4] = new CPillarEntity<AcDbRegion>();
}

int CBlockPillarTrans::Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const {
    AcArray<AcDbObjectId> ids;
    selection.SelBlock(ids);
    return RecogniseFromIds(outlines, ids);
}

// Flattens a block reference into pieces that are not references themselves, descending into
// nested ones. The appended pieces belong to the caller. If the explode fails, whatever it did
// produce is deleted and nothing is appended.
void CBlockPillarTrans::GetPillarEntitys(KxArray<AcDbEntity*>& pieces, const AcDbEntity* reference,
                                         int depth) {
    AcDbVoidPtrArray parts;
    if (!reference || reference->explode(parts) != Acad::eOk) {
        kx::DeleteEntities(parts);
        return;
    }
    for (void* p : parts) {
        auto* part = static_cast<AcDbEntity*>(p);
        if (part->isKindOf(AcDbBlockReference::desc())) {
            // The depth limit bounds the recursion. A reference beyond it is dropped with its
            // contents, and a nested reference is deleted in either case, since only its parts are
            // wanted.
            if (depth < 32)
                GetPillarEntitys(pieces, part, depth + 1);
            delete part;
        } else {
            pieces.append(part);
        }
    }
}

int CBlockPillarTrans::RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                                         const KxArray<AcDbEntity*>& entities) const {
    int added = 0;
    for (AcDbEntity* entity : entities) {
        if (!entity || !entity->isKindOf(AcDbBlockReference::desc()))
            continue;
        AcDbExtents extents;
        if (entity->getGeomExtents(extents) != Acad::eOk)
            continue;
        const double w = extents.maxPoint().x - extents.minPoint().x;
        const double h = extents.maxPoint().y - extents.minPoint().y;
        // Oversized blocks are left out before the costly explode. With a maximum length of 1000,
        // a box of 1200 by 300 is skipped for its width alone; without a length range the area of
        // the box is compared instead.
        if (m_bLengthRange ? (w > m_dMaxLength || h > m_dMaxLength) : m_dMaxArea < w * h)
            continue;
        KxArray<AcDbEntity*> pieces;
        GetPillarEntitys(pieces, entity);
        KxArray<AcDbPolyline*> found;
        for (const CPillarTransBase* inner : m_inner)
            inner->RecogniseFromEnts(found, pieces);
        // The outlines in found remain in use after this point; only the exploded pieces are
        // freed.
        pieces.DeleteAll();
        int best = -1;
        double bestArea = 0;
        for (int i = 0; i < found.length(); ++i) {
            bool ok = false;
            const double area = std::fabs(AreaOf(found[i], ok));
            // A block yields at most one outline, the one of largest area: from 500 by 500 and 300
            // by 300 the 250000 beats the 90000. The absolute value keeps the drawing direction
            // from mattering. If no area can be measured, best stays -1 and the loop below deletes
            // all of them.
            if (ok && (best < 0 || area > bestArea)) {
                best = i;
                bestArea = area;
            }
        }
        for (int i = 0; i < found.length(); ++i) {
            if (i == best) {
                outlines.append(found[i]);
                ++added;
            } else {
                delete found[i];
            }
        }
    }
    return added;
}
