// Lines and arcs gathered from entities: recursive explosion, plan values
// with their identifiers and merges, and the whole-selection collectors.

#include "geometry/LineArcAction.h"

#include "tests/support/Shapes.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"

#include <gtest/gtest.h>

namespace {

using kxtest::kPi;
using kxtest::MakePolyline;
using kxtest::Owned;

class Collect : public ::testing::Test {
protected:
    Collect() : previous(acdbHostApplicationServices()->workingDatabase()) {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
    }
    ~Collect() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    AcDbObjectId Add(AcDbEntity* e, AcDbObjectId block = AcDbObjectId()) {
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, block.isNull() ? db.modelSpaceId() : block, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(btr->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        btr->close();
        return id;
    }
    AcDbObjectId Block(const ACHAR* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbBlockTableRecord;
        rec->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, rec), Acad::eOk);
        rec->close();
        table->close();
        return id;
    }
    // The block of the edge case: two lines, an arc, and a nested reference
    // to a block of one polyline with a straight and a bulged segment.
    AcDbObjectId NestedBlock() {
        const AcDbObjectId inner = Block(L"INNER");
        Add(MakePolyline({{0, 0, 0}, {100, 0, 1}, {100, 100, 0}}, false).release(), inner);
        const AcDbObjectId outer = Block(L"OUTER");
        Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)), outer);
        Add(new AcDbLine(AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 500, 0)), outer);
        Add(new AcDbArc(AcGePoint3d(500, 500, 0), 500, 0, kPi), outer);
        Add(new AcDbBlockReference(AcGePoint3d(200, 100, 0), inner), outer);
        return outer;
    }

    AcDbDatabase db;
    AcDbDatabase* previous;
};

TEST_F(Collect, BlocksExplodeToAnyDepth) {
    const AcDbObjectId ref = Add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), NestedBlock()));
    Owned<AcDbLine> lines;
    Owned<AcDbArc> arcs;
    CLineArcAction::ExplodeGetLineArc(lines, arcs, ref);
    EXPECT_EQ(lines.length(), 3);
    EXPECT_EQ(arcs.length(), 2);
    for (const AcDbLine* l : lines)
        EXPECT_TRUE(l->objectId().isNull()) << "pieces are in no database";

    // A block of a dimension, a circle and a text gives nothing.
    const AcDbObjectId junk = Block(L"JUNK");
    Add(new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(50, 20, 0)),
        junk);
    Add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10), junk);
    Add(new AcDbText(AcGePoint3d(0, 0, 0), L"KZ1"), junk);
    AcDbBlockReference junkRef(AcGePoint3d(0, 0, 0), junk);
    CLineArcAction::ExplodeGetLineArc(lines, arcs, &junkRef);
    EXPECT_EQ(lines.length(), 3);
    EXPECT_EQ(arcs.length(), 2);
    CLineArcAction::ExplodeGetLineArc(lines, arcs, AcDbObjectId());
    EXPECT_EQ(lines.length(), 3) << "an invalid id gives nothing";
}

TEST_F(Collect, ABlockHoldingItselfIsExplodedOnceOnEachPath) {
    // P holds a line and a reference to Q; Q holds a line and references to P and to itself.
    const AcDbObjectId p = Block(L"P"), q = Block(L"Q");
    Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), p);
    Add(new AcDbBlockReference(AcGePoint3d(0, 100, 0), q), p);
    Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0)), q);
    Add(new AcDbBlockReference(AcGePoint3d(100, 0, 0), p), q);
    Add(new AcDbBlockReference(AcGePoint3d(200, 0, 0), q), q);
    const AcDbObjectId ref = Add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), p));
    Owned<AcDbLine> lines;
    Owned<AcDbArc> arcs;
    CLineArcAction::ExplodeGetLineArc(lines, arcs, ref);
    EXPECT_EQ(lines.length(), 2) << "P's line and Q's line, each once";
    EXPECT_EQ(arcs.length(), 0);
}

TEST_F(Collect, ACircleDrawnAsAnEllipseBecomesItsArc) {
    struct Case {
        double ratio;
        int arcs;
    };
    for (const Case& c : {Case{1.0, 1}, Case{0.5, 0}}) {
        const AcDbObjectId block = Block(c.ratio == 1.0 ? L"ROUND" : L"OVAL");
        Add(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 5, 0), c.ratio, 0,
                            kPi),
            block);
        AcDbBlockReference ref(AcGePoint3d(0, 0, 0), block);
        Owned<AcDbLine> lines;
        Owned<AcDbArc> arcs;
        CLineArcAction::ExplodeGetLineArc(lines, arcs, &ref);
        ASSERT_EQ(arcs.length(), c.arcs) << c.ratio;
        if (c.arcs) {
            EXPECT_NEAR(arcs[0]->startAngle(), kPi / 2, 1e-12);
            EXPECT_NEAR(arcs[0]->endAngle(), 3 * kPi / 2, 1e-12);
            EXPECT_NEAR(arcs[0]->radius(), 5, 1e-12);
        }
    }
}

TEST_F(Collect, IdentifiersOfPiecesAndOfDatabaseEntities) {
    const AcDbObjectId line = Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    AcDbLine* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, line, AcDb::kForRead), Acad::eOk);
    AcDbLine piece(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    piece.setLayer(opened->layerId());
    AcArray<AcDbObjectId> ids;
    CLineArcAction::GetObjIds(ids, KxArray<AcDbLine*>{opened, nullptr, &piece});
    ASSERT_EQ(ids.length(), 2) << "null elements are skipped";
    EXPECT_EQ(ids[0], line);
    EXPECT_EQ(ids[1], opened->layerId()) << "a line in no database gives its layer";
    opened->close();
}

TEST_F(Collect, V2IdentifiersFollowThePiecesThroughTheMerge) {
    AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcDbObjectId lineId = Add(line);
    // The polyline's first straight segment continues the line.
    const AcDbObjectId plineId =
        Add(MakePolyline({{10, 0, 0}, {20, 0, 0}, {20, 10, 1}, {30, 10, 0}}, false).release());
    KxArray<AcDbLine*> lines;
    KxArray<AcDbPolyline*> plines;
    lines.OpenIds(AcArray<AcDbObjectId>{lineId});
    plines.OpenIds(AcArray<AcDbObjectId>{plineId});
    for (bool merge : {false, true}) {
        Owned<AcGeLineSeg3d> segs;
        Owned<AcGeCircArc3d> arcs;
        AcArray<AcDbObjectId> segIds, arcIds;
        CLineArcAction::GetLineArcV2(segs, segIds, arcs, arcIds, lines, KxArray<AcDbArc*>(), plines, merge);
        ASSERT_EQ(arcIds.length(), 1);
        EXPECT_EQ(arcIds[0], plineId);
        ASSERT_EQ(segs.length(), segIds.length());
        if (!merge) {
            EXPECT_EQ(segIds, (AcArray<AcDbObjectId>{lineId, plineId, plineId}));
        } else {
            EXPECT_EQ(segIds, (AcArray<AcDbObjectId>{lineId, plineId}));
            EXPECT_EQ(segs[0]->startPoint(), AcGePoint3d(0, 0, 0));
            EXPECT_EQ(segs[0]->endPoint(), AcGePoint3d(20, 0, 0)) << "one segment in the line's place";
        }
    }
    lines.CloseAll();
    plines.CloseAll();
}

class WholeSelection : public Collect {
protected:
    void SetUp() override {
        ids.append(Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0))));
        ids.append(Add(new AcDbLine(AcGePoint3d(100, 0, 0), AcGePoint3d(200, 0, 0))));
        // An open polyline whose ends lie 5 apart.
        polyline =
            Add(MakePolyline({{0, 100, 0}, {50, 100, 0}, {50, 150, 0}, {0, 150, 0}, {0, 105, 0}}, false)
                    .release());
        ids.append(polyline);
        auto* hatch = new AcDbHatch();
        AcGePoint2dArray pts;
        for (const auto& p :
             {AcGePoint2d(300, 0), AcGePoint2d(400, 0), AcGePoint2d(400, 100), AcGePoint2d(300, 100)})
            pts.append(p);
        AcGeDoubleArray bulges;
        for (double b : {0.0, 0.0, 1.0, 0.0})
            bulges.append(b);
        hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, pts, bulges);
        ids.append(Add(hatch));
        ids.append(Add(new AcDbRotatedDimension(0, AcGePoint3d(0, -50, 0), AcGePoint3d(100, -50, 0),
                                                AcGePoint3d(50, -80, 0))));
    }
    // An old-style 2D polyline, a kind of its own: a straight segment from
    // (0, 500) to (100, 500), then a bulged one.
    AcDbObjectId OldPolyline() {
        AcGePoint3dArray pts;
        for (const auto& p : {AcGePoint3d(0, 500, 0), AcGePoint3d(100, 500, 0), AcGePoint3d(100, 600, 0)})
            pts.append(p);
        AcGeDoubleArray bulges;
        for (double b : {0.0, 0.5, 0.0})
            bulges.append(b);
        return Add(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0, false, 0, 0, &bulges));
    }

    AcArray<AcDbObjectId> ids;
    AcDbObjectId polyline;
    Owned<AcGeLineSeg3d> segs;
    Owned<AcGeCircArc3d> arcs;
};

TEST_F(WholeSelection, MergeAloneKeepsTheLines) {
    CLineArcAction::GetAllLineArc(segs, arcs, ids, false, false, false, true, false);
    ASSERT_EQ(segs.length(), 1) << "the two lines merged; polyline, hatch and dimension left out";
    EXPECT_TRUE(arcs.isEmpty());
}

TEST_F(WholeSelection, OutlinesReplacePolylinesAndAddHatchBoundaries) {
    CLineArcAction::GetAllLineArc(segs, arcs, ids, true, false, true, false, false);
    // Two lines, the polyline closed into four sides, the hatch's three
    // straight sides and its arc.
    EXPECT_EQ(segs.length(), 2 + 4 + 3);
    EXPECT_EQ(arcs.length(), 1);

    Owned<AcGeLineSeg3d> withIds;
    Owned<AcGeCircArc3d> arcsWithIds;
    AcArray<AcDbObjectId> segIds, arcIds;
    CLineArcAction::GetAllLineArcV2(withIds, segIds, arcsWithIds, arcIds, ids, true, false, true, false,
                                    false, true);
    ASSERT_EQ(segIds.length(), withIds.length());
    EXPECT_EQ(segIds[0], ids[0]);
    EXPECT_TRUE(segIds[2].isNull()) << "pieces of an outline come from no database entity";
}

TEST_F(WholeSelection, OtherKindsAreExplodedDimensionsNever) {
    AcArray<AcDbObjectId> old{OldPolyline(), ids[4]};
    CLineArcAction::GetAllLineArc(segs, arcs, old, false, false, false, false, true);
    EXPECT_EQ(segs.length(), 1);
    EXPECT_EQ(arcs.length(), 1);
    Owned<AcGeLineSeg3d> none;
    Owned<AcGeCircArc3d> noArcs;
    CLineArcAction::GetAllLineArc(none, noArcs, AcArray<AcDbObjectId>{ids[4]}, true, true, true, true, true);
    EXPECT_TRUE(none.isEmpty() && noArcs.isEmpty()) << "a dimension never contributes";
}

// The parts of other kinds follow every plain line and arc, whatever the
// selection's order, so that a merge keeps the plain line's place and id.
TEST_F(WholeSelection, PartsOfOtherKindsFollowThePlainLinesAndArcs) {
    const AcDbObjectId old = OldPolyline();
    const AcDbObjectId line = Add(new AcDbLine(AcGePoint3d(100, 500, 0), AcGePoint3d(300, 500, 0)));
    const AcDbObjectId arc = Add(new AcDbArc(AcGePoint3d(0, 2000, 0), 100, 0, kPi / 2));
    AcDbObjectId layer;
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(e, old, AcDb::kForRead), Acad::eOk);
        layer = e->layerId();
        e->close();
    }
    const AcArray<AcDbObjectId> selection{old, line, arc};
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merged" : "as found");
        Owned<AcGeLineSeg3d> found;
        Owned<AcGeCircArc3d> foundArcs;
        AcArray<AcDbObjectId> segIds, arcIds;
        CLineArcAction::GetAllLineArcV2(found, segIds, foundArcs, arcIds, selection, false, false, false,
                                        merge, true, true);
        if (merge) {
            ASSERT_EQ(found.length(), 1);
            EXPECT_EQ(segIds, AcArray<AcDbObjectId>{line});
            EXPECT_NEAR(found[0]->length(), 300, 1e-9);
        } else {
            ASSERT_EQ(found.length(), 2);
            EXPECT_EQ(segIds, (AcArray<AcDbObjectId>{line, layer}));
            EXPECT_EQ(found[0]->startPoint(), AcGePoint3d(100, 500, 0));
        }
        ASSERT_EQ(foundArcs.length(), 2);
        EXPECT_EQ(arcIds, (AcArray<AcDbObjectId>{arc, layer}));
        EXPECT_NEAR(foundArcs[0]->radius(), 100, 1e-9);
    }
}

TEST_F(WholeSelection, CircleFormHandsOverCopiesAndTheirIdentifiers) {
    const AcDbObjectId circle = Add(new AcDbCircle(AcGePoint3d(500, 500, 0), AcGeVector3d::kZAxis, 50));
    const AcDbObjectId ellipse =
        Add(new AcDbEllipse(AcGePoint3d(800, 500, 0), AcGeVector3d::kZAxis, AcGeVector3d(60, 0, 0), 0.5));
    const AcDbObjectId ref = Add(new AcDbBlockReference(AcGePoint3d(0, 1000, 0), NestedBlock()));
    AcArray<AcDbObjectId> selection{ids[0], ids[3], ref, circle, ellipse};
    Owned<AcDbCircle> circles;
    Owned<AcDbEllipse> ellipses;
    AcArray<AcDbObjectId> segIds, arcIds, circleIds, ellipseIds;
    CLineArcAction::GetAllLineCircleArcV2(segs, segIds, arcs, arcIds, circles, circleIds, ellipses,
                                          ellipseIds, selection, true, true, true, false, false, true);
    EXPECT_EQ(segs.length(), 1) << "with a line in the selection the hatch and the block are not taken";
    EXPECT_TRUE(arcs.isEmpty());
    ASSERT_EQ(circles.length(), 1);
    ASSERT_EQ(ellipses.length(), 1);
    EXPECT_EQ(circleIds, AcArray<AcDbObjectId>{circle});
    EXPECT_EQ(ellipseIds, AcArray<AcDbObjectId>{ellipse});
    // The copies are the caller's: in no database, usable after the call,
    // and the drawing's circle is closed and its own.
    EXPECT_TRUE(circles[0]->objectId().isNull());
    EXPECT_DOUBLE_EQ(circles[0]->radius(), 50);
    EXPECT_EQ(circles[0]->setRadius(70), Acad::eOk);
    AcDbCircle* original = nullptr;
    ASSERT_EQ(acdbOpenObject(original, circle, AcDb::kForWrite), Acad::eOk);
    EXPECT_DOUBLE_EQ(original->radius(), 50);
    original->close();

    // Without lines or arcs the blocks and outlines are taken.
    Owned<AcGeLineSeg3d> shapes;
    Owned<AcGeCircArc3d> shapeArcs;
    Owned<AcDbCircle> moreCircles;
    Owned<AcDbEllipse> moreEllipses;
    CLineArcAction::GetAllLineCircleArc(shapes, shapeArcs, moreCircles, moreEllipses,
                                        AcArray<AcDbObjectId>{ids[3], ref}, true, true, true, false, false);
    EXPECT_EQ(shapes.length(), 3 + 3) << "the block's three lines and the hatch's three sides";
    EXPECT_EQ(shapeArcs.length(), 2 + 1);
}

TEST_F(WholeSelection, SelectionSetForms) {
    const AcDbObjectId ref = Add(new AcDbBlockReference(AcGePoint3d(0, 1000, 0), NestedBlock()));
    (void)ref;
    CRecogniseSelSet sel; // the whole drawing
    Owned<AcDbLine> lines;
    Owned<AcDbArc> dbArcs;
    CLineArcAction::GetLineArc(lines, dbArcs, &sel, true, true);
    // Two lines, the polyline's four sides, the block's three lines and two arcs.
    EXPECT_EQ(lines.length(), 2 + 4 + 3);
    EXPECT_EQ(dbArcs.length(), 2);
    CLineArcAction::GetLineArc(segs, arcs, &sel, false, true, true);
    EXPECT_EQ(segs.length(), 1 + 3) << "the lines merged by themselves, then the block's pieces";
    EXPECT_EQ(arcs.length(), 2);
    Owned<AcGeLineSeg3d> all;
    Owned<AcGeCircArc3d> allArcs;
    CLineArcAction::GetAllLineArc(all, allArcs, &sel, true, true, false, false, false);
    EXPECT_EQ(all.length(), 3 + 2 + 4) << "block pieces first, then lines and the polyline";
    EXPECT_EQ(allArcs.length(), 2);
}

} // namespace
