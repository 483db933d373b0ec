// Columns and walls made through the gateway, saved, reopened and read back
// by the default implementations.
#include "gateway/DataAccess.h"
#include "gateway/TransDataManager.h"

#include "tests/support/Drawing.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "ed/CommandLine.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/EntityBaseLib/ModelDb.h"
#include "suite/ProjectDataLib/ProjectData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two tests build walls and columns through one shared gateway object and compare what it reads
// back with geometry worked out by hand. Catalogue types come first, because the create calls are
// given the numeric ids that registration hands back. The first test then saves and reopens the
// drawing before it reads centre lines, column outlines and wall bands; the second reads in the
// drawing where it placed the entities. Results arrive as raw pointers in arrays that the tests
// empty with DeleteAll.
CTransDataManager& Gateway() {
    return *CTransDataManager::Instance();
}

// Ids handed back by the catalogue, not type codes. They start at 0, which is no valid id, so a
// registration that never filled its field can be told apart.
struct Types {
    int wall240 = 0, wall200 = 0, column = 0;
};

// The types a conversion would register, in one batch of one run.
Types RegisterTypes() {
    // The checks below are EXPECT because a gtest ASSERT returns without a value and cannot be
    // used in a function that returns Types.
    Types t;
    CProjectDbTransaction run;
    CDataAccess& catalogue = *CDataAccess::Instance();
    EXPECT_TRUE(catalogue.RegWall(t.wall240, L"TWQ240", 302, 240, 0));
    // The code differs from the 240 wall's on purpose: a query for 302 alone must leave this type
    // out, while one for 302 and 303 finds both.
    EXPECT_TRUE(catalogue.RegWall(t.wall200, L"TNQ200", 303, 200, 0));
    EXPECT_TRUE(catalogue.RegGJInfo(L"KZ1", 201, 1, 400, 600, t.column));
    // The batch has to be ended while the run is still open. Without this call the registrations
    // would be dropped when the run goes out of scope at the return.
    catalogue.FinishReg();
    return t;
}

// Compares the plan corners only; z is not looked at. The arguments are the lower left and then
// the upper right corner.
void ExpectBox(const AcDbExtents& box, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(box.minPoint().x, x0, 1e-6);
    EXPECT_NEAR(box.minPoint().y, y0, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, x1, 1e-6);
    EXPECT_NEAR(box.maxPoint().y, y1, 1e-6);
}

AcDbExtents BoxOf(const AcDbPolyline& outline) {
    AcDbExtents box;
    EXPECT_EQ(outline.getGeomExtents(box), Acad::eOk);
    return box;
}

TEST(DefaultDraw, ColumnsAndWallsMadeThroughTheGatewayReadBackAfterReopening) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const Types t = RegisterTypes();

    // One type for all, then a type per wall. 0.0009 is still straight, 0.001 an arc.
    AcArray<AcGePoint3d> starts, ends;
    AcArray<double> bulges;
    AcArray<AcDbObjectId> ids;
    const struct {
        AcGePoint3d start, end;
        // The bulge is the tangent of a quarter of the arc's included angle, and a negative one
        // runs clockwise from start to end. Both signs stand on each side of the limit, so the
        // straight or arc choice is seen to depend on the size alone.
        double bulge;
    } walls[] = {{{0, 0, 0}, {6000, 0, 0}, 0.0},
                 {{6000, 0, 0}, {6000, 4000, 0}, 0.0009},
                 {{6000, 4000, 0}, {0, 4000, 0}, -0.0009},
                 {{0, 4000, 0}, {0, 0, 0}, 0.001},
                 {{0, 0, 0}, {-4000, 0, 0}, -0.001}};
    for (const auto& w : walls) {
        starts.append(w.start);
        ends.append(w.end);
        bulges.append(w.bulge);
    }
    EXPECT_EQ(Gateway().CreateWall(starts, ends, bulges, t.wall240, ids), 5);
    AcArray<AcGePoint3d> s2, e2;
    AcArray<double> b2;
    AcArray<int> types;
    s2.append(AcGePoint3d(0, 2000, 0));
    e2.append(AcGePoint3d(6000, 2000, 0));
    b2.append(0);
    types.append(t.wall200);
    // This overload takes one type id per wall, so the list of types must run parallel to the
    // points and bulges.
    EXPECT_EQ(Gateway().CreateWall(s2, e2, b2, types, ids), 1);
    AcDbObjectId c1, c2;
    EXPECT_TRUE(Gateway().CreatePole(t.column, AcGePoint3d(0, 0, 0), c1, 256));
    EXPECT_TRUE(Gateway().CreatePole(t.column, AcGePoint3d(6000, 0, 0), c2, 1));
    // A column whose section cannot be read is left out.
    AcDbObjectId broken;
    // The new column is given neither type nor section, so it is in the drawing but has no outline
    // to return. That is why two columns are expected below and not three.
    ASSERT_EQ(kx::model::AddModelEntity(drawing.db(), new CKxAcPole(), kx::model::ModelKind::Column, broken),
              Acad::eOk);

    const kxtest::Reopened reopened(*drawing.db(), "gateway.dxf");

    KxArray<AcGeLineSeg3d*> lines;
    KxArray<AcGeCircArc3d*> arcs;
    AcArray<double> lineWidths, arcWidths;
    Gateway().GetWallCentLine(lines, arcs, &lineWidths, &arcWidths);
    // Six walls were made: bulges 0, 0.0009 and -0.0009 plus the single 200 wall give four lines,
    // and 0.001 and -0.001 give two arcs.
    ASSERT_EQ(lines.length(), 4);
    ASSERT_EQ(arcs.length(), 2);
    // Widths run parallel to their curves, in the order the walls were created, so the 200 wall
    // comes last.
    EXPECT_EQ(lineWidths, (AcArray<double>{240, 240, 240, 200}));
    EXPECT_EQ(arcWidths, (AcArray<double>{240, 240}));
    EXPECT_EQ(lines[1]->startPoint(), AcGePoint3d(6000, 0, 0));
    EXPECT_EQ(lines[1]->endPoint(), AcGePoint3d(6000, 4000, 0));
    for (const AcGeCircArc3d* arc : arcs) {
        // A plan arc, counter-clockwise, through the wall's ends.
        EXPECT_EQ(arc->center().z, 0.0);
        EXPECT_EQ(arc->normal(), AcGeVector3d::kZAxis);
        // Half the included angle is 2·atan(bulge), and the radius is the chord over twice its
        // sine. For a chord of 4000 and a bulge of 0.001 that is about 1000001, hence a looser
        // tolerance than for the boxes.
        EXPECT_NEAR(arc->radius(), 4000 / (2 * std::sin(2 * std::atan(0.001))), 1e-3);
    }
    // Either end may be the start, since an arc kept counter-clockwise may have to swap the ends
    // of its wall.
    EXPECT_TRUE(arcs[0]->startPoint().isEqualTo(AcGePoint3d(0, 4000, 0), AcGeTol(1e-6, 1e-6)) ||
                arcs[0]->startPoint().isEqualTo(AcGePoint3d(0, 0, 0), AcGeTol(1e-6, 1e-6)));

    // Without width lists only the curves come back.
    KxArray<AcGeLineSeg3d*> lines2;
    KxArray<AcGeCircArc3d*> arcs2;
    Gateway().GetWallCentLine(lines2, arcs2);
    EXPECT_EQ(lines2.length(), 4);
    EXPECT_EQ(arcs2.length(), 2);

    KxArray<AcDbPolyline*> columns;
    EXPECT_EQ(Gateway().GetAllPillar(columns), 2);
    ASSERT_EQ(columns.length(), 2);
    for (const AcDbPolyline* outline : columns) {
        EXPECT_TRUE(outline->isClosed());
        EXPECT_EQ(outline->numVerts(), 4u);
        EXPECT_EQ(outline->elevation(), 0.0);
        EXPECT_TRUE(outline->objectId().isNull()); // the caller's, in no database
    }
    // The section hangs below the insertion point.
    ExpectBox(BoxOf(*columns[0]), -200, -600, 200, 0);
    // The section is 400 wide and 600 high, so an insertion at x = 6000 spans 6000 - 200 to 6000 +
    // 200.
    ExpectBox(BoxOf(*columns[1]), 5800, -600, 6200, 0);

    KxArray<AcDbPolyline*> bands;
    KxArray<AcDbExtents*> boxes;
    // Selects by type code: the five walls of code 302 count, the one of code 303 does not.
    EXPECT_EQ(Gateway().GetWallTypeData(bands, boxes, AcArray<int>{302}), 5);
    ASSERT_EQ(bands.length(), 5);
    ASSERT_EQ(boxes.length(), 5);
    // Half the thickness lies on each side of the centre line: 240 / 2 = 120. Box i belongs to
    // band i.
    ExpectBox(*boxes[0], 0, -120, 6000, 120);
    ExpectBox(BoxOf(*bands[0]), 0, -120, 6000, 120);
    EXPECT_TRUE(bands[0]->isClosed());

    lines.DeleteAll();
    arcs.DeleteAll();
    lines2.DeleteAll();
    arcs2.DeleteAll();
    columns.DeleteAll();
    bands.DeleteAll();
    boxes.DeleteAll();
}

// Entities of the codes asked for need not be walls; each wall's band is as
// wide as that wall, whatever else the list holds before it.
TEST(DefaultDraw, WallBandsTakeEachWallsOwnThickness) {
    kxtest::ScopedProject project;
    kxtest::ScopedDrawing drawing;
    const Types t = RegisterTypes();
    AcDbObjectId column, wall;
    // The column goes in first, so a width list matched by position in the selection would be
    // shifted by one against the walls.
    ASSERT_TRUE(Gateway().CreatePole(t.column, AcGePoint3d(0, 0, 0), column, 256));
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(Gateway().CreateWall(AcArray<AcGePoint3d>{{0, 0, 0}}, AcArray<AcGePoint3d>{{1000, 0, 0}},
                                   AcArray<double>{0.0}, t.wall200, ids),
              1);
    ASSERT_EQ(Gateway().CreateWall(AcArray<AcGePoint3d>{{0, 5000, 0}}, AcArray<AcGePoint3d>{{1000, 5000, 0}},
                                   AcArray<double>{0.0}, t.wall240, ids),
              1);
    // A wall that has lost its thickness makes no band and is reported.
    auto* thin = new CKxAcWall();
    // The last argument is the thickness. At 0 the wall still has a centre line and, with code 302
    // set below, is still picked by the query.
    ASSERT_EQ(thin->SetCenterLine(AcGePoint3d(0, 9000, 0), AcGePoint3d(1000, 9000, 0), 0), Acad::eOk);
    thin->SetComType(302);
    ASSERT_EQ(kx::model::AddModelEntity(drawing.db(), thin, kx::model::ModelKind::Wall, wall), Acad::eOk);

    kx::ed::CommandLineCapture out;
    KxArray<AcDbPolyline*> bands;
    KxArray<AcDbExtents*> boxes;
    EXPECT_EQ(Gateway().GetWallTypeData(bands, boxes, AcArray<int>{201, 302, 303}), 2);
    ASSERT_EQ(boxes.length(), 2);
    // The 200 wall was made first and gives 0 ± 100; the 240 wall follows with 5000 ± 120, that is
    // 4880 to 5120.
    ExpectBox(*boxes[0], 0, -100, 1000, 100);
    ExpectBox(*boxes[1], 0, 4880, 1000, 5120);
    // The whole captured text is compared, so the message must appear exactly once: for the wall
    // without thickness, and not for the column.
    EXPECT_EQ(out.Text(), L"\n不能取得墙的宽度!");

    // No entity of the codes: nothing, silently.
    out.Clear();
    EXPECT_EQ(Gateway().GetWallTypeData(bands, boxes, AcArray<int>{309}), 0);
    // The arrays still hold the two results of the earlier call; a query that finds nothing does
    // not clear them.
    EXPECT_EQ(bands.length(), 2);
    EXPECT_TRUE(out.Text().empty());
    bands.DeleteAll();
    boxes.DeleteAll();
}

} // namespace
