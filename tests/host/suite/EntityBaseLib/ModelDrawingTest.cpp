// Converted models as other programs save them (tests/fixtures/suite): every
// member comes back from its record on whatever geometry it is drawn as, the
// drawn geometry follows the record, and every field of every record survives
// opening and saving. What is no member stays as drawn, data and all.

#include "suite/EntityBaseLib/KxAcEntity.h"

#include "tests/support/Drawing.h"

#include "base/Utf.h"
#include "db/AcDbText.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <string>

namespace kx::model {
// Failures name the fields.
void PrintTo(const ModelData& d, std::ostream* os) {
    auto p = [&](const AcGePoint3d& v) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; };
    os->precision(17);
    *os << "{kind " << static_cast<int>(d.kind) << ", code " << d.typeCode << ", id " << d.componentId << ", "
        << kx::ToUtf8(d.name) << ", start ";
    p(d.start);
    *os << ", end ";
    p(d.end);
    *os << ", insert ";
    p(d.insert);
    *os << ", bulge " << d.bulge << ", width " << d.width << ", height " << d.height << ", rotation "
        << d.rotation << ", thickness " << d.thickness << ", host " << kx::ToUtf8(d.hostWall.text())
        << ", flags " << d.colorFlag << "/" << d.sectionFlag << "/" << d.flag << ", " << d.moreWalls.size()
        << " more walls, " << d.edgeKinds.size() << " edges}";
}
} // namespace kx::model

using namespace kx::model;
using kxtest::ReadOpen;

namespace {

// What the drawing holds for one handle, as a plain reader sees it.
struct Plain {
    const AcRxClass* cls = nullptr;
    std::wstring layer;
    kx::RbPtr xdata;
};

std::wstring LayerOf(const AcDbEntity& e) {
    ACHAR* name = e.layer();
    std::wstring s = name ? name : L"";
    acutDelString(name);
    return s;
}

// The drawing read without the model's reviver: the records as written.
std::map<std::wstring, Plain> ReadPlain(const std::filesystem::path& file) {
    kx::dxf::UnregisterEntityReviver(kModelApp);
    std::unique_ptr<AcDbDatabase> db = kxtest::ReadDrawing(file);
    RegisterModelReviver();
    std::map<std::wstring, Plain> out;
    if (!db)
        return out;
    for (const AcDbObjectId& id : kxtest::ModelSpaceIds(db.get())) {
        ReadOpen<AcDbEntity> e(id);
        Plain& p = out[id.handle().text()];
        p.cls = e->isA();
        p.layer = LayerOf(*e.get());
        p.xdata.reset(e->xData());
    }
    return out;
}

AcDbObjectId IdOf(AcDbDatabase* db, const wchar_t* handle) {
    AcDbObjectId id;
    db->getAcDbObjectId(id, false, AcDbHandle(handle));
    return id;
}

template <class T>
bool Is(AcDbDatabase* db, AcDbObjectId id) {
    ReadOpen<AcDbEntity> e(id);
    return e && T::cast(e.get()) != nullptr;
}

// A member: its kind and the vertices of its outline (0: a one-line member,
// drawn from its record). Kind None: not a member, stays as drawn.
struct Expected {
    const wchar_t* handle;
    ModelKind kind;
    unsigned int outline;
};

// The model of the drawing checks out against its records.
void CheckModel(AcDbDatabase* db, const std::map<std::wstring, Plain>& plain,
                std::span<const Expected> expected) {
    ASSERT_TRUE(db);
    EXPECT_EQ(kxtest::ModelSpaceIds(db).size(), expected.size());
    for (const Expected& x : expected) {
        SCOPED_TRACE(kx::ToUtf8(x.handle));
        const auto it = plain.find(x.handle);
        ASSERT_NE(it, plain.end());
        const Plain& p = it->second;
        ReadOpen<AcDbEntity> e(IdOf(db, x.handle));
        ASSERT_TRUE(e);
        EXPECT_EQ(LayerOf(*e.get()), p.layer);
        if (x.kind == ModelKind::None) {
            EXPECT_EQ(e->isA(), p.cls) << "stays as drawn";
            kx::RbPtr now(e->xData());
            const resbuf *a = now.get(), *b = p.xdata.get();
            for (; a && b; a = a->rbnext, b = b->rbnext)
                EXPECT_TRUE(kx::RbEqual(a, b));
            EXPECT_TRUE(!a && !b) << "its data whole";
            continue;
        }
        ModelData record;
        ASSERT_TRUE(DecodeModelXdata(p.xdata.get(), record));
        const CKxAcEntity* member = CKxAcEntity::cast(e.get());
        ASSERT_TRUE(member) << "a " << p.cls->name() << " with its record is the member";
        EXPECT_EQ(member->GetKind(), x.kind);
        ModelData now;
        member->GetModelData(now);
        EXPECT_EQ(now, record) << "every field of the record";
        if (x.outline == 0) {
            // Drawn from the record: its centre line, bulge and width.
            ASSERT_EQ(member->numVerts(), 2u);
            EXPECT_FALSE(member->isClosed());
            AcGePoint2d a, b;
            double bulge = 0, width = -1;
            member->getPointAt(0, a);
            member->getPointAt(1, b);
            member->getBulgeAt(0, bulge);
            EXPECT_EQ(a, AcGePoint2d(record.start.x, record.start.y));
            EXPECT_EQ(b, AcGePoint2d(record.end.x, record.end.y));
            EXPECT_EQ(bulge, record.bulge);
            ASSERT_EQ(member->getConstantWidth(width), Acad::eOk);
            EXPECT_EQ(width, record.width);
            EXPECT_EQ(member->elevation(), record.start.z);
        } else {
            EXPECT_TRUE(member->isClosed());
            EXPECT_EQ(member->numVerts(), x.outline);
        }
    }
}

const Expected kR2000[] = {
    {L"A1", ModelKind::Wall, 0},     {L"A2", ModelKind::Wall, 0},     {L"A3", ModelKind::Wall, 0},
    {L"A4", ModelKind::Wall, 0},     {L"A5", ModelKind::Wall, 0},     {L"A6", ModelKind::Wall, 0},
    {L"B1", ModelKind::Beam, 0},     {L"B2", ModelKind::Beam, 0},     {L"B3", ModelKind::Beam, 0},
    {L"B4", ModelKind::Beam, 0},     {L"B5", ModelKind::Beam, 0},     {L"B6", ModelKind::Beam, 0},
    {L"C1", ModelKind::Column, 4},   {L"C2", ModelKind::Column, 4},   {L"C3", ModelKind::Column, 2},
    {L"C4", ModelKind::Door, 4},     {L"C5", ModelKind::Door, 4},     {L"C6", ModelKind::Window, 6},
    {L"C7", ModelKind::Window, 6},   {L"C8", ModelKind::Hole, 4},     {L"C9", ModelKind::Hole, 4},
    {L"CA", ModelKind::Slab, 4},     {L"CB", ModelKind::Slab, 4},     {L"CC", ModelKind::Room, 4},
    {L"CD", ModelKind::Room, 4},     {L"CE", ModelKind::Finish, 4},   {L"CF", ModelKind::Finish, 4},
    {L"C10", ModelKind::Balcony, 4}, {L"C11", ModelKind::Balcony, 4}, {L"C12", ModelKind::Canopy, 3},
    {L"C13", ModelKind::Canopy, 3},  {L"D1", ModelKind::None, 0},     {L"D2", ModelKind::None, 0},
    {L"D3", ModelKind::None, 0},     {L"D4", ModelKind::None, 0},     {L"D5", ModelKind::None, 0},
    {L"D6", ModelKind::None, 0},     {L"D7", ModelKind::None, 0},
};

const Expected kR12[] = {
    {L"A1", ModelKind::Wall, 0},   {L"A2", ModelKind::Wall, 0},   {L"A3", ModelKind::Wall, 0},
    {L"B1", ModelKind::Beam, 0},   {L"B2", ModelKind::Beam, 0},   {L"B3", ModelKind::Beam, 0},
    {L"C1", ModelKind::Column, 4}, {L"C2", ModelKind::Column, 2}, {L"C3", ModelKind::Door, 4},
    {L"C4", ModelKind::Window, 6}, {L"C5", ModelKind::Hole, 4},   {L"C6", ModelKind::Slab, 4},
    {L"C7", ModelKind::Room, 4},   {L"C8", ModelKind::Finish, 4}, {L"C9", ModelKind::Balcony, 4},
    {L"CA", ModelKind::Canopy, 3}, {L"D1", ModelKind::None, 0},   {L"D2", ModelKind::None, 0},
    {L"D3", ModelKind::None, 0},   {L"D4", ModelKind::None, 0},   {L"D5", ModelKind::None, 0},
    {L"D6", ModelKind::None, 0},   {L"D7", ModelKind::None, 0},
};

class ModelDrawing : public ::testing::TestWithParam<std::pair<const char*, std::span<const Expected>>> {};

TEST_P(ModelDrawing, EveryMemberComesBackFromItsRecordAndSurvivesSaving) {
    const std::filesystem::path source = kxtest::FixtureDir() / "suite" / GetParam().first;
    const std::map<std::wstring, Plain> plain = ReadPlain(source);
    ASSERT_FALSE(plain.empty());
    std::unique_ptr<AcDbDatabase> opened = kxtest::ReadDrawing(source);
    {
        SCOPED_TRACE("opened");
        CheckModel(opened.get(), plain, GetParam().second);
    }
    const std::filesystem::path saved = kxtest::ScratchDir() / "saved.dxf";
    std::unique_ptr<AcDbDatabase> again = kxtest::SaveAndReopen(*opened, saved);
    {
        SCOPED_TRACE("saved and opened again");
        CheckModel(again.get(), plain, GetParam().second);
    }
    // Saving what was saved gives the same file.
    const std::unique_ptr<AcDbDatabase> twice =
        kxtest::SaveAndReopen(*again, kxtest::ScratchDir() / "twice.dxf");
    EXPECT_EQ(kxtest::ReadFile(saved), kxtest::ReadFile(kxtest::ScratchDir() / "twice.dxf"));
}

INSTANTIATE_TEST_SUITE_P(Drawings, ModelDrawing,
                         ::testing::Values(std::pair{"model_r2000.dxf", std::span<const Expected>(kR2000)},
                                           std::pair{"model_r12.dxf", std::span<const Expected>(kR12)}),
                         [](const auto& info) { return info.index == 0 ? std::string("R2000") : "R12"; });

// The members a record names by handle are found again, whatever they are
// drawn as: the door's wall (a polyline), the shaped window's second wall
// (a LINE in the drawing), the finish's room.
TEST(ModelDrawingLinks, HostsAndOwnersAreTheRevivedMembers) {
    std::unique_ptr<AcDbDatabase> db =
        kxtest::ReadDrawing(kxtest::FixtureDir() / "suite" / "model_r2000.dxf");
    ASSERT_TRUE(db);
    {
        ReadOpen<CKxAcDoor> door(IdOf(db.get(), L"C4"));
        ASSERT_TRUE(door);
        EXPECT_EQ(door->GetHostWall(), IdOf(db.get(), L"A1"));
        EXPECT_TRUE(Is<CKxAcWall>(db.get(), door->GetHostWall()));
    }
    {
        ReadOpen<CKxAcWindow> window(IdOf(db.get(), L"C6"));
        ASSERT_TRUE(window);
        EXPECT_EQ(window->GetComType(), 604);
        ASSERT_EQ(window->GetMoreWalls().size(), 1u);
        const AcDbObjectId second = IdOf(db.get(), window->GetMoreWalls()[0].text().c_str());
        EXPECT_EQ(second, IdOf(db.get(), L"A5"));
        EXPECT_TRUE(Is<CKxAcWall>(db.get(), second));
    }
    ReadOpen<CKxAcFinish> finish(IdOf(db.get(), L"CE"));
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->GetOwnerRoom(), IdOf(db.get(), L"CC"));
    EXPECT_TRUE(Is<CKxAcRoom>(db.get(), finish->GetOwnerRoom()));
    EXPECT_EQ(CString(finish->GetComName()), CString(L"地面 地砖"));
}

} // namespace
