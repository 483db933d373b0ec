// "SBFJ", "ZHYT" and "ZHYP" in kxcad, as a user runs them, on the drawings
// of tests/fixtures/rooms: the model entities the saved drawing holds, the
// project's new types and the settings a second run starts from.
#include "tests/fixtures/rooms/RoomPlan.h"
#include "tests/support/Kxcad.h"

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using kxtest::Has;
using kxtest::Outcome;
using kxtest::rooms::AreaEntities;
using kxtest::rooms::AreaEntity;
using kxtest::rooms::Count;

// A point inside the box of the text "主卧室" of the plan: a pick there takes it.
constexpr const char* kBedroomPick = "302100,102100";

class RoomsInKxcad : public ::testing::Test {
protected:
    void SetUp() override { kx.Project("proj").SaveTo("out.dxf"); }

    // The project as a user's earlier work left it: the room type 厨房 on the floor.
    void SeedKitchen() const {
        std::wstring message;
        ASSERT_TRUE(kx::suite::OpenProject(kx.Folder() / "proj", message)) << kx::ToUtf8(message);
        auto store = kx::suite::ProjectStore::Current();
        ASSERT_GT(store->AddComponent({0, store->CurrentFloor(), 701, L"厨房", false}), 0);
        kx::suite::CloseProject();
    }
    // The types of the project's floor: "code name" each.
    std::set<std::wstring> Types() const {
        std::wstring message;
        std::set<std::wstring> out;
        if (!kx::suite::OpenProject(kx.Folder() / "proj", message))
            return out;
        auto store = kx::suite::ProjectStore::Current();
        for (const auto& row : store->Components(store->CurrentFloor(), 0))
            out.insert(std::to_wstring(row.code) + L" " + row.name);
        kx::suite::CloseProject();
        return out;
    }
    // Rooms by name with the number of their finishes: "name/finishes".
    static std::multiset<std::wstring> Rooms(const std::vector<AreaEntity>& all) {
        std::multiset<std::wstring> out;
        for (const AreaEntity& room : all) {
            if (room.kind != L"ROOM")
                continue;
            const auto finishes = std::count_if(all.begin(), all.end(), [&](const AreaEntity& f) {
                return f.kind == L"FINISH" && f.ownerRoom == room.id && f.layer == L"KX_装修";
            });
            out.insert(room.name + L"/" + std::to_wstring(finishes) + L"@" + room.layer);
        }
        return out;
    }

    kxtest::Kxcad kx;
};

TEST_F(RoomsInKxcad, RoomsGetTheirTypesAndFinishesAndTheNextRunStartsFromTheSettings) {
    kx.Copy(kxtest::FixtureDir() / "rooms" / "rooms.dxf");
    SeedKitchen();
    // 244's rows: 厨房 (the floor's, read only), 主卧室, 客厅; 主卧室 is dropped.
    const Outcome r = kx.Script("rooms.dxf", std::string("SBFJ\nclick 269\n") + kBedroomPick +
                                                 "\n\nclick 1\nshow\ncheck 205 1 on\nok\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "0: [ ] \"厨房\" \"\" \"\" \"\" \"\" \"\"")) << r.out;
    EXPECT_TRUE(Has(r.out, "1: [ ] \"主卧室\" \"有\" \"有\" \"有\" \"有\" \"有\""));
    EXPECT_TRUE(Has(r.out, "2: [ ] \"客厅\" \"有\""));
    EXPECT_FALSE(Has(r.out, "卫生间")) << "a text whose position lies in no room names none";

    const auto saved = r.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Rooms(AreaEntities(saved.get())),
              (std::multiset<std::wstring>{L"厨房/0@KX_房间", L"客厅/7@KX_房间", L"客厅/7@KX_房间"}));
    // The walls' type lives in the generator's project, not in this one.
    const std::set<std::wstring> types = Types();
    for (const wchar_t* t :
         {L"701 厨房", L"701 客厅", L"704 客厅内墙面(砼)", L"704 客厅内墙面(砖)", L"704 客厅内墙面(其他)",
          L"702 客厅楼地面", L"710 客厅天棚", L"703 客厅踢脚", L"706 客厅墙裙"})
        EXPECT_TRUE(types.count(t)) << kx::ToUtf8(t);
    EXPECT_EQ(types.size(), 9u); // 主卧室 and 卫生间 not registered, 厨房 not twice

    const std::string ini = kxtest::ReadFile(kx.Folder() / "proj" / "PublicGJ.ini");
    for (const char* record :
         {"[SBFJ_0]", "TcxxType=Text", "TcxxString=房间名称", "[SBFJ_1]", "TcxxType=SCFS", "TcxxString=0|0",
          "[SBFJ_2]", "TcxxType=SBSZ", "[SBFJ_3]", "TcxxType=GLTJ", "TcxxString=*室;*厅;*卧;*房;*间;*库|"})
        EXPECT_TRUE(Has(ini, record)) << record << "\n" << ini;

    // A new session: the dialog opens with the layer, ready to convert.
    const Outcome again = kx.Script("rooms.dxf", "SBFJ\nshow\ncancel\n");
    ASSERT_EQ(again.status, 0) << again;
    EXPECT_TRUE(Has(again.out, "268 listbox \"\"")) << again.out;
    EXPECT_TRUE(Has(again.out, "      0   \"房间名称\"")) << again.out;
    EXPECT_TRUE(Has(again.out, "1 button \"转化\" default")) << again.out;
}

TEST_F(RoomsInKxcad, AGbkDrawingGivesTheSameRooms) {
    kx.Copy(kxtest::FixtureDir() / "rooms" / "rooms_gbk.dxf");
    const Outcome r =
        kx.Script("rooms_gbk.dxf", std::string("SBFJ\nclick 269\n") + kBedroomPick + "\n\nclick 1\nok\n");
    ASSERT_EQ(r.status, 0) << r;
    const auto saved = r.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Rooms(AreaEntities(saved.get())),
              (std::multiset<std::wstring>{L"主卧室/7@KX_房间", L"客厅/7@KX_房间", L"客厅/7@KX_房间",
                                           L"厨房/7@KX_房间"}));
}

class OuterInKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        kx.Project("proj").SaveTo("out.dxf");
        kx.Copy(kxtest::FixtureDir() / "rooms" / "balcony.dxf");
        const auto drawing = kxtest::ReadDrawing(kx.Folder() / "balcony.dxf");
        ASSERT_TRUE(drawing);
        entities = kxtest::ModelSpaceIds(drawing.get()).size();
    }
    kxtest::Kxcad kx;
    std::size_t entities = 0;
};

TEST_F(OuterInKxcad, EachCommandMakesItsKindAtTheOutlinesFirstVertexWithThePickedWallSide) {
    struct Case {
        const char* command;
        const wchar_t* kind;
        const wchar_t* name;
        const wchar_t* layer;
    };
    const Case cases[] = {{"ZHYT", L"BALCONY", L"YT1", L"KX_阳台"},
                          {"SBYT", L"BALCONY", L"YT1", L"KX_阳台"},
                          {"ZHYP", L"CANOPY", L"YP1", L"KX_雨篷"},
                          {"SBYP", L"CANOPY", L"YP1", L"KX_雨篷"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fs::remove_all(kx.Folder() / "proj");
        // All of it, the grating and the red line beside it too; then the bottom side.
        const Outcome r = kx.Script("balcony.dxf", std::string(c.command) + "\nall\n\n301500,100000\n\n");
        ASSERT_EQ(r.status, 0) << r;
        const auto saved = r.Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(kxtest::ModelSpaceIds(saved.get()).size(), entities + 1); // the red segments are gone
        const std::vector<AreaEntity> all = AreaEntities(saved.get());
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].kind, c.kind);
        EXPECT_EQ(all[0].name, c.name);
        EXPECT_EQ(all[0].layer, c.layer);
        EXPECT_EQ(all[0].edgeKinds, (std::vector<int>{1, 2, 2, 2}));
        EXPECT_NEAR(all[0].first.x, kxtest::rooms::kOriginX, 1e-6);
        EXPECT_NEAR(all[0].first.y, kxtest::rooms::kOriginY, 1e-6);
        EXPECT_NEAR(all[0].area, 3.6e6, 1e-3);
    }
}

TEST_F(OuterInKxcad, NoWallSidePickedIsSaidAndLeavesTheDrawingAsItWas) {
    const Outcome r = kx.Script("balcony.dxf", "ZHYT\nall\n\n\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "\n未指定靠墙边!")) << r.out;
    const auto saved = r.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(kxtest::ModelSpaceIds(saved.get()).size(), entities);
    EXPECT_TRUE(AreaEntities(saved.get()).empty());
}

} // namespace
