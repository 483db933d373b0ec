// The older conversion of orthogonal grids: a drawn grid of block bubbles
// and dimension chains becomes four spacing tables and the grid the grid
// model builds from them; the steps that give bubbles their lines, the
// straightening onto the chains, the tables, and the dimension copy in the
// current style.

#include "Axis/AxisRecognise.h"
#include "db/AcDbDimension.h"
#include "services/PickUpManage.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/AxisModelLib/CAxisModelExport.h"

#include "tests/Axis/AxisTestSupport.h"

#include <array>
#include <string>

// What the tests reach of the run and the drawer beyond their interfaces.
struct OrthogonalGridProbe {
    static KxArray<CAxisData*>* Sides(CAxisRecognise& r) { return r.m_arrZFGroups; }
    static KxArray<CAxisData*>& Records(CAxisRecognise& r) { return r.m_arrAxisData; }
    static void Prepare(CAxisRecognise& r, KxArray<AxisLineData*>* lines, double radius) {
        r.m_pAxisLines = lines;
        r.m_dCommonRadius = radius;
    }
    static void CombineAllAxis(CAxisRecognise& r) { r.CombineAllAxis(); }
    static void CombineByX(CAxisRecognise& r, KxArray<CAxisData*>& b, const KxArray<AxisLineData*>& l) {
        r.CombineByX(b, l);
    }
    static void CombineByY(CAxisRecognise& r, KxArray<CAxisData*>& b, const KxArray<AxisLineData*>& l) {
        r.CombineByY(b, l);
    }
    static void GatherChains(CAxisRecognise& r, CRecogniseSelSet* sel) { r.m_dimManage.Gather(sel); }
    static void ReviseXPos(CAxisRecognise& r, KxArray<AxisLineData*>& lines) { r.ReviseXPos(lines); }
    static bool CreateAxisXML(const CDrawAxis& d, CString& xml, CAxisNetDataSet& table,
                              const KxArray<CAxisData*>& list) {
        return d.CreateAxisXML(xml, table, list);
    }
    static AcDbDimension* CreateDim(CDrawAxis& d, AcDbObjectId id, AcDbDatabase* db) {
        d.GetCurDimStyleId(db);
        return d.CreateDim(id);
    }
};

namespace {

using kxtest::AxisTest;
using kxtest::GridObject;
using Probe = OrthogonalGridProbe;

// Where the fixture's grid lies.
constexpr double kX = 486500, kY = 2519300;

using Rows = std::vector<std::array<std::wstring, 4>>;

// The rows of a spacing table: "axisjj", "num", "qsaxis", "zzaxis".
Rows RowsOf(const CString& xml) {
    CAxisNetDataSet table;
    EXPECT_TRUE(table.LoadDataSetXMLBuf(xml));
    Rows rows;
    for (int row = 1; row <= table.GetRowCount(); ++row) {
        std::array<std::wstring, 4> r;
        int i = 0;
        for (const wchar_t* field : {L"axisjj", L"num", L"qsaxis", L"zzaxis"})
            r[i++] = table.GetFieldString(field, row).GetString();
        rows.push_back(r);
    }
    return rows;
}

Rows TableOf(const KxArray<CAxisData*>& side) {
    CDrawAxis drawer;
    CAxisNetDataSet table;
    CString xml;
    if (!Probe::CreateAxisXML(drawer, xml, table, side))
        return {};
    return RowsOf(xml);
}

std::wstring Names(const KxArray<CAxisData*>& list) {
    std::wstring out;
    for (const CAxisData* r : list)
        out += r->GetName().GetString();
    return out;
}

CAxisData* Record(double x, double y, const wchar_t* name, double r = 400) {
    AcDbCircle circle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r);
    return new CAxisData(&circle, name);
}

// An axis line of the grid model: its name and ends.
struct DrawnAxis {
    std::wstring name;
    AcGePoint3d start, end;
    int role;
    bool operator==(const DrawnAxis& o) const {
        return name == o.name && start.isEqualTo(o.start, AcGeTol(1e-6, 1e-6)) &&
               end.isEqualTo(o.end, AcGeTol(1e-6, 1e-6)) && role == o.role;
    }
};

std::ostream& operator<<(std::ostream& os, const DrawnAxis& a) {
    return os << kx::ToUtf8(a.name) << " (" << a.start.x << ", " << a.start.y << ")-(" << a.end.x << ", "
              << a.end.y << ") 0x" << std::hex << a.role << std::dec;
}

std::vector<DrawnAxis> DrawnAxes(AcDbDatabase* db) {
    std::vector<DrawnAxis> out;
    for (const GridObject& g : kxtest::GridObjects(db)) {
        if (!g.axis)
            continue;
        kxtest::ReadOpen<AcDbLine> line(g.id);
        EXPECT_TRUE(line) << g;
        if (line)
            out.push_back({g.name, line->startPoint(), line->endPoint(), g.role});
    }
    return out;
}

class OrthogonalGrid : public AxisTest {
protected:
    void TearDown() override {
        drawing.reset();
        AxisTest::TearDown();
    }
    // The fixture open, with a bubble and an axis line picked as a user
    // picks them.
    void OpenFixture() {
        drawing =
            std::make_unique<kxtest::ScopedDocument>(kxtest::FixtureDir() / "Axis" / "orthogonal_grid.dxf");
        ASSERT_TRUE(drawing->db());
        for (const AcDbObjectId& id : drawing->ModelSpaceIds()) {
            if (kxtest::ReadOpen<AcDbBlockReference> ref(id); ref) {
                CString name;
                CEntityOper::GetBlockName(ref.get(), name);
                if (name == L"AXISNO" && bubble.isNull())
                    bubble = id;
                else if (name == L"NORTH")
                    north = id;
            }
            if (kxtest::ReadOpen<AcDbLine> line(id); line && axisLine.isNull()) {
                ACHAR* layer = line->layer();
                if (CString(layer) == L"AXIS")
                    axisLine = id;
                acutDelString(layer);
            }
        }
        ASSERT_FALSE(bubble.isNull());
        ASSERT_FALSE(axisLine.isNull());
    }
    void Run(AcDbObjectId pickedBubble, AcDbObjectId pickedLine) { Run(pickedBubble, pickedLine, run); }
    // A recogniser reads the settings when it is made.
    void Run(AcDbObjectId pickedBubble, AcDbObjectId pickedLine, CAxisRecognise& recogniser) {
        CPickUpManage symbols(L"轴符"), lines(L"轴线");
        symbols.AddEntity(pickedBubble);
        lines.AddEntity(pickedLine);
        CRecogniseSelSet sel;
        recogniser.Recognise1(symbols, lines, &sel);
    }

    std::unique_ptr<kxtest::ScopedDocument> drawing;
    AcDbObjectId bubble, north, axisLine;
    CAxisRecognise run;
};

TEST_F(OrthogonalGrid, TheDrawnGridBecomesFourSpacingTablesAndTheGridModel) {
    OpenFixture();
    Run(bubble, axisLine);
    KxArray<CAxisData*>* sides = Probe::Sides(run);
    EXPECT_EQ(Names(sides[0]), L"123");
    EXPECT_EQ(Names(sides[1]), L"123");
    EXPECT_EQ(Names(sides[2]), L"ABC");
    EXPECT_EQ(Names(sides[3]), L"ABC");
    EXPECT_TRUE(sides[4].isEmpty());
    EXPECT_TRUE(sides[5].isEmpty());
    EXPECT_EQ(run.GetCommonRadius(), 400);

    const Rows bays = {{L"3600.000000", L"1", L"1", L"2"}, {L"3600.000000", L"1", L"2", L"3"}};
    const Rows depths = {{L"6000.000000", L"1", L"A", L"B"}, {L"5000.000000", L"1", L"B", L"C"}};
    EXPECT_EQ(TableOf(sides[0]), bays);
    EXPECT_EQ(TableOf(sides[1]), bays);
    EXPECT_EQ(TableOf(sides[2]), depths);
    EXPECT_EQ(TableOf(sides[3]), depths);

    // Axis 2, drawn 0.3 off, was straightened onto its chain position.
    const CAxisData* two = sides[0][1];
    EXPECT_EQ(two->GetPos(), kX + 3600);
    EXPECT_EQ(two->GetZXData()->ptStart.x, kX + 3600);
    EXPECT_EQ(two->GetZXData()->ptEnd.x, kX + 3600);
    EXPECT_EQ(two->GetCenterHigh(), kY + 12900);

    // The grid model's axes from the tables, from the smallest bay and
    // depth positions, past the outer axes by 1000 or a tenth of the grid.
    const std::vector<DrawnAxis> expected = {
        {L"1", {kX, kY - 1100, 0}, {kX, kY + 12100, 0}, 0x0601},
        {L"2", {kX + 3600, kY - 1100, 0}, {kX + 3600, kY + 12100, 0}, 0x0601},
        {L"3", {kX + 7200, kY - 1100, 0}, {kX + 7200, kY + 12100, 0}, 0x0601},
        {L"A", {kX - 1000, kY, 0}, {kX + 8200, kY, 0}, 0x1801},
        {L"B", {kX - 1000, kY + 6000, 0}, {kX + 8200, kY + 6000, 0}, 0x1801},
        {L"C", {kX - 1000, kY + 11000, 0}, {kX + 8200, kY + 11000, 0}, 0x1801},
    };
    EXPECT_EQ(DrawnAxes(drawing->db()), expected);
    // They are all the run adds to the drawing, and they are kept on saving.
    EXPECT_EQ(kxtest::GridObjects(drawing->db()).size(), 6u);
    const std::unique_ptr<AcDbDatabase> saved =
        kxtest::SaveAndReopen(*drawing->db(), kxtest::ScratchDir() / "converted.dxf");
    ASSERT_TRUE(saved);
    EXPECT_EQ(DrawnAxes(saved.get()), expected);
}

// With "AxisBlockNum" 0 the plain circle-and-text search runs too: the
// detail mark below the grid lines up with axis 2 across, and is put out of
// the lower side as out of line.
TEST_F(OrthogonalGrid, ABubbleOutOfLineLeavesItsSide) {
    Tolerance()->SetAxisBlockNum(0);
    CAxisRecognise everySearch;
    OpenFixture();
    Run(bubble, axisLine, everySearch);
    KxArray<CAxisData*>* sides = Probe::Sides(everySearch);
    EXPECT_EQ(Probe::Records(everySearch).length(), 13);
    EXPECT_EQ(Names(sides[1]), L"123");
    EXPECT_EQ(Names(sides[5]), L"5");
    EXPECT_EQ(kxtest::AxisCount(kxtest::GridObjects(drawing->db())), 6);
}

TEST_F(OrthogonalGrid, NothingIsDrawnWithoutTheirPicks) {
    OpenFixture();
    struct Case {
        const char* name;
        AcDbObjectId bubble, line;
    };
    const Case cases[] = {
        {"no bubble picked", AcDbObjectId(), axisLine},
        {"no axis line picked", bubble, AcDbObjectId()},
        // Two attributes: no bubble block; the detail mark alone is found.
        {"the north arrow picked", north, axisLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.bubble, c.line);
        EXPECT_TRUE(kxtest::GridObjects(drawing->db()).empty());
    }
    EXPECT_TRUE(Probe::Sides(run)[0].isEmpty());
}

// Each bubble takes the line whose nearer end lies within twice the common
// radius, else the line it lies within that of across, and goes to the side
// of the line's end it sits at.
TEST_F(OrthogonalGrid, BubblesTakeTheirLinesAndSides) {
    kxtest::AxisLists lists;
    lists.lines[AXIS_LINE_VERTICAL].append(kxtest::Line(0, 0, 0, 10000, AXIS_LINE_VERTICAL));
    lists.lines[AXIS_LINE_HORIZONTAL].append(kxtest::Line(9000, 5000, -1000, 5000, AXIS_LINE_HORIZONTAL));
    lists.lines[AXIS_LINE_VERTICAL][0]->dPos2 = 3600;
    struct Case {
        const char* name;
        double x, y;
        int side; // -1: none
        double pos, high;
    };
    const Case cases[] = {
        {"700 below the lower end", 0, -700, 1, 0, -700},
        {"above the upper end", 0, 10400, 0, 0, 10400},
        {"left of the horizontal axis", -1400, 5000, 2, 5000, -1400},
        {"right of it", 9400, 5000, 3, 5000, 9400},
        {"far from every end, 300 across", 3000, 5300, 2, 5000, 3000},
        {"801 below the end, on the axis across", 0, -801, 1, 0, -801},
        {"far from every end and across", 5000, -900, -1, 0, 0},
    };
    CAxisRecognise r;
    for (const Case& c : cases)
        Probe::Records(r).append(Record(c.x, c.y, L""));
    Probe::Prepare(r, lists.lines, 400);
    Probe::CombineAllAxis(r);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const CAxisData* record = Probe::Records(r)[i];
        int side = -1;
        for (int s = 0; s < 6; ++s)
            if (Probe::Sides(r)[s].find(const_cast<CAxisData*>(record)) >= 0)
                side = s;
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(record->GetPos(), c.pos);
        EXPECT_EQ(record->GetCenterHigh(), c.high);
    }
    EXPECT_EQ(Probe::Records(r)[0]->GetZXData()->nType, AXIS_LINE_VERTICAL);
    EXPECT_EQ(Probe::Records(r)[0]->GetZXData()->ptEnd, AcGePoint3d(0, 10000, 0));
}

// A line on a chain position is moved onto it exactly; one far from every
// position keeps its place, with its distance from the chain's start.
TEST_F(OrthogonalGrid, LinesAreStraightenedOntoTheChains) {
    kxtest::ScopedDocument d;
    d.Layer(L"AXIS_TEXT");
    d.Add(new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(3600, 0, 0),
                                   AcGePoint3d(3600, -800, 0)),
          L"AXIS_TEXT");
    d.Add(new AcDbRotatedDimension(0, AcGePoint3d(3600, 0, 0), AcGePoint3d(7200, 0, 0),
                                   AcGePoint3d(7200, -800, 0)),
          L"AXIS_TEXT");
    CAxisRecognise r;
    CRecogniseSelSet sel = kxtest::Selection({L"AXIS_TEXT"});
    Probe::GatherChains(r, &sel);
    kxtest::AxisLists lists;
    KxArray<AxisLineData*>& vertical = lists.lines[AXIS_LINE_VERTICAL];
    vertical.append(kxtest::Line(3600.3, 0, 3600.5, 9000, AXIS_LINE_VERTICAL));
    vertical.append(kxtest::Line(5000, 0, 5000, 9000, AXIS_LINE_VERTICAL));
    Probe::ReviseXPos(r, vertical);
    EXPECT_EQ(vertical[0]->dPos, 3600);
    EXPECT_EQ(vertical[0]->dPos2, 3600);
    EXPECT_EQ(vertical[0]->ptStart, AcGePoint3d(3600, 0, 0));
    EXPECT_EQ(vertical[0]->ptEnd, AcGePoint3d(3600, 9000, 0));
    EXPECT_EQ(vertical[0]->segLine.endPoint(), AcGePoint3d(3600, 9000, 0));
    EXPECT_EQ(vertical[1]->dPos, 5000);
    EXPECT_EQ(vertical[1]->dPos2, 5000);
    EXPECT_EQ(vertical[1]->ptStart, AcGePoint3d(5000, 0, 0));
}

// The merge walks over bubbles and lines sorted along one coordinate.
TEST_F(OrthogonalGrid, MergeWalksGiveBubblesTheirLines) {
    struct Case {
        double at;
        double pos; // after the walk
    };
    // Lines at 10, 3590, 3610 and 7200; radius 400.
    const Case cases[] = {
        {0, 10},      // the nearest line
        {3600, 3610}, // of two equally near, the later
        {5000, 5000}, // none near: its own coordinate
        {7200, 7200}, // the last line
        {9000, 9000}, // past the last line: its own, and the walk ends
        {9500, -1},   // untouched
    };
    for (bool alongX : {true, false}) {
        SCOPED_TRACE(alongX ? "x" : "y");
        CAxisRecognise r;
        kxtest::AxisLists lists;
        KxArray<AxisLineData*>& lines = lists.lines[AXIS_LINE_VERTICAL];
        for (double p : {10.0, 3590.0, 3610.0, 7200.0}) {
            lines.append(alongX ? kxtest::Line(p, 0, p, 9000, AXIS_LINE_VERTICAL)
                                : kxtest::Line(0, p, 9000, p, AXIS_LINE_HORIZONTAL));
            lines.last()->dPos = p;
            lines.last()->dPos2 = p;
        }
        KxArray<CAxisData*>& records = Probe::Records(r);
        for (const Case& c : cases) {
            records.append(alongX ? Record(c.at, 0, L"") : Record(0, c.at, L""));
            records.last()->SetPos(-1, -1);
        }
        Probe::Prepare(r, nullptr, 400);
        KxArray<AxisLineData*> none;
        alongX ? Probe::CombineByX(r, records, none) : Probe::CombineByY(r, records, none);
        for (const CAxisData* record : records)
            EXPECT_EQ(record->GetPos(), -1); // no lines: every bubble untouched
        alongX ? Probe::CombineByX(r, records, lines) : Probe::CombineByY(r, records, lines);
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
            EXPECT_EQ(records[i]->GetPos(), cases[i].pos) << cases[i].at;
    }
}

TEST_F(OrthogonalGrid, SpacingTablesAndTheCornersOfTheGrid) {
    KxArray<CAxisData*> sides[4];
    const auto fill = [](KxArray<CAxisData*>& side, std::vector<double> positions, const wchar_t* names) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            side.append(Record(0, 0, std::wstring(1, names[i]).c_str()));
            side.last()->SetPos(positions[i], positions[i]);
        }
    };
    fill(sides[0], {0, 3600, 7200}, L"123");
    EXPECT_EQ(TableOf(sides[0]),
              (Rows{{L"3600.000000", L"1", L"1", L"2"}, {L"3600.000000", L"1", L"2", L"3"}}));
    EXPECT_EQ(TableOf(sides[2]), Rows{}); // fewer than two axes

    kxtest::ScopedDocument d;
    CDrawAxis drawer;
    AcGePoint3d corner(1, 2, 3);
    EXPECT_FALSE(drawer.GetHorVerMinPoint(corner)); // no lists yet
    // Bays above, but fewer than two depths on either side: nothing.
    fill(sides[1], {-100, 3500}, L"12");
    fill(sides[2], {0}, L"A");
    fill(sides[3], {500}, L"A");
    EXPECT_EQ(drawer.CreateAxis(sides), 0);
    EXPECT_TRUE(kxtest::GridObjects(d.db()).empty());
    ASSERT_TRUE(drawer.GetHorVerMinPoint(corner));
    EXPECT_EQ(corner, AcGePoint3d(-100, 0, 3));
    ASSERT_TRUE(drawer.GetHorVerMaxPoint(corner));
    EXPECT_EQ(corner, AcGePoint3d(7200, 500, 3));
    // Two depths on the right: the grid is built.
    fill(sides[3], {6500}, L"B");
    EXPECT_EQ(drawer.CreateAxis(sides), 5);
    EXPECT_EQ(kxtest::AxisNames(kxtest::GridObjects(d.db())),
              (std::vector<std::wstring>{L"1", L"2", L"3", L"A", L"B"}));
    // Without bays on either side nothing can be placed.
    KxArray<CAxisData*> noBays[4];
    noBays[2].append(sides[2]);
    noBays[3].append(sides[3]);
    EXPECT_EQ(drawer.CreateAxis(noBays), 0);
    EXPECT_FALSE(drawer.GetHorVerMinPoint(corner));
    for (KxArray<CAxisData*>& side : sides)
        side.DeleteAll();
}

AcDbObjectId AddDimStyle(AcDbDatabase* db, const wchar_t* name, double dimtxt) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbDimStyleTableRecord;
    style->setName(name);
    style->setDimtxt(dimtxt);
    style->setDimasz(100);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, style), Acad::eOk);
    style->close();
    table->close();
    return id;
}

// The copy takes the current dimension style and keeps the source's look:
// variables that differ from the current style become overrides.
TEST_F(OrthogonalGrid, ADimensionCopiedIntoTheCurrentStyleLooksTheSame) {
    kxtest::ScopedDocument d;
    d.Layer(L"AXIS_TEXT");
    const AcDbObjectId source = AddDimStyle(d.db(), L"SOURCE", 250);
    const AcDbObjectId current = AddDimStyle(d.db(), L"CURRENT", 500);
    ASSERT_EQ(d.db()->setDimstyle(current), Acad::eOk);
    auto* dim = new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(3600, 0, 0),
                                         AcGePoint3d(3600, -800, 0), L"", source);
    const AcDbObjectId id = d.Add(dim, L"AXIS_TEXT");
    {
        TKxAcDbOpenAcTion<AcDbDimension> open(id, AcDb::kForWrite);
        ASSERT_EQ(open->setDimgap(80), Acad::eOk); // an override of its own
    }
    CDrawAxis drawer;
    std::unique_ptr<AcDbDimension> copy(Probe::CreateDim(drawer, id, d.db()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_EQ(copy->dimensionStyle(), current);
    EXPECT_EQ(copy->dimtxt(), 250);
    EXPECT_EQ(copy->dimgap(), 80);
    EXPECT_EQ(copy->dimasz(), 100);
    TKxAcDbOpenAcTion<AcDbDimension> open(id);
    for (int code : {40, 41, 42, 44, 140, 144, 147, 271})
        EXPECT_EQ(copy->dimVar(code), open->dimVar(code)) << code;
    EXPECT_EQ(Probe::CreateDim(drawer, d.Line(0, 0, 1, 0, L"AXIS_TEXT"), d.db()), nullptr);
    EXPECT_EQ(Probe::CreateDim(drawer, AcDbObjectId(), d.db()), nullptr);
}

} // namespace
