// The older ways of giving beams their labels, kept beside the current
// fitter (GirderSymbolFit) for the suite's modules built against them.
#include "beams/GirderRecognise.h"

#include <limits>
#include <vector>

namespace {

double DistanceTo(const AcGeCurve3d& centre, const AcGePoint3d& point) {
    return centre.closestPointTo(point).distanceTo(point);
}

// A label with a leader is measured from the leader's nearer end.
double LabelDistance(const AcGeCurve3d& centre, const GirderSymbol& label) {
    // The nearer end counts because either end of the leader may be the one at the beam: ends 20
    // and 900 away from a centre give 20, however far off the text stands.
    if (label.HasLeader()) {
        const double a = DistanceTo(centre, label.m_pLine->startPoint());
        const double b = DistanceTo(centre, label.m_pLine->endPoint());
        return a < b ? a : b;
    }
    return DistanceTo(centre, label.m_ptPos);
}

// Exactly one of line and arc is non-null in the calls below. The beam stores the pointers it is
// given, so the pair and the label must outlive its use. The distance is read only when there is a
// label, and m_arrSymbols and m_arrSymbolDists grow together to keep their indices matched.
GirderData* MakeBeam(DistLine* line, DistArc* arc, GirderSymbol* label, double distance) {
    auto* beam = new GirderData;
    beam->m_pLine = line;
    beam->m_pArc = arc;
    if (label) {
        beam->m_pLink = label;
        beam->m_arrSymbols.append(label);
        beam->m_arrSymbolDists.append(distance);
    }
    return beam;
}

// Each centre in order takes the nearest free label at its text position.
template <class Pair>
void TakeNearest(KxArray<GirderData*>& beams, const KxArray<Pair*>& pairs,
                 const KxArray<GirderSymbol*>& labels, double maxDist, DistLine* (*asLine)(Pair*),
                 DistArc* (*asArc)(Pair*)) {
    // A label serves one pair at most, and the order of the pairs decides: if the same label lies
    // 300 from the first pair and 100 from the second, the first takes it and the second must look
    // among the rest.
    std::vector<bool> used(static_cast<std::size_t>(labels.length()), false);
    for (Pair* pair : pairs) {
        int best = -1;
        // The search starts at the limit and accepts only smaller distances, so a label exactly at
        // maxDist is not taken, and of two equally near labels the lower index wins.
        double bestDist = maxDist;
        for (int i = 0; i < labels.length(); ++i) {
            if (used[static_cast<std::size_t>(i)] || !labels[i])
                continue;
            // The text position is used even for a label with a leader, unlike LabelDistance, so
            // the two fitters can choose differently for the same drawing.
            const double d = DistanceTo(*pair->GetCenter(), labels[i]->m_ptPos);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        if (best >= 0)
            used[static_cast<std::size_t>(best)] = true;
        // A pair that found no label still gives a beam. bestDist is then just the limit, which
        // MakeBeam ignores when the label is null.
        beams.append(MakeBeam(asLine(pair), asArc(pair), best >= 0 ? labels[best] : nullptr, bestDist));
    }
}

// These four adapters let one template serve both kinds of pair: each fills its own slot of
// MakeBeam and leaves the other null.
DistLine* LineOf(DistLine* p) {
    return p;
}
DistArc* NoArc(DistLine*) {
    return nullptr;
}
DistLine* NoLine(DistArc*) {
    return nullptr;
}
DistArc* ArcOf(DistArc* p) {
    return p;
}

} // namespace

void CGirderRecognise::FitDataText(KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                                   const KxArray<GirderSymbol*>& labels) const {
    TakeNearest(beams, lines, labels, m_dLabelDist, &LineOf, &NoArc);
}

void CGirderRecognise::FitDataText(KxArray<GirderData*>& beams, const KxArray<DistArc*>& arcs,
                                   const KxArray<GirderSymbol*>& labels) const {
    TakeNearest(beams, arcs, labels, m_dLabelDist, &NoLine, &ArcOf);
}

void CGirderRecognise::FitDataText(KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                                   const KxArray<DistArc*>& arcs,
                                   const KxArray<GirderSymbol*>& labels) const {
    UniteFitDataText(beams, lines, arcs, labels);
}

// The work is done in two passes: the labels first choose centres by index, then one beam is built
// per centre. Keeping the choices in a table until the end lets a later label replace an earlier
// one before any beam exists.
void CGirderRecognise::UniteFitDataText(KxArray<GirderData*>& beams, const KxArray<DistLine*>& lines,
                                        const KxArray<DistArc*>& arcs,
                                        const KxArray<GirderSymbol*>& labels) const {
    // The centres, line pairs first.
    std::vector<const AcGeCurve3d*> centres;
    for (const DistLine* l : lines)
        centres.push_back(l->GetCenter());
    for (const DistArc* a : arcs)
        centres.push_back(a->GetCenter());
    const int n = static_cast<int>(centres.size());
    const int m = labels.length();
    // One row per centre, one column per label: with 3 labels, centre 2 and label 1 meet at 2 * 3
    // + 1 = 7. A null label gets infinity, so it can never pass the distance test below.
    std::vector<double> dist(static_cast<std::size_t>(n) * m);
    for (int c = 0; c < n; ++c)
        for (int i = 0; i < m; ++i)
            dist[static_cast<std::size_t>(c) * m + i] =
                labels[i] ? LabelDistance(*centres[c], *labels[i]) : std::numeric_limits<double>::infinity();
    auto at = [&](int c, int i) { return dist[static_cast<std::size_t>(c) * m + i]; };

    // A later label counts as closer when it is (a plain one also when it
    // is only a hair farther).
    constexpr double kPlainSlack = 0.1;
    std::vector<int> taken(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < m; ++i) {
        int best = -1;
        double bestDist = m_dLabelDist;
        for (int c = 0; c < n; ++c) {
            const double d = at(c, i);
            if (d >= bestDist)
                continue;
            // Only labels after i can block it. With d = 100, a later plain label at 100.05
            // blocks, being under 100.1, while one with a leader at 100.05 does not. The blocking
            // label need not end up at this centre itself.
            bool laterCloser = false;
            for (int j = i + 1; j < m && !laterCloser; ++j) {
                if (!labels[j])
                    continue;
                const double slack = labels[j]->HasLeader() ? 0.0 : kPlainSlack;
                laterCloser = at(c, j) < d + slack;
            }
            if (laterCloser)
                continue;
            // The bound shrinks only for an accepted centre, so a blocked one does not hide a
            // farther centre that label i may still take.
            bestDist = d;
            best = c;
        }
        // A centre can be chosen twice: with label 0 at 50 and label 1 at 200, label 0 is not
        // blocked, yet label 1 replaces it if this is also its nearest open centre. The replaced
        // label is not offered another.
        if (best >= 0)
            taken[static_cast<std::size_t>(best)] = i;
    }
    for (int c = 0; c < n; ++c) {
        const int i = taken[static_cast<std::size_t>(c)];
        // The index runs through the line pairs and then the arc pairs, as the centres were
        // gathered: with 3 lines, c = 4 is arcs[1].
        DistLine* line = c < lines.length() ? lines[c] : nullptr;
        DistArc* arc = c < lines.length() ? nullptr : arcs[c - lines.length()];
        beams.append(MakeBeam(line, arc, i >= 0 ? labels[i] : nullptr, i >= 0 ? at(c, i) : 0.0));
    }
}
