// "SBZW" in kxcad as a user runs it: the drawn grid of the axes fixture (far
// from the origin) and of the sample floor converted into the grid model,
// the layers kept for the next run, and the grid copied into the drawings
// of other floors of a project.

#include "dxf/DxfFile.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/Axis/GridModel.h"
#include "tests/support/Drawing.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

using kxtest::GridObject;
using kxtest::Has;
using kxtest::Outcome;

// Where the fixture's grid lies: its point (0, 0) is here.
constexpr double kX0 = 512000.0, kY0 = 3381000.0;

// The conversion of the fixture: a bubble (of axis 2) shows the bubble
// layer, a line (of axis 1) the axis-line layer.
const std::string kPickAndConvert = "SBZW\n"
                                    "click 201\n"
                                    "516000,3379100\n"
                                    "\n"
                                    "click 204\n"
                                    "512000,3385000\n"
                                    "\n";

const std::multiset<std::wstring> kFixtureAxes = {L"1", L"1", L"2", L"2",    L"3", L"4", L"1A",
                                                  L"A", L"B", L"C", L"KXA1", L"E", L"F", L"R1"};

std::multiset<std::wstring> AxisNameSet(const std::vector<GridObject>& grid) {
    const std::vector<std::wstring> names = kxtest::AxisNames(grid);
    return std::multiset<std::wstring>(names.begin(), names.end());
}

// The grid objects of a drawing file.
std::vector<GridObject> GridOf(const fs::path& file) {
    const std::unique_ptr<AcDbDatabase> db = kxtest::ReadDrawing(file);
    return db ? kxtest::GridObjects(db.get()) : std::vector<GridObject>();
}

// The start of the (first) axis line of that name in the drawing.
AcGePoint3d AxisStart(AcDbDatabase* db, const wchar_t* name) {
    for (const GridObject& g : kxtest::GridObjects(db))
        if (g.axis && g.name == name && g.cls == "AcDbLine") {
            kxtest::ReadOpen<AcDbLine> line(g.id);
            return line->startPoint();
        }
    return AcGePoint3d(1e99, 1e99, 0);
}

std::string Ezdxf(const fs::path& file) {
    return kxtest::PythonReport(kxtest::SourceDir() / "tests" / "Axis" / "ezdxf_grid.py", file);
}

class AxisKxcad : public ::testing::Test {
protected:
    void SetUp() override { kx.Copy(kxtest::FixtureDir() / "Axis" / "grid.dxf"); }
    kxtest::Kxcad kx;
};

TEST_F(AxisKxcad, TheFixtureGridBecomesTheGridModelWithItsCentreAtTheOrigin) {
    const Outcome r = kx.Project("proj").SaveTo("out.dxf").Script(
        "grid.dxf", kPickAndConvert + "click 206\nSBZW\nshow\ncancel\n");
    ASSERT_EQ(r.status, 0) << r;
    const std::unique_ptr<AcDbDatabase> db = r.Saved();
    ASSERT_TRUE(db);
    const std::vector<GridObject> grid = kxtest::GridObjects(db.get());
    EXPECT_EQ(AxisNameSet(grid), kFixtureAxes);

    // Axes on "KX_轴网"; bubbles as parts on "KX_轴网Aid", without lead
    // lines; the dimensions between two axes on "KX_轴网dim", the one whose
    // text says 3000 across 3600 in colour 1.
    std::map<std::string, int> kinds;
    for (const GridObject& g : grid) {
        ++kinds[kx::ToUtf8(g.layer) + (g.axis ? " axis " : " part ") + g.cls];
        if (g.cls.find("Dimension") != std::string::npos) {
            EXPECT_EQ(g.colour, g.name == L"2" && g.name2 == L"3" ? 1 : 256) << g;
        }
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"KX_轴网 axis AcDbLine", 13},
                                                 {"KX_轴网 axis AcDbArc", 1},
                                                 {"KX_轴网Aid part AcDbCircle", 12},
                                                 {"KX_轴网Aid part AcDbText", 12},
                                                 {"KX_轴网dim part AcDbRotatedDimension", 6},
                                                 {"KX_轴网dim part AcDbAlignedDimension", 1}}));

    // The first conversion of the project: the crossing of axes 3 and B,
    // the one nearest the middle of the bubbled axes, is at the origin, and
    // the rest of the drawing went with it.
    EXPECT_LT(AxisStart(db.get(), L"3").distanceTo(AcGePoint3d(0, -5700, 0)), 1e-6);
    EXPECT_LT(AxisStart(db.get(), L"B").distanceTo(AcGePoint3d(-8700, 0, 0)), 1e-6);
    bool wallMoved = false;
    for (const AcDbObjectId& id : kxtest::ModelSpaceIds(db.get())) {
        kxtest::ReadOpen<AcDbLine> line(id);
        ACHAR* layer = line ? line->layer() : nullptr;
        if (layer && std::wstring(layer) == L"WALL")
            wallMoved = line->startPoint().distanceTo(AcGePoint3d(-8700, -4200, 0)) < 1e-6;
        if (layer)
            acutDelString(layer);
    }
    EXPECT_TRUE(wallMoved);

    // The second "SBZW" of the run shows the layers picked in the first.
    const std::size_t second = r.out.rfind("对话框 TransAxisDlg (200)");
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_TRUE(Has(r.out.substr(second), "      0   \"AXIS_TEXT\"\n")) << r.out;
    EXPECT_TRUE(Has(r.out.substr(second), "      0   \"AXIS\"\n")) << r.out;
    EXPECT_TRUE(
        Has(kxtest::ReadFile(kx.Folder() / "proj" / "PublicGJ.ini"),
            "[ZHZW_0]\nTcxxType=Text\nTcxxString=AXIS_TEXT\n[ZHZW_1]\nTcxxType=Line\nTcxxString=AXIS"));

    // An independent reader finds the same grid.
    const std::string theirs = Ezdxf(r.saved);
    EXPECT_TRUE(theirs.ends_with("read\n")) << theirs;
    EXPECT_TRUE(
        Has(theirs, "KX_轴网 LINE 13\nKX_轴网Aid CIRCLE 12\nKX_轴网Aid TEXT 12\nKX_轴网dim DIMENSION 7\n"))
        << theirs;
    EXPECT_TRUE(Has(theirs, "axis KXA1\naxis R1\n")) << theirs;
}

// A new run in the same project reads the layers back from "PublicGJ.ini"
// and, the project having its grid, moves nothing.
TEST_F(AxisKxcad, ALaterRunReadsTheLayersBackAndMovesNothing) {
    ASSERT_EQ(
        kx.Project("proj").SaveTo("first.dxf").Script("grid.dxf", kPickAndConvert + "click 206\n").status, 0);
    const Outcome r = kx.SaveTo("second.dxf").Script("grid.dxf", "SBZW\nshow\nclick 206\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "      0   \"AXIS_TEXT\"\n")) << r.out;
    const std::unique_ptr<AcDbDatabase> db = r.Saved();
    ASSERT_TRUE(db);
    EXPECT_EQ(AxisNameSet(kxtest::GridObjects(db.get())), kFixtureAxes);
    EXPECT_LT(AxisStart(db.get(), L"3").distanceTo(AcGePoint3d(kX0 + 7200, kY0 - 1500, 0)), 1e-6);
}

// The sample floor with the shipped script: its grid holds the origin, so
// it stays where it is; a clean drawing for an independent reader.
TEST_F(AxisKxcad, TheSampleScriptConvertsTheSampleGridWhereItIs) {
    kx.Copy(kxtest::SourceDir() / "samples" / "sample_floor.dxf");
    const Outcome r = kx.Project("proj").SaveTo("out.dxf").Script(
        "sample_floor.dxf", kxtest::ReadFile(kxtest::SourceDir() / "samples" / "sample_floor.scr"));
    ASSERT_EQ(r.status, 0) << r;
    const std::unique_ptr<AcDbDatabase> db = r.Saved();
    ASSERT_TRUE(db);
    const std::vector<GridObject> grid = kxtest::GridObjects(db.get());
    EXPECT_EQ(AxisNameSet(grid),
              (std::multiset<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"A", L"B", L"C", L"D"}));
    EXPECT_EQ(
        std::count_if(grid.begin(), grid.end(), [](const GridObject& g) { return g.layer == L"KX_轴网dim"; }),
        9);
    EXPECT_LT(AxisStart(db.get(), L"1").distanceTo(AcGePoint3d(0, -1500, 0)), 1e-6);
    const std::string theirs =
        kxtest::PythonReport(kxtest::SourceDir() / "tests" / "host" / "dxf" / "ezdxf_check.py", r.saved);
    EXPECT_TRUE(theirs.ends_with("ok\n")) << theirs;
}

// A project of three floors: the grid converted on floor 1 goes to floors
// 2 and 3, each of which holds one copy of it, also after a second
// conversion; a floor drawing that was there is kept as ".bak".
TEST_F(AxisKxcad, TheGridGoesToTheChosenFloorsOnceEach) {
    const fs::path project = kx.Folder() / "proj";
    std::vector<int> floors;
    {
        std::wstring message;
        ASSERT_TRUE(kx::suite::OpenProject(project, message)) << kx::ToUtf8(message);
        floors = kxtest::RegisterFloors({L"1", L"2", L"3"});
        kx::suite::CloseProject();
    }
    ASSERT_EQ(floors, (std::vector<int>{1, 2, 3}));
    // Floor 2 has a drawing of its own already.
    {
        kxtest::Drawing floor2;
        floor2.Layer(L"WALL");
        floor2.Line(0, 0, 6000, 0, L"WALL");
        ASSERT_TRUE(floor2.Save(project / "floor_2.dxf"));
    }
    const std::string chooseAndConvert = "click 208\n"
                                         "check 351 \"2\" on\n"
                                         "check 351 \"3\" on\n"
                                         "ok\n"
                                         "click 206\n";
    const Outcome first =
        kx.Project("proj").SaveTo("first.dxf").Script("grid.dxf", kPickAndConvert + chooseAndConvert);
    ASSERT_EQ(first.status, 0) << first;
    EXPECT_TRUE(fs::exists(project / "floor_2.bak"));
    EXPECT_FALSE(fs::exists(project / "floor_3.bak"));
    EXPECT_FALSE(fs::exists(project / "floor_1.dxf")); // the current floor is the drawing itself

    kx.Copy(kxtest::FixtureDir() / "Axis" / "grid.dxf");
    const Outcome second = kx.SaveTo("second.dxf").Script("grid.dxf", "SBZW\n" + chooseAndConvert);
    ASSERT_EQ(second.status, 0) << second;
    for (const char* file : {"floor_2.dxf", "floor_3.dxf"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(AxisNameSet(GridOf(project / file)), kFixtureAxes);
        const std::string theirs = Ezdxf(project / file);
        EXPECT_TRUE(Has(theirs, "KX_轴网 LINE 13\n")) << theirs;
    }
    EXPECT_TRUE(fs::exists(project / "floor_3.bak"));
    // Floor 2 keeps its own wall beside the grid.
    const std::unique_ptr<AcDbDatabase> floor2 = kxtest::ReadDrawing(project / "floor_2.dxf");
    ASSERT_TRUE(floor2);
    EXPECT_EQ(kxtest::ModelSpaceIds(floor2.get()).size(), GridOf(project / "floor_2.dxf").size() + 1);
}

} // namespace
