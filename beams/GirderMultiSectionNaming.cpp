// The naming of beam pieces across supports: a beam drawn span by span
// whose name label stands on one span only.
#include "beams/GirderMultiSection.h"

#include "beams/GirderPatterns.h"
#include "beams/GirderSymbol.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"

#include <numbers>
#include <utility>
#include <vector>

namespace {

bool IsFrame(const GirderData* beam) {
    return beam->m_nType == kx::beams::kFrameBeamType;
}

// Whether the support meets the gap; a gap of no length is a point.
bool CrossesGap(const AcGeLineSeg3d& support, const AcGeLineSeg3d& gap) {
    if (gap.startPoint().isEqualTo(gap.endPoint()))
        return support.isOn(gap.startPoint());
    AcGePoint3d p;
    return support.intersectWith(gap, p);
}

} // namespace

void CGirderMultiSection::DoIt(const KxArray<GirderData*>& beams, int gapTol) {
    if (beams.length() < 2)
        return;
    KxArray<GirderData*> pieces, labelled, frames;
    for (GirderData* beam : beams) {
        if (beam->m_bSectionOnly) {
            pieces.append(beam);
        } else if (beam->m_pLink) {
            labelled.append(beam);
            if (IsFrame(beam))
                frames.append(beam);
        }
    }
    if (pieces.isEmpty() || labelled.isEmpty())
        return;
    std::vector<char> named(pieces.length(), 0);
    // A piece named late can name one passed over before: scan again from
    // the first piece after every naming, until a scan names none.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < pieces.length() && !again; ++i) {
            GirderData* piece = pieces[i];
            if (named[i] || !piece->m_pLine)
                continue;
            for (int j = 0; j < labelled.length(); ++j) {
                const GirderData* neighbour = labelled[j];
                if (!neighbour->m_pLine || neighbour == piece)
                    continue;
                if (!IsFitSection(piece, neighbour, frames, gapTol))
                    continue;
                named[i] = 1;
                labelled.append(piece);
                if (IsFrame(piece))
                    frames.append(piece);
                again = true;
                break;
            }
        }
    }
}

bool CGirderMultiSection::IsFitSection(GirderData* piece, const GirderData* labelled,
                                       const KxArray<GirderData*>& frames, double gapTol) const {
    AcGeLineSeg3d gap;
    if (!IsFit(gap, piece->m_pLine, labelled->m_pLine, gapTol))
        return false;
    if (!IsFitWithMainGirder(piece->m_pLine, labelled->m_pLine, frames, gap) && !IsFrame(labelled))
        return false;
    piece->m_strName = labelled->m_strName;
    piece->m_nType = labelled->m_nType;
    piece->m_bSectionOnly = true;
    return true;
}

bool CGirderMultiSection::IsFit(AcGeLineSeg3d& gap, const DistLine* a, const DistLine* b, double gapTol) {
    const AcGeLineSeg3d& ca = a->m_CenterLine;
    const AcGeLineSeg3d& cb = b->m_CenterLine;
    if (!ca.isParallelTo(cb))
        return false;
    const double mean = (a->m_nWidth + b->m_nWidth) / 2.0;
    const AcGeLine3d lineB(cb.startPoint(), cb.endPoint());
    if (ca.startPoint().distanceTo(lineB.closestPointTo(ca.startPoint())) >= mean)
        return false;
    const double limit = gapTol + mean;
    const std::pair<AcGePoint3d, AcGePoint3d> ends[] = {
        {ca.endPoint(), cb.startPoint()},
        {ca.endPoint(), cb.endPoint()},
        {ca.startPoint(), cb.startPoint()},
        {ca.startPoint(), cb.endPoint()},
    };
    for (const auto& [p, q] : ends)
        if (p.distanceTo(q) < limit) {
            gap.set(p, q);
            return true;
        }
    return false;
}

bool CGirderMultiSection::IsFitWithMainGirder(DistLine* a, DistLine* b, const KxArray<GirderData*>& frames,
                                              const AcGeLineSeg3d& gap) {
    for (const GirderData* frame : frames)
        if (frame->m_pLine && frame->m_pLine != a && frame->m_pLine != b &&
            IsFitWithLine(a, b, frame->m_pLine->m_CenterLine, gap))
            return true;
    return false;
}

bool CGirderMultiSection::IsFitWithLine(DistLine* a, DistLine* b, const AcGeLineSeg3d& support,
                                        const AcGeLineSeg3d& gap) {
    if (!CrossesGap(support, gap))
        return false;
    const AcGeLine3d lineA(a->m_CenterLine.startPoint(), a->m_CenterLine.endPoint());
    const AcGeLine3d lineB(b->m_CenterLine.startPoint(), b->m_CenterLine.endPoint());
    AcGePoint3d p, q;
    if (!lineA.intersectWith(support, p) || !lineB.intersectWith(support, q))
        return false;
    SetOtherPoint(a->m_CenterLine, p);
    SetOtherPoint(b->m_CenterLine, q);
    return true;
}

void CGirderMultiSection::SetOtherPoint(AcGeLineSeg3d& segment, const AcGePoint3d& point) {
    const AcGePoint3d start = segment.startPoint(), end = segment.endPoint();
    if (point.distanceTo(end) > point.distanceTo(start))
        segment.set(point, end);
    else
        segment.set(start, point);
}

bool CGirderMultiSection::IsFitWithPillar(DistLine* a, DistLine* b, const AcGeLineSeg3d& gap) {
    const int count = GetPillars();
    if (count == 0)
        return false;
    const double mean = (a->m_nWidth + b->m_nWidth) / 2.0;
    AcGeVector3d v = a->m_CenterLine.endPoint() - a->m_CenterLine.startPoint();
    if (v.isZeroLength())
        return false;
    v.normalize();
    v *= mean;
    v.rotateBy(std::numbers::pi / 2, AcGeVector3d::kZAxis);
    for (int i = 0; i < count; ++i) {
        const AcGePoint3d& centre = PillarCenter(i);
        const AcGeLineSeg3d cross(centre + v, centre - v);
        if (IsFitWithLine(a, b, cross, gap))
            return true;
    }
    return false;
}
