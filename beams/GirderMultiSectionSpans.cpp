// The spans of CGirderMultiSection: which label takes which segments of a
// beam, and the records of the spans.
#include "beams/GirderMultiSection.h"

#include "beams/GirderSymbol.h"
#include "beams/GirderSymbolFit.h"

void CGirderMultiSection::DivideLine(KxArray<GirderData*>& beams, const KxArray<DivideLineData*>& records,
                                     double labelDist, int widthTol) {
    for (const DivideLineData* record : records)
        DivideLine(beams, record, labelDist, widthTol);
}

// Joins the start and the points into a chain, so segment k ends at point k, and has one label
// fitted to each segment where possible. The segments serve only this fitting and are freed at the
// end.
void CGirderMultiSection::DivideLine(KxArray<GirderData*>& beams, const DivideLineData* record,
                                     double labelDist, int widthTol) {
    KxArray<AcGeLineSeg3d*> segments;
    AcGePoint3d from = record->m_ptStart;
    for (const AcGePoint3d& to : record->m_arrPts) {
        segments.append(new AcGeLineSeg3d(from, to));
        from = to;
    }
    GirderData* beam = record->m_pData;
    KxArray<GirderSymbol*> labels;
    // Name labels and size labels compete for the segments together; m_bSectionOnly tells them
    // apart later.
    labels.append(beam->m_arrSymbols);
    labels.append(beam->m_arrSecSymbols);
    KxArray<GirderSymbol*> perSegment;
    CGirderSectionSymbolFit::Fit(perSegment, segments, labels, labelDist);
    DivideLineSegNew(beam, beams, record->m_arrPts, record->m_arrSupports, record->m_ptStart, perSegment,
                     widthTol);
    segments.DeleteAll();
}

// Gives for each labelled segment the last segment its label covers, and -1 for a segment without
// a label. Flag k of the supports belongs to the point where segment k ends.
void CGirderMultiSection::CalSegPos(AcArray<int>& ends, const std::vector<char>& supports,
                                    const KxArray<GirderSymbol*>& labels) {
    const int n = labels.length();
    ends.removeAll();
    for (int k = 0; k < n; ++k)
        ends.append(-1);
    std::vector<int> labelled;
    for (int k = 0; k < n; ++k)
        if (labels[k])
            labelled.push_back(k);
    if (labelled.empty())
        return;
    // The flags may be fewer than the segments; a missing flag counts as no support.
    auto support = [&](int k) { return k < static_cast<int>(supports.size()) && supports[k]; };
    for (std::size_t at = 0; at + 1 < labelled.size(); ++at) {
        const int i = labelled[at], j = labelled[at + 1];
        int end = -1;
        if (j == i + 1) {
            end = i;
        } else if (labels[i]->m_bSectionOnly) {
            // A size label takes as little as possible: it runs to the first support before the
            // next label, or ends with its own segment. With labels at 1 and 5 and a support at 3
            // it ends at 3, without a support at 1.
            end = i;
            for (int k = i; k < j; ++k)
                if (support(k)) {
                    end = k;
                    break;
                }
        } else if (labels[j]->m_bSectionOnly) {
            // The mirrored case: the name label runs to the last support before the size label,
            // and without one right up to it.
            end = j - 1;
            for (int k = j - 1; k >= i; --k)
                if (support(k)) {
                    end = k;
                    break;
                }
        } else {
            // Two name labels share the stretch at its middle support, the later one of an even
            // number: supports 2 and 4 give 4. Without supports the middle segment is the end, so
            // labels at 1 and 5 give 3.
            std::vector<int> flagged;
            for (int k = i; k < j; ++k)
                if (support(k))
                    flagged.push_back(k);
            end = flagged.empty() ? (i + j) / 2 : flagged[flagged.size() / 2];
        }
        ends[i] = end;
    }
    // The last label takes all that remains, up to the end of the beam.
    ends[labelled.back()] = n - 1;
}

// Makes one span for each labelled segment that has a usable end. One span goes to the beam's own
// record and the others become new records appended to beams. Which span keeps the record, and
// where the names come from, depends on whether the beam has no name label, one or several.
void CGirderMultiSection::DivideLineSegNew(GirderData* beam, KxArray<GirderData*>& beams,
                                           const AcArray<AcGePoint3d>& points,
                                           const std::vector<char>& supports, const AcGePoint3d& start,
                                           const KxArray<GirderSymbol*>& labels, int widthTol) {
    if (!beam->m_pLine)
        return;
    const int n = labels.length();
    AcArray<int> ends;
    CalSegPos(ends, supports, labels);
    std::vector<int> named;
    for (int k = 0; k < n; ++k)
        if (labels[k] && !labels[k]->m_bSectionOnly)
            named.push_back(k);

    // The span of the beam's own record.
    auto keep = [&](GirderSymbol* label, const AcGeLineSeg3d& span) {
        beam->m_pLine->m_CenterLine = span;
        beam->m_nWidth = label->m_nWidth;
        beam->m_nHeight = label->m_nHeight;
        SetValid(beam, widthTol);
    };
    // A span of its own, named and typed as given.
    auto cut = [&](GirderSymbol* label, const AcGeLineSeg3d& span, const CString& name, int type) {
        auto* piece = new GirderData();
        piece->m_pLink = label;
        piece->SetOwnLine(*beam->m_pLine, span);
        piece->m_strName = name;
        piece->m_nType = type;
        piece->m_bSectionOnly = label->m_bSectionOnly;
        piece->m_nWidth = label->m_nWidth;
        piece->m_nHeight = label->m_nHeight;
        SetValid(piece, widthTol);
        beams.append(piece);
    };

    // The single name is set before the loop because a size span in front of it is cut first and
    // copies name and type from the beam. With a size label at 0 and the name at 3, span 0 already
    // needs them.
    if (named.size() == 1) {
        GirderSymbol* only = labels[named.front()];
        if (beam->m_pLink != only) {
            beam->m_pLink = only;
            beam->m_strName = only->GetName();
            beam->m_nType = only->m_nType;
        }
    }
    // The pieces are cut from the centre as it was.
    AcGePoint3d cursor = start;
    bool kept = false;
    for (int k = 0; k < n; ++k) {
        GirderSymbol* label = labels[k];
        // A skipped label does not move the cursor, so its stretch falls to the next span.
        // Likewise segments before the first label belong to the first span.
        if (!label || ends[k] < 0 || ends[k] >= points.length())
            continue;
        const AcGeLineSeg3d span(cursor, points[ends[k]]);
        cursor = points[ends[k]];
        if (named.empty()) {
            // Without a name label the first span keeps the record, and later spans repeat the
            // beam's present name and type.
            if (!kept) {
                beam->m_pLink = label;
                beam->m_bSectionOnly = label->m_bSectionOnly;
                keep(label, span);
                kept = true;
            } else {
                cut(label, span, beam->m_strName, beam->m_nType);
            }
        } else if (named.size() == 1) {
            if (k == named.front())
                keep(label, span);
            else
                cut(label, span, beam->m_strName, beam->m_nType);
        } else if (label->m_bSectionOnly) {
            // Named after the first name label at or after it, else the last one.
            int governing = named.back();
            // With names at 1 and 4, a size label at 2 is named after 4, one at 0 after 1, and one
            // at 6 after 4 again.
            for (int m : named)
                if (m >= k) {
                    governing = m;
                    break;
                }
            cut(label, span, labels[governing]->GetName(), labels[governing]->m_nType);
        } else if (!kept) {
            // The first named span takes over the beam's record, so the beam's former link and
            // name are replaced here.
            beam->m_pLink = label;
            beam->m_strName = label->GetName();
            beam->m_nType = label->m_nType;
            beam->m_bSectionOnly = label->m_bSectionOnly;
            keep(label, span);
            kept = true;
        } else {
            cut(label, span, label->GetName(), label->m_nType);
        }
    }
}
