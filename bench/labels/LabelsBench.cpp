// A floor's labels: texts on a grid of members, one in twenty drawn twice,
// each label with a two-piece leader ending near it, in a mixed order.

#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "services/TextData.h"
#include "services/TextManage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Label {
    double x, y;
    int number;
};

std::vector<Label> Labels(int count) {
    std::mt19937 rng(static_cast<unsigned>(count));
    std::vector<Label> out;
    const int side = static_cast<int>(std::sqrt(static_cast<double>(count))) + 1;
    for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
        out.push_back({(i % side) * 3000.0, (i / side) * 3000.0, i % 50});
        if (i % 20 == 0 && static_cast<int>(out.size()) < count)
            out.push_back(out.back());
    }
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

void BM_RemoveRepeats(benchmark::State& state) {
    const auto labels = Labels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        KxArray<AcDbText*> texts;
        for (const Label& l : labels)
            texts.append(new AcDbText(AcGePoint3d(l.x, l.y, 0), l.number % 2 ? L"KZ1" : L"KZ2"));
        state.ResumeTiming();
        CTextManage::RemoveRepeate(texts);
        benchmark::DoNotOptimize(texts.length());
        state.PauseTiming();
        texts.DeleteAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveRepeats)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_LeaderChains(benchmark::State& state) {
    const auto labels = Labels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        KxArray<AcDbEntity*> lines;
        KxArray<CTextAndLinkLine*> records;
        for (const Label& l : labels) {
            auto* r = new CTextAndLinkLine;
            r->ptPosition.set(l.x, l.y, 0);
            r->dHeight = 300;
            records.append(r);
            lines.append(new AcDbLine(AcGePoint3d(l.x - 400, l.y, 0), AcGePoint3d(l.x - 400, l.y - 1000, 0)));
            lines.append(
                new AcDbLine(AcGePoint3d(l.x - 400, l.y - 1000, 0), AcGePoint3d(l.x - 1400, l.y - 1500, 0)));
        }
        std::mt19937 rng(7);
        std::shuffle(lines.begin(), lines.end(), rng);
        state.ResumeTiming();
        KxArray<LinkLine*> chains;
        CTextDataGet::TransLinkLine(chains, lines);
        CTextDataGet::CreateLinkLine(records, chains, -1);
        benchmark::DoNotOptimize(chains.length());
        state.PauseTiming();
        chains.DeleteAll();
        records.DeleteAll();
        lines.DeleteAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaderChains)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
