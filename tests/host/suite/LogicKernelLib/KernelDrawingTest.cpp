// The kernel's operations on drawings: area analysis of entities, area
// relations, object queries, axis snapping, repeat checks, edge prefilter and
// member sorting.

#include "suite/LogicKernelLib/CAlignToAxis.h"
#include "suite/LogicKernelLib/CAreaFinderFast.h"
#include "suite/LogicKernelLib/CCommandLogic.h"
#include "suite/LogicKernelLib/CGeLineTool.h"
#include "suite/LogicKernelLib/CRepeatCheck.h"
#include "suite/LogicKernelLib/DwgAct.h"
#include "suite/LogicKernelLib/VNPubFun.h"

#include "tests/support/Drawing.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbZombieEntity.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/EntityBaseLib/ModelDb.h"
#include "suite/ProjectDbLib/ProjectStore.h"

#include "base/Utf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace kx::model;
using kxtest::ReadOpen;
using kxtest::ScopedDrawing;

namespace {

constexpr double kPi = std::numbers::pi;

AcDbPolyline* Rect(double x0, double y0, double x1, double y1, double z = 0) {
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(x0, y0));
    pl->addVertexAt(1, AcGePoint2d(x1, y0));
    pl->addVertexAt(2, AcGePoint2d(x1, y1));
    pl->addVertexAt(3, AcGePoint2d(x0, y1));
    pl->setClosed(true);
    pl->setElevation(z);
    return pl;
}

AcDbObjectId Append(AcDbDatabase* db, AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    ms->close();
    return id;
}

AcDbObjectId AddAxis(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* name) {
    EnsureModelApp(db);
    auto* line = new AcDbLine(a, b);
    ModelData d;
    d.kind = ModelKind::Axis;
    d.name = name;
    d.start = a;
    d.end = b;
    d.group = L"轴网1";
    kx::RbPtr xdata(EncodeModelXdata(d));
    const AcDbObjectId id = Append(db, line);
    AcDbEntity* ent = nullptr;
    acdbOpenAcDbEntity(ent, id, AcDb::kForWrite);
    EXPECT_EQ(ent->setXData(xdata.get()), Acad::eOk);
    ent->close();
    return id;
}

AcDbObjectId AddWall(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b, double bulge = 0,
                     int code = 302) {
    auto* w = new CKxAcWall();
    w->SetCenterLine(a, b, bulge);
    w->SetQH(200);
    w->SetComType(code);
    AcDbObjectId id;
    EXPECT_EQ(AddModelEntity(db, w, ModelKind::Wall, id), Acad::eOk);
    return id;
}

template <class T>
AcDbObjectId AddDot(AcDbDatabase* db, ModelKind kind, const AcGePoint3d& at, double w, double h,
                    AcDbObjectId host = AcDbObjectId()) {
    auto* dot = new T();
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        pts.append(AcGePoint3d(at.x + x * w / 2, at.y + y * (h > 0 ? h : w) / 2, 0));
        bulges.append(0);
    }
    dot->SetOutline(pts, bulges);
    dot->SetPlacement(at, 0);
    dot->SetSize(w, h);
    if constexpr (std::is_base_of_v<CKxAcDWH, T>)
        dot->SetHostWall(host);
    AcDbObjectId id;
    EXPECT_EQ(AddModelEntity(db, dot, kind, id), Acad::eOk);
    return id;
}

double Area(const CGeLoopArea& a) {
    return a.GetArea();
}

} // namespace

TEST(CAreaFinderFast, PolylinesGiveAreasAtTheirElevation) {
    CArray<AcDbPolyline*> curves;
    curves.Add(Rect(0, 0, 100, 100, 50));
    curves.Add(Rect(100, 0, 150, 100, 50));
    curves.Add(Rect(20, 20, 40, 40, 50));
    CArray<CGeLoopArea> areas;
    CAreaFinderFast finder;
    ASSERT_EQ(finder.AnalyseAreas_Smallest(curves, areas, 0), 3);
    EXPECT_NEAR(Area(areas[0]), 10000, 1e-6);
    EXPECT_NEAR(Area(areas[1]), 5000, 1e-6);
    EXPECT_NEAR(Area(areas[2]), 400, 1e-6);
    EXPECT_DOUBLE_EQ(areas[0].GetVertex(0).z, 50);
    EXPECT_TRUE(areas[0].IsCounterClockwise());
    // 0 empties the list first, anything else appends.
    ASSERT_EQ(finder.AnalyseAreas_Large(curves, areas, 1), 1);
    ASSERT_EQ(areas.GetSize(), 4);
    EXPECT_NEAR(Area(areas[3]), 15000, 1e-6);
    EXPECT_EQ(finder.AnalyseAreas_Large(curves, areas, 0), 1);
    EXPECT_EQ(areas.GetSize(), 1);
    CArray<AcDbPolyline*> none;
    EXPECT_EQ(finder.AnalyseAreas_Smallest(none, areas, 0), 0);
    EXPECT_EQ(areas.GetSize(), 0);
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        delete curves[i];
}

TEST(CAreaFinderFast, ToleranceJoinsNearEnds) {
    // A square drawn as lines whose corners miss by 0.4.
    ScopedDrawing drawing;
    AcDbObjectIdArray ids;
    ids.append(Append(drawing.db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0))));
    ids.append(Append(drawing.db(), new AcDbLine(AcGePoint3d(100, 0.4, 0), AcGePoint3d(100, 100, 0))));
    ids.append(Append(drawing.db(), new AcDbLine(AcGePoint3d(99.6, 100, 0), AcGePoint3d(0, 100, 0))));
    ids.append(Append(drawing.db(), new AcDbLine(AcGePoint3d(0, 99.6, 0), AcGePoint3d(0, 0.4, 0))));
    CArray<CGeLoopArea> areas;
    EXPECT_EQ(CAreaFinderFast().AnalyseAreas_Smallest(ids, areas), 0);
    EXPECT_EQ(CAreaFinderFast(0.5).AnalyseAreas_Smallest(ids, areas), 1);
    CAreaFinderFast finder;
    finder.SetTolerance(0.5);
    EXPECT_DOUBLE_EQ(finder.GetTolerance(), 0.5);
    finder.SetTolerance(0);
    EXPECT_DOUBLE_EQ(finder.GetTolerance(), AcGeContext::gTol.equalPoint());
}

TEST(CAreaFinderFast, EntitiesByIdWithArcsAndCircles) {
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    AcDbObjectIdArray ids;
    // A door swing: two lines and a quarter arc; a circle on its own; a lone line.
    ids.append(Append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0))));
    ids.append(Append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0))));
    ids.append(Append(db, new AcDbArc(AcGePoint3d(0, 0, 0), 100, 0, kPi / 2)));
    ids.append(Append(db, new AcDbCircle(AcGePoint3d(500, 500, 0), AcGeVector3d::kZAxis, 50)));
    ids.append(Append(db, new AcDbLine(AcGePoint3d(-50, -50, 0), AcGePoint3d(-80, -90, 0))));
    ids.append(AcDbObjectId()); // a null id is skipped
    CArray<CGeLoopArea> areas;
    ASSERT_EQ(CAreaFinderFast().AnalyseAreas_Smallest(ids, areas), 2);
    EXPECT_NEAR(Area(areas[0]), kPi * 100 * 100 / 4, 1e-6);
    EXPECT_NEAR(Area(areas[1]), kPi * 50 * 50, 1e-6);
    // The largest areas of overlapping outlines are their union.
    AcDbObjectIdArray outlines;
    outlines.append(Append(db, Rect(0, 0, 100, 100)));
    outlines.append(Append(db, Rect(50, 50, 150, 150)));
    ASSERT_EQ(CAreaFinderFast().AnalyseAreas_Large(outlines, areas), 1);
    EXPECT_NEAR(Area(areas[0]), 17500, 1e-6);
}

TEST(CAreaFinderFast, AreaRelation) {
    struct Case {
        const char* name;
        double b[4];
        int expected;
    };
    const Case cases[] = {
        {"apart", {200, 0, 300, 100}, CAreaFinderFast::kApart},
        {"sharing a side", {100, 0, 200, 100}, CAreaFinderFast::kApart},
        {"touching at a corner", {100, 100, 200, 200}, CAreaFinderFast::kApart},
        {"same", {0, 0, 100, 100}, CAreaFinderFast::kSame},
        {"partly over", {50, 50, 150, 150}, CAreaFinderFast::kOverlap},
        {"inside", {20, 20, 40, 40}, CAreaFinderFast::kOverlap},
        {"inside, touching a side", {0, 20, 40, 40}, CAreaFinderFast::kOverlap},
        {"around", {-10, -10, 110, 110}, CAreaFinderFast::kOverlap},
    };
    std::unique_ptr<AcDbPolyline> a(Rect(0, 0, 100, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AcDbPolyline> b(Rect(c.b[0], c.b[1], c.b[2], c.b[3]));
        EXPECT_EQ(CAreaFinderFast::GetAreaRelation(a.get(), b.get()), c.expected);
        EXPECT_EQ(CAreaFinderFast::GetAreaRelation(b.get(), a.get()), c.expected);
    }
    std::unique_ptr<AcDbPolyline> open(Rect(0, 0, 100, 100));
    open->setClosed(false);
    EXPECT_EQ(CAreaFinderFast::GetAreaRelation(a.get(), open.get()), CAreaFinderFast::kApart);
    EXPECT_EQ(CAreaFinderFast::GetAreaRelation(a.get(), nullptr), CAreaFinderFast::kApart);
}

TEST(VNPubFun, QueriesByClassTypeCodeAndArea) {
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    const AcDbObjectId w1 = AddWall(db, {0, 0, 0}, {1000, 0, 0}, 0, 302);
    const AcDbObjectId w2 = AddWall(db, {0, 0, 0}, {0, 1000, 0}, 0, 308);
    const AcDbObjectId col = AddDot<CKxAcPole>(db, ModelKind::Column, {500, 500, 0}, 400, 400);
    AddAxis(db, {0, -100, 0}, {0, 2000, 0}, L"1");
    Append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
    AcDbObjectIdArray ids;
    EXPECT_EQ(VNPubFun::GetObjsOfKey(db, CKxAcWall::desc(), ids), 2);
    EXPECT_EQ(ids[0], w1);
    EXPECT_EQ(ids[1], w2);
    EXPECT_EQ(VNPubFun::GetObjsOfKey(db, CKxAcEntity::desc(), ids), 3);
    ids.removeAll();
    AcArray<int> codes;
    codes.append(308);
    codes.append(201);
    EXPECT_EQ(VNPubFun::GetObjsOfComtype(codes, db, ids), 1);
    EXPECT_EQ(ids[0], w2);
    ids.removeAll();
    EXPECT_EQ(VNPubFun::GetObjsOfComtype(db, AcArray<int>(), ids), 0);

    CGeLoopArea area;
    for (auto [x, y] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})
        area.AddVertex(AcGePoint3d(x, y, 0));
    ids.removeAll();
    EXPECT_EQ(VNPubFun::GetObjsInArea(db, area, ids, 0, CKxAcPole::desc()), 1);
    EXPECT_EQ(ids[0], col);
}

TEST(VNPubFun, ObjectsInsideNewOutlinesWithinTheTolerance) {
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    auto slab = [&](double x0, double y0, double x1, double y1) {
        auto* s = new CKxAcBan();
        AcGePoint3dArray pts;
        AcGeDoubleArray bulges;
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
            pts.append(AcGePoint3d(x, y, 0));
            bulges.append(0);
        }
        s->SetOutline(pts, bulges);
        AcDbObjectId id;
        EXPECT_EQ(AddModelEntity(db, s, ModelKind::Slab, id), Acad::eOk);
        return id;
    };
    const AcDbObjectId fresh = slab(0, 0, 6000, 4000);
    AcDbObjectIdArray olds;
    olds.append(slab(0, 0, 3000, 4000));       // inside, sharing sides
    olds.append(slab(3000, -5, 6000, 4000));   // 5 past the edge: within -5
    olds.append(slab(3000, -5.01, 6000, 200)); // just beyond
    olds.append(slab(7000, 0, 8000, 1000));    // elsewhere
    olds.append(fresh);                        // never its own match
    AcDbObjectIdArray news;
    news.append(fresh);
    CMapKeyToArray map;
    EXPECT_EQ(VNPubFun::GetObjIn(news, olds, map, -5.0), 1);
    ASSERT_EQ(map.GetCount(), 1);
    const AcDbObjectIdArray* inside = map.Lookup(fresh);
    ASSERT_TRUE(inside);
    ASSERT_EQ(inside->length(), 2);
    EXPECT_EQ((*inside)[0], olds[0]);
    EXPECT_EQ((*inside)[1], olds[1]);
    // A positive tolerance keeps outlines that far inside.
    map.clear();
    EXPECT_EQ(VNPubFun::GetObjIn(news, olds, map, 1.0), 0);
}

TEST(CAlignToAxis, MovesMembersWithinFiveUnits) {
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    AddAxis(db, {0, -1000, 0}, {0, 10000, 0}, L"1");
    AddAxis(db, {6000, -1000, 0}, {6000, 10000, 0}, L"2");
    AddAxis(db, {-1000, 0, 0}, {10000, 0, 0}, L"A");
    AcDbObjectIdArray ids;
    // 5 from axis 1, ends 5 from the crossings: moved onto it.
    ids.append(AddWall(db, {5, 3, 0}, {5, 5000, 0}));
    // 5.01 away: left alone.
    ids.append(AddWall(db, {5994.99, 200, 0}, {5994.99, 5000, 0}));
    // A column 5 from the crossing (3, 4), one 5.01 from every axis.
    ids.append(AddDot<CKxAcPole>(db, ModelKind::Column, {6003, 4, 0}, 400, 400));
    ids.append(AddDot<CKxAcPole>(db, ModelKind::Column, {3005.01, 5.01, 0}, 400, 400));
    EXPECT_EQ(CAlignToAxis::AlignByAxis(db, ids), 2);
    {
        ReadOpen<CKxAcWall> w(ids[0]);
        EXPECT_TRUE(w->GetBeginPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
        EXPECT_TRUE(w->GetEndPoint().isEqualTo(AcGePoint3d(0, 5000, 0)));
    }
    {
        ReadOpen<CKxAcWall> w(ids[1]);
        EXPECT_TRUE(w->GetBeginPoint().isEqualTo(AcGePoint3d(5994.99, 200, 0)));
    }
    {
        ReadOpen<CKxAcPole> c(ids[2]);
        EXPECT_TRUE(c->GetInsertPoint().isEqualTo(AcGePoint3d(6000, 0, 0), AcGeTol(1e-9, 1e-9)));
        AcGePoint3d v0;
        c->getPointAt(0, v0);
        EXPECT_TRUE(v0.isEqualTo(AcGePoint3d(5800, -200, 0), AcGeTol(1e-9, 1e-9)));
    }
    {
        ReadOpen<CKxAcPole> c(ids[3]);
        EXPECT_TRUE(c->GetInsertPoint().isEqualTo(AcGePoint3d(3005.01, 5.01, 0)));
    }
    // No grid: nothing moves.
    ScopedDrawing bare;
    AcDbObjectIdArray lone;
    lone.append(AddWall(bare.db(), {1, 1, 0}, {1, 100, 0}));
    EXPECT_EQ(CAlignToAxis::AlignByAxis(bare.db(), lone), 0);
}

TEST(CRepeatCheck, NewOpeningsReplaceOnesInTheirPlace) {
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    const AcDbObjectId wall = AddWall(db, {0, 0, 0}, {6000, 0, 0});
    const AcDbObjectId other = AddWall(db, {0, 3000, 0}, {6000, 3000, 0});
    const AcDbObjectId oldDoor = AddDot<CKxAcDoor>(db, ModelKind::Door, {1000, 0, 0}, 900, 2100, wall);
    // Its span only touches the new door's.
    const AcDbObjectId farDoor = AddDot<CKxAcDoor>(db, ModelKind::Door, {2000, 0, 0}, 900, 2100, wall);
    const AcDbObjectId otherWall = AddDot<CKxAcDoor>(db, ModelKind::Door, {1100, 3000, 0}, 900, 2100, other);
    const AcDbObjectId window = AddDot<CKxAcWindow>(db, ModelKind::Window, {1100, 0, 0}, 900, 1500, wall);
    AcDbObjectIdArray news;
    news.append(AddDot<CKxAcDoor>(db, ModelKind::Door, {1100, 0, 0}, 900, 2100, wall));
    // Counting only changes nothing.
    EXPECT_EQ(CRepeatCheck::CheckDotRepeat(CRepeatCheck::kDoor, news, 1, CRepeatCheck::kEraseNone), 1);
    EXPECT_FALSE(oldDoor.isErased());
    EXPECT_EQ(CRepeatCheck::CheckDotRepeat(CRepeatCheck::kDoor, news, 1, CRepeatCheck::kEraseOlder), 1);
    EXPECT_TRUE(oldDoor.isErased());
    EXPECT_FALSE(farDoor.isErased());
    EXPECT_FALSE(otherWall.isErased());
    EXPECT_FALSE(window.isErased());
    EXPECT_FALSE(news[0].isErased());

    // Two new ones in one place: the later goes, whatever the style.
    AcDbObjectIdArray twins;
    twins.append(AddDot<CKxAcHole>(db, ModelKind::Hole, {4000, 0, 0}, 600, 600, wall));
    twins.append(AddDot<CKxAcHole>(db, ModelKind::Hole, {4010, 0, 0}, 600, 600, wall));
    EXPECT_EQ(CRepeatCheck::CheckDotRepeat(CRepeatCheck::kHole, twins, 0, CRepeatCheck::kEraseOlder), 1);
    EXPECT_FALSE(twins[0].isErased());
    EXPECT_TRUE(twins[1].isErased());
    EXPECT_EQ(CRepeatCheck::CheckDotRepeat(99, twins, 1, 1), 0);
}

TEST(CGeLineTool, BorderCandidatesWithinReach) {
    CArray<CGeEdge> edges, jambs;
    edges.Add(CGeEdge(AcGePoint3d(0, 0, 0), AcGePoint3d(900, 0, 0)));
    edges.Add(CGeEdge(AcGePoint3d(0, 5000, 0), AcGePoint3d(900, 5000, 0)));
    jambs.Add(CGeEdge(AcGePoint3d(-20, -100, 0), AcGePoint3d(-20, 100, 0)));       // 20 before the start
    jambs.Add(CGeEdge(AcGePoint3d(920.01, -100, 0), AcGePoint3d(920.01, 100, 0))); // just out of reach
    jambs.Add(CGeEdge(AcGePoint3d(900, -100, 0), AcGePoint3d(900, 100, 0)));
    std::map<int, AcArray<int>> map;
    EXPECT_EQ(CGeLineTool::GetBorderInPerhaps(edges, jambs, map), 1);
    ASSERT_EQ(map.count(0), 1u);
    ASSERT_EQ(map[0].length(), 2);
    EXPECT_EQ(map[0][0], 0);
    EXPECT_EQ(map[0][1], 2);
}

TEST(CGeLineTool, EdgesOfEntitiesAndInsideAnArea) {
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    const AcDbObjectId line = Append(db, new AcDbLine(AcGePoint3d(0, 0, 5), AcGePoint3d(100, 0, 5)));
    const AcDbObjectId arc = Append(db, new AcDbArc(AcGePoint3d(0, 0, 0), 100, 0, 1.5 * kPi));
    const AcDbObjectId square = Append(db, Rect(0, 0, 10, 10));
    const CGeEdge e = CGeLineTool::CreateBorder(line);
    ASSERT_FALSE(e.IsNull());
    EXPECT_FALSE(e.IsArc());
    EXPECT_DOUBLE_EQ(e.GetPointEnd().z, 5);
    const CGeEdge a = CGeLineTool::CreateBorder(arc);
    ASSERT_TRUE(a.IsArc());
    EXPECT_NEAR(a.GetBulge(), std::tan(1.5 * kPi / 4), 1e-12);
    EXPECT_TRUE(CGeLineTool::CreateBorder(square).IsNull());
    EXPECT_TRUE(CGeLineTool::CreateBorder(AcDbObjectId()).IsNull());

    const CGeLoopArea rect = AreaFun::GetRect(AcGePoint3d(0, 0, 0), 500, AcGeVector3d(1, 0, 0));
    EXPECT_NEAR(rect.GetArea(), 1e6, 1e-6);
    std::unique_ptr<AcDbPolyline> box(rect.GetPoly());
    CArray<CGeEdge> edges;
    edges.Add(CGeEdge(AcGePoint3d(-400, 0, 0), AcGePoint3d(400, 0, 0)));           // inside
    edges.Add(CGeEdge(AcGePoint3d(-400, 0, 0), AcGePoint3d(600, 0, 0)));           // sticks out
    edges.Add(CGeEdge(AcGePoint3d(-400, 400, 0), AcGePoint3d(400, 400, 0), -0.5)); // bulges out
    edges.Add(CGeEdge(AcGePoint3d(-500, -500, 0), AcGePoint3d(500, -500, 0)));     // on the side
    AcArray<int> inside;
    EXPECT_EQ(CGeLineTool::GetSimpleLineIn(box.get(), edges, inside, 0.0), 2);
    EXPECT_EQ(inside[0], 0);
    EXPECT_EQ(inside[1], 3);
    EXPECT_EQ(AreaFun::GetMaxBorder(edges), 1);
    EXPECT_EQ(AreaFun::GetMaxBorder(CArray<CGeEdge>()), -1);
}

TEST(CCommandLogic, SortsTheCurrentFloorsTypesNaturally) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const Case cases[] = {{L"KL2", L"KL10", -1}, {L"KL10", L"KL2", 1}, {L"KL02", L"KL2", 0},
                          {L"KL2a", L"KL2", 1},  {L"L1", L"KL1", 1},   {L"", L"A", -1}};
    for (const Case& c : cases) {
        const int got = CCommandLogic::CompareNatural(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << kx::ToUtf8(c.a) << " " << kx::ToUtf8(c.b);
    }
    EXPECT_EQ(CCommandLogic::Instance()->SortGJSimple(), 0); // no project
    std::wstring msg;
    ASSERT_TRUE(kx::suite::OpenProject(kxtest::ScratchDir() / "p", msg));
    auto store = kx::suite::ProjectStore::Current();
    const int floor = store->CurrentFloor();
    for (auto [code, name] : {std::pair{101, L"KL10"}, {101, L"KL2"}, {201, L"KZ1"}, {101, L"KL1"}})
        store->AddComponent({0, floor, code, name, false});
    ASSERT_EQ(CCommandLogic::Instance()->SortGJSimple(), 4);
    const auto& list = CCommandLogic::Instance()->GetSortedComponents();
    EXPECT_EQ(list[0].name, L"KL1");
    EXPECT_EQ(list[1].name, L"KL2");
    EXPECT_EQ(list[2].name, L"KL10");
    EXPECT_EQ(list[3].name, L"KZ1");
    kx::suite::CloseProject();
    CCommandLogic::Release();
}

namespace {

bool LayerLocked(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    AcDbLayerTableRecord* layer = nullptr;
    bool locked = false;
    if (db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
        if (table->getAt(name, layer, AcDb::kForWrite) == Acad::eOk) {
            locked = layer->isLocked();
            layer->close();
        }
        table->close();
    }
    return locked;
}

} // namespace

// The whole of model space moves, locked layers too (and they stay locked);
// an entity kept only as read cannot move and is counted.
TEST(DwgAct, TransformDwgMovesModelSpaceAndCountsWhatCannotMove) {
    kxtest::Drawing d;
    d.Layer(L"LOCKED");
    const AcDbObjectId line = d.Line(100, 100, 200, 100, L"LOCKED");
    const AcDbObjectId circle = d.Circle(0, 0, 50);
    d.Add(new AcDbZombieEntity());
    {
        AcDbLayerTable* table = nullptr;
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(d.db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(table->getAt(L"LOCKED", layer, AcDb::kForWrite), Acad::eOk);
        layer->setIsLocked(true);
        layer->close();
        table->close();
    }
    int notMoved = -1;
    EXPECT_EQ(DwgAct::TransformDwg(AcGeMatrix3d::translation(AcGeVector3d(-100, -100, 0)), d.db(), &notMoved),
              2);
    EXPECT_EQ(notMoved, 1);
    kxtest::ReadOpen<AcDbLine> l(line);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->startPoint(), AcGePoint3d(0, 0, 0));
    kxtest::ReadOpen<AcDbCircle> c(circle);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->center(), AcGePoint3d(-100, -100, 0));
    EXPECT_TRUE(LayerLocked(d.db(), L"LOCKED"));
}
