// Whole drawings gathered and assembled as the grid conversion runs them:
// dimensions and bubbles from the bubble layers, axis lines from the
// bubble and axis-line layers together, then the assembly.

#include "Axis/AxisDimensionManage.h"
#include "Axis/AxisLineManage.h"
#include "Axis/AxisSymbolManage.h"

#include "tests/Axis/AxisTestSupport.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace {

using kxtest::AxisLists;
using kxtest::AxisTest;

namespace fs = std::filesystem;

// The grid fixture lies this far from the origin.
constexpr double kX0 = 512000.0, kY0 = 3381000.0;

class Grid : public AxisTest {
protected:
    void Run(std::initializer_list<const wchar_t*> bubbleLayers,
             std::initializer_list<const wchar_t*> lineLayers) {
        CRecogniseSelSet sel = kxtest::Selection(bubbleLayers);
        CAxisDimensionManage dimensions;
        dimensions.Recognise(g.dims, &sel);
        CAxisSymbolManage symbols;
        symbols.Recognise(g.symbols, &sel, nullptr);
        kxtest::AddLayers(sel, lineLayers);
        CAxisLineManage lines;
        lines.Recognise(&sel, nullptr);
        CAxisCompute::SetTolerance(CRecigniseManage::Instance()->GetTolerance()->GetAxisEqualTol(),
                                   2 * symbols.GetCommonRadius());
        CAxisCompute::Compute(g.axes, lines.GetAxisLines(), g.symbols, g.dims);
        for (int i = 0; i < kAxisListCount; ++i)
            EXPECT_TRUE(lines.GetAxisLines()[i].isEmpty());
    }
    std::vector<std::wstring> Names(int type) const {
        std::vector<std::wstring> out;
        for (const AxisData* a : g.axes[type])
            out.push_back(a->strName.GetString());
        return out;
    }
    static std::wstring SideName(const KxArray<AxisData*>& side) {
        return side.length() == 1 ? side[0]->strName.GetString() : L"?" + std::to_wstring(side.length());
    }

    AxisLists g;
};

TEST_F(Grid, FixtureGivesNamedTiedAxes) {
    kxtest::ScopedDocument drawing(kxtest::FixtureDir() / "Axis" / "grid.dxf");
    ASSERT_TRUE(drawing.db());
    Tolerance()->SetAxisLink(L"-");
    Run({L"AXIS_TEXT"}, {L"AXIS"});

    // Vertical: the four, the auxiliary one named from two texts and the
    // line at axis 2's position; pieces and repeats drawn as one.
    std::multiset<std::wstring> vertical;
    for (const std::wstring& n : Names(AXIS_LINE_VERTICAL))
        vertical.insert(n);
    EXPECT_EQ(vertical, (std::multiset<std::wstring>{L"1", L"2", L"2", L"3", L"4", L"1-A"}));
    EXPECT_EQ(Names(AXIS_LINE_HORIZONTAL), (std::vector<std::wstring>{L"KXA1", L"A", L"B", L"C"}));
    std::multiset<std::wstring> oblique;
    for (const std::wstring& n : Names(AXIS_LINE_OBLIQUE))
        oblique.insert(n);
    EXPECT_EQ(oblique, (std::multiset<std::wstring>{L"1", L"E", L"F"})); // the continuation of axis 1
    EXPECT_EQ(Names(AXIS_LINE_ARC), (std::vector<std::wstring>{L"R1"}));
    EXPECT_EQ(Names(AXIS_LINE_NONE), (std::vector<std::wstring>{L"甲"}));

    // Bubbles sit at the starts: the bottoms of vertical axes, the left
    // ends of horizontal ones (C was drawn from the right).
    for (int type : {AXIS_LINE_HORIZONTAL, AXIS_LINE_VERTICAL, AXIS_LINE_OBLIQUE, AXIS_LINE_ARC}) {
        for (const AxisData* a : g.axes[type]) {
            SCOPED_TRACE(kx::ToUtf8(a->strName.GetString()));
            EXPECT_EQ(a->pEndSymbol, nullptr);
            EXPECT_FALSE(a->bNameConflict);
            const bool bubbled = a->pStartSymbol != nullptr;
            const bool unbubbled =
                a->strName == L"KXA1" || a->bSamePos || (type == AXIS_LINE_OBLIQUE && a->strName == L"1");
            EXPECT_NE(bubbled, unbubbled);
            if (bubbled) {
                EXPECT_LT(a->pStartSymbol->ptCenter.distanceTo(a->pLine->ptStart), 400.5);
            }
        }
    }
    const AxisData* c = g.Named(L"C");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->pLine->ptStart.x, kX0 - 1500, 1e-6);
    const AxisData* same = nullptr;
    for (const AxisData* a : g.axes[AXIS_LINE_VERTICAL])
        if (a->bSamePos)
            same = a;
    ASSERT_TRUE(same);
    EXPECT_NEAR(same->pLine->ptStart.y, kY0 + 14000, 1e-6);
    EXPECT_NEAR(g.Named(L"4")->pLine->dPos, kX0 + 10800, 1e-6);

    // Dimensions: the chain below and the whole length (type 1), the side
    // chain out of its block reference, once (type 2), and the oblique one.
    ASSERT_EQ(g.dims[DIMENSION_ALONG_X].length(), 4);
    ASSERT_EQ(g.dims[DIMENSION_ALONG_Y].length(), 2);
    ASSERT_EQ(g.dims[DIMENSION_OTHER].length(), 1);
    std::map<std::pair<std::wstring, std::wstring>, bool> ties;
    for (int type : {DIMENSION_ALONG_X, DIMENSION_ALONG_Y, DIMENSION_OTHER})
        for (const DimensionData* d : g.dims[type]) {
            ties[{SideName(d->arrAxisA), SideName(d->arrAxisB)}] = d->bValueOk;
            if (type != DIMENSION_OTHER) {
                EXPECT_TRUE(d->bNearStart); // the first points lie at the bubbled ends
            }
        }
    const std::map<std::pair<std::wstring, std::wstring>, bool> expected = {
        {{L"1", L"2"}, true}, {{L"2", L"3"}, false}, {{L"3", L"4"}, true}, {{L"1", L"4"}, true},
        {{L"A", L"B"}, true}, {{L"B", L"C"}, true},  {{L"E", L"F"}, true},
    };
    EXPECT_EQ(ties, expected);
    EXPECT_DOUBLE_EQ(g.dims[DIMENSION_ALONG_X][1]->dValue, 3000); // the text, against 3600 measured
    EXPECT_EQ(g.Named(L"E")->arrDimension.length(), 1);
}

// The sample floor plan: every axis is named after its bubble and every
// bay dimension is tied at both sides.
TEST_F(Grid, SampleDrawingAxesTakeTheirBubblesNames) {
    kxtest::ScopedDocument drawing(kxtest::SourceDir() / "samples" / "sample_floor.dxf");
    ASSERT_TRUE(drawing.db());
    Run({L"AXIS_TEXT", L"PUB_DIM"}, {L"AXIS"});
    EXPECT_EQ(Names(AXIS_LINE_VERTICAL), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5"}));
    EXPECT_EQ(Names(AXIS_LINE_HORIZONTAL), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));
    EXPECT_TRUE(g.axes[AXIS_LINE_NONE].isEmpty());
    int tied = 0;
    for (int type : {DIMENSION_ALONG_X, DIMENSION_ALONG_Y})
        for (const DimensionData* d : g.dims[type]) {
            EXPECT_EQ(d->arrAxisA.length(), 1);
            EXPECT_EQ(d->arrAxisB.length(), 1);
            EXPECT_TRUE(d->bValueOk);
            ++tied;
        }
    EXPECT_EQ(tied, 9);
}

// The feature drawings beside the project: bubble blocks on the axis layer
// with their names as attributes on "AXIS_TEXT", one axis line each way.
// The bubble of the horizontal axis is inserted stretched to half as tall
// again: an ellipse that round is no bubble circle, so that axis is
// numbered.
TEST_F(Grid, FeatureDrawingsGiveNamedAxes) {
    KX_REQUIRE_SHARED();
    const fs::path dir = kxtest::SharedDir() / "drawings" / "features";
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".dxf" || entry.path().filename().string().rfind("features", 0) != 0)
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ResetAxisState();
        kxtest::ScopedDocument drawing(entry.path());
        ASSERT_TRUE(drawing.db());
        Run({L"AXIS", L"AXIS_TEXT"}, {L"AXIS"});
        EXPECT_EQ(Names(AXIS_LINE_VERTICAL), (std::vector<std::wstring>{L"1"}));
        EXPECT_EQ(Names(AXIS_LINE_HORIZONTAL), (std::vector<std::wstring>{L"KXA1"}));
        EXPECT_EQ(Names(AXIS_LINE_NONE), (std::vector<std::wstring>{L"2", L"3"}));
        EXPECT_TRUE(g.axes[AXIS_LINE_OBLIQUE].isEmpty() && g.axes[AXIS_LINE_ARC].isEmpty());
        kx::axis::DeleteLists(g.axes, kAxisListCount);
        g.symbols.DeleteAll();
        kx::axis::DeleteLists(g.dims, kDimensionListCount);
        ++seen;
    }
    EXPECT_GE(seen, 4);
}

} // namespace
