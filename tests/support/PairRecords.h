#pragma once
// Pair records made in code, as the pair search and the wall calculators
// leave them: a width and a centre only. For tests that link the module
// (pairs/ builds the records).

#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"
#include "tests/support/Shapes.h"

namespace kxtest {

inline CEquidistantLine* LinePair(int width, double x1, double y1, double x2, double y2) {
    auto* p = new CEquidistantLine();
    p->m_nWidth = width;
    p->m_CenterLine.set(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
    return p;
}

// A counter-clockwise centre arc; angles in degrees.
inline CEquidistantArc* ArcPair(int width, double cx, double cy, double r, double startDeg, double endDeg) {
    auto* p = new CEquidistantArc();
    p->m_nWidth = width;
    std::unique_ptr<AcGeCircArc3d> arc(Arc(cx, cy, r, startDeg, endDeg));
    p->m_CenterArc = *arc;
    return p;
}

} // namespace kxtest
