// "VQSBL" on a grid of beams: the pair search on the edge layer, the labels
// with their leaders on the label layer, their fitting, the end joining, the
// division into spans and the creation of the beams. The grid
// (tests/fixtures/beams/BeamPlan.h) has a 300 beam on every grid line, its
// edges broken at every crossing, and a label beside every span, every other
// one with a leader: 32 x 32 bays give 2,112 spans, 100 x 100 bays 20,200.

#include "beams/GirderRecognise.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/fixtures/beams/BeamPlan.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_Vqsbl(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0));
    kxtest::TemporaryProject project;
    kxtest::ScopedDocument drawing;
    kxtest::beams::AddPlanLayers(drawing);
    kxtest::beams::DrawBeamGrid(drawing, bays);
    CPickUpManage labels, edges;
    labels.AddToLayer(kxtest::beams::kLabelLayer);
    if (state.range(1))
        labels.AddToLayer(kxtest::beams::kEdgeLayer);
    edges.AddToLayer(kxtest::beams::kEdgeLayer);
    int made = 0;
    for (auto _ : state) {
        CRecogniseSelSet selection;
        CGirderRecognise().Recognise(labels, edges, &selection, 1000, 1200, 100, 101, L"KL", true, 1);
        state.PauseTiming();
        // The next run starts from the drawing as it was.
        made = kxtest::EraseModelSpaceOf<CKxAcLiang>(*drawing.db());
        state.ResumeTiming();
    }
    if (!state.range(1) && made != 2 * bays * (bays + 1))
        state.SkipWithError("the grid did not give one beam a span");
    state.counters["beams"] = made;
}
BENCHMARK(BM_Vqsbl)
    ->Args({32, 0})
    ->Args({100, 0})
    ->Args({32, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
