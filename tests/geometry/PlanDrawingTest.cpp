// The rules on a small floor drawing read from DXF: wall edges merged, bubbles
// drawn twice thinned out, a column outline standardised and classified, a
// wide beam polyline turned into its outline.

#include "geometry/BoundaryType.h"
#include "geometry/LineGeAction.h"
#include "geometry/TransToPolyline.h"
#include "geometry/UniteEntity.h"

#include "tests/support/Shapes.h"
#include "base/Utf.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/Resbuf.h"
#include "dxf/DxfFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

class PlanDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        AcDbDatabase* raw = nullptr;
        std::wstring msg;
        ASSERT_EQ(kx::dxf::ReadDxf(kxtest::FixtureDir() / "geometry" / "plan.dxf", raw, msg), Acad::eOk)
            << kx::ToUtf8(msg);
        db.reset(raw);
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* ent = nullptr;
            ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
            ACHAR* layer = ent->layer();
            byLayer[layer].append(ent->objectId());
            acutDelString(layer);
            ent->close();
        }
        delete it;
        ms->close();
    }

    std::unique_ptr<AcDbDatabase> db;
    std::map<std::wstring, AcArray<AcDbObjectId>> byLayer;
};

TEST_F(PlanDrawing, WallEdgesMergeIntoRuns) {
    KxArray<AcGeLineSeg3d*> segs;
    EXPECT_EQ(CLineGeAction::GetLines(segs, byLayer[L"WALL"]), 3);
    ASSERT_EQ(segs.length(), 3);
    // Lines first, then the polyline's straight pieces, each run where its first piece stood.
    EXPECT_EQ(segs[0]->startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(segs[0]->endPoint(), AcGePoint3d(9000, 0, 0));
    EXPECT_EQ(segs[1]->startPoint(), AcGePoint3d(0, 5, 0));
    EXPECT_EQ(segs[1]->endPoint(), AcGePoint3d(3000, 5, 0));
    EXPECT_EQ(segs[2]->startPoint(), AcGePoint3d(9000, 0, 0));
    EXPECT_EQ(segs[2]->endPoint(), AcGePoint3d(9000, 4000, 0));
    segs.DeleteAll();
}

TEST_F(PlanDrawing, BubblesDrawnTwiceCountOnce) {
    KxArray<AcDbCircle*> circles, removed;
    for (const AcDbObjectId& id : byLayer[L"AXIS"]) {
        AcDbCircle* c = nullptr;
        ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
        circles.append(c);
    }
    CUniteEntity::UniteCircle(circles, removed, 0.5);
    ASSERT_EQ(circles.length(), 2);
    ASSERT_EQ(removed.length(), 1);
    EXPECT_EQ(removed[0]->radius(), 400.3);
    for (AcDbCircle* c : circles)
        c->close();
    removed[0]->close();
}

TEST_F(PlanDrawing, ColumnOutlineIsStandardisedAndClassified) {
    ASSERT_EQ(byLayer[L"COLUMN"].length(), 1);
    AcDbPolyline* pline = nullptr;
    ASSERT_EQ(acdbOpenObject(pline, byLayer[L"COLUMN"][0], AcDb::kForRead), Acad::eOk);
    std::unique_ptr<AcDbPolyline> copy(static_cast<AcDbPolyline*>(pline->clone()));
    pline->close();
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(copy.get()), kBoundaryOther);
    CBoundaryType::StandardizationPolyline(copy.get());
    EXPECT_TRUE(kxtest::HasVertices(copy.get(),
                                    {{5000, 2000, 0}, {5600, 2000, 0}, {5600, 2400, 0}, {5000, 2400, 0}}));
    int b = 0, h = 0;
    double angle = -1;
    EXPECT_EQ(CBoundaryType::JudgeBoundaryType(copy.get(), b, h, &angle), kBoundaryRectangle);
    EXPECT_EQ(b, 400);
    EXPECT_EQ(h, 600);
    EXPECT_NEAR(angle, 1.5707963267948966, 1e-12);
}

TEST_F(PlanDrawing, WideBeamBecomesItsOutline) {
    ASSERT_EQ(byLayer[L"BEAM"].length(), 1);
    AcDbPolyline* pline = nullptr;
    ASSERT_EQ(acdbOpenObject(pline, byLayer[L"BEAM"][0], AcDb::kForRead), Acad::eOk);
    double width = 0;
    EXPECT_EQ(pline->getConstantWidth(width), Acad::eOk);
    std::unique_ptr<AcDbPolyline> outline(CTransToPolyline::CreateWithWidth(pline, width));
    pline->close();
    EXPECT_TRUE(kxtest::HasVertices(
        outline.get(),
        {{0, 6100, 0}, {2900, 6100, 0}, {2900, 9000, 0}, {3100, 9000, 0}, {3100, 5900, 0}, {0, 5900, 0}}));
}

} // namespace
