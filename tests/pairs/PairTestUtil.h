#pragma once
// What the pair-search tests build beside tests/support/Shapes.h (segments,
// arcs and owned lists): width rules and pair records, and records read back
// as plain values to compare.

#include "pairs/EquidistantArc.h"
#include "pairs/EquidistantLine.h"
#include "pairs/EquidistantTol.h"
#include "suite/BaseClassLib/KxArray.h"
#include "tests/support/PairRecords.h"
#include "tests/support/Shapes.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <vector>

namespace pairtest {

constexpr double kPi = std::numbers::pi;

inline double Deg(double degrees) {
    return degrees * kPi / 180.0;
}

inline AcGeLineSeg3d* Seg(double x1, double y1, double x2, double y2) {
    return new AcGeLineSeg3d(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
}

// A plan arc about (cx, cy) from start to end degrees, counter-clockwise.
inline AcGeCircArc3d* Arc(double cx, double cy, double r, double startDeg, double endDeg) {
    return new AcGeCircArc3d(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, r,
                             Deg(startDeg), Deg(endDeg));
}

// Walls: widths within 1.0, merge gap 10, conflict length 500.
inline CEquidistantTol ListRule(std::initializer_list<int> widths, int uniteDist = 0) {
    CEquidistantTol rule;
    rule.SetDistance(uniteDist, 1.5, AcArray<int>(widths), 0.5, 1.0, 500.0, 10.0);
    return rule;
}

inline CEquidistantTol RangeRule(int minWidth, int maxWidth, int uniteDist = 0) {
    CEquidistantTol rule;
    rule.SetDistance(uniteDist, 1.5, maxWidth, minWidth, 0.5, 500.0, 10.0);
    return rule;
}

// A record list that deletes its records.
using Records = kxtest::Owned<CEquidistantData>;

// A line record's width and centre.
struct Centre {
    int width;
    double x1, y1, x2, y2;
    bool operator==(const Centre&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Centre& c) {
    return os << c.width << ": (" << c.x1 << ", " << c.y1 << ") - (" << c.x2 << ", " << c.y2 << ")";
}

inline Centre CentreOf(const CEquidistantData* d) {
    const AcGePoint3d s = d->GetCenterStartPt(), e = d->GetCenterEndPt();
    return {d->m_nWidth, s.x, s.y, e.x, e.y};
}

inline std::vector<Centre> Centres(const KxArray<CEquidistantData*>& list) {
    std::vector<Centre> out;
    for (const CEquidistantData* d : list)
        out.push_back(CentreOf(d));
    return out;
}

// The same centre within tol, either way round.
inline bool Near(const Centre& a, const Centre& b, double tol = 1e-6) {
    auto close = [&](double p, double q, double r, double s) {
        return std::fabs(p - r) <= tol && std::fabs(q - s) <= tol;
    };
    return a.width == b.width && ((close(a.x1, a.y1, b.x1, b.y1) && close(a.x2, a.y2, b.x2, b.y2)) ||
                                  (close(a.x1, a.y1, b.x2, b.y2) && close(a.x2, a.y2, b.x1, b.y1)));
}

using kxtest::ArcPair;
using kxtest::LinePair;

} // namespace pairtest
