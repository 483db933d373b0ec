// The two dimension kinds with DXF names of their own: ARC_DIMENSION and
// LARGE_RADIAL_DIMENSION are read as the database's kinds with their points,
// keep the groups it does not model, and are written with a CLASSES entry.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// As a CAD program writes them: class entries, subclass markers, and the
// arc dimension's spans, flags and leader points, which the database keeps
// as read.
const char* const kDrawing = R"(  0
SECTION
  2
HEADER
  9
$ACADVER
  1
AC1032
  0
ENDSEC
  0
SECTION
  2
CLASSES
  0
CLASS
  1
ARC_DIMENSION
  2
AcDbArcDimension
  3
ObjectDBX Classes
 90
1025
 91
1
280
0
281
1
  0
CLASS
  1
LARGE_RADIAL_DIMENSION
  2
AcDbRadialDimensionLarge
  3
ObjectDBX Classes
 90
1025
 91
1
280
0
281
1
  0
ENDSEC
  0
SECTION
  2
ENTITIES
  0
ARC_DIMENSION
  5
A1
100
AcDbEntity
  8
AXIS_TEXT
100
AcDbDimension
 10
0.0
 20
5200.0
 30
0.0
 11
0.0
 21
5400.0
 31
0.0
 70
40
 71
5
  1
3000
100
AcDbArcDimension
 13
-3535.53
 23
3535.53
 33
0.0
 14
3535.53
 24
3535.53
 34
0.0
 15
0.0
 25
0.0
 35
0.0
 40
0.785398
 41
2.356194
 70
0
 71
0
 16
0.0
 26
0.0
 36
0.0
 17
0.0
 27
0.0
 37
0.0
  0
LARGE_RADIAL_DIMENSION
  5
A2
100
AcDbEntity
  8
AXIS_TEXT
100
AcDbDimension
 10
100.0
 20
200.0
 30
0.0
 11
6000.0
 21
900.0
 31
0.0
 70
41
 71
5
  1

100
AcDbRadialDimensionLarge
 13
20100.0
 23
200.0
 33
0.0
 14
8000.0
 24
200.0
 34
0.0
 15
7000.0
 25
600.0
 35
0.0
 40
0.5
  0
ENDSEC
  0
EOF
)";

// Takes ownership of the raw pointer the reader hands back, so each drawing is freed with its
// test. A failed read is recorded without stopping, since gtest's fatal ASSERT macros need a
// function returning void; callers therefore check the result for null before using it.
std::unique_ptr<AcDbDatabase> Read(const std::string& bytes) {
    AcDbDatabase* db = nullptr;
    std::wstring msg;
    EXPECT_EQ(kx::dxf::ReadDxfBytes(bytes, L"dims.dxf", db, msg), Acad::eOk) << kx::ToUtf8(msg);
    return std::unique_ptr<AcDbDatabase>(db);
}

// Every call writes the same scratch name and returns the file's whole text, so results of several
// calls can be compared although the file itself is reused.
std::string Write(const AcDbDatabase& db) {
    const fs::path p = kxtest::ScratchDir() / "dims.dxf";
    std::wstring msg;
    EXPECT_EQ(kx::dxf::WriteDxf(db, p, msg), Acad::eOk) << kx::ToUtf8(msg);
    return kxtest::ReadFile(p);
}

// Returns the first model space entity whose class is exactly T, or null when there is none. The
// pointer is borrowed from the database and must not outlive it.
template <class T>
const T* First(const AcDbDatabase& db) {
    const auto* space = AcDbBlockTableRecord::cast(kx::PeekObject(db.modelSpaceId()));
    if (space)
        for (AcDbObjectId id : space->entityIds())
            if (const auto* e = AcDbEntity::cast(kx::PeekObject(id)); e && e->isA() == T::desc())
                return static_cast<const T*>(e);
    return nullptr;
}

// The search resumes one character after each hit, not after its end, so matches may overlap.
// Needles here begin and end with a newline to match whole lines, and two adjacent lines share
// one: "\nA\nA\n" holds "\nA\n" twice.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Holds the values of kDrawing, so it fits that drawing and its copies only. The eleven kept
// groups are the five single ones plus two points of three coordinates each. A failed ASSERT
// leaves this function but not the calling test.
void ExpectKinds(const AcDbDatabase& db) {
    const auto* arc = First<AcDbArcDimension>(db);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->arcPoint(), AcGePoint3d(0, 5200, 0));
    EXPECT_EQ(arc->xLine1Point(), AcGePoint3d(-3535.53, 3535.53, 0));
    EXPECT_EQ(arc->xLine2Point(), AcGePoint3d(3535.53, 3535.53, 0));
    EXPECT_EQ(arc->centerPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_STREQ(arc->dimensionTextConst(), L"3000");
    // The marker, 40, 41, 70, 71 and two leader points (the reader's notes aside).
    EXPECT_EQ(std::count_if(arc->foreignDxfTags().begin(), arc->foreignDxfTags().end(),
                            [](const kx::DxfTag& t) { return t.code >= 0; }),
              11);

    const auto* jogged = First<AcDbRadialDimensionLarge>(db);
    ASSERT_TRUE(jogged);
    EXPECT_EQ(jogged->center(), AcGePoint3d(100, 200, 0));
    EXPECT_EQ(jogged->chordPoint(), AcGePoint3d(20100, 200, 0));
    EXPECT_EQ(jogged->overrideCenter(), AcGePoint3d(8000, 200, 0));
    EXPECT_EQ(jogged->jogPoint(), AcGePoint3d(7000, 600, 0));
    EXPECT_DOUBLE_EQ(jogged->jogAngle(), 0.5);
    // The radius runs from the centre (100, 200) to the chord point (20100, 200), hence 20000;
    // measured from the override centre at x = 8000 it would be 12100.
    double radius = 0;
    ASSERT_EQ(jogged->measurement(radius), Acad::eOk);
    EXPECT_DOUBLE_EQ(radius, 20000);
}

} // namespace

TEST(DxfDimensionKinds, ReadAsTheirKindsAndKeptThroughSaves) {
    auto db = Read(kDrawing);
    ASSERT_TRUE(db);
    ExpectKinds(*db);

    const std::string once = Write(*db);
    EXPECT_EQ(Count(once, "\nARC_DIMENSION\n"), 2); // the class entry and the entity
    EXPECT_EQ(Count(once, "\nLARGE_RADIAL_DIMENSION\n"), 2);
    auto again = Read(once);
    ASSERT_TRUE(again);
    ExpectKinds(*again);
    // The baseline is the first save, not kDrawing: a second read and save must reproduce it byte
    // for byte.
    EXPECT_EQ(Write(*again), once);
}

// Made in the drawing rather than read, they get the class entries other
// programs need to read them, once.
TEST(DxfDimensionKinds, MadeOnesGetTheirClassEntries) {
    AcDbDatabase db(true);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // The arguments are centre, first and second extension line points, then the arc point; the
    // check of xLine2Point below relies on that order.
    auto* arc = new AcDbArcDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(-1000, 0, 0), AcGePoint3d(1000, 0, 0),
                                     AcGePoint3d(0, 1200, 0));
    // Only the centre and chord point are set; override centre, jog point and jog angle keep their
    // constructed values.
    auto* jogged = new AcDbRadialDimensionLarge();
    jogged->setCenter(AcGePoint3d(0, 0, 0));
    jogged->setChordPoint(AcGePoint3d(0, 9000, 0));
    for (AcDbEntity* e : {static_cast<AcDbEntity*>(arc), static_cast<AcDbEntity*>(jogged)}) {
        e->setDatabaseDefaults(&db);
        // Appending passes ownership to the database, which is why nothing here deletes the two
        // entities. They stay open afterwards, so each is closed in turn.
        ASSERT_EQ(space->appendAcDbEntity(e), Acad::eOk);
        e->close();
    }
    // Model space was opened for writing and is closed before the drawing is saved.
    space->close();

    const std::string once = Write(db);
    EXPECT_EQ(Count(once, "\nAcDbArcDimension\n"), 2); // the class entry and the subclass marker
    EXPECT_EQ(Count(once, "\nAcDbRadialDimensionLarge\n"), 2);
    auto again = Read(once);
    ASSERT_TRUE(again);
    const auto* arcRead = First<AcDbArcDimension>(*again);
    ASSERT_TRUE(arcRead);
    EXPECT_EQ(arcRead->xLine2Point(), AcGePoint3d(1000, 0, 0));
    const auto* joggedRead = First<AcDbRadialDimensionLarge>(*again);
    ASSERT_TRUE(joggedRead);
    EXPECT_EQ(joggedRead->chordPoint(), AcGePoint3d(0, 9000, 0));
    const std::string twice = Write(*again);
    // The database now holds a class entry read from the file as well as the entity that calls for
    // one; a duplicate entry would make this 3.
    EXPECT_EQ(Count(twice, "\nAcDbArcDimension\n"), 2);
    EXPECT_EQ(twice, Write(*Read(twice)));
}
