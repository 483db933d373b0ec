// The wall recognition driver on drawings built here: parameters whose type
// is unknown, colour filters, widths that are no widths, the merge distance,
// walls named by their labels, existing walls the new ones align to, and
// the edge lines it hands on.
#include "walls/WallRecManage.h"

#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"
#include "suite/WallModelLib/WallModelExport.h"
#include "tests/walls/WallTestSupport.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// Holds one manager for the whole test, so a test that runs twice also sees what the first run
// left in the manager, the drawing and the project.
class WallRecManage : public WallDocument {
protected:
    void SetUp() override {
        WallDocument::SetUp();
        drawing.Layer(L"墙");
        drawing.Layer(L"墙标注");
        // Neither a wall layer nor the label layer in these tests; what is drawn on it must be
        // ignored.
        drawing.Layer(L"文字");
    }
    void TearDown() override {
        params.DeleteAll();
        WallDocument::TearDown();
    }

    // A horizontal wall of the width, its edges of the colour (0: by layer).
    void HorizontalWall(double x0, double x1, double y, double width, int colour = 0) {
        // The faces lie half the width from y: a wall of 120 at y = 3000 gets edges at 2940 and
        // 3060, and is expected back with its centre at 3000.
        for (const double face : {y - width / 2, y + width / 2}) {
            auto* edge = new AcDbLine(AcGePoint3d(x0, face, 0), AcGePoint3d(x1, face, 0));
            edge->setLayer(L"墙");
            if (colour)
                edge->setColorIndex(static_cast<Adesk::UInt16>(colour));
            AddToModelSpace(*drawing.db(), edge);
        }
    }
    void VerticalWall(double x, double y0, double y1, double width) {
        drawing.Line(x - width / 2, y0, x - width / 2, y1, L"墙");
        drawing.Line(x + width / 2, y0, x + width / 2, y1, L"墙");
    }
    AcDbObjectId Label(double x, double y, const wchar_t* text, const wchar_t* layer = L"墙标注") {
        return drawing.Add(new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId(), 300.0), layer);
    }
    // Clears the walls between rounds, as a run takes those already there into account and Walls()
    // would list them again. Edges and labels stay, so the next round starts from the same
    // drawing. Each object opened is closed, erased or not.
    void EraseWalls() {
        for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
            AcDbObject* object = nullptr;
            if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk)
                continue;
            if (CKxAcWall::cast(object))
                object->erase();
            object->close();
        }
    }
    // Selects by layer alone. Run takes the set by pointer, so the tests keep it in a local
    // variable for as long as they run.
    CRecogniseSelSet Labels() const {
        CRecogniseSelSet names;
        CStringArray layers;
        layers.Add(L"墙标注");
        names.SetSelLayers(&layers);
        return names;
    }

    // One run with the parameters, returning the edges it handed out.
    CArray<CGeEdge> Run(int merge = 1000, const CRecogniseSelSet* names = nullptr,
                        const wchar_t* identifier = L"Q") {
        // Starts with one dummy edge, so a count of 1 afterwards means that the run left the array
        // alone, while a wall with two faces gives 2 and not 3.
        CArray<CGeEdge> edges;
        edges.Add(
            CGeEdge(AcGePoint3d(-1, -1, 0), AcGePoint3d(-2, -2, 0))); // replaced by a run that finds walls
        manager.DoTrans(params, range, nullptr, 0, merge, edges, names, identifier);
        return edges;
    }

    WallParamArray params;
    CRecogniseSelSet range;
    CWallRecManage manager;
};

// The unknown type has a proper pair of edges 240 apart on a layer of its own, so only the failed
// type lookup can keep that wall out.
TEST_F(WallRecManage, AParameterOfAnUnknownTypeIsNamedAndSkippedAndTheOthersGoOn) {
    drawing.Layer(L"石");
    drawing.Line(0, -120, 6000, -120, L"石");
    drawing.Line(0, 120, 6000, 120, L"石");
    HorizontalWall(0, 6000, 3000, 120);
    params.append(Param(L"石墙", {L"石"}, {L"240"}));
    params.append(Param(L"砖内墙", {L"墙"}, {L"120"}));
    const CArray<CGeEdge> edges = Run();
    EXPECT_EQ(commandLine.Text(), L"\n不能取得墙 石墙 的类型ID");
    EXPECT_EQ(Walls(), Texts{"ZNQ120 120 (0,3000)-(6000,3000)"});
    // A parameter that does not run gathers no edges.
    EXPECT_EQ(edges.GetSize(), 2);
    // One entry for each parameter, 0 for the skipped one. The other is 9 above the 120 asked for,
    // the same 9 that m_dWidthTol holds.
    EXPECT_EQ(manager.GetMaxWidths(), std::vector<double>({0.0, 129.0}));
}

// Calls the grouping step directly, which hands back pairs and draws nothing. Both parameters ask
// for the same layer and width, so a pair filed under the wrong index would show at once.
TEST_F(WallRecManage, TheTypeCodesStayParallelToTheParametersWithZeroForAnUnknownType) {
    HorizontalWall(0, 6000, 0, 240);
    params.append(Param(L"石墙", {L"墙"}, {L"240"}));
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    WallPairArrays lines, arcs;
    AcArray<int> codes;
    CArray<CGeEdge> edges;
    EXPECT_EQ(manager.DoTransGroups(lines, arcs, codes, edges, params, range, 1000), 1);
    EXPECT_EQ(codes, AcArray<int>({0, 302}));
    // Stops the test here if a list is missing, since the next lines index both.
    ASSERT_EQ(lines.length(), 2);
    EXPECT_EQ(lines[0]->length(), 0);
    EXPECT_EQ(CentresOf(*lines[1]), Texts{"240 (0,0)-(6000,0)"});
    // The caller owns both levels: the records within each list go first, then the lists. The
    // other way round, the records could no longer be reached.
    for (WallPairArrays* lists : {&lines, &arcs}) {
        for (KxArray<CEquidistantData*>* list : *lists)
            list->DeleteAll();
        lists->DeleteAll();
    }
    EXPECT_EQ(Walls(), Texts{});
}

// The third wall has no colour of its own and appears only when the filter is empty. The order of
// the colours in the filter does not matter, as the walls are compared sorted.
TEST_F(WallRecManage, ColoursSelectTheEdgesOfTheirColoursOnly) {
    HorizontalWall(0, 6000, 0, 240, 1);
    HorizontalWall(0, 6000, 3000, 240, 3);
    HorizontalWall(0, 6000, 6000, 240);
    struct Case {
        std::vector<const wchar_t*> colours;
        Texts walls;
    };
    const Case cases[] = {
        {{L"1"}, {"TWQ240 240 (0,0)-(6000,0)"}},
        {{L"3", L"1"}, {"TWQ240 240 (0,0)-(6000,0)", "TWQ240 240 (0,3000)-(6000,3000)"}},
        {{},
         {"TWQ240 240 (0,0)-(6000,0)", "TWQ240 240 (0,3000)-(6000,3000)", "TWQ240 240 (0,6000)-(6000,6000)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours.size());
        // The parameter is built anew each round; otherwise those of earlier rounds would run
        // again with their own colours.
        params.DeleteAll();
        params.append(Param(L"砼外墙", {L"墙"}, {L"240"}, c.colours));
        EraseWalls();
        Run();
        EXPECT_EQ(Walls(), c.walls);
    }
}

TEST_F(WallRecManage, WidthsOfZeroOrLessOrNoNumberAreLeftOut) {
    // Coincident duplicate edges lie 0 apart.
    HorizontalWall(0, 6000, 0, 240);
    drawing.Line(0, -120, 6000, -120, L"墙");
    // Two lines on the same spot, drawn in opposite directions: they would pair up as a wall if
    // the width 0 were let through.
    drawing.Line(0, 3000, 6000, 3000, L"墙");
    drawing.Line(6000, 3000, 0, 3000, L"墙");
    params.append(Param(L"砼外墙", {L"墙"}, {L"0", L"-5", L"abc", L"240"}));
    Run();
    EXPECT_EQ(Walls(), Texts{"TWQ240 240 (0,0)-(6000,0)"});
    EXPECT_EQ(WallTypes(), Texts{"TWQ240 302 240"});

    // With no width left, nothing is found: nothing is registered and the edges stay.
    params.DeleteAll();
    // The second run has nothing to look for. The one edge left is the dummy put in by Run, the
    // type list is that of the first run, and the widths are those of this run, not the last.
    params.append(Param(L"砖内墙", {L"墙"}, {L"0"}));
    const CArray<CGeEdge> edges = Run();
    EXPECT_EQ(edges.GetSize(), 1);
    EXPECT_EQ(WallTypes(), Texts{"TWQ240 302 240"});
    EXPECT_EQ(manager.GetMaxWidths(), std::vector<double>({0.0}));
}

TEST_F(WallRecManage, AMergeDistanceBelowOneCountsAsOne) {
    HorizontalWall(0, 6000, 0, 240);
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    for (const int merge : {0, -20, 1, 1000}) {
        SCOPED_TRACE(merge);
        // A value no round expects, so a distance that the run failed to set cannot pass by being
        // left over from the round before.
        manager.m_dExtendLen = manager.m_dUniteMaxLen = manager.m_dPillarLen = 77;
        Run(merge);
        // Gives 1 for 0, -20 and 1, and 1000 for 1000; all three lengths follow the one distance.
        const double m = std::max(merge, 1);
        EXPECT_EQ(manager.m_dExtendLen, m);
        EXPECT_EQ(manager.m_dUniteMaxLen, m);
        EXPECT_EQ(manager.m_dPillarLen, m);
    }
    // The tolerances of the file otherwise, the unused one kept.
    EXPECT_EQ(manager.m_dUniteLineTol, 5);
    EXPECT_EQ(manager.m_dDistScaleTol, 1.5);
    EXPECT_EQ(manager.m_dWidthTol, 9);
}

// The arcs are 240 apart and do become a wall, which the count of two walls at the end shows.
// Their absence from the edges is thus a matter of what is handed on, not of what is recognised.
TEST_F(WallRecManage, TheEdgeLinesOfEveryParameterAreHandedOnAndArcsAreNot) {
    HorizontalWall(0, 6000, 0, 240);
    drawing.Arc(0, 0, 3000, 0.5, 1.5, L"墙");
    drawing.Arc(0, 0, 3240, 0.5, 1.5, L"墙");
    drawing.Line(0, 9000, 6000, 9000, L"文字"); // another layer
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    const CArray<CGeEdge> edges = Run();
    ASSERT_EQ(edges.GetSize(), 2);
    for (INT_PTR i = 0; i < edges.GetSize(); ++i) {
        EXPECT_FALSE(edges[i].IsArc());
        EXPECT_EQ(edges[i].GetPointBegin().x, 0.0);
        EXPECT_EQ(edges[i].GetPointEnd().x, 6000.0);
    }
    EXPECT_EQ(Walls().size(), 2u);
}

TEST_F(WallRecManage, NewPiecesAlignOntoAWallTheDrawingAlreadyHolds) {
    const int type = project.AddType(302, L"TWQ240", {}, {{L"宽度", L"240"}});
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(WallModelExport::CreateWall(AcArray<AcGePoint3d>({AcGePoint3d(-6000, 0, 0)}),
                                          AcArray<AcGePoint3d>({AcGePoint3d(0, 0, 0)}),
                                          AcArray<double>({0.0}), type, ids),
              1);
    // Drawn 1.2 off the line of the existing wall. The new wall is expected on y = 0 with its x
    // range kept, and the old wall must not move.
    HorizontalWall(1000, 7000, 1.2, 240);
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    Run();
    EXPECT_EQ(Walls(), Texts({"TWQ240 240 (-6000,0)-(0,0)", "TWQ240 240 (1000,0)-(7000,0)"}));
}

// The labelled walls take their name from the text but keep the code of their parameter, so Q2 is
// registered under 305 and QA1 under 302. The 200 wall has no label in reach and falls back to
// TWQ200.
TEST_F(WallRecManage, LabelsNameTheirNearestWallAndTheRestGoByTypeAndWidth) {
    HorizontalWall(0, 6000, 0, 240);
    HorizontalWall(0, 6000, 3000, 240);
    HorizontalWall(0, 6000, 6000, 200);
    VerticalWall(9000, 0, 6000, 120);
    params.append(Param(L"砼外墙", {L"墙"}, {L"240", L"200"}));
    params.append(Param(L"砖内墙", {L"墙"}, {L"120"}));
    Label(2000, 300, L"QA1");              // above the first wall
    // Differs from the first label only in case: both walls get the spelling QA1, and a single
    // type is registered for them.
    Label(2000, 3300, L"Qa1");             // one name without regard to case
    Label(9200, 3000, L"Q2");              // beside the 120 wall
    Label(3000, 6000 + 120 + 1200, L"Q3"); // 1,200 above the 200 wall: too far
    Label(3000, 4500, L"外墙240");         // no Q
    Label(3000, 4000, L"Q5", L"文字");     // not on the label layer
    const CRecogniseSelSet names = Labels();
    Run(1000, &names);
    EXPECT_EQ(Walls(), Texts({"Q2 120 (9000,0)-(9000,6000)", "QA1 240 (0,0)-(6000,0)",
                              "QA1 240 (0,3000)-(6000,3000)", "TWQ200 200 (0,6000)-(6000,6000)"}));
    EXPECT_EQ(WallTypes(), Texts({"QA1 302 240", "TWQ200 302 200", "Q2 305 120"}));
}

// WQ2 holds a Q but does not begin with one, so it tells the two forms apart. A second @ changes
// nothing, and an empty identifier names no wall, though labels are passed.
TEST_F(WallRecManage, AnIdentifierNamesByTextsHoldingItAndWithAtByTextsThatBeginWithIt) {
    HorizontalWall(0, 6000, 0, 240);
    HorizontalWall(0, 6000, 3000, 240);
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    Label(2000, 300, L"Q1");
    Label(2000, 3300, L"WQ2");
    const CRecogniseSelSet names = Labels();
    struct Case {
        const wchar_t* identifier;
        Texts walls;
    };
    const Case cases[] = {
        {L"Q", {"Q1 240 (0,0)-(6000,0)", "WQ2 240 (0,3000)-(6000,3000)"}},
        {L"@Q", {"Q1 240 (0,0)-(6000,0)", "TWQ240 240 (0,3000)-(6000,3000)"}},
        {L"@@Q", {"Q1 240 (0,0)-(6000,0)", "TWQ240 240 (0,3000)-(6000,3000)"}},
        {L"", {"TWQ240 240 (0,0)-(6000,0)", "TWQ240 240 (0,3000)-(6000,3000)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.identifier));
        EraseWalls();
        Run(1000, &names, c.identifier);
        EXPECT_EQ(Walls(), c.walls);
    }
}

// The open bracket makes the identifier invalid as a regular expression, even though the label
// contains that very text. The run must report this and still create the wall under its type name.
TEST_F(WallRecManage, AnIdentifierThatMakesNoPatternIsNamedOnceAndNamesNothing) {
    HorizontalWall(0, 6000, 0, 240);
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    Label(2000, 300, L"Q(1");
    const CRecogniseSelSet names = Labels();
    Run(1000, &names, L"Q(");
    EXPECT_EQ(commandLine.Text(), L"\n墙标示符“Q(”无法构成正则表达式，墙未按标注命名。");
    EXPECT_EQ(Walls(), Texts{"TWQ240 240 (0,0)-(6000,0)"});
}

TEST_F(WallRecManage, TheShearWallFormNamesByLabelsInsideItsOwnTransaction) {
    HorizontalWall(0, 6000, 0, 240);
    HorizontalWall(0, 6000, 3000, 240);
    params.append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    Label(2000, 300, L"Q1");
    const CRecogniseSelSet names = Labels();
    CArray<CGeEdge> edges;
    manager.DoTransByName(params, range, &names, L"Q", 10, edges);
    EXPECT_EQ(Walls(), Texts({"Q1 240 (0,0)-(6000,0)", "TWQ240 240 (0,3000)-(6000,3000)"}));
    // Two walls with two faces each; the dummy edge plays no part, as this call does not go
    // through Run.
    EXPECT_EQ(edges.GetSize(), 4);

    // Without labels it is the plain run, its transaction inside the call's.
    HorizontalWall(0, 6000, 9000, 240);
    manager.DoTransByName(params, range, nullptr, L"Q", 10, edges);
    const Texts walls = Walls();
    EXPECT_NE(std::find(walls.begin(), walls.end(), "TWQ240 240 (0,9000)-(6000,9000)"), walls.end());
    // The new wall uses the TWQ240 already registered, so the second run adds no type.
    EXPECT_EQ(WallTypes(), Texts({"Q1 302 240", "TWQ240 302 240"}));
}

} // namespace
} // namespace kxtest::walls
