// The recognition steps of "SBMC" over a generated sheet, as the run takes
// them once the walls are read back: the door chains and candidates, the
// window candidates, the uniting of doors and windows, the label fits of
// both passes and the corner pairing (the creation through the model is one
// call per opening and is left out).
//
// The sheet: a grid of rooms 6000 x 4000 whose walls (240) are the walls of
// the drawing, one per room side, shuffled. Each wall holds a door (a swing
// arc R900 and its leaf) and a window of four lines, the long walls a second
// one, with a label beside each opening two times in three; a tenth of the
// windows are drawn twice. About ten opening-layer segments per wall. The figure to watch is the ratio
// of the 200k sheet to the 20k one (the limit set for it is 25).

#include "db/AcDbText.h"
#include "walls/openings/DoorRecognise.h"
#include "walls/openings/DoorWinRecognise.h"
#include "walls/openings/DoorWinTextMatch.h"
#include "walls/openings/WindowsRecognise.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kRoomX = 6000, kRoomY = 4000, kPi = std::numbers::pi;

struct Sheet {
    DoorWinWallArray walls;
    KxArray<AcGeLineSeg3d*> lines;
    KxArray<AcGeCircArc3d*> arcs;
    std::vector<AcDbText*> texts; // the labels' texts, copied into each run
    int segments = 0;
    ~Sheet() {
        walls.DeleteAll();
        lines.DeleteAll();
        arcs.DeleteAll();
        for (AcDbText* t : texts)
            delete t;
    }
};

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

void MakeSheet(Sheet& sheet, int targetSegments) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const int side = std::max(2, static_cast<int>(std::sqrt(targetSegments / 17.2)));
    struct Side {
        AcGePoint3d a, b;
    };
    std::vector<Side> sides;
    for (int i = 0; i <= side; ++i)
        for (int j = 0; j <= side; ++j) {
            const double x = i * kRoomX, y = j * kRoomY;
            if (i < side)
                sides.push_back({P(x, y), P(x + kRoomX, y)});
            if (j < side)
                sides.push_back({P(x, y), P(x, y + kRoomY)});
        }
    std::shuffle(sides.begin(), sides.end(), rng);
    auto label = [&](const AcGePoint3d& at, const wchar_t* text) {
        if (unit(rng) < 2.0 / 3)
            sheet.texts.push_back(new AcDbText(at, text, AcDbObjectId::kNull, 300, 0));
    };
    for (const Side& s : sides) {
        auto* wall = new DoorWinWall();
        wall->Set(s.a, s.b, 0, 240);
        sheet.walls.append(wall);
        AcGeVector3d u = s.b - s.a;
        const double len = u.length();
        u.normalize();
        const AcGeVector3d n = u.perpVector();
        auto at = [&](double along, double across) { return s.a + u * along + n * across; };
        // A door R900: hinge on the face, swing from the closed tip to the open one.
        const AcGePoint3d hinge = at(900, 120);
        const double a0 = std::atan2(u.y, u.x);
        sheet.arcs.append(
            new AcGeCircArc3d(hinge, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 900, a0, a0 + kPi / 2));
        sheet.lines.append(new AcGeLineSeg3d(hinge, hinge + n * 900));
        label(at(1350, -700), L"M1021");
        // Two windows of four lines, one of them sometimes twice.
        for (const double from : {2400.0, len > 5000 ? len - 2000 : -1.0}) {
            if (from < 0)
                continue;
            const int copies = unit(rng) < 0.1 ? 2 : 1;
            for (int c = 0; c < copies; ++c)
                for (const double off : {-120.0, -40.0, 40.0, 120.0})
                    sheet.lines.append(new AcGeLineSeg3d(at(from, off), at(from + 1500, off)));
            label(at(from + 600, -700), L"C1518");
        }
    }
    sheet.segments = sheet.lines.length() + sheet.arcs.length();
}

void BM_Sbmc(benchmark::State& state) {
    Sheet sheet;
    MakeSheet(sheet, static_cast<int>(state.range(0)));
    CDoorWinRecognise recogniser;
    for (auto _ : state) {
        DoorWinCandArray doors, windows;
        DoorWinLabelArray labels;
        DiffWinArray shaped;
        for (AcDbText* t : sheet.texts) {
            auto* l = new DoorWinLabel();
            l->m_nKind = t->textStringView()[0] == L'M' ? DoorWinLabel::kDoor : DoorWinLabel::kWindow;
            l->m_pText = new AcDbText(t->position(), t->textStringConst(), AcDbObjectId::kNull, 300, 0);
            labels.append(l);
        }
        CDoorRecognise::Recognise(doors, sheet.lines, sheet.arcs, sheet.walls);
        CWindowsRecognise::Recognise(windows, sheet.lines, sheet.arcs, sheet.walls);
        CDoorWinRecognise::UniteDoorWindow(doors, windows);
        DoorWinLabelArray doorLabels, windowLabels;
        for (DoorWinLabel* l : labels)
            (l->m_nKind == DoorWinLabel::kDoor ? doorLabels : windowLabels).append(l);
        recogniser.FitLabels(doors, doorLabels);
        recogniser.FitLabels(windows, windowLabels);
        CDoorWinRecognise::PairCornerWindows(windows, shaped);
        benchmark::DoNotOptimize(doors.length() + windows.length() + shaped.length());
        state.counters["doors"] = doors.length();
        state.counters["windows"] = windows.length();
        shaped.DeleteAll();
        doors.DeleteAll();
        windows.DeleteAll();
        labels.DeleteAll();
    }
    state.counters["segments"] = sheet.segments;
    state.counters["walls"] = sheet.walls.length();
}

BENCHMARK(BM_Sbmc)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
