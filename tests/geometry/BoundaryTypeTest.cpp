#include "geometry/BoundaryType.h"

#include "tests/support/Shapes.h"
#include "geometry/LineArcAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;
const double kQuarter = std::tan(kPi / 8);
using kxtest::HasVertices;
using kxtest::MakePolyline;
using kxtest::Vtx;

TEST(Classify, RectanglesCirclesAndOthers) {
    struct Case {
        const char* name;
        std::vector<Vtx> v;
        BoundaryType type;
        double b, h, angle; // what the classification fills; -1: left as it was
    };
    const std::vector<Case> cases = {
        {"rectangle",
         {{0, 0, 0}, {0, 400, 0}, {-600, 400, 0}, {-600, 0, 0}},
         kBoundaryRectangle,
         400,
         600,
         kPi / 2},
        {"longer side first",
         {{0, 0, 0}, {600, 0, 0}, {600, 400, 0}, {0, 400, 0}},
         kBoundaryRectangle,
         400,
         600,
         kPi / 2},
        {"square",
         {{0, 0, 0}, {0, -300, 0}, {300, -300, 0}, {300, 0, 0}},
         kBoundaryRectangle,
         300,
         300,
         3 * kPi / 2},
        {"five segments",
         {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}, {600, 400, 0}, {0, 400, 0}},
         kBoundaryOther,
         -1,
         -1,
         -1},
        {"rhombus", {{0, 0, 0}, {400, 0, 0}, {500, 300, 0}, {100, 300, 0}}, kBoundaryOther, -1, -1, -1},
        {"two arcs", {{-250, 0, 1}, {250, 0, 1}}, kBoundaryCircle, 250, -1, -1},
        {"four quarter arcs",
         {{-250, 0, kQuarter}, {0, -250, kQuarter}, {250, 0, kQuarter}, {0, 250, kQuarter}},
         kBoundaryCircle,
         250,
         -1,
         -1},
        {"lines and arcs, line first",
         {{0, 0, 0}, {100, 0, 1}, {100, 100, 0}, {0, 100, 0}},
         kBoundaryOther,
         -1,
         -1,
         -1},
        {"lines and arcs, arc first",
         {{0, 0, 1}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}},
         kBoundaryOther,
         -1,
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pline = MakePolyline(c.v, true);
        double b = -1, h = -1, angle = -1;
        EXPECT_EQ(CBoundaryType::JudgeBoundaryType(pline.get(), b, h, &angle), c.type);
        EXPECT_EQ(CBoundaryType::JudgeBoundaryType(pline.get()), c.type);
        EXPECT_NEAR(b, c.b, 1e-9);
        EXPECT_NEAR(h, c.h, 1e-9);
        EXPECT_NEAR(angle, c.angle, 1e-9);
    }
}

TEST(Classify, CirclesOfArcsMustShareCentreAndRadius) {
    // Two half circles whose centres differ by far more than the host's tolerance.
    auto offCentre = MakePolyline({{-250, 0, 1}, {250, 0, 0.999}}, true);
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(offCentre.get()), kBoundaryOther);
    auto open = MakePolyline({{0, 0, 0}, {0, 400, 0}, {-600, 400, 0}, {-600, 0, 0}}, false);
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(open.get()), kBoundaryOther);
    auto empty = MakePolyline({}, true);
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(empty.get()), kBoundaryOther);
}

TEST(Classify, IntegerSizesRoundHalfAwayFromZero) {
    auto wide = MakePolyline({{0, 0, 0}, {399.5, 0, 0}, {399.5, 1000.4, 0}, {0, 1000.4, 0}}, true);
    int b = -7, h = -7;
    double angle = -1;
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(wide.get(), b, h, &angle), kBoundaryRectangle);
    EXPECT_EQ(b, 400);
    EXPECT_EQ(h, 1000);
    auto narrow = MakePolyline({{0, 0, 0}, {399.4, 0, 0}, {399.4, 1000.5, 0}, {0, 1000.5, 0}}, true);
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(narrow.get(), b, h, &angle), kBoundaryRectangle);
    EXPECT_EQ(b, 399);
    EXPECT_EQ(h, 1001);
    auto circle = MakePolyline({{-99.5, 0, 1}, {99.5, 0, 1}}, true);
    b = h = -7;
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(circle.get(), b, h), kBoundaryCircle);
    EXPECT_EQ(b, 100);
    EXPECT_EQ(h, -7); // left untouched
    auto other = MakePolyline({{0, 0, 0}, {400, 0, 0}, {500, 300, 0}}, true);
    b = h = -7;
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(other.get(), b, h), kBoundaryOther);
    EXPECT_EQ(b, -7);
}

// Sizes an int cannot hold are not wrapped into it: the outline keeps its
// type and the caller's sizes stay as they were.
TEST(Classify, IntegerSizesBeyondAnIntAreLeftUntouched) {
    const double kMax = 2147483647.0; // the largest int
    const struct {
        const char* name;
        std::vector<Vtx> v;
        BoundaryType type;
        int b, h; // -7: untouched
    } cases[] = {
        {"long side beyond",
         {{0, 0, 0}, {400, 0, 0}, {400, 3e9, 0}, {0, 3e9, 0}},
         kBoundaryRectangle,
         -7,
         -7},
        {"both beyond", {{0, 0, 0}, {3e9, 0, 0}, {3e9, 4e9, 0}, {0, 4e9, 0}}, kBoundaryRectangle, -7, -7},
        {"rounds up past the largest int",
         {{0, 0, 0}, {400, 0, 0}, {400, kMax + 0.5, 0}, {0, kMax + 0.5, 0}},
         kBoundaryRectangle,
         -7,
         -7},
        {"the largest int itself",
         {{0, 0, 0}, {400, 0, 0}, {400, kMax + 0.25, 0}, {0, kMax + 0.25, 0}},
         kBoundaryRectangle,
         400,
         2147483647},
        {"circle of radius beyond", {{-2.5e9, 0, 1}, {2.5e9, 0, 1}}, kBoundaryCircle, -7, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pline = MakePolyline(c.v, true);
        int b = -7, h = -7;
        EXPECT_EQ(CBoundaryType::JudgeBoundaryType(pline.get(), b, h), c.type);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(h, c.h);
    }
}

TEST(Classify, RecordForms) {
    BoundaryParamBase* param = nullptr;
    auto closed = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
    auto bulged = MakePolyline({{0, 0, 1}, {10, 0, 1}}, true);
    auto open = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
    auto none = MakePolyline({}, true);
    EXPECT_TRUE(CBoundaryType::JudgeBoundaryType(param, *closed));
    EXPECT_TRUE(CBoundaryType::JudgeBoundaryType(param, *bulged));
    EXPECT_FALSE(CBoundaryType::JudgeBoundaryType(param, *open));
    EXPECT_FALSE(CBoundaryType::JudgeBoundaryType(param, *none));
    EXPECT_TRUE(CBoundaryType::StdAndJudgeBoundaryType(param, *closed));
    EXPECT_EQ(param, nullptr);
}

TEST(Standardise, CleanUpCases) {
    struct Case {
        const char* name;
        std::vector<Vtx> in, out;
    };
    const std::vector<Case> cases = {
        {"closing duplicate",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0.3, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"near neighbours merge into the later",
         {{0, 0, 0}, {10, 0, 0}, {10.3, 0.2, 0}, {10, 10, 0}, {0, 10, 0}},
         {{0, 0, 0}, {10.3, 0.2, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"mid-side vertex",
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"clockwise becomes counter-clockwise",
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"start at the lowest-left",
         {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        // Within 1 of the leftmost x, the lowest wins, as met in order.
        {"lowest among the nearly leftmost",
         {{0.8, 100, 0}, {50, 50, 0}, {0, 0, 0}, {100, 0, 0}, {100, 100, 0}},
         {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0.8, 100, 0}, {50, 50, 0}}},
        {"all on one line", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, {}},
        {"all close together", {{0, 0, 0}, {0.3, 0, 0}, {0.3, 0.3, 0}, {0, 0.3, 0}}, {}},
        {"two-vertex circle", {{-5, 0, 1}, {5, 0, 1}}, {{-5, 0, 1}, {5, 0, 1}}},
        {"clockwise circle", {{5, 0, -1}, {-5, 0, -1}}, {{-5, 0, 1}, {5, 0, 1}}},
        // Reversing negates each bulge and keeps it on the segment it belongs to.
        {"clockwise with an arc",
         {{0, 0, 0}, {0, 10, -0.5}, {10, 10, 0}, {10, 0, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0.5}, {0, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pline = MakePolyline(c.in, true);
        pline->setElevation(12);
        CBoundaryType::StandardizationPolyline(pline.get());
        EXPECT_EQ(pline->elevation(), 0);
        EXPECT_TRUE(HasVertices(pline.get(), c.out));
    }
}

TEST(Standardise, FiveSegmentRectangleClassifiesAfterCleanUp) {
    auto pline = MakePolyline({{0, 0, 0}, {300, 0, 0}, {600, 0, 0}, {600, 400, 0}, {0, 400, 0}}, true);
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(pline.get()), kBoundaryOther);
    KxArray<AcDbPolyline*> list;
    list.append(pline.get());
    CBoundaryType::StandardizationPolyline(list);
    double b = 0, h = 0;
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(pline.get(), b, h), kBoundaryRectangle);
    EXPECT_EQ(b, 400);
    EXPECT_EQ(h, 600);
}

// Random outlines: after standardisation every outline runs counter-clockwise,
// starts at its lowest-left vertex, has no close neighbours and keeps its
// form when standardised again.
TEST(StandardiseProperty, StandardFormHoldsAndIsStable) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        // A star-shaped ring with extra points on some sides and a random start.
        const int corners = 3 + static_cast<int>(u(rng) * 6);
        std::vector<AcGePoint2d> ring;
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * kPi * (k + 0.2 + 0.6 * u(rng)) / corners, r = 100 + std::floor(u(rng) * 400);
            ring.emplace_back(std::round(500 + r * std::cos(a)), std::round(500 + r * std::sin(a)));
        }
        std::vector<Vtx> v;
        for (int k = 0; k < corners; ++k) {
            const AcGePoint2d p = ring[k], q = ring[(k + 1) % corners];
            v.push_back({p.x, p.y, 0});
            if (u(rng) < 0.3)
                v.push_back({(p.x + q.x) / 2, (p.y + q.y) / 2, 0}); // on the side
            if (u(rng) < 0.2)
                v.push_back({q.x + 0.2, q.y - 0.1, 0}); // near the next corner
        }
        if (u(rng) < 0.5)
            std::reverse(v.begin(), v.end());
        std::rotate(v.begin(), v.begin() + static_cast<long>(u(rng) * v.size()), v.end());
        auto pline = MakePolyline(v, true);
        CBoundaryType::StandardizationPolyline(pline.get());
        const auto once = kxtest::VerticesOf(*pline);
        ASSERT_GE(once.size(), 3u);
        EXPECT_TRUE(CLineArcAction::IsConterClock(pline.get()));
        for (size_t k = 0; k < once.size(); ++k) {
            const Vtx& a = once[k];
            const Vtx& b = once[(k + 1) % once.size()];
            EXPECT_GT(std::hypot(a[0] - b[0], a[1] - b[1]), 0.5);
            // Vertex 0 is leftmost, or within 1 of a leftmost and lower.
            if (k > 0) {
                EXPECT_TRUE(once[k][0] > once[0][0] - 1);
            }
        }
        CBoundaryType::StandardizationPolyline(pline.get());
        EXPECT_TRUE(HasVertices(pline.get(), once));
    }
}

TEST(UnitePolyline, DropsOnlyVerticesInsideStraightRuns) {
    struct Case {
        const char* name;
        std::vector<Vtx> in, out;
    };
    const std::vector<Case> cases = {
        {"mid-side",
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"first vertex stays",
         {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
         {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
        {"closing side",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 5, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"next to an arc",
         {{0, 0, 0}, {5, 0, 0.3}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
         {{0, 0, 0}, {5, 0, 0.3}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"turning back is not on the run",
         {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}},
         {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pline = MakePolyline(c.in, true);
        CBoundaryType::UnitePolyline(pline.get());
        EXPECT_TRUE(HasVertices(pline.get(), c.out));
    }
    auto one = MakePolyline({{3, 3, 0}}, true);
    CBoundaryType::UnitePolyline(one.get());
    EXPECT_TRUE(HasVertices(one.get(), {{3, 3, 0}}));
}

// At an elevation the pieces lie above the vertex positions, which are read
// at z = 0, so every vertex is written again from the pieces: where that
// changes nothing it keeps the outline; a clockwise circle of two vertices
// comes out counter-clockwise, starting at its other vertex.
TEST(RegenPolyline, RewritesTheVerticesFromThePiecesWhenTheyLieElsewhere) {
    const struct {
        const char* name;
        std::vector<Vtx> v, after;
    } cases[] = {
        {"square with an arc side",
         {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}},
         {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}}},
        {"clockwise circle", {{-5, 0, -1}, {5, 0, -1}}, {{5, 0, 1}, {-5, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto raised = MakePolyline(c.v, true);
        raised->setElevation(100);
        CBoundaryType::RegenPolyline(raised.get());
        EXPECT_TRUE(HasVertices(raised.get(), c.after, 1e-9));
        EXPECT_DOUBLE_EQ(raised->elevation(), 100);
        auto flat = MakePolyline(c.v, true); // the pieces start at the vertices: unchanged
        CBoundaryType::RegenPolyline(flat.get());
        EXPECT_TRUE(HasVertices(flat.get(), c.v));
    }
}

TEST(RegenPolyline, LeavesWellFormedOutlinesAlone) {
    auto square = MakePolyline({{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}}, true);
    const auto before = kxtest::VerticesOf(*square);
    CBoundaryType::RegenPolyline(square.get());
    EXPECT_TRUE(HasVertices(square.get(), before));
    auto circle = MakePolyline({{-5, 0, 1}, {5, 0, 1}}, true);
    CBoundaryType::RegenPolyline(circle.get());
    EXPECT_TRUE(HasVertices(circle.get(), {{-5, 0, 1}, {5, 0, 1}}));
}

} // namespace
