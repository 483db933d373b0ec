/*
 * Matches labels to beams, or to the spans of one beam, by the distance from a label's measuring
 * points to a centre line. Beams and labels are first split by direction; a pass over one class
 * gives a label to its nearest beam, so a beam may collect several. What a pass leaves goes into a
 * last one, and links and types are written when a pass ends. For spans the choice is one to one,
 * made by AssignMutualNearest through callbacks. Both ways let a box index propose candidates
 * before measuring exactly, and span linking reaches its arrays through static pointers.
 */
#include "beams/GirderSymbolFit.h"

#include "db/AcDbText.h"
#include "geometry/BoxIndex.h"
#include "services/RecogniseComFun.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>

namespace kx::beams {

double LabelDistance(const AcGeCurve3d& curve, const GirderSymbol& label) {
    if (label.HasLeader())
        return std::min(curve.distanceTo(label.m_ptLine1, AcGeContext::gTol),
                        curve.distanceTo(label.m_ptLine2, AcGeContext::gTol));
    return curve.distanceTo(label.m_ptPos, AcGeContext::gTol);
}

// Keeps sorted candidate lists for labels and for segments, and links where two fronts name each
// other. With limit 10, label 0 lies 5 from segment 0 and 8 from segment 1, and label 1 lies 3
// from segment 0. The first sweep skips label 0, because segment 0 prefers label 1, and links
// label 1 to segment 0. Label 0 thereby loses segment 0 and takes segment 1 in the second sweep.
void AssignMutualNearest(int segmentCount, int labelCount, double maxDist,
                         const std::function<double(int segment, int label)>& distance,
                         const std::function<void(int segment, int label)>& link,
                         std::vector<int>* leftSegments, std::vector<int>* leftLabels,
                         const NearSegments& near) {
    if (!distance || !link)
        return;
    std::vector<char> segmentTaken(std::max(segmentCount, 0), 0), labelTaken(std::max(labelCount, 0), 0);
    if (segmentCount > 0 && labelCount > 0) {
        // Candidates nearest first; an equal distance goes behind those there.
        // Only the pairs closer than maxDist are candidates, so only those
        // distances are kept.
        struct Candidate {
            int other;
            double dist;
        };
        std::vector<std::vector<Candidate>> byLabel(labelCount), bySegment(segmentCount);
        auto insert = [](std::vector<Candidate>& list, int other, double dist) {
            list.insert(
                std::find_if(list.begin(), list.end(), [&](const Candidate& c) { return c.dist > dist; }),
                {other, dist});
        };
        std::vector<int> segments;
        for (int l = 0; l < labelCount; ++l) {
            if (near) {
                segments.clear();
                near(l, segments);
            } else {
                segments.resize(segmentCount);
                for (int s = 0; s < segmentCount; ++s)
                    segments[s] = s;
            }
            for (int s : segments) {
                if (s < 0 || s >= segmentCount)
                    continue;
                const double dist = distance(s, l);
                // The negated comparison also rejects a NaN distance, which would upset the order
                // of the sorted lists.
                if (!(dist < maxDist))
                    continue;
                // A pair enters both lists or neither; the sweeps rely on the two sides agreeing.
                insert(byLabel[l], s, dist);
                insert(bySegment[s], l, dist);
            }
        }
        auto drop = [](std::vector<Candidate>& list, int other) {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Candidate& c) { return c.other == other; }),
                       list.end());
        };
        const int wanted = std::min(segmentCount, labelCount);
        int made = 0, madeNow = 0;
        do {
            madeNow = 0;
            for (int l = 0; l < labelCount; ++l) {
                if (labelTaken[l] || byLabel[l].empty())
                    continue;
                const int s = byLabel[l].front().other;
                // The segment must choose the label back. Otherwise the label waits for a later
                // sweep, when a nearer rival may have taken the segment.
                if (bySegment[s].empty() || bySegment[s].front().other != l)
                    continue;
                link(s, l);
                labelTaken[l] = segmentTaken[s] = 1;
                ++made;
                ++madeNow;
                // The fronts are the linked pair itself, so both loops start at 1 and strike the
                // pair from its rivals' lists. They still read the two lists, which is why
                // clearing comes last.
                for (std::size_t k = 1; k < byLabel[l].size(); ++k)
                    drop(bySegment[byLabel[l][k].other], l);
                for (std::size_t k = 1; k < bySegment[s].size(); ++k)
                    drop(byLabel[bySegment[s][k].other], s);
                byLabel[l].clear();
                bySegment[s].clear();
            }
        } while (made < wanted && madeNow > 0);
    }
    for (int s = 0; s < segmentCount; ++s)
        if (leftSegments && !segmentTaken[s])
            leftSegments->push_back(s);
    for (int l = 0; l < labelCount; ++l)
        if (leftLabels && !labelTaken[l])
            leftLabels->push_back(l);
}

} // namespace kx::beams

namespace {

// Widens the index queries, so that rounding at the limit cannot withhold a curve that the exact
// distance test would accept.
constexpr double kQuerySlack = 1e-6;

AcDbExtents CurveBox(const GirderData* beam) {
    if (beam->m_pLine) {
        AcDbExtents e;
        e.addPoint(beam->m_pLine->m_CenterLine.startPoint());
        e.addPoint(beam->m_pLine->m_CenterLine.endPoint());
        return e;
    }
    if (beam->m_pArc)
        return CGeoBasicCalc::GetArcExtents(beam->m_pArc->m_CenterArc);
    return AcDbExtents();
}

// Has to cover the same points that LabelDistance measures from, or the index could hold back a
// curve that is near enough.
AcDbExtents MeasureBox(const GirderSymbol* label) {
    AcDbExtents e;
    if (label->HasLeader()) {
        e.addPoint(label->m_ptLine1);
        e.addPoint(label->m_ptLine2);
    } else {
        e.addPoint(label->m_ptPos);
    }
    return e;
}

// The nearest beam of one pass, through an R-tree of the centre curves'
// boxes: a curve closer to a point than the limit has its box within the
// limit of it, so the index offers every beam that can be nearer.
class NearestBeam {
public:
    // Keeps a reference to the array and works with positions in it, so the array must outlive the
    // finder and keep its order meanwhile. One box is stored per beam, even for a beam with no
    // curve, to keep the numbering equal.
    NearestBeam(const KxArray<GirderData*>& beams, double maxDist) : m_beams(beams), m_maxDist(maxDist) {
        std::vector<AcDbExtents> boxes;
        for (const GirderData* beam : beams)
            boxes.push_back(CurveBox(beam));
        m_index = kx::BoxIndex(boxes);
    }
    // The index of the nearest beam closer than the limit, and its distance; -1 when none.
    int Find(const GirderSymbol* label, double& dist) {
        m_index.Near(MeasureBox(label), m_maxDist + kQuerySlack, m_near);
        int best = -1;
        // Starting at the limit shuts out a beam lying exactly at maxDist, and the strict
        // comparison below keeps the first offered of equally near beams.
        double bestDist = m_maxDist;
        for (int i : m_near) {
            const double d = CGirderSymbolFit::GetDistance(m_beams[i], label);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        dist = bestDist;
        return best;
    }

private:
    const KxArray<GirderData*>& m_beams;
    double m_maxDist;
    kx::BoxIndex m_index;
    std::vector<int> m_near;
};

} // namespace

double CGirderSymbolFit::GetDistance(const GirderData* beam, const GirderSymbol* label) {
    const AcGeCurve3d* curve = beam->GetCenterCurve();
    return curve ? kx::beams::LabelDistance(*curve, *label) : 1e300;
}

void CGirderSymbolFit::SetLink(GirderData* beam, GirderSymbol* label) {
    beam->m_pLink = label;
}

// The records are allocated here and handed over through the array; nothing in this class deletes
// them. They hold the pair pointers, not copies.
void CGirderSymbolFit::Create(KxArray<GirderData*>& beams, const KxArray<DistLine*>& linePairs,
                              const KxArray<DistArc*>& arcPairs) {
    for (DistLine* pair : linePairs) {
        auto* beam = new GirderData();
        beam->m_pLine = pair;
        beams.append(beam);
    }
    for (DistArc* pair : arcPairs) {
        auto* beam = new GirderData();
        beam->m_pArc = pair;
        beams.append(beam);
    }
}

void CGirderSymbolFit::Fit(KxArray<GirderData*>& beams, const KxArray<GirderSymbol*>& labels,
                           const KxArray<DistLine*>& linePairs, const KxArray<DistArc*>& arcPairs,
                           double maxDist) {
    Create(beams, linePairs, arcPairs);
    Fit(beams, labels, maxDist);
}

void CGirderSymbolFit::Fit(KxArray<GirderData*>& beams, const KxArray<GirderSymbol*>& labels,
                           double maxDist) {
    if (beams.isEmpty() || labels.isEmpty())
        return;
    // 0 other, 1 horizontal, 2 vertical.
    KxArray<GirderData*> beamsBy[3];
    for (GirderData* beam : beams)
        beamsBy[beam->m_pLine ? CRecogniseComFun::GetDirection(&beam->m_pLine->m_CenterLine) : DIR_OTHER]
            .append(beam);
    KxArray<GirderSymbol*> namesBy[3], sectionsBy[3];
    for (GirderSymbol* label : labels) {
        if (!label->m_pText) {
            namesBy[DIR_OTHER].append(label);
            continue;
        }
        const int dir = CRecogniseComFun::GetDirection(label->m_pText->rotation());
        (label->m_bSectionOnly ? sectionsBy : namesBy)[dir].append(label);
    }
    KxArray<GirderData*> leftBeams;
    KxArray<GirderSymbol*> leftNames, leftSections;
    for (int dir : {DIR_HORIZONTAL, DIR_VERTICAL})
        Fit(beamsBy[dir], namesBy[dir], sectionsBy[dir], maxDist, leftBeams, leftNames, leftSections);
    // The beams left are those without a name label, so a beam already named takes no more labels
    // in the last pass. One that got section labels does go on and can still be named.
    beamsBy[DIR_OTHER].append(leftBeams);
    namesBy[DIR_OTHER].append(leftNames);
    sectionsBy[DIR_OTHER].append(leftSections);
    leftBeams.removeAll();
    leftNames.removeAll();
    leftSections.removeAll();
    Fit(beamsBy[DIR_OTHER], namesBy[DIR_OTHER], sectionsBy[DIR_OTHER], maxDist, leftBeams, leftNames,
        leftSections);
}

void CGirderSymbolFit::Fit(const KxArray<GirderData*>& beams, const KxArray<GirderSymbol*>& names,
                           const KxArray<GirderSymbol*>& sections, double maxDist,
                           KxArray<GirderData*>& leftBeams, KxArray<GirderSymbol*>& leftNames,
                           KxArray<GirderSymbol*>& leftSections) {
    // Labels of a direction that has no beams are not lost: they go on to
    // the pass over what is left, as the labels that find no beam do.
    if (beams.isEmpty()) {
        leftNames.append(names);
        leftSections.append(sections);
        return;
    }
    NearestBeam nearest(beams, maxDist);
    double dist = 0;
    // Several labels may choose the same beam, since none is withdrawn from the finder. Labels and
    // distances are appended together, so an entry and its distance share a position.
    for (GirderSymbol* label : names) {
        const int at = nearest.Find(label, dist);
        if (at < 0) {
            leftNames.append(label);
            continue;
        }
        beams[at]->m_arrSymbols.append(label);
        beams[at]->m_arrSymbolDists.append(dist);
    }
    // FitSection.
    for (GirderSymbol* label : sections) {
        const int at = nearest.Find(label, dist);
        if (at < 0) {
            leftSections.append(label);
            continue;
        }
        beams[at]->m_arrSecSymbols.append(label);
        // Links of this pass are set in the loop below, so m_pLink is still the earlier one here.
        // A beam that got a name in this pass may be marked now and is cleared there.
        if (!beams[at]->m_pLink)
            beams[at]->m_bSectionOnly = true;
    }
    for (GirderData* beam : beams) {
        if (beam->m_arrSymbols.isEmpty()) {
            leftBeams.append(beam);
            continue;
        }
        // List order decides, not distance: if label A at 40 and then label B at 10 chose this
        // beam, A becomes the link and gives its type.
        SetLink(beam, beam->m_arrSymbols.first());
        beam->m_bSectionOnly = false;
        beam->m_nType = beam->m_pLink->m_nType;
    }
}

KxArray<GirderSymbol*>* CGirderSectionSymbolFit::m_pSecSbls = nullptr;
const KxArray<AcGeLineSeg3d*>* CGirderSectionSymbolFit::m_pSecLines = nullptr;

double CGirderSectionSymbolFit::GetDistance(const AcGeLineSeg3d* segment, const GirderSymbol* label) {
    return kx::beams::LabelDistance(*segment, *label);
}

// The slot is found by the segment's pointer, so the pointers must differ for each segment to
// reach its own slot.
void CGirderSectionSymbolFit::SetLink(const AcGeLineSeg3d* segment, GirderSymbol* label) {
    const int at = m_pSecLines->find(const_cast<AcGeLineSeg3d*>(segment));
    if (at >= 0)
        m_pSecSbls->setAt(at, label);
}

void CGirderSectionSymbolFit::Fit(KxArray<GirderSymbol*>& out, const KxArray<AcGeLineSeg3d*>& segments,
                                  const KxArray<GirderSymbol*>& labels, double maxDist) {
    // SetLink reads these pointers, so they must be set before the assignment starts, and two Fits
    // must not overlap in time.
    m_pSecSbls = &out;
    m_pSecLines = &segments;
    if (segments.isEmpty())
        return;
    out.removeAll();
    // The null slots come first because SetLink writes to existing positions; a slot stays null
    // when its segment gets no label.
    for (int i = 0; i < segments.length(); ++i)
        out.append(nullptr);
    // A segment nearer to a label than maxDist has its box within maxDist of
    // the label's measuring points.
    std::vector<AcDbExtents> boxes;
    for (const AcGeLineSeg3d* s : segments) {
        AcDbExtents e;
        e.addPoint(s->startPoint());
        e.addPoint(s->endPoint());
        boxes.push_back(e);
    }
    const kx::BoxIndex index(boxes);
    // The box query narrows the choice, but the distance callback still decides. No leftover lists
    // are needed, as null slots already show the unlinked spans.
    kx::beams::AssignMutualNearest(
        segments.length(), labels.length(), maxDist,
        [&](int s, int l) { return GetDistance(segments[s], labels[l]); },
        [&](int s, int l) { SetLink(segments[s], labels[l]); }, nullptr, nullptr,
        [&](int l, std::vector<int>& near) {
            index.Near(MeasureBox(labels[l]), maxDist + kQuerySlack, near);
        });
}
