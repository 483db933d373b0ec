// Minimal loops and closed outlines over a floor plan's worth of entities.
//
// The plan: rooms in a grid, each drawn with its own walls (three lines that
// cross at the corners and a shallow arc on top), a door leaf dangling from
// one wall, in a shuffled drawing order: five curves a room. The outline
// drawing holds as many entities of the kinds columns come in: solids,
// hatches, nearly closed polylines, wide polylines and regions.

#include "db/AcDbArc.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSolid.h"
#include "geometry/TransToMinLoop.h"
#include "geometry/TransToPolyline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPitch = 1200; // room and wall gap
constexpr double kRoom = 1000;
constexpr double kSagitta = 100; // of the arc over the room's top side

struct Curve {
    bool arc;
    double a, b, c, d; // line: x1 y1 x2 y2; arc: centre x, centre y, radius, unused
    double from = 0, to = 0;
};

std::vector<Curve> Rooms(int rooms) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms))));
    const double r = (kRoom * kRoom / 4 + kSagitta * kSagitta) / (2 * kSagitta);
    const double half = std::asin(kRoom / 2 / r);
    std::vector<Curve> out;
    for (int k = 0; k < rooms; ++k) {
        const double x = (k % side) * kPitch, y = (k / side) * kPitch;
        out.push_back({false, x - 20, y, x + kRoom + 20, y});
        out.push_back({false, x + kRoom, y - 20, x + kRoom, y + kRoom});
        out.push_back({false, x, y + kRoom, x, y - 20});
        const double cx = x + kRoom / 2, cy = y + kRoom + kSagitta - r;
        out.push_back({true, cx, cy, r, 0, std::acos(0.0) - half, std::acos(0.0) + half});
        out.push_back({false, x + 100, y, x + 100, y + 300}); // a door leaf on the bottom wall
    }
    std::mt19937 rng(static_cast<unsigned>(rooms));
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

void BM_MinLoopSearch(benchmark::State& state) {
    const auto plan = Rooms(static_cast<int>(state.range(0)) / 5);
    KxArray<AcGeLineSeg3d*> segs;
    KxArray<AcGeCircArc3d*> arcs;
    for (const Curve& c : plan) {
        if (c.arc)
            arcs.append(new AcGeCircArc3d(AcGePoint3d(c.a, c.b, 0), AcGeVector3d::kZAxis,
                                          AcGeVector3d::kXAxis, c.c, c.from, c.to));
        else
            segs.append(new AcGeLineSeg3d(AcGePoint3d(c.a, c.b, 0), AcGePoint3d(c.c, c.d, 0)));
    }
    int loops = 0;
    for (auto _ : state) {
        KxArray<AcDbPolyline*> out;
        loops = CTransToMinLoop::MinLoopSearch(out, segs, arcs, 0.5);
        state.PauseTiming();
        out.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["loops"] = loops;
    segs.DeleteAll();
    arcs.DeleteAll();
    state.SetComplexityN(state.range(0));
}

// The loose-lines path: drawing lines and arcs, lengthened, merged and searched.
void BM_CreateFromLineArc(benchmark::State& state) {
    const auto plan = Rooms(static_cast<int>(state.range(0)) / 5);
    KxArray<AcDbLine*> lines;
    KxArray<AcDbArc*> arcs;
    for (const Curve& c : plan) {
        if (c.arc)
            arcs.append(new AcDbArc(AcGePoint3d(c.a, c.b, 0), c.c, c.from, c.to));
        else
            lines.append(new AcDbLine(AcGePoint3d(c.a, c.b, 0), AcGePoint3d(c.c, c.d, 0)));
    }
    int loops = 0;
    for (auto _ : state) {
        KxArray<AcDbPolyline*> out;
        loops = CTransToPolyline::CreateFromLineArc(out, lines, arcs, 0, 999999999.0, 0.8);
        state.PauseTiming();
        out.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["loops"] = loops;
    lines.DeleteAll();
    arcs.DeleteAll();
    state.SetComplexityN(state.range(0));
}

// ACIS text of a rectangular region (the later versions' layout).
std::vector<std::string> RegionText(double x, double y, double w, double h) {
    const double px[4] = {x, x + w, x + w, x}, py[4] = {y, y, y + h, y + h};
    std::vector<std::string> lines = {"700 0 1 0 ",
                                      "@8 KxBench @12 ACIS 7.0 NT @24 Thu Jan 01 00:00:00 2026 ",
                                      "1 9.9999999999999995e-007 1e-010 ",
                                      "body $-1 -1 $-1 $1 $-1 $-1 #",
                                      "lump $-1 -1 $-1 $-1 $2 $0 #",
                                      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
                                      "face $-1 -1 $-1 $-1 $5 $2 $-1 $4 forward single #",
                                      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
                                      "loop $-1 -1 $-1 $-1 $6 $3 #"};
    char buf[200];
    for (int i = 0; i < 4; ++i) {
        const int base = 6 + 5 * i, next = 6 + 5 * ((i + 1) % 4), prev = 6 + 5 * ((i + 3) % 4);
        const int j = (i + 1) % 4;
        std::snprintf(buf, sizeof buf, "coedge $-1 -1 $-1 $%d $%d $-1 $%d forward $5 $-1 #", next, prev,
                      base + 1);
        lines.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "edge $-1 -1 $-1 $%d 0 $%d 1 $%d $%d forward @7 unknown #", base + 2,
                      next + 2, base, base + 4);
        lines.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "vertex $-1 -1 $-1 $%d $%d #", base + 1, base + 3);
        lines.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "point $-1 -1 $-1 %.17g %.17g 0 #", px[i], py[i]);
        lines.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "straight-curve $-1 -1 $-1 %.17g %.17g 0 %.17g %.17g 0 I I #", px[i],
                      py[i], px[j] - px[i], py[j] - py[i]);
        lines.emplace_back(buf);
    }
    lines.emplace_back("End-of-ACIS-data ");
    return lines;
}

std::vector<std::unique_ptr<AcDbEntity>> Columns(int count) {
    std::vector<std::unique_ptr<AcDbEntity>> out;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int k = 0; k < count; ++k) {
        const double x = (k % side) * 2000.0, y = (k / side) * 2000.0;
        switch (k % 5) {
        case 0:
            out.emplace_back(new AcDbSolid(AcGePoint3d(x, y, 0), AcGePoint3d(x + 400, y, 0),
                                           AcGePoint3d(x, y + 600, 0), AcGePoint3d(x + 400, y + 600, 0)));
            break;
        case 1: {
            auto* hatch = new AcDbHatch();
            AcGePoint2dArray pts;
            for (const auto& p : {AcGePoint2d(x, y), AcGePoint2d(x + 400, y), AcGePoint2d(x + 400, y + 600),
                                  AcGePoint2d(x, y + 600)})
                pts.append(p);
            hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, pts, AcGeDoubleArray());
            out.emplace_back(hatch);
            break;
        }
        case 2:
        case 3: {
            // A nearly closed polyline, and one drawn with a width.
            auto* pline = new AcDbPolyline();
            const bool wide = k % 5 == 3;
            const AcGePoint2d pts[] = {{x, y}, {x + 400, y}, {x + 400, y + 600}, {x, y + 600}, {x, y + 5}};
            for (unsigned int i = 0; i < (wide ? 2u : 5u); ++i)
                pline->addVertexAt(i, pts[i]);
            if (wide)
                pline->setConstantWidth(400);
            out.emplace_back(pline);
            break;
        }
        default: {
            auto* region = new AcDbRegion();
            region->setAcisData(RegionText(x, y, 400, 600));
            out.emplace_back(region);
        }
        }
    }
    return out;
}

void BM_ClosedOutlines(benchmark::State& state) {
    const auto columns = Columns(static_cast<int>(state.range(0)));
    KxArray<AcDbEntity*> entities;
    for (const auto& e : columns)
        entities.append(e.get());
    int made = 0;
    for (auto _ : state) {
        KxArray<AcDbPolyline*> out;
        made = CTransToPolyline::CreateFrom(out, entities);
        state.PauseTiming();
        out.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["outlines"] = made;
    state.SetComplexityN(state.range(0));
}

// Outlines in a grid, every fourth reaching over its neighbour, united in place.
void BM_UnitLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KxArray<AcDbPolyline*> list;
        for (int k = 0; k < count; ++k) {
            const double x = (k % side) * 2000.0, y = (k / side) * 2000.0;
            const double dx = (k % 4 == 1) ? 1400.0 : 0.0; // reaching over its left neighbour
            auto* p = new AcDbPolyline();
            const AcGePoint2d pts[] = {{x - dx, y}, {x + 700, y}, {x + 700, y + 600}, {x - dx, y + 600}};
            for (unsigned int i = 0; i < 4; ++i)
                p->addVertexAt(i, pts[i]);
            p->setClosed(true);
            list.append(p);
        }
        state.ResumeTiming();
        CTransToPolyline::UnitLoop(list);
        state.PauseTiming();
        left = list.length();
        list.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["outlines"] = left;
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_MinLoopSearch)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_CreateFromLineArc)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ClosedOutlines)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_UnitLoop)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
