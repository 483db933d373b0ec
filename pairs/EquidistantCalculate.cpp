// The pair search entry: the width rule's setters, the gathering forms of
// GetDistEntitys and the pairs taken straight from constant-width polylines.

#include "pairs/EquidistantCalculate.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "geometry/ArcGeAction.h"
#include "geometry/GeoCompute.h"
#include "geometry/LineArcAction.h"
#include "geometry/OpenForRead.h"
#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantArcCal.h"
#include "pairs/EquidistantLine.h"
#include "pairs/EquidistantLineCal.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/BaseOpsLib/KxCast.h"
#include "suite/BaseOpsLib/ScopeTimer.h"

#include <numbers>

// This one value is shared by all calculator objects and is not part of the width rule in
// m_EquidistantTol, so changing it for one recogniser changes how centres are divided for the
// others too.
double CEquidistantCalculate::s_dEndEqualTol = CEquidistantCalculate::kDefaultEndEqualTol;

namespace {

// A circle as the full-circle arc the arc search takes, in the plan.
AcGeCircArc3d* FullCircle(const AcDbCircle* circle) {
    // The height is dropped and the normal and reference axis are fixed, so the angles of circles
    // drawn at different elevations are measured alike, from the world X axis. The result is a new
    // heap object that passes to the list it is appended to.
    const AcGePoint3d c = circle->center();
    return new AcGeCircArc3d(AcGePoint3d(c.x, c.y, 0.0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                             circle->radius(), 0.0, 2.0 * std::numbers::pi);
}

AcGePoint3d Plan(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

} // namespace

void CEquidistantCalculate::SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth,
                                        double uniteLineTol, double calExtendLen, double uniteGap) {
    m_EquidistantTol.SetDistance(uniteDist, lenScale, maxWidth, minWidth, uniteLineTol, calExtendLen,
                                 uniteGap);
}

void CEquidistantCalculate::SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth,
                                        double uniteLineTol, double calExtendLen, double uniteGap,
                                        double jpAngle) {
    m_EquidistantTol.SetDistance(uniteDist, lenScale, maxWidth, minWidth, uniteLineTol, calExtendLen,
                                 uniteGap, jpAngle);
}

void CEquidistantCalculate::SetDistance(int uniteDist, double unused, const AcArray<int>& widths,
                                        double uniteLineTol, double widthTol, double calExtendLen,
                                        double uniteGap) {
    m_EquidistantTol.SetDistance(uniteDist, unused, widths, uniteLineTol, widthTol, calExtendLen, uniteGap);
}

void CEquidistantCalculate::SetJPAngle(double angle) {
    m_EquidistantTol.SetJPAngle(angle);
}

void CEquidistantCalculate::GetDistEntitys(KxArray<CEquidistantData*>& linePairs,
                                           KxArray<CEquidistantData*>& arcPairs,
                                           KxArray<AcGeLineSeg3d*>& segs,
                                           KxArray<AcGeCircArc3d*>& arcs) const {
    // The timer lives until the function returns, so it spans both searches. The two searches
    // share nothing but the rule. Curves that a search declines to take stay in the caller's
    // lists, so a direct caller has to look after them.
    CScopeTimer timer("CEquidistantCalculate::GetDistEntitys", true, "CEquidistantCalculate", false);
    CEquidistantArcCal::Cal(arcPairs, arcs, m_EquidistantTol);
    CEquidistantLineCal::Cal(linePairs, segs, m_EquidistantTol);
}

namespace {

// Runs the core search on gathered curves and deletes what it leaves.
void SearchGathered(const CEquidistantCalculate& calc, KxArray<CEquidistantData*>& linePairs,
                    KxArray<CEquidistantData*>& arcPairs, KxArray<AcGeLineSeg3d*>& segs,
                    KxArray<AcGeCircArc3d*>& arcs) {
    // Cal leaves the list untouched when it has nothing to pair, for instance a single gathered
    // arc, and that arc would leak without the deletion that follows. For a list that was
    // consumed, the deletion finds nothing to do.
    calc.GetDistEntitys(linePairs, arcPairs, segs, arcs);
    segs.DeleteAll();
    arcs.DeleteAll();
}

// Circles first, then the arcs gathered with the lines: the circles are not
// merged with the gathered arcs.
void PutCirclesFirst(KxArray<AcGeCircArc3d*>& circles, KxArray<AcGeCircArc3d*>& arcs) {
    // After the append the gathered pointers stand in both lists. Moving the joined list over arcs
    // hands one list to SearchGathered, which deletes its curves; deleting through circles as well
    // would free them twice. The order matters because an arc takes the first admissible partner,
    // not the nearest.
    circles.append(arcs);
    arcs = std::move(circles);
}

} // namespace

void CEquidistantCalculate::GetDistEntitys(KxArray<CEquidistantData*>& linePairs,
                                           KxArray<CEquidistantData*>& arcPairs,
                                           const CRecogniseSelSet* selSet, bool outlines) const {
    KxArray<AcGeLineSeg3d*> segs;
    KxArray<AcGeCircArc3d*> arcs, circles;
    // Without a selection the lists stay empty and the search below simply finds no pairs.
    if (selSet) {
        AcArray<AcDbObjectId> circleIds;
        selSet->SelCircle(circleIds);
        kx::ForEachOpenForRead<AcDbCircle>(circleIds,
                                           [&](const AcDbCircle* c) { circles.append(FullCircle(c)); });
        CLineArcAction::GetAllLineArc(segs, arcs, selSet, true, true, outlines, true, false);
    }
    PutCirclesFirst(circles, arcs);
    SearchGathered(*this, linePairs, arcPairs, segs, arcs);
}

void CEquidistantCalculate::GetDistEntitys(KxArray<CEquidistantData*>& linePairs,
                                           KxArray<CEquidistantData*>& arcPairs,
                                           const AcArray<AcDbObjectId>& ids, bool outlines) const {
    KxArray<AcGeLineSeg3d*> segs;
    KxArray<AcGeCircArc3d*> arcs, circles;
    // The same identifiers are walked twice, once for circles and once for the line and arc
    // pieces, so a caller may pass a mixed list without sorting it by kind.
    kx::ForEachOpenForRead<AcDbCircle>(ids, [&](const AcDbCircle* c) { circles.append(FullCircle(c)); });
    CLineArcAction::GetAllLineArc(segs, arcs, ids, true, true, outlines, true, false);
    PutCirclesFirst(circles, arcs);
    SearchGathered(*this, linePairs, arcPairs, segs, arcs);
}

void CEquidistantCalculate::GetDistEntitys(KxArray<CEquidistantData*>& linePairs,
                                           KxArray<CEquidistantData*>& arcPairs,
                                           const AcArray<AcDbObjectId>& lineIds,
                                           const AcArray<AcDbObjectId>& arcIds,
                                           const AcArray<AcDbObjectId>& polylineIds) const {
    KxArray<AcGeLineSeg3d*> segs;
    KxArray<AcGeCircArc3d*> arcs;
    CLineArcAction::GetLineArc(segs, arcs, lineIds, arcIds, polylineIds, false);
    SearchGathered(*this, linePairs, arcPairs, segs, arcs);
}

void CEquidistantCalculate::GetDistEntitys(KxArray<CEquidistantData*>& linePairs,
                                           KxArray<CEquidistantData*>& arcPairs,
                                           const KxArray<AcDbLine*>& lines, const KxArray<AcDbArc*>& arcsIn,
                                           const KxArray<AcDbPolyline*>& polylines) const {
    KxArray<AcGeLineSeg3d*> segs;
    KxArray<AcGeCircArc3d*> arcs;
    CLineArcAction::GetLineArc(segs, arcs, lines, arcsIn, polylines, false);
    SearchGathered(*this, linePairs, arcPairs, segs, arcs);
}

bool CEquidistantCalculate::OutIntersect(const AcDbExtents& a, const AcDbExtents& b) {
    // CreateCenter gives its box index the same 0.5 as margin. If this limit grew alone, the index
    // would drop pairs that this test still admits, so the two have to change together.
    return CGeoCompute::IsOutExtent(a, b, 0.5);
}

int CEquidistantCalculate::GetConstWidthPolyline(KxArray<CEquidistantData*>& linePairs,
                                                 KxArray<CEquidistantData*>& arcPairs,
                                                 const AcDbPolyline* polyline, int width) {
    if (!polyline)
        return 0;
    AcDbVoidPtrArray pieces;
    // The pieces of an explode are new objects in no database, and they belong to this function. A
    // failed call may already have produced some, so they are released on this path too.
    if (polyline->explode(pieces) != Acad::eOk) {
        CEntityOper::ReleasePtrArray(pieces);
        return 0;
    }
    int made = 0;
    for (void* p : pieces) {
        auto* entity = static_cast<AcDbEntity*>(p);
        if (const AcDbLine* piece = AcDbLine::cast(entity)) {
            auto* record = new CEquidistantLine();
            // The record copies the end points and keeps no pointer to the piece, which is what
            // allows all pieces to be released at the end.
            record->m_CenterLine.set(Plan(piece->startPoint()), Plan(piece->endPoint()));
            record->m_Line1 = record->m_Line2 = record->m_CenterLine;
            // Both edges coincide with the centre here, so the width cannot be measured from the
            // geometry; this field is its only source.
            record->m_nWidth = width;
            linePairs.append(record);
            ++made;
        } else if (const AcDbArc* piece = AcDbArc::cast(entity)) {
            // Arc pieces follow the same scheme as straight ones. A piece that is neither a line
            // nor an arc yields no record and is not counted, but is still released below.
            auto* record = new CEquidistantArc();
            CArcGeAction::DbArc2Ge(record->m_CenterArc, piece);
            record->m_Arc1 = record->m_Arc2 = record->m_CenterArc;
            record->m_nWidth = width;
            arcPairs.append(record);
            ++made;
        }
    }
    CEntityOper::ReleasePtrArray(pieces);
    return made;
}

void CEquidistantCalculate::GetConstWidthPolyline(KxArray<CEquidistantData*>& linePairs,
                                                  KxArray<CEquidistantData*>& arcPairs,
                                                  AcArray<AcDbObjectId>& ids, const AcArray<int>& widths) {
    if (ids.isEmpty() || widths.isEmpty())
        return;
    // Going backwards lets removeAt(i) close the gap without shifting the positions still to be
    // visited.
    for (int i = ids.length() - 1; i >= 0; --i) {
        AcDbEntity* entity = nullptr;
        // An identifier that is invalid or does not open is passed over and stays in the list.
        if (!ids[i].isValid() || acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk || !entity)
            continue;
        bool taken = false;
        double w = 0.0;
        if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity);
            polyline && polyline->getConstantWidth(w) == Acad::eOk) {
            // Adding 0.49 before truncation rounds to the nearest whole width, with an exact half
            // going down: 199.6 becomes 200.09 and gives 200, while 199.5 becomes 199.99 and gives
            // 199.
            const int whole = KxCast::ToInt(w + 0.49);
            for (int candidate : widths) {
                if (candidate == whole) {
                    taken = GetConstWidthPolyline(linePairs, arcPairs, polyline, whole) > 0;
                    // Stopping at the first match keeps a width that is listed twice from
                    // producing the same pairs twice.
                    break;
                }
            }
        }
        // The close stands outside the polyline branch because entities of other kinds were opened
        // as well, and one left open for read would block later writers.
        entity->close();
        if (taken)
            ids.removeAt(i);
    }
}

void CEquidistantCalculate::Unite(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                                  const AcGeTol& tol, double dist) {
    CEquidistantLineCal::UniteLine(linePairs, tol, dist);
    CEquidistantArcCal::UniteArc(arcPairs, tol, dist);
}
