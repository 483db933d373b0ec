/*
 * Builds the centre of a pair of parallel segments and tests it against other curves. SetData
 * copies the edges and calls Set, which picks the ordering axis, orients both edges, lets
 * GetAllCentPoint project their ends onto the mid line, and lays the centre over the short span.
 * The spans stay in the record, so the centre can be switched between short and long without
 * computing them again, but only once Set has filled them. Changing the centre does not renew the
 * extents, so SetExtents comes last.
 */
#include "pairs/EquidistantLine.h"

#include "geometry/LineGeAction.h"
#include "ge/AcGeLine3d.h"

#include <utility>

namespace {

double Along(const AcGePoint3d& p, bool useX) {
    return useX ? p.x : p.y;
}

// The z of the result is 0. The edges should lie at z 0 too, or the perpendiculars in
// GetAllCentPoint will not meet the mid line.
AcGePoint3d MeanXY(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
}

// The edge with its start at the smaller coordinate on the ordering axis.
AcGeLineSeg3d Oriented(const AcGeLineSeg3d& edge, bool useX) {
    const AcGePoint3d s = edge.startPoint(), e = edge.endPoint();
    return Along(s, useX) > Along(e, useX) ? AcGeLineSeg3d(e, s) : edge;
}

} // namespace

CEquidistantLine::CEquidistantLine(const CEquidistantData* other) : CEquidistantLine() {
    // The cast also gives null for a null pointer, which therefore leaves a default record, just
    // as an arc pair does.
    if (const auto* line = dynamic_cast<const CEquidistantLine*>(other)) {
        m_nWidth = line->m_nWidth;
        m_Line1 = line->m_Line1;
        m_Line2 = line->m_Line2;
        m_CenterLine = line->m_CenterLine;
    }
}

CEquidistantLine::CEquidistantLine(const CEquidistantLine& other)
    : CEquidistantData(), m_Line1(other.m_Line1), m_Line2(other.m_Line2), m_CenterLine(other.m_CenterLine) {
    m_nWidth = other.m_nWidth;
    m_eType = EQUIDISTANT_LINE;
}

void CEquidistantLine::Set(const AcGeLineSeg3d& edge1, const AcGeLineSeg3d& edge2, int width) {
    m_nWidth = width;
    m_bUseX = CLineGeAction::IsUseX(&edge1);
    m_Line1 = Oriented(edge1, m_bUseX);
    m_Line2 = Oriented(edge2, m_bUseX);
    // Needs both edges oriented already, and must precede the next call, which reads the short
    // span.
    GetAllCentPoint(m_ptLongStart, m_ptLongEnd, m_ptShortStart, m_ptShortEnd);
    CreateCenterByShort();
}

void CEquidistantLine::SetData(const void* edge1, const void* edge2, int width) {
    // Local copies let a caller pass the record's own edges: Set writes m_Line1 before it reads
    // the second edge.
    const AcGeLineSeg3d first = *static_cast<const AcGeLineSeg3d*>(edge1);
    const AcGeLineSeg3d second = *static_cast<const AcGeLineSeg3d*>(edge2);
    Set(first, second, width);
}

bool CEquidistantLine::GetAllCentPoint(AcGePoint3d& longStart, AcGePoint3d& longEnd, AcGePoint3d& shortStart,
                                       AcGePoint3d& shortEnd) {
    // Edges from x 0 to 1000 at y 0 and from 300 to 1200 at y 200 give a mid line at y 100. The
    // long span is 0 to 1200, the short one 300 to 1000, and the overlap 700.
    const AcGePoint3d mid = MeanXY(m_Line1.startPoint(), m_Line2.startPoint());
    const AcGeVector3d dir = m_Line1.endPoint() - m_Line1.startPoint();
    const AcGeVector3d across = dir.perpVector();
    const AcGeLine3d midLine(mid, dir);
    AcGePoint3d foot[4];
    const AcGePoint3d ends[4] = {m_Line1.startPoint(), m_Line1.endPoint(), m_Line2.startPoint(),
                                 m_Line2.endPoint()};
    for (int i = 0; i < 4; ++i) {
        if (!midLine.intersectWith(AcGeLine3d(ends[i], across), foot[i], AcGeContext::gTol))
            return false;
    }
    const AcGePoint3d &a = foot[0], &b = foot[1], &c = foot[2], &d = foot[3];
    const bool useX = m_bUseX;
    const bool secondStartsFirst = Along(c, useX) <= Along(a, useX);
    longStart = secondStartsFirst ? c : a;
    shortStart = secondStartsFirst ? a : c;
    const bool secondEndsLast = Along(d, useX) > Along(b, useX);
    longEnd = secondEndsLast ? d : b;
    shortEnd = secondEndsLast ? b : d;
    // A second edge from 1500 to 2000 would give 1000 - 1500 = -500, with the short span running
    // backwards. On a slanted pair this is less than the true length.
    m_dOverlapLen = Along(shortEnd, useX) - Along(shortStart, useX);
    return m_dOverlapLen >= 1.0;
}

bool CEquidistantLine::GetLongCentPoint(AcGePoint3d& start, AcGePoint3d& end) {
    AcGePoint3d shortStart, shortEnd;
    return GetAllCentPoint(start, end, shortStart, shortEnd);
}

bool CEquidistantLine::GetShortCentPoint(AcGePoint3d& start, AcGePoint3d& end) {
    AcGePoint3d longStart, longEnd;
    return GetAllCentPoint(longStart, longEnd, start, end);
}

// Edges spanning 0 to 1000 and 300 to 1200 give a centre from 150 to 1100, which matches neither
// span.
void CEquidistantLine::CreateCenterByMid() {
    m_CenterLine.set(MeanXY(m_Line1.startPoint(), m_Line2.startPoint()),
                     MeanXY(m_Line1.endPoint(), m_Line2.endPoint()));
}

bool CEquidistantLine::CreateCenterByShort() {
    m_CenterLine.set(m_ptShortStart, m_ptShortEnd);
    return true;
}

bool CEquidistantLine::CreateCenterByLong() {
    m_CenterLine.set(m_ptLongStart, m_ptLongEnd);
    return true;
}

void CEquidistantLine::SetExtents() {
    // Reset first, because addPoint only ever enlarges the box.
    m_Extents = AcDbExtents();
    m_Extents.addPoint(m_CenterLine.startPoint());
    m_Extents.addPoint(m_CenterLine.endPoint());
}

bool CEquidistantLine::isCenterPerpendicularTo(const AcGeCurve3d* other, AcGeTol tol) const {
    if (!other || !other->isKindOf(AcGe::kLinearEnt3d))
        return false;
    return m_CenterLine.isPerpendicularTo(*static_cast<const AcGeLinearEnt3d*>(other), tol);
}

bool CEquidistantLine::isCenterIntersectWith(const AcGeCurve3d* other, AcGePoint3d& point) const {
    // The kind check makes the cast below valid; on this path point is left untouched.
    if (!other || !other->isKindOf(AcGe::kLinearEnt3d))
        return false;
    return m_CenterLine.intersectWith(*static_cast<const AcGeLinearEnt3d*>(other), point, AcGeContext::gTol);
}
