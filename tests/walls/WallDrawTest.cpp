// Wall types, names and creation: the prefixes of the wall types, the walls
// of one pair's centre, and the three creation paths with their failures.
#include "walls/WallDraw.h"
#include "walls/WallTypeSymbol.h"

#include "tests/walls/WallTestSupport.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

TEST(WallTypeSymbol, EveryTypeOfTheTableHasItsPrefixAndEverythingElseQ) {
    struct Case {
        const wchar_t* name;
        int code;
        const wchar_t* prefix;
    };
    // Names must match exactly: 砼外墙 with a trailing space falls back to Q. The codes 300 and 310
    // lie just outside the two ends of the table's 301 to 309. A row checks the lookup by name and
    // the lookup by code against one prefix.
    const Case cases[] = {
        {L"0墙", 301, L"0Q"},     {L"砼外墙", 302, L"TWQ"},   {L"砼内墙", 303, L"TNQ"},
        {L"砖外墙", 304, L"ZWQ"}, {L"砖内墙", 305, L"ZNQ"},   {L"填充墙", 306, L"TCQ"},
        {L"间壁墙", 307, L"JBQ"}, {L"电梯井墙", 308, L"DTQ"}, {L"幕墙", 309, L"MQ"},
        {L"砌体外墙", 300, L"Q"}, {L"砼外墙 ", 310, L"Q"},    {L"", 0, L"Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.name));
        EXPECT_EQ(CWallTypeSymbol::GetPrefix(CString(c.name)), CString(c.prefix));
        EXPECT_EQ(CWallTypeSymbol::GetPrefix(c.code), CString(c.prefix));
    }
}

// What one pair's centre adds: "(start)-(end) bulge" per wall.
Texts Added(CEquidistantData* pair) {
    WallDrawGroup group;
    const int n = CWallDraw::AddCentre(group, pair);
    Texts out;
    for (int i = 0; i < group.m_arrStart.length(); ++i)
        out.push_back(Pt(group.m_arrStart[i]) + "-" + Pt(group.m_arrEnd[i]) + " " + Num(group.m_arrBulge[i]));
    // The returned count has to match the number of entries added, including 0 for a centre that
    // makes no wall.
    EXPECT_EQ(n, static_cast<int>(out.size()));
    // The pair belongs to this helper, so a test can pass a new one straight into the call; it
    // must not use it afterwards.
    delete pair;
    return out;
}

// The length limit is exclusive: 10 makes no wall, 10.001 does. The bulge is the tangent of a
// quarter of the sweep, so 60 degrees give tan(15) = 0.267949 and a half circle gives tan(45) = 1.
TEST(WallDrawCentre, StraightCentresOfTenOrLessAndArcsBySweepWithTheSignOfTheirTurn) {
    EXPECT_EQ(Added(LinePair(240, 0, 0, 10, 0)), Texts{});
    EXPECT_EQ(Added(LinePair(240, 0, 0, 0, 10.001)), Texts{"(0,0)-(0,10.001) 0"});
    // A quarter turn: tan(pi / 8).
    EXPECT_EQ(Added(ArcPair(240, 0, 0, 1000, 0, 90)), Texts{"(1000,0)-(0,1000) 0.414214"});
    // An arc across the zero direction keeps its whole sweep of 60 degrees.
    EXPECT_EQ(Added(ArcPair(240, 0, 0, 1000, 330, 30)), Texts{"(866.025404,-500)-(866.025404,500) 0.267949"});
    // About -Z the arc runs clockwise in the plan: the bulge is negative.
    auto* clockwise = static_cast<CEquidistantArc*>(ArcPair(240, 0, 0, 1000, 0, 90));
    // With -Z as normal and X as reference, the angle of 90 degrees points along -Y, hence the end
    // at (0,-1000).
    clockwise->m_CenterArc =
        AcGeCircArc3d(AcGePoint3d::kOrigin, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1000, 0, kPi / 2);
    EXPECT_EQ(Added(clockwise), Texts{"(1000,0)-(0,-1000) -0.414214"});
    // A whole circle is two half circles (one wall cannot end where it starts).
    EXPECT_EQ(Added(ArcPair(200, 0, 0, 500, 0, 360)), Texts({"(500,0)-(-500,0) 1", "(-500,0)-(500,0) 1"}));
    WallDrawGroup group;
    EXPECT_EQ(CWallDraw::AddCentre(group, nullptr), 0);
}

// The fixture owns the lists and their pairs. The drawing calls get them by pointer or reference
// and must leave them alive, since TearDown deletes them, before the document itself is taken
// down.
class WallDraw : public WallDocument {
protected:
    void TearDown() override {
        for (KxArray<CEquidistantData*>* list : lists) {
            list->DeleteAll();
            delete list;
        }
        WallDocument::TearDown();
    }
    // The pointer returned stays the fixture's; a test may put it into an array or dereference it
    // but must not delete it.
    KxArray<CEquidistantData*>* List(std::vector<CEquidistantData*> pairs) {
        auto* list = new KxArray<CEquidistantData*>();
        for (CEquidistantData* p : pairs)
            list->append(p);
        lists.push_back(list);
        return list;
    }
    std::vector<KxArray<CEquidistantData*>*> lists;
};

TEST_F(WallDraw, EachParameterRegistersAWallTypePerWidthNamedByPrefixAndWidth) {
    KxArray<WallPairList*> lines, arcs;
    lines.append(List({LinePair(200, 0, 0, 6000, 0), LinePair(240, 0, 3000, 6000, 3000),
                       LinePair(200, 0, 6000, 6000, 6000), LinePair(200, 0, 9000, 5, 9000)}));
    arcs.append(List({ArcPair(240, 0, 0, 3000, 0, 90)}));
    // Two parameters of one type and width: the second finds the first's type.
    lines.append(List({LinePair(200, 8000, 0, 8000, 6000)}));
    // Codes, line lists and arc lists share one index per parameter, so a parameter without arcs
    // still needs an empty list here.
    arcs.append(List({}));
    CWallDraw::Draw(AcArray<int>({302, 302}), lines, arcs);
    EXPECT_EQ(WallTypes(), Texts({"TWQ200 302 200", "TWQ240 302 240"}));
    // The 200 wide centre from (0,9000) to (5,9000) is missing because its length of 5 is below
    // the limit of 10. The arc of the first parameter gets its type by its own width of 240.
    EXPECT_EQ(Walls(), Texts({"TWQ200 200 (0,0)-(6000,0)", "TWQ200 200 (0,6000)-(6000,6000)",
                              "TWQ200 200 (8000,0)-(8000,6000)", "TWQ240 240 (0,3000)-(6000,3000)",
                              "TWQ240 240 (3000,0)-(0,3000) b=0.414214"}));
    EXPECT_EQ(commandLine.Text(), L"");
}

TEST_F(WallDraw, ACodeOutsideTheTableGivesTheNameQAndEveryPathSaysWhenItsWallsWereNotMade) {
    // The wall model makes no wall of an arc tighter than half its width.
    auto tight = [] { return ArcPair(240, 0, 0, 100, 0, 90); };
    KxArray<WallPairList*> lines, arcs;
    lines.append(List({}));
    arcs.append(List({tight()}));
    CWallDraw::Draw(AcArray<int>({305}), lines, arcs);
    CWallDraw::DrawByType(305, *List({tight()}));
    CWallDraw::DrawByName(305, L"Q7", *List({tight()}));
    // Three calls leave two types: DrawByType finds the ZNQ240 that Draw registered. The types
    // stay in the catalogue although no wall was made from them.
    const Texts types = WallTypes();
    ASSERT_EQ(types, Texts({"ZNQ240 305 240", "Q7 305 240"}));
    EXPECT_EQ(Walls(), Texts{});
    // Indices 0 and 1 rely on the order of the types asserted just above. An id is part of the
    // message, so znq is expected twice, for Draw and for DrawByType, and q7 once.
    const int znq = project.store().Components(project.store().CurrentFloor(), 305)[0].id;
    const int q7 = project.store().Components(project.store().CurrentFloor(), 305)[1].id;
    CString want;
    want.Format(L"\n生成墙出错，ComID=%d\n生成墙出错，ComID=%d\n生成墙出错，ComID=%d", znq, znq, q7);
    EXPECT_EQ(commandLine.Text(), std::wstring(want.GetString()));

    // The catalogue takes a wall type of any code; the wall model only 301 to 309.
    commandLine.Clear();
    CWallDraw::DrawByType(999, *List({LinePair(200, 0, 0, 6000, 0)}));
    const auto other = project.store().Components(project.store().CurrentFloor(), 999);
    ASSERT_EQ(other.size(), 1u);
    // 999 is not in the prefix table, so the name is the fallback Q followed by the width of 200.
    EXPECT_EQ(other[0].name, L"Q200");
    want.Format(L"\n生成墙出错，ComID=%d", other[0].id);
    EXPECT_EQ(commandLine.Text(), std::wstring(want.GetString()));
}

TEST_F(WallDraw, ByTypeGroupsByWidthAndByNameTakesTheFirstPairsWidthForAll) {
    CWallDraw::DrawByType(303, *List({LinePair(240, 0, 0, 6000, 0), LinePair(200, 0, 3000, 6000, 3000),
                                      LinePair(240, 0, 6000, 6000, 6000)}));
    // The first pair is 200 wide, so the second is drawn 200 wide too although its own width is
    // 240.
    CWallDraw::DrawByName(302, L"Q1",
                          *List({LinePair(200, 0, 9000, 6000, 9000), LinePair(240, 0, 12000, 6000, 12000)}));
    // An empty list has no first pair to take a width from; Q2 is registered nowhere and no wall
    // is made.
    CWallDraw::DrawByName(302, L"Q2", *List({}));
    EXPECT_EQ(WallTypes(), Texts({"Q1 302 200", "TNQ240 303 240", "TNQ200 303 200"}));
    // The texts stand in character order, not in the order of drawing: (0,12000) comes before
    // (0,9000).
    EXPECT_EQ(Walls(), Texts({"Q1 200 (0,12000)-(6000,12000)", "Q1 200 (0,9000)-(6000,9000)",
                              "TNQ200 200 (0,3000)-(6000,3000)", "TNQ240 240 (0,0)-(6000,0)",
                              "TNQ240 240 (0,6000)-(6000,6000)"}));
}

TEST_F(WallDraw, ANameHeldByATypeOfAnotherWidthRegistersNothingAndSaysSo) {
    // Q1 is held with a width of 300 while the pair below needs 240. The call neither draws with
    // the existing type nor changes it; it writes the message and makes no wall.
    project.AddType(302, L"Q1", {}, {{L"宽度", L"300"}});
    CWallDraw::DrawByName(302, L"Q1", *List({LinePair(240, 0, 0, 6000, 0)}));
    KxArray<WallPairList*> lines, arcs;
    // The name that prefix and width give for a 120 wide wall of code 305, held here by a type 100
    // wide.
    project.AddType(305, L"ZNQ120", {}, {{L"宽度", L"100"}});
    lines.append(List({LinePair(120, 0, 3000, 6000, 3000), LinePair(120, 0, 6000, 6000, 6000)}));
    arcs.append(List({}));
    CWallDraw::Draw(AcArray<int>({305}), lines, arcs);
    EXPECT_EQ(Walls(), Texts{});
    // Each pair of a width that could not be registered tries again.
    EXPECT_EQ(commandLine.Text(), L"\n注册墙出错，墙名称为:Q1, 类型:302"
                                  L"\n注册墙出错，墙名称为:ZNQ120, 类型:305"
                                  L"\n注册墙出错，墙名称为:ZNQ120, 类型:305");
}

TEST_F(WallDraw, TheUnusedZeroWallCheckSpeaksOnlyForPairs) {
    // Two empty lists pass in silence. One pair in the second list is enough for false and the
    // message, and the single message expected below shows that the first call wrote nothing.
    EXPECT_TRUE(CWallDraw::CheckZeroWalls(*List({}), *List({})));
    EXPECT_FALSE(CWallDraw::CheckZeroWalls(*List({}), *List({LinePair(200, 0, 0, 6000, 0)})));
    EXPECT_EQ(commandLine.Text(), L"\n绘制0墙出错:不能取得0墙ID!");
}

} // namespace
} // namespace kxtest::walls
