// "SBFJ" in process on the room plan (tests/fixtures/rooms/RoomPlan.h), its
// dialogs driven by scripted actions: which room types it registers, which
// rooms and finishes it makes, and when it asks nothing.
#include "slabs/TransRoomDlg.h"
#include "slabs/TransRoomManage.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "gateway/RegMemberInfo.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/GridCtrlLib/GridCtrl.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/fixtures/rooms/RoomPlan.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kxtest::rooms::AreaEntities;
using kxtest::rooms::AreaEntity;
using kxtest::rooms::Count;

class RoomRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CVGridCtrl::RegisterWindowClass());
        CTransRoomDlg::ResetSettings();
        plan = kxtest::rooms::DrawRoomPlan(drawing, kxtest::rooms::RegisterWallType());
        ASSERT_FALSE(plan.bedroom.isNull());
    }

    kx::suite::ProjectStore& Store() const { return project.store(); }
    int Floor() const { return Store().CurrentFloor(); }
    std::optional<kx::suite::ComponentRow> Find(int code, const std::wstring& name) const {
        return Store().FindComponent(Floor(), code, name);
    }
    // The saved records of "SBFJ", as dialog 242 reads them when it opens.
    void Saved(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> records) const {
        TcxxDataArray list;
        std::vector<TcxxData> data;
        data.reserve(records.size());
        for (const auto& [key, value] : records)
            data.push_back({key, value});
        for (TcxxData& d : data)
            list.Add(&d);
        ASSERT_TRUE(CPickUpManage::Save(list, CTransRoomDlg::kSettingsName));
    }

    // Runs the command: dialog 242 with its actions around the pick of the
    // room-name layer, then whatever follows. A last "show" tells whether a
    // dialog the run should not have shown came up.
    std::wstring Run(std::vector<std::wstring> before, std::vector<std::wstring> after,
                     std::vector<std::wstring> then) {
        std::vector<std::wstring> lines = std::move(before);
        lines.insert(lines.end(), {L"click 269", kxtest::Handles({plan.bedroom}), L""});
        lines.insert(lines.end(), after.begin(), after.end());
        lines.push_back(L"click 1");
        lines.insert(lines.end(), then.begin(), then.end());
        lines.push_back(L"show");
        kxtest::Script(lines);
        kx::ed::CommandLineCapture out;
        CTransRoomManage::DoTrans();
        return out.Text();
    }
    static bool Has(const std::wstring& text, const wchar_t* part) {
        return text.find(part) != std::wstring::npos;
    }
    static bool Shown244(const std::wstring& out) { return Has(out, L"RoomDefineDlg"); }

    // The rooms and their finishes by room name: "name:finish codes".
    std::vector<std::wstring> Rooms() const {
        const std::vector<AreaEntity> all = AreaEntities(drawing.db());
        std::vector<std::wstring> out;
        for (const AreaEntity& room : all) {
            if (room.kind != L"ROOM")
                continue;
            std::wstring line = room.name + L":";
            for (const AreaEntity& f : all)
                if (f.kind == L"FINISH" && f.ownerRoom == room.id)
                    line += std::to_wstring(f.code) + L",";
            out.push_back(line);
        }
        return out;
    }

    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    kxtest::rooms::RoomPlan plan;
};

TEST_F(RoomRun, OnlyDefinedRoomsWithoutRoomTypesOnTheFloorMakeNothing) {
    const std::wstring out = Run({L"click 350"}, {}, {});
    EXPECT_FALSE(Shown244(out)) << kx::ToUtf8(out);
    EXPECT_TRUE(Rooms().empty());
    EXPECT_TRUE(Store().Components(Floor(), 701).empty());
    EXPECT_EQ(CTransRoomDlg::GetSettings().onlyDefined, 1);
}

TEST_F(RoomRun, OnlyDefinedRoomsTakeTheFloorsTypesAsTheyAreAndNoFilter) {
    const int kitchen = project.AddType(701, L"厨房");
    const int floorFinish = project.AddType(702, L"厨房地砖");
    ASSERT_TRUE(Store().SetRoomFinishes(kitchen, {0, 0, 0, floorFinish, 0, 0, 0}));
    // The filter would let no name through, were it applied.
    Saved({{L"SBSZ", L"1|1"}, {L"GLTJ", L"*无此房间*|"}});
    const std::wstring out = Run({}, {}, {});
    EXPECT_FALSE(Shown244(out)) << kx::ToUtf8(out);
    EXPECT_EQ(Rooms(), (std::vector<std::wstring>{L"厨房:702,"}));
    EXPECT_EQ(Store().Components(Floor(), 701).size(), 1u);
}

TEST_F(RoomRun, WhenEveryNameIsARoomTypeNothingIsAskedOrRegistered) {
    for (const wchar_t* name : {L"主卧室", L"客厅", L"厨房"})
        project.AddType(701, name);
    // A batch left open by an earlier step of the same run: the room run must
    // not end it when it registered nothing.
    CProjectDbTransaction run;
    int other = 0;
    ASSERT_TRUE(
        CRegMemberInfo::Instance()->RegGJ_GJInfo(L"其他", 702, 1, CArray<CRegMemberInfo::ParmInfo>(), other));
    const std::wstring out = Run({}, {}, {});
    EXPECT_FALSE(Shown244(out)) << kx::ToUtf8(out);
    EXPECT_TRUE(CRegMemberInfo::Instance()->IsBatchOpen());
    CRegMemberInfo::Instance()->FinishReg();
    EXPECT_EQ(Rooms(), (std::vector<std::wstring>{L"主卧室:", L"客厅:", L"客厅:", L"厨房:"}));
    EXPECT_EQ(Store().Components(Floor(), 701).size(), 3u);
}

TEST_F(RoomRun, ANewNameIsRegisteredOnceWithTheFinishesChosenAndGivesARoomPerArea) {
    project.AddType(701, L"厨房");
    // Rows: 厨房 (the floor's), 主卧室, 客厅. 主卧室 is dropped, 客厅 gets no
    // dado, the third wall face is off, and an edit of the existing row is
    // refused.
    const std::wstring out = Run({}, {},
                                 {L"cell 205 0 3 \"无\"", L"check 205 0 on", L"check 205 1 on",
                                  L"cell 205 2 6 \"无\"", L"cell 205 2 1 \"大客厅\"", L"click 368", L"ok"});
    EXPECT_EQ(Rooms(), (std::vector<std::wstring>{L"厨房:", L"客厅:702,710,704,704,703,",
                                                  L"客厅:702,710,704,704,703,"}))
        << kx::ToUtf8(out);
    EXPECT_FALSE(Find(701, L"主卧室"));
    EXPECT_FALSE(Find(701, L"大客厅"));
    const auto livingRoom = Find(701, L"客厅");
    ASSERT_TRUE(livingRoom);
    kx::suite::RoomFinishes f;
    ASSERT_TRUE(CComponentStore::GetRoomFinishes(livingRoom->id, f));
    EXPECT_EQ(f.wallConcrete, Find(704, L"客厅内墙面(砼)")->id);
    EXPECT_EQ(f.wallBrick, Find(704, L"客厅内墙面(砖)")->id);
    EXPECT_EQ(f.wallOther, 0);
    EXPECT_FALSE(Find(704, L"客厅内墙面(其他)"));
    EXPECT_EQ(f.floorFinish, Find(702, L"客厅楼地面")->id);
    EXPECT_EQ(f.ceiling, Find(710, L"客厅天棚")->id);
    EXPECT_EQ(f.skirting, Find(703, L"客厅踢脚")->id);
    EXPECT_EQ(f.dado, 0);
    EXPECT_FALSE(Find(706, L"客厅墙裙"));
    EXPECT_EQ(CTransRoomDlg::GetSettings().otherWallsOff, 1);
    EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
}

TEST_F(RoomRun, CancellingTheDefinitionRegistersAndMakesNothing) {
    project.AddType(701, L"厨房");
    const std::wstring out = Run({}, {}, {L"cancel"});
    EXPECT_TRUE(Rooms().empty()) << kx::ToUtf8(out);
    EXPECT_EQ(Store().Components(Floor(), 701).size(), 1u);
}

TEST_F(RoomRun, TheFloorAndCeilingCombosSayWhichFinishFollowsTheWallsCentreLines) {
    struct Case {
        int floorIndex, ceilingIndex;
        bool floorByCentre, ceilingByCentre;
    };
    const Case cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}};
    // 客厅 is new in the first round only; later rounds make its rooms with the
    // finishes it was registered with.
    project.AddType(701, L"主卧室");
    project.AddType(701, L"厨房");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floorIndex << "," << c.ceilingIndex);
        for (const AreaEntity& e : AreaEntities(drawing.db()))
            if (e.kind == L"ROOM" || e.kind == L"FINISH")
                KxFun::ent::Erase(e.id);
        const std::wstring out = Run({},
                                     {L"select 363 " + std::to_wstring(c.floorIndex),
                                      L"select 364 " + std::to_wstring(c.ceilingIndex)},
                                     {L"ok"});
        const std::vector<AreaEntity> all = AreaEntities(drawing.db());
        int checked = 0;
        for (const AreaEntity& room : all) {
            if (room.kind != L"ROOM" || room.name != L"客厅")
                continue;
            for (const AreaEntity& f : all) {
                if (f.kind != L"FINISH" || f.ownerRoom != room.id || (f.code != 702 && f.code != 710))
                    continue;
                // The centre lines enclose 4000 x 4000, the walls' faces 3760 x 3760.
                const bool byCentre = f.area > room.area + 1.0e6;
                EXPECT_EQ(byCentre, f.code == 702 ? c.floorByCentre : c.ceilingByCentre) << f.code;
                ++checked;
            }
        }
        EXPECT_EQ(checked, 4) << kx::ToUtf8(out);
    }
}

TEST_F(RoomRun, ARangeOfPickedObjectsReadsOnlyTheirTexts) {
    // The range: the text of 主卧室 and the walls; 客厅 and 厨房 lie outside it.
    std::vector<AcDbObjectId> range = {plan.bedroom};
    for (const AcDbObjectId& id : drawing.ModelSpaceIds())
        if (const kxtest::ReadOpen<CKxAcWall> w(id); w)
            range.push_back(id);
    const std::wstring out = Run({L"click 211", kxtest::Handles(range), L""}, {L"show"}, {L"show", L"ok"});
    EXPECT_TRUE(Has(out, L"210 combo \"当前选择\"")) << kx::ToUtf8(out);
    EXPECT_TRUE(Has(out, L"0: [ ] \"主卧室\""));
    EXPECT_FALSE(Has(out, L"\"客厅\""));
    EXPECT_EQ(Rooms(), (std::vector<std::wstring>{L"主卧室:702,710,704,704,704,703,706,"}));
}

TEST_F(RoomRun, NoRoomNameTextOnTheLayersIsSaid) {
    // The layer picked holds the walls only.
    AcDbObjectId wall;
    for (const AcDbObjectId& id : drawing.ModelSpaceIds())
        if (const kxtest::ReadOpen<CKxAcWall> w(id); w)
            wall = id;
    kxtest::Script({L"click 269", kxtest::Handles({wall}), L"", L"click 1", L"show"});
    kx::ed::CommandLineCapture out;
    CTransRoomManage::DoTrans();
    EXPECT_NE(out.Text().find(L"\n没有找到房间名称的文本!"), std::wstring::npos) << kx::ToUtf8(out.Text());
    EXPECT_FALSE(Shown244(out.Text()));
    EXPECT_TRUE(Rooms().empty());
}

} // namespace
