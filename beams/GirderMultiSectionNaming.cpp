// The naming of beam pieces across supports: a beam drawn span by span
// whose name label stands on one span only.
#include "beams/GirderMultiSection.h"

#include "beams/GirderPatterns.h"
#include "beams/GirderSymbol.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"
#include "geometry/BoxIndex.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace {

bool IsFrame(const GirderData* beam) {
    return beam->m_nType == kx::beams::kFrameBeamType;
}

// The box is square to the axes, so for a slanting centre line it covers far more than the line
// itself. It only narrows the search; IsFitSection makes the exact test.
AcDbExtents SegmentBox(const AcGeLineSeg3d& segment) {
    AcDbExtents box;
    box.addPoint(segment.startPoint());
    box.addPoint(segment.endPoint());
    return box;
}

// The box of a beam without a line pair, which the index leaves out.
AcDbExtents NoBox() {
    // The point at infinity is out of every finite reach. Giving such a beam a box at all keeps
    // box k and beam k at the same position in their arrays.
    AcDbExtents box;
    const double far = std::numeric_limits<double>::infinity();
    box.addPoint(AcGePoint3d(far, far, 0));
    return box;
}

// Whether the support meets the gap; a gap of no length is a point.
bool CrossesGap(const AcGeLineSeg3d& support, const AcGeLineSeg3d& gap) {
    // Two ends that coincide make a gap without a direction, which cannot be intersected as a
    // segment, so the point itself is tested against the support.
    if (gap.startPoint().isEqualTo(gap.endPoint()))
        return support.isOn(gap.startPoint());
    AcGePoint3d p;
    return support.intersectWith(gap, p);
}

} // namespace

// Splits the beams into pieces that carry a size only and beams with a name, then passes names
// from beam to beam until no piece can take one. A beam that is neither, having no link and no
// section mark, only counts towards the widest width. The records stay the caller's; names, types
// and centre lines are changed in place.
void CGirderMultiSection::DoIt(const KxArray<GirderData*>& beams, int gapTol) {
    if (beams.length() < 2)
        return;
    KxArray<GirderData*> pieces, labelled, frames;
    double widest = 0;
    for (GirderData* beam : beams) {
        // The mean width of two beams cannot exceed the widest one, which is why the widest can
        // stand for it in the reach. With a tolerance of 1000 and widths 300 and 400, ends fit
        // below 1350, and the reach is 1401.
        if (beam->m_pLine)
            widest = std::max(widest, static_cast<double>(beam->m_pLine->m_nWidth));
        // The section mark is tested before the link, so a beam linked to a label that gives only
        // a size counts as a piece and not as a source of names.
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

    // Two beams are neighbours only when ends of theirs lie closer than the
    // tolerance and their mean width, and a frame beam bridges them only
    // across that gap: whatever lies farther than this from a piece cannot
    // change how it fares.
    const double reach = gapTol + widest + 1;
    std::vector<AcDbExtents> labelledBoxes, pieceBoxes;
    for (const GirderData* beam : labelled)
        labelledBoxes.push_back(beam->m_pLine ? SegmentBox(beam->m_pLine->m_CenterLine) : NoBox());
    for (const GirderData* piece : pieces)
        pieceBoxes.push_back(piece->m_pLine ? SegmentBox(piece->m_pLine->m_CenterLine) : NoBox());
    kx::BoxIndex labelledIndex(labelledBoxes), unnamedIndex(pieceBoxes);

    // Pieces in order, each trying the labelled beams in theirs; after a
    // naming the scan starts again at the first piece, which only the
    // pieces near what changed (the named piece, its neighbour's centre) can
    // fare otherwise in, so it goes on from the first of those.
    std::vector<char> named(pieces.length(), 0);
    // Near has to give positions in ascending order: near is tried in the order of the labelled
    // beams, and the front of affected is taken as the lowest piece.
    std::vector<int> near, affected;
    for (int i = 0; i < pieces.length();) {
        GirderData* piece = pieces[i];
        int next = i + 1;
        if (!named[i] && piece->m_pLine) {
            labelledIndex.Near(pieceBoxes[i], reach, near);
            for (int j : near) {
                GirderData* neighbour = labelled[j];
                // IsFit reads both line pairs without testing them, so beams without one must be
                // turned away here.
                if (!neighbour->m_pLine || neighbour == piece)
                    continue;
                // A successful fit has already named the piece and may have moved the centre lines
                // of both beams. A failed one leaves both as they were, so the indexes need an
                // update only after a success.
                if (!IsFitSection(piece, neighbour, frames, gapTol))
                    continue;
                named[i] = 1;
                unnamedIndex.Remove(pieceBoxes[i], i);
                // The index still holds the neighbour under its old box, so that box is the one to
                // remove before the new one goes in.
                const AcDbExtents before = labelledBoxes[j];
                const AcDbExtents after = SegmentBox(neighbour->m_pLine->m_CenterLine);
                labelledIndex.Remove(before, j);
                labelledIndex.Insert(after, j);
                labelledBoxes[j] = after;
                const AcDbExtents added = SegmentBox(piece->m_pLine->m_CenterLine);
                // The named piece becomes a source of names itself, which lets a name travel along
                // a chain: B takes it from A, then C from B. Beam, box and index entry must all
                // share the same position.
                labelled.append(piece);
                labelledBoxes.push_back(added);
                labelledIndex.Insert(added, labelled.length() - 1);
                // The piece has just taken its neighbour's type, so it may now bridge the gap
                // between two other beams.
                if (IsFrame(piece))
                    frames.append(piece);
                // If piece 5 was named and the lowest unnamed piece nearby is 2, the scan goes
                // back to 2; if it is 7, the scan goes on at 6. Each step back costs one naming
                // and no piece is named twice, so the loop ends.
                for (const AcDbExtents* changed : {&before, &after, &added}) {
                    unnamedIndex.Near(*changed, reach, affected);
                    if (!affected.empty())
                        next = std::min(next, affected.front());
                }
                break;
            }
        }
        i = next;
    }
}

bool CGirderMultiSection::IsFitSection(GirderData* piece, const GirderData* labelled,
                                       const KxArray<GirderData*>& frames, double gapTol) const {
    AcGeLineSeg3d gap;
    if (!IsFit(gap, piece->m_pLine, labelled->m_pLine, gapTol))
        return false;
    // The support test comes first even when the labelled beam is a frame beam, because it also
    // extends both centre lines to the support. With the two tests swapped, frame beams would take
    // the name but keep the gap.
    if (!IsFitWithMainGirder(piece->m_pLine, labelled->m_pLine, frames, gap) && !IsFrame(labelled))
        return false;
    // Only name and type are handed over; the piece keeps its own width and height.
    piece->m_strName = labelled->m_strName;
    piece->m_nType = labelled->m_nType;
    piece->m_bSectionOnly = true;
    return true;
}

// Tests whether two beams could be one beam interrupted at a support. With widths 300 and 500 and
// a tolerance of 1000, the axes must lie less than 400 apart and two ends less than 1400. The gap
// is written only on success.
bool CGirderMultiSection::IsFit(AcGeLineSeg3d& gap, const DistLine* a, const DistLine* b, double gapTol) {
    const AcGeLineSeg3d& ca = a->m_CenterLine;
    const AcGeLineSeg3d& cb = b->m_CenterLine;
    if (!ca.isParallelTo(cb))
        return false;
    const double mean = (a->m_nWidth + b->m_nWidth) / 2.0;
    const AcGeLine3d lineB(cb.startPoint(), cb.endPoint());
    // The lines are parallel, so one point is enough to measure their offset. B is taken as an
    // unbounded line, so that the distance along the beam does not count.
    if (ca.startPoint().distanceTo(lineB.closestPointTo(ca.startPoint())) >= mean)
        return false;
    const double limit = gapTol + mean;
    const std::pair<AcGePoint3d, AcGePoint3d> ends[] = {
        {ca.endPoint(), cb.startPoint()},
        {ca.endPoint(), cb.endPoint()},
        {ca.startPoint(), cb.startPoint()},
        {ca.startPoint(), cb.endPoint()},
    };
    // The first pair of ends within the limit gives the gap, not the closest pair.
    for (const auto& [p, q] : ends)
        if (p.distanceTo(q) < limit) {
            gap.set(p, q);
            return true;
        }
    return false;
}

bool CGirderMultiSection::IsFitWithMainGirder(DistLine* a, DistLine* b, const KxArray<GirderData*>& frames,
                                              const AcGeLineSeg3d& gap) {
    // The lines of the two beams themselves are passed over, so that neither serves as its own
    // support. The first frame beam that crosses the gap settles it.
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
    // The centre lines stop short of the support, so they are prolonged without bound to find
    // where they meet it. Both must meet it before either is changed.
    const AcGeLine3d lineA(a->m_CenterLine.startPoint(), a->m_CenterLine.endPoint());
    const AcGeLine3d lineB(b->m_CenterLine.startPoint(), b->m_CenterLine.endPoint());
    AcGePoint3d p, q;
    if (!lineA.intersectWith(support, p) || !lineB.intersectWith(support, q))
        return false;
    SetOtherPoint(a->m_CenterLine, p);
    SetOtherPoint(b->m_CenterLine, q);
    return true;
}

// Moves the end nearer to the point and keeps the direction. A segment from 0 to 5000 with the
// point at 5200 becomes 0 to 5200; with the point at 4800 it is shortened. At equal distances the
// end point moves.
void CGirderMultiSection::SetOtherPoint(AcGeLineSeg3d& segment, const AcGePoint3d& point) {
    const AcGePoint3d start = segment.startPoint(), end = segment.endPoint();
    if (point.distanceTo(end) > point.distanceTo(start))
        segment.set(point, end);
    else
        segment.set(start, point);
}

// Treats each pillar as a short support: a segment through its centre, square to beam a, reaching
// the mean width to either side. A mean of 400 gives a segment of 800.
bool CGirderMultiSection::IsFitWithPillar(DistLine* a, DistLine* b, const AcGeLineSeg3d& gap) {
    const int count = GetPillars();
    if (count == 0)
        return false;
    const double mean = (a->m_nWidth + b->m_nWidth) / 2.0;
    AcGeVector3d v = a->m_CenterLine.endPoint() - a->m_CenterLine.startPoint();
    // A centre line of no length has no direction to turn square to.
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
