// A floor of rooms as the area finder hands them over: a grid of 3600 x 4200
// rooms, each with its name text (thirty names, so that a name has many
// texts), one in ten with a leader from a text set off in the room beside
// it, and one text in fifty outside every room. The records are made anew
// for every round; only the assignment is timed.

#include "services/TextData.h"
#include "slabs/TransRoomManage.h"
#include "suite/CadBaseLib/GeLoopArea.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 3600, kDepth = 4200, kHeight = 300;

struct Plan {
    std::vector<CGeLoopArea> areas;
    struct Text {
        std::wstring name;
        AcGePoint3d at;
        bool leader;
        AcGePoint3d leaderEnd;
    };
    std::vector<Text> texts;
};

Plan MakePlan(int rooms) {
    Plan plan;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms))));
    for (int i = 0; i < rooms; ++i) {
        const double x = (i % side) * kWidth + 500000, y = (i / side) * kDepth + 200000;
        CGeLoopArea a;
        a.AddVertex(AcGePoint3d(x, y, 0));
        a.AddVertex(AcGePoint3d(x + kWidth, y, 0));
        a.AddVertex(AcGePoint3d(x + kWidth, y + kDepth, 0));
        a.AddVertex(AcGePoint3d(x, y + kDepth, 0));
        plan.areas.push_back(a);
        const std::wstring name = L"房间" + std::to_wstring(i % 30);
        if (i % 10 == 3)
            // In the next room, pointing back here.
            plan.texts.push_back({name, AcGePoint3d(x + kWidth + 800, y + 900, 0), true,
                                  AcGePoint3d(x + kWidth / 2, y + kDepth / 2, 0)});
        else
            plan.texts.push_back({name, AcGePoint3d(x + 1200, y + 2000, 0), false, AcGePoint3d()});
        if (i % 50 == 0)
            plan.texts.push_back({L"说明", AcGePoint3d(x - 2000000, y, 0), false, AcGePoint3d()});
    }
    return plan;
}

void BM_AssignAreas(benchmark::State& state) {
    Plan plan = MakePlan(static_cast<int>(state.range(0)));
    KxArray<CGeLoopArea*> areas;
    for (CGeLoopArea& a : plan.areas)
        areas.append(&a);
    for (auto _ : state) {
        RoomTextList texts;
        for (const Plan::Text& t : plan.texts) {
            auto* r = new CTextAndLinkLine();
            r->strText = t.name.c_str();
            r->dHeight = kHeight;
            r->ptPosition = t.at;
            r->extents = AcDbExtents(t.at, AcGePoint3d(t.at.x + kHeight * static_cast<double>(t.name.size()),
                                                       t.at.y + kHeight, 0));
            r->bValid = true;
            if (t.leader) {
                r->pLinkLine = new LinkLine();
                r->arrLinkPoints.append(t.at);
                r->arrLinkPoints.append(t.leaderEnd);
            }
            texts.append(r);
        }
        RoomRecordList records;
        CTransRoomManage::MakeRecords(records, texts, false, CUIntArray(), CStringArray());
        const auto start = std::chrono::steady_clock::now();
        CTransRoomManage::AssignAreas(records, areas);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(records.length());
    }
}
BENCHMARK(BM_AssignAreas)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
