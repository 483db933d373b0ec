#pragma once
// Which label belongs to which beam.
//
// CGirderSymbolFit makes one beam record per line pair and per arc pair and
// gives each label to its nearest beam: horizontal labels to horizontal
// beams first, vertical to vertical, then what is left (oblique and arc
// beams and labels, and whatever found no beam in its own direction) among
// each other. The first name label a beam received names it (its link);
// a beam that received only section labels is section-only.
//
// CGirderSectionSymbolFit gives the spans of one beam their labels by
// mutual nearest choice (AssignMutualNearest).
//
// A label is measured from the nearer of its leader's two far ends when it
// has a leader, else from its text's position. A label goes nowhere when
// no beam lies closer than the maximum distance (strictly); of equally near
// beams the earlier one takes it.

#include "beams/GirderData.h"
#include "beams/GirderSymbol.h"
#include "ge/AcGeLineSeg3d.h"
#include "suite/BaseClassLib/KxArray.h"

#include <functional>
#include <vector>

class AcGeCurve3d;

namespace kx::beams {

// The distance of a label from a beam's centre curve (or a span).
double LabelDistance(const AcGeCurve3d& curve, const GirderSymbol& label);

// Mutual nearest choice between segments and labels: a label and a segment
// are linked when each is the other's nearest remaining candidate closer
// than maxDist (strictly; ties go to the earlier one), in sweeps over the
// labels in order until a sweep links nothing or every segment or label is
// linked. What stays unlinked goes to the leftover lists (when given).
// `near`, when given, lists for a label (ascending) the segments that may
// lie closer than maxDist; the others are not measured.
using NearSegments = std::function<void(int label, std::vector<int>& segments)>;
void AssignMutualNearest(int segmentCount, int labelCount, double maxDist,
                         const std::function<double(int segment, int label)>& distance,
                         const std::function<void(int segment, int label)>& link,
                         std::vector<int>* leftSegments = nullptr, std::vector<int>* leftLabels = nullptr,
                         const NearSegments& near = nullptr);

} // namespace kx::beams

class CGirderSymbolFit {
public:
    // There is nothing to copy.
    CGirderSymbolFit(const CGirderSymbolFit&) {}
    CGirderSymbolFit& operator=(const CGirderSymbolFit&) { return *this; }

    // One beam per line pair, then per arc pair (appended), then the labels fitted to them.
    static void Fit(KxArray<GirderData*>& beams, const KxArray<GirderSymbol*>& labels,
                    const KxArray<DistLine*>& linePairs, const KxArray<DistArc*>& arcPairs, double maxDist);
    // The labels fitted to beams that exist.
    static void Fit(KxArray<GirderData*>& beams, const KxArray<GirderSymbol*>& labels, double maxDist);
    static double GetDistance(const GirderData* beam, const GirderSymbol* label);

private:
    CGirderSymbolFit() = default;
    virtual ~CGirderSymbolFit() = default;

    static void Create(KxArray<GirderData*>& beams, const KxArray<DistLine*>& linePairs,
                       const KxArray<DistArc*>& arcPairs);
    // One pass over beams of one direction class with the labels of it.
    static void Fit(const KxArray<GirderData*>& beams, const KxArray<GirderSymbol*>& names,
                    const KxArray<GirderSymbol*>& sections, double maxDist, KxArray<GirderData*>& leftBeams,
                    KxArray<GirderSymbol*>& leftNames, KxArray<GirderSymbol*>& leftSections);
    static void SetLink(GirderData* beam, GirderSymbol* label);
};

class CGirderSectionSymbolFit {
public:
    CGirderSectionSymbolFit() = default;
    virtual ~CGirderSectionSymbolFit() = default;
    CGirderSectionSymbolFit& operator=(const CGirderSectionSymbolFit&) { return *this; }

    // out gets one slot per segment: the label given to it, or null.
    static void Fit(KxArray<GirderSymbol*>& out, const KxArray<AcGeLineSeg3d*>& segments,
                    const KxArray<GirderSymbol*>& labels, double maxDist);

    // The output and the segments of the Fit in progress.
    static KxArray<GirderSymbol*>* m_pSecSbls;
    static const KxArray<AcGeLineSeg3d*>* m_pSecLines;

private:
    static double GetDistance(const AcGeLineSeg3d* segment, const GirderSymbol* label);
    static void SetLink(const AcGeLineSeg3d* segment, GirderSymbol* label);
};
