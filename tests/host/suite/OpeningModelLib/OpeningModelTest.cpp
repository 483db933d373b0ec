#include "suite/OpeningModelLib/CDWHModelExport.h"

#include "tests/support/Drawing.h"

#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicDataLib/LogicData.h"
#include "suite/LogicKernelLib/VNPubFun.h"
#include "suite/WallModelLib/WallModelExport.h"

#include <gtest/gtest.h>

#include <cmath>

using kxtest::ReadOpen;

namespace {

// A 900 wide, 2100 high door section standing on its insertion line, as the
// catalogue registers openings.
std::vector<kx::suite::SectionVertex> OpeningSection(double w, double h) {
    return {{-w / 2, 0, 0, 0}, {-w / 2, h, 0, 0}, {w / 2, h, 0, 0}, {w / 2, 0, 0, 0}};
}

AcDbObjectId Wall(int type, const AcGePoint3d& a, const AcGePoint3d& b, double bulge = 0) {
    AcArray<AcGePoint3d> s, e;
    AcArray<double> bl;
    AcArray<AcDbObjectId> ids;
    s.append(a);
    e.append(b);
    bl.append(bulge);
    EXPECT_EQ(WallModelExport::CreateWall(s, e, bl, type, ids), 1);
    return ids.isEmpty() ? AcDbObjectId() : ids[0];
}

struct Fixture {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    int wallType = project.AddType(302, L"Q240", {}, {{CComParmSet_Name::Width, L"240"}});
    int door = project.AddType(601, L"M0921", OpeningSection(900, 2100));
    int window = project.AddType(602, L"C1515", OpeningSection(1500, 1500));
    int hole = project.AddType(603, L"QD600", {},
                               {{CComParmSet_Name::Width, L"600"}, {CComParmSet_Name::Height, L"600"}});
    AcDbObjectId straight = Wall(wallType, {0, 0, 0}, {6000, 0, 0});
};

} // namespace

TEST(CDWHModelExport, OpeningsTakeTheirStretchOfTheWall) {
    Fixture f;
    AcDbObjectId id;
    const AcGeVector3d facing(0, 1, 0);
    ASSERT_EQ(
        CDWHModelExport::CreateDoor(f.door, AcGePoint3d(1500, 120, 0), f.straight, f.wallType, facing, id),
        1);
    {
        ReadOpen<CKxAcDoor> d(id);
        EXPECT_EQ(d->GetHostWall(), f.straight);
        EXPECT_EQ(d->GetInsertPoint(), AcGePoint3d(1500, 120, 0));
        EXPECT_DOUBLE_EQ(d->GetDotWidth(), 900);
        EXPECT_DOUBLE_EQ(d->GetDotHeight(), 2100);
        EXPECT_NEAR(d->GetRotation(), 0, 1e-12);
        EXPECT_EQ(d->GetDirection(), facing);
        AcDbExtents ext;
        d->getGeomExtents(ext);
        EXPECT_NEAR(ext.minPoint().x, 1050, 1e-9);
        EXPECT_NEAR(ext.maxPoint().x, 1950, 1e-9);
        EXPECT_NEAR(ext.minPoint().y, -120, 1e-9);
        EXPECT_NEAR(ext.maxPoint().y, 120, 1e-9);
    }
    EXPECT_EQ(
        CDWHModelExport::CreateHole(f.hole, AcGePoint3d(4000, 0, 0), f.straight, f.wallType, facing, id), 1);
    // In an arc wall the opening follows the arc.
    const AcDbObjectId arc = Wall(f.wallType, {10000, 0, 0}, {6000, 0, 0}, 1.0); // half circle, radius 2000
    ASSERT_EQ(CDWHModelExport::CreateWin(f.window, AcGePoint3d(8000, 2000, 0), arc, f.wallType, facing, id),
              1);
    ReadOpen<CKxAcWindow> w(id);
    double area = 0;
    w->getArea(area);
    EXPECT_NEAR(area, 1500 * 240, 1e-6); // an arc band of the same length and width
    EXPECT_NEAR(std::fabs(std::sin(w->GetRotation())), 0, 1e-9);
}

// Registered window types of the codes 604 to 606 are windows as 602 is;
// the codes next to them are not.
TEST(CDWHModelExport, WindowsTakeEveryWindowCode) {
    Fixture f;
    const AcGeVector3d facing(0, 1, 0);
    const struct {
        int code;
        bool window;
    } cases[] = {{602, true}, {604, true}, {605, true}, {606, true}, {603, false}, {607, false}};
    double x = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int type = f.project.AddType(c.code, L"C" + std::to_wstring(c.code), OpeningSection(600, 1500));
        AcDbObjectId id;
        EXPECT_EQ(
            CDWHModelExport::CreateWin(type, AcGePoint3d(x += 800, 0, 0), f.straight, f.wallType, facing, id),
            c.window ? 1 : 0);
        ReadOpen<CKxAcWindow> w(id);
        EXPECT_EQ(static_cast<bool>(w), c.window);
        if (w) {
            EXPECT_EQ(w->GetComType(), c.code);
        }
    }
}

TEST(CDWHModelExport, RefusedOpeningsLeaveNothing) {
    Fixture f;
    const int before = static_cast<int>(kxtest::ModelSpaceIds(f.drawing.db()).size());
    const AcGeVector3d v(0, 1, 0);
    struct Case {
        const char* name;
        int type;
        AcGePoint3d at;
        bool rightWall;
        int wallComId;
    };
    const Case cases[] = {
        {"window type for a door", f.window, {1500, 0, 0}, true, f.wallType},
        {"unknown type", 777, {1500, 0, 0}, true, f.wallType},
        {"off the wall", f.door, {1500, 121.5, 0}, true, f.wallType},
        {"beyond its end", f.door, {6100, 0, 0}, true, f.wallType},
        {"host component id not the wall's", f.door, {1500, 0, 0}, true, f.wallType + 1},
        {"host is no wall", f.door, {1500, 0, 0}, false, f.wallType},
    };
    for (const Case& c : cases) {
        AcDbObjectId id;
        EXPECT_EQ(CDWHModelExport::CreateDoor(c.type, c.at, c.rightWall ? f.straight : AcDbObjectId(),
                                              c.wallComId, v, id),
                  0)
            << c.name;
        EXPECT_TRUE(id.isNull()) << c.name;
    }
    EXPECT_EQ(static_cast<int>(kxtest::ModelSpaceIds(f.drawing.db()).size()), before);
}

TEST(CDWHModelExport, ShapedWindowsAndReadingBack) {
    Fixture f;
    const AcDbObjectId side = Wall(f.wallType, {6000, 0, 0}, {6000, 4000, 0});
    AcArray<AcGePoint2d> pts;
    pts.append(AcGePoint2d(5000, 0));
    pts.append(AcGePoint2d(6000, 0));
    pts.append(AcGePoint2d(6000, 800));
    AcArray<double> values, perWall;
    values.append(0);
    values.append(0);
    perWall.append(240);
    perWall.append(240);
    AcArray<AcDbObjectId> walls;
    walls.append(f.straight);
    walls.append(side);
    AcDbObjectId shaped;
    ASSERT_EQ(CDWHModelExport::Creatediff_Win(f.window, pts, values, walls, perWall, shaped), 1);
    AcArray<AcGePoint2d> one;
    one.append(pts[0]);
    AcDbObjectId none;
    EXPECT_EQ(CDWHModelExport::Creatediff_Win(f.window, one, values, walls, perWall, none), 0);
    AcDbObjectId door;
    ASSERT_EQ(CDWHModelExport::CreateDoor(f.door, AcGePoint3d(1500, 0, 0), f.straight, f.wallType,
                                          AcGeVector3d(0, -1, 0), door),
              1);
    const AcDbHandle wallHandle = f.straight.handle(), sideHandle = side.handle();

    kxtest::Reopened back(*f.drawing.db(), "openings.dxf");
    ASSERT_TRUE(back.db());
    AcDbObjectIdArray ids;
    ASSERT_EQ(VNPubFun::GetObjsOfKey(back.db(), CKxAcDWH::desc(), ids), 2);
    ReadOpen<CKxAcWindow> w(ids[0]);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetHostWall().handle(), wallHandle);
    ASSERT_EQ(w->GetMoreWalls().size(), 1u);
    EXPECT_EQ(w->GetMoreWalls()[0], sideHandle);
    EXPECT_EQ(w->GetWallValues(), (std::vector<double>{240, 240}));
    EXPECT_EQ(w->GetValues(), (std::vector<double>{0, 0}));
    EXPECT_DOUBLE_EQ(w->GetDotWidth(), 1800);
    EXPECT_EQ(w->GetInsertPoint(), AcGePoint3d(6000, 0, 0));
    ReadOpen<CKxAcDoor> d(ids[1]);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetDirection(), AcGeVector3d(0, -1, 0));
    EXPECT_EQ(d->GetComId(), f.door);
}
