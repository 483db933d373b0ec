// Axis line gathering: pieces merged and classed by direction, lists sorted
// by position, ends linked where they meet without a corner.

#include "Axis/AxisLineManage.h"
#include "db/AcDbDimension.h"

#include "tests/Axis/AxisTestSupport.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using kxtest::AxisTest;
using kxtest::ScopedDocument;

constexpr double kPi = std::numbers::pi;

class AxisLines : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        drawing = std::make_unique<ScopedDocument>();
        drawing->Layer(L"AXIS");
        drawing->Layer(L"WALL");
    }
    void TearDown() override {
        drawing.reset();
        AxisTest::TearDown();
    }
    // Gathers the "AXIS" layer.
    KxArray<AxisLineData*>* Gather() {
        sel = kxtest::Selection({L"AXIS"});
        manager.Recognise(&sel, nullptr);
        // The result points at the first of kAxisListCount lists held by the manager, to be
        // indexed by the AXIS_LINE_ constants. A later call replaces their contents, so record
        // pointers taken from an earlier one must not be used after it.
        return manager.GetAxisLines();
    }
    int Total() const {
        int n = 0;
        for (int i = 0; i < kAxisListCount; ++i)
            n += manager.GetAxisLines()[i].length();
        return n;
    }

    std::unique_ptr<ScopedDocument> drawing;
    CRecogniseSelSet sel;
    CAxisLineManage manager;
};

TEST_F(AxisLines, PolylineGivesOneRecordPerMergedRunAndArcChainedSmoothly) {
    // Two collinear straight pieces, a bulged piece leaving almost along
    // them and arriving almost upright, then an upright piece.
    drawing->Polyline({{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0.4}, {8000, 2000, 0}, {8000, 5000, 0}}, L"AXIS");
    // This line is not on the gathered layer. Were it taken in, the horizontal list would hold two
    // records instead of one.
    drawing->Line(0, 100, 9000, 100, L"WALL");
    KxArray<AxisLineData*>* lists = Gather();
    EXPECT_TRUE(lists[AXIS_LINE_NONE].isEmpty());
    ASSERT_EQ(lists[AXIS_LINE_HORIZONTAL].length(), 1);
    ASSERT_EQ(lists[AXIS_LINE_VERTICAL].length(), 1);
    ASSERT_EQ(lists[AXIS_LINE_ARC].length(), 1);
    EXPECT_TRUE(lists[AXIS_LINE_OBLIQUE].isEmpty());
    const AxisLineData* h = lists[AXIS_LINE_HORIZONTAL][0];
    const AxisLineData* v = lists[AXIS_LINE_VERTICAL][0];
    const AxisLineData* a = lists[AXIS_LINE_ARC][0];
    EXPECT_NEAR(std::fabs(h->ptEnd.x - h->ptStart.x), 6000, 1e-6);
    EXPECT_DOUBLE_EQ(h->dPos, h->ptStart.y);
    // The position is the coordinate that stays constant along the line: y for a horizontal one, x
    // for a vertical one. For an arc it is the x of the centre.
    EXPECT_DOUBLE_EQ(v->dPos, 8000);
    EXPECT_NEAR(a->dPos, a->arc.center().x, 1e-9);
    EXPECT_EQ(h->segOrg.startPoint(), h->ptOrgStart);
    EXPECT_EQ(a->arcOrg.radius(), a->arc.radius());
    // Gathered records carry no correction yet and belong to no axis.
    EXPECT_EQ(h->nAdjusted + h->nBaseLine + h->nGroup + h->nOrder + h->nIntPos + h->nFixed, 0);
    EXPECT_EQ(h->pAxis, nullptr);
    // Line, arc and line chained end to end, each link mutual.
    const AxisLineData* hToArc = h->pStartLink == a ? h->pStartLink : h->pEndLink;
    EXPECT_EQ(hToArc, a);
    EXPECT_TRUE(a->pStartLink == h || a->pEndLink == h);
    EXPECT_TRUE(a->pStartLink == v || a->pEndLink == v);
    EXPECT_TRUE(v->pStartLink == a || v->pEndLink == a);
}

TEST_F(AxisLines, OverlappingCollinearLinesBecomeOneSpanningBoth) {
    drawing->Line(0, 0, 3000, 0, L"AXIS");
    // This one runs right to left and shares 2000 to 3000 with the first. The ends are checked by
    // least and greatest x, since the direction of the merged record is left open.
    drawing->Line(6000, 0, 2000, 0, L"AXIS");
    KxArray<AxisLineData*>* lists = Gather();
    ASSERT_EQ(Total(), 1);
    ASSERT_EQ(lists[AXIS_LINE_HORIZONTAL].length(), 1);
    const AxisLineData* h = lists[AXIS_LINE_HORIZONTAL][0];
    EXPECT_NEAR(std::min(h->ptStart.x, h->ptEnd.x), 0, 1e-9);
    EXPECT_NEAR(std::max(h->ptStart.x, h->ptEnd.x), 6000, 1e-9);
}

// Two pieces meeting at one point: whether they are linked.
TEST_F(AxisLines, EndsLinkOnlyWithoutACorner) {
    struct Case {
        const char* what;
        std::function<void(ScopedDocument&)> draw;
        bool linked;
    };
    // Draws a piece along x and a second that leaves its end at the given angle. The angle is
    // captured by value because the returned function is called after this one has ended. The
    // cases of 79 and 81 degrees close in on the limit for two lines from both sides.
    const auto turn = [](double degrees) {
        return [degrees](ScopedDocument& d) {
            d.Line(0, 0, 1000, 0, L"AXIS");
            const double a = degrees * kPi / 180;
            d.Line(1000, 0, 1000 + 1000 * std::cos(a), 1000 * std::sin(a), L"AXIS");
        };
    };
    const std::vector<Case> cases = {
        {"a line and the arc it is tangent to",
         [](ScopedDocument& d) {
             d.Line(0, 0, 1000, 0, L"AXIS");
             d.Arc(1000, 1000, 1000, -kPi / 2, 0, L"AXIS");
         },
         true},
        {"two arcs meeting at a right angle",
         [](ScopedDocument& d) {
             // These arcs share both ends, (1000, 0) and (0, 1000), and stand at right angles at
             // each. They link all the same, but the expected count is that of one mutual link,
             // not of two.
             d.Arc(0, 0, 1000, 0, kPi / 2, L"AXIS");
             d.Arc(1000, 1000, 1000, kPi, 1.5 * kPi, L"AXIS");
         },
         true},
        {"a horizontal and a vertical line", turn(90), false},
        {"a turn of 79 degrees", turn(79), true},
        {"a turn of 81 degrees", turn(81), false},
        {"ends that differ only in z",
         [](ScopedDocument& d) {
             d.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)), L"AXIS");
             // The slope of 300 in 1000, about 17 degrees, keeps the two from being collinear, as
             // such pieces would be merged and the total would be 1.
             d.Add(new AcDbLine(AcGePoint3d(1000, 0, 50), AcGePoint3d(2000, 300, 50)), L"AXIS");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once and will run TearDown once more after the body,
        // so each case tears down first and sets up again. That gives it an empty drawing and
        // keeps the calls paired.
        TearDown();
        SetUp();
        c.draw(*drawing);
        Gather();
        ASSERT_EQ(Total(), 2);
        int links = 0;
        for (int i = 0; i < kAxisListCount; ++i)
            for (const AxisLineData* line : manager.GetAxisLines()[i])
                links += (line->pStartLink ? 1 : 0) + (line->pEndLink ? 1 : 0);
        // A mutual link is seen from both records, so one joint counts as 2.
        EXPECT_EQ(links, c.linked ? 2 : 0);
    }
}

// Of two later pieces at the same end, the first in sequence takes the end;
// the second finds that end taken and stays unlinked.
TEST_F(AxisLines, FirstLaterRecordTakesAnEnd) {
    drawing->Line(0, 0, 1000, 0, L"AXIS");
    drawing->Line(1000, 0, 2000, 300, L"AXIS");
    drawing->Line(1000, 0, 2000, -300, L"AXIS");
    KxArray<AxisLineData*>* lists = Gather();
    ASSERT_EQ(lists[AXIS_LINE_HORIZONTAL].length(), 1);
    ASSERT_EQ(lists[AXIS_LINE_OBLIQUE].length(), 2);
    const AxisLineData* h = lists[AXIS_LINE_HORIZONTAL][0];
    const AxisLineData* first = lists[AXIS_LINE_OBLIQUE][0];
    const AxisLineData* second = lists[AXIS_LINE_OBLIQUE][1];
    EXPECT_EQ(h->pEndLink, first);
    EXPECT_EQ(first->pStartLink, h);
    // Both oblique pieces leave at about 17 degrees, so no corner keeps this one apart: its start
    // meets two ends that are already linked to each other.
    EXPECT_EQ(second->pStartLink, nullptr);
    EXPECT_EQ(second->pEndLink, nullptr);
}

TEST_F(AxisLines, SortByPositionKeepsTheSelectionSortOrder) {
    KxArray<AxisLineData*> lines;
    // With positions 1, 1, 0 a selection sort swaps the first entry with the last, which leaves
    // the equal pair reversed. A stable sort would keep firstOne ahead of secondOne and fail here.
    for (double pos : {1.0, 1.0, 0.0}) {
        lines.append(new AxisLineData);
        lines.last()->dPos = pos;
    }
    AxisLineData* firstOne = lines[0];
    AxisLineData* secondOne = lines[1];
    CAxisLineManage::SortByPos(lines);
    EXPECT_EQ(lines[0]->dPos, 0.0);
    EXPECT_EQ(lines[1], secondOne);
    EXPECT_EQ(lines[2], firstOne);
    lines.DeleteAll();
}

TEST_F(AxisLines, EmptyLayerGivesEmptyListsAndARunReplacesTheLast) {
    Gather();
    EXPECT_EQ(Total(), 0);
    drawing->Line(0, 0, 0, 5000, L"AXIS");
    drawing->Line(3000, 0, 3000, 5000, L"AXIS");
    Gather();
    EXPECT_EQ(Total(), 2);
    Gather();
    EXPECT_EQ(Total(), 2);
    EXPECT_EQ(manager.GetAxisLines()[AXIS_LINE_VERTICAL][0]->dPos, 0);
    EXPECT_EQ(manager.GetAxisLines()[AXIS_LINE_VERTICAL][1]->dPos, 3000);
}

// The id form breaks up what it is given (a grid drawn inside a block),
// skipping dimensions.
TEST_F(AxisLines, IdListIsBrokenUpAndDimensionsSkipped) {
    const AcDbObjectId block = drawing->Block(L"GRID");
    drawing->Line(0, 0, 4000, 3000, L"AXIS", block);
    drawing->Line(0, 1000, 0, 6000, L"AXIS", block);
    const AcDbObjectId ref = drawing->Insert(block, 100, 200, L"AXIS");
    const AcDbObjectId dim =
        drawing->Add(new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0),
                                              AcGePoint3d(3000, -800, 0)),
                     L"AXIS");
    AcArray<AcDbObjectId> ids;
    ids.append(ref);
    ids.append(dim);
    manager.Recognise(ids);
    const KxArray<AxisLineData*>* lists = manager.GetAxisLines();
    ASSERT_EQ(Total(), 2);
    ASSERT_EQ(lists[AXIS_LINE_OBLIQUE].length(), 1);
    ASSERT_EQ(lists[AXIS_LINE_VERTICAL].length(), 1);
    // The insertion at (100, 200) shifts the block's contents, so the vertical line at x 0 lands
    // on 100, and so does the start of the oblique one.
    EXPECT_NEAR(lists[AXIS_LINE_OBLIQUE][0]->dPos, 100, 1e-9);
    EXPECT_NEAR(lists[AXIS_LINE_VERTICAL][0]->dPos, 100, 1e-9);
}

} // namespace
