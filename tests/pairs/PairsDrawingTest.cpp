// Walls on drawings read from DXF, as wall recognition runs the pair
// search: the layer's entities through a whole-drawing selection, the wide
// polylines first, then the line and arc pairs, then the joined centres.
// The generated plan (tests/fixtures/pairs/make_walls.py) holds corners, a
// tee, a crossing, a curved wall in a block, a wide polyline with a bulge
// and a partition beside a wall; the sample floor holds the walls its
// generator draws between columns and openings.

#include "pairs/EquidistantCalculate.h"

#include "PairTestUtil.h"
#include "services/RecogniseSelSet.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using pairtest::Centre;
using pairtest::ExpectCentres;
using pairtest::Records;

constexpr double kOx = 587000.0, kOy = 3412000.0;

Centre At(int width, double x1, double y1, double x2, double y2) {
    return {width, kOx + x1, kOy + y1, kOx + x2, kOy + y2};
}

// What a wall recogniser does with one wall type of these widths, on the
// "WALL" layer of the current document.
void RecogniseWalls(std::initializer_list<int> widthList, Records& lines, Records& arcs) {
    CRecogniseSelSet sel;
    CStringArray layers;
    layers.Add(L"WALL");
    sel.SetSelLayers(&layers);
    sel.SetSelType(CRecogniseSelSet::kSelAll);
    AcArray<AcDbObjectId> ids;
    sel.SelAnyEntitys(ids, CString());
    const AcArray<int> widths(widthList);
    CEquidistantCalculate calc;
    calc.SetDistance(0, 1.5, widths, 0.5, 1.0, 500.0, 10.0);
    CEquidistantCalculate::GetConstWidthPolyline(lines, arcs, ids, widths);
    calc.GetDistEntitys(lines, arcs, ids, true);
    calc.CreateCenter(lines, arcs);
}

class GeneratedPlan : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedPlan, WallsMeetAtTheirCorners) {
    kxtest::ScopedDocument plan(kxtest::FixtureDir() / "pairs" / GetParam());
    ASSERT_TRUE(plan.db());
    Records lines, arcs;
    RecogniseWalls({240, 120}, lines, arcs);
    ExpectCentres(pairtest::Centres(lines),
                  {
                      // The room: a rectangle at offset 120, the bottom wall in two
                      // pieces that meet the partition's tee.
                      At(240, 120, 120, 3000, 120),
                      At(240, 3000, 120, 5880, 120),
                      At(240, 5880, 120, 5880, 3880),
                      At(240, 120, 3880, 5880, 3880),
                      At(240, 120, 120, 120, 3880),
                      At(120, 3000, 120, 3000, 2000),
                      // The partition beside the top wall.
                      At(120, 1000, 4180, 4000, 4180),
                      // The crossing: four pieces ending at it.
                      At(240, 7500, 2000, 9000, 2000),
                      At(240, 9000, 2000, 10500, 2000),
                      At(240, 9000, 500, 9000, 2000),
                      At(240, 9000, 2000, 9000, 3500),
                      // The straight piece of the wide polyline, up to its arc.
                      At(240, -6000, 0, -6000, 3000),
                  },
                  1e-6);
    ASSERT_EQ(arcs.length(), 2);
    // The wide polyline's arc piece comes first, then the curved wall.
    struct ArcCentre {
        int width;
        double cx, cy, r, startDeg, endDeg;
    } expected[] = {{240, -6000, 5000, 2000, 270, 360}, {240, 3000, 9000, 3120, 20, 160}};
    for (int i = 0; i < 2; ++i) {
        const auto* a = static_cast<const CEquidistantArc*>(arcs[i]);
        const ArcCentre& e = expected[i];
        EXPECT_EQ(a->m_nWidth, e.width);
        EXPECT_NEAR(a->m_CenterArc.center().x, kOx + e.cx, 1e-6);
        EXPECT_NEAR(a->m_CenterArc.center().y, kOy + e.cy, 1e-6);
        EXPECT_NEAR(a->m_CenterArc.radius(), e.r, 1e-6);
        const double s = a->m_CenterArc.startAng() * 180 / pairtest::kPi;
        EXPECT_NEAR(std::fmod(s + 360, 360), e.startDeg, 1e-6);
        EXPECT_NEAR(s + (a->m_CenterArc.endAng() - a->m_CenterArc.startAng()) * 180 / pairtest::kPi, e.endDeg,
                    1e-6);
    }
}

// The same plan in UTF-8 and in the GBK code page.
INSTANTIATE_TEST_SUITE_P(PairsDrawing, GeneratedPlan, ::testing::Values("walls.dxf", "walls_gbk.dxf"));

TEST(PairsDrawing, EveryWallOfTheSampleFloorHasItsCentre) {
    kxtest::ScopedDocument sample(kxtest::SourceDir() / "samples" / "sample_floor.dxf");
    ASSERT_TRUE(sample.db());
    Records lines, arcs;
    RecogniseWalls({240, 200}, lines, arcs);
    EXPECT_TRUE(arcs.isEmpty());

    // The walls as samples/make_sample_floor.cpp draws them: along a grid
    // line between column faces (250 from the axes), broken by openings.
    const double ax[] = {0, 3600, 7200, 10800, 14400}, ay[] = {0, 4800, 6600, 11400};
    struct Opening {
        double at, width;
    };
    std::vector<Centre> expected;
    auto wall = [&](double s, double e, double fixed, bool horizontal, int thickness,
                    std::vector<Opening> openings) {
        auto piece = [&](double a, double b) {
            expected.push_back(horizontal ? Centre{thickness, a, fixed, b, fixed}
                                          : Centre{thickness, fixed, a, fixed, b});
        };
        double from = s + 250;
        for (const Opening& o : openings) {
            piece(from, s + o.at);
            from = s + o.at + o.width;
        }
        piece(from, e - 250);
    };
    for (int i = 0; i < 4; ++i) {
        wall(ax[i], ax[i + 1], ay[0], true, 240, {{1050, 1500}});
        wall(ax[i], ax[i + 1], ay[3], true, 240, {{1050, 1500}});
        wall(ax[i], ax[i + 1], ay[1], true, 200, {{600, 1000}});
        wall(ax[i], ax[i + 1], ay[2], true, 200, {{2000, 1000}});
    }
    for (int j = 0; j < 3; ++j) {
        const std::vector<Opening> window =
            j == 1 ? std::vector<Opening>{} : std::vector<Opening>{{1650, 1500}};
        wall(ay[j], ay[j + 1], ax[0], false, 240, window);
        wall(ay[j], ay[j + 1], ax[4], false, 240, window);
    }
    wall(ay[0], ay[1], ax[2], false, 200, {});
    wall(ay[2], ay[3], ax[2], false, 200, {});
    wall(ay[2], ay[3], ax[1], false, 200, {});
    ExpectCentres(pairtest::Centres(lines), expected, 1e-6);
}

TEST(PairsDrawing, RealDrawingsGiveAdmissiblePairsWithFiniteCentres) {
    KX_REQUIRE_SHARED();
    int drawings = 0, found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kxtest::SharedDir() / "drawings" / "real")) {
        if (entry.path().extension() != ".dxf")
            continue;
        // Drawings the reader refuses are the reader's tests' matter.
        AcDbDatabase* raw = nullptr;
        std::wstring message;
        if (kx::dxf::ReadDxf(entry.path(), raw, message) != Acad::eOk)
            continue;
        const std::unique_ptr<AcDbDatabase> db(raw);
        AcArray<AcDbObjectId> ids;
        for (const AcDbObjectId& id : kxtest::ModelSpaceIds(db.get()))
            ids.append(id);
        // Every entity of the drawing, as a beam search over a range of widths.
        CEquidistantCalculate calc;
        calc.SetDistance(0, 1.5, 300, 100, 0.5, 500.0, 0.0);
        Records lines, arcs;
        calc.GetDistEntitys(lines, arcs, ids, false);
        calc.CreateCenter(lines, arcs);
        for (const Records* list : {&lines, &arcs}) {
            for (const CEquidistantData* d : *list) {
                EXPECT_GE(d->m_nWidth, 100) << entry.path().filename();
                EXPECT_LE(d->m_nWidth, 300) << entry.path().filename();
                const AcGePoint3d a = d->GetCenterStartPt(), b = d->GetCenterEndPt();
                EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) &&
                            std::isfinite(b.y))
                    << entry.path().filename();
            }
        }
        found += lines.length() + arcs.length();
        ++drawings;
    }
    EXPECT_GT(drawings, 5);
    EXPECT_GT(found, 0);
}

} // namespace
