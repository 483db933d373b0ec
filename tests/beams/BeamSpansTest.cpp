// Beams after their labels are fitted: the joining of their ends, the
// validity test, and the division into spans at the columns, walls and
// crossing beams of the drawing.
#include "beams/GirderMultiSection.h"
#include "beams/GirderRecognise.h"

#include "beams/GirderSymbolFit.h"
#include "beams/GirderSymbolManage.h"
#include "gateway/DataAccess.h"
#include "services/PickUpManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/beams/BeamRecords.h"
#include "tests/support/Members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using kxtest::beams::At;
using kxtest::beams::kOriginX;
using kxtest::beams::kOriginY;

using kxtest::beams::Records;

// A point in the plan's own coordinates. The helpers below subtract the plan's origin from model
// points before comparing, so the cases can use small round figures.
struct Pt {
    double x, y;
};
// Compares x and y separately, each to within 1e-3, and leaves z out of the test.
bool Near(const AcGePoint3d& p, Pt q) {
    return std::fabs(p.x - kOriginX - q.x) < 1e-3 && std::fabs(p.y - kOriginY - q.y) < 1e-3;
}
// Rounds to whole units, so two points less than a unit apart may print alike. Use Near where a
// small shift matters and this for messages and lists.
std::string Str(const AcGePoint3d& p) {
    return std::to_string(std::lround(p.x - kOriginX)) + "," + std::to_string(std::lround(p.y - kOriginY));
}
// A centre from its lower (then left) end, whichever way it runs.
std::string Str(const AcGeLineSeg3d& c) {
    AcGePoint3d a = c.startPoint(), b = c.endPoint();
    // The end with the smaller x goes first. Only when both x agree to 1e-6 does y decide, so a
    // vertical centre does not flip on rounding noise. A centre drawn from 6000,0 to 0,0 prints as
    // "0,0-6000,0".
    if (b.x < a.x - 1e-6 || (std::fabs(b.x - a.x) <= 1e-6 && b.y < a.y))
        std::swap(a, b);
    return Str(a) + "-" + Str(b);
}

// The object owns the column outlines and wall curves it read: a copy would
// delete them twice.
static_assert(!std::is_copy_constructible_v<CGirderMultiSection>);
static_assert(!std::is_copy_assignable_v<CGirderMultiSection>);

// Each case puts two beams through the adjustment with a reach of 500 and checks all four ends, so
// an end that should have stayed still is caught as well as one that should have moved.
TEST(BeamEnds, ReachTheNearestCrossingOrAreCutBackToOne) {
    struct Case {
        const char* name;
        Pt a0, a1;
        // Only the first beam's width varies; the second is made 300 wide in each case.
        int widthA;
        Pt b0, b1;
        Pt movedA0, movedA1, movedB0, movedB1;
    };
    // The pairs of cases bracket the limits. A gap of 400 is closed and one of 600 is not, with
    // the reach at 500; an overrun of 100 is cut and one of 200 is kept for a 300 wide beam. In
    // the corner case neither beam touches the other at first, so the meeting point 0,0 has to
    // come from both lines extended by 150.
    const Case cases[] = {
        {"a stem 400 short of the beam it meets reaches its centre",
         {3000, -3000},
         {3000, -400},
         250,
         {0, 0},
         {6000, 0},
         {3000, -3000},
         {3000, 0},
         {0, 0},
         {6000, 0}},
        {"600 short it stays",
         {3000, -3000},
         {3000, -600},
         250,
         {0, 0},
         {6000, 0},
         {3000, -3000},
         {3000, -600},
         {0, 0},
         {6000, 0}},
        {"a 300 beam running 100 past a crossing beam is cut back to it",
         {0, 0},
         {3100, 0},
         300,
         {3000, -3000},
         {3000, 3000},
         {0, 0},
         {3000, 0},
         {3000, -3000},
         {3000, 3000}},
        {"200 past it is not",
         {0, 0},
         {3200, 0},
         300,
         {3000, -3000},
         {3000, 3000},
         {0, 0},
         {3200, 0},
         {3000, -3000},
         {3000, 3000}},
        {"two beams short of a corner both reach it",
         {150, 0},
         {6000, 0},
         300,
         {0, 150},
         {0, 6000},
         {0, 0},
         {6000, 0},
         {0, 0},
         {0, 6000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records r;
        GirderData* a = r.Beam(c.a0.x, c.a0.y, c.a1.x, c.a1.y, c.widthA);
        GirderData* b = r.Beam(c.b0.x, c.b0.y, c.b1.x, c.b1.y, 300);
        CGirderRecognise::AdjustAllGirderCenterPoint(r.beams, 500);
        const AcGeLineSeg3d &ca = a->m_pLine->m_CenterLine, &cb = b->m_pLine->m_CenterLine;
        // Start is compared with start and end with end, so an adjustment that reversed a centre
        // would fail here even if the line covered the same ground.
        EXPECT_TRUE(Near(ca.startPoint(), c.movedA0) && Near(ca.endPoint(), c.movedA1))
            << Str(ca.startPoint()) << " " << Str(ca.endPoint());
        EXPECT_TRUE(Near(cb.startPoint(), c.movedB0) && Near(cb.endPoint(), c.movedB1))
            << Str(cb.startPoint()) << " " << Str(cb.endPoint());
    }
}

// TestValid both filters the list and fills in name, type and size, so a case first checks whether
// the beam is still listed and only then its fields.
TEST(BeamValidity, ShortBeamsGoLabelledOnesTakeTheirLabelOthersBecomeStarL) {
    struct Case {
        const char* name;
        double length;
        // The distance between the two edge lines, which the label's width is compared with or
        // replaced by.
        int pairWidth;
        // A width of 0 is still a label, one that gives only a height; only a negative width means
        // that no label is attached.
        int labelWidth, labelHeight; // -1: no label
        int mode;
        bool kept;
        // The trailing underscore sets the expected beam name apart from the title of the case.
        // For a beam that is dropped, this and the fields after it are not read.
        const wchar_t* name_;
        int type, width, height;
        bool valid;
    };
    // At 300 wide the shortest length kept is 450. In mode 0 the label may differ from the pair by
    // 9 (309 against 300) but not by 10. With a label width of 0 the pair's 250 is used, giving
    // 250 by 500.
    const Case cases[] = {
        {"449 long at 300 wide is too short", 449, 300, -1, 0, 1, false, L"", 0, 0, 0, false},
        {"450 long is kept", 450, 300, -1, 0, 1, true, L"*L300", 102, 300, 0, false},
        {"a labelled beam takes its label", 6000, 300, 300, 600, 1, true, L"KL300X600", 101, 300, 600, true},
        {"a label without width takes the pair's", 6000, 250, 0, 500, 1, true, L"KL300X600", 101, 250, 500,
         true},
        {"mode 0: a label 300 on a 309 pair is valid", 6000, 309, 300, 600, 0, true, L"KL300X600", 101, 300,
         600, true},
        {"mode 0: on a 310 pair it is not", 6000, 310, 300, 600, 0, true, L"KL300X600", 101, 300, 600, false},
        {"mode 0: a label without height is not", 6000, 300, 300, 0, 0, true, L"KL300X600", 101, 300, 0,
         false},
        {"mode 1: an unlabelled 250 beam is *L250 for review", 6000, 250, -1, 0, 1, true, L"*L250", 102, 250,
         0, false},
        {"a width list's mode: valid beams of that type", 6000, 250, -1, 0, 102, true, L"*L250", 102, 250, 0,
         true},
    };
    // One object serves all the cases; the beams, lines and labels are made afresh for each, so no
    // result depends on the case before.
    CGirderRecognise recognise;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records r;
        GirderData* beam = r.Beam(0, 0, c.length, 0, c.pairWidth);
        if (c.labelWidth >= 0)
            r.Label(beam, 0, 500, L"KL300X600", c.labelWidth, c.labelHeight);
        recognise.TestValid(r.beams, c.mode);
        // Has to stop the test on a mismatch: when the beam has been removed, the pointer taken
        // above must not be read any more.
        ASSERT_EQ(r.beams.length(), c.kept ? 1 : 0);
        if (!c.kept) {
            r.lines.DeleteAll(); // the beam went with its record
            continue;
        }
        EXPECT_EQ(beam->m_strName, CString(c.name_));
        EXPECT_EQ(beam->m_nType, c.type);
        EXPECT_EQ(beam->m_nWidth, c.width);
        EXPECT_EQ(beam->m_nHeight, c.height);
        EXPECT_EQ(beam->m_bValid, c.valid);
    }
}

// CalSegPos works on segment numbers alone, so the rules for sharing out segments are tested here
// without a drawing.
TEST(BeamSpans, EachLabelTakesTheSegmentsUpToItsSupports) {
    // N a name label, S a section label, . no label; * a support after the segment.
    struct Case {
        const char* name;
        // One character for each segment, from the start of the beam. Labels, supports and ends
        // must have the same length, since position i in all three speaks of segment i.
        const char* labels;
        const char* supports;
        // At a label's position, the number of the last segment it covers; -1 where there is no
        // label. In the first case the label stands at segment 1 and covers up to segment 3.
        std::vector<int> ends;
    };
    // For "S..N" with ".*.*" the section label at 0 stops at the support after segment 1, and the
    // name label takes 2 and 3. For "N..S" with "**.*" the last support before the section label
    // follows segment 1, so the first span ends there. For "N...N" with "***.." the supports
    // follow 0, 1 and 2, and the middle one gives 1.
    const Case cases[] = {
        {"one label takes the whole beam", ".N..", "****", {-1, 3, -1, -1}},
        {"no label, no span", "...", "***", {-1, -1, -1}},
        {"neighbouring labels take their own segments", "NSN", "***", {0, 1, 2}},
        {"a section label ends at the first support after it", "S..N", ".*.*", {1, -1, -1, 3}},
        {"... or at itself without one", "S..N", "...*", {0, -1, -1, 3}},
        {"the span before a section label ends at the last support before it",
         "N..S",
         "**.*",
         {1, -1, -1, 3}},
        {"... or next to it without one", "N..S", "...*", {2, -1, -1, 3}},
        {"two names share three supports at the middle one", "N...N", "***..", {1, -1, -1, -1, 4}},
        {"... two at the second", "N..N", "*.**", {2, -1, -1, 3}},
        {"... none at the middle segment", "N...N", "....*", {2, -1, -1, -1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records r;
        KxArray<GirderSymbol*> labels;
        std::vector<char> supports;
        // A dot still appends a null entry, which keeps the label positions in step with the
        // segments.
        for (const char* l = c.labels; *l; ++l)
            labels.append(*l == '.' ? nullptr : r.Label(nullptr, 0, 0, L"KL1", 300, 600, *l == 'S'));
        for (const char* s = c.supports; *s; ++s)
            supports.push_back(*s == '*');
        AcArray<int> ends;
        CGirderMultiSection::CalSegPos(ends, supports, labels);
        EXPECT_EQ(std::vector<int>(ends.begin(), ends.end()), c.ends);
    }
}

// A drawing whose columns and walls are model entities of its project.
class SpanDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        kxtest::beams::AddPlanLayers(drawing);
        types = kxtest::beams::RegisterPlanTypes();
        // Tests draw columns and walls with these codes, so a zero code ends the test before
        // anything is drawn.
        ASSERT_TRUE(types.column && types.wall);
    }
    // Runs before the fixture's members are destroyed, so the data access is released while the
    // project and the drawing still exist.
    void TearDown() override { CDataAccess::Release(); }

    // The project is declared first so that it is made before the drawing and destroyed after it.
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    kxtest::beams::PlanTypes types;
};

// The division points of the beam as "x:support" from the plan's origin.
std::vector<std::string> Divisions(KxArray<GirderData*>& beams, GirderData* beam,
                                   CGirderMultiSection& spans) {
    // The records are handed over to this function, which frees them at the end; the result holds
    // only strings and keeps nothing of them.
    KxArray<CGirderMultiSection::DivideLineData*> records;
    spans.GetDivideLineDatas(beams, -1, records);
    std::vector<std::string> out;
    for (const CGirderMultiSection::DivideLineData* record : records) {
        // The call returns records for the beams of the whole list, so those of the other beams
        // are passed over.
        if (record->m_pData != beam)
            continue;
        // Points and support flags run in parallel, one flag to a point. Only x is printed, which
        // is enough for beams that lie along the x axis.
        for (int i = 0; i < record->m_arrPts.length(); ++i)
            out.push_back(std::to_string(std::lround(record->m_arrPts[i].x - kOriginX)) + ":" +
                          (record->m_arrSupports[i] ? "S" : "-"));
    }
    records.DeleteAll();
    return out;
}

// Every beam as "name type width x height from-to", its span from the plan's origin.
std::vector<std::string> Spans(const KxArray<GirderData*>& beams) {
    std::vector<std::string> out;
    for (const GirderData* b : beams) {
        const AcGeLineSeg3d& c = b->m_pLine->m_CenterLine;
        // The marks are added only for the unusual state: a valid beam with its own name label has
        // none.
        out.push_back(kx::ToUtf8(b->m_strName.GetString()) + " " + std::to_string(b->m_nType) + " " +
                      std::to_string(b->m_nWidth) + "x" + std::to_string(b->m_nHeight) + " " + Str(c) +
                      (b->m_bValid ? "" : " invalid") + (b->m_bSectionOnly ? " section-only" : ""));
    }
    // Sorting makes the expected lists independent of the order in which dividing adds beams.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(SpanDrawing, SupportsAreColumnsWallsAndFrameBeamsAndTheEndRulesHold) {
    Records r;
    // Columns near both ends and in the middle; a crossing beam through the
    // middle column; a wall across at 14 degrees and one at 16.
    for (double x : {200.0, 4500.0, 8800.0})
        kxtest::Column(types.column, At(x, 0), 500);
    // Half the rise of each wall over a run of 2000: about 249 for 14 degrees and 287 for 16. The
    // limit for a crossing to count lies between the two.
    const double t14 = std::tan(14 * std::numbers::pi / 180) * 1000,
                 t16 = std::tan(16 * std::numbers::pi / 180) * 1000;
    kxtest::Wall(types.wall, At(2000 - 1000, -t14), At(2000 + 1000, t14));
    // Drawn from right to left, unlike the first wall, so the angle has to be judged without
    // regard to the wall's direction.
    kxtest::Wall(types.wall, At(7000 + 1000, t16), At(7000 - 1000, -t16));
    GirderData* beam = r.Beam(0, 0, 9000, 0, 300);
    r.Label(beam, 2000, 500, L"KL1", 300, 600);
    r.Label(beam, 6000, 500, L"KL2", 300, 700);
    GirderData* crossing = r.Beam(4500, -3000, 4500, 3000, 300);
    r.Label(crossing, 4800, 2000, L"KL9", 300, 600);
    CGirderMultiSection spans;
    // Near the start: dropped; near the end: the end itself; the column that
    // holds the crossing gives no second point; the wall at 14 degrees none.
    EXPECT_EQ(Divisions(r.beams, beam, spans), (std::vector<std::string>{"4500:S", "7000:S", "9000:S"}));
    // Not a frame beam: a division but no support, unless it crosses in a column.
    crossing->m_pLink->m_nType = 102;
    // The result is unchanged because the middle column still supports the beam at 4500, whatever
    // the type of the crossing beam.
    EXPECT_EQ(Divisions(r.beams, beam, spans), (std::vector<std::string>{"4500:S", "7000:S", "9000:S"}));
    for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
        AcDbEntity* e = nullptr;
        // Opened for write because erasing needs it. Each entity opened must also be closed,
        // including those that are not columns and are left alone.
        if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
            if (CKxAcPole::cast(e))
                e->erase();
            e->close();
        }
    }
    // A new object is needed: the first one already holds the outlines of the columns just erased.
    CGirderMultiSection noColumns;
    // Without the column, 4500 remains a division only. The point at 9000 is still a support
    // although its column is gone too, so the beam's end counts by itself.
    EXPECT_EQ(Divisions(r.beams, beam, noColumns), (std::vector<std::string>{"4500:-", "7000:S", "9000:S"}));
}

TEST_F(SpanDrawing, ASectionLabelTakesTheSpanAfterTheLastSupportAsANewBeam) {
    for (double x : {3000.0, 6000.0})
        kxtest::Column(types.column, At(x, 0), 500);
    // The columns above stay for both rounds, while the beam and labels are made again because
    // dividing changes them. With -1 the width difference is not held against the beam; with 10 it
    // is.
    for (int tolerance : {-1, 10}) {
        SCOPED_TRACE(tolerance);
        Records r;
        GirderData* beam = r.Beam(0, 0, 9000, 0, 300);
        r.Label(beam, 1500, 500, L"KL1", 300, 600);
        r.Label(beam, 7500, 500, L"*L250*500", 250, 500, true, 102);
        // The name is set by hand because TestValid, which would take it from the label, is not
        // run here.
        beam->m_strName = L"KL1";
        CGirderMultiSection spans;
        spans.DivideWithSection(r.beams, 1500, tolerance);
        // The pair is 300 wide: the section label's 250 is 50 off.
        const char* invalid = tolerance < 0 ? "" : " invalid";
        // The columns at 3000 and 6000 make three segments. The section label stands in the last,
        // so KL1 keeps 0 to 6000. The new beam takes its size from the section label but its name
        // and type from the divided beam, not "*L250*500" and 102.
        EXPECT_EQ(Spans(r.beams), (std::vector<std::string>{std::string("KL1 101 250x500 6000,0-9000,0") +
                                                                invalid + " section-only",
                                                            "KL1 101 300x600 0,0-6000,0"}));
    }
}

// The beam plan (tests/fixtures/beams) up to its spans, as "VQSBL" runs it.
class PlanSpans : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops here if the fixture did not load; the steps below all read from it.
        ASSERT_TRUE(drawing.db());
        edges.AddToLayer(kxtest::beams::kEdgeLayer);
        labelLayers.AddToLayer(kxtest::beams::kLabelLayer);
        CRecogniseSelSet selection;
        recognise.SearchPairs(edges, &selection, 1000, 1200, 100, run.lines, run.arcs);
        CStringArray layers;
        layers.Add(kxtest::beams::kLabelLayer);
        // The same selection served the edges just before, so it has to be switched to the label
        // layer before the labels are read.
        selection.SetSelLayers(&layers);
        CGirderSymbolManage::Recognise(run.labels, &selection);
        // No identifier table is used here. Each label is made a frame beam's and named by its
        // size, so 300 by 600 becomes "KL300X600"; this has to be done before the fit and the
        // validity test use the labels.
        for (GirderSymbol* label : run.labels) {
            label->m_nType = 101;
            label->m_strName.Format(L"KL%dX%d", label->m_nWidth, label->m_nHeight);
        }
        // Needs the labels and the edge pairs found above, and fills the list of beams that the
        // next two steps work on.
        CGirderSymbolFit::Fit(run.beams, run.labels, run.lines, run.arcs, recognise.GetLabelDist());
        // Comes before the validity test, so that length is judged on the joined centres and not
        // on the raw ones.
        CGirderRecognise::AdjustAllGirderCenterPoint(run.beams, recognise.GetExtendLen());
        recognise.TestValid(run.beams, 1);
    }
    // The beam whose centre passes through the point.
    GirderData* At(double x, double y) {
        // Returns the first match within 1 unit. Pick a point away from any crossing, because
        // there two centres pass through it. The global At has to be written in full, as this
        // method hides it.
        for (GirderData* beam : run.beams)
            if (beam->m_pLine && beam->m_pLine->m_CenterLine.isOn(kxtest::beams::At(x, y), AcGeTol(1, 1)))
                return beam;
        return nullptr;
    }

    kxtest::ScopedDocument drawing{kxtest::FixtureDir() / "beams" / "beams.dxf"};
    CPickUpManage edges, labelLayers;
    CGirderRecognise recognise;
    // Declared last and so destroyed first, while the drawing it was read from is still open.
    CGirderRecognise::RunData run;
};

TEST_F(PlanSpans, TheMainBeamIsDividedAtTheWallTheColumnAndTheFrameBeamNotAtTheSlantWall) {
    // The four are the main beam, the two stems and the unlabelled beam, all still undivided.
    ASSERT_EQ(run.beams.length(), 4);
    GirderData* main = At(1000, 0);
    GirderData* stem = At(9000, -2000);
    ASSERT_TRUE(main && stem);
    // All four labels hang on the one undivided beam; dividing it later gives each its own span.
    EXPECT_EQ(main->m_arrSymbols.length(), 4);
    CGirderMultiSection spans;
    // Wall, column, frame beam and the beam's own end. The stem at 10500 stops 600 short of the
    // main beam and therefore gives no point.
    EXPECT_EQ(Divisions(run.beams, main, spans),
              (std::vector<std::string>{"3000:S", "6000:S", "9000:S", "11750:S"}));
    // A crossing beam of another kind divides and supports nothing.
    stem->m_pLink->m_nType = 102;
    // Only the flag at 9000 changes, as no column stands there to support the beam in the stem's
    // place.
    EXPECT_EQ(Divisions(run.beams, main, spans),
              (std::vector<std::string>{"3000:S", "6000:S", "9000:-", "11750:S"}));
}

} // namespace
