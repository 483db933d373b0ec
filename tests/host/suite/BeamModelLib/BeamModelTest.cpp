#include "suite/BeamModelLib/CLiangModelExport.h"

#include "tests/support/Drawing.h"

#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/VNPubFun.h"

#include <gtest/gtest.h>

using kxtest::ReadOpen;

TEST(CLiangModelExport, BeamsTakeTheirSectionAndMarks) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    // The catalogue hangs beam sections below the insertion line.
    const int kl = project.AddType(102, L"KL300X600",
                                   {{-150, 0, 0, 0}, {-150, -600, 0, 0}, {150, -600, 0, 0}, {150, 0, 0, 0}});
    const int bare = project.AddType(101, L"*L250");
    const int slab = project.AddType(401, L"B120");
    AcArray<AcDbObjectId> none;
    AcDbObjectId straight, arc, later;
    ASSERT_EQ(
        CLiangModelExport::CreateLiang(kl, AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), none, straight), 1);
    ASSERT_EQ(
        CLiangModelExport::CreateLiang(kl, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 6000, 0), 0.3, none, arc), 1);
    ASSERT_EQ(
        CLiangModelExport::CreateLiang(bare, AcGePoint3d(0, 100, 0), AcGePoint3d(100, 100, 0), none, later),
        1);
    {
        ReadOpen<CKxAcLiang> b(straight);
        EXPECT_DOUBLE_EQ(b->GetWidth(), 300);
        EXPECT_DOUBLE_EQ(b->GetHeight(), 600);
        ReadOpen<CKxAcLiang> c(later);
        EXPECT_DOUBLE_EQ(c->GetWidth(), 0); // until SetJM
    }
    EXPECT_EQ(CLiangModelExport::SetJM(later, 250, 500, 1), 1);
    EXPECT_EQ(CLiangModelExport::SetJM(later, 0, 500, 1), 0);
    EXPECT_EQ(CLiangModelExport::SetLiangClr(arc, 1), 1);
    AcArray<AcDbObjectId> both;
    both.append(straight);
    both.append(AcDbObjectId());
    EXPECT_EQ(CLiangModelExport::SetJM(both, 350, 700, 1), 1);
    EXPECT_EQ(CLiangModelExport::SetLiangClr(AcDbObjectId(), 1), 0);
    // Refused: no beam type, coinciding ends, an arc tighter than half the width.
    AcDbObjectId id;
    EXPECT_EQ(CLiangModelExport::CreateLiang(slab, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), none, id), 0);
    EXPECT_EQ(CLiangModelExport::CreateLiang(kl, AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0), none, id), 0);
    EXPECT_EQ(CLiangModelExport::CreateLiang(kl, AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0), 1.0, none, id),
              0);
    EXPECT_EQ(kxtest::ModelSpaceIds(drawing.db()).size(), 3u);

    kxtest::Reopened back(*drawing.db(), "beams.dxf");
    ASSERT_TRUE(back.db());
    AcDbObjectIdArray beams;
    ASSERT_EQ(VNPubFun::GetObjsOfKey(back.db(), CKxAcLiang::desc(), beams), 3);
    ReadOpen<CKxAcLiang> b0(beams[0]), b1(beams[1]), b2(beams[2]);
    EXPECT_DOUBLE_EQ(b0->GetWidth(), 350);
    EXPECT_DOUBLE_EQ(b0->GetHeight(), 700);
    EXPECT_EQ(b0->GetJMFlag(), 1);
    EXPECT_DOUBLE_EQ(b1->GetBulge(), 0.3);
    EXPECT_EQ(b1->GetColorFlag(), 1);
    EXPECT_EQ(b1->colorIndex(), 1);
    EXPECT_EQ(b2->GetComId(), bare);
    EXPECT_DOUBLE_EQ(b2->GetWidth(), 250);
}
