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

void AssignMutualNearest(int segmentCount, int labelCount, double maxDist,
                         const std::function<double(int segment, int label)>& distance,
                         const std::function<void(int segment, int label)>& link,
                         std::vector<int>* leftSegments, std::vector<int>* leftLabels) {
    if (!distance || !link)
        return;
    std::vector<char> segmentTaken(std::max(segmentCount, 0), 0), labelTaken(std::max(labelCount, 0), 0);
    if (segmentCount > 0 && labelCount > 0) {
        std::vector<std::vector<double>> d(segmentCount, std::vector<double>(labelCount));
        for (int s = 0; s < segmentCount; ++s)
            for (int l = 0; l < labelCount; ++l)
                d[s][l] = distance(s, l);
        // Candidates nearest first; an equal distance goes behind those there.
        std::vector<std::vector<int>> ofLabel(labelCount), ofSegment(segmentCount);
        for (int l = 0; l < labelCount; ++l)
            for (int s = 0; s < segmentCount; ++s) {
                const double dist = d[s][l];
                if (!(dist < maxDist))
                    continue;
                auto& ls = ofLabel[l];
                ls.insert(std::find_if(ls.begin(), ls.end(), [&](int o) { return d[o][l] > dist; }), s);
                auto& ss = ofSegment[s];
                ss.insert(std::find_if(ss.begin(), ss.end(), [&](int o) { return d[s][o] > dist; }), l);
            }
        const int wanted = std::min(segmentCount, labelCount);
        int made = 0, madeNow = 0;
        do {
            madeNow = 0;
            for (int l = 0; l < labelCount; ++l) {
                if (labelTaken[l] || ofLabel[l].empty())
                    continue;
                const int s = ofLabel[l].front();
                if (ofSegment[s].empty() || ofSegment[s].front() != l)
                    continue;
                link(s, l);
                labelTaken[l] = segmentTaken[s] = 1;
                ++made;
                ++madeNow;
                ofLabel[l].erase(ofLabel[l].begin());
                ofSegment[s].erase(ofSegment[s].begin());
                for (int other : ofLabel[l]) {
                    auto& list = ofSegment[other];
                    list.erase(std::remove(list.begin(), list.end(), l), list.end());
                }
                for (int other : ofSegment[s]) {
                    auto& list = ofLabel[other];
                    list.erase(std::remove(list.begin(), list.end(), s), list.end());
                }
                ofLabel[l].clear();
                ofSegment[s].clear();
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
        if (!beams[at]->m_pLink)
            beams[at]->m_bSectionOnly = true;
    }
    for (GirderData* beam : beams) {
        if (beam->m_arrSymbols.isEmpty()) {
            leftBeams.append(beam);
            continue;
        }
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

void CGirderSectionSymbolFit::SetLink(const AcGeLineSeg3d* segment, GirderSymbol* label) {
    const int at = m_pSecLines->find(const_cast<AcGeLineSeg3d*>(segment));
    if (at >= 0)
        m_pSecSbls->setAt(at, label);
}

void CGirderSectionSymbolFit::Fit(KxArray<GirderSymbol*>& out, const KxArray<AcGeLineSeg3d*>& segments,
                                  const KxArray<GirderSymbol*>& labels, double maxDist) {
    m_pSecSbls = &out;
    m_pSecLines = &segments;
    if (segments.isEmpty())
        return;
    out.removeAll();
    for (int i = 0; i < segments.length(); ++i)
        out.append(nullptr);
    kx::beams::AssignMutualNearest(
        segments.length(), labels.length(), maxDist,
        [&](int s, int l) { return GetDistance(segments[s], labels[l]); },
        [&](int s, int l) { SetLink(segments[s], labels[l]); });
}
