// The suite's model entities: written by the writer of their nearest known
// base class, and made again on reading by the reviver of their application.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Adds no data to the polyline, so a wall differs from its base only by its class. That is enough
// to tell whether the writer fell back to the base kind and whether the reviver was called.
class TestWall : public AcDbPolyline {
public:
    ACRX_DECLARE_MEMBERS(TestWall);
    TestWall() = default;
    // The copy is made as a TestWall; the base's own clone could not know the derived class.
    AcRxObject* clone() const override { return new TestWall(*this); }
};
ACRX_CONS_DEFINE_MEMBERS(TestWall, AcDbPolyline);

// A reviver that makes the wall again, or (for the wrong-kind case) a line.
bool gWrongKind = false;
// Returns a new entity for the reader to take over, or null when the read one is not a polyline.
// Only the vertices are copied. Handle, layer and extended data are not set here, and the tests
// check that the reader carries them over.
AcDbEntity* reviveWall(const AcDbEntity& read, const resbuf* xdata) {
    const auto* pl = AcDbPolyline::cast(&read);
    if (!pl)
        return nullptr;
    // A bare line with no geometry from the polyline, which makes plain that whatever else it has
    // later came from the reader.
    if (gWrongKind)
        return new AcDbLine();
    auto* wall = new TestWall();
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        pl->getPointAt(i, p);
        wall->addVertexAt(i, p);
    }
    return wall;
}

// What is left of the drawing once writeWall has returned: the file, and the handle the wall must
// have again after reading.
struct Written {
    std::filesystem::path path;
    AcDbHandle handle;
};

// Builds a drawing with one wall in model space and saves it. The database is local and gone on
// return, so the tests can learn about the wall only from the file.
Written writeWall() {
    AcDbDatabase db;
    AcDbRegAppTable* apps = nullptr;
    db.getRegAppTable(apps, AcDb::kForWrite);
    auto* app = new AcDbRegAppTableRecord();
    // The application is registered before the wall is given extended data under its name.
    app->setName(L"KX_MODEL");
    apps->add(app);
    app->close();
    apps->close();
    auto* wall = new TestWall();
    wall->addVertexAt(0, AcGePoint2d(0, 0));
    wall->addVertexAt(1, AcGePoint2d(6000, 0));
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    // Appending fills in `id`, from which the handle is taken further down.
    ms->appendAcDbEntity(id, wall);
    // The application name under 1001 comes first and the data after it, the order in which the
    // test finds them again in the file.
    kx::RbChainBuilder xd;
    xd.addString(1001, L"KX_MODEL");
    xd.addString(1000, L"WALL");
    xd.addReal(1040, 240);
    EXPECT_EQ(wall->setXData(xd.head()), Acad::eOk);
    // Wall and model space are both closed before the drawing is written.
    wall->close();
    ms->close();
    Written w{kxtest::ScratchDir() / "wall.dxf", id.handle()};
    std::wstring msg;
    EXPECT_EQ(kx::dxf::WriteDxf(db, w.path, msg), Acad::eOk) << kx::ToUtf8(msg);
    return w;
}

// Gives null unless model space holds exactly one entity, so a reviver's result added beside the
// read entity, not in its place, would fail the tests. The pointer belongs to the database and
// must not outlive it.
const AcDbEntity* onlyEntity(const AcDbDatabase& db) {
    const auto* ms = AcDbBlockTableRecord::cast(kx::PeekObject(db.modelSpaceId()));
    return ms && ms->entityIds().size() == 1 ? AcDbEntity::cast(kx::PeekObject(ms->entityIds()[0])) : nullptr;
}

// The caller owns the result. A failure is only reported here, so callers check the pointer before
// they use it.
std::unique_ptr<AcDbDatabase> read(const std::filesystem::path& p) {
    AcDbDatabase* db = nullptr;
    std::wstring msg;
    EXPECT_EQ(kx::dxf::ReadDxf(p, db, msg), Acad::eOk) << kx::ToUtf8(msg);
    return std::unique_ptr<AcDbDatabase>(db);
}
} // namespace

TEST(DxfReviver, ModelEntityIsWrittenAsItsBaseKindAndRevived) {
    const Written w = writeWall();
    const std::string text = kxtest::ReadFile(w.path);
    // The record type and the handle directly after it are searched for as one text, which ties
    // the base kind's name to this very wall.
    EXPECT_NE(text.find("LWPOLYLINE\n  5\n" + w.handle.narrowText() + "\n"), std::string::npos);
    EXPECT_NE(text.find("1001\nKX_MODEL\n1000\nWALL\n1040\n240.0\n"), std::string::npos);

    // Without a reviver it reads as the plain kind.
    auto plain = read(w.path);
    ASSERT_TRUE(plain && onlyEntity(*plain));
    // isA compares the exact class. isKindOf would accept a TestWall as well, since that is a
    // polyline too.
    EXPECT_EQ(onlyEntity(*plain)->isA(), AcDbPolyline::desc());

    // Registration applies to all reads that follow, so the plain read has to come before it.
    kx::dxf::RegisterEntityReviver(L"KX_MODEL", reviveWall);
    auto revived = read(w.path);
    ASSERT_TRUE(revived);
    const AcDbEntity* e = onlyEntity(*revived);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isKindOf(TestWall::desc()));
    // The revived wall is a new object but must answer to the old handle, or references to it in
    // the drawing would lead nowhere.
    EXPECT_EQ(e->objectId().handle(), w.handle);
    EXPECT_EQ(static_cast<const TestWall*>(e)->numVerts(), 2u);
    resbuf* xd = e->xData(L"KX_MODEL");
    ASSERT_TRUE(xd);
    // The chain starts with the application name, so the first value, "WALL", is one link further
    // on.
    EXPECT_STREQ(xd->rbnext->resval.rstring, L"WALL");
    // xData hands out a chain that the caller has to release.
    acutRelRb(xd);

    // Takes the reviver out again so that later tests in the same process read plain polylines.
    kx::dxf::UnregisterEntityReviver(L"KX_MODEL");
}

// A reviver may give an entity of another kind (a member some program drew
// as a polyline, made again as what it is): it takes the handle, layer and
// extended data, and of the groups kept from the file only those of the
// common entity record, as the read kind's own have no place in its record.
TEST(DxfReviver, AnotherKindKeepsOnlyTheCommonGroups) {
    // Two groups matter most here: 284 stands under AcDbEntity and 290 under AcDbPolyline, so the
    // first is common to all entities and the second belongs to the polyline alone. No LAYER table
    // lists WALLS.
    std::string text;
    for (auto [c, v] : std::initializer_list<std::pair<int, std::string_view>>{{0, "SECTION"},
                                                                               {2, "HEADER"},
                                                                               {9, "$ACADVER"},
                                                                               {1, "AC1015"},
                                                                               {0, "ENDSEC"},
                                                                               {0, "SECTION"},
                                                                               {2, "TABLES"},
                                                                               {0, "TABLE"},
                                                                               {2, "APPID"},
                                                                               {70, "1"},
                                                                               {0, "APPID"},
                                                                               {2, "KX_MODEL"},
                                                                               {70, "0"},
                                                                               {0, "ENDTAB"},
                                                                               {0, "ENDSEC"},
                                                                               {0, "SECTION"},
                                                                               {2, "ENTITIES"},
                                                                               {0, "LWPOLYLINE"},
                                                                               {5, "2A"},
                                                                               {100, "AcDbEntity"},
                                                                               {8, "WALLS"},
                                                                               {284, "1"},
                                                                               {100, "AcDbPolyline"},
                                                                               {90, "2"},
                                                                               {70, "0"},
                                                                               {290, "1"},
                                                                               {10, "0"},
                                                                               {20, "0"},
                                                                               {10, "6000"},
                                                                               {20, "0"},
                                                                               {1001, "KX_MODEL"},
                                                                               {1000, "WALL"},
                                                                               {0, "ENDSEC"},
                                                                               {0, "EOF"}}) {
        text += std::to_string(c) + "\n";
        text += v;
        text += "\n";
    }
    // The flag and the reviver are global. Both are set just before the read and undone right
    // after it, ahead of the first ASSERT, because a failing ASSERT leaves the test at once and
    // would pass them on to later tests.
    gWrongKind = true;
    kx::dxf::RegisterEntityReviver(L"KX_MODEL", reviveWall);
    AcDbDatabase* raw = nullptr;
    std::wstring msg;
    const Acad::ErrorStatus es = kx::dxf::ReadDxfBytes(text, L"other.dxf", raw, msg);
    kx::dxf::UnregisterEntityReviver(L"KX_MODEL");
    gWrongKind = false;
    ASSERT_EQ(es, Acad::eOk) << kx::ToUtf8(msg);
    std::unique_ptr<AcDbDatabase> db(raw);
    const AcDbEntity* e = onlyEntity(*db);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->isA(), AcDbLine::desc());
    // The file gave the polyline handle 2A, and the line that replaced it must have taken it over.
    EXPECT_EQ(e->objectId().handle(), AcDbHandle(0x2A));
    ACHAR* layer = e->layer();
    EXPECT_STREQ(layer, L"WALLS");
    // layer() returns a string that the caller has to free.
    acutDelString(layer);
    // Frees the chain by itself, also when the ASSERT below leaves the test early.
    kx::RbPtr xd(e->xData(L"KX_MODEL"));
    ASSERT_TRUE(xd && xd->rbnext);
    EXPECT_STREQ(xd->rbnext->resval.rstring, L"WALL");

    const std::filesystem::path out = kxtest::ScratchDir() / "revived.dxf";
    ASSERT_EQ(kx::dxf::WriteDxf(*db, out, msg), Acad::eOk) << kx::ToUtf8(msg);
    const std::string written = kxtest::ReadFile(out);
    // With the line breaks and padding included, this matches only a record type. "LWPOLYLINE"
    // also ends in "LINE" but has no line break before those letters.
    const std::size_t at = written.find("\n  0\nLINE\n");
    ASSERT_NE(at, std::string::npos);
    // Cuts out the LINE record alone, up to the next group code 0. The search starts at `at + 1`
    // because the text at `at` would match itself. Without the cut, a 284 or 290 elsewhere in the
    // file could decide the result.
    const std::string record = written.substr(at, written.find("\n  0\n", at + 1) - at);
    // The common group was kept from the file and written with the line; the polyline's own 290
    // must be gone, as a LINE record has no place for it.
    EXPECT_NE(record.find("\n284\n1\n"), std::string::npos) << record;
    EXPECT_EQ(record.find("\n290\n"), std::string::npos) << record;
}
