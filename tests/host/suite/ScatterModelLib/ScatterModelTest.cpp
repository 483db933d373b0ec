#include "suite/ScatterModelLib/CScatterModelExport.h"

#include "tests/support/Drawing.h"

#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/VNPubFun.h"

#include <gtest/gtest.h>

using kxtest::ReadOpen;

TEST(CScatterModelExport, BalconiesAndCanopiesAtTheirFirstVertex) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const std::vector<kx::suite::SectionVertex> outline = {
        {0, 0, 0, 0}, {3000, 0, 0, 0}, {3000, -1200, 0, 0}, {0, -1200, 0, 0}};
    const int balcony = project.AddType(801, L"YT1", outline);
    const int canopy = project.AddType(802, L"YP1", outline);
    const int flat = project.AddType(801, L"YT2", {{0, 0, 0, 0}, {3000, 0, 0, 0}});
    const int wall = project.AddType(302, L"Q", outline);
    ASSERT_TRUE(project.store().SetEdgeKinds(balcony, {1, 2, 2, 2}));
    AcDbObjectId id;
    ASSERT_EQ(CScatterModelExport::BuildOuterCom(AcGePoint3d(1000, 5000, 0), balcony, &id), 1);
    ASSERT_EQ(CScatterModelExport::BuildOuterCom(AcGePoint3d(9000, 5000, 0), canopy), 1);
    EXPECT_EQ(CScatterModelExport::BuildOuterCom(AcGePoint3d(0, 0, 0), flat), 0);
    EXPECT_EQ(CScatterModelExport::BuildOuterCom(AcGePoint3d(0, 0, 0), wall), 0);
    EXPECT_EQ(CScatterModelExport::BuildOuterCom(AcGePoint3d(0, 0, 0), 0), 0);
    EXPECT_EQ(kxtest::ModelSpaceIds(drawing.db()).size(), 2u);

    kxtest::Reopened back(*drawing.db(), "outer.dxf");
    ASSERT_TRUE(back.db());
    AcDbObjectIdArray ids;
    ASSERT_EQ(VNPubFun::GetObjsOfKey(back.db(), CKxAcBalcony::desc(), ids), 1);
    ASSERT_EQ(VNPubFun::GetObjsOfKey(back.db(), CKxAcCanopy::desc(), ids), 1);
    ReadOpen<CKxAcBalcony> b(ids[0]);
    EXPECT_EQ(b->GetEdgeKinds(), (std::vector<int>{1, 2, 2, 2}));
    AcGePoint3d v2;
    b->getPointAt(2, v2);
    EXPECT_EQ(v2, AcGePoint3d(4000, 3800, 0));
    ReadOpen<CKxAcCanopy> c(ids[1]);
    EXPECT_TRUE(c->GetEdgeKinds().empty());
    EXPECT_EQ(c->GetComType(), 802);
}
