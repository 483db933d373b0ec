// The walls a drawing already holds, read back with their thicknesses and
// component type ids.
#include "walls/WallExport.h"

#include "db/AcDbDatabase.h"
#include "suite/WallModelLib/WallModelExport.h"
#include "tests/walls/WallTestSupport.h"

namespace kxtest::walls {
namespace {

class WallExport : public WallDocument {
protected:
    // A wall of a new type of the width, along x at the height.
    AcDbObjectId Wall(const wchar_t* name, int width, double y) {
        // CreateWall is given a type id and no thickness, so the width is stated only in the type
        // registered here. Each call needs a name of its own.
        const int type = project.AddType(302, name, {}, {{L"宽度", std::to_wstring(width)}});
        AcArray<AcDbObjectId> ids;
        EXPECT_EQ(WallModelExport::CreateWall(AcArray<AcGePoint3d>({AcGePoint3d(0, y, 0)}),
                                              AcArray<AcGePoint3d>({AcGePoint3d(6000, y, 0)}),
                                              AcArray<double>({0.0}), type, ids),
                  1);
        // EXPECT_EQ does not stop the test, so a failed creation must not read element 0; it gives
        // a null id instead.
        return ids.isEmpty() ? AcDbObjectId() : ids[0];
    }
};

TEST_F(WallExport, WidthsStayParallelToTheIdsWithZeroForWhatIsNoWall) {
    const AcDbObjectId a = Wall(L"TWQ240", 240, 0);
    const AcDbObjectId line = drawing.Line(0, 1000, 6000, 1000);
    const AcDbObjectId b = Wall(L"TWQ200", 200, 3000);
    AcArray<double> widths({7.0}); // not emptied first
    // The line and the null id add 0.0 rather than being left out, so the widths added keep step
    // with the ids, here one place on because of the 7.0.
    EXPECT_EQ(CWallExport::GetWallWidthByZxId(AcArray<AcDbObjectId>({a, line, b, AcDbObjectId()}), widths),
              1);
    EXPECT_EQ(widths, AcArray<double>({7.0, 240.0, 0.0, 200.0, 0.0}));

    AcArray<AcDbObjectId> ids;
    widths.removeAll();
    // Collecting from the drawing leaves the plain line out altogether, with no zero in its place.
    EXPECT_EQ(CWallExport::GetAllWallAndWidth(ids, widths), 1);
    EXPECT_EQ(ids, AcArray<AcDbObjectId>({a, b}));
    EXPECT_EQ(widths, AcArray<double>({240.0, 200.0}));

    int comId = -1;
    // For an entity that is no wall the result is 0 and comId keeps its old value.
    EXPECT_EQ(CWallExport::GetComId(line, comId), 0);
    EXPECT_EQ(comId, -1);
    EXPECT_EQ(CWallExport::GetComId(b, comId), 1);
    // TWQ200 was the second type registered under 302, hence index 1.
    EXPECT_EQ(comId, project.store().Components(project.store().CurrentFloor(), 302)[1].id);
}

TEST_F(WallExport, AnErasedWallCountsAsNoneAndAnEmptyDrawingHasNoWalls) {
    AcArray<AcDbObjectId> ids;
    AcArray<double> widths;
    // Finding no walls still counts as success.
    EXPECT_EQ(CWallExport::GetAllWallAndWidth(ids, widths), 1);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(widths.isEmpty());

    const AcDbObjectId wall = Wall(L"TWQ240", 240, 0);
    {
        // The object is opened for writing to be erased and must be closed again before the wall
        // is read below.
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, wall, AcDb::kForWrite), Acad::eOk);
        object->erase();
        object->close();
    }
    // Asked for by its id, the erased wall still takes a place with width zero; the search through
    // the drawing below passes over it.
    EXPECT_EQ(CWallExport::GetWallWidthByZxId(AcArray<AcDbObjectId>({wall}), widths), 1);
    EXPECT_EQ(widths, AcArray<double>({0.0}));
    EXPECT_EQ(CWallExport::GetAllWallAndWidth(ids, widths), 1);
    EXPECT_TRUE(ids.isEmpty());
}

} // namespace
} // namespace kxtest::walls
