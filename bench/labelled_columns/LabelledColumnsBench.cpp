// A recognition run of "SBZ" on a grid of labelled columns, 3000 apart, far
// from the origin: rectangles a few units off whole tens (every seventh
// drawn twice, as a polyline and its hatch, which the overlap removal
// takes out), every tenth a circle, each with its label below it and every
// third label with a leader. The run counts everything from the outlines to
// the columns made; the pairing and the overlap removal are also timed on
// their own, over the run's outlines.

#include "columns/PillarData.h"
#include "columns/PillarRecognise.h"
#include "columns/PillarSymbolFit.h"
#include "db/AcDbHatch.h"
#include "gateway/DataAccess.h"
#include "services/PickUpManage.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "services/TextData.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/Drawing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr double kOriginX = 500000.0, kOriginY = 3000000.0, kStep = 3000.0;
constexpr const wchar_t* kEdges = L"柱";
constexpr const wchar_t* kLabels = L"柱标注";

class ColumnGrid {
public:
    explicit ColumnGrid(int columns) : m_columns(columns) {
        std::error_code ec;
        m_folder = std::filesystem::temp_directory_path(ec) / ("kx-bench-columns-" + std::to_string(columns) +
                                                               "-" + std::to_string(std::random_device()()));
        std::wstring message;
        if (!kx::suite::OpenProject(m_folder / "project", message)) {
            std::fprintf(stderr, "no project in %s\n", m_folder.string().c_str());
            std::abort();
        }
        m_edges.AddToDifferentLayer(kEdges);
        m_labels.AddToDifferentLayer(kLabels);
        auto* rule = new SymbolTypeParam();
        rule->nType = 201;
        rule->strName = L"砼柱";
        rule->strSymbol = L"KZ";
        m_table.append(rule);
    }
    ~ColumnGrid() {
        m_drawing.reset();
        m_table.DeleteAll();
        CDataAccess::Release();
        kx::suite::CloseProject();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // A fresh drawing of the grid, the current document.
    void Draw() {
        m_drawing.reset();
        m_drawing = std::make_unique<kxtest::ScopedDocument>();
        m_drawing->Layer(kEdges);
        m_drawing->Layer(kLabels);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(m_columns))));
        for (int k = 0; k < m_columns; ++k) {
            const double x = kOriginX + (k % side) * kStep + (k % 7),
                         y = kOriginY + (k / side) * kStep + (k % 3);
            if (k % 10 == 9) {
                m_drawing->Circle(x + 300, y + 300, 300, kEdges);
            } else {
                m_drawing->Polyline({{x, y, 0}, {x + 398, y, 0}, {x + 398, y + 602, 0}, {x, y + 602, 0}},
                                    kEdges, true);
                if (k % 7 == 0)
                    Hatch(x, y, 398, 602);
            }
            const std::wstring name = L"KZ" + std::to_wstring(k % 20 + 1);
            m_drawing->Add(new AcDbText(AcGePoint3d(x, y - 700, 0), name.c_str(), AcDbObjectId(), 250),
                           kLabels);
            if (k % 3 == 0)
                m_drawing->Line(x + 100, y - 420, x + 150, y + 100, kLabels);
        }
    }

    int Recognise() {
        CPillarRecognise run;
        CRecogniseSelSet selection;
        return run.Recognise(m_labels, m_edges, selection, m_table, nullptr, 1, -1, 0);
    }

    // The run's cleaned outlines and its labels, for the searches on their own.
    void Gather(KxArray<AcDbPolyline*>& outlines, KxArray<CTextAndLinkLine*>& labels) {
        CPillarRecognise run;
        run.SetTol(m_edges);
        CRecogniseSelSet selection;
        selection.SetSelLayers(&m_edges.GetPickLayers());
        run.AllRecogniseLoops(outlines, selection, -1);
        selection.SetSelLayers(&m_labels.GetPickLayers());
        m_table[0]->MakeRegex();
        CTextDataGet::GetSymbolType(labels, &selection, m_table, 1, true);
    }

private:
    void Hatch(double x, double y, double w, double h) {
        auto* hatch = new AcDbHatch();
        hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        for (const AcGePoint2d& p :
             {AcGePoint2d(x, y), AcGePoint2d(x + w, y), AcGePoint2d(x + w, y + h), AcGePoint2d(x, y + h)}) {
            vertices.append(p);
            bulges.append(0);
        }
        hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, vertices, bulges);
        m_drawing->Add(hatch, kEdges);
    }

    int m_columns;
    std::filesystem::path m_folder;
    std::unique_ptr<kxtest::ScopedDocument> m_drawing;
    CPickUpManage m_edges, m_labels;
    KxArray<SymbolTypeParam*> m_table;
};

// The grid drawn once, with its run's outlines and labels.
struct Gathered : ColumnGrid {
    explicit Gathered(int columns) : ColumnGrid(columns) {
        Draw();
        Gather(outlines, labels);
    }
    ~Gathered() {
        outlines.DeleteAll();
        labels.DeleteAll();
    }
    KxArray<AcDbPolyline*> outlines;
    KxArray<CTextAndLinkLine*> labels;
};

void BM_RecogniseLabelledColumns(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    ColumnGrid grid(columns);
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.Draw();
        state.ResumeTiming();
        made = grid.Recognise();
        benchmark::DoNotOptimize(made);
    }
    if (made != columns)
        state.SkipWithError("not every column was made");
    state.counters["columns"] = columns;
}
BENCHMARK(BM_RecogniseLabelledColumns)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PairLabels(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    Gathered grid(columns);
    KxArray<AcDbPolyline*>& outlines = grid.outlines;
    KxArray<CTextAndLinkLine*>& labels = grid.labels;
    KxArray<CPillarData*> records;
    int paired = 0;
    for (auto _ : state) {
        records.DeleteAll();
        CPillarData::Create(records, outlines);
        CPillarSymbolFit::Fit(records, labels, 4000);
        paired = 0;
        for (const CPillarData* r : records)
            paired += r->m_pTextData ? 1 : 0;
    }
    if (paired != columns)
        state.SkipWithError("not every column took its label");
    records.DeleteAll();
    state.counters["columns"] = columns;
}
BENCHMARK(BM_PairLabels)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemoveOverlaps(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    Gathered grid(columns);
    const KxArray<AcDbPolyline*>& outlines = grid.outlines;
    // Each outline once more, a little off, so that every one has a partner.
    const int n = outlines.length();
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KxArray<AcDbPolyline*> work;
        for (const AcDbPolyline* outline : outlines) {
            work.append(static_cast<AcDbPolyline*>(outline->clone()));
            auto* shifted = static_cast<AcDbPolyline*>(outline->clone());
            shifted->transformBy(AcGeMatrix3d::translation(AcGeVector3d(50, 50, 0)));
            work.append(shifted);
        }
        state.ResumeTiming();
        CPillarRecognise::RemoveOverlap(work);
        left = work.length();
        state.PauseTiming();
        work.DeleteAll();
        state.ResumeTiming();
    }
    if (left != n)
        state.SkipWithError("each pair did not keep one");
    state.counters["outlines"] = 2 * n;
}
BENCHMARK(BM_RemoveOverlaps)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
