// "SBB" from sources to slab records: the members of a bay grid read as
// boundary curves, the cells found, and one annotation a bay grouped and
// given to its cell. The grid (tests/fixtures/slabs/SlabPlan.h) has beams on
// every grid line and a column at every grid point.

#include "services/RecogniseSelSet.h"
#include "slabs/BoardRecognise.h"
#include "slabs/BoardSourceEnt.h"
#include "slabs/BoardTrans.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/fixtures/slabs/SlabPlan.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

// The grid of one size drawn as the current document of a project of its own.
class BayGrid {
public:
    explicit BayGrid(int bays) {
        std::error_code ec;
        m_folder = std::filesystem::temp_directory_path(ec) /
                   ("kx-bench-slabs-" + std::to_string(bays) + "-" + std::to_string(std::random_device()()));
        std::wstring message;
        if (!kx::suite::OpenProject(m_folder / "project", message)) {
            std::fprintf(stderr, "no project in %s\n", m_folder.string().c_str());
            std::abort();
        }
        m_drawing = std::make_unique<kxtest::ScopedDocument>();
        kxtest::slabs::AddPlanLayers(*m_drawing);
        kxtest::slabs::DrawBayGrid(*m_drawing, kxtest::slabs::RegisterPlanTypes(), bays);
        for (const AcDbObjectId& id : m_drawing->ModelSpaceIds())
            m_ids.append(id);
        m_labels.Add(kxtest::slabs::kLabelLayer);
        m_range.SetSelLayers(&m_labels);
    }
    ~BayGrid() {
        m_drawing.reset();
        kx::suite::CloseProject();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    const AcArray<AcDbObjectId>& Ids() const { return m_ids; }
    const CRecogniseSelSet& Labels() const { return m_range; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<kxtest::ScopedDocument> m_drawing;
    AcArray<AcDbObjectId> m_ids;
    CStringArray m_labels;
    CRecogniseSelSet m_range;
};

void BM_SourcesToSlabRecords(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0));
    const BayGrid grid(bays);
    int cells = 0, named = 0;
    // Each step's share, milliseconds an iteration.
    double collect = 0, find = 0, annotate = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CBoardSourceEnt sources;
        sources.CollectSourceEnts(grid.Ids(), 350);
        const auto t1 = Clock::now();
        CBoardRecognise recognise;
        cells = recognise.RecogniseBoards(sources);
        const auto t2 = Clock::now();
        named = CBoardTrans::AssignBoardTexts(recognise.GetBoards(), grid.Labels());
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(named);
        collect += ms(t0, t1);
        find += ms(t1, t2);
        annotate += ms(t2, t3);
    }
    if (cells != bays * bays || named != bays * bays)
        state.SkipWithError("the grid did not give one annotated slab a bay");
    const double runs = static_cast<double>(state.iterations());
    state.counters["collect_ms"] = collect / runs;
    state.counters["cells_ms"] = find / runs;
    state.counters["texts_ms"] = annotate / runs;
    state.counters["bays"] = bays * bays;
    state.counters["entities"] = grid.Ids().length();
}
BENCHMARK(BM_SourcesToSlabRecords)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
