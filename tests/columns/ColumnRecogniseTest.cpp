// One recognition run on drawings built in code: unlabelled columns, the
// default type, the perimeter and area limits, the snap to tens, overlaps,
// the snap to a corrected grid and identifiers that make no expression.
#include "columns/PillarManage.h"
#include "columns/PillarRecognise.h"
#include "Axis/AxisAdjustSetting.h"
#include "ed/CommandLine.h"
#include "suite/LogicKernelLib/CAreaFinderFast.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/Axis/CorrectedGrid.h"
#include "tests/columns/ColumnTest.h"

#include <numbers>
#include <random>

namespace kxtest::columns {
namespace {

// Draws outlines and labels, runs the whole recognition and reads the columns it made back from
// the drawing. SetUp picks the edge and label layers and fills the rule table, Run passes them on
// with the settings a test varies, and Codes or Names gives what the drawing then holds. Since a
// run adds columns to the drawing, tests that loop over cases open a new document for each. The
// tests outside this fixture call single steps directly: the snap to tens, the overlap removal and
// the snap to the grid, which work on values or on outlines in an array.
class ColumnRun : public ColumnDrawing {
protected:
    void SetUp() override {
        ColumnDrawing::SetUp();
        PickLayers(edges, kEdges);
        PickLayers(labels, kLabels);
        // The order of the rows matters: the first rule that fits a label wins, and tests pick
        // rules by index, such as table[0] for KZ and table[3] for CT.
        for (const auto& row : CPillarManage::kBuiltIn) {
            auto* rule = new SymbolTypeParam();
            rule->nType = row.code;
            rule->strName = row.name;
            rule->strSymbol = row.identifier;
            table.append(rule);
        }
    }
    // Returns the number of columns made. With noLabel 0 an outline without a label is dropped,
    // with 1 it becomes a column named by its shape; a perimeter of -1 sets no limit.
    int Run(int noLabel, const SymbolTypeParam* defaultType = nullptr, int perimeter = -1) {
        CPillarRecognise run;
        return run.Recognise(labels, edges, selection, table, defaultType, noLabel, perimeter, 0);
    }
    std::vector<Column> Made() { return Columns(drawing.db()); }
    // Keyed by name, so two columns of the same name fall into one entry; the count from Run is
    // what tells them apart.
    std::map<std::wstring, int> Codes() {
        std::map<std::wstring, int> codes;
        for (const Column& c : Made())
            codes[c.name] = c.code;
        return codes;
    }

    CPickUpManage labels, edges;
    CRecogniseSelSet selection;
    Owned<SymbolTypeParam> table;
};

TEST_F(ColumnRun, UnlabelledColumnsAreDroppedOrNamedByTheirSize) {
    Rect(0, 0, 400, 600);
    drawing.Circle(3000, 300, 300, kEdges);
    LShape(6000, 0);
    Rect(9000, 0, 500, 500);
    Label(9000, -400, L"KZ1");
    Label(9000, 5000, L"KZ9", L"墙"); // not a label layer
    // The square has a label on the label layer. The rectangle, the circle and the L have none, so
    // with noLabel 0 they make no column.
    EXPECT_EQ(Run(0), 1);
    EXPECT_EQ(Codes(), (std::map<std::wstring, int>{{L"KZ1", 201}}));
}

TEST_F(ColumnRun, WithoutADefaultTypeUnlabelledColumnsAreZ) {
    Rect(0, 0, 400, 600);
    drawing.Circle(3000, 300, 300, kEdges);
    LShape(6000, 0);
    EXPECT_EQ(Run(1), 3);
    // With no default type the prefix is Z and the code 201: a rectangle adds its sides, a circle
    // its radius, and the L is named YXZ without a size.
    EXPECT_EQ(Codes(), (std::map<std::wstring, int>{{L"Z(400×600)", 201}, {L"Z(R300)", 201}, {L"YXZ", 201}}));
}

TEST_F(ColumnRun, TheDefaultTypeNamesAndTypesUnlabelledColumns) {
    Rect(0, 0, 400, 600);
    Rect(3000, 0, 240, 240);
    Label(3000, -400, L"GZ1");
    // A copy of the KZ rule serves as the default type. It names the unlabelled rectangle and
    // leaves the square alone, which keeps GZ1 and 202 from its own label.
    SymbolTypeParam kz = *table[0];
    EXPECT_EQ(Run(1, &kz), 2);
    EXPECT_EQ(Codes(), (std::map<std::wstring, int>{{L"KZ(400×600)", 201}, {L"GZ1", 202}}));
}

TEST_F(ColumnRun, TheDefaultTypesCodeGoesToTheUnlabelledOnes) {
    Rect(0, 0, 400, 600);
    SymbolTypeParam ct = *table[3]; // 504 承台 CT
    EXPECT_EQ(Run(1, &ct), 1);
    // Both prefix and code come from the default type: 504 here, where a run without one gives
    // 201.
    EXPECT_EQ(Codes(), (std::map<std::wstring, int>{{L"CT(400×600)", 504}}));
}

TEST_F(ColumnRun, LabelsTakeTheFirstRuleThatMatches) {
    Rect(0, 0, 400, 400);
    Label(0, -400, L"KZ1");
    Rect(3000, 0, 240, 240);
    Label(3000, -400, L"GZ1");
    Rect(6000, 0, 300, 300);
    Label(6000, -400, L"Z3");
    EXPECT_EQ(Run(0), 3);
    EXPECT_EQ(Codes(), (std::map<std::wstring, int>{{L"KZ1", 201}, {L"GZ1", 202}, {L"Z3", 201}}));
}

TEST_F(ColumnRun, WithoutLabelLayersOrRulesEveryColumnIsUnlabelled) {
    Rect(0, 0, 400, 400);
    Label(0, -400, L"KZ1");
    // Takes the label layer out of the pick, so the text KZ1 is still in the drawing but is no
    // longer read as a label.
    labels.Release();
    labels.DeleteLayer(kLabels);
    // The run that makes nothing comes first, so the drawing holds just the column of the second
    // run when Codes reads it.
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(Run(1), 1);
    EXPECT_EQ(Codes(), (std::map<std::wstring, int>{{L"Z(400×400)", 201}}));
}

TEST_F(ColumnRun, APerimeterLimitDropsLongerOutlines) {
    struct Case {
        int perimeter;
        std::vector<std::wstring> names;
    };
    // The perimeters are 2 x (400 + 600) = 2000 and 2 x (450 + 500) = 1900. A limit of 2000 keeps
    // an outline of exactly 2000, 1999 drops it, and 1000 drops both.
    const Case cases[] = {
        {-1, {L"Z(400×600)", L"Z(450×500)"}},
        {2000, {L"Z(400×600)", L"Z(450×500)"}},
        {1999, {L"Z(450×500)"}},
        {1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perimeter);
        ScopedDocument plan;
        plan.Layer(kEdges);
        plan.Polyline({{0, 0, 0}, {400, 0, 0}, {400, 600, 0}, {0, 600, 0}}, kEdges, true);
        plan.Polyline({{3000, 0, 0}, {3450, 0, 0}, {3450, 500, 0}, {3000, 500, 0}}, kEdges, true);
        CPillarRecognise run;
        run.Recognise(labels, edges, selection, table, nullptr, 1, c.perimeter, 0);
        EXPECT_EQ(Names(Columns(plan.db())), c.names);
    }
}

TEST_F(ColumnRun, TheAreaWindowExcludesItsBounds) {
    Rect(0, 0, 100, 100);      // 10000: the minimum itself
    Rect(1000, 0, 100, 100.1); // just above it
    Rect(2000, 0, 50, 50);
    // 100 x 100.1 = 10010 passes, while 10000 and 2500 do not. The name cannot show which of the
    // first two was kept, as 100.1 snaps to 100; the count shows that one of them went.
    EXPECT_EQ(Run(1), 1);
    EXPECT_EQ(Names(Made()), (std::vector<std::wstring>{L"Z(100×100)"}));
}

TEST_F(ColumnRun, AxisParallelOutlinesSnapToTensFromTheirCorner) {
    // Sides of 398 and 602 become 400 and 600 with the corner left at (3, 7): the tens are counted
    // from the corner, not from the origin.
    Rect(3, 7, 398, 602);
    const double x = 500003.3, y = 3200007.9; // far from the origin
    Rect(x, y, 401, 596);
    EXPECT_EQ(Run(1), 2);
    const auto made = Made();
    ASSERT_EQ(made.size(), 2u);
    for (const Column& c : made) {
        EXPECT_EQ(c.name, L"Z(400×600)");
        // Tells the two columns apart by their position; each is checked against the corner it was
        // drawn with.
        const double x0 = c.x < 1e5 ? 3 : x, y0 = c.x < 1e5 ? 7 : y;
        EXPECT_TRUE(SameCorners(c.outline,
                                {AcGePoint3d(x0, y0, 0), AcGePoint3d(x0 + 400, y0, 0),
                                 AcGePoint3d(x0 + 400, y0 + 600, 0), AcGePoint3d(x0, y0 + 600, 0)},
                                1e-6));
    }
}

TEST(ColumnSnap, TensAreTakenFromTheEndNearerToOne) {
    struct Case {
        double reference, a, b;
        double value;
    };
    // Both ends are measured from the reference, and both get the value found from the nearer end.
    // With 0, 597 and 601 the end at 601 is 1 off and gives 600. With 7, 605 and 613 the distances
    // are 598 and 606; 598 is 2 off, so 600 + 7 = 607. With 7, 611 and 612 the second distance,
    // 605, is half-way and counts as 0 off, so it wins over 604 and gives 610 + 7 = 617. With 14
    // and 16 the tie goes to the first end: 10.
    const Case cases[] = {
        {0, 598, 602, 600}, {0, 597, 601, 600}, {0, 396, 402, 400},   {7, 605, 613, 607},
        {7, 611, 612, 617}, {0, 14, 16, 10},    {100, 100, 100, 100}, {0, 0.4, 3, 0},
    };
    for (const Case& c : cases) {
        // Copies, because SetReviseValue writes its result into both arguments.
        double a = c.a, b = c.b;
        CPillarRecognise::SetReviseValue(c.reference, a, b);
        EXPECT_EQ(a, c.value) << c.reference << " " << c.a << " " << c.b;
        EXPECT_EQ(b, c.value);
    }
    double multiple = 0;
    // The distance to the nearest multiple is returned in units of ten, so 23 is 3 / 10 = 0.3 away
    // from 20; the multiple itself comes back through the second argument.
    EXPECT_NEAR(CPillarRecognise::GetTenTol(23, multiple), 0.3, 1e-12);
    EXPECT_EQ(multiple, 20);
    EXPECT_NEAR(CPillarRecognise::GetTenTol(27, multiple), 0.3, 1e-12);
    EXPECT_EQ(multiple, 30);
    EXPECT_EQ(CPillarRecognise::GetTenTol(25, multiple), 0.0); // half-way: neither is nearer
    EXPECT_TRUE(multiple == 20 || multiple == 30);
}

TEST_F(ColumnRun, AnOutlineInsideAnotherGoesUnlessRunMode7) {
    for (int mode : {0, 7}) {
        SCOPED_TRACE(mode);
        // A new document for each mode, so the columns of the mode 0 run are not counted in the
        // mode 7 run.
        ScopedDocument plan;
        plan.Layer(kEdges);
        plan.Polyline({{0, 0, 0}, {600, 0, 0}, {600, 600, 0}, {0, 600, 0}}, kEdges, true);
        plan.Polyline({{100, 100, 0}, {500, 100, 0}, {500, 500, 0}, {100, 500, 0}}, kEdges, true);
        ASSERT_TRUE(CProjectEnv::SetRunMode(mode));
        CPillarRecognise run;
        run.Recognise(labels, edges, selection, table, nullptr, 1, -1, 0);
        EXPECT_EQ(Names(Columns(plan.db())), mode == 7
                                                 ? (std::vector<std::wstring>{L"Z(400×400)", L"Z(600×600)"})
                                                 : (std::vector<std::wstring>{L"Z(600×600)"}));
    }
    // Back to mode 0, since the setting is not tied to the document and would reach later tests.
    CProjectEnv::SetRunMode(0);
}

TEST(ColumnOverlaps, CrossingOutlinesKeepTheLargerAndDuplicatesOne) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 4>> rects; // x, y, w, h
        std::vector<int> kept;
    };
    // A shared edge is no overlap, so the touching squares both stay. In the row of three the
    // first and second cross with equal areas and the first goes; then the second meets the third
    // in the same way and goes too, which leaves index 2.
    const Case cases[] = {
        {"apart", {{0, 0, 400, 400}, {1000, 0, 400, 400}}, {0, 1}},
        {"touching", {{0, 0, 400, 400}, {400, 0, 400, 400}}, {0, 1}},
        {"crossing, the larger first", {{0, 0, 600, 600}, {500, 500, 400, 400}}, {0}},
        {"crossing, the smaller first", {{500, 500, 400, 400}, {0, 0, 600, 600}}, {1}},
        {"the same outline twice", {{0, 0, 400, 400}, {0, 0, 400, 400}}, {0}},
        {"inside, the smaller first", {{100, 100, 200, 200}, {0, 0, 400, 400}}, {1}},
        // Of two equal ones crossing the earlier goes.
        {"three in a row", {{0, 0, 500, 500}, {400, 0, 500, 500}, {800, 0, 500, 500}}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds plain pointers taken over from MakePolyline with release(). RemoveOverlap deletes
        // the outlines it drops, and DeleteAll at the end frees the rest.
        KxArray<AcDbPolyline*> outlines;
        std::vector<AcDbPolyline*> made;
        for (const auto& [x, y, w, h] : c.rects) {
            outlines.append(
                MakePolyline({{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}}, true).release());
            made.push_back(outlines.last());
        }
        CPillarRecognise::RemoveOverlap(outlines);
        // The pointers in made are only compared here, never followed, because some of their
        // outlines no longer exist.
        std::vector<int> kept;
        for (AcDbPolyline* p : outlines)
            kept.push_back(static_cast<int>(std::find(made.begin(), made.end(), p) - made.begin()));
        EXPECT_EQ(kept, c.kept);
        outlines.DeleteAll();
    }
}

// The overlap removal takes its pairs from an R-tree; what it keeps is what
// a scan of every pair, in order, keeps.
TEST(ColumnOverlaps, TheIndexKeepsWhatAScanOfEveryPairKeeps) {
    // A fixed seed, so repeated runs of one build see the same 250 rectangles.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(0, 8000), size(100, 900);
    KxArray<AcDbPolyline*> outlines;
    for (int k = 0; k < 250; ++k) {
        const double x = at(random), y = at(random), w = size(random), h = size(random);
        outlines.append(
            MakePolyline({{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}}, true).release());
    }
    std::vector<AcDbPolyline*> made(outlines.begin(), outlines.end());

    // The scan: for each outline the later ones, a deleted one leaving the list at once.
    std::vector<AcDbPolyline*> scan = made;
    auto area = [](AcDbPolyline* p) { return std::fabs(AreaOf(p)); };
    for (std::size_t i = 0; i < scan.size(); ++i) {
        for (std::size_t j = i + 1; j < scan.size();) {
            AcDbExtents a, b;
            scan[i]->getGeomExtents(a);
            scan[j]->getGeomExtents(b);
            // Strict comparisons: boxes that merely touch do not overlap, and the pair is passed
            // over.
            const bool overlap = a.minPoint().x < b.maxPoint().x && a.minPoint().y < b.maxPoint().y &&
                                 a.maxPoint().x > b.minPoint().x && a.maxPoint().y > b.minPoint().y;
            if (!overlap) {
                ++j;
                continue;
            }
            AcGePoint3dArray crossings;
            AcGePoint3d firstI, firstJ;
            scan[i]->getPointAt(0, firstI);
            scan[j]->getPointAt(0, firstJ);
            bool dropI = false, dropJ = false;
            // The boxes overlap but the edges do not cross, so one rectangle can only lie inside
            // the other. It is enough to test the first vertex of the smaller one; with equal
            // areas the earlier one is tested.
            if (scan[i]->intersectWith(scan[j], AcDb::kOnBothOperands, crossings) == Acad::eOk &&
                crossings.isEmpty()) {
                if (area(scan[i]) > area(scan[j]))
                    dropJ = CKXGeoOpr::Instance()->IsPtIn(firstJ, scan[i]);
                else
                    dropI = CKXGeoOpr::Instance()->IsPtIn(firstI, scan[j]);
            } else {
                // Reached when the edges meet, or when the intersection call fails. Relation 0
                // keeps both. With 3 the earlier outline goes unless it is the larger; in every
                // other case the later one goes.
                const int relation = CAreaFinderFast::GetAreaRelation(scan[i], scan[j]);
                dropI = relation == 3 && !(area(scan[i]) > area(scan[j]));
                dropJ = relation != 0 && !dropI;
            }
            if (dropI) {
                // The next outline moves into place i, so j starts again at i + 1 to compare the
                // newcomer with all that follow it.
                scan.erase(scan.begin() + static_cast<std::ptrdiff_t>(i));
                j = i + 1;
                continue;
            }
            // After this erase the next outline already stands at j, so j advances only when
            // nothing was dropped.
            if (dropJ)
                scan.erase(scan.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }
    CPillarRecognise::RemoveOverlap(outlines);
    // Compares pointers in order, so the removal must keep the same outlines and also leave them
    // in the same sequence.
    EXPECT_EQ(std::vector<AcDbPolyline*>(outlines.begin(), outlines.end()), scan);
    // Makes sure that some outlines were dropped; with none, the comparison above would show
    // little.
    EXPECT_LT(scan.size(), made.size());
    outlines.DeleteAll(); // the removal deleted the others
}

TEST(ColumnGridSnap, OutlinesMoveWithTheirFirstVertex) {
    KxArray<AcDbPolyline*> outlines;
    outlines.append(
        MakePolyline({{1003, 2004, 0}, {1403, 2004, 0}, {1403, 2404, 0}, {1003, 2404, 0}}, true).release());
    outlines.append(
        MakePolyline({{5000, 5000, 0}, {5400, 5000, 0}, {5400, 5400, 0}, {5000, 5400, 0}}, true).release());
    // A grid corrected to whole thousands, as the correction leaves it, with
    // a reach of 5.
    const CPillarRecognise::AxisSnap snap = [](const AcGePoint3d& p, AcGePoint3d& moved) {
        const AcGePoint3d onGrid(std::round(p.x / 1000) * 1000, std::round(p.y / 1000) * 1000, p.z);
        // The first outline starts at (1003, 2004), sqrt(9 + 16) = 5 from (1000, 2000). That is
        // exactly the reach and still counts, so it moves by (-3, -4). The second starts on the
        // grid, and false means that there is nothing to move.
        if (onGrid.distanceTo(p) > 5 || onGrid.isEqualTo(p))
            return false;
        moved = onGrid;
        return true;
    };
    CPillarRecognise::AdjustByAxis(outlines, snap);
    // All four vertices shift by the same amount as the first, so the square keeps its size of
    // 400.
    EXPECT_TRUE(
        HasVertices(outlines[0], {{1000, 2000, 0}, {1400, 2000, 0}, {1400, 2400, 0}, {1000, 2400, 0}}, 1e-9));
    EXPECT_TRUE(
        HasVertices(outlines[1], {{5000, 5000, 0}, {5400, 5000, 0}, {5400, 5400, 0}, {5000, 5400, 0}}));
    // No corrected grid: nothing moves.
    CPillarRecognise::AdjustByAxis(outlines, CPillarRecognise::AxisSnap());
    // Without a snap argument the grid is looked for in the drawing, as the next test shows; none
    // has been drawn here.
    CPillarRecognise::AdjustByAxis(outlines);
    EXPECT_TRUE(
        HasVertices(outlines[0], {{1000, 2000, 0}, {1400, 2000, 0}, {1400, 2400, 0}, {1000, 2400, 0}}, 1e-9));
    outlines.DeleteAll();
}

// The snap of a corrected grid in the working drawing: rows at y = 0 and
// 6000 and columns at x = 0 and 6000 far from the origin, the second row
// drawn 2 off and the second column 4 off, both corrected. A column drawn
// with its corner 200 inside the moved crossing goes with the crossing; one
// at the base crossing stays; with member snapping off nothing moves.
TEST(ColumnGridSnap, OutlinesFollowTheCorrectedGridOfTheDrawing) {
    const AcGePoint3d o(512000, 3381000, 0);
    // Positions are written relative to o, so the numbers below stay readable while the real
    // coordinates are in the millions.
    const auto at = [&](double x, double y) { return o + AcGeVector3d(x, y, 0); };
    kxtest::ScopedDrawing drawing;
    // The lines are given where the correction leaves them, along with the move that brought them
    // there: -2 in y for the second row and -4 in x for the second column. Before the correction
    // their crossing was at (6004, 6002).
    kxtest::DrawRecordedGrid(
        drawing.db(),
        {kxtest::Unmoved(at(-1500, 0), at(7500, 0), 0, 0, 0, 1),
         kxtest::MovedLine(at(-1500, 6000), at(7500, 6000), AcGeVector3d(0, -2, 0), 0, 1, 6000),
         kxtest::Unmoved(at(0, -1500), at(0, 7500), 1, 0, 0, 1),
         kxtest::MovedLine(at(6000, -1500), at(6000, 7500), AcGeVector3d(-4, 0, 0), 1, 1, 6000)},
        o);
    const auto square = [&](double x, double y) {
        const AcGePoint3d p = at(x, y);
        return MakePolyline(
                   {{p.x, p.y, 0}, {p.x + 400, p.y, 0}, {p.x + 400, p.y + 400, 0}, {p.x, p.y + 400, 0}}, true)
            .release();
    };
    const auto first = [](const AcDbPolyline* outline) {
        AcGePoint3d p;
        outline->getPointAt(0, p);
        return p;
    };
    KxArray<AcDbPolyline*> outlines;
    // Each square of 400 is centred on a crossing: this one on (6004, 6002), the next on the base
    // crossing, whose lines are recorded as unmoved.
    outlines.append(square(6004 - 200, 6002 - 200));
    outlines.append(square(-200, -200));

    // The switched-off case runs first because AdjustByAxis moves outlines in place; the later
    // check needs this one still at (5804, 5802).
    CAxisAdjustSetting::Instance()->SetIsAdjustEnt(false);
    EXPECT_FALSE(CPillarRecognise::CorrectedGridSnap());
    CPillarRecognise::AdjustByAxis(outlines);
    EXPECT_LT(first(outlines[0]).distanceTo(at(5804, 5802)), 1e-9);

    // Switches member snapping on again, and also leaves the shared setting at its defaults for
    // other tests.
    CAxisAdjustSetting::Instance()->Reset();
    ASSERT_TRUE(CPillarRecognise::CorrectedGridSnap());
    CPillarRecognise::AdjustByAxis(outlines);
    // The first vertex takes the move of the crossing, (-4, -2), from (5804, 5802) to (5800,
    // 5800). The tolerance allows for coordinates near 3.4 million, where neighbouring doubles are
    // about 5e-10 apart.
    EXPECT_LT(first(outlines[0]).distanceTo(at(5800, 5800)), 1e-8);
    AcGePoint3d third;
    outlines[0]->getPointAt(2, third);
    EXPECT_LT(third.distanceTo(at(6200, 6200)), 1e-8); // moved whole
    EXPECT_LT(first(outlines[1]).distanceTo(at(-200, -200)), 1e-9);
    outlines.DeleteAll();
}

TEST_F(ColumnRun, AnIdentifierThatMakesNoExpressionIsNamedOnceAndTheOthersWork) {
    // The open bracket has no partner, so the identifier is no valid regular expression. The copy
    // goes in at index 0 and is tried before the good KZ rule, which must still get its turn.
    auto* bad = new SymbolTypeParam(*table[0]);
    bad->strSymbol = L"KZ(";
    table.insertAt(0, bad);
    Rect(0, 0, 400, 400);
    Label(0, -400, L"KZ(1"); // the next rule takes it as "KZ"
    Rect(3000, 0, 240, 240);
    Label(3000, -400, L"GZ1");
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(Run(0), 2);
    // Compared as a whole, so a second message, for instance one for each label, would fail the
    // test.
    EXPECT_EQ(out.Text(), L"\n柱识别符“KZ(”不能构成正则表达式，不按它识别标注。");
    // The column is called KZ and not KZ(1: the name is the part of the label that the good rule
    // matches.
    EXPECT_EQ(Codes(), (std::map<std::wstring, int>{{L"KZ", 201}, {L"GZ1", 202}}));
    // Kept as typed, for the user to mend.
    EXPECT_EQ(table[0]->strSymbol, CString(L"KZ("));
}

} // namespace
} // namespace kxtest::columns
