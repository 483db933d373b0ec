/*
 * Turns lines, polylines and arcs into AxisLineData records, grouped by direction, sorted by
 * position and linked where their ends meet smoothly. Both Recognise forms only fill the id lists;
 * BuildAxisLines then converts the ids to plain geometry, unites pieces, makes the records, sorts
 * them and calls LinkEnds. The manager owns the records, and their links are plain pointers to one
 * another, so they are valid only until the next run or Release.
 */
#include "Axis/AxisLineManage.h"

#include "Axis/AxisSet.h"
#include "geometry/ArcGeAction.h"
#include "geometry/LineArcAction.h"
#include "geometry/LineGeAction.h"
#include "geometry/PointIndex.h"
#include "geometry/SelectionSort.h"
#include "services/RecogniseComFun.h"
#include "services/RecogniseSelSet.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Indexes m_ids. The slot decides how an id is converted, and the polyline slot also takes objects
// of mixed kinds.
enum IdList { kLineIds = 0, kPolylineIds = 1, kArcIds = 2 };

// 80 degrees: ends that turn by this much or more form a corner.
constexpr double kSmoothLimit = 1.3962634;

// The plan direction pointing into the piece from the joined end: along a
// line, or from an arc's end towards its centre.
AcGeVector3d DirectionAtEnd(const AxisLineData* line, bool atStart) {
    // For an arc this is the radius, at right angles to the tangent; IsSmoothJoin has to allow for
    // that. The length of the vector does not matter, only its direction.
    if (line->IsArc()) {
        const AcGePoint3d end = atStart ? line->ptStart : line->ptEnd;
        const AcGePoint3d c = line->arc.center();
        return AcGeVector3d(c.x - end.x, c.y - end.y, 0);
    }
    const AcGePoint3d& from = atStart ? line->ptStart : line->ptEnd;
    const AcGePoint3d& to = atStart ? line->ptEnd : line->ptStart;
    return AcGeVector3d(to.x - from.x, to.y - from.y, 0);
}

} // namespace

// The tolerance is read once, when the manager is constructed.
CAxisLineManage::CAxisLineManage() : m_dLinkTol(CAxisSet::Instance()->GetPointTol()) {}

CAxisLineManage::~CAxisLineManage() {
    Release();
}

// With a null selection the id lists stay empty, and the build then does no more than clear the
// records of the last run.
void CAxisLineManage::Recognise(CRecogniseSelSet* selSet, const AcArray<AcDbObjectId>* pickedIds) {
    m_pSelSet = selSet;
    m_pPickedIds = pickedIds;
    SelectEntities();
    BuildAxisLines();
}

void CAxisLineManage::Recognise(const AcArray<AcDbObjectId>& ids) {
    // The ids may be of any kind, so they go to the slot whose objects are broken up into lines
    // and arcs.
    m_ids[kPolylineIds].append(ids);
    BuildAxisLines();
}

// Empties the id lists along with the records, so a build must have converted its ids before
// calling this.
void CAxisLineManage::Release() {
    kx::axis::DeleteLists(m_arrLines, kAxisListCount);
    for (AcArray<AcDbObjectId>& ids : m_ids)
        ids.removeAll();
    m_pSelSet = nullptr;
    m_pPickedIds = nullptr;
}

void CAxisLineManage::SelectEntities() {
    if (!m_pSelSet)
        return;
    m_pSelSet->SelLine(m_ids[kLineIds]);
    m_pSelSet->SelPolyline(m_ids[kPolylineIds]);
    m_pSelSet->SelArc(m_ids[kArcIds]);
}

void CAxisLineManage::BuildAxisLines() {
    KxArray<AcGeLineSeg3d*> segs;
    KxArray<AcGeCircArc3d*> arcs;
    // Polylines and whatever else the list holds are broken up and their
    // pieces merged among themselves first.
    CLineArcAction::ExplodeGetLineArc(segs, arcs, m_ids[kPolylineIds], true);
    CLineGeAction::DbLine2GeLine(segs, m_ids[kLineIds]);
    CArcGeAction::DbArc2Ge(arcs, m_ids[kArcIds]);
    // Converted before the last run's records go, so one manager serves
    // repeated runs.
    Release();
    CLineGeAction::UniteGeLineSeg(segs);
    AddLines(segs);
    CArcGeAction::UniteArc(arcs, 1.0, 10.0);
    AddArcs(arcs);
    // The records hold copies of the geometry, so the united pieces can go.
    segs.DeleteAll();
    arcs.DeleteAll();
    // Sorting comes before linking because LinkEnds tries the records in list order, and that
    // order decides which of several candidates gets a link.
    for (KxArray<AxisLineData*>& list : m_arrLines)
        SortByPos(list);
    LinkEnds();
}

// Makes one record per segment. The position is the coordinate across the line: a horizontal line
// from (0,3000) to (9000,3000) gets 3000, its y. An oblique line has no such constant and takes
// the x of its start.
void CAxisLineManage::AddLines(const KxArray<AcGeLineSeg3d*>& segs) {
    for (const AcGeLineSeg3d* seg : segs) {
        auto* line = new AxisLineData;
        line->ptStart = seg->startPoint();
        line->ptEnd = seg->endPoint();
        line->ptOrgStart = line->ptStart;
        line->ptOrgEnd = line->ptEnd;
        line->segOrg.set(line->ptStart, line->ptEnd);
        line->segLine.set(line->ptStart, line->ptEnd);
        line->extents.addPoint(line->ptStart);
        line->extents.addPoint(line->ptEnd);
        switch (CRecogniseComFun::GetDirection(seg)) {
        case DIR_HORIZONTAL:
            line->nType = AXIS_LINE_HORIZONTAL;
            line->dPos = line->ptStart.y;
            break;
        case DIR_VERTICAL:
            line->nType = AXIS_LINE_VERTICAL;
            line->dPos = line->ptStart.x;
            break;
        default:
            line->nType = AXIS_LINE_OBLIQUE;
            line->dPos = line->ptStart.x;
            break;
        }
        m_arrLines[line->nType].append(line);
    }
}

void CAxisLineManage::AddArcs(const KxArray<AcGeCircArc3d*>& arcs) {
    for (const AcGeCircArc3d* arc : arcs) {
        auto* line = new AxisLineData;
        line->nType = AXIS_LINE_ARC;
        line->ptStart = arc->startPoint();
        line->ptEnd = arc->endPoint();
        line->arc = *arc;
        line->arcOrg = *arc;
        line->dPos = arc->center().x;
        line->ptOrgStart = line->ptStart;
        line->ptOrgEnd = line->ptEnd;
        // The end points are not enough here, as an arc bulges past them: a half circle from
        // (10,0) to (-10,0) about the origin reaches y = 10.
        line->extents = CGeoBasicCalc::GetArcExtents(*arc);
        m_arrLines[AXIS_LINE_ARC].append(line);
    }
}

void CAxisLineManage::SortByPos(KxArray<AxisLineData*>& lines) {
    kx::SelectionSortBy(lines, [](const AxisLineData* line) { return line->dPos; });
}

bool CAxisLineManage::IsSmoothJoin(const AxisLineData* a, bool aAtStart, const AxisLineData* b,
                                   bool bAtStart) {
    // Two arcs count as smooth at any angle.
    if (a->IsArc() && b->IsArc())
        return true;
    const AcGeVector3d u = DirectionAtEnd(a, aAtStart);
    const AcGeVector3d v = DirectionAtEnd(b, bAtStart);
    // The angle lies between 0 and 180 degrees and is folded to at most 90, so the way each piece
    // points is ignored. A line carried straight on has opposite directions, 180 degrees, which
    // fold to 0; a right angle stays 90 and fails the limit. A line leaving an arc along its
    // tangent is at 90 degrees to the radius, and the complement below makes that 0.
    double angle = std::atan2(std::fabs(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y);
    if (angle > std::numbers::pi / 2)
        angle = std::numbers::pi - angle;
    // An arc gives its radius: the angle to its tangent is the complement.
    if (a->IsArc() || b->IsArc())
        angle = std::numbers::pi / 2 - angle;
    return kSmoothLimit > angle;
}

// Looks for a free end of q at the point, the start first, and sets only q's link. After true the
// caller must set the matching link of p, or the pair is linked one way only.
bool CAxisLineManage::LinkAtPoint(AxisLineData* p, const AcGePoint3d& point, bool atStart,
                                  AxisLineData* q) const {
    bool atQStart;
    if (!q->pStartLink && CGeoBasicCalc::IsEqualPoint2d(point, q->ptStart, m_dLinkTol))
        atQStart = true;
    else if (!q->pEndLink && CGeoBasicCalc::IsEqualPoint2d(point, q->ptEnd, m_dLinkTol))
        atQStart = false;
    else
        return false;
    // A corner at the first matching end of q rules q out; its other end
    // is not tried.
    if (!IsSmoothJoin(p, atStart, q, atQStart))
        return false;
    (atQStart ? q->pStartLink : q->pEndLink) = p;
    return true;
}

void CAxisLineManage::LinkEnds() {
    std::vector<AxisLineData*> seq;
    for (const KxArray<AxisLineData*>& list : m_arrLines)
        seq.insert(seq.end(), list.begin(), list.end());
    const int n = static_cast<int>(seq.size());
    if (n < 2)
        return;
    // Every later record is tried in order; only those with an end near one
    // of p's ends can link, so the index hands out just those.
    std::vector<kx::PointIndex<2>::Coords> ends;
    ends.reserve(2 * seq.size());
    // Each record adds its start and then its end, so point i belongs to record i / 2: point 7 is
    // the end of record 3.
    for (const AxisLineData* line : seq) {
        ends.push_back({line->ptStart.x, line->ptStart.y});
        ends.push_back({line->ptEnd.x, line->ptEnd.y});
    }
    const kx::PointIndex<2> index(ends);
    const kx::PointIndex<2>::Coords reach{m_dLinkTol, m_dLinkTol};
    std::vector<int> near, more, later;
    for (int k = 0; k < n; ++k) {
        AxisLineData* p = seq[k];
        if (p->pStartLink && p->pEndLink)
            continue;
        index.Near({p->ptStart.x, p->ptStart.y}, reach, near);
        index.Near({p->ptEnd.x, p->ptEnd.y}, reach, more);
        later.clear();
        for (const std::vector<int>* items : {&near, &more})
            for (int item : *items)
                if (item / 2 > k)
                    later.push_back(item / 2);
        // Restores list order, since the first smooth match wins, and drops the repeats of a
        // record that lies near both ends of p.
        std::sort(later.begin(), later.end());
        later.erase(std::unique(later.begin(), later.end()), later.end());
        for (int j : later) {
            AxisLineData* q = seq[j];
            // One q takes at most one end of p; the end is tried only if the start is linked
            // already or does not fit.
            if (!p->pStartLink && LinkAtPoint(p, p->ptStart, true, q)) {
                p->pStartLink = q;
                if (p->pEndLink)
                    break;
            } else if (!p->pEndLink && LinkAtPoint(p, p->ptEnd, false, q)) {
                p->pEndLink = q;
                if (p->pStartLink)
                    break;
            }
        }
    }
}
