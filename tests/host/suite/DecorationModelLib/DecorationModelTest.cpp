#include "suite/DecorationModelLib/KxDe.h"

#include "tests/support/Drawing.h"

#include "suite/ColumnModelLib/KxPole.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicDataLib/LogicData.h"
#include "suite/LogicKernelLib/VNPubFun.h"
#include "suite/WallModelLib/WallModelExport.h"

#include <gtest/gtest.h>

#include <algorithm>

using kxtest::ReadOpen;

namespace {

// Two rooms side by side, 4000 and 3000 wide, 5000 deep, walls 200 thick on
// centre lines, with a column at one inner corner.
struct Plan {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    int wall = project.AddType(303, L"Q200", {}, {{CComParmSet_Name::Width, L"200"}});
    int column = project.AddType(201, L"KZ1", kxtest::RectSection(400, 400));
    Plan() {
        AcArray<AcGePoint3d> s, e;
        AcArray<double> b;
        AcArray<AcDbObjectId> ids;
        const double lines[][4] = {{0, 0, 7000, 0},
                                   {7000, 0, 7000, 5000},
                                   {7000, 5000, 0, 5000},
                                   {0, 5000, 0, 0},
                                   {4000, 0, 4000, 5000}};
        for (const auto& l : lines) {
            s.append(AcGePoint3d(l[0], l[1], 0));
            e.append(AcGePoint3d(l[2], l[3], 0));
            b.append(0);
        }
        EXPECT_EQ(WallModelExport::CreateWall(s, e, b, wall, ids), 5);
        AcDbObjectId id;
        EXPECT_EQ(KxPole::CreatePole(column, AcGePoint3d(4000, 5000, 0), id, 256), 1);
    }
};

std::vector<double> Areas(const CArray<CGeLoopArea>& areas) {
    std::vector<double> a;
    for (INT_PTR i = 0; i < areas.GetSize(); ++i)
        a.push_back(areas[i].GetArea());
    return a;
}

} // namespace

TEST(KxDe, RoomsAreTheAreasBetweenWallFacesAndColumns) {
    Plan plan;
    CArray<CGeLoopArea> areas;
    ASSERT_EQ(KxDe::RecogniseRooms(areas), 2);
    const std::vector<double> a = Areas(areas);
    // Inner faces: (4000 - 200) x (5000 - 200), less the column's corner of 100 x 100 past the wall faces.
    EXPECT_NEAR(a[0], 3800.0 * 4800 - 100 * 100, 1e-3);
    EXPECT_NEAR(a[1], 2800.0 * 4800 - 100 * 100, 1e-3);
    // No walls: no rooms.
    kxtest::ScopedDrawing empty;
    EXPECT_EQ(KxDe::RecogniseRooms(areas), 0);
}

TEST(KxDe, RoomsWithTheirFinishesReadBack) {
    Plan plan;
    CArray<CGeLoopArea> areas;
    ASSERT_EQ(KxDe::RecogniseRooms(areas), 2);
    const int floor = plan.project.AddType(702, L"卧室楼地面");
    const int ceiling = plan.project.AddType(710, L"卧室天棚");
    const int brick = plan.project.AddType(704, L"卧室内墙面(砖)");
    const int room = plan.project.AddType(701, L"卧室");
    kx::suite::RoomFinishes finishes;
    finishes.floorFinish = floor;
    finishes.ceiling = ceiling;
    finishes.wallBrick = brick;
    ASSERT_TRUE(plan.project.store().SetRoomFinishes(room, finishes));
    AcArray<int> rooms;
    rooms.append(room);
    rooms.append(plan.column); // no room type: refused
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(KxDe::CreateRoom(rooms, areas, ids, KxDe::kFloorByCentreLines), 1);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(ids[1].isNull());
    AcArray<int> shortList;
    shortList.append(room);
    EXPECT_EQ(KxDe::CreateRoom(shortList, areas, ids, 0), 0);
    const AcDbHandle roomHandle = ids[0].handle();

    kxtest::Reopened back(*plan.drawing.db(), "rooms.dxf");
    ASSERT_TRUE(back.db());
    AcDbObjectIdArray found;
    ASSERT_EQ(VNPubFun::GetObjsOfKey(back.db(), CKxAcRoom::desc(), found), 1);
    EXPECT_EQ(found[0].handle(), roomHandle);
    AcArray<AcDbObjectId> finishIds;
    ASSERT_EQ(KxDe::GetRoomFinishes(found[0], finishIds), 3);
    std::vector<std::pair<int, double>> byCode;
    for (const AcDbObjectId& id : finishIds) {
        ReadOpen<CKxAcFinish> f(id);
        double area = 0;
        f->getArea(area);
        byCode.emplace_back(f->GetComType(), area);
    }
    std::sort(byCode.begin(), byCode.end());
    // The floor by the walls' centre lines, the ceiling and the wall finish by their faces.
    EXPECT_EQ(byCode[0].first, 702);
    EXPECT_NEAR(byCode[0].second, 4000.0 * 5000, 1e-3);
    EXPECT_EQ(byCode[1].first, 704);
    EXPECT_NEAR(byCode[1].second, 3800.0 * 4800 - 100 * 100, 1e-3);
    EXPECT_EQ(byCode[2].first, 710);
    EXPECT_NEAR(byCode[2].second, 3800.0 * 4800 - 100 * 100, 1e-3);
}
