#include "geometry/TransToPolyline.h"

#include "tests/support/Shapes.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const double kQuarter = std::tan(kPi / 8); // bulge of a quarter circle
using kxtest::HasVertices;
using kxtest::MakePolyline;
using Owned = std::unique_ptr<AcDbPolyline>;

TEST(Bulge, Rule) {
    EXPECT_DOUBLE_EQ(CTransToPolyline::GetBulge(0, kPi / 2), kQuarter);
    EXPECT_NEAR(CTransToPolyline::GetBulge(0, kPi / 2), 0.4142, 1e-4);
    EXPECT_DOUBLE_EQ(CTransToPolyline::GetBulge(3 * kPi / 2, 0), kQuarter);
    EXPECT_EQ(CTransToPolyline::GetBulge(0, 0), 0);
    EXPECT_DOUBLE_EQ(CTransToPolyline::GetBulge(0, kPi), 1);
    EXPECT_DOUBLE_EQ(CTransToPolyline::GetBulge(1, 1 + 2 * kPi / 3), std::tan(kPi / 6));
}

void ExpectOutline(const AcDbPolyline* p) {
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isClosed());
    EXPECT_EQ(p->elevation(), 0);
    EXPECT_FALSE(p->hasWidth());
}

TEST(Circle, AllForms) {
    const AcDbCircle circle(AcGePoint3d(100, 50, 7), AcGeVector3d::kZAxis, 20);
    const AcGeCircArc2d arc2d(AcGePoint2d(100, 50), 20, 1, 2);
    const AcGeCircArc3d arc3d(AcGePoint3d(100, 50, 3), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 20, 1, 2);
    const Owned all[] = {Owned(CTransToPolyline::TransCircle(100, 50, 20)),
                         Owned(CTransToPolyline::TransCircle(AcGePoint3d(100, 50, 9), 20)),
                         Owned(CTransToPolyline::TransCircle(&circle)),
                         Owned(CTransToPolyline::TransCircle(&arc2d)),
                         Owned(CTransToPolyline::TransCircle(&arc3d))};
    for (const Owned& p : all) {
        ExpectOutline(p.get());
        EXPECT_TRUE(HasVertices(p.get(), {{80, 50, 1}, {120, 50, 1}}));
    }
}

TEST(SegmentBand, ExactVertices) {
    const AcDbLine line(AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 5));
    const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const std::vector<kxtest::Vtx> want = {{0, 1, 0}, {0, -1, 0}, {10, -1, 0}, {10, 1, 0}};
    const Owned bands[] = {Owned(CTransToPolyline::Trans(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 1)),
                           Owned(CTransToPolyline::Trans(&line, 1)), Owned(CTransToPolyline::Trans(&seg, 1))};
    for (const Owned& p : bands) {
        ExpectOutline(p.get());
        EXPECT_TRUE(HasVertices(p.get(), want));
    }
    AcDbPolyline target;
    CTransToPolyline::Trans(target, &seg, 1);
    EXPECT_TRUE(target.isClosed());
    EXPECT_TRUE(HasVertices(&target, want));

    // Vertical, reversed and slanted segments: the offset points left of the direction.
    Owned down(CTransToPolyline::Trans(AcGePoint3d(5, 10, 0), AcGePoint3d(5, 0, 0), 2));
    EXPECT_TRUE(HasVertices(down.get(), {{7, 10, 0}, {3, 10, 0}, {3, 0, 0}, {7, 0, 0}}));
    Owned slant(CTransToPolyline::Trans(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), 5));
    EXPECT_TRUE(HasVertices(slant.get(), {{-4, 3, 0}, {4, -3, 0}, {7, 1, 0}, {-1, 7, 0}}, 1e-12));
}

TEST(ArcBand, FourVerticesAndPieSector) {
    const AcGeCircArc3d quarter(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 10, 0,
                                kPi / 2);
    const std::vector<kxtest::Vtx> want = {{11, 0, 0}, {9, 0, kQuarter}, {0, 9, 0}, {0, 11, -kQuarter}};
    Owned ge(CTransToPolyline::Trans(&quarter, 1));
    ExpectOutline(ge.get());
    EXPECT_TRUE(HasVertices(ge.get(), want, 1e-12));
    const AcDbArc db(AcGePoint3d(0, 0, 4), 10, 0, kPi / 2);
    Owned fromDb(CTransToPolyline::Trans(&db, 1));
    EXPECT_TRUE(HasVertices(fromDb.get(), want, 1e-12));
    AcDbPolyline target;
    CTransToPolyline::Trans(target, &db, 1);
    EXPECT_TRUE(HasVertices(&target, want, 1e-12));
    Owned seven(CTransToPolyline::Trans(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0), 0,
                                        kPi / 2, 10, 1));
    EXPECT_TRUE(HasVertices(seven.get(), want, 1e-12));

    // The inner radius 0.5 is the last that keeps four vertices.
    const double b = CTransToPolyline::GetBulge(0, kPi / 2);
    const AcGeCircArc3d r505(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 50.5, 0,
                             kPi / 2);
    Owned four(CTransToPolyline::Trans(&r505, 50));
    EXPECT_TRUE(HasVertices(four.get(), {{100.5, 0, 0}, {0.5, 0, b}, {0, 0.5, 0}, {0, 100.5, -b}}, 1e-12));
    const AcGeCircArc3d r504(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 50.4, 0,
                             kPi / 2);
    Owned pie(CTransToPolyline::Trans(&r504, 50));
    EXPECT_TRUE(HasVertices(pie.get(), {{100.4, 0, b}, {0, 100.4, 0}, {0, 0, 0}}, 1e-12));
}

TEST(WideOutline, MitredBand) {
    const AcArray<AcGePoint2d> elbow = {{0, 0}, {10, 0}, {10, 10}};
    Owned band(CTransToPolyline::CreateWithWidth(elbow, 1));
    ExpectOutline(band.get());
    EXPECT_TRUE(
        HasVertices(band.get(), {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}, {11, 10, 0}, {11, -1, 0}, {0, -1, 0}}));

    const AcArray<AcGePoint2d> one = {{0, 0}};
    const AcArray<AcGePoint2d> straightOn = {{0, 0}, {5, 0}, {10, 0}};
    const AcArray<AcGePoint2d> doublesBack = {{0, 0}, {10, 0}, {5, 0}};
    EXPECT_EQ(CTransToPolyline::CreateWithWidth(one, 1), nullptr);
    EXPECT_EQ(CTransToPolyline::CreateWithWidth(straightOn, 1), nullptr);
    EXPECT_EQ(CTransToPolyline::CreateWithWidth(doublesBack, 1), nullptr);
    const AcArray<AcGePoint2d> single = {{0, 0}, {10, 0}};
    Owned plain(CTransToPolyline::CreateWithWidth(single, 2));
    EXPECT_TRUE(HasVertices(plain.get(), {{0, 2, 0}, {10, 2, 0}, {10, -2, 0}, {0, -2, 0}}));
}

TEST(WideOutline, PolylinesDrawnWithAWidth) {
    struct Case {
        const char* name;
        std::vector<kxtest::Vtx> v;
        bool closed;
        double width;
        std::vector<kxtest::Vtx> want; // empty: null
    };
    const double b = CTransToPolyline::GetBulge(0, kPi);
    const std::vector<Case> cases = {
        {"one straight piece",
         {{0, 0, 0}, {10, 0, 0}},
         false,
         2,
         {{0, 1, 0}, {0, -1, 0}, {10, -1, 0}, {10, 1, 0}}},
        {"elbow",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
         false,
         2,
         {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}, {11, 10, 0}, {11, -1, 0}, {0, -1, 0}}},
        {"ring of two half circles", {{-100, 0, 1}, {100, 0, 1}}, true, 40, {{-120, 0, 1}, {120, 0, 1}}},
        // One half circle of radius 100 drawn 200 wide: the inner edge vanishes.
        {"pie sector", {{100, 0, 1}, {-100, 0, 0}}, false, 200, {{200, 0, b}, {-200, 0, 0}, {0, 0, 0}}},
        {"vertex mid-run", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false, 2, {}},
        {"closed rectangle", {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, true, 2, {}},
        {"open with an arc", {{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}}, false, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pline = MakePolyline(c.v, c.closed);
        Owned out(CTransToPolyline::CreateWithWidth(pline.get(), c.width));
        if (c.want.empty()) {
            EXPECT_EQ(out, nullptr);
            continue;
        }
        ExpectOutline(out.get());
        EXPECT_TRUE(HasVertices(out.get(), c.want, 1e-9));
    }
}

} // namespace
