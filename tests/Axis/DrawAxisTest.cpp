// The drawing of an assembled grid into the grid model: what each entity is
// handed over as (role, names, the library's int, layer) and its colour,
// which dimensions are drawn, refused entities, and the move of a first
// grid to the origin.

#include "Axis/DrawAxis.h"
#include "db/AcDbDimension.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/ProjectDbLib/ProjectDb.h"

#include "tests/Axis/AxisTestSupport.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

using kxtest::AxisLists;
using kxtest::AxisTest;
using kxtest::GridObject;

constexpr double kPi = std::numbers::pi;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

class DrawGrid : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        CAxisSet::Instance()->SetIsAdjust(false); // as after the dialog's first conversion
        drawing.Layer(L"AXIS");
    }

    // An axis of the list with its line from a to b, named.
    AxisData* Axis(int type, const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* name) {
        auto* axis = new AxisData(kxtest::Line(a, b, type));
        axis->strName = name;
        g.axes[type].append(axis);
        return axis;
    }
    AxisSymbolData* Bubble(double x, double y, const wchar_t* name) {
        AxisSymbolData* s = kxtest::Bubble(x, y, name);
        g.symbols.append(s);
        return s;
    }
    // A linear dimension between two axes, with a copy of a dimension to draw.
    DimensionData* Dim(int type, AxisData* a, AxisData* b, bool nearStart, bool valueOk) {
        DimensionData* d = kxtest::Dimension(type, 0, 3600);
        d->pDimension = new AcDbRotatedDimension(0, P(0, -1500), P(3600, -1500), P(3600, -3000));
        d->bNearStart = nearStart;
        d->bValueOk = valueOk;
        if (a)
            d->arrAxisA.append(a);
        if (b)
            d->arrAxisB.append(b);
        g.dims[type].append(d);
        return d;
    }
    void Draw() {
        drawer.BeginDrawAxis(drawing.db());
        drawer.DrawAxis(g.axes, drawing.db());
        drawer.DrawDimension(g.dims, drawing.db());
    }

    kxtest::ScopedDocument drawing;
    AxisLists g;
    CDrawAxis drawer;
};

GridObject Row(const char* cls, const wchar_t* layer, bool axis, int role, const wchar_t* name,
               const wchar_t* name2, int libInt, int colour) {
    GridObject g;
    g.cls = cls;
    g.layer = layer;
    g.axis = axis;
    g.role = role;
    g.name = name;
    g.name2 = name2;
    g.libInt = libInt;
    g.colour = colour;
    return g;
}

constexpr const wchar_t* kAxes = L"KX_轴网";
constexpr const wchar_t* kAid = L"KX_轴网Aid";
constexpr const wchar_t* kDims = L"KX_轴网dim";

// Every kind of entity the drawer sends, in the order it sends them: axes by
// list (horizontal, vertical, oblique, arc, bubble only), each line before
// its start and end bubbles, then the dimensions of types 2, 1 and 3.
TEST_F(DrawGrid, EveryEntityGoesWithItsRoleNamesAndColour) {
    AxisData* a = Axis(AXIS_LINE_HORIZONTAL, P(-1500, 0), P(12300, 0), L"A");
    a->pStartSymbol = Bubble(-1900, 0, L"A");
    a->pEndSymbol = Bubble(12700, 0, L"A");
    AxisData* b = Axis(AXIS_LINE_HORIZONTAL, P(-1500, 4200), P(12300, 4200), L"B");
    b->pLine->nBaseLine = 1; // a base axis of the correction
    AxisData* one = Axis(AXIS_LINE_VERTICAL, P(0, -1500), P(0, 8700), L"1");
    one->pStartSymbol = Bubble(0, -1900, L"1");
    one->pEndSymbol = Bubble(0, 9100, L"2");
    one->bNameConflict = true;
    AxisData* two = Axis(AXIS_LINE_VERTICAL, P(3600, -1500), P(3600, 8700), L"2");
    AxisData* e = Axis(AXIS_LINE_OBLIQUE, P(14000, 0), P(17000, 5196), L"E");
    e->pStartSymbol = Bubble(13800, -346, L"E");
    AxisData* f = Axis(AXIS_LINE_OBLIQUE, P(11402, 1500), P(14402, 6696), L"F");
    auto* arcLine = new AxisLineData;
    arcLine->nType = AXIS_LINE_ARC;
    arcLine->arc =
        AcGeCircArc3d(P(5400, 10000), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3000, kPi / 6, 5 * kPi / 6);
    auto* r1 = new AxisData(arcLine);
    r1->strName = L"R1";
    r1->pStartSymbol = Bubble(8344, 11700, L"R1");
    g.axes[AXIS_LINE_ARC].append(r1);
    auto* alone = new AxisData;
    alone->strName = L"甲";
    alone->pStartSymbol = Bubble(-9000, -9000, L"甲");
    alone->pStartSymbol->pCircle->setColorIndex(3); // keeps its own colour
    alone->pStartSymbol->edgeLead.Set(P(-9000, -8600), P(-9000, -7000));
    g.axes[AXIS_LINE_NONE].append(alone);

    Dim(DIMENSION_ALONG_X, one, two, true, false);
    Dim(DIMENSION_ALONG_X, one, two, false, true);
    Dim(DIMENSION_ALONG_Y, a, b, true, true);
    Dim(DIMENSION_OTHER, e, f, false, true);
    Dim(DIMENSION_ALONG_X, one, nullptr, true, true); // one side only: not drawn
    Dim(DIMENSION_ANGLE, e, f, true, true);           // angles are not drawn
    Dim(DIMENSION_RADIUS, r1, r1, true, true);        // nor radii

    Draw();
    const std::vector<GridObject> expected = {
        Row("AcDbLine", kAxes, true, 0x1801, L"A", L"A", 0, 256),
        Row("AcDbCircle", kAid, false, 0x0900, L"A", L"A", 1, 256),
        Row("AcDbText", kAid, false, 0x0880, L"A", L"A", 1, 0),
        Row("AcDbCircle", kAid, false, 0x1100, L"A", L"A", 1, 256),
        Row("AcDbText", kAid, false, 0x1080, L"A", L"A", 1, 0),
        Row("AcDbLine", kAxes, true, 0x1801, L"B", L"B", 0, 6),
        // Two bubbles that disagree: the line and both circles in colour 1.
        Row("AcDbLine", kAxes, true, 0x0601, L"1", L"1", 0, 1),
        Row("AcDbCircle", kAid, false, 0x0300, L"1", L"1", 1, 1),
        Row("AcDbText", kAid, false, 0x0280, L"1", L"1", 1, 0),
        Row("AcDbCircle", kAid, false, 0x0500, L"1", L"1", 1, 1),
        Row("AcDbText", kAid, false, 0x0480, L"1", L"1", 1, 0),
        Row("AcDbLine", kAxes, true, 0x0601, L"2", L"2", 0, 256),
        Row("AcDbLine", kAxes, true, 0x0001, L"E", L"E", 0, 256),
        Row("AcDbCircle", kAid, false, 0x0300, L"E", L"E", 1, 256),
        Row("AcDbText", kAid, false, 0x0280, L"E", L"E", 1, 0),
        Row("AcDbLine", kAxes, true, 0x0001, L"F", L"F", 0, 256),
        Row("AcDbArc", kAxes, true, 0x2001, L"R1", L"R1", 0, 256),
        Row("AcDbCircle", kAid, false, 0x0100, L"R1", L"R1", 1, 256),
        Row("AcDbText", kAid, false, 0x0080, L"R1", L"R1", 1, 0),
        Row("AcDbCircle", kAid, false, 0x0100, L"甲", L"甲", 1, 3),
        Row("AcDbText", kAid, false, 0x0080, L"甲", L"甲", 1, 0),
        Row("AcDbLine", kAid, false, 0x0002, L"甲", L"甲", 1, 256),
        Row("AcDbRotatedDimension", kDims, false, 0x1808, L"A", L"B", 1, 256),
        // A chain below the vertical axes (first points nearer their starts), then one above.
        Row("AcDbRotatedDimension", kDims, false, 0x0208, L"1", L"2", 1, 1),
        Row("AcDbRotatedDimension", kDims, false, 0x0408, L"1", L"2", 1, 256),
        Row("AcDbRotatedDimension", kDims, false, 0x0040, L"E", L"F", 1, 256),
    };
    const std::vector<GridObject> drawn = kxtest::GridObjects(drawing.db());
    EXPECT_EQ(drawn, expected);
    for (const GridObject& o : drawn)
        EXPECT_EQ(o.group, L"轴网1");

    // The records let go of what the drawing now holds.
    for (const AxisSymbolData* s : g.symbols) {
        EXPECT_EQ(s->pCircle, nullptr);
        EXPECT_EQ(s->pText, nullptr);
    }
    AcArray<AcDbObjectId> ids;
    drawer.GetObjIDArr(ids);
    ASSERT_EQ(ids.length(), static_cast<int>(drawn.size()));
    EXPECT_EQ(ids[0], drawn[0].id);

    // The arc keeps its centre, radius and span.
    kxtest::ReadOpen<AcDbArc> arc(drawn[16].id);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->radius(), 3000, 1e-9);
    EXPECT_NEAR(arc->startAngle(), kPi / 6, 1e-9);
    EXPECT_NEAR(arc->endAngle(), 5 * kPi / 6, 1e-9);
}

// A clockwise arc (its normal down) is drawn as the same arc, counter-clockwise.
TEST_F(DrawGrid, AClockwiseArcIsDrawnFromItsOtherEnd) {
    auto* line = new AxisLineData;
    line->nType = AXIS_LINE_ARC;
    line->arc = AcGeCircArc3d(P(0, 0), -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1000, 0, kPi / 2);
    auto* axis = new AxisData(line);
    axis->strName = L"R";
    g.axes[AXIS_LINE_ARC].append(axis);
    const AcGePoint3d from = line->arc.startPoint(), to = line->arc.endPoint();
    Draw();
    const std::vector<GridObject> drawn = kxtest::GridObjects(drawing.db());
    ASSERT_EQ(drawn.size(), 1u);
    kxtest::ReadOpen<AcDbArc> arc(drawn[0].id);
    ASSERT_TRUE(arc);
    AcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    EXPECT_LT(s.distanceTo(to), 1e-6);
    EXPECT_LT(e.distanceTo(from), 1e-6);
}

// Each run draws under a group of its own, and the drawer's list of what
// it drew grows over the runs.
TEST_F(DrawGrid, EachRunHasItsGroupAndTheDrawnIdsAddUp) {
    Axis(AXIS_LINE_VERTICAL, P(0, 0), P(0, 5000), L"1");
    Draw();
    Draw();
    const std::vector<GridObject> drawn = kxtest::GridObjects(drawing.db());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].group, L"轴网1");
    EXPECT_EQ(drawn[1].group, L"轴网2");
    EXPECT_EQ(g.axes[AXIS_LINE_VERTICAL][0]->strGroup, L"轴网2");
    AcArray<AcDbObjectId> ids;
    drawer.GetObjIDArr(ids);
    EXPECT_EQ(ids.length(), 2);
}

// An entity the grid model refuses is deleted (or, when the model took it
// out again, left to the drawing, erased), its id is not kept, and the
// error log says so; the bubble lets go of it either way.
TEST_F(DrawGrid, ARefusedEntityIsDroppedAndLogged) {
    const auto logged = [] {
        int n = 0;
        for (const std::wstring& line : KxCls::oth::CErrorLog::Instance()->RecentLines())
            n += line.find(L"轴网对象未能加入轴网模型") != std::wstring::npos ? 1 : 0;
        return n;
    };
    const int before = logged();
    // Model space held open for write: nothing can be appended.
    AxisData* one = Axis(AXIS_LINE_VERTICAL, P(0, 0), P(0, 5000), L"1");
    one->pStartSymbol = Bubble(0, -400, L"1");
    drawer.BeginDrawAxis(drawing.db());
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, drawing.db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    drawer.DrawAxis(g.axes, drawing.db());
    space->close();
    EXPECT_EQ(one->pStartSymbol->pCircle, nullptr);
    EXPECT_EQ(one->pStartSymbol->pText, nullptr);
    EXPECT_EQ(logged() - before, 3);

    // A name too long for the record: appended, then taken out again.
    kx::axis::DeleteLists(g.axes, kAxisListCount);
    Axis(AXIS_LINE_VERTICAL, P(0, 0), P(0, 5000), std::wstring(20000, L'长').c_str());
    drawer.DrawAxis(g.axes, drawing.db());
    EXPECT_EQ(logged() - before, 4);
    EXPECT_TRUE(kxtest::GridObjects(drawing.db()).empty());
    AcArray<AcDbObjectId> ids;
    drawer.GetObjIDArr(ids);
    EXPECT_EQ(ids.length(), 0);
}

// The move of a project's first grid: the crossing of the bubbled straight
// axes nearest the middle of their box goes to the origin, with the whole
// drawing (its locked layers too).
class FirstGrid : public AxisTest {};

// Bubbled (or not) axes at the x and y positions, spanning from lo to hi.
void BuildGrid(AxisLists& g, const std::vector<double>& xs, const std::vector<double>& ys, double lo,
               double hi, bool bubbled = true) {
    const auto bubble = [&](double x, double y) {
        if (!bubbled)
            return static_cast<AxisSymbolData*>(nullptr);
        g.symbols.append(kxtest::Bubble(x, y, L"1"));
        return g.symbols.last();
    };
    for (double x : xs) {
        auto* a = new AxisData(kxtest::Line(x, lo, x, hi, AXIS_LINE_VERTICAL));
        a->pStartSymbol = bubble(x, lo - 400);
        g.axes[AXIS_LINE_VERTICAL].append(a);
    }
    for (double y : ys) {
        auto* a = new AxisData(kxtest::Line(lo, y, hi, y, AXIS_LINE_HORIZONTAL));
        a->pStartSymbol = bubble(lo - 400, y);
        g.axes[AXIS_LINE_HORIZONTAL].append(a);
    }
}

void LockLayer(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(table->getAt(name, layer, AcDb::kForWrite), Acad::eOk);
    layer->setIsLocked(true);
    layer->close();
    table->close();
}

AcGePoint3d StartOf(AcDbObjectId id) {
    kxtest::ReadOpen<AcDbLine> line(id);
    return line ? line->startPoint() : AcGePoint3d(1e99, 1e99, 0);
}

TEST_F(FirstGrid, TheCentralCrossingOfAFarGridGoesToTheOrigin) {
    struct Case {
        const char* name;
        std::vector<double> xs, ys;
        double lo, hi;
        bool bubbled;
        std::optional<AcGePoint3d> moved; // the point that goes to the origin; none: no move
    };
    const Case cases[] = {
        // Box 50000..60000 both ways, middle (55000, 55000):
        // of the four crossings (53600, 55000) is nearest.
        {"away from the origin", {50000, 53600}, {51000, 55000}, 50000, 60000, true, P(53600, 55000)},
        // Two parallel axes cross nowhere: the middle of their box goes.
        {"no crossings", {50000, 53600}, {}, 50000, 60000, true, P(51800, 55000)},
        {"the box holds the origin", {-3600, 3600}, {-3600, 3600}, -5000, 5000, true, std::nullopt},
        {"the origin on the box's border", {0, 3600}, {0, 3600}, 0, 5000, true, std::nullopt},
        {"only unbubbled axes", {50000, 53600}, {51000}, 50000, 60000, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedProject project;
        kxtest::ScopedDocument drawing;
        drawing.Layer(L"LOCKED");
        const AcDbObjectId marker = drawing.Line(100, 100, 200, 100, L"LOCKED");
        LockLayer(drawing.db(), L"LOCKED");
        AxisLists g;
        BuildGrid(g, c.xs, c.ys, c.lo, c.hi, c.bubbled);
        CDrawAxis drawer;
        drawer.EndDrawAxis(g.axes, drawing.db());
        const AcGeVector3d shift = c.moved ? AcGePoint3d::kOrigin - *c.moved : AcGeVector3d();
        EXPECT_LT(StartOf(marker).distanceTo(P(100, 100) + shift), 1e-9);
        EXPECT_TRUE(kxtest::IsLayerLocked(drawing.db(), L"LOCKED"));
        // Moved or not, the project has had its first conversion.
        EXPECT_TRUE(CProjectAccess_ProjectInfoTable::CheckProject_HasAxis());
        EXPECT_EQ(CProjectAccess_ProjectInfoTable::GetProject_FirstAxisFloorID(), 1);
    }
}

// The first of equally near crossings, in the order of the axis pairs, wins.
TEST_F(FirstGrid, OfEquallyNearCrossingsTheFirstPairsWins) {
    AxisLists g;
    BuildGrid(g, {50000, 52000}, {51000}, 50000, 52000); // middle (51000, 51000)
    AcGePoint3d point;
    ASSERT_TRUE(CDrawAxis::GetCentIntersectPoint(g.axes, point));
    EXPECT_EQ(point, P(50000, 51000));
}

TEST_F(FirstGrid, ALaterConversionOrAnEmptyFirstOneMovesNothing) {
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    const AcDbObjectId marker = drawing.Line(100, 100, 200, 100);
    CDrawAxis drawer;
    // A run that drew nothing is no first conversion.
    AxisLists none;
    drawer.EndDrawAxis(none.axes, drawing.db());
    EXPECT_FALSE(CProjectAccess_ProjectInfoTable::CheckProject_HasAxis());
    AxisLists first;
    BuildGrid(first, {10000}, {10000}, 9000, 11000);
    drawer.EndDrawAxis(first.axes, drawing.db());
    EXPECT_EQ(StartOf(marker), P(-9900, -9900));
    AxisLists second;
    BuildGrid(second, {20000}, {20000}, 19000, 21000);
    drawer.EndDrawAxis(second.axes, drawing.db());
    EXPECT_EQ(StartOf(marker), P(-9900, -9900));
}

// The grid drawn into another floor's drawing moves that drawing and
// records that floor; the working drawing stays.
TEST_F(FirstGrid, TheDrawingTheGridWentIntoMovesNotTheWorkingOne) {
    kxtest::ScopedProject project;
    kxtest::ScopedDocument working;
    const AcDbObjectId stays = working.Line(100, 100, 200, 100);
    kxtest::Drawing other;
    const AcDbObjectId moves = other.Line(100, 100, 200, 100);
    const std::vector<int> floors = kxtest::RegisterFloors({L"1", L"2"});
    ASSERT_EQ(floors.size(), 2u);
    AxisLists g;
    BuildGrid(g, {10000}, {10000}, 9000, 11000);
    CDrawAxis drawer;
    drawer.EndDrawAxis(g.axes, other.db(), floors[1]);
    EXPECT_EQ(StartOf(moves), P(-9900, -9900));
    EXPECT_EQ(StartOf(stays), P(100, 100));
    EXPECT_EQ(CProjectAccess_ProjectInfoTable::GetProject_FirstAxisFloorID(), floors[1]);
}

} // namespace
