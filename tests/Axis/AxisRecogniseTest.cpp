// The grid conversion run on whole drawings: what it draws into the grid
// model, the layers it looks on, the locks and snap points it leaves, two
// runs in a row, and the lead lines of bubbles.

#include "Axis/AxisRecognise.h"
#include "services/PickUpManage.h"
#include "suite/ArxBaseLib/KxOsnap.h"
#include "suite/AxisModelLib/CAxisModelExport.h"
#include "suite/ProjectDbLib/ProjectDb.h"

#include "tests/Axis/AxisTestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>

namespace {

using kxtest::AxisTest;
using kxtest::GridObject;

constexpr double kDegree = std::numbers::pi / 180;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

CPickUpManage Picker(const wchar_t* name, std::initializer_list<const wchar_t*> layers) {
    CPickUpManage picker(name);
    for (const wchar_t* layer : layers)
        picker.AddToDifferentLayer(layer);
    return picker;
}

// The grid objects of one group, by class and layer.
std::map<std::string, int> Census(const std::vector<GridObject>& grid, const wchar_t* group) {
    std::map<std::string, int> out;
    for (const GridObject& g : grid)
        if (g.group == group)
            ++out[g.cls + " " + kx::ToUtf8(g.layer)];
    return out;
}

class Conversion : public AxisTest {
protected:
    kxtest::ScopedProject project;
};

TEST_F(Conversion, TheFixtureBecomesAGridModelLockedWithItsSnapPoints) {
    kxtest::ScopedDocument drawing(kxtest::FixtureDir() / "Axis" / "grid.dxf");
    ASSERT_TRUE(drawing.db());
    const CPickUpManage symbols = Picker(L"轴符", {L"AXIS_TEXT"});
    const CPickUpManage lines = Picker(L"轴线", {L"AXIS"});
    CRecogniseSelSet sel;
    CAxisRecognise run;
    const int refreshes = CManageKXOsnap::Instance()->RefreshCount();
    run.Recognise(symbols, lines, &sel);

    const std::vector<GridObject> grid = kxtest::GridObjects(drawing.db());
    std::multiset<std::wstring> names;
    for (const GridObject& g : grid)
        if (g.axis)
            names.insert(g.name);
    // The two texts of one bubble are joined without a link by default.
    EXPECT_EQ(names, (std::multiset<std::wstring>{L"1", L"1", L"2", L"2", L"3", L"4", L"1A", L"A", L"B", L"C",
                                                  L"KXA1", L"E", L"F", L"R1"}));
    const std::map<std::string, int> census = {
        {"AcDbArc KX_轴网", 1},
        {"AcDbCircle KX_轴网Aid", 12},
        {"AcDbLine KX_轴网", 13},
        {"AcDbText KX_轴网Aid", 12},
        {"AcDbRotatedDimension KX_轴网dim", 6},
        {"AcDbAlignedDimension KX_轴网dim", 1},
    };
    EXPECT_EQ(Census(grid, L"轴网1"), census);
    EXPECT_DOUBLE_EQ(run.GetCommonRadius(), 400);
    AcArray<AcDbObjectId> drawn;
    run.GetZWAllObjIDArr(drawn);
    EXPECT_EQ(drawn.length(), static_cast<int>(grid.size()));
    for (const wchar_t* layer : {L"KX_轴网", L"KX_轴网dim", L"KX_轴网Aid"})
        EXPECT_TRUE(kxtest::IsLayerLocked(drawing.db(), layer)) << kx::ToUtf8(layer);

    // The first conversion of the project put the crossing of axes 3 and B,
    // nearest the middle of the grid, at the origin; the snap points are the
    // ends and crossings of the axes where they are now.
    EXPECT_TRUE(CProjectAccess_ProjectInfoTable::CheckProject_HasAxis());
    EXPECT_EQ(CManageKXOsnap::Instance()->RefreshCount(), refreshes + 1);
    const AcArray<AcGePoint3d>& snaps = CManageKXOsnap::Instance()->AxisPoints();
    const auto has = [&](const AcGePoint3d& p) {
        return std::any_of(snaps.begin(), snaps.end(),
                           [&](const AcGePoint3d& q) { return q.distanceTo(p) < 1e-6; });
    };
    EXPECT_TRUE(has(P(0, 0)));         // 3 x B
    EXPECT_TRUE(has(P(-7200, -4200))); // 1 x A
    EXPECT_TRUE(has(P(-7200, -5700))); // the lower end of 1
    EXPECT_FALSE(has(P(-3600, 2000))); // on axis 2, but no end or crossing
}

// A second run on the same drawing starts afresh: it draws what the first
// drew, under a group of its own, and nothing more.
TEST_F(Conversion, ASecondRunLeavesNoRecordsOfTheFirst) {
    kxtest::ScopedDocument drawing(kxtest::FixtureDir() / "Axis" / "grid.dxf");
    ASSERT_TRUE(drawing.db());
    const CPickUpManage symbols = Picker(L"轴符", {L"AXIS_TEXT"});
    const CPickUpManage lines = Picker(L"轴线", {L"AXIS"});
    CRecogniseSelSet sel;
    CAxisRecognise run;
    run.Recognise(symbols, lines, &sel);
    run.Recognise(symbols, lines, &sel);
    const std::vector<GridObject> grid = kxtest::GridObjects(drawing.db());
    EXPECT_EQ(Census(grid, L"轴网2"), Census(grid, L"轴网1"));
    EXPECT_EQ(kxtest::AxisCount(grid), 28);
    AcArray<AcDbObjectId> drawn;
    run.GetZWAllObjIDArr(drawn);
    EXPECT_EQ(drawn.length(), static_cast<int>(grid.size()));
}

// Axis lines are looked for on the bubble layers too; an empty selection
// draws nothing and still refreshes the snap points.
TEST_F(Conversion, AxisLinesOnTheBubbleLayersCountAndAnEmptyRunDrawsNothing) {
    kxtest::ScopedDocument drawing;
    drawing.Layer(L"AXIS_TEXT");
    drawing.Circle(0, -400, 400, L"AXIS_TEXT");
    drawing.Text(-60, -520, L"1", L"AXIS_TEXT");
    drawing.Line(0, 0, 0, 9000, L"AXIS_TEXT");
    CRecogniseSelSet sel;
    CAxisRecognise run;
    run.Recognise(Picker(L"轴符", {L"AXIS_TEXT"}), Picker(L"轴线", {L"NOTHING_HERE"}), &sel);
    std::vector<GridObject> grid = kxtest::GridObjects(drawing.db());
    ASSERT_EQ(kxtest::AxisCount(grid), 1);
    EXPECT_EQ(grid[0].name, L"1");

    kxtest::ScopedDocument empty;
    const int refreshes = CManageKXOsnap::Instance()->RefreshCount();
    run.Recognise(Picker(L"轴符", {L"AXIS_TEXT"}), Picker(L"轴线", {L"AXIS"}), &sel);
    EXPECT_TRUE(kxtest::GridObjects(empty.db()).empty());
    EXPECT_EQ(CManageKXOsnap::Instance()->RefreshCount(), refreshes + 1);
    EXPECT_EQ(CManageKXOsnap::Instance()->AxisPoints().length(), 0);
}

// The lead line of a bubble at the origin: a straight entity shorter than
// 5000 inside the square of half side radius + 500, whose line passes nearer
// than 10 to the centre; of several, the longest.
TEST_F(Conversion, LeadLinesOfBubbles) {
    struct Case {
        const char* name;
        std::function<void(kxtest::Drawing&)> draw;
        std::optional<std::pair<AcGePoint3d, AcGePoint3d>> lead;
        double radius = 400;
    };
    const Case cases[] = {
        {"a line from the circle outwards", [](kxtest::Drawing& d) { d.Line(0, 400, 0, 850); },
         std::pair{P(0, 400), P(0, 850)}},
        {"its line passes 9.99 from the centre", [](kxtest::Drawing& d) { d.Line(9.99, 400, 9.99, 850); },
         std::pair{P(9.99, 400), P(9.99, 850)}},
        {"exactly 10 from the centre", [](kxtest::Drawing& d) { d.Line(10, 400, 10, 850); }, std::nullopt},
        // A bubble of radius 4000 has room for long ones.
        {"exactly 5000 long", [](kxtest::Drawing& d) { d.Line(0, -2500, 0, 2500); }, std::nullopt, 4000},
        {"just shorter than 5000", [](kxtest::Drawing& d) { d.Line(0, -2500, 0, 2499.9); },
         std::pair{P(0, -2500), P(0, 2499.9)}, 4000},
        {"longer than the square", [](kxtest::Drawing& d) { d.Line(0, 400, 0, 950); }, std::nullopt},
        // Its circle passes through the centre, inside the square.
        {"an arc", [](kxtest::Drawing& d) { d.Arc(0, 600, 600, 200 * kDegree, 340 * kDegree); },
         std::nullopt},
        {"the longer of two",
         [](kxtest::Drawing& d) {
             d.Line(0, 400, 0, 600);
             d.Line(400, 0, 850, 0);
         },
         std::pair{P(400, 0), P(850, 0)}},
        {"the first of two as long",
         [](kxtest::Drawing& d) {
             d.Line(0, -400, 0, -800);
             d.Line(400, 0, 800, 0);
         },
         std::pair{P(0, -400), P(0, -800)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDocument drawing;
        c.draw(drawing);
        AcArray<AcDbObjectId> ids;
        for (const AcDbObjectId& id : drawing.ModelSpaceIds())
            ids.append(id);
        KxArray<AxisSymbolData*> bubbles;
        bubbles.append(kxtest::Bubble(0, 0, L"1", c.radius));
        bubbles.append(kxtest::Bubble(30000, 0, L"2")); // far from everything
        CAxisRecognise run;
        run.JudgeAxisExtendLine(bubbles, ids);
        EXPECT_TRUE(bubbles[1]->edgeLead.IsNull());
        if (c.lead) {
            ASSERT_FALSE(bubbles[0]->edgeLead.IsNull());
            EXPECT_LT(bubbles[0]->edgeLead.GetPointBegin().distanceTo(c.lead->first), 1e-9);
            EXPECT_LT(bubbles[0]->edgeLead.GetPointEnd().distanceTo(c.lead->second), 1e-9);
        } else {
            EXPECT_TRUE(bubbles[0]->edgeLead.IsNull());
        }
        bubbles.DeleteAll();
    }
}

} // namespace
