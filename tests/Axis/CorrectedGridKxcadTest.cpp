// A grid corrected by another module's call and kept in the drawing file:
// the drawn grid of corrected_grid.dxf (make_corrected_grid.py) converted
// with the correction as at load and saved, kept by kxcad through a run of
// a script of comments, and read back as the working drawing by the
// snapping of columns and of wall centres.

#include "Axis/AxisAdjustCal.h"
#include "Axis/AxisAdjustDataEx.h"
#include "Axis/AxisRecognise.h"
#include "db/AcDbLine.h"
#include "services/PickUpManage.h"

#include "tests/Axis/AxisTestSupport.h"
#include "tests/Axis/CorrectedGrid.h"
#include "tests/support/Kxcad.h"

#include <cmath>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kxtest::AxisTest;

// The columns run 0.005 degree off the perpendicular of the rows.
const double kTilt = (90.005) * std::numbers::pi / 180;
const AcGeVector3d kUp(std::cos(kTilt), std::sin(kTilt), 0);
const AcGeVector3d kRight(kUp.y, -kUp.x, 0);

// The ids of the lines on the layer, in drawing order.
std::vector<AcDbObjectId> LinesOn(AcDbDatabase* db, const wchar_t* layer) {
    std::vector<AcDbObjectId> out;
    for (AcDbObjectId id : kxtest::ModelSpaceIds(db)) {
        kxtest::ReadOpen<AcDbLine> line(id);
        if (!line)
            continue;
        ACHAR* name = line->layer();
        if (std::wstring(name) == layer)
            out.push_back(id);
        acutDelString(name);
    }
    return out;
}

AcGePoint3d StartOf(AcDbObjectId id) {
    kxtest::ReadOpen<AcDbLine> line(id);
    return line ? line->startPoint() : AcGePoint3d(1e99, 1e99, 0);
}

// The correction records of the grid's axis lines, in drawing order, as
// text: each item's code and value.
std::vector<std::string> RecordsOf(AcDbDatabase* db) {
    std::vector<std::string> out;
    for (const kxtest::GridObject& g : kxtest::GridObjects(db)) {
        if (!g.axis || g.cls != "AcDbLine")
            continue;
        kxtest::ReadOpen<AcDbEntity> e(g.id);
        const kx::RbPtr chain(e->xData(CAxisData::s_strAxisAdjustAppName.GetString()));
        std::ostringstream text;
        text << kx::ToUtf8(g.name) << ":";
        for (const resbuf* rb = chain.get(); rb; rb = rb->rbnext) {
            text << " " << rb->restype << "=";
            if (rb->restype == 1001)
                text << kx::ToUtf8(rb->resval.rstring);
            else if (rb->restype == 1040)
                text << std::fixed << std::setprecision(9) << rb->resval.rreal;
            else if (rb->restype == 1071)
                text << rb->resval.rlong;
            else
                text << rb->resval.rint;
        }
        out.push_back(text.str());
    }
    return out;
}

class CorrectedGridFile : public AxisTest {
protected:
    kxtest::ScopedProject project;
};

TEST_F(CorrectedGridFile, TheCorrectionKeptInTheFileMovesColumnsAndWallCentres) {
    kxtest::Kxcad kx;
    std::vector<std::string> written;
    {
        kxtest::ScopedDocument drawing(kxtest::FixtureDir() / "Axis" / "corrected_grid.dxf");
        ASSERT_TRUE(drawing.db());
        // The pickers as another module fills them: one bubble, one axis line.
        CPickUpManage symbols(L"轴符"), lines(L"轴线");
        for (AcDbObjectId id : drawing.ModelSpaceIds()) {
            kxtest::ReadOpen<AcDbEntity> e(id);
            ACHAR* layer = e->layer();
            const std::wstring name = layer;
            acutDelString(layer);
            if (name == L"AXIS_TEXT" && symbols.GetIds().isEmpty())
                symbols.AddEntity(id);
            if (name == L"AXIS" && lines.GetIds().isEmpty())
                lines.AddEntity(id);
        }
        ASSERT_TRUE(CAxisSet::Instance()->GetIsAdjust()); // as at load
        CRecogniseSelSet sel;
        CAxisRecognise run;
        run.Recognise(symbols, lines, &sel);
        written = RecordsOf(drawing.db());
        ASSERT_TRUE(drawing.Save(kx.Folder() / "converted.dxf"));
    }
    // Three rows and four columns, each with its record.
    ASSERT_EQ(written.size(), 7u);
    for (const std::string& r : written) {
        EXPECT_NE(r.find(" 1001=KX_ADJUST_AXIS_APP 1070=1 "), std::string::npos) << r;
        EXPECT_NE(r.find(" 1071="), std::string::npos) << r;
    }

    const kxtest::Outcome r =
        kx.Project("project").SaveTo("kept.dxf").Script("converted.dxf", "; nothing but comments\n; here\n");
    ASSERT_EQ(r.status, 0) << r;
    const std::unique_ptr<AcDbDatabase> kept = r.Saved();
    ASSERT_TRUE(kept);
    EXPECT_EQ(RecordsOf(kept.get()), written);

    kxtest::ScopedDocument reopened(kx.Folder() / "kept.dxf");
    ASSERT_TRUE(reopened.db());
    const std::vector<AcDbObjectId> walls = LinesOn(reopened.db(), L"WALL");
    ASSERT_EQ(walls.size(), 6u);
    // The conversion moved the drawing: where the fixture's (0, 0) went.
    const AcGeVector3d o = StartOf(walls[0]) - AcGePoint3d(600, 3601.7 + 0.3, 0);
    const auto at = [&](double x, double y) { return AcGePoint3d(x, y, 0) + o; };
    const auto onColumn = [&](double foot, double s, double t) { return at(foot, 0) + kUp * s + kRight * t; };

    CAxisAdjustCal cal;
    ASSERT_TRUE(cal.GetAxisDatas());
    EXPECT_TRUE(cal.GetAdjustData().IsNeedAdjust());

    // A column corner at the crossing of row B and column 2 as drawn goes to
    // their corrected crossing; the second line of the snap runs in the
    // columns' direction as read (the base column's, 0.005 degree off), so
    // it lands within half a unit of it.
    const AcGePoint3d drawnB2 = onColumn(3604, 3601.7 / kUp.y, 0);
    AcGePoint3d moved;
    ASSERT_TRUE(cal.AxisAdjustPoint(drawnB2, moved));
    EXPECT_NEAR(moved.y, at(0, 3600).y, 1e-6);
    EXPECT_NEAR(moved.x, at(3600, 0).x, 0.5);
    EXPECT_GT(moved.distanceTo(drawnB2), 4.0);

    // The wall centres, 120.3 beside the axes as drawn, go 120 beside the
    // corrected axes, and stay parallel to them.
    kx::axis::InstallGridSnapper(); // as the module does when it loads
    AcGePoint3d s, e;
    ASSERT_TRUE(kxtest::WallCentre({walls[0], walls[1]}, s, e));
    EXPECT_NEAR(s.y, at(0, 3720).y, 1e-6);
    EXPECT_NEAR(e.y, at(0, 3720).y, 1e-6);
    ASSERT_TRUE(kxtest::WallCentre({walls[2], walls[3]}, s, e));
    EXPECT_NEAR(s.x, at(3720, 0).x, 0.02);
    EXPECT_NEAR(e.x, at(3720, 0).x, 0.02);
    // Column 3 lies 6 off its whole place: the correction refused the move,
    // and the wall beside it keeps to the column as drawn, 120 beside it
    // (measured across the columns' direction as read, hence 0.02).
    ASSERT_TRUE(kxtest::WallCentre({walls[4], walls[5]}, s, e));
    EXPECT_LT(s.distanceTo(onColumn(7206, 1000, 120)), 0.02);
    EXPECT_LT(e.distanceTo(onColumn(7206, 3000, 120)), 0.02);

    // Without the member switch, or without the snapper, nothing moves.
    CAxisAdjustSetting::Instance()->SetIsAdjustEnt(false);
    ASSERT_TRUE(kxtest::WallCentre({walls[0], walls[1]}, s, e));
    EXPECT_NEAR(s.y, at(0, 3722).y, 1e-6);
}

} // namespace
