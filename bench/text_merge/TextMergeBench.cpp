// A floor's beam and column labels broken into pieces, as imported drawings
// carry them: labels on a grid of bays, each in one to four pieces of
// height 300 (one in ten 150 or 500), along the beams (0 degrees), up the
// columns (90 degrees) or upside down (180), slightly jittered. The
// grouping of all the pieces into merge results is timed, at 10,000 and
// 100,000 pieces and, to show how the time grows, at 30,000 and 300,000.

#include "db/AcDbText.h"
#include "tools/UniteTextManage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Spec {
    AcGePoint3d at;
    const wchar_t* word;
    double height, rotation;
};

// Drawing order is no order in the plan: the labels come in a mixed order,
// the pieces of one label one after another as the explosion that broke it
// wrote them, but for one label in ten, whose pieces are scattered through
// the drawing. The records are made in that order, as the search makes them.
KxArray<UniteTextData*> Pieces(int count) {
    std::mt19937 rng(static_cast<unsigned>(count));
    std::uniform_real_distribution<double> unit(0, 1);
    const wchar_t* words[] = {L"KL", L"12", L"(3)", L"300x600", L"KZ", L"L"};
    const int side = static_cast<int>(std::sqrt(count / 2.5)) + 1;
    std::vector<std::vector<Spec>> labels;
    std::vector<Spec> scattered;
    for (int label = 0, made = 0; made < count; ++label) {
        const int pick = static_cast<int>(rng() % 10);
        const double height = pick == 0 ? 150 : pick == 1 ? 500 : 300;
        const int turn = static_cast<int>(rng() % 6);
        const double rotation = (turn < 4 ? 0 : turn == 4 ? 90 : 180) * kPi / 180 + (unit(rng) - 0.5) * 0.01;
        double x = (label % side) * 6000.0 + unit(rng) * 200, y = (label / side) * 4500.0 + unit(rng) * 200;
        const int pieces = 1 + static_cast<int>(rng() % 4);
        std::vector<Spec> specs;
        for (int p = 0; p < pieces && made < count; ++p, ++made) {
            const wchar_t* word = words[rng() % 6];
            specs.push_back({AcGePoint3d(x, y, 0), word, height, rotation});
            const double advance = 0.6 * height * static_cast<double>(std::wcslen(word)) + unit(rng) * 100;
            x += advance * std::cos(rotation);
            y += advance * std::sin(rotation);
        }
        if (rng() % 10 == 0)
            scattered.insert(scattered.end(), specs.begin(), specs.end());
        else
            labels.push_back(specs);
    }
    // A scattered piece is a label of its own in the mixed order.
    for (const Spec& s : scattered)
        labels.push_back({s});
    std::shuffle(labels.begin(), labels.end(), rng);
    std::vector<Spec> order;
    for (const std::vector<Spec>& label : labels)
        order.insert(order.end(), label.begin(), label.end());
    KxArray<UniteTextData*> out;
    for (const Spec& s : order) {
        AcDbText text(s.at, s.word, AcDbObjectId(), s.height, s.rotation);
        auto* record = new UniteTextData;
        record->content = s.word;
        record->Measure(text);
        out.append(record);
    }
    return out;
}

void BM_GroupBrokenTexts(benchmark::State& state) {
    KxArray<UniteTextData*> pieces = Pieces(static_cast<int>(state.range(0)));
    int groups = 0;
    for (auto _ : state) {
        KxArray<UniteTextResult*> results;
        groups = CUniteTextManage::GroupAndMergeTexts(pieces, UniteTextSettings(), results);
        benchmark::DoNotOptimize(groups);
        state.PauseTiming();
        results.DeleteAll();
        state.ResumeTiming();
    }
    state.counters["results"] = groups;
    pieces.DeleteAll();
}
BENCHMARK(BM_GroupBrokenTexts)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
