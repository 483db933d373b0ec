/*
 * Builds axis grids in a scratch drawing, object by object or from spacing tables, and reads them
 * back through layers, attached model records and the collecting functions. One group name from
 * CreateAxis ties the objects of a grid together, and AppendAxisObj then puts each on a layer by
 * its kind and stores its names and role. Appended objects stay open until the caller closes them,
 * which has to happen before a helper opens them again by id. Further cases cover locking the axis
 * layers and the decimals of dimension texts.
 */
#include "suite/AxisModelLib/CAxisModelExport.h"

#include "tests/support/Drawing.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "suite/EntityBaseLib/ModelDb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kx::model::ModelData;
using kx::model::ModelKind;
using kxtest::ReadOpen;

namespace {

// layer() returns a string that the caller must free, so it is copied into the CString first and
// released afterwards.
CString LayerOf(AcDbObjectId id) {
    ReadOpen<AcDbEntity> ent(id);
    ACHAR* name = ent->layer();
    CString layer(name);
    acutDelString(name);
    return layer;
}

// Returns a default record if none can be read; the failed expectation marks the test, and the
// caller's comparisons then fail too.
ModelData RecordOf(AcDbObjectId id) {
    ReadOpen<AcDbEntity> ent(id);
    ModelData d;
    EXPECT_TRUE(kx::model::ModelRecordOf(*ent.get(), d));
    return d;
}

} // namespace

TEST(CAxisModelExport, GridObjectsGoOnTheirLayersWithTheirRecords) {
    kxtest::ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    CAxisModelExport model;
    const CString group = model.CreateAxis(db);
    // A drawing without groups starts numbering at 1; the second call further down must give 2.
    EXPECT_EQ(group, CString(L"轴网1"));
    AcDbObjectId axis, arcAxis, circle, text, dim, bad;
    auto* line = new AcDbLine(AcGePoint3d(0, -1000, 0), AcGePoint3d(0, 9000, 0));
    ASSERT_EQ(model.AppendAxisObj(line, axis, group, 0x0601, L"1", L"1", 0, db), 1);
    line->close(); // the caller closes
    auto* arc = new AcDbArc(AcGePoint3d(0, 0, 0), 5000, 0, std::numbers::pi / 2);
    ASSERT_EQ(model.AppendAxisObj(arc, arcAxis, group, 0x2001, L"1/A", L"1/A", 0, db), 1);
    arc->close();
    auto* bubble = new AcDbCircle(AcGePoint3d(0, 9400, 0), AcGeVector3d::kZAxis, 400);
    ASSERT_EQ(model.AppendAxisObj(bubble, circle, group, 0x0500, L"1", L"1", 1, db), 1);
    bubble->close();
    auto* name = new AcDbText(AcGePoint3d(0, 9400, 0), L"1");
    ASSERT_EQ(model.AppendAxisObj(name, text, group, 0x0480, L"1", L"1", 1, db), 1);
    name->close();
    auto* span =
        new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(3600, 0, 0), AcGePoint3d(0, -800, 0));
    ASSERT_EQ(model.AppendAxisObj(span, dim, group, 0x1808, L"1", L"2", 1, db), 1);
    span->close();
    // An axis must be a line or an arc; a refused object is not added.
    auto* notAnAxis = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10);
    // Refusal returns 0, leaves the id null and leaves ownership with the caller, who therefore
    // deletes the circle. The accepted objects above belong to the drawing and are only closed.
    EXPECT_EQ(model.AppendAxisObj(notAnAxis, bad, group, 0x0001, L"X", L"X", 0, db), 0);
    EXPECT_TRUE(bad.isNull());
    delete notAnAxis;
    EXPECT_EQ(model.AppendAxisObj(nullptr, bad, group, 0x0001, L"X", L"X", 0, db), 0);

    // Lines and arcs used as axes, their circles and texts, and their dimensions go on three
    // separate layers, so each sort can be shown or locked by itself.
    EXPECT_EQ(LayerOf(axis), CString(L"KX_轴网"));
    EXPECT_EQ(LayerOf(arcAxis), CString(L"KX_轴网"));
    EXPECT_EQ(LayerOf(circle), CString(L"KX_轴网Aid"));
    EXPECT_EQ(LayerOf(text), CString(L"KX_轴网Aid"));
    EXPECT_EQ(LayerOf(dim), CString(L"KX_轴网dim"));
    const ModelData a = RecordOf(arcAxis);
    EXPECT_EQ(a.kind, ModelKind::Axis);
    // The bulge is the tangent of a quarter of the arc's angle: a quarter circle gives tan(pi /
    // 8), about 0.414.
    EXPECT_NEAR(a.bulge, std::tan(std::numbers::pi / 8), 1e-12);
    EXPECT_EQ(a.group, L"轴网1");
    EXPECT_EQ(a.role, 0x2001);
    const ModelData d = RecordOf(dim);
    EXPECT_EQ(d.kind, ModelKind::AxisPart);
    // The dimension spans two axes, so its record keeps both names, while the single axis was
    // given the same name twice. The 1 passed before the database comes back as libInt.
    EXPECT_EQ(d.name, L"1");
    EXPECT_EQ(d.name2, L"2");
    EXPECT_EQ(d.libInt, 1);
    // The next group takes the next free name.
    EXPECT_EQ(model.CreateAxis(db), CString(L"轴网2"));

    // Saving and reading back shows that the records survive the file, not just the session: two
    // axes, and three parts made up of circle, text and dimension.
    kxtest::Reopened back(*db, "grid.dxf");
    ASSERT_TRUE(back.db());
    AcDbObjectIdArray lines, others;
    ASSERT_TRUE(CAxisModelExport::GetAllAxisInfo(back.db(), lines, others));
    EXPECT_EQ(lines.length(), 2);
    EXPECT_EQ(others.length(), 3);
    AcDbObjectIdArray current;
    EXPECT_EQ(CAxisModelExport::GetAllAxisLine(current), 2);
    // The order follows the order of adding, so the straight axis comes before the arc. The
    // temporary keeps the entity open until the end of this statement.
    EXPECT_TRUE(AcDbLine::cast(ReadOpen<AcDbEntity>(current[0]).get()));
    EXPECT_EQ(RecordOf(current[0]).name, L"1");
}

TEST(CAxisModelExport, LocksAndTheGuardRestoresThem) {
    kxtest::ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    CAxisModelExport model;
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
    ASSERT_EQ(model.AppendAxisObj(line, id, model.CreateAxis(db), 0x0601, L"1", L"1", 0, db), 1);
    line->close();
    CAxisModelExport::LockAxis(db);
    AcDbEntity* ent = nullptr;
    // A refused open leaves nothing to close, which is why only the successful ones below are
    // followed by close.
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOnLockedLayer);
    {
        CAxisLockGuard guard(db);
        ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
        // Closed inside the guard's scope, before its end locks the layer again.
        ent->close();
    }
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOnLockedLayer);
    // The second argument switches the lock: 0 unlocks, and leaving it out locks, as above.
    CAxisModelExport::LockAxis(db, 0);
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->close();
}

TEST(CAxisModelExport, OrthogonalGridFromSpacingTables) {
    kxtest::ScopedDrawing drawing;
    // Turns rows of spacing, first axis and second axis into the XML text that the grid takes.
    // Each row stands for one bay, as num is fixed at 1.
    auto table = [](std::initializer_list<std::tuple<const wchar_t*, const wchar_t*, const wchar_t*>> rows) {
        CAxisNetDataSet set;
        for (auto [step, from, to] : rows) {
            const int row = set.AppendRow(0);
            set.SetFieldString(L"axisjj", row, step);
            set.SetFieldString(L"num", row, L"1");
            set.SetFieldString(L"qsaxis", row, from);
            set.SetFieldString(L"zzaxis", row, to);
        }
        CString xml;
        EXPECT_TRUE(set.SaveDataSetXMLBuf(xml));
        return xml;
    };
    CAxisNetXML_Line grid;
    grid.SetSKJXML(table({{L"3600.000000", L"1", L"2"}, {L"3600.000000", L"2", L"3"}}));
    grid.SetZJSXML(table({{L"6000.000000", L"A", L"B"}}));
    CAxisModelExport model;
    // Two bays between 1, 2 and 3 make three axes and one bay between A and B makes two, so five
    // in all: one more axis than bays in each direction.
    EXPECT_EQ(model.CreateAxis(&grid, AcGePoint3d(1000, 1000, 0)), 5);
    AcDbObjectIdArray lines;
    ASSERT_EQ(CAxisModelExport::GetAllAxisLine(lines), 5);
    ReadOpen<AcDbLine> third(lines[2]);
    // Axis 3 lies two bays from the insertion point: 1000 + 3600 + 3600 = 8200. RecordOf can open
    // the same line while third holds it, since both only read.
    EXPECT_DOUBLE_EQ(third->startPoint().x, 8200);
    EXPECT_EQ(RecordOf(lines[2]).name, L"3");
    EXPECT_EQ(RecordOf(lines[4]).name, L"B");
    EXPECT_EQ(RecordOf(lines[4]).role, 0x1801);
    // Depths with fewer than two axes: nothing.
    CAxisNetXML_Line thin;
    // Only the first table is filled in, so the other direction has no axes and the whole grid is
    // refused with 0, not drawn by half.
    thin.SetSKJXML(grid.GetXML(0));
    EXPECT_EQ(model.CreateAxis(&thin, AcGePoint3d(0, 0, 0)), 0);
    EXPECT_EQ(model.CreateAxis(nullptr, AcGePoint3d(0, 0, 0)), 0);
}

TEST(CAxisModelExport, DimensionTextsInWholeUnits) {
    kxtest::ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    {
        AcDbDimStyleTableRecord* style = nullptr;
        ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
        // Starts from 4 decimals so that the 0 expected later must come from the update. The inner
        // scope closes the style first, because the update has to open it for write.
        style->setDimdec(4);
        style->close();
    }
    CAxisModelExport().UpdateDimdecToZero(db, 0);
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(style->dimdec(), 0);
    style->close();
}
