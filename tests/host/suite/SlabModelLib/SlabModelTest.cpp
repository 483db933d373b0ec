#include "suite/SlabModelLib/CBanModelExport.h"

#include "tests/support/Drawing.h"

#include "db/AcDbPolyline.h"
#include "suite/CadBaseLib/GeLoopArea.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/VNPubFun.h"
#include "suite/ProjectDataLib/ProjectData.h"

#include <gtest/gtest.h>

using kxtest::ReadOpen;

TEST(CBanModelExport, SlabsOfTheirOutlineAndThickness) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const int b120 = project.AddType(401, L"XBH120", {}, {{MemberParam::Ban::strBh, L"120"}});
    const int room = project.AddType(701, L"卧室");
    AcDbPolyline cell;
    for (auto [x, y] : {std::pair{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}})
        cell.addVertexAt(cell.numVerts(), AcGePoint2d(x, y));
    AcDbObjectId id;
    EXPECT_EQ(CBanModelExport::CreateBan(b120, &cell, id), 0); // open
    cell.setClosed(true);
    EXPECT_EQ(CBanModelExport::CreateBan(room, &cell, id), 0);
    EXPECT_EQ(CBanModelExport::CreateBan(b120, nullptr, id), 0);
    ASSERT_EQ(CBanModelExport::CreateBan(b120, &cell, id), 1);
    // A loop there and back has no area.
    CGeLoopArea flat;
    flat.AddVertex(AcGePoint3d(0, 0, 0));
    flat.AddVertex(AcGePoint3d(100, 0, 0));
    EXPECT_EQ(CBanModelExport::CreateBan(b120, flat, id), 0);
    // A half disc with an arc edge is fine.
    CGeLoopArea half;
    half.AddVertex(AcGePoint3d(8000, 0, 0), 1.0);
    half.AddVertex(AcGePoint3d(10000, 0, 0));
    ASSERT_EQ(CBanModelExport::CreateBan(b120, half, id), 1);

    kxtest::Reopened back(*drawing.db(), "slabs.dxf");
    ASSERT_TRUE(back.db());
    AcDbObjectIdArray slabs;
    ASSERT_EQ(VNPubFun::GetObjsOfKey(back.db(), CKxAcBan::desc(), slabs), 2);
    ReadOpen<CKxAcBan> s(slabs[0]);
    EXPECT_DOUBLE_EQ(s->GetThickness(), 120);
    EXPECT_EQ(s->GetComId(), b120);
    double area = 0;
    s->getArea(area);
    EXPECT_NEAR(area, 24e6, 1e-3);
    ReadOpen<CKxAcBan> arc(slabs[1]);
    double bulge = 0;
    arc->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, 1.0);
}
