/*
 * Builds the centre line of an edge pair and measures the span the edges share and the span they
 * cover together. The constructor copies both edges, lays a centre through the mean end points,
 * then trims it to the shared span. GetSpans does the measuring behind the long and the short
 * getters; it probes from the ends of m_CenterLine as it stands, so a centre must be set first.
 */
#include "pairs/DistLine.h"

namespace {

AcGePoint3d Mean(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// Where a probe across the centre end meets the edges: the edge that reaches
// past the end gives the long end, the other edge the short end, each moved
// across onto the centre line.
void ProbeEnd(const AcGePoint3d& centreEnd, const AcGeVector3d& reach, const AcGeLineSeg3d& line1,
              const AcGeLineSeg3d& line2, const AcGePoint3d& end1, const AcGePoint3d& end2,
              AcGePoint3d& longEnd, AcGePoint3d& shortEnd) {
    const AcGeLineSeg3d probe(centreEnd + reach, centreEnd - reach);
    AcGePoint3d met;
    if (probe.intersectWith(line2, met, AcGeContext::gTol)) {
        // o runs from the met edge to the centre, so adding it carries that edge's end onto the
        // centre line and subtracting it carries the opposite edge's end there.
        const AcGeVector3d o = centreEnd - met;
        shortEnd = end1 - o;
        longEnd = end2 + o;
    } else if (probe.intersectWith(line1, met, AcGeContext::gTol)) {
        // Edges y=0, x 0 to 1000 and y=200, x 100 to 1200: the start probe at x=50 misses line2,
        // so the long start is x=0 and the short start x=100.
        const AcGeVector3d o = centreEnd - met;
        shortEnd = end2 - o;
        longEnd = end1 + o;
    } else {
        shortEnd = longEnd = centreEnd;
    }
}

} // namespace

DistLine::DistLine(int width, const AcGeLineSeg3d& edge1, const AcGeLineSeg3d& edge2)
    : m_Line1(edge1), m_Line2(edge2) {
    m_nWidth = width;
    m_nType = DIST_LINE;
    // The trim probes from the ends this first step sets, so the order matters.
    CreateCenterByMid();
    CreateCenterByShort();
}

void DistLine::CreateCenterByMid() {
    m_CenterLine.set(Mean(m_Line1.startPoint(), m_Line2.startPoint()),
                     Mean(m_Line1.endPoint(), m_Line2.endPoint()));
}

void DistLine::GetSpans(AcGePoint3d& longStart, AcGePoint3d& longEnd, AcGePoint3d& shortStart,
                        AcGePoint3d& shortEnd) const {
    const AcGePoint3d s = m_CenterLine.startPoint(), e = m_CenterLine.endPoint();
    AcGeVector3d n = AcGeVector3d::kZAxis.crossProduct(e - s);
    // Coinciding centre ends leave n zero, with no direction to normalize.
    if (n.length() > 0.0)
        n.normalize();
    const AcGeVector3d reach = n * (2.0 * m_nWidth);
    ProbeEnd(s, reach, m_Line1, m_Line2, m_Line1.startPoint(), m_Line2.startPoint(), longStart, shortStart);
    ProbeEnd(e, reach, m_Line1, m_Line2, m_Line1.endPoint(), m_Line2.endPoint(), longEnd, shortEnd);
}

void DistLine::GetLongCentPoint(AcGePoint3d& start, AcGePoint3d& end) const {
    AcGePoint3d shortStart, shortEnd;
    GetSpans(start, end, shortStart, shortEnd);
}

void DistLine::GetShortCentPoint(AcGePoint3d& start, AcGePoint3d& end) const {
    AcGePoint3d longStart, longEnd;
    GetSpans(longStart, longEnd, start, end);
}

void DistLine::CreateCenterByLong() {
    AcGePoint3d s, e;
    GetLongCentPoint(s, e);
    m_CenterLine.set(s, e);
}

void DistLine::CreateCenterByShort() {
    AcGePoint3d s, e;
    GetShortCentPoint(s, e);
    m_CenterLine.set(s, e);
}
