// "EXBLOCK" and "TESTREC": run through kxcad on fixture drawings as a user
// runs them, the saved drawing read back; the rollback paths in the module
// itself, with the drawing refusing what is appended; the polygon helpers.

#include "app/DiagnosticCommands.h"

#include "ModuleFixture.h"
#include "base/Utf.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/InputStream.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "tests/support/Kxcad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One entity of the saved drawing, as far as the tests look at it.
struct Seen {
    // The handle is kept as the text Handle2Str gives, so tests can compare it with the handles in
    // their scripts, and the kind is the runtime class name, such as AcDbLine. The block name is
    // filled for block references and stays empty for other kinds.
    std::wstring handle, kind, block;
    // 256 is the colour index for ByLayer.
    int colour = 256;
    AcGePoint3d position;
    // Filled for block references only; scale is the X factor, so a reference with unequal factors
    // would not show here. Other kinds keep 0 and 1, and the position above is also set for
    // circles.
    double rotation = 0, scale = 1;
    std::vector<std::array<double, 3>> vertices; // polylines: x, y, bulge
    bool closed = false;
};

// Copies what the tests need out of the model space of the saved drawing, in the iterator's order,
// which tests rely on when they index the result. The values are plain copies because the database
// is destroyed on return. Without a readable saved drawing the list is empty.
std::vector<Seen> ReadBack(const kxtest::Outcome& run) {
    std::vector<Seen> out;
    const std::unique_ptr<AcDbDatabase> db = run.Saved();
    if (!db)
        return out;
    AcDbBlockTableRecord* ms = nullptr;
    // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that return
    // void.
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk)
            continue;
        Seen s;
        s.handle = static_cast<const wchar_t*>(KxFun::cad::Handle2Str(ent->objectId()));
        s.kind = ent->isA()->name();
        s.colour = ent->colorIndex();
        // AcDbMInsertBlock derives from AcDbBlockReference, so a multiple insert takes this branch
        // too; its kind tells it apart from a plain reference.
        if (const auto* ref = AcDbBlockReference::cast(ent)) {
            s.position = ref->position();
            s.rotation = ref->rotation();
            s.scale = ref->scaleFactors().sx;
            AcDbBlockTableRecord* btr = nullptr;
            if (acdbOpenObject(btr, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                const ACHAR* name = nullptr;
                btr->getName(name);
                // The name is copied while the record is still open, since the pointer refers to
                // the record's own text.
                s.block = name;
                btr->close();
            }
        } else if (const auto* pline = AcDbPolyline::cast(ent)) {
            s.closed = pline->isClosed();
            for (unsigned int i = 0; i < pline->numVerts(); ++i) {
                AcGePoint2d p;
                double b = 0;
                pline->getPointAt(i, p);
                pline->getBulgeAt(i, b);
                // The bulge belongs to the segment that starts at this vertex: the tangent of a
                // quarter of the arc's angle, 0 for a straight segment, negative when the arc runs
                // clockwise.
                s.vertices.push_back({p.x, p.y, b});
            }
        } else if (const auto* circle = AcDbCircle::cast(ent)) {
            s.position = circle->center();
        }
        out.push_back(s);
        ent->close();
    }
    // newIterator hands the iterator to the caller, who has to delete it.
    delete it;
    ms->close();
    return out;
}

class Commands : public ::testing::Test {
protected:
    // kxcad on a copy of the fixture drawing with the script, saving to out.dxf.
    int Kx(const std::string& drawing, const std::string& script) {
        // The script runs on a copy, so the fixture itself stays as it is. The outcome is kept in
        // run for Saved(), the texts in out and err for the checks and failure messages, and the
        // exit status is returned.
        kx.Copy(kxtest::FixtureDir() / "diagnostics" / drawing);
        run = kx.SaveTo("out.dxf").Script(drawing, script);
        out = run.out;
        err = run.err;
        return run.status;
    }
    // Opens and reads the saved drawing afresh at each call, and needs Kx() to have run first.
    std::vector<Seen> Saved() { return ReadBack(run); }
    // Picks out what a command added, by the length of the handle: A5 belongs to the fixture, a
    // three-digit handle such as 100 counts as new. An old entity that was changed in place keeps
    // its handle and is not listed. Fixture entities must therefore keep handles of at most two
    // digits.
    static std::vector<Seen> New(const std::vector<Seen>& all) {
        std::vector<Seen> fresh;
        for (const Seen& s : all)
            if (s.handle.size() > 2) // the fixtures' own handles have two digits
                fresh.push_back(s);
        return fresh;
    }
    // An exact text comparison, so the handle has to be spelled as Handle2Str spells it.
    static bool Has(const std::vector<Seen>& all, const std::wstring& handle) {
        return std::any_of(all.begin(), all.end(), [&](const Seen& s) { return s.handle == handle; });
    }

    kxtest::Kxcad kx;
    kxtest::Outcome run;
    std::string out, err;
};

TEST_F(Commands, TestrecPrintsTheFourAnglesOfAVerticalLine) {
    // The second script line answers the selection prompt with the entity's handle, and the empty
    // line after it ends the selection.
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A3\n\n"), 0) << out << err;
    // 1.570796 is pi/2, the direction of a vertical line; 4.712389 is 3 pi/2, the same direction
    // turned by pi.
    EXPECT_NE(out.find("\nplane=1.570796, x=1.570796, x2=4.712389, x3=1.570796"), std::string::npos) << out;
    EXPECT_TRUE(New(Saved()).empty()) << "a line adds nothing";
}

TEST_F(Commands, TestrecListsTheVerticesOfAPolyline) {
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A6\n\n"), 0) << out << err;
    EXPECT_NE(out.find("\nnormal is 0.000000,0.000000,1.000000\npos0 is 9000.000000,0.000000,0.000000"
                       "\npos1 is 9500.000000,0.000000,0.000000\npos2 is 9500.000000,300.000000,0.000000"),
              std::string::npos)
        << out;
    // The absence of a fourth position shows that the list stops at the last vertex.
    EXPECT_EQ(out.find("pos3"), std::string::npos) << out;
    EXPECT_TRUE(New(Saved()).empty()) << "a polyline adds nothing";
}

TEST_F(Commands, TestrecDrawsTheBandAroundAnArc) {
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A2\n\n"), 0) << out << err;
    const std::vector<Seen> added = New(Saved());
    ASSERT_EQ(added.size(), 1u);
    const Seen& band = added[0];
    EXPECT_EQ(band.colour, 3);
    EXPECT_TRUE(band.closed);
    ASSERT_EQ(band.vertices.size(), 4u);
    // Distances of the corners from (3000, 0), rounded to whole units. A multiset keeps the
    // repeats, so two corners must lie at 90 and two at 110, which is 10 to either side of 100.
    std::multiset<long> radii;
    for (const auto& v : band.vertices)
        radii.insert(std::lround(std::hypot(v[0] - 3000, v[1])));
    EXPECT_EQ(radii, (std::multiset<long>{90, 90, 110, 110}));
    // The bulge of a 90 degree arc is tan(90 / 4) = tan(22.5 degrees), about 0.4142. Vertex 1
    // starts the arc to vertex 2, and vertex 3 starts the one that closes the ring to vertex 0,
    // which is why the band has to be a closed polyline.
    const double b = std::tan(kPi / 8); // a quarter circle
    EXPECT_NEAR(band.vertices[1][2], b, 1e-12) << "the inner arc";
    EXPECT_NEAR(band.vertices[3][2], -b, 1e-12) << "the outer arc, walked back";
}

TEST_F(Commands, TestrecCopiesAHatchInBlueAndDrawsItsOutlinesInCyan) {
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A1\n\n"), 0) << out << err;
    const std::vector<Seen> all = Saved();
    EXPECT_TRUE(Has(all, L"A1"));
    const std::vector<Seen> added = New(all);
    // The copy is expected before the outline in model space order, so the size is asserted before
    // both are read by index.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].kind, L"AcDbHatch");
    EXPECT_EQ(added[0].colour, 5);
    EXPECT_EQ(added[1].kind, L"AcDbPolyline");
    EXPECT_EQ(added[1].colour, 4);
    // The outer loop; the island inside it leaves no outline of its own.
    EXPECT_EQ(added[1].vertices,
              (std::vector<std::array<double, 3>>{{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {0, 600, 0}}));
}

TEST_F(Commands, TestrecBoxesARotatedText) {
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A4\n\n"), 0) << out << err;
    const std::vector<Seen> added = New(Saved());
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(added[0].vertices.size(), 4u);
    EXPECT_EQ(added[0].colour, 4);
    const auto& v = added[0].vertices;
    // The edge from vertex 0 to vertex 1 is the box's base, so its direction is the text's
    // rotation, pi/6 or 30 degrees. Vertex 0 is the corner at (5000, 0).
    EXPECT_NEAR(std::atan2(v[1][1] - v[0][1], v[1][0] - v[0][0]), kPi / 6, 1e-9) << "turned with the text";
    EXPECT_NEAR(v[0][0], 5000, 1e-9);
    EXPECT_NEAR(v[0][1], 0, 1e-9);
}

TEST_F(Commands, TestrecBoxesATurnedMultilineTextInItsFrame) {
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A8\n\n"), 0) << out << err;
    const std::vector<Seen> added = New(Saved());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].colour, 4);
    ASSERT_EQ(added[0].vertices.size(), 4u);
    // The lines "KZ1" and "KZ22" (180 and 240 wide, 100 high) centred on
    // the location: the box reaches 120 either side and 133.3 up and down,
    // turned 30 degrees about (14000, 0).
    const double c = std::cos(kPi / 6), s = std::sin(kPi / 6), half = (100 + 500.0 / 3) / 2;
    // The corners before turning, counterclockwise from the lower left, so the order of the
    // vertices is checked as well. The half height comes from two lines: 500/3 from one baseline
    // to the next, which is 5/3 of the height of 100, plus one height, gives 266.7, and half of it
    // is 133.3.
    const double corners[4][2] = {{-120, -half}, {120, -half}, {120, half}, {-120, half}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The usual rotation about the location. Corner 0 at (-120, -133.3) goes to x = 14000 -
        // 103.9 + 66.7 = 13962.7 and y = -60 - 115.5 = -175.5.
        EXPECT_NEAR(added[0].vertices[i][0], 14000 + corners[i][0] * c - corners[i][1] * s, 1e-6);
        EXPECT_NEAR(added[0].vertices[i][1], corners[i][0] * s + corners[i][1] * c, 1e-6);
    }
}

TEST_F(Commands, TestrecSplitsAMultipleInsertKeepingEveryCell) {
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A5\n\n"), 0) << out << err;
    const std::vector<Seen> all = Saved();
    EXPECT_FALSE(Has(all, L"A5")) << "the multiple insert is replaced";
    std::set<std::pair<long, long>> cells;
    for (const Seen& s : New(all)) {
        EXPECT_EQ(s.block, L"COL");
        EXPECT_NEAR(s.rotation, kPi / 2, 1e-12);
        EXPECT_EQ(s.scale, 2.0);
        // Rounded to whole units so that the noise of the rotation does not matter, and kept in a
        // set so that the order of the cells is left open. With a turn of 90 degrees the columns
        // step by 1000 along +Y and the rows by 1500 along -X, so the third column of the second
        // row lies at (7000 - 1500, 2000) = (5500, 2000).
        cells.insert({std::lround(s.position.x), std::lround(s.position.y)});
    }
    // Three columns along the turned X axis, two rows along the turned Y axis.
    EXPECT_EQ(cells, (std::set<std::pair<long, long>>{
                         {7000, 0}, {7000, 1000}, {7000, 2000}, {5500, 0}, {5500, 1000}, {5500, 2000}}));
}

TEST_F(Commands, TestrecMirrorsOtherKindsBesideThem) {
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A7\n\n"), 0) << out << err;
    const std::vector<Seen> added = New(Saved());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].kind, L"AcDbCircle");
    // The mirror line is x = 12150, so a centre at 12000 goes to 2 * 12150 - 12000 = 12300.
    EXPECT_EQ(added[0].position, AcGePoint3d(12300, 0, 0)) << "mirrored about x = 12050 + 100";
}

TEST_F(Commands, TestrecOnSeveralEntitiesNamesThemAndChangesNothing) {
    // One answer can name several handles, separated by commas, and the names are expected in that
    // order. The second TESTREC is cancelled at its selection, and the run must still end with
    // status 0.
    ASSERT_EQ(Kx("testrec.dxf", "TESTREC\nhandle A1,A3,A6\n\nTESTREC\n*cancel*\n"), 0) << out << err;
    EXPECT_NE(out.find("\nname=AcDbHatch, dxfname=HATCH ;\nname=AcDbLine, dxfname=LINE ;\n"
                       "name=AcDbPolyline, dxfname=LWPOLYLINE ;"),
              std::string::npos)
        << out;
    EXPECT_TRUE(New(Saved()).empty());
}

TEST_F(Commands, ExblockReplacesEachReferenceByItsPiecesAndKeepsOneWithout) {
    ASSERT_EQ(Kx("exblock.dxf", "EXBLOCK\nhandle B1,B2,B3,B4\n\n"), 0) << out << err;
    EXPECT_NE(out.find("选择需要分解的块:"), std::string::npos) << out;
    const std::vector<Seen> all = Saved();
    EXPECT_FALSE(Has(all, L"B1"));
    EXPECT_FALSE(Has(all, L"B2"));
    EXPECT_TRUE(Has(all, L"B3")) << "a block without entities is not lost";
    EXPECT_NE(out.find("块参照 B3 分解后没有图元, 已保留。"), std::string::npos) << out;
    EXPECT_TRUE(Has(all, L"B4")) << "the line is not a reference";
    // Each reference: two lines, an arc and the nested block's polyline, in
    // order, the first reference's before the second's.
    std::vector<std::wstring> kinds;
    std::vector<Seen> added = New(all);
    for (const Seen& s : added)
        kinds.push_back(s.kind);
    const std::vector<std::wstring> one = {L"AcDbLine", L"AcDbLine", L"AcDbArc", L"AcDbPolyline"};
    std::vector<std::wstring> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(kinds, two);
    // Two references with four pieces each. The size is asserted first because the next check
    // reads index 7, the last piece of the second reference.
    ASSERT_EQ(added.size(), 8u);
    EXPECT_EQ(added[7].vertices.front()[0], 5200) << "the second reference's nested polyline, moved with it";
}

// The module itself, with the model space held open so that nothing can be appended.
class Refused : public kxtest::LoadedModule {
protected:
    AcDbDatabase* Db() { return doc->database(); }
    // Appends to the given block, or to model space when the id is null. Once appended, the entity
    // belongs to the database and is closed here, so callers go on with the id and not with their
    // pointer. The record is closed as well, so that the next open for writing succeeds.
    AcDbObjectId Add(AcDbEntity* e, AcDbObjectId block = AcDbObjectId()) {
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, block.isNull() ? Db()->modelSpaceId() : block, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(btr->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        btr->close();
        return id;
    }
    // Makes the block CELL with a single line in it. The record and the table are closed before
    // Add opens the record again, as an object open for writing cannot be opened a second time.
    AcDbObjectId Block() {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbBlockTableRecord;
        rec->setName(L"CELL");
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, rec), Acad::eOk);
        rec->close();
        table->close();
        Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), id);
        return id;
    }
    void Answer(const std::wstring& handle) {
        // Has to be called before the command runs: the first line is the pick by handle, the
        // empty one ends the selection. Each call puts a new source in place of the last one.
        kx::ed::SetInputSource(kx::ed::MakeScriptSource({L"handle " + handle, L""}));
    }
    // Counts in model space only, so the lines inside block definitions are left out. isKindOf
    // accepts derived classes too, so a multiple insert counts as a block reference. Model space
    // must not be held open for writing at the time.
    int CountOf(const AcRxClass* cls) {
        int n = 0;
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) == Acad::eOk) {
                n += e->isKindOf(cls) ? 1 : 0;
                e->close();
            }
        }
        delete it;
        ms->close();
        return n;
    }
    // Holds model space open for writing: every append is refused.
    struct Hold {
        // Stays null when the open fails, so the destructor closes only what was really opened.
        AcDbBlockTableRecord* ms = nullptr;
        explicit Hold(AcDbDatabase* db) {
            EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        }
        ~Hold() {
            if (ms)
                ms->close();
        }
    };
};

TEST_F(Refused, AMultipleInsertStaysWhenItsCellsCannotBeAppended) {
    const AcDbObjectId block = Block();
    // Two columns and two rows, 100 apart, would give four cells if they could be appended.
    const AcDbObjectId minsert = Add(new AcDbMInsertBlock(AcGePoint3d(0, 0, 0), block, 2, 2, 100, 100));
    const CString handle = KxFun::cad::Handle2Str(minsert);
    Answer(static_cast<const wchar_t*>(handle));
    kx::ed::CommandLineCapture out;
    {
        // The inner braces end the hold before the checks, because CountOf has to open model space
        // itself.
        Hold hold(Db());
        TestRecognitionCommand();
    }
    AcDbEntity* kept = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(kept, minsert, AcDb::kForRead), Acad::eOk) << "not erased";
    kept->close();
    // The one reference counted is the multiple insert itself, which is a kind of block reference.
    EXPECT_EQ(CountOf(AcDbBlockReference::desc()), 1) << "no cell left behind";
    EXPECT_NE(out.Text().find(L"未能拆成块参照"), std::wstring::npos) << kx::ToUtf8(out.Text());
}

TEST_F(Refused, AReferenceStaysWhenItsPiecesCannotBeAppended) {
    const AcDbObjectId ref = Add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), Block()));
    Answer(static_cast<const wchar_t*>(KxFun::cad::Handle2Str(ref)));
    kx::ed::CommandLineCapture out;
    {
        Hold hold(Db());
        ExplodeBlocksCommand();
    }
    AcDbEntity* kept = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(kept, ref, AcDb::kForRead), Acad::eOk) << "not erased";
    kept->close();
    // The line in the definition of CELL is not in model space, so any line counted here would be
    // a piece left over from the refused explosion.
    EXPECT_EQ(CountOf(AcDbLine::desc()), 0);
    EXPECT_NE(out.Text().find(L"未能加入图形"), std::wstring::npos) << kx::ToUtf8(out.Text());
}

// The same module with nothing refused.
class Split : public Refused {};

TEST_F(Split, EveryCellOfAMultipleInsertKeepsItsAttributesMovedWithIt) {
    auto* minsert = new AcDbMInsertBlock(AcGePoint3d(1000, 0, 0), Block(), 2, 1, 300, 100);
    // The attribute is attached while the insert is not yet in the database; from then on it
    // belongs to the insert and is not closed here.
    ASSERT_EQ(minsert->appendAttribute(new AcDbAttribute(AcGePoint3d(1010, 20, 0), L"C1", L"NO")), Acad::eOk);
    const AcDbObjectId id = Add(minsert);
    Answer(static_cast<const wchar_t*>(KxFun::cad::Handle2Str(id)));
    TestRecognitionCommand();
    AcDbEntity* gone = nullptr;
    // An erased object cannot be opened in the ordinary way, so the failed open is the proof that
    // it is gone.
    EXPECT_NE(acdbOpenAcDbEntity(gone, id, AcDb::kForRead), Acad::eOk) << "the multiple insert is replaced";

    std::set<std::pair<long, long>> cells, labels;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk)
            continue;
        if (const auto* ref = AcDbBlockReference::cast(e)) {
            cells.insert({std::lround(ref->position().x), std::lround(ref->position().y)});
            // The iterator is the caller's to delete. It yields ids, so each attribute is opened
            // and closed on its own while its reference is open.
            std::unique_ptr<AcDbObjectIterator> attrs(ref->attributeIterator());
            for (; !attrs->done(); attrs->step()) {
                AcDbAttribute* a = nullptr;
                ASSERT_EQ(acdbOpenObject(a, attrs->objectId(), AcDb::kForRead), Acad::eOk);
                EXPECT_EQ(std::wstring(a->textStringConst()), L"C1");
                labels.insert({std::lround(a->position().x), std::lround(a->position().y)});
                a->close();
            }
        }
        e->close();
    }
    delete it;
    ms->close();
    EXPECT_EQ(cells, (std::set<std::pair<long, long>>{{1000, 0}, {1300, 0}}));
    // The attribute sits (10, 20) from the insert at (1000, 0). The second column is 300 further
    // on, so its cell is at (1300, 0) and its label at (1310, 20).
    EXPECT_EQ(labels, (std::set<std::pair<long, long>>{{1010, 20}, {1310, 20}}));
}

// Blocks nested deeper than the explosion follows, and a block that holds
// itself: what is left as references is said, so no content goes unnoticed.
class Nested : public Refused {
protected:
    // A block with one line and, when given, a reference to another block.
    AcDbObjectId Block(const std::wstring& name, AcDbObjectId inner) {
        // Hides the base class's Block(), since this test needs several named blocks. The inner
        // block must exist before the outer one, so nests are built from the inside out.
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbBlockTableRecord;
        rec->setName(name.c_str());
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, rec), Acad::eOk);
        rec->close();
        table->close();
        Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), id);
        if (!inner.isNull())
            Add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner), id);
        return id;
    }
    // Puts a reference to the block at the origin of model space, explodes it and returns what
    // this run alone printed. What the explosion leaves stays in the drawing for the next call.
    std::wstring Explode(AcDbObjectId block) {
        const AcDbObjectId ref = Add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
        Answer(static_cast<const wchar_t*>(KxFun::cad::Handle2Str(ref)));
        kx::ed::CommandLineCapture out;
        ExplodeBlocksCommand();
        return out.Text();
    }
};

TEST_F(Nested, ReferencesBelowTheNestingLimitAreLeftAndCounted) {
    const int limit = CEntityOper::kMaxNesting;
    AcDbObjectId block;
    // Counts down so that each block can refer to the one made just before it; the innermost gets
    // a null id and holds only its line. With the limit of 32 named in the message there are 34
    // levels: levels 1 to 32 give 32 lines, and the reference to LEVEL33 stays. LEVEL34 is reached
    // only through LEVEL33's definition, so it adds nothing to the counts.
    for (int level = limit + 2; level >= 1; --level)
        block = Block(L"LEVEL" + std::to_wstring(level), block);
    const std::wstring said = Explode(block);
    EXPECT_EQ(CountOf(AcDbLine::desc()), limit) << "one line from each level followed";
    EXPECT_EQ(CountOf(AcDbBlockReference::desc()), 1) << "the reference to the next level stays";
    EXPECT_NE(said.find(L"嵌套超过 32 层或包含自身, 其中 1 个块参照未分解, 仍留在图中。"), std::wstring::npos)
        << kx::ToUtf8(said);
}

TEST_F(Nested, ABlockThatHoldsItselfIsFollowedOnce) {
    const AcDbObjectId self = Block(L"SELF", AcDbObjectId());
    // The block now holds its line and a reference to itself, so following it without a stop would
    // never end. One pass gives one line and leaves one reference.
    Add(new AcDbBlockReference(AcGePoint3d(5, 5, 0), self), self);
    const std::wstring said = Explode(self);
    // Both counts are taken before the second Explode, which adds its own lines to the same model
    // space.
    EXPECT_EQ(CountOf(AcDbLine::desc()), 1);
    EXPECT_EQ(CountOf(AcDbBlockReference::desc()), 1);
    EXPECT_NE(said.find(L"其中 1 个块参照未分解"), std::wstring::npos) << kx::ToUtf8(said);
    // Nesting the explosion follows to its end leaves nothing to report.
    const std::wstring plain = Explode(Block(L"PLAIN", Block(L"INNER", AcDbObjectId())));
    EXPECT_EQ(plain.find(L"未分解"), std::wstring::npos) << kx::ToUtf8(plain);
}

// The area is positive for a counterclockwise ring and negative for a clockwise one. Rings are
// given without repeating the first point at the end.
TEST(PolygonArea, SignAndDegenerateRings) {
    struct Case {
        std::vector<AcGePoint2d> pts;
        double area;
    };
    // The same unit square in both directions gives 1 and -1, two points enclose nothing, and the
    // right triangle with legs 4 and 3 gives 4 * 3 / 2 = 6.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1},
        {{{0, 0}, {1, 0}}, 0},
        {{{0, 0}, {4, 0}, {0, 3}}, 6},
    };
    for (const Case& c : cases) {
        AcArray<AcGePoint2d> ring;
        for (const auto& p : c.pts)
            ring.append(p);
        EXPECT_DOUBLE_EQ(PolygonSignedArea(ring), c.area);
        // A ring of zero area must not count as counterclockwise, so the comparison is strict.
        EXPECT_EQ(IsCounterClockwise(ring), c.area > 0);
    }
}

} // namespace
