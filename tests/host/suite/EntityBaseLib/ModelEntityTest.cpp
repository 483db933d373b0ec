#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/EntityBaseLib/ModelDb.h"

#include "base/Utf.h"

#include "tests/support/Drawing.h"

#include "db/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kx::model;
using kxtest::ReadOpen;
using kxtest::ScopedDrawing;

namespace {

constexpr double kPi = std::numbers::pi;

ModelData Sample(ModelKind kind) {
    ModelData d;
    d.kind = kind;
    d.typeCode = 302;
    d.componentId = 17;
    d.name = L"TWQ240 墙";
    d.start.set(1, 2, 3);
    d.end.set(4, 5, 3);
    d.insert.set(7, 8, 0);
    d.bulge = 0.25;
    d.width = 240;
    d.height = 600;
    d.rotation = 0.5;
    d.thickness = 120;
    d.hostWall = AcDbHandle(0x2A);
    d.group = L"轴网1";
    d.name2 = L"B";
    d.role = 3;
    d.libInt = 1;
    d.direction.set(0, 1, 0);
    d.moreWalls = {AcDbHandle(0x2B), AcDbHandle(0x2C)};
    d.wallValues = {200, 240};
    d.values = {0};
    d.colorFlag = 1;
    d.sectionFlag = 1;
    d.owner = AcDbHandle(0x33);
    d.edgeKinds = {1, 2, 2, 2};
    d.flag = 1;
    return d;
}

int ChainLength(const resbuf* rb) {
    int n = 0;
    for (; rb; rb = rb->rbnext)
        ++n;
    return n;
}

CKxAcWall* NewWall(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, double thickness) {
    auto* w = new CKxAcWall();
    EXPECT_EQ(w->SetCenterLine(a, b, bulge), Acad::eOk);
    EXPECT_EQ(w->SetQH(thickness), Acad::eOk);
    w->SetComType(302);
    w->SetComId(5);
    w->SetComName(L"TWQ240");
    return w;
}

} // namespace

TEST(ModelXdata, EveryKindRoundTripsThroughItsTableRow) {
    for (const KindRow& row : ModelKinds()) {
        SCOPED_TRACE(kx::ToUtf8(row.keyword));
        const ModelData sample = Sample(row.kind);
        kx::RbPtr chain(EncodeModelXdata(sample));
        ASSERT_TRUE(chain);
        EXPECT_EQ(chain->restype, 1001);
        ModelData back;
        ASSERT_TRUE(DecodeModelXdata(chain.get(), back));
        EXPECT_EQ(back.kind, row.kind);
        EXPECT_EQ(back.typeCode, 302);
        EXPECT_EQ(back.componentId, 17);
        EXPECT_EQ(back.name, sample.name);
        // What the row carries comes back unchanged.
        kx::RbPtr again(EncodeModelXdata(back));
        ASSERT_EQ(ChainLength(chain.get()), ChainLength(again.get()));
        for (const resbuf *x = chain.get(), *y = again.get(); x; x = x->rbnext, y = y->rbnext)
            EXPECT_TRUE(kx::RbEqual(x, y));
        // Truncated anywhere after the kind, the record is refused.
        for (int keep = 2; keep < ChainLength(chain.get()); ++keep) {
            kx::RbPtr cut(kx::CopyRbChain(chain.get()));
            resbuf* rb = cut.get();
            for (int i = 1; i < keep; ++i)
                rb = rb->rbnext;
            acutRelRb(rb->rbnext);
            rb->rbnext = nullptr;
            ModelData ignored;
            EXPECT_FALSE(DecodeModelXdata(cut.get(), ignored)) << "kept " << keep;
        }
    }
}

TEST(ModelXdata, LeadingFieldsAreFixedAndOtherApplicationsAreSkipped) {
    ModelData wall = Sample(ModelKind::Wall);
    kx::RbChainBuilder b;
    b.addString(1001, L"OTHER_APP");
    b.addString(1000, L"WALL"); // another application's data that looks like ours
    b.append(EncodeModelXdata(wall));
    kx::RbPtr chain(b.release());
    // 1001 KX_MODEL, 1000 kind, 1071 code, 1071 id, 1000 name, then 1011 start, 1011 end, 1040 bulge...
    const resbuf* rb = chain->rbnext->rbnext;
    const int codes[] = {1001, 1000, 1071, 1071, 1000, 1011, 1011, 1040, 1040, 1040};
    for (int code : codes) {
        ASSERT_TRUE(rb);
        EXPECT_EQ(rb->restype, code);
        rb = rb->rbnext;
    }
    ModelData back;
    ASSERT_TRUE(DecodeModelXdata(chain.get(), back));
    EXPECT_EQ(back.start, wall.start);
    EXPECT_DOUBLE_EQ(back.width, 240);
    kx::RbPtr rest(WithoutModelXdata(chain.get()));
    ASSERT_TRUE(rest);
    EXPECT_EQ(ChainLength(rest.get()), 2);

    // An unknown kind or a wrong value type is no record.
    kx::RbChainBuilder bad;
    bad.addString(1001, kModelApp);
    bad.addString(1000, L"STAIR");
    bad.add(1071)->resval.rlong = 1;
    bad.add(1071)->resval.rlong = 1;
    bad.addString(1000, L"");
    kx::RbPtr unknown(bad.release());
    EXPECT_FALSE(DecodeModelXdata(unknown.get(), back));
    EXPECT_FALSE(DecodeModelXdata(nullptr, back));
}

TEST(ModelEntity, ExtendedDataIsMadeFromTheFields) {
    std::unique_ptr<CKxAcWall> wall(NewWall({0, 0, 0}, {3000, 0, 0}, 0, 240));
    ModelData d;
    ASSERT_TRUE(DecodeModelXdata(kx::RbPtr(wall->xData(kModelApp)).get(), d));
    EXPECT_EQ(d.kind, ModelKind::Wall);
    EXPECT_EQ(d.end, AcGePoint3d(3000, 0, 0));
    EXPECT_DOUBLE_EQ(d.width, 240);
    // Editing the entity edits its data.
    wall->SetCenterLine({0, 0, 0}, {0, 4000, 0}, 0.1);
    wall->SetQH(200);
    ASSERT_TRUE(DecodeModelXdata(kx::RbPtr(wall->xData()).get(), d));
    EXPECT_EQ(d.end, AcGePoint3d(0, 4000, 0));
    EXPECT_DOUBLE_EQ(d.bulge, 0.1);
    EXPECT_DOUBLE_EQ(d.width, 200);
    EXPECT_DOUBLE_EQ(wall->GetQH(), 200);

    // Writing the data sets the fields, but not the geometry the polyline holds.
    d.componentId = 9;
    d.name = L"TNQ200";
    d.end.set(99, 99, 0);
    kx::RbPtr chain(EncodeModelXdata(d));
    EXPECT_EQ(wall->setXData(chain.get()), Acad::eOk);
    EXPECT_EQ(wall->GetComId(), 9);
    EXPECT_EQ(CString(wall->GetComName()), CString(L"TNQ200"));
    EXPECT_EQ(wall->GetEndPoint(), AcGePoint3d(0, 4000, 0));

    // Another kind's record, or a broken one, changes nothing.
    ModelData beam = Sample(ModelKind::Beam);
    EXPECT_EQ(wall->setXData(kx::RbPtr(EncodeModelXdata(beam)).get()), Acad::eWrongObjectType);
    kx::RbChainBuilder broken;
    broken.addString(1001, kModelApp);
    EXPECT_EQ(wall->setXData(kx::RbPtr(broken.release()).get()), Acad::eInvalidInput);
    EXPECT_EQ(wall->GetComId(), 9);
}

TEST(ModelEntity, BandOfOneLineMembers) {
    std::unique_ptr<CKxAcWall> wall(NewWall({0, 0, 0}, {1000, 0, 0}, 0, 200));
    AcDbPolyline* band = nullptr;
    ASSERT_EQ(wall->GetBound(band), Acad::eOk);
    std::unique_ptr<AcDbPolyline> owned(band);
    double area = 0;
    band->getArea(area);
    EXPECT_NEAR(area, 200000, 1e-6);
    AcDbExtents ext;
    band->getGeomExtents(ext);
    EXPECT_NEAR(ext.minPoint().y, -100, 1e-9);
    EXPECT_NEAR(ext.maxPoint().y, 100, 1e-9);

    // A half-circle wall of centre radius 1000: the band is the ring piece.
    std::unique_ptr<CKxAcWall> arc(NewWall({1000, 0, 0}, {-1000, 0, 0}, 1.0, 200));
    ASSERT_EQ(arc->GetBound(band), Acad::eOk);
    owned.reset(band);
    band->getArea(area);
    EXPECT_NEAR(area, kPi / 2 * (1100.0 * 1100 - 900.0 * 900), 1e-6);

    // Too thick for its radius, or of no width: no band.
    std::unique_ptr<CKxAcWall> tight(NewWall({100, 0, 0}, {-100, 0, 0}, 1.0, 200));
    EXPECT_EQ(tight->GetBound(band), Acad::eDegenerateGeometry);
    EXPECT_EQ(band, nullptr);
    EXPECT_EQ(wall->SetCenterLine({5, 5, 0}, {5, 5, 0}, 0), Acad::eDegenerateGeometry);
}

TEST(ModelEntity, PlacedMembersTurnWithTheirOutline) {
    CKxAcPole pole;
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    for (auto [x, y] : {std::pair{-200, -300}, {200, -300}, {200, 300}, {-200, 300}}) {
        pts.append(AcGePoint3d(1000 + x, 0 + y, 0));
        bulges.append(0);
    }
    ASSERT_EQ(pole.SetOutline(pts, bulges), Acad::eOk);
    pole.SetPlacement({1000, 0, 0}, 0);
    pole.SetSize(400, 600);
    ASSERT_EQ(pole.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
              Acad::eOk);
    EXPECT_TRUE(pole.GetInsertPoint().isEqualTo(AcGePoint3d(0, 1000, 0), AcGeTol(1e-9, 1e-9)));
    EXPECT_NEAR(pole.GetRotation(), kPi / 2, 1e-12);
    ModelData d;
    ASSERT_TRUE(DecodeModelXdata(kx::RbPtr(pole.xData(kModelApp)).get(), d));
    EXPECT_TRUE(d.insert.isEqualTo(AcGePoint3d(0, 1000, 0), AcGeTol(1e-9, 1e-9)));
    AcGePoint3d first;
    pole.getPointAt(0, first);
    EXPECT_TRUE(first.isEqualTo(AcGePoint3d(300, 800, 0), AcGeTol(1e-9, 1e-9)));
}

TEST(ModelEntity, DrawingKeepsModelAndOtherEntitiesThroughDxf) {
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    AcDbObjectId wallId, lineId, slabId, doorId;
    ASSERT_EQ(AddModelEntity(db, NewWall({0, 0, 0}, {6000, 0, 0}, 0, 240), ModelKind::Wall, wallId),
              Acad::eOk);
    auto* slab = new CKxAcBan();
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    for (auto [x, y] : {std::pair{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}) {
        pts.append(AcGePoint3d(x, y, 0));
        bulges.append(0);
    }
    slab->SetOutline(pts, bulges);
    slab->SetThickness(120);
    slab->SetComType(401);
    slab->SetComId(3);
    ASSERT_EQ(AddModelEntity(db, slab, ModelKind::Slab, slabId), Acad::eOk);
    auto* door = new CKxAcDoor();
    pts.removeAll();
    bulges.removeAll();
    for (auto [x, y] : {std::pair{1000, -120}, {1900, -120}, {1900, 120}, {1000, 120}}) {
        pts.append(AcGePoint3d(x, y, 0));
        bulges.append(0);
    }
    door->SetOutline(pts, bulges);
    door->SetPlacement({1450, 0, 0}, 0);
    door->SetSize(900, 2100);
    door->SetHostWall(wallId);
    door->SetDirection(AcGeVector3d(0, 1, 0));
    ASSERT_EQ(AddModelEntity(db, door, ModelKind::Door, doorId), Acad::eOk);
    {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
        ms->appendAcDbEntity(lineId, line);
        line->close();
        ms->close();
    }
    const AcDbHandle wallHandle = wallId.handle();

    std::unique_ptr<AcDbDatabase> back(kxtest::SaveAndReopen(*db, kxtest::ScratchDir() / "model.dxf"));
    ASSERT_TRUE(back);
    int walls = 0, slabs = 0, doors = 0, lines = 0;
    for (const AcDbObjectId& id : kxtest::ModelSpaceIds(back.get())) {
        ReadOpen<AcDbEntity> ent(id);
        ASSERT_TRUE(ent);
        if (CKxAcWall* w = CKxAcWall::cast(ent.get())) {
            ++walls;
            EXPECT_EQ(w->GetEndPoint(), AcGePoint3d(6000, 0, 0));
            EXPECT_DOUBLE_EQ(w->GetQH(), 240);
            EXPECT_EQ(w->GetComId(), 5);
            EXPECT_EQ(id.handle(), wallHandle);
            ACHAR* layer = w->layer();
            EXPECT_EQ(CString(layer), CString(L"KX_墙"));
            acutDelString(layer);
        } else if (CKxAcBan* s = CKxAcBan::cast(ent.get())) {
            ++slabs;
            EXPECT_DOUBLE_EQ(s->GetThickness(), 120);
            EXPECT_EQ(s->numVerts(), 4u);
        } else if (CKxAcDoor* dr = CKxAcDoor::cast(ent.get())) {
            ++doors;
            EXPECT_EQ(dr->GetHostWall().handle(), wallHandle);
            EXPECT_EQ(dr->GetInsertPoint(), AcGePoint3d(1450, 0, 0));
            EXPECT_DOUBLE_EQ(dr->GetDotHeight(), 2100);
        } else if (AcDbLine::cast(ent.get())) {
            ++lines;
        }
    }
    EXPECT_EQ(walls, 1);
    EXPECT_EQ(slabs, 1);
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(lines, 1);
}

TEST(ModelEntity, TheRecordDrawsTheMemberAndOtherApplicationsStay) {
    // A drawing edited by another program: the wall's polyline was moved and
    // narrowed, its record was not; the wall also carries another
    // application's data. The record is the wall.
    ScopedDrawing drawing;
    AcDbDatabase* db = drawing.db();
    EnsureModelApp(db);
    {
        AcDbRegAppTable* apps = nullptr;
        ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbRegAppTableRecord();
        rec->setName(L"OTHER");
        ASSERT_EQ(apps->add(rec), Acad::eOk);
        rec->close();
        apps->close();
    }
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 500));
    pl->addVertexAt(1, AcGePoint2d(4000, 500));
    pl->setConstantWidth(200);
    const ModelData record = Sample(ModelKind::Wall); // ends (1,2,3)-(4,5,3), bulge 0.25, width 240
    kx::RbChainBuilder b;
    b.append(EncodeModelXdata(record));
    b.addString(1001, L"OTHER");
    b.addString(1000, L"kept");
    kx::RbPtr xdata(b.release());
    AcDbObjectId id;
    {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(ms->appendAcDbEntity(id, pl), Acad::eOk);
        ASSERT_EQ(pl->setXData(xdata.get()), Acad::eOk);
        pl->close();
        ms->close();
    }
    std::unique_ptr<AcDbDatabase> back(kxtest::SaveAndReopen(*db, kxtest::ScratchDir() / "edited.dxf"));
    ASSERT_TRUE(back);
    AcDbObjectId backId;
    ASSERT_EQ(back->getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
    ReadOpen<CKxAcWall> wall(backId);
    ASSERT_TRUE(wall);
    ModelData now;
    wall->GetModelData(now);
    ModelData expected; // the fields of the wall's row
    ASSERT_TRUE(DecodeModelXdata(kx::RbPtr(EncodeModelXdata(record)).get(), expected));
    EXPECT_EQ(now, expected);
    EXPECT_EQ(wall->numVerts(), 2u);
    EXPECT_DOUBLE_EQ(wall->elevation(), 3);
    kx::RbPtr other(wall->xData(L"OTHER"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->rbnext);
    EXPECT_EQ(CString(other->rbnext->resval.rstring), CString(L"kept"));
}

TEST(ModelEntity, ReviverDrawsWhatTheRecordAndTheGeometryAllow) {
    AcDbPolyline square;
    for (unsigned int i = 0; i < 4; ++i)
        square.addVertexAt(i, AcGePoint2d(i == 1 || i == 2 ? 10 : 0, i >= 2 ? 10 : 0));
    square.setClosed(true);
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    kx::RbPtr wallRecord(EncodeModelXdata(Sample(ModelKind::Wall)));
    kx::RbPtr slabRecord(EncodeModelXdata(Sample(ModelKind::Slab)));
    // A wall is its record, whatever curve drew it.
    for (const AcDbEntity* drawn :
         {static_cast<const AcDbEntity*>(&square), static_cast<const AcDbEntity*>(&line)}) {
        std::unique_ptr<CKxAcEntity> wall(ReviveModelEntity(*drawn, wallRecord.get()));
        ASSERT_TRUE(CKxAcWall::cast(wall.get()));
        EXPECT_EQ(static_cast<CKxAcWall*>(wall.get())->GetEndPoint(), AcGePoint3d(4, 5, 3));
        EXPECT_FALSE(wall->isClosed());
    }
    // ... unless its record draws nothing: ends that meet.
    ModelData point = Sample(ModelKind::Wall);
    point.end = point.start;
    EXPECT_EQ(ReviveModelEntity(line, kx::RbPtr(EncodeModelXdata(point)).get()), nullptr);
    // An area keeps its outline, which must be closed.
    std::unique_ptr<CKxAcEntity> slab(ReviveModelEntity(square, slabRecord.get()));
    ASSERT_TRUE(CKxAcBan::cast(slab.get()));
    EXPECT_EQ(slab->numVerts(), 4u);
    square.setClosed(false);
    EXPECT_EQ(ReviveModelEntity(square, slabRecord.get()), nullptr);
    EXPECT_EQ(ReviveModelEntity(line, slabRecord.get()), nullptr);
    // Grid kinds stay plain entities.
    kx::RbPtr axisRecord(EncodeModelXdata(Sample(ModelKind::Axis)));
    EXPECT_EQ(ReviveModelEntity(line, axisRecord.get()), nullptr);
}

TEST(ModelEntity, ChangesNeedTheEntityOpenForWrite) {
    ScopedDrawing drawing;
    AcDbObjectId id;
    ASSERT_EQ(AddModelEntity(drawing.db(), NewWall({0, 0, 0}, {100, 0, 0}, 0, 200), ModelKind::Wall, id),
              Acad::eOk);
    ReadOpen<CKxAcWall> wall(id);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->SetComId(4), Acad::eNotOpenForWrite);
    EXPECT_EQ(wall->SetQH(300), Acad::eNotOpenForWrite);
    EXPECT_EQ(wall->GetComId(), 5);
    EXPECT_DOUBLE_EQ(wall->GetQH(), 200);
}
