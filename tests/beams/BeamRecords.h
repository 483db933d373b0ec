#pragma once
// The records of a beam run made by hand: beams on line pairs of a width,
// with labels given to them as the fitting gives them (the first name label
// is the link). Points are of the beam plan (tests/fixtures/beams).

#include "beams/GirderData.h"
#include "beams/GirderSymbol.h"
#include "tests/fixtures/beams/BeamPlan.h"

namespace kxtest::beams {

struct Records {
    ~Records() {
        beams.DeleteAll();
        labels.DeleteAll();
        lines.DeleteAll();
    }
    GirderData* Beam(double x0, double y0, double x1, double y1, int width) {
        auto* line = new DistLine();
        line->m_nWidth = width;
        line->m_CenterLine.set(At(x0, y0), At(x1, y1));
        lines.append(line);
        auto* beam = new GirderData();
        beam->m_pLine = line;
        beams.append(beam);
        return beam;
    }
    // A label of the beam (none: a label of no beam).
    GirderSymbol* Label(GirderData* beam, double x, double y, const wchar_t* name, int width, int height,
                        bool sectionOnly = false, int type = 101) {
        auto* label = new GirderSymbol();
        label->m_ptPos = At(x, y);
        label->m_strName = name;
        label->m_nWidth = width;
        label->m_nHeight = height;
        label->m_bSectionOnly = sectionOnly;
        label->m_nType = type;
        labels.append(label);
        if (!beam)
            return label;
        if (sectionOnly) {
            beam->m_arrSecSymbols.append(label);
        } else {
            beam->m_arrSymbols.append(label);
            if (!beam->m_pLink) {
                beam->m_pLink = label;
                beam->m_nType = label->m_nType;
            }
        }
        return label;
    }

    KxArray<DistLine*> lines;
    KxArray<GirderSymbol*> labels;
    KxArray<GirderData*> beams;
};

} // namespace kxtest::beams
