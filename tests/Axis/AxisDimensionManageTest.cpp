// Dimension gathering: the value and its agreement with the measurement,
// types, defining points and extension segments by dimension kind, refused
// kinds, and dimensions inside block references found exactly once.

#include "Axis/AxisDimensionManage.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"

#include "tests/Axis/AxisTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

using kxtest::AxisTest;
using kxtest::ScopedDocument;

constexpr double kPi = std::numbers::pi;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

// Each test collects its results in the lists below, which own their DimensionData records. Every
// Gather or GatherSelection call adds to them, so a test that gathers again for a new case has to
// empty them first.
class Dimensions : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        drawing = std::make_unique<ScopedDocument>(); // the units of the texts are the drawing's
        drawing->Layer(L"AXIS_TEXT");
        drawing->Layer(L"PUB_DIM");
    }
    void TearDown() override {
        // The lists hold bare pointers, so the records are deleted by hand here, while the
        // document is still open.
        kx::axis::DeleteLists(lists, kDimensionListCount);
        // Without this the document would live until the fixture is destroyed, which is after the
        // base class has torn down its own state.
        drawing.reset();
        AxisTest::TearDown();
    }
    // Gathers the dimensions (deleted here) as one list.
    int Gather(std::vector<AcDbDimension*> dims) {
        KxArray<AcDbDimension*> list = kxtest::ArrayOf(dims);
        CAxisDimensionManage manager;
        const int n = manager.Recognise(lists, list);
        // The source dimensions go here while the records in the lists live on, so whatever a test
        // checks afterwards comes from the record alone.
        list.DeleteAll();
        return n;
    }
    int GatherSelection(std::initializer_list<const wchar_t*> layers) {
        CRecogniseSelSet sel = kxtest::Selection(layers);
        CAxisDimensionManage manager;
        return manager.Recognise(lists, &sel);
    }
    int Total() const {
        int n = 0;
        for (const KxArray<DimensionData*>& list : lists)
            n += list.length();
        return n;
    }
    // Checks across all lists that there is exactly one record, so one filed under a wrong type
    // fails too. When the list of the wanted type does not hold exactly one, the result is null,
    // and the caller's ASSERT_TRUE stops the test before it reads through the pointer.
    const DimensionData* Only(int type) const {
        EXPECT_EQ(Total(), 1);
        return lists[type].length() == 1 ? lists[type][0] : nullptr;
    }

    std::unique_ptr<ScopedDocument> drawing;
    KxArray<DimensionData*> lists[kDimensionListCount];
};

TEST_F(Dimensions, ValueComesFromTheTextWhenItReadsAsADistance) {
    struct Case {
        const wchar_t* text;
        double measured;
        double tol;
        double value;
        bool ok;
    };
    // A plain number in the text becomes the value even when it disagrees with the measurement;
    // only the flag tells. Text 3000 over 2990 is 10 off with a tolerance of 1, so the value stays
    // 3000 and ok is false. Text 3001 over 3000 is off by exactly 1 and still passes, so the limit
    // itself is included.
    const Case cases[] = {
        {L"", 3000, 10, 3000, true},      // no text: the measurement
        {L"3000", 2999.6, 1, 3000, true}, // within DefaultTol
        {L"3000", 2990, 1, 3000, false},  // kept, flagged
        {L"<>", 2990, 1, 2990, true},     // the measurement placeholder
        {L"3000mm", 2990, 1, 2990, true}, // no plain distance
        {L" 2990 ", 2990, 1, 2990, true}, // blanks around a number
        {L"3001", 3000, 1, 3001, true},   // at the tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.text));
        // The rows share the fixture's lists; a record left from the row before would make the
        // total in Only two.
        kx::axis::DeleteLists(lists, kDimensionListCount);
        // Has to be set before the gathering, since the flag is worked out there and stored in the
        // record.
        Tolerance()->SetDefaultTol(c.tol);
        ASSERT_EQ(Gather({new AcDbAlignedDimension(P(0, 0), P(c.measured, 0), P(c.measured, -800), c.text)}),
                  1);
        const DimensionData* d = Only(DIMENSION_ALONG_X);
        ASSERT_TRUE(d);
        EXPECT_DOUBLE_EQ(d->dValue, c.value);
        EXPECT_EQ(d->bValueOk, c.ok);
        EXPECT_DOUBLE_EQ(d->dMeasure, c.measured);
    }
}

// Types, measured coordinates, defining points and extension segments.
TEST_F(Dimensions, LinearKindsByDirection) {
    struct Case {
        const char* what;
        // Created with the table and passed to Gather once, which deletes it; the pointer is dead
        // after its row has run.
        AcDbDimension* dim;
        int type;
        // The range along the measured direction, smaller end first whichever way the points were
        // given. The oblique row expects the x range 0 to 3000, not the slanted length of about
        // 4243.
        double dMin, dMax;
        // The first point as given, except that a rotated dimension's is levelled with the second:
        // (0, 300) beside (3600, 0) is expected as (0, 0).
        AcGePoint3d first;
        // Each segment runs from a measured point to the dimension line. In the aligned rows
        // segFirst belongs to the first point given; in the rotated rows it belongs to the end
        // with the larger coordinate. With rotated points at x 0 and then 5000, ptFirst is at 0
        // but segFirst stands at 5000.
        AcGeLineSeg3d segFirst, segSecond;
    };
    const std::vector<Case> cases = {
        {"aligned from right to left", new AcDbAlignedDimension(P(5000, 0), P(0, 0), P(0, -800)),
         DIMENSION_ALONG_X, 0, 5000, P(5000, 0), AcGeLineSeg3d(P(5000, 0), P(5000, -800)),
         AcGeLineSeg3d(P(0, 0), P(0, -800))},
        {"rotated, first point at the larger x", new AcDbRotatedDimension(0, P(5000, 0), P(0, 0), P(0, -800)),
         DIMENSION_ALONG_X, 0, 5000, P(5000, 0), AcGeLineSeg3d(P(5000, 0), P(5000, -800)),
         AcGeLineSeg3d(P(0, 0), P(0, -800))},
        {"rotated, second point at the larger x",
         new AcDbRotatedDimension(0, P(0, 0), P(5000, 0), P(5000, -800)), DIMENSION_ALONG_X, 0, 5000, P(0, 0),
         AcGeLineSeg3d(P(5000, 0), P(5000, -800)), AcGeLineSeg3d(P(0, 0), P(0, -800))},
        {"rotated across uneven points: the first extension is moved level",
         new AcDbRotatedDimension(0, P(0, 300), P(3600, 0), P(3600, -800)), DIMENSION_ALONG_X, 0, 3600,
         P(0, 0), AcGeLineSeg3d(P(3600, 0), P(3600, -800)), AcGeLineSeg3d(P(0, 0), P(0, -800))},
        {"rotated with horizontal extension lines",
         new AcDbRotatedDimension(kPi / 2, P(0, 0), P(0, 4200), P(-800, 4200)), DIMENSION_ALONG_Y, 0, 4200,
         P(0, 0), AcGeLineSeg3d(P(0, 4200), P(-800, 4200)), AcGeLineSeg3d(P(0, 0), P(-800, 0))},
        {"aligned upright", new AcDbAlignedDimension(P(0, 0), P(0, 4200), P(-800, 4200)), DIMENSION_ALONG_Y,
         0, 4200, P(0, 0), AcGeLineSeg3d(P(0, 0), P(-800, 0)), AcGeLineSeg3d(P(0, 4200), P(-800, 4200))},
        {"aligned oblique", new AcDbAlignedDimension(P(0, 0), P(3000, 3000), P(2500, 3500)), DIMENSION_OTHER,
         0, 3000, P(0, 0), AcGeLineSeg3d(P(0, 0), P(-500, 500)), AcGeLineSeg3d(P(3000, 3000), P(2500, 3500))},
        {"rotated, its dimension line through the second point",
         new AcDbRotatedDimension(0, P(0, -800), P(3600, 0), P(3600, 0)), DIMENSION_ALONG_X, 0, 3600, P(0, 0),
         AcGeLineSeg3d(P(3600, 0), P(3600, 0)), AcGeLineSeg3d(P(0, 0), P(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kx::axis::DeleteLists(lists, kDimensionListCount);
        ASSERT_EQ(Gather({c.dim}), 1);
        const DimensionData* d = Only(c.type);
        ASSERT_TRUE(d);
        EXPECT_DOUBLE_EQ(d->dMin, c.dMin);
        EXPECT_DOUBLE_EQ(d->dMax, c.dMax);
        EXPECT_TRUE(d->ptFirst.isEqualTo(c.first)) << d->ptFirst.x << "," << d->ptFirst.y;
        EXPECT_TRUE(d->segFirst.startPoint().isEqualTo(c.segFirst.startPoint()));
        EXPECT_TRUE(d->segFirst.endPoint().isEqualTo(c.segFirst.endPoint()));
        EXPECT_TRUE(d->segSecond.startPoint().isEqualTo(c.segSecond.startPoint()));
        EXPECT_TRUE(d->segSecond.endPoint().isEqualTo(c.segSecond.endPoint()));
        // These dimensions were never added to a drawing, so there is no id to record.
        EXPECT_TRUE(d->idDim.isNull());
        // The source is already deleted at this point, so only the presence of the pointer is
        // checked.
        ASSERT_TRUE(d->pDimension);
        // Holds for the last row too, where both extension segments have no length.
        EXPECT_TRUE(d->extents.isValidExtents());
    }
}

TEST_F(Dimensions, OtherKindsAndRefusedOnes) {
    auto* jogged = new AcDbRadialDimensionLarge();
    jogged->setCenter(P(0, 0));
    jogged->setChordPoint(P(20000, 0));
    // Eight go in and five are recorded: two radii, one diameter and two angles between lines. The
    // ordinate, arc length and three-point angular dimensions are refused.
    const int n = Gather({
        new AcDbRadialDimension(P(0, 0), P(3000, 0), 500),
        jogged,
        new AcDbDiametricDimension(P(1000, 0), P(-1000, 0), 500),
        new AcDb2LineAngularDimension(P(0, 0), P(1000, 0), P(0, 0), P(0, 1000), P(700, 700)),
        new AcDb2LineAngularDimension(P(0, 0), P(1000, 0), P(0, 0), P(0, 1000), P(700, 700), L"45"),
        new AcDbOrdinateDimension(true, P(100, 100), P(100, 900)),
        new AcDbArcDimension(P(0, 0), P(1000, 0), P(0, 1000), P(800, 800)),
        new AcDb3PointAngularDimension(P(0, 0), P(1000, 0), P(0, 1000), P(700, 700)),
    });
    EXPECT_EQ(n, 5);
    ASSERT_EQ(lists[DIMENSION_RADIUS].length(), 2);
    EXPECT_DOUBLE_EQ(lists[DIMENSION_RADIUS][0]->dValue, 3000);
    // The distance from the centre (0, 0) to the chord point (20000, 0), the two points checked
    // next.
    EXPECT_DOUBLE_EQ(lists[DIMENSION_RADIUS][1]->dValue, 20000);
    EXPECT_EQ(lists[DIMENSION_RADIUS][1]->ptFirst, P(0, 0));
    EXPECT_EQ(lists[DIMENSION_RADIUS][1]->ptSecond, P(20000, 0));
    ASSERT_EQ(lists[DIMENSION_DIAMETER].length(), 1);
    // The second point passed to the constructor comes first in the record; the value is the
    // distance from -1000 to 1000.
    EXPECT_EQ(lists[DIMENSION_DIAMETER][0]->ptFirst, P(-1000, 0));
    EXPECT_DOUBLE_EQ(lists[DIMENSION_DIAMETER][0]->dValue, 2000);
    ASSERT_EQ(lists[DIMENSION_ANGLE].length(), 2);
    const DimensionData* plain = lists[DIMENSION_ANGLE][0];
    const DimensionData* texted = lists[DIMENSION_ANGLE][1];
    EXPECT_TRUE(plain->bValueOk);
    EXPECT_NEAR(plain->dMeasure, kPi / 2, 1e-12);
    // An angle leaves dValue at 0 and is kept in dMeasure, in radians.
    EXPECT_EQ(plain->dValue, 0);
    EXPECT_EQ(plain->ptThird, P(0, 0));
    EXPECT_FALSE(texted->bValueOk); // the text's angle differs from the measurement
    // The text wins here as well: 45 degrees is stored as pi/4, although the lines stand at a
    // right angle.
    EXPECT_NEAR(texted->dMeasure, kPi / 4, 1e-12);
    // Refused kinds are dropped altogether, not filed under DIMENSION_NONE.
    for (int type : {DIMENSION_NONE, DIMENSION_ALONG_X, DIMENSION_ALONG_Y, DIMENSION_OTHER})
        EXPECT_TRUE(lists[type].isEmpty());
}

// A dimension inside block references on the bubble layers is recorded
// once one or two levels deep (the block step takes the first level, the
// selection step the second) and not at all three levels deep; a block
// holding a reference to itself gives its first two levels.
TEST_F(Dimensions, DimensionsInBlocksAreGatheredOnceUpToTwoLevelsDeep) {
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        kx::axis::DeleteLists(lists, kDimensionListCount);
        // A fresh document for each depth, because the block names D1, D2 and so on are used
        // again. The new one is built before the old one is destroyed.
        drawing = std::make_unique<ScopedDocument>();
        drawing->Layer(L"AXIS_TEXT");
        AcDbObjectId block = drawing->Block(L"D1");
        drawing->Add(new AcDbRotatedDimension(0, P(0, 0), P(3600, 0), P(3600, -800)), L"0", block);
        // Wraps the block so far in one more block per level; at depth 1 the loop does nothing and
        // D1 itself is inserted.
        for (int level = 2; level <= depth; ++level) {
            const AcDbObjectId outer = drawing->Block((L"D" + std::to_wstring(level)).c_str());
            // The shift of 100 shows in dMin whether the inner reference's placement was applied.
            drawing->Insert(block, 100, 0, L"0", outer);
            block = outer;
        }
        // Only this outermost reference is on the selected layer; the dimension and the inner
        // references are on layer 0 and are reached through it.
        drawing->Insert(block, 0, 0, L"AXIS_TEXT");
        if (depth == 3) {
            EXPECT_EQ(GatherSelection({L"AXIS_TEXT"}), 0);
            EXPECT_EQ(Total(), 0);
            continue;
        }
        ASSERT_EQ(GatherSelection({L"AXIS_TEXT"}), 1);
        const DimensionData* d = Only(DIMENSION_ALONG_X);
        ASSERT_TRUE(d);
        // 0 at depth 1 and 100 at depth 2, where one shifted reference lies in between.
        EXPECT_DOUBLE_EQ(d->dMin, 100.0 * (depth - 1));
        EXPECT_TRUE(d->idDim.isNull());
    }
    kx::axis::DeleteLists(lists, kDimensionListCount);
    drawing = std::make_unique<ScopedDocument>();
    drawing->Layer(L"AXIS_TEXT");
    const AcDbObjectId self = drawing->Block(L"SELF");
    drawing->Add(new AcDbRotatedDimension(0, P(0, 0), P(3600, 0), P(3600, -800)), L"0", self);
    // The block now contains itself, moved by 5000, so the nesting has no end of its own. The two
    // records expected below show that the gathering stops by depth.
    drawing->Insert(self, 5000, 0, L"0", self);
    drawing->Insert(self, 0, 0, L"AXIS_TEXT");
    ASSERT_EQ(GatherSelection({L"AXIS_TEXT"}), 2);
    // The second level first (the selection step), then the first.
    EXPECT_DOUBLE_EQ(lists[DIMENSION_ALONG_X][0]->dMin, 5000);
    EXPECT_DOUBLE_EQ(lists[DIMENSION_ALONG_X][1]->dMin, 0);
}

// From a selection: the dimensions on its layers (with their ids), then
// those in other entities' pieces, then those in block references; other
// layers are left alone.
TEST_F(Dimensions, SelectionTakesItsLayersOnly) {
    const AcDbObjectId a =
        drawing->Add(new AcDbRotatedDimension(0, P(0, 0), P(3600, 0), P(3600, -800)), L"AXIS_TEXT");
    // Would be a third record, reaching to 7200, if the layer filter let it through.
    drawing->Add(new AcDbRotatedDimension(0, P(0, 0), P(7200, 0), P(7200, -800)), L"PUB_DIM");
    const AcDbObjectId block = drawing->Block(L"CHAIN");
    drawing->Add(new AcDbRotatedDimension(0, P(3600, 0), P(7200, 0), P(7200, -800)), L"0", block);
    drawing->Insert(block, 0, 0, L"AXIS_TEXT");
    // A line on the selected layer yields no dimension and must not change the count.
    drawing->Line(0, 0, 100, 0, L"AXIS_TEXT");
    ASSERT_EQ(GatherSelection({L"AXIS_TEXT"}), 2);
    ASSERT_EQ(lists[DIMENSION_ALONG_X].length(), 2);
    EXPECT_EQ(lists[DIMENSION_ALONG_X][0]->idDim, a);
    EXPECT_DOUBLE_EQ(lists[DIMENSION_ALONG_X][0]->dMax, 3600);
    EXPECT_TRUE(lists[DIMENSION_ALONG_X][1]->idDim.isNull());
    // Starting at 3600 identifies this record as the dimension out of the block.
    EXPECT_DOUBLE_EQ(lists[DIMENSION_ALONG_X][1]->dMin, 3600);
    // The copy a record keeps is in no database.
    EXPECT_TRUE(lists[DIMENSION_ALONG_X][0]->pDimension->objectId().isNull());
}

TEST_F(Dimensions, IdFormsSkipOtherObjects) {
    const AcDbObjectId dim =
        drawing->Add(new AcDbRotatedDimension(0, P(0, 0), P(3600, 0), P(3600, -800)), L"AXIS_TEXT");
    const AcDbObjectId line = drawing->Line(0, 0, 100, 0, L"AXIS_TEXT");
    const AcDbObjectId block = drawing->Block(L"CHAIN");
    drawing->Add(new AcDbRotatedDimension(0, P(3600, 0), P(7200, 0), P(7200, -800)), L"0", block);
    const AcDbObjectId ref = drawing->Insert(block, 0, 0, L"AXIS_TEXT");
    CAxisDimensionManage manager;
    AcArray<AcDbObjectId> ids;
    ids.append(line);
    ids.append(dim);
    ids.append(ref);
    // A null id among the others must be passed over as well.
    ids.append(AcDbObjectId());
    EXPECT_EQ(manager.Recognise(lists, ids), 1);
    // The same ids give a different answer: Recognise took only the dimension itself, this call
    // only the one inside the reference. It adds to the lists without clearing them, hence the
    // total of two.
    EXPECT_EQ(manager.RecogniseFromBlock(lists, ids), 1);
    EXPECT_EQ(Total(), 2);
}

// A jogged radius dimension read from a drawing lands in the radius list
// beside the plain one.
TEST_F(Dimensions, JoggedRadiusFromADrawingJoinsTheRadii) {
    // The jogged entity has points in groups 13, 14 and 15, and its expected radius of 25000 is
    // the distance from group 10 to group 13. The plain one is measured from group 10 to group 15,
    // giving 1500.
    const std::string dxf = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  0\nENDSEC\n"
                            "  0\nSECTION\n  2\nENTITIES\n"
                            "  0\nLARGE_RADIAL_DIMENSION\n  8\nAXIS_TEXT\n100\nAcDbDimension\n"
                            " 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n41\n  1\n\n100\nAcDbRadialDimensionLarge\n"
                            " 13\n25000.0\n 23\n0.0\n 33\n0.0\n 14\n6000.0\n 24\n0.0\n 34\n0.0\n"
                            " 15\n5000.0\n 25\n500.0\n 35\n0.0\n 40\n0.8\n"
                            "  0\nDIMENSION\n  8\nAXIS_TEXT\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n36\n  1\n\n"
                            " 15\n1500.0\n 25\n0.0\n 35\n0.0\n 40\n0.0\n"
                            "  0\nENDSEC\n  0\nEOF\n";
    const std::filesystem::path path = kxtest::ScratchDir() / "radii.dxf";
    kxtest::WriteFile(path, dxf);
    // Opened beside the fixture's own drawing, which stays empty; the selection below finds the
    // dimensions of this one.
    kxtest::ScopedDocument open(path);
    ASSERT_TRUE(open.db());
    EXPECT_EQ(GatherSelection({L"AXIS_TEXT"}), 2);
    ASSERT_EQ(lists[DIMENSION_RADIUS].length(), 2);
    EXPECT_DOUBLE_EQ(lists[DIMENSION_RADIUS][0]->dValue, 25000);
    EXPECT_DOUBLE_EQ(lists[DIMENSION_RADIUS][1]->dValue, 1500);
}

} // namespace
