#pragma once
// Curves and polylines made in code, outside any drawing, and read back:
// what the geometry tests hand to the loop search, the outlines and the line
// and arc collection, and what they check in the results.

#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "suite/BaseClassLib/KxArray.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

namespace kxtest {

constexpr double kPi = std::numbers::pi;

// An array of owned pointers, deleted at the end of the test.
template <class T>
struct Owned : KxArray<T*> {
    Owned() = default;
    Owned(const Owned&) = delete;
    ~Owned() { this->DeleteAll(); }
};

inline AcGeLineSeg3d* Seg(double x1, double y1, double x2, double y2) {
    return new AcGeLineSeg3d(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
}

// A counter-clockwise plan arc; angles in degrees.
inline AcGeCircArc3d* Arc(double cx, double cy, double r, double fromDeg, double toDeg) {
    return new AcGeCircArc3d(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, r,
                             fromDeg * kPi / 180, toDeg * kPi / 180);
}

// A polyline of no database.
inline std::unique_ptr<AcDbPolyline> MakePolyline(const std::vector<Vtx>& vertices, bool closed) {
    auto pline = std::make_unique<AcDbPolyline>();
    for (unsigned int i = 0; i < vertices.size(); ++i)
        pline->addVertexAt(i, AcGePoint2d(vertices[i][0], vertices[i][1]), vertices[i][2]);
    pline->setClosed(closed);
    return pline;
}

inline std::vector<Vtx> VerticesOf(const AcDbPolyline& pline) {
    std::vector<Vtx> out;
    for (unsigned int i = 0; i < pline.numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pline.getPointAt(i, p);
        pline.getBulgeAt(i, b);
        out.push_back({p.x, p.y, b});
    }
    return out;
}

// Vertices and bulges within tol (exact by default), in order.
inline ::testing::AssertionResult HasVertices(const AcDbPolyline* pline, const std::vector<Vtx>& want,
                                              double tol = 0.0) {
    if (!pline)
        return ::testing::AssertionFailure() << "no polyline";
    const auto got = VerticesOf(*pline);
    auto describe = [&] {
        std::ostringstream s;
        s.precision(17);
        for (const Vtx& v : got)
            s << "(" << v[0] << ", " << v[1] << ", " << v[2] << ") ";
        return s.str();
    };
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " vertices: " << describe();
    for (size_t i = 0; i < got.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (!(std::fabs(got[i][k] - want[i][k]) <= tol))
                return ::testing::AssertionFailure() << "vertex " << i << ": " << describe();
    return ::testing::AssertionSuccess();
}

// Signed area of a closed polyline, arcs included.
inline double AreaOf(const AcDbPolyline* pline) {
    const unsigned int n = pline->numVerts();
    double area = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        AcGePoint2d a, b;
        double bulge = 0;
        pline->getPointAt(i, a);
        pline->getPointAt((i + 1) % n, b);
        pline->getBulgeAt(i, bulge);
        area += (a.x * b.y - b.x * a.y) / 2;
        if (bulge != 0) {
            const double chord = a.distanceTo(b);
            const double sweep = 4 * std::atan(bulge);
            const double r = chord / (2 * std::sin(std::fabs(sweep) / 2));
            const double segment = r * r / 2 * (std::fabs(sweep) - std::sin(std::fabs(sweep)));
            area += bulge > 0 ? segment : -segment;
        }
    }
    return area;
}

} // namespace kxtest
