// The pair search and the centre joins over a floor plan's worth of edges.
//
// The plan: rooms in a grid, 4000 x 3000, their 240 walls drawn as two edges
// each and broken at every crossing; every other room holds a 120 wall at
// an oblique angle of its own, and about one in twenty a curved 240 wall
// drawn as two polygons of sixteen pieces (many direction groups with few
// segments each), in a shuffled drawing order. The figure to watch is the
// ratio of the 200k plan to the 20k one (n log n would be about 11.5).

#include "pairs/EquidistantCalculate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kRoomX = 4000, kRoomY = 3000, kWall = 240, kPartition = 120;

struct Seg {
    double x1, y1, x2, y2;
};

std::vector<Seg> Plan(int target) {
    std::vector<Seg> out;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const double h = kWall / 2;
    const int side = std::max(1, static_cast<int>(std::sqrt(target / 6.0)));
    for (int k = 0; static_cast<int>(out.size()) < target; ++k) {
        const double x = (k % side) * kRoomX, y = (k / side) * kRoomY;
        // The bottom and left walls of the room, broken at the crossings.
        out.push_back({x + h, y - h, x + kRoomX - h, y - h});
        out.push_back({x + kRoomX - h, y + h, x + h, y + h});
        out.push_back({x - h, y + h, x - h, y + kRoomY - h});
        out.push_back({x + h, y + kRoomY - h, x + h, y + h});
        if (k % 2 == 0) {
            const double a = std::numbers::pi * (0.1 + 0.3 * unit(rng)), c = std::cos(a), s = std::sin(a);
            const double bx = x + 800, by = y + 600, len = 1500;
            out.push_back({bx, by, bx + len * c, by + len * s});
            out.push_back({bx - kPartition * s, by + kPartition * c, bx - kPartition * s + len * c,
                           by + kPartition * c + len * s});
        }
        if (unit(rng) < 0.05) {
            const double cx = x + 2000, cy = y + 500, from = 2 * std::numbers::pi * unit(rng);
            for (double r : {1500.0, 1500.0 + kWall}) {
                for (int i = 0; i < 16; ++i) {
                    const double a0 = from + i * std::numbers::pi / 32, a1 = a0 + std::numbers::pi / 32;
                    out.push_back({cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                                   cy + r * std::sin(a1)});
                }
            }
        }
    }
    out.resize(static_cast<size_t>(target));
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

void BM_PairSearchAndCentres(benchmark::State& state) {
    const auto plan = Plan(static_cast<int>(state.range(0)));
    CEquidistantCalculate calc;
    calc.SetDistance(0, 1.5, AcArray<int>{240, 120}, 0.5, 1.0, 500.0, 10.0);
    int pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KxArray<AcGeLineSeg3d*> segs;
        KxArray<AcGeCircArc3d*> arcs;
        for (const Seg& s : plan)
            segs.append(new AcGeLineSeg3d(AcGePoint3d(s.x1, s.y1, 0), AcGePoint3d(s.x2, s.y2, 0)));
        KxArray<CEquidistantData*> lines, arcPairs;
        state.ResumeTiming();
        calc.GetDistEntitys(lines, arcPairs, segs, arcs);
        calc.CreateCenter(lines, arcPairs);
        state.PauseTiming();
        pairs = lines.length();
        lines.DeleteAll();
        arcPairs.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["pairs"] = pairs;
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_PairSearchAndCentres)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
