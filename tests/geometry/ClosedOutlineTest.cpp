// Closed outlines from every entity kind: solids, hatch loops in both forms,
// regions (built from ACIS text and read from a drawing), closed, nearly
// closed and wide polylines, loose lines and arcs, and the overlap grouping.

#include "geometry/BoundaryType.h"
#include "geometry/TransToPolyline.h"

#include "tests/support/Shapes.h"
#include "SatTestUtil.h"
#include "base/Utf.h"
#include "db/AcDbArc.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSolid.h"
#include "db/AcisBoundary.h"
#include "dxf/DxfFile.h"
#include "ed/CommandLine.h"
#include "ge/AcGeEllipArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using kxtest::AreaOf;
using kxtest::HasVertices;
using kxtest::kPi;
using kxtest::MakePolyline;
using kxtest::Owned;
using kxtest::Vtx;
using Outline = std::unique_ptr<AcDbPolyline>;

// The loop in the standard form, so that outlines drawn in different ways compare.
std::vector<Vtx> Standard(const AcDbPolyline* pline) {
    std::unique_ptr<AcDbPolyline> copy(static_cast<AcDbPolyline*>(pline->clone()));
    CBoundaryType::StandardizationPolyline(copy.get());
    return kxtest::VerticesOf(*copy);
}

TEST(SolidOutline, CornersStoredCrosswiseComeInPerimeterOrder) {
    AcDbSolid square(AcGePoint3d(0, 0, 3), AcGePoint3d(10, 0, 3), AcGePoint3d(0, 10, 3),
                     AcGePoint3d(10, 10, 3));
    Outline o(CTransToPolyline::Create(&square));
    EXPECT_TRUE(HasVertices(o.get(), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
    EXPECT_TRUE(o->isClosed());
    EXPECT_EQ(o->elevation(), 0.0);
    AcDbSolid triangle(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 8, 0));
    Outline t(CTransToPolyline::Create(&triangle));
    EXPECT_EQ(t->numVerts(), 4u) << "the third and fourth corners coincide";
}

// Hatch loops in edge form, built from the host's curves.
struct EdgeLoop {
    std::vector<std::unique_ptr<AcGeCurve2d>> curves;
    AcGeVoidPointerArray ptrs;
    AcGeIntArray types;
    EdgeLoop& Line(double x1, double y1, double x2, double y2) {
        return Add(new AcGeLineSeg2d(AcGePoint2d(x1, y1), AcGePoint2d(x2, y2)), AcDbHatch::kLine);
    }
    // Through three points; clockwise when that turns right.
    EdgeLoop& Arc(AcGePoint2d a, AcGePoint2d b, AcGePoint2d c) {
        return Add(new AcGeCircArc2d(a, b, c), AcDbHatch::kCirArc);
    }
    EdgeLoop& Ellipse(double cx, double cy, double major, double minor, double from, double to) {
        return Add(new AcGeEllipArc2d(AcGePoint2d(cx, cy), AcGeVector2d::kXAxis, AcGeVector2d::kYAxis, major,
                                      minor, from, to),
                   AcDbHatch::kEllArc);
    }
    EdgeLoop& Add(AcGeCurve2d* c, int type) {
        curves.emplace_back(c);
        ptrs.append(c);
        types.append(type);
        return *this;
    }
    Outline Convert() const {
        AcDbHatch hatch;
        EXPECT_EQ(hatch.appendLoop(AcDbHatch::kExternal, ptrs, types), Acad::eOk);
        return Outline(CTransToPolyline::Create(&hatch, 0));
    }
};

TEST(HatchOutline, EdgeLoopsByTheirEdges) {
    {
        EdgeLoop circle;
        circle.Add(new AcGeCircArc2d(AcGePoint2d(5, 5), 2, 0.3, 1.0), AcDbHatch::kCirArc);
        EXPECT_TRUE(HasVertices(circle.Convert().get(), {{3, 5, 1}, {7, 5, 1}})) << "the whole circle";
    }
    {
        EdgeLoop ellipse;
        ellipse.Ellipse(0, 0, 10, 5, 0, 2 * kPi);
        EXPECT_FALSE(ellipse.Convert()) << "a single edge that is no circular arc";
    }
    {
        EdgeLoop two;
        two.Line(0, 0, 10, 0).Line(10, 0, 0, 0);
        EXPECT_FALSE(two.Convert());
    }
    {
        EdgeLoop triangle;
        triangle.Line(0, 0, 10, 0).Line(10, 0, 5, 8).Line(5, 8, 0, 0);
        EXPECT_TRUE(HasVertices(triangle.Convert().get(), {{0, 0, 0}, {10, 0, 0}, {5, 8, 0}}));
    }
    {
        // Edges stored end to start still give the ring; an odd count
        // leaves no repeat of the first vertex.
        EdgeLoop pentagon;
        pentagon.Line(0, 0, 10, 0).Line(10, 0, 12, 6).Line(6, 10, 12, 6).Line(6, 10, 0, 6).Line(0, 6, 0, 0);
        EXPECT_TRUE(HasVertices(pentagon.Convert().get(),
                                {{0, 0, 0}, {10, 0, 0}, {12, 6, 0}, {6, 10, 0}, {0, 6, 0}}));
    }
    {
        EdgeLoop apart;
        apart.Line(0, 0, 10, 0).Line(20, 0, 20, 10).Line(20, 10, 0, 0);
        EXPECT_FALSE(apart.Convert()) << "edges that do not meet within 1.0";
    }
}

TEST(HatchOutline, ArcWalkedAgainstItsSense) {
    // The right side of a square bulges out; the arc is stored from the top
    // down, so the walk runs against it.
    const AcGePoint2d top(10, 10), bottom(10, 0);
    struct Case {
        AcGePoint2d through;
        double bulge;
    };
    for (const Case& c : {Case{AcGePoint2d(15, 5), 1.0}, Case{AcGePoint2d(5, 5), -1.0}}) {
        EdgeLoop loop;
        loop.Line(0, 0, 10, 0).Arc(top, c.through, bottom).Line(10, 10, 0, 10).Line(0, 10, 0, 0);
        EXPECT_TRUE(
            HasVertices(loop.Convert().get(), {{0, 0, 0}, {10, 0, c.bulge}, {10, 10, 0}, {0, 10, 0}}, 1e-9))
            << (c.bulge > 0 ? "clockwise arc walked backwards" : "counter-clockwise arc walked backwards");
    }
}

TEST(HatchOutline, EllipticalEdgesOfNearlyEqualRadiiCountAsArcs) {
    EdgeLoop near;
    near.Line(0, 0, 6000, 0).Ellipse(3000, 0, 3000, 2995, 0, kPi);
    EXPECT_TRUE(HasVertices(near.Convert().get(), {{6000, 0, 0}, {0, 0, -1}}, 1e-9));
    EdgeLoop far;
    far.Line(0, 0, 6020, 0).Ellipse(3010, 0, 3010, 3000, 0, kPi);
    EXPECT_TRUE(HasVertices(far.Convert().get(), {{6020, 0, 0}})) << "a true ellipse adds no vertex";
}

TEST(HatchOutline, PolylineLoopsAreReadInVertexForm) {
    AcDbHatch hatch;
    AcGePoint2dArray pts;
    AcGeDoubleArray bulges;
    for (const auto& p :
         {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10), AcGePoint2d(0, 10), AcGePoint2d(0, 0)})
        pts.append(p);
    for (double b : {0.0, 0.5, 0.0, 0.0, 0.0})
        bulges.append(b);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, pts, bulges), Acad::eOk);
    Adesk::Int32 type = 0;
    AcGeVoidPointerArray edges;
    AcGeIntArray types;
    EXPECT_NE(hatch.getLoopAt(0, type, edges, types), Acad::eOk) << "the edge form fails for a polyline loop";
    Outline o(CTransToPolyline::CreateFrom(&hatch));
    EXPECT_TRUE(HasVertices(o.get(), {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}}))
        << "the closing repeat is dropped";

    // A loop of one point and its closing repeat encloses nothing.
    AcDbHatch dot;
    AcGePoint2dArray twice;
    twice.append(AcGePoint2d(5, 5));
    twice.append(AcGePoint2d(5, 5));
    ASSERT_EQ(dot.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, twice, AcGeDoubleArray()),
              Acad::eOk);
    EXPECT_FALSE(Outline(CTransToPolyline::CreateFrom(&dot)));
}

TEST(HatchOutline, AllLoopsGroupedWhereTheyOverlap) {
    AcDbHatch hatch;
    AcGePoint2dArray outer;
    for (const auto& p : {AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(100, 50), AcGePoint2d(0, 50)})
        outer.append(p);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, outer, AcGeDoubleArray()),
              Acad::eOk);
    EdgeLoop island;
    island.Add(new AcGeCircArc2d(AcGePoint2d(50, 25), 10), AcDbHatch::kCirArc);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kDefault, island.ptrs, island.types), Acad::eOk);
    AcGePoint2dArray apart;
    for (const auto& p :
         {AcGePoint2d(300, 0), AcGePoint2d(310, 0), AcGePoint2d(310, 10), AcGePoint2d(300, 10)})
        apart.append(p);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, apart, AcGeDoubleArray()),
              Acad::eOk);

    Owned<AcDbPolyline> list;
    list.append(nullptr); // what the list held stays
    ASSERT_EQ(CTransToPolyline::Create(list, &hatch), 2);
    ASSERT_EQ(list.length(), 3);
    // Groups come from the last loop first: the lone square, then the outer
    // loop with its island, whose united area is the outer loop.
    EXPECT_TRUE(HasVertices(list[1], {{300, 0, 0}, {310, 0, 0}, {310, 10, 0}, {300, 10, 0}}));
    EXPECT_NEAR(AreaOf(list[2]), 100 * 50, 1e-6);
}

// Regions from ACIS text, built here as the programs that write it do.
struct RegionCase {
    const char* name;
    std::vector<std::vector<kxtest::SatPiece>> loops;
    kxtest::SatOptions options;
    bool encipher;
};

Outline RegionOutline(const RegionCase& c) {
    AcDbRegion region;
    auto lines = kxtest::SatWriter(c.options).Region(c.loops);
    region.setAcisData(c.encipher ? kx::EncipherAcisData(lines) : lines);
    return Outline(CTransToPolyline::CreateFrom(&region));
}

std::vector<kxtest::SatPiece> Rectangle(double x, double y, double w, double h) {
    using kxtest::Line;
    return {Line(x, y, x + w, y), Line(x + w, y, x + w, y + h), Line(x + w, y + h, x, y + h),
            Line(x, y + h, x, y)};
}

TEST(RegionOutline, ColumnsConvertLikeTheirPolylines) {
    using kxtest::ArcPiece;
    using kxtest::Line;
    auto column = MakePolyline({{1000, 1000, 0}, {1400, 1000, 0}, {1400, 1600, 0}, {1000, 1600, 0}}, true);
    const std::vector<Vtx> want = Standard(column.get());
    // A D-shaped column: three sides and a half circle.
    auto dShape = MakePolyline({{0, 0, 0}, {400, 0, 1}, {400, 400, 0}, {0, 400, 0}}, true);
    const std::vector<Vtx> wantD = Standard(dShape.get());

    kxtest::SatOptions v400;
    v400.version = 400;
    kxtest::SatOptions flipped;
    flipped.flipNormalOfClockwise = true;
    const std::vector<kxtest::SatPiece> dPieces = {
        Line(0, 400, 0, 0), Line(0, 0, 400, 0), ArcPiece(400, 0, 400, 400, 400, 200), Line(400, 400, 0, 400)};
    // The same D walked the other way round: its arc clockwise.
    const std::vector<kxtest::SatPiece> dBackwards = {Line(400, 0, 0, 0), Line(0, 0, 0, 400),
                                                      Line(0, 400, 400, 400),
                                                      ArcPiece(400, 400, 400, 0, 400, 200, true)};
    const RegionCase cases[] = {
        {"plain text of a later version", {Rectangle(1000, 1000, 400, 600)}, {}, false},
        {"ciphered, later version", {Rectangle(1000, 1000, 400, 600)}, {}, true},
        {"ciphered, version 400", {Rectangle(1000, 1000, 400, 600)}, v400, true},
    };
    for (const RegionCase& c : cases) {
        Outline o = RegionOutline(c);
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(Standard(o.get()), want) << c.name;
    }
    const RegionCase dCases[] = {
        {"arc forwards", {dPieces}, {}, true},
        {"arc walked backwards, edge reversed", {dBackwards}, {}, true},
        {"arc walked backwards, curve about -Z", {dBackwards}, flipped, false},
    };
    for (const RegionCase& c : dCases) {
        Outline o = RegionOutline(c);
        ASSERT_TRUE(o) << c.name;
        const std::vector<Vtx> got = Standard(o.get());
        ASSERT_EQ(got.size(), wantD.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[i][k], wantD[i][k], 1e-9) << c.name << " vertex " << i;
    }
}

TEST(RegionOutline, CircleAndHalfDisc) {
    using kxtest::ArcPiece;
    using kxtest::Line;
    Outline circle = RegionOutline({"circle", {{ArcPiece(310, 0, 310, 0, 300, 0)}}, {}, true});
    EXPECT_TRUE(HasVertices(circle.get(), {{290, 0, 1}, {310, 0, 1}}, 1e-9));
    // The arc meets the diameter in two points: the smallest-area search takes over.
    Outline half =
        RegionOutline({"half disc", {{Line(-10, 0, 10, 0), ArcPiece(10, 0, -10, 0, 0, 0)}}, {}, true});
    ASSERT_TRUE(half);
    EXPECT_NEAR(std::fabs(AreaOf(half.get())), kPi * 50, 1e-6);
}

TEST(RegionOutline, BodyTranslationIsAppliedOtherTransformsRefused) {
    kxtest::SatOptions moved;
    moved.transform = "1 0 0 0 1 0 0 0 1 500 -200 0 1 no_rotate no_reflect no_shear";
    Outline o = RegionOutline({"moved", {Rectangle(0, 0, 400, 600)}, moved, true});
    ASSERT_TRUE(o);
    EXPECT_EQ(Standard(o.get()),
              (std::vector<Vtx>{{500, -200, 0}, {900, -200, 0}, {900, 400, 0}, {500, 400, 0}}));

    kxtest::SatOptions turned;
    turned.transform = "0 1 0 -1 0 0 0 0 1 0 0 0 1 rotate no_reflect no_shear";
    kx::ed::CommandLineCapture out;
    EXPECT_FALSE(RegionOutline({"turned", {Rectangle(0, 0, 400, 600)}, turned, true}));
    EXPECT_NE(out.Text().find(L"旋转"), std::wstring::npos) << kx::ToUtf8(out.Text());
}

TEST(RegionOutline, RegionsThatCannotBeReadAreReportedAndSkipped) {
    kxtest::SatPiece spline = kxtest::Line(0, 0, 10, 0);
    spline.curveRecord = "intcurve-curve";
    kxtest::SatOptions cone;
    cone.surface = "cone-surface";
    kxtest::SatOptions raised;
    raised.planeZ = 50; // the plane above the vertices: not planar
    struct Case {
        RegionCase region;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {{"spline edge", {{spline, kxtest::Line(10, 0, 10, 10), kxtest::Line(10, 10, 0, 0)}}, {}, true},
         L"intcurve-curve"},
        {{"cone face", {Rectangle(0, 0, 10, 10)}, cone, true}, L"cone-surface"},
        {{"no loop", {}, {}, true}, L"没有边界环"},
        {{"off the plane", {Rectangle(0, 0, 10, 10)}, raised, false}, L"同一平面"},
    };
    for (const Case& c : cases) {
        kx::ed::CommandLineCapture out;
        EXPECT_FALSE(RegionOutline(c.region)) << c.region.name;
        EXPECT_NE(out.Text().find(L"面域"), std::wstring::npos) << c.region.name;
        EXPECT_NE(out.Text().find(c.reason), std::wstring::npos)
            << c.region.name << ": " << kx::ToUtf8(out.Text());
    }
    // Data of a later version kept elsewhere in the file, or cut off.
    AcDbRegion empty;
    kx::ed::CommandLineCapture out;
    Owned<AcDbPolyline> list;
    EXPECT_EQ(CTransToPolyline::Create(list, &empty), 0);
    EXPECT_NE(out.Text().find(L"二进制"), std::wstring::npos);
    AcDbRegion cut;
    auto lines = kxtest::SatWriter().Region({Rectangle(0, 0, 10, 10)});
    lines.resize(lines.size() - 4);
    cut.setAcisData(lines);
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(cut.explode(pieces), Acad::eInvalidInput);
    EXPECT_TRUE(pieces.isEmpty());
}

TEST(RegionOutline, ListFormGivesEveryLoop) {
    // A frame: the outer loop and a hole; the smallest areas are both loops.
    AcDbRegion frame;
    frame.setAcisData(kxtest::SatWriter().Region({Rectangle(0, 0, 100, 100), Rectangle(20, 20, 60, 60)}));
    Owned<AcDbPolyline> list;
    ASSERT_EQ(CTransToPolyline::Create(list, &frame), 2);
    std::vector<double> areas{std::fabs(AreaOf(list[0])), std::fabs(AreaOf(list[1]))};
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 60 * 60, 1e-6);
    EXPECT_NEAR(areas[1], 100 * 100, 1e-6);
}

TEST(RegionOutline, ReadFromADrawing) {
    AcDbDatabase* raw = nullptr;
    std::wstring msg;
    ASSERT_EQ(kx::dxf::ReadDxf(kxtest::FixtureDir() / "outlines" / "regions.dxf", raw, msg), Acad::eOk)
        << kx::ToUtf8(msg);
    std::unique_ptr<AcDbDatabase> db(raw);
    std::map<std::wstring, std::vector<Vtx>> byLayer;
    std::map<std::wstring, int> failures;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    kx::ed::CommandLineCapture out;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
        ACHAR* layer = ent->layer();
        Outline o(CTransToPolyline::CreateFrom(ent));
        if (o)
            byLayer[layer] = Standard(o.get());
        else
            ++failures[layer];
        acutDelString(layer);
        ent->close();
    }
    delete it;
    ms->close();
    // The region column and the polyline column on the same spot agree.
    ASSERT_EQ(byLayer.count(L"REGION_COLUMN"), 1u);
    EXPECT_EQ(byLayer[L"REGION_COLUMN"], byLayer[L"PLINE_COLUMN"]);
    ASSERT_EQ(byLayer.count(L"REGION_ROUND"), 1u);
    EXPECT_TRUE(byLayer[L"REGION_ROUND"].size() == 2 && byLayer[L"REGION_ROUND"][0][2] == 1.0);
    EXPECT_EQ(byLayer.count(L"REGION_D"), 1u);
    EXPECT_EQ(failures[L"REGION_SPLINE"], 1);
    EXPECT_NE(out.Text().find(L"intcurve-curve"), std::wstring::npos) << kx::ToUtf8(out.Text());
}

TEST(PolylineOutline, ClosingAndWidths) {
    struct Case {
        const char* name;
        std::vector<Vtx> vertices;
        bool closed;
        std::vector<std::array<double, 2>> widths; // per vertex, empty: none
        bool wantOutline;
        bool wantWide;
        unsigned int wantVertices;
    };
    const std::vector<Vtx> open99 = {{0, 0, 0}, {100, 0, 0.2}, {100, 100, 0}, {0, 9.9, 0}};
    const std::vector<Vtx> open10 = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 10, 0}};
    const std::vector<Vtx> straight = {{0, 0, 0}, {1000, 0, 0}};
    const Case cases[] = {
        {"ends 9.9 apart close", open99, false, {}, true, false, 3},
        {"ends 10 apart do not", open10, false, {}, false, false, 0},
        {"closed copy", open10, true, {}, true, false, 4},
        {"width 120 is wide", straight, false, {{120, 120}, {120, 120}}, true, true, 4},
        {"width 100 is thin",
         {{0, 0, 0}, {1000, 0, 0}, {0, 5, 0}},
         false,
         {{100, 100}, {100, 100}, {100, 100}},
         true,
         false,
         2},
        {"widths 120 and 120.2 vary", straight, false, {{120, 120}, {120.2, 120.2}}, false, false, 0},
        {"two vertices closer than the tolerance are no outline",
         {{0, 0, 0.5}, {3, 0, 0}},
         false,
         {},
         false,
         false,
         0},
        {"start and end width of the first vertex differ",
         straight,
         false,
         {{120, 121}, {120, 120}},
         false,
         false,
         0},
    };
    for (const Case& c : cases) {
        auto pline = MakePolyline(c.vertices, c.closed);
        for (unsigned int i = 0; i < c.widths.size(); ++i)
            pline->setWidthsAt(i, c.widths[i][0], c.widths[i][1]);
        bool wide = true;
        Outline o(CTransToPolyline::CreateJudgeWidth(pline.get(), wide, 10.0));
        EXPECT_EQ(static_cast<bool>(o), c.wantOutline) << c.name;
        EXPECT_EQ(wide, c.wantWide) << c.name;
        if (o) {
            EXPECT_EQ(o->numVerts(), c.wantVertices) << c.name;
            EXPECT_TRUE(o->isClosed());
            EXPECT_FALSE(o->hasWidth()) << c.name;
        }
    }
    // The thin copy keeps its bulges.
    auto pline = MakePolyline(open99, false);
    Outline o(CTransToPolyline::Create(pline.get(), 10.0));
    EXPECT_TRUE(HasVertices(o.get(), {{0, 0, 0}, {100, 0, 0.2}, {100, 100, 0}}));
    // Fewer than two vertices: null, the flag as it was.
    auto dot = MakePolyline({{1, 1, 0}}, false);
    bool flag = true;
    EXPECT_FALSE(Outline(CTransToPolyline::CreateJudgeWidth(dot.get(), flag, 10.0)));
    EXPECT_TRUE(flag);
}

TEST(PolylineOutline, OpenPolylineCrossingItselfGivesTheLoopOfItsPieces) {
    auto pline = MakePolyline({{0, -20, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {-20, 0, 0}}, false);
    Owned<AcDbPolyline> list;
    ASSERT_EQ(CTransToPolyline::Create(list, pline.get()), 1);
    EXPECT_NEAR(std::fabs(AreaOf(list[0])), 100, 1e-9);
}

TEST(LooseLinesAndArcs, GapsAreBridgedByTheExtension) {
    // A room whose walls stop 0.5 short of each other at the corners.
    AcDbLine bottom(AcGePoint3d(0.5, 0, 0), AcGePoint3d(99.5, 0, 0));
    AcDbLine right(AcGePoint3d(100, 0.5, 0), AcGePoint3d(100, 49.5, 0));
    AcDbLine top(AcGePoint3d(99.5, 50, 0), AcGePoint3d(0.5, 50, 0));
    AcDbLine left(AcGePoint3d(0, 49.5, 0), AcGePoint3d(0, 0.5, 0));
    AcDbLine tiny(AcGePoint3d(50, 20, 0), AcGePoint3d(50.5, 20, 0));
    KxArray<AcDbLine*> lines{&bottom, &right, &top, &left, &tiny};
    Owned<AcDbPolyline> list;
    EXPECT_EQ(CTransToPolyline::CreateFromLineArc(list, lines, KxArray<AcDbArc*>(), 1.0, 10.0, 0.8), 1)
        << "the maximum length is not applied";
    EXPECT_NEAR(std::fabs(AreaOf(list[0])), 100 * 50, 1e-9);
    EXPECT_EQ(bottom.startPoint(), AcGePoint3d(0.5, 0, 0)) << "the given lines are not changed";
    Owned<AcDbPolyline> none;
    EXPECT_EQ(CTransToPolyline::CreateFromLineArc(none, lines, KxArray<AcDbArc*>(), 1.0, 10.0, 0.4), 0);
}

TEST(LooseLinesAndArcs, ArcsWidenByAtMostFiveDegrees) {
    // A half disc of radius 5 whose arc stops short of its diameter: 0.8 / 5
    // would be 9.17 degrees; the 5 degree cap closes a gap of 4 degrees, not 6.
    AcDbLine diameter(AcGePoint3d(-5, 0, 0), AcGePoint3d(5, 0, 0));
    KxArray<AcDbLine*> lines{&diameter};
    for (double gapDeg : {4.0, 6.0}) {
        AcDbArc arc(AcGePoint3d(0, 0, 0), 5, gapDeg * kPi / 180, (180 - gapDeg) * kPi / 180);
        KxArray<AcDbArc*> arcs{&arc};
        Owned<AcDbPolyline> list;
        EXPECT_EQ(CTransToPolyline::CreateFromLineArc(list, lines, arcs, 0, 999999999.0, 0.8),
                  gapDeg < 5 ? 1 : 0)
            << gapDeg;
    }
    // A nearly closed arc within twice the angle of a full turn keeps its
    // angles (and is no whole circle); a shorter one grows into one.
    for (double sweepDeg : {352.0, 349.0}) {
        AcDbArc arc(AcGePoint3d(0, 0, 0), 5, 0, sweepDeg * kPi / 180);
        KxArray<AcDbArc*> arcs{&arc};
        Owned<AcDbPolyline> list;
        EXPECT_EQ(CTransToPolyline::CreateFromLineArc(list, KxArray<AcDbLine*>(), arcs, 0, 999999999.0, 0.8),
                  sweepDeg < 350 ? 1 : 0)
            << sweepDeg;
    }
}

TEST(UnitLoop, OverlappingOutlinesAreUnitedOthersComeBackAsTheyWere) {
    struct Case {
        double gap; // between two 10 x 10 squares; negative: overlap
        int outlines;
        bool same;
    };
    for (const Case& c : {Case{-5, 1, false}, Case{0.5, 2, false}, Case{1.5, 2, true}}) {
        auto* a = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true).release();
        const double x = 10 + c.gap;
        auto* b = MakePolyline({{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 0}, {x, 10, 0}}, true).release();
        Owned<AcDbPolyline> list;
        list.append(a);
        list.append(b);
        CTransToPolyline::UnitLoop(list);
        ASSERT_EQ(list.length(), c.outlines) << c.gap;
        if (c.same) {
            EXPECT_TRUE(list.contains(a) && list.contains(b)) << "the same objects";
            EXPECT_TRUE(HasVertices(a, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}})) << "unchanged";
        } else {
            EXPECT_FALSE(list.contains(a) || list.contains(b)) << c.gap;
        }
        if (c.outlines == 1) {
            EXPECT_NEAR(AreaOf(list[0]), 15 * 10, 1e-9);
        }
    }
    Owned<AcDbPolyline> one;
    AcDbPolyline* lone = MakePolyline({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, true).release();
    one.append(lone);
    CTransToPolyline::UnitLoop(one);
    EXPECT_EQ(one[0], lone);
}

TEST(OutlineLists, EntitiesAndIdsByKind) {
    AcDbDatabase db;
    auto* solid = new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0),
                                AcGePoint3d(10, 10, 0));
    auto* pline = MakePolyline({{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}}, true).release();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0));
    AcArray<AcDbObjectId> ids;
    for (AcDbEntity* e : std::initializer_list<AcDbEntity*>{solid, pline, line})
        ids.append(kxtest::AddToModelSpace(db, e));
    ids.append(AcDbObjectId());
    Owned<AcDbPolyline> list;
    EXPECT_EQ(CTransToPolyline::CreateFrom(list, ids), 2) << "a line has no outline; a null id is skipped";
    EXPECT_EQ(list.length(), 2);
    AcDbEntity* reopened = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(reopened, ids[0], AcDb::kForWrite), Acad::eOk) << "closed again";
    reopened->close();
    AcDbLine loose(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    EXPECT_FALSE(Outline(CTransToPolyline::CreateFrom(&loose)));
    EXPECT_FALSE(Outline(CTransToPolyline::CreateFrom(nullptr)));
}

TEST(OutlineLists, AreaFitIncludesBothBounds) {
    EXPECT_TRUE(CTransToPolyline::IsAreaFit(10, 20, 10));
    EXPECT_TRUE(CTransToPolyline::IsAreaFit(10, 20, 20));
    EXPECT_FALSE(CTransToPolyline::IsAreaFit(10, 20, 20.001));
    auto square = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    EXPECT_TRUE(CTransToPolyline::IsAreaFit(100, 100, square.get()));
    EXPECT_FALSE(CTransToPolyline::IsAreaFit(0, 1e9, static_cast<const AcDbPolyline*>(nullptr)));
}

} // namespace
