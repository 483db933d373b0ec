// A sheet of grids gathered and assembled as the grid conversion runs it,
// and the whole conversion run with the drawing of the grid model:
// tiles of 10 x 10 axes on "AXIS" with their bubbles, dimension chains,
// detail symbols, plain circles and labels on "AXIS_TEXT". The full sheet
// (100 tiles) holds 2 000 axis lines, 20 000 circles, 100 000 texts and
// 10 000 dimensions; the small one a tenth of each.

#include "Axis/AxisCompute.h"
#include "Axis/AxisDimensionManage.h"
#include "Axis/AxisLineManage.h"
#include "Axis/AxisRecognise.h"
#include "Axis/AxisSymbolManage.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "services/PickUpManage.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"

#include <benchmark/benchmark.h>

#include <numbers>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr double kBay = 3600, kDepth = 4200, kRadius = 400;
constexpr int kAxes = 10; // each way, per tile
constexpr double kTileW = kBay * (kAxes - 1) + 12000, kTileH = kDepth * (kAxes - 1) + 12000;

class Sheet {
public:
    explicit Sheet(int tiles) {
        m_doc = kx::ed::AddDocument(std::make_unique<AcDbDatabase>(true), "grids.dxf");
        m_db = m_doc->database();
        for (const wchar_t* layer : {L"AXIS", L"AXIS_TEXT"}) {
            AcDbLayerTable* table = nullptr;
            m_db->getLayerTable(table, AcDb::kForWrite);
            auto* rec = new AcDbLayerTableRecord;
            rec->setName(layer);
            table->add(rec);
            rec->close();
            table->close();
        }
        acdbOpenObject(m_space, m_db->modelSpaceId(), AcDb::kForWrite);
        std::mt19937 rng(static_cast<unsigned>(tiles));
        const int side = tiles >= 100 ? 10 : tiles;
        for (int t = 0; t < tiles; ++t)
            Tile((t % side) * kTileW, (t / side) * kTileH, rng);
        m_space->close();
    }
    ~Sheet() { kx::ed::CloseDocument(m_doc); }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

private:
    void Add(AcDbEntity* e, const wchar_t* layer) {
        e->setDatabaseDefaults(m_db);
        e->setLayer(layer);
        m_space->appendAcDbEntity(e);
        e->close();
    }
    void Text(double x, double y, const std::wstring& s, double height = 350) {
        Add(new AcDbText(AcGePoint3d(x - 0.3 * height * s.size(), y - height / 2, 0), s.c_str(),
                         AcDbObjectId(), height),
            L"AXIS_TEXT");
    }
    void Circle(double x, double y, double r = kRadius) {
        Add(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r), L"AXIS_TEXT");
    }

    // 20 axes with bubbles, 100 dimensions, 200 circles, 1 000 texts.
    void Tile(double x0, double y0, std::mt19937& rng) {
        std::uniform_real_distribution<double> inside(0, 1);
        const double w = kBay * (kAxes - 1), h = kDepth * (kAxes - 1);
        for (int i = 0; i < kAxes; ++i) {
            const double x = x0 + i * kBay, y = y0 + i * kDepth;
            Add(new AcDbLine(AcGePoint3d(x, y0 - 1500, 0), AcGePoint3d(x, y0 + h + 1500, 0)), L"AXIS");
            Add(new AcDbLine(AcGePoint3d(x0 - 1500, y, 0), AcGePoint3d(x0 + w + 1500, y, 0)), L"AXIS");
            Circle(x, y0 - 1500 - kRadius);
            Text(x, y0 - 1500 - kRadius, std::to_wstring(i + 1));
            Circle(x0 - 1500 - kRadius, y);
            Text(x0 - 1500 - kRadius, y, std::wstring(1, static_cast<wchar_t>(L'A' + i)));
        }
        // Chains below and beside, bay by bay, then 82 spans between axes
        // drawn inside the plan.
        int dims = 0;
        for (int i = 0; i + 1 < kAxes; ++i, dims += 2) {
            const double x = x0 + i * kBay, y = y0 + i * kDepth;
            Add(new AcDbRotatedDimension(0, AcGePoint3d(x, y0 - 1500, 0), AcGePoint3d(x + kBay, y0 - 1500, 0),
                                         AcGePoint3d(x + kBay, y0 - 3200, 0)),
                L"AXIS_TEXT");
            Add(new AcDbRotatedDimension(std::numbers::pi / 2, AcGePoint3d(x0 - 1500, y, 0),
                                         AcGePoint3d(x0 - 1500, y + kDepth, 0),
                                         AcGePoint3d(x0 - 3200, y + kDepth, 0)),
                L"AXIS_TEXT");
        }
        for (; dims < 100; ++dims) {
            const int a = static_cast<int>(inside(rng) * (kAxes - 1));
            const double x = x0 + a * kBay, y = y0 + inside(rng) * h;
            Add(new AcDbRotatedDimension(0, AcGePoint3d(x, y, 0), AcGePoint3d(x + kBay, y, 0),
                                         AcGePoint3d(x + kBay, y - 500, 0)),
                L"AXIS_TEXT");
        }
        // Detail symbols (a circle with a number, off the axes), plain circles
        // and the labels of the plan.
        for (int k = 0; k < 30; ++k) {
            const double x = x0 + inside(rng) * w, y = y0 + inside(rng) * h;
            Circle(x, y);
            Text(x, y, std::to_wstring(k % 9 + 1), 250);
        }
        for (int k = 0; k < 150; ++k)
            Circle(x0 + inside(rng) * w, y0 + inside(rng) * h, 150 + 100 * inside(rng));
        for (int k = 0; k < 950; ++k)
            Text(x0 + inside(rng) * w, y0 + inside(rng) * h, L"KZ" + std::to_wstring(k % 40), 300);
    }

    AcApDocument* m_doc = nullptr;
    AcDbDatabase* m_db = nullptr;
    AcDbBlockTableRecord* m_space = nullptr;
};

// Dimensions and bubbles from the bubble layer, axis lines from both, the assembly.
void BM_GatherAndAssemble(benchmark::State& state) {
    kx::ed::SetCommandLineSink([](std::wstring_view) {});
    const Sheet sheet(static_cast<int>(state.range(0)));
    int axes = 0;
    for (auto _ : state) {
        KxArray<DimensionData*> dims[kDimensionListCount];
        KxArray<AxisSymbolData*> symbols;
        KxArray<AxisData*> lists[kAxisListCount];
        CRecogniseSelSet sel;
        sel.AddSelLayers(CString(L"AXIS_TEXT"));
        CAxisDimensionManage dimensions;
        dimensions.Recognise(dims, &sel);
        CAxisSymbolManage bubbles;
        bubbles.Recognise(symbols, &sel, nullptr);
        sel.AddSelLayers(CString(L"AXIS"));
        CAxisLineManage lines;
        lines.Recognise(&sel, nullptr);
        CAxisCompute::SetTolerance(CRecigniseManage::Instance()->GetTolerance()->GetAxisEqualTol(),
                                   2 * bubbles.GetCommonRadius());
        CAxisCompute::Compute(lists, lines.GetAxisLines(), symbols, dims);
        axes = 0;
        for (const KxArray<AxisData*>& list : lists)
            axes += list.length();
        state.PauseTiming();
        kx::axis::DeleteLists(lists, kAxisListCount);
        symbols.DeleteAll();
        kx::axis::DeleteLists(dims, kDimensionListCount);
        state.ResumeTiming();
    }
    state.counters["axes"] = axes;
}
BENCHMARK(BM_GatherAndAssemble)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole conversion run of "SBZW" on a new sheet each time: gathering,
// assembly, the drawing of the grid model, the move of the sheet (a first
// conversion: no project has a grid yet), the snap points and the locks.
void BM_ConversionRun(benchmark::State& state) {
    kx::ed::SetCommandLineSink([](std::wstring_view) {});
    CPickUpManage symbols(L"轴符"), lines(L"轴线");
    symbols.AddToDifferentLayer(L"AXIS_TEXT");
    lines.AddToDifferentLayer(L"AXIS");
    std::size_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<Sheet>(static_cast<int>(state.range(0)));
        CAxisRecognise run;
        CRecogniseSelSet sel;
        state.ResumeTiming();
        run.Recognise(symbols, lines, &sel);
        state.PauseTiming();
        AcArray<AcDbObjectId> ids;
        run.GetZWAllObjIDArr(ids);
        drawn = static_cast<std::size_t>(ids.length());
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_ConversionRun)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
