#pragma once
// What the pair-search tests build beside tests/support/Shapes.h (segments,
// arcs and owned lists): width rules and pair records, and records read back
// as plain values to compare.

#include "pairs/DistLine.h"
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

// The older finder's line records.
inline Centre CentreOf(const DistLine* d) {
    const AcGePoint3d s = d->m_CenterLine.startPoint(), e = d->m_CenterLine.endPoint();
    return {d->m_nWidth, s.x, s.y, e.x, e.y};
}

template <class Record>
std::vector<Centre> Centres(const KxArray<Record*>& list) {
    std::vector<Centre> out;
    for (const Record* d : list)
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

// Every expected centre found once (within tol, either way round), and
// nothing else, in any order.
inline void ExpectCentres(const std::vector<Centre>& found, const std::vector<Centre>& expected, double tol) {
    std::vector<char> used(found.size(), 0);
    for (const Centre& e : expected) {
        size_t i = 0;
        while (i < found.size() && (used[i] || !Near(found[i], e, tol)))
            ++i;
        if (i == found.size()) {
            ADD_FAILURE() << "missing " << e;
            continue;
        }
        used[i] = 1;
    }
    for (size_t i = 0; i < found.size(); ++i)
        if (!used[i])
            ADD_FAILURE() << "unexpected " << found[i];
}

using kxtest::ArcPair;
using kxtest::LinePair;

} // namespace pairtest
