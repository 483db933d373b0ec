#include "suite/ColumnModelLib/KxPole.h"

#include "tests/support/Drawing.h"

#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicDataLib/LogicData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kxtest::ReadOpen;

namespace {

constexpr double kPi = std::numbers::pi;
const AcGeTol kTight(1e-9, 1e-9);

AcGePoint3d Vertex(AcDbObjectId id, unsigned int i) {
    ReadOpen<CKxAcPole> pole(id);
    AcGePoint3d p;
    pole->getPointAt(i, p);
    return p;
}

} // namespace

TEST(KxPole, ColumnsOfTheTypeSectionAtTheirPoints) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const int kz = project.AddType(201, L"KZ1", kxtest::RectSection(400, 600));
    // A type without an outline takes its width and length.
    const int byParams = project.AddType(
        201, L"KZ2", {}, {{CComParmSet_Name::Width, L"500"}, {CComParmSet_Name::Length, L"500"}});
    AcDbObjectId id;
    ASSERT_EQ(KxPole::CreatePole(kz, AcGePoint3d(1000, 2000, 0), id, 256), 1);
    {
        ReadOpen<CKxAcPole> pole(id);
        EXPECT_EQ(pole->GetInsertPoint(), AcGePoint3d(1000, 2000, 0));
        EXPECT_DOUBLE_EQ(pole->GetDotWidth(), 400);
        EXPECT_DOUBLE_EQ(pole->GetDotHeight(), 600);
        EXPECT_EQ(pole->GetComId(), kz);
        EXPECT_EQ(pole->colorIndex(), 256);
        double area = 0;
        pole->getArea(area);
        EXPECT_NEAR(area, 240000, 1e-6);
    }
    EXPECT_EQ(Vertex(id, 0), AcGePoint3d(800, 1700, 0));
    AcArray<AcGePoint3d> pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(6000, 0, 0));
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(KxPole::CreatePole(byParams, pts, ids, KxPole::kMarked), 2);
    {
        ReadOpen<CKxAcPole> pole(ids[1]);
        EXPECT_DOUBLE_EQ(pole->GetDotWidth(), 500);
        EXPECT_EQ(pole->colorIndex(), 1); // marked for review
        EXPECT_EQ(pole->GetFlag(), KxPole::kMarked);
    }
    // A round section given with the call: diameter and 0.
    AcArray<AcGePoint3d> section;
    AcArray<double> bulges;
    section.append(AcGePoint3d(0, -300, 0));
    section.append(AcGePoint3d(0, 300, 0));
    bulges.append(1.0);
    bulges.append(1.0);
    ids.removeAll();
    ASSERT_EQ(KxPole::CreatePole(kz, pts, section, bulges, ids, 256), 2);
    {
        ReadOpen<CKxAcPole> pole(ids[0]);
        EXPECT_DOUBLE_EQ(pole->GetDotWidth(), 600);
        EXPECT_DOUBLE_EQ(pole->GetDotHeight(), 0);
        double area = 0;
        pole->getArea(area);
        EXPECT_NEAR(area, kPi * 300 * 300, 1e-6);
    }
}

TEST(KxPole, RefusedColumnsLeaveNothing) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const int wall = project.AddType(302, L"Q240", kxtest::RectSection(400, 400));
    const int noSection = project.AddType(201, L"KZ9");
    const int kz = project.AddType(201, L"KZ1", kxtest::RectSection(400, 600));
    AcDbObjectId id;
    EXPECT_EQ(KxPole::CreatePole(wall, AcGePoint3d(0, 0, 0), id, 256), 0);
    EXPECT_EQ(KxPole::CreatePole(noSection, AcGePoint3d(0, 0, 0), id, 256), 0);
    EXPECT_EQ(KxPole::CreatePole(4242, AcGePoint3d(0, 0, 0), id, 256), 0);
    EXPECT_TRUE(id.isNull());
    AcArray<AcGePoint3d> pts, flat;
    AcArray<double> bulges;
    AcArray<AcDbObjectId> ids;
    pts.append(AcGePoint3d(0, 0, 0));
    flat.append(AcGePoint3d(-100, 0, 0));
    flat.append(AcGePoint3d(100, 0, 0));
    bulges.append(0);
    bulges.append(0);
    EXPECT_EQ(KxPole::CreatePole(kz, pts, flat, bulges, ids, 256), 0); // no area
    bulges.removeLast();
    EXPECT_EQ(KxPole::CreatePole(kz, pts, flat, bulges, ids, 256), 0); // one bulge short
    CPoleBuilder builder;
    AcArray<AcGeMatrix3d> none;
    EXPECT_EQ(builder.CreatePole(kz, pts, none, ids, 256), 0);
    EXPECT_TRUE(kxtest::ModelSpaceIds(drawing.db()).empty());
}

TEST(CPoleBuilder, PlacesByMatrixAndReplacesColumnsInTheirPlace) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const int kz = project.AddType(201, L"KZ1", kxtest::RectSection(400, 600));
    AcDbObjectId old, elsewhere;
    ASSERT_EQ(KxPole::CreatePole(kz, AcGePoint3d(3000, 0, 0), old, 256), 1);
    ASSERT_EQ(KxPole::CreatePole(kz, AcGePoint3d(9000, 0, 0), elsewhere, 256), 1);
    CPoleBuilder builder;
    EXPECT_EQ(builder.GetPoleDatas(), 2);
    AcArray<AcGePoint3d> pts;
    AcArray<AcGeMatrix3d> xforms;
    pts.append(AcGePoint3d(3010, 0, 0));
    xforms.append(AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis, AcGePoint3d(3010, 0, 0)));
    pts.append(AcGePoint3d(0, 0, 0));
    xforms.append(AcGeMatrix3d::kIdentity);
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(builder.CreatePole(kz, pts, xforms, ids, 256), 2);
    EXPECT_TRUE(old.isErased());
    EXPECT_FALSE(elsewhere.isErased());
    {
        ReadOpen<CKxAcPole> pole(ids[0]);
        EXPECT_NEAR(pole->GetRotation(), kPi / 6, 1e-12);
        EXPECT_TRUE(pole->GetInsertPoint().isEqualTo(AcGePoint3d(3010, 0, 0), kTight));
    }
    AcGePoint3d v0 = Vertex(ids[0], 0);
    AcGePoint3d expected(3010 - 200, -300, 0);
    expected.rotateBy(kPi / 6, AcGeVector3d::kZAxis, AcGePoint3d(3010, 0, 0));
    EXPECT_TRUE(v0.isEqualTo(expected, AcGeTol(1e-6, 1e-6)));
    // After Release nothing is replaced.
    builder.Release();
    ids.removeAll();
    ASSERT_EQ(builder.CreatePole(kz, pts, xforms, ids, 256), 2);
    AcArray<AcDbObjectId> all;
    EXPECT_EQ(KxPole::SelAllPole(all), 5);
}

TEST(KxPole, ColumnsReadBackAfterSavingAndReopening) {
    kxtest::ScopedProject project;
    const int kz = project.AddType(201, L"KZ1", kxtest::RectSection(400, 600));
    kxtest::ScopedDrawing drawing;
    AcDbObjectId id;
    ASSERT_EQ(KxPole::CreatePole(kz, AcGePoint3d(100, 200, 0), id, 1), 1);
    kxtest::Reopened back(*drawing.db(), "columns.dxf");
    ASSERT_TRUE(back.db());
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(KxPole::SelAllPole(ids), 1);
    AcArray<AcGePoint3d> pts;
    AcArray<double> bulges;
    ASSERT_EQ(KxPole::GetMaxJm(ids[0], pts, bulges), 1);
    ASSERT_EQ(pts.length(), 4);
    EXPECT_EQ(pts[0], AcGePoint3d(-100, -100, 0));
    EXPECT_EQ(pts[2], AcGePoint3d(300, 500, 0));
    ReadOpen<CKxAcPole> pole(ids[0]);
    EXPECT_EQ(pole->GetFlag(), 1);
    EXPECT_EQ(pole->GetComId(), kz);
    EXPECT_DOUBLE_EQ(pole->GetDotHeight(), 600);
    EXPECT_EQ(KxPole::GetMaxJm(AcDbObjectId(), pts, bulges), 0);
}
