// The whole wall conversion of "SBQ" on a generated floor: the edges of
// three wall parameters selected by layer and width, the pair search, the
// joins across the openings of the opening layer, the alignment, the
// uniting, the division at the junctions, the trimming at shaft and
// concrete walls and the creation of the walls.
//
// The floor: a grid of rooms, 4000 x 3000, far from the origin; 200
// concrete walls round the outside, 120 brick walls on the inner grid
// lines, every wall's edges broken at each junction. Every other room has a
// window in its bottom wall (a gap with three window lines), the others a
// door in their left wall (a gap with a leaf line and a swing arc); about
// one room in thirteen of the first kind holds a lift shaft of four 200
// walls with a brick wall from the room's left wall to it. The figure to
// watch is the ratio of the 300k floor to the 30k one (the limit set for it
// is 25).

#include "services/RecogniseSelSet.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/support/Drawing.h"
#include "walls/WallRecManage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kRoomX = 4000, kRoomY = 3000, kOx = 502000, kOy = 3310000;
constexpr const wchar_t* kWall = L"墙";
constexpr const wchar_t* kShaft = L"电梯井";
constexpr const wchar_t* kOpening = L"门窗";

class Floor {
public:
    Floor(kxtest::Drawing& d, int segments) : m_d(d) {
        // About 9 segments a room.
        m_side = std::max(2, static_cast<int>(std::sqrt(segments / 8.9)));
        for (int i = 0; i <= m_side; ++i)
            for (int j = 0; j <= m_side; ++j)
                Room(i, j);
    }
    int Segments() const { return m_segments; }

private:
    double Half(int line) const { return line == 0 || line == m_side ? 100 : 60; }
    void Line(double x0, double y0, double x1, double y1, const wchar_t* layer) {
        m_d.Line(kOx + x0, kOy + y0, kOx + x1, kOy + y1, layer);
        ++m_segments;
    }
    // The two faces of a wall along x at y from x0 to x1, with gaps.
    void AlongX(double y, double h, double x0, double x1, std::vector<std::pair<double, double>> gaps) {
        double from = x0;
        gaps.push_back({x1, x1});
        for (const auto& [g0, g1] : gaps) {
            Line(from, y - h, g0, y - h, kWall);
            Line(from, y + h, g0, y + h, kWall);
            from = g1;
        }
    }
    void AlongY(double x, double h, double y0, double y1, std::vector<std::pair<double, double>> gaps) {
        double from = y0;
        gaps.push_back({y1, y1});
        for (const auto& [g0, g1] : gaps) {
            Line(x - h, from, x - h, g0, kWall);
            Line(x + h, from, x + h, g0, kWall);
            from = g1;
        }
    }
    void Room(int i, int j) {
        const double x = i * kRoomX, y = j * kRoomY;
        const double hb = Half(j), hl = Half(i);
        const bool window = (i + j) % 2 == 0;
        // The bottom wall (none beyond the last column), the left wall (none
        // beyond the last row), each between the faces of the walls it meets.
        if (i < m_side) {
            const double x0 = x + hl, x1 = x + kRoomX - Half(i + 1);
            if (window && j > 0 && j < m_side) {
                AlongX(y, hb, x0, x1, {{x + 1500, x + 2700}});
                for (const double k : {-1.0, 0.0, 1.0})
                    Line(x + 1500, y + k * hb, x + 2700, y + k * hb, kOpening);
            } else {
                AlongX(y, hb, x0, x1, {});
            }
        }
        if (j < m_side) {
            const double y0 = y + hb, y1 = y + kRoomY - Half(j + 1);
            const bool shaft = window && i < m_side && (i * 7 + j * 3) % 13 == 0;
            if (!window && i > 0 && i < m_side) {
                AlongY(x, hl, y0, y1, {{y + 1000, y + 1900}});
                Line(x + hl, y + 1000, x + hl + 900, y + 1000, kOpening);
                m_d.Arc(kOx + x + hl, kOy + y + 1000, 900, 0, std::numbers::pi / 2, kOpening);
                ++m_segments;
            } else if (shaft) {
                AlongY(x, hl, y0, y1, {{y + 1440, y + 1560}});
            } else {
                AlongY(x, hl, y0, y1, {});
            }
            if (shaft) {
                // A shaft box, outer faces 1000..3000 x 700..2300, and a brick wall to it.
                const double sx0 = x + 1000, sx1 = x + 3000, sy0 = y + 700, sy1 = y + 2300;
                Line(sx0, sy0, sx0, y + 1440, kShaft);
                Line(sx0, y + 1560, sx0, sy1, kShaft);
                Line(sx1, sy0, sx1, sy1, kShaft);
                Line(sx0, sy0, sx1, sy0, kShaft);
                Line(sx0, sy1, sx1, sy1, kShaft);
                Line(sx0 + 200, sy0 + 200, sx0 + 200, sy1 - 200, kShaft);
                Line(sx1 - 200, sy0 + 200, sx1 - 200, sy1 - 200, kShaft);
                Line(sx0 + 200, sy0 + 200, sx1 - 200, sy0 + 200, kShaft);
                Line(sx0 + 200, sy1 - 200, sx1 - 200, sy1 - 200, kShaft);
                AlongX(y + 1500, 60, x + hl, sx0, {});
            }
        }
    }

    kxtest::Drawing& m_d;
    int m_side = 2;
    int m_segments = 0;
};

WallParam* Param(const wchar_t* type, const wchar_t* layer, const wchar_t* width) {
    auto* p = new WallParam();
    p->m_strTypeName = type;
    p->m_pickUp.AddToLayer(layer);
    p->m_pickUp.AddToDifferentLayer(layer);
    p->m_arrWidth.Add(width);
    return p;
}

void BM_SbqWalls(benchmark::State& state) {
    kxtest::TemporaryProject project;
    kxtest::ScopedDocument drawing;
    for (const wchar_t* layer : {kWall, kShaft, kOpening})
        drawing.Layer(layer);
    const Floor floor(drawing, static_cast<int>(state.range(0)));
    WallParamArray params;
    params.append(Param(L"砼外墙", kWall, L"200"));
    params.append(Param(L"砖内墙", kWall, L"120"));
    params.append(Param(L"电梯井墙", kShaft, L"200"));
    CStringArray openingLayers;
    openingLayers.Add(kOpening);
    int made = 0;
    for (auto _ : state) {
        CRecogniseSelSet range;
        CRecogniseSelSet openings;
        openings.SetSelLayers(&openingLayers);
        CArray<CGeEdge> edges;
        CWallRecManage manager;
        manager.DoTrans(params, range, &openings, 0, 1000, edges, nullptr, L"");
        state.PauseTiming();
        // The next run starts from the drawing as it was.
        made = kxtest::EraseModelSpaceOf<CKxAcWall>(*drawing.db());
        state.ResumeTiming();
    }
    params.DeleteAll();
    if (made == 0)
        state.SkipWithError("no wall was made");
    state.counters["segments"] = floor.Segments();
    state.counters["walls"] = made;
}
BENCHMARK(BM_SbqWalls)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
