#include "suite/WallModelLib/WallModelExport.h"

#include "tests/support/Drawing.h"

#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicDataLib/LogicData.h"
#include "suite/LogicKernelLib/VNPubFun.h"

#include <gtest/gtest.h>

using kxtest::ReadOpen;

namespace {

struct WallCase {
    const char* name;
    AcGePoint3d start, end;
    double bulge;
    int type; // 0: the wall type, 1: a type without thickness, 2: a column type, 3: unknown
    bool created;
};

} // namespace

TEST(WallModelExport, CreatesWallsOfTheirTypeAndRefusesBadOnes) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const int wallType = project.AddType(302, L"TWQ240", {}, {{CComParmSet_Name::Width, L"240"}});
    const int types[] = {wallType, project.AddType(303, L"TNQ"),
                         project.AddType(201, L"KZ1", {}, {{CComParmSet_Name::Width, L"240"}}), 9999};
    const WallCase cases[] = {
        {"straight", {0, 0, 0}, {6000, 0, 0}, 0, 0, true},
        {"arc", {0, 0, 0}, {0, 6000, 0}, 0.4, 0, true},
        {"zero length", {5, 5, 0}, {5, 5, 0}, 0, 0, false},
        {"arc tighter than the thickness", {0, 0, 0}, {200, 0, 0}, 1.0, 0, false},
        {"type without thickness", {0, 0, 0}, {100, 0, 0}, 0, 1, false},
        {"column type", {0, 0, 0}, {100, 0, 0}, 0, 2, false},
        {"unknown type", {0, 0, 0}, {100, 0, 0}, 0, 3, false},
    };
    AcArray<AcGePoint3d> starts, ends;
    AcArray<double> bulges;
    AcArray<int> typeIds;
    for (const WallCase& c : cases) {
        AcArray<AcGePoint3d> s, e;
        AcArray<double> b;
        AcArray<AcDbObjectId> ids;
        s.append(c.start);
        e.append(c.end);
        b.append(c.bulge);
        EXPECT_EQ(WallModelExport::CreateWall(s, e, b, types[c.type], ids), c.created ? 1 : 0) << c.name;
        EXPECT_EQ(ids.length(), c.created ? 1 : 0) << c.name;
        starts.append(c.start);
        ends.append(c.end);
        bulges.append(c.bulge);
        typeIds.append(types[c.type]);
    }
    // Refused walls leave nothing in the drawing.
    EXPECT_EQ(kxtest::ModelSpaceIds(drawing.db()).size(), 2u);
    // A type per wall: the good ones are made, the others refused.
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(WallModelExport::CreateWall(starts, ends, bulges, typeIds, ids), 2);
    // Lists of different lengths make nothing.
    typeIds.removeLast();
    EXPECT_EQ(WallModelExport::CreateWall(starts, ends, bulges, typeIds, ids), 0);
    bulges.removeLast();
    EXPECT_EQ(WallModelExport::CreateWall(starts, ends, bulges, wallType, ids), 0);
    EXPECT_EQ(ids.length(), 2);
}

TEST(WallModelExport, WallsReadBackAfterSavingAndReopening) {
    kxtest::ScopedProject project;
    const int wallType = project.AddType(302, L"TWQ240", {}, {{CComParmSet_Name::Width, L"240"}});
    kxtest::ScopedDrawing drawing;
    AcArray<AcGePoint3d> starts, ends;
    AcArray<double> bulges;
    starts.append(AcGePoint3d(0, 0, 0));
    ends.append(AcGePoint3d(6000, 0, 0));
    bulges.append(0);
    starts.append(AcGePoint3d(6000, 0, 0));
    ends.append(AcGePoint3d(6000, 4000, 0));
    bulges.append(-0.25);
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(WallModelExport::CreateWall(starts, ends, bulges, wallType, ids), 2);

    kxtest::Reopened back(*drawing.db(), "walls.dxf");
    ASSERT_TRUE(back.db());
    AcDbObjectIdArray walls;
    ASSERT_EQ(VNPubFun::GetObjsOfKey(back.db(), CKxAcWall::desc(), walls), 2);
    for (int i = 0; i < 2; ++i) {
        ReadOpen<CKxAcWall> w(walls[i]);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->GetBeginPoint(), starts[i]);
        EXPECT_EQ(w->GetEndPoint(), ends[i]);
        EXPECT_DOUBLE_EQ(w->GetBulge(), bulges[i]);
        EXPECT_DOUBLE_EQ(w->GetQH(), 240);
        EXPECT_EQ(w->GetComId(), wallType);
        EXPECT_EQ(w->GetComType(), 302);
        EXPECT_EQ(CString(w->GetComName()), CString(L"TWQ240"));
    }
    EXPECT_TRUE(project.store().IsLayerRegistered(L"KX_墙"));
}
