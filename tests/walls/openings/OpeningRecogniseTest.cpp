// Door, window and hole recognition in process, on drawings with walls made
// through the wall model and symbols and labels drawn beside them: uniting
// a door and a window, the jambs, labels of the other kind, corner windows,
// holes, naming by width and the failures the run reports.
#include "db/AcDbDatabase.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/WallModelLib/WallModelExport.h"
#include "tests/walls/openings/OpeningTestSupport.h"
#include "walls/openings/DoorWinRecognise.h"

#include <cmath>
#include <map>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// Fixture that draws walls through the wall model and symbols and labels as plain entities on two
// layers, runs the recogniser on them and reads the openings back from the database as text. Run()
// takes the path with labels and RunBySize() the one without. The expected texts stand in the
// order door, hole, window, not in the order of drawing.
class OpeningDrawing : public WallDocument {
protected:
    void SetUp() override {
        WallDocument::SetUp();
        drawing.Layer(L"门窗");
        drawing.Layer(L"门窗标注");
        // The layers are entered directly, in place of the picks a user would make in the dialog.
        edges.AddToLayer(L"门窗");
        labels.AddToLayer(L"门窗标注");
    }
    AcDbObjectId Wall(double x0, double y0, double x1, double y1, int width = 240) {
        // A width not seen before gives 0, which stands for "no type yet"; each width is thus
        // registered once and later walls of it share the type.
        int& type = wallTypes[width];
        if (type == 0)
            type = project.AddType(302, L"TWQ" + std::to_wstring(width), {},
                                   {{L"宽度", std::to_wstring(width)}});
        AcArray<AcDbObjectId> ids;
        EXPECT_EQ(WallModelExport::CreateWall(AcArray<AcGePoint3d>({AcGePoint3d(x0, y0, 0)}),
                                              AcArray<AcGePoint3d>({AcGePoint3d(x1, y1, 0)}),
                                              AcArray<double>({0.0}), type, ids),
                  1);
        // The failed expectation above does not end the function, so an empty result must not be
        // indexed.
        return ids.isEmpty() ? AcDbObjectId() : ids[0];
    }
    // A door R900 (or r) along +x from the hinge, on the face at y.
    void Door(double x, double y, double r = 900) {
        // Angles are in radians here. The arc's closed tip lies at x + r, so Door(1000, 120)
        // covers 1000 to 1900 of the wall and is expected at its middle, 1450.
        drawing.Arc(x, y, r, 0, kPi / 2, L"门窗");
        drawing.Line(x, y, x, y + r, L"门窗");
    }
    // A window of lines across a wall along x.
    void Window(double x0, double x1, std::vector<double> ys = {-120, 0, 120}) {
        for (double y : ys)
            drawing.Line(x0, y, x1, y, L"门窗");
    }
    void Label(const wchar_t* text, double x, double y) { drawing.Text(x, y, text, L"门窗标注"); }
    void Run(int noHoles = 0) {
        CDoorWinRecognise recogniser;
        // Jambs reach the recogniser apart from the symbols; the list is empty unless a test fills
        // it. The 0 passed below lets unregistered labels count by their identifiers "M" and "C",
        // and 2100 is the height of holes.
        recogniser.SetJambEdges(jambs);
        recogniser.Recognise(labels, edges, sel, 0, L"M", L"C", noHoles, 2100);
    }
    void RunBySize(int doorHeight = 2100, int windowHeight = 1500) {
        CDoorWinRecognise recogniser;
        recogniser.RecogniseNoSymbol(edges, sel, doorHeight, windowHeight);
    }
    Texts Openings() const { return OpeningsOf(drawing.db()); }
    // An empty drawing again (the project keeps its types).
    void Clear() {
        // Walls go as well as symbols. An entity must be open for writing to be erased; one that
        // cannot be opened is passed over.
        for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) == Acad::eOk) {
                entity->erase();
                entity->close();
            }
        }
        // Jambs and messages would otherwise reach the next case. The map of wall types is kept on
        // purpose, because the project keeps the types it refers to.
        jambs.RemoveAll();
        commandLine.Clear();
    }
    // The types of a code as "name widthxheight".
    Texts Types(int code) const {
        // The project's types of all kinds come in one list, so they are filtered by code: 601
        // gives doors, 602 windows and 603 holes in the tests below.
        CArray<CRegMemberInfo::GJInfo> infos;
        CRegMemberInfo::Instance()->GetMCInfoArray(infos);
        Texts out;
        for (const auto& info : infos)
            if (info.m_nComType == code)
                out.push_back(kx::ToUtf8(info.m_strName.GetString()) + " " + Num(info.m_dWidth) + "x" +
                              Num(info.m_dHeight));
        return out;
    }

    CPickUpManage edges{CString()};
    CPickUpManage labels{CString()};
    CRecogniseSelSet sel;
    CArray<CGeEdge> jambs;
    // From wall width to the registered type's number.
    std::map<int, int> wallTypes;
};

TEST_F(OpeningDrawing, WithoutWallsTheRunSaysSoAndMakesNothing) {
    Door(1000, 120);
    Label(L"M1021", 1400, -600);
    Run();
    EXPECT_TRUE(Said(commandLine.Text(), L"\n没有墙的信息,请先识别墙!"));
    RunBySize();
    EXPECT_EQ(Openings(), Texts{});
    // Holes off and no label: the run ends before it looks for walls.
    commandLine.Clear();
    CPickUpManage none{CString()};
    CDoorWinRecognise().Recognise(none, edges, sel, 0, L"M", L"C", 1, 2100);
    EXPECT_EQ(commandLine.Text(), L"");
}

TEST_F(OpeningDrawing, ADoorAndAWindow5ApartAreOneDoorAndNamedByWidthEachTypeOnce) {
    struct Case {
        double gap;
        Texts openings;
        Texts doorTypes, windowTypes;
    };
    // The first door covers 1000 to 1900. With a gap of 5 the window runs from 1905 to 3405, and
    // the two become one door from 1000 to 3405: width 2405, middle 2202.5. With 5.01 they stay
    // apart and the window keeps its 1500 about 2655.01.
    const Case cases[] = {
        {5,
         {"DOOR M2405 (2202.5,0) w=2405 in TWQ240", "DOOR M900 (5450,0) w=900 in TWQ240"},
         {"M2405 2405x2100", "M900 900x2100"},
         {}},
        // The types stay in the project from the first case.
        {5.01,
         {"DOOR M900 (1450,0) w=900 in TWQ240", "DOOR M900 (5450,0) w=900 in TWQ240",
          "WINDOW C1500 (2655.01,0) w=1500 in TWQ240"},
         {"M2405 2405x2100", "M900 900x2100"},
         {"C1500 1500x1500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        Clear();
        Wall(0, 0, 8000, 0);
        Door(1000, 120);
        Door(5000, 120); // a second door of the width: the same type
        Window(1900 + c.gap, 3400 + c.gap);
        RunBySize();
        EXPECT_EQ(Openings(), c.openings);
        EXPECT_EQ(Types(601), c.doorTypes);
        EXPECT_EQ(Types(602), c.windowTypes);
    }
}

TEST_F(OpeningDrawing, AnOpeningBetweenPerpendicularJambsTakesTheirWidthRoundedTo10) {
    struct Case {
        const char* name;
        double x0, x1; // the second jamb's ends at y -120 and 120
        const char* hole;
    };
    // About 12.6 to either side, so the tilted jamb still crosses the axis at 2897 and only its
    // angle rules it out.
    const double tilt = 240 * std::tan(6 * kPi / 180) / 2;
    // The window's lines run from 2010 to 2887, 877 wide. Jambs at 2000 and 2897 are 897 apart,
    // which rounds to 900; where a jamb does not count, the width stays 877, unrounded. The middle
    // is 2448.5 either way, so only the width tells the cases apart.
    const Case cases[] = {
        {"897 apart", 2897, 2897, "HOLE QD900 (2448.5,0) w=900 in TWQ240"},
        {"one tilted by 6 degrees", 2897 - tilt, 2897 + tilt, "HOLE QD877 (2448.5,0) w=877 in TWQ240"},
        {"one 20.5 beyond the extended end", 2917.5, 2917.5, "HOLE QD877 (2448.5,0) w=877 in TWQ240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Wall(0, 0, 8000, 0);
        jambs.RemoveAll();
        // Added after Clear(), which empties the list. Both jambs cross the full thickness of the
        // wall.
        jambs.Add(CGeEdge(AcGePoint3d(2000, -120, 0), AcGePoint3d(2000, 120, 0)));
        jambs.Add(CGeEdge(AcGePoint3d(c.x0, -120, 0), AcGePoint3d(c.x1, 120, 0)));
        Window(2010, 2887);
        Run();
        EXPECT_EQ(Openings(), Texts({c.hole}));
    }
}

TEST_F(OpeningDrawing, LabelsNameTheirOpeningsAndAWindowWithADoorLabelIsADoor) {
    Wall(0, 0, 12000, 0);
    Door(1000, 120);
    // The blank is dropped in the type name: this label and the "M1021" of the next door lead to
    // one type.
    Label(L"M 1021", 1300, -700);
    Door(3000, 120, 1000);
    Label(L"M1021", 3300, -700);
    Window(5000, 6500);
    Label(L"MC1", 5600, -700);
    Window(8000, 9500);
    Label(L"C1518", 8600, -700);
    Label(L"M0921", 8600, -5000); // far from everything
    Window(10000, 11000);         // no label: a hole
    Run();
    EXPECT_EQ(Openings(),
              Texts({"DOOR M1021 (1450,0) w=900 in TWQ240", "DOOR M1021 (3500,0) w=900 in TWQ240",
                     "DOOR MC1 (5750,0) w=1500 in TWQ240", "HOLE QD1000 (10500,0) w=1000 in TWQ240",
                     "WINDOW C1518 (8750,0) w=1500 in TWQ240"}));
    // One type per name, of the first opening's width.
    EXPECT_EQ(Types(601), Texts({"M1021 900x1", "MC1 1500x1"}));
    // The hole has its height from the run, whereas the types made from labels above have a height
    // of 1.
    EXPECT_EQ(Types(603), Texts({"QD1000 1000x2100"}));
}

TEST_F(OpeningDrawing, ARegisteredTypeNamesItsOpeningWhateverItsWidth) {
    // The type is 1800 wide but the window drawn only 1500, from 1000 to 2500. The opening takes
    // the type's width and keeps the symbol's middle, 1750. The label "tc1" finds the type
    // regardless of case.
    project.AddType(604, L"TC1", {}, {{L"宽度", L"1800"}, {L"高度", L"1500"}});
    project.AddType(601, L"FM1", {}, {{L"宽度", L"1200"}, {L"高度", L"2100"}});
    Wall(0, 0, 8000, 0);
    Window(1000, 2500);
    Label(L"tc1", 1500, -600);
    Door(4000, 120);
    Label(L"FM1", 4300, -600);
    // Only registered names count: the identifier labels name nothing.
    Label(L"M1021", 7000, -600);
    Window(6500, 7500);
    CDoorWinRecognise recogniser;
    // The first 1 admits registered names only, the second turns holes off, so the window at 6500
    // becomes neither a window nor a hole.
    recogniser.Recognise(labels, edges, sel, 1, L"M", L"C", 1, 2100);
    EXPECT_EQ(Openings(),
              Texts({"DOOR FM1 (4450,0) w=1200 in TWQ240", "WINDOW TC1 (1750,0) w=1800 in TWQ240"}));
    EXPECT_EQ(Types(601), Texts({"FM1 1200x2100"}));
}

TEST_F(OpeningDrawing, UnlabelledOpeningsOfOneRoundedWidthAreOneHoleTypeOrNothing) {
    // The run without holes must come first: the project keeps its types through Clear(), so a
    // QD900 from the other case would spoil the check that no hole type was made.
    for (const int noHoles : {1, 0}) {
        SCOPED_TRACE(noHoles);
        Clear();
        Wall(0, 0, 8000, 0);
        // The two windows are 899.6 and 900.4 wide. Both round to 900 and share one type, while
        // each keeps its own middle, 1449.8 and 3450.2.
        Window(1000, 1899.6);
        Window(3000, 3900.4);
        Door(5000, 120);
        Label(L"M1", 5400, -600);
        Run(noHoles);
        if (noHoles) {
            EXPECT_EQ(Openings(), Texts({"DOOR M1 (5450,0) w=900 in TWQ240"}));
            EXPECT_EQ(Types(603), Texts{});
        } else {
            EXPECT_EQ(Openings(),
                      Texts({"DOOR M1 (5450,0) w=900 in TWQ240", "HOLE QD900 (1449.8,0) w=900 in TWQ240",
                             "HOLE QD900 (3450.2,0) w=900 in TWQ240"}));
            EXPECT_EQ(Types(603), Texts({"QD900 900x2100"}));
        }
    }
}

TEST_F(OpeningDrawing, TwoWindowsAtACornerOneLabelledAreOneCornerWindow) {
    for (const bool labelled : {true, false}) {
        SCOPED_TRACE(labelled);
        Clear();
        Wall(0, 0, 6000, 0);
        Wall(0, 0, 0, 6000);
        Window(0, 1500, {-120, 120});
        // The same window turned onto the second wall: its lines lie on that wall's two faces and
        // start at the shared corner.
        for (double x : {-120.0, 120.0})
            drawing.Line(x, 0, x, 1500, L"门窗");
        if (labelled)
            Label(L"C2424", -500, -500);
        Run();
        const Texts got = Openings();
        if (labelled) {
            ASSERT_EQ(got.size(), 1u) << ::testing::PrintToString(got);
            // Thirteen characters cover the kind, the name and the blank after it; position and
            // width are not compared.
            EXPECT_EQ(got[0].substr(0, 13), "WINDOW C2424 ");
        } else
            EXPECT_EQ(
                got, Texts({"HOLE QD1500 (0,750) w=1500 in TWQ240", "HOLE QD1500 (750,0) w=1500 in TWQ240"}));
    }
}

TEST_F(OpeningDrawing, ACornerWindowOutlineRunsFromOneEndOverTheCornerToTheOther) {
    // These records stay the test's own and are deleted at its end. The different thicknesses show
    // which wall each value of the outline comes from.
    DoorWinWall* a = WallRecord(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240);
    DoorWinWall* b = WallRecord(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 6000, 0), 200);
    DiffWinCandidate corner;
    corner.m_arrWalls.append(a);
    corner.m_arrWalls.append(b);
    corner.m_arrCurves.append(new AcGeLineSeg3d(AcGePoint3d(20, 0, 0), AcGePoint3d(1500, 0, 0)));
    // Drawn towards the corner, unlike the first curve, and neither reaches it: they stop at 20
    // and 30. The outline must therefore extend both to (0,0) and pick the far ends, 1500 and
    // 1200, whatever their direction.
    corner.m_arrCurves.append(new AcGeLineSeg3d(AcGePoint3d(0, 1200, 0), AcGePoint3d(0, 30, 0)));
    AcArray<AcGePoint2d> points;
    AcArray<double> first, second;
    AcArray<AcDbObjectId> walls;
    ASSERT_TRUE(CDoorWinRecognise::MakeDiffWinOutline(corner, points, first, walls, second));
    Texts at;
    for (const AcGePoint2d& p : points)
        at.push_back(Pt(AcGePoint3d(p.x, p.y, 0)));
    EXPECT_EQ(at, Texts({"(1500,0)", "(0,0)", "(0,1200)"}));
    EXPECT_EQ(first, AcArray<double>({0.0, 0.0}));
    EXPECT_EQ(second, AcArray<double>({240.0, 200.0}));
    // Parallel edges meet in no corner.
    delete corner.m_arrCurves[1];
    corner.m_arrCurves[1] = new AcGeLineSeg3d(AcGePoint3d(0, 500, 0), AcGePoint3d(1500, 500, 0));
    points.removeAll();
    EXPECT_FALSE(CDoorWinRecognise::MakeDiffWinOutline(corner, points, first, walls, second));
    delete a;
    delete b;
}

TEST_F(OpeningDrawing, AWidthThatCannotBeRegisteredLeavesItsOpeningsOutAndSaysSo) {
    // M900 is already a door of another size.
    project.AddType(601, L"M900", RectSection(500, 500));
    Wall(0, 0, 8000, 0);
    Door(1000, 120);
    Door(4000, 120, 1000);
    RunBySize();
    EXPECT_TRUE(Said(commandLine.Text(), L"\n不能注册构件类型: M900 ")) << kx::ToUtf8(commandLine.Text());
    EXPECT_EQ(Openings(), Texts({"DOOR M1000 (4500,0) w=1000 in TWQ240"}));
    // An opening left out for want of a type is reported by the type's name only and is not
    // counted among those the model refused.
    EXPECT_FALSE(Said(commandLine.Text(), L"未能生成"));
}

TEST_F(OpeningDrawing, OpeningsTheModelRefusesAreCountedPerKind) {
    // A registered door type without a width: the model makes no door of it.
    project.AddType(601, L"FM0");
    Wall(0, 0, 8000, 0);
    Door(1000, 120);
    Label(L"FM0", 1300, -600);
    Door(3000, 120);
    Label(L"M1", 3300, -600);
    // The label does name the first door, so the failure comes only when the model is asked to
    // make it; the second door is made all the same.
    Run(1);
    EXPECT_TRUE(Said(commandLine.Text(), L"\n1个门未能生成。")) << kx::ToUtf8(commandLine.Text());
    EXPECT_EQ(Openings(), Texts({"DOOR M1 (3450,0) w=900 in TWQ240"}));
}

TEST_F(OpeningDrawing, ALabelTooLongForATypeNameIsCut) {
    Wall(0, 0, 8000, 0);
    Door(1000, 120);
    // 71 characters; the name expected below keeps the first 64, the "M" and 63 nines.
    const std::wstring name = L"M" + std::wstring(70, L'9');
    Label(name.c_str(), 1300, -600);
    Run(1);
    EXPECT_TRUE(Said(commandLine.Text(), L"过长")) << kx::ToUtf8(commandLine.Text());
    EXPECT_EQ(Openings(), Texts({"DOOR " + kx::ToUtf8(name.substr(0, 64)) + " (1450,0) w=900 in TWQ240"}));
}

TEST_F(OpeningDrawing, ASecondRunOverTheSameSymbolsLeavesOneOpeningEach) {
    Wall(0, 0, 8000, 0);
    Door(1000, 120);
    Label(L"M1021", 1300, -600);
    Window(3000, 4500);
    Label(L"C1518", 3600, -600);
    Window(6000, 7000);
    Run();
    const Texts first = Openings();
    // Guards the comparison below, which two empty results would also pass. The three are the
    // door, the window and a hole from the unlabelled window at 6000.
    EXPECT_EQ(first.size(), 3u);
    // The openings of the first run are now in the drawing beside their symbols; the second run
    // must neither double them nor lose any.
    Run();
    EXPECT_EQ(Openings(), first);
}

} // namespace
} // namespace kxtest::walls
