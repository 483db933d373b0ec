// The alignment and the uniting of wall pieces over a floor plan's worth of
// centres, as the pair search leaves them on a converted drawing.
//
// The plan: a square grid of rooms, 4000 x 3000, its walls (240 outside the
// rooms' columns, 200 between) in pieces of 300 to 900 along every grid
// line, each piece up to 2 off its line and turned by up to 0.0005, with
// gaps of 0 to 5 between them and one piece in ten drawn twice; every other
// room holds a 120 partition at an angle of its own in three pieces, and a
// tenth of the grid lines already hold an existing wall. The pieces come in
// a shuffled order. The figure to watch is the ratio of the 200k plan to the
// 20k one (n log n would be about 12; the limit set for it is 25).

#include "ge/AcGeLineSeg3d.h"
#include "pairs/EquidistantLine.h"
#include "walls/WallUniteCal.h"
#include "walls/WallWallCal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kRoomX = 4000, kRoomY = 3000;

struct Piece {
    double x1, y1, x2, y2;
    int width;
};

struct Plan {
    std::vector<Piece> pieces;
    std::vector<Piece> existing;
};

Plan MakePlan(int target) {
    Plan plan;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    // About ten pieces per room edge: side x side rooms give 20 side^2 or so.
    const int side = std::max(2, static_cast<int>(std::sqrt(target / 19.0)));
    auto line = [&](double x0, double y0, double x1, double y1, int width) {
        const double len = std::hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / len, uy = (y1 - y0) / len;
        double at = 0;
        while (at < len && static_cast<int>(plan.pieces.size()) < target) {
            const double piece = std::min(300 + 600 * unit(rng), len - at);
            const double off = 4 * unit(rng) - 2, turn = 0.001 * unit(rng) - 0.0005;
            const double sx = x0 + ux * at - uy * off, sy = y0 + uy * at + ux * off;
            const double c = std::cos(turn), s = std::sin(turn);
            const double dx = (ux * c - uy * s) * piece, dy = (uy * c + ux * s) * piece;
            plan.pieces.push_back({sx, sy, sx + dx, sy + dy, width});
            if (unit(rng) < 0.1)
                plan.pieces.push_back({sx + dx, sy + dy, sx, sy, width});
            at += piece + 5 * unit(rng);
        }
        if (unit(rng) < 0.1)
            plan.existing.push_back({x0 - 5000, y0, x0 - 1000, y1 == y0 ? y0 : y0 - 5000, width});
    };
    for (int i = 0; i <= side; ++i) {
        const int width = i == 0 || i == side ? 240 : 200;
        line(502000 + i * kRoomX, 3310000, 502000 + i * kRoomX, 3310000 + side * kRoomY, width);
        line(502000, 3310000 + i * kRoomY, 502000 + side * kRoomX, 3310000 + i * kRoomY, width);
    }
    for (int k = 0; static_cast<int>(plan.pieces.size()) < target; ++k) {
        const double x = 502000 + (k % side) * kRoomX + 800, y = 3310000 + ((k / side) % side) * kRoomY + 600;
        const double a = std::numbers::pi * (0.1 + 0.3 * unit(rng));
        for (int p = 0; p < 3 && static_cast<int>(plan.pieces.size()) < target; ++p)
            plan.pieces.push_back({x + p * 500 * std::cos(a), y + p * 500 * std::sin(a),
                                   x + (p + 1) * 500 * std::cos(a), y + (p + 1) * 500 * std::sin(a), 120});
    }
    plan.pieces.resize(static_cast<size_t>(target));
    std::shuffle(plan.pieces.begin(), plan.pieces.end(), rng);
    return plan;
}

void Fill(const Plan& plan, KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& existing) {
    for (const Piece& p : plan.pieces) {
        auto* pair = new CEquidistantLine();
        pair->m_nWidth = p.width;
        pair->m_CenterLine.set(AcGePoint3d(p.x1, p.y1, 0), AcGePoint3d(p.x2, p.y2, 0));
        pairs.append(pair);
    }
    for (const Piece& p : plan.existing)
        existing.append(new AcGeLineSeg3d(AcGePoint3d(p.x1, p.y1, 0), AcGePoint3d(p.x2, p.y2, 0)));
}

enum Step { kAlign, kUnite, kBoth };

void Run(benchmark::State& state, Step step) {
    const Plan plan = MakePlan(static_cast<int>(state.range(0)));
    const AcGeTol align(2.0, 0.01), unite(5.0, 0.01);
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KxArray<CEquidistantData*> lines, arcs;
        KxArray<AcGeLineSeg3d*> existing;
        Fill(plan, lines, existing);
        if (step == kUnite)
            CWallWallCal::AlignLines(lines, existing, align);
        state.ResumeTiming();
        if (step != kUnite)
            CWallWallCal::AlignLines(lines, existing, align);
        if (step != kAlign)
            CWallUniteCal::Unite(lines, arcs, unite, 5.0);
        state.PauseTiming();
        left = lines.length();
        lines.DeleteAll();
        existing.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["pieces_left"] = left;
}

void BM_Align(benchmark::State& state) {
    Run(state, kAlign);
}
void BM_Unite(benchmark::State& state) {
    Run(state, kUnite);
}
void BM_AlignAndUnite(benchmark::State& state) {
    Run(state, kBoth);
}

BENCHMARK(BM_Align)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unite)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlignAndUnite)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
