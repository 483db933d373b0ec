// Lines, polylines and ids of a drawing turned into plan segments.

#include "geometry/LineGeAction.h"

#include "tests/support/Shapes.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"

#include <gtest/gtest.h>

namespace {

using Segs = KxArray<AcGeLineSeg3d*>;

struct Owned {
    Segs a;
    ~Owned() { a.DeleteAll(); }
};

AcDbObjectId AddToModelSpace(AcDbDatabase& db, AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    ms->close();
    return id;
}

::testing::AssertionResult SegIs(const AcGeLineSeg3d* s, double x1, double y1, double x2, double y2) {
    if (s->startPoint() == AcGePoint3d(x1, y1, 0) && s->endPoint() == AcGePoint3d(x2, y2, 0) &&
        s->startPoint().z == 0 && s->endPoint().z == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << s->startPoint().x << ", " << s->startPoint().y << ", " << s->startPoint().z << ")-("
           << s->endPoint().x << ", " << s->endPoint().y << ", " << s->endPoint().z << ")";
}

TEST(LineConversion, LinesAreFlattened) {
    AcDbLine line(AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 5));
    std::unique_ptr<AcGeLineSeg3d> seg(CLineGeAction::DbLine2Ge(&line));
    EXPECT_TRUE(SegIs(seg.get(), 0, 0, 10, 0));

    AcDbLine other(AcGePoint3d(1, 2, -3), AcGePoint3d(4, 5, 6));
    KxArray<AcDbLine*> lines;
    lines.append(&line);
    lines.append(&other);
    AcArray<void*> untyped;
    untyped.append(&other);
    Owned out;
    out.a.append(new AcGeLineSeg3d()); // what the output held stays
    EXPECT_EQ(CLineGeAction::DbLine2GeLine(out.a, lines), 2);
    EXPECT_EQ(CLineGeAction::DbLine2GeLine(out.a, untyped), 1);
    ASSERT_EQ(out.a.length(), 4);
    EXPECT_TRUE(SegIs(out.a[1], 0, 0, 10, 0));
    EXPECT_TRUE(SegIs(out.a[2], 1, 2, 4, 5));
    EXPECT_TRUE(SegIs(out.a[3], 1, 2, 4, 5));
}

TEST(LineConversion, StraightPiecesOfPolylines) {
    // Two straight segments and one bulged one.
    auto pline = kxtest::MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0.5}, {0, 10, 0}}, false);
    pline->setElevation(3);
    Owned out;
    EXPECT_EQ(CLineGeAction::PolyLine2GeLine(out.a, pline.get()), 2);
    ASSERT_EQ(out.a.length(), 2);
    EXPECT_TRUE(SegIs(out.a[0], 0, 0, 10, 0));
    EXPECT_TRUE(SegIs(out.a[1], 10, 0, 10, 10));

    auto closed = kxtest::MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
    KxArray<AcDbPolyline*> list;
    list.append(pline.get());
    list.append(closed.get());
    Owned both;
    EXPECT_EQ(CLineGeAction::PolyLine2GeLine(both.a, list), 5);
    EXPECT_TRUE(SegIs(both.a[4], 10, 10, 0, 0));
}

TEST(LineConversion, IdsKeepTheirOwnClassAndSkipTheRest) {
    AcDbDatabase db;
    const AcDbObjectId l1 = AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    const AcDbObjectId c = AddToModelSpace(db, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
    auto* raw = kxtest::MakePolyline({{10.5, 0, 0}, {20, 0, 0}, {20, 10, 0}}, false).release();
    const AcDbObjectId p = AddToModelSpace(db, raw);
    const AcDbObjectId l2 =
        AddToModelSpace(db, new AcDbLine(AcGePoint3d(20, 10.3, 0), AcGePoint3d(20, 30, 0)));
    const AcDbObjectId shortLine =
        AddToModelSpace(db, new AcDbLine(AcGePoint3d(50, 50, 0), AcGePoint3d(50.5, 50, 0)));
    const AcArray<AcDbObjectId> ids = {AcDbObjectId(), l1, c, p, l2, shortLine};

    Owned lines, plines, merged, united;
    EXPECT_EQ(CLineGeAction::DbLine2GeLine(lines.a, ids), 3);
    EXPECT_EQ(CLineGeAction::PolyLine2GeLine(plines.a, ids), 2);
    // Everything is closed again: the objects open for write.
    for (const AcDbObjectId& id : ids) {
        if (id.isNull())
            continue;
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
        obj->close();
    }

    // Lines and polyline pieces merged, the short piece dropped.
    EXPECT_EQ(CLineGeAction::GetLines(merged.a, ids), 2);
    ASSERT_EQ(merged.a.length(), 2);
    EXPECT_TRUE(SegIs(merged.a[0], 0, 0, 20, 0));
    EXPECT_TRUE(SegIs(merged.a[1], 20, 0, 20, 30));

    // Lines only, merged into a new array, which keeps the short one.
    EXPECT_EQ(CLineGeAction::UniteAcDbLine(united.a, ids), 3);
    EXPECT_TRUE(SegIs(united.a[2], 50, 50, 50.5, 50));
    Owned none;
    EXPECT_EQ(CLineGeAction::UniteAcDbLine(none.a, AcArray<AcDbObjectId>()), 0);
    EXPECT_TRUE(none.a.isEmpty());
}

} // namespace
