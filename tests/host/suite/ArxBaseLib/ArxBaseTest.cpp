/*
 * Drives the drawing helpers against a database held in memory and checks them through what ends
 * up in the database, on disk or on the captured command line. Most cases run on a fixture that
 * makes a fresh document current, adds layers, blocks and entities through small helpers and
 * closes the document at the end. Those helpers hand back object ids and leave the objects closed,
 * because an object still open for write would make the next open fail. The snap manager, error
 * log and crash guard are shared instances that outlive a case, so cases compare with values taken
 * beforehand or put back what they changed. The fault cases run a lambda under the guard and then
 * look at what it cleaned up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "base/Utf.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/Resbuf.h"
#include "dxf/DxfFile.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/InputStream.h"
#include "suite/ArxBaseLib/ArxDbgSelSet.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/ArxBaseLib/GDbUtil.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/ArxBaseLib/KxOsnap.h"
#include "suite/BaseClassLib/KXTryCatch.h"
#include "suite/BaseClassLib/KxArray.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/Faults.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

// A drawing open as the current document.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The document takes the database over, so db below is a borrowed pointer that is valid
        // only until CloseDocument. The path gives the recovery tests their folder and base name.
        doc = kx::ed::AddDocument(std::make_unique<AcDbDatabase>(true), kxtest::ScratchDir() / "plan.dxf");
        db = doc->database();
    }
    void TearDown() override {
        // The input source is global. Dropping it here keeps replies that a failed case left
        // unread from answering the prompts of the next one.
        kx::ed::SetInputSource(nullptr);
        kx::ed::CloseDocument(doc);
    }

    // The table owns the record once add succeeds, so the record is closed and not deleted. The
    // table is closed too, since code under test opens it again.
    AcDbObjectId Layer(const wchar_t* name, bool locked = false) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        rec->setIsLocked(locked);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, rec), Acad::eOk);
        rec->close();
        table->close();
        return id;
    }
    // Without a space the entity goes into model space; with one, the id names the block record
    // that receives it. The entity belongs to the database after the append, so callers must not
    // delete it or go on using the pointer.
    AcDbObjectId Add(AcDbEntity* e, const wchar_t* layer = nullptr, AcDbObjectId space = AcDbObjectId()) {
        if (layer)
            e->setLayer(layer);
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        ms->close();
        return id;
    }
    AcDbObjectId Block(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbBlockTableRecord;
        rec->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, rec), Acad::eOk);
        rec->close();
        table->close();
        return id;
    }
    // Counts by walking the records, which catches entities that a helper added or erased without
    // reporting it. The iterator belongs to the caller, and a null one counts as zero.
    int ModelSpaceCount() {
        AcDbObjectIdArray ids;
        AcDbBlockTableRecordIterator* it = CGDbUtil::GetModelSpaceRecordIterator(db);
        int n = 0;
        for (; it && !it->done(); it->step())
            ++n;
        delete it;
        return n;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

// Each scope is proved closed by opening the same line for write straight after it, because a
// second open for write is refused while the first still holds the object.
TEST_F(Drawing, OpenScopesCloseOnEveryWayOut) {
    const AcDbObjectId line = Add(new AcDbLine(P(0, 0), P(1, 0)));
    {
        CKxAcDbOpenAction action;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(action.OpenEntity(e, line, AcDb::kForWrite, false, L"test", __LINE__), Acad::eOk);
        AcDbEntity* again = nullptr;
        // The action above still holds the line for write, so this open has to fail. Success would
        // mean that the action had not really opened it.
        EXPECT_NE(acdbOpenAcDbEntity(again, line, AcDb::kForWrite), Acad::eOk);
    }
    {
        // The id is valid but names a line, so the typed scope must report the class mismatch and
        // test false, and must not keep the line open behind that failure.
        TKxAcDbOpenAcTion<AcDbArc> wrong(line, AcDb::kForWrite);
        EXPECT_FALSE(wrong);
        EXPECT_EQ(wrong.Status(), Acad::eNotThatKindOfClass);
        // Closed again: it opens for write at once.
        TKxAcDbOpenAcTion<AcDbLine> right(line, AcDb::kForWrite);
        ASSERT_TRUE(right);
        EXPECT_DOUBLE_EQ(right->endPoint().x, 1);
    }
    TKxAcDbOpenAcTion<AcDbLine> free(line, AcDb::kForWrite);
    EXPECT_TRUE(free);
    TKxAcDbOpenAcTion<AcDbLine> none(AcDbObjectId(), AcDb::kForRead);
    EXPECT_EQ(none.Status(), Acad::eNullObjectId);
}

// INNER holds three lines and sits at x = 100 in OUTER, which is inserted at x = 1000 on layer L1
// in colour 3. The pieces therefore show whether offsets add up and whether layer and colour come
// from the outermost reference.
TEST_F(Drawing, ExplodeBlockFollowsNestingAttributesAndProperties) {
    Layer(L"L1");
    const AcDbObjectId inner = Block(L"INNER");
    for (int i = 0; i < 3; ++i)
        Add(new AcDbLine(P(0, i), P(10, i)), L"0", inner);
    const AcDbObjectId outer = Block(L"OUTER");
    Add(new AcDbBlockReference(P(100, 0), inner), L"0", outer);
    auto* arc = new AcDbArc(P(0, 0), 5, 0, kPi);
    arc->setColorIndex(0); // by block
    Add(arc, L"0", outer);
    // A block that holds a reference to itself must not loop.
    Add(new AcDbBlockReference(P(0, 0), outer), L"0", outer);

    auto* ref = new AcDbBlockReference(P(1000, 0), outer);
    ref->setColorIndex(3);
    const AcDbObjectId refId = Add(ref, L"L1");
    {
        TKxAcDbOpenAcTion<AcDbBlockReference> open(refId, AcDb::kForWrite);
        ASSERT_TRUE(open);
        auto* attribute = new AcDbAttribute(P(1000, 50), L"KZ1", L"NAME");
        ASSERT_EQ(open->appendAttribute(attribute), Acad::eOk);
        attribute->close();
        auto* hidden = new AcDbAttribute(P(1000, 60), L"secret", L"NOTE");
        // An invisible attribute must not become text, so only KZ1 is expected among the pieces
        // although two attributes are attached.
        hidden->setInvisible(true);
        ASSERT_EQ(open->appendAttribute(hidden), Acad::eOk);
        hidden->close();
    }

    AcDbVoidPtrArray pieces;
    const int n = CEntityOper::ExplodeBlock(refId, true, pieces, true, true);
    int lines = 0, arcs = 0, texts = 0, refs = 0;
    for (void* raw : pieces) {
        auto* e = static_cast<AcDbEntity*>(raw);
        // Pieces are free objects in no database. That is why they can be appended later, and why
        // the caller has to release them if they are not.
        EXPECT_TRUE(e->objectId().isNull());
        if (AcDbLine::cast(e)) {
            ++lines;
            // The line starts at 0 in INNER, INNER is placed at 100 and OUTER at 1000: 0 + 100 +
            // 1000 = 1100. Losing one level would give 100 or 1000.
            EXPECT_NEAR(AcDbLine::cast(e)->startPoint().x, 1100, 1e-9);
        }
        if (AcDbArc::cast(e)) {
            ++arcs;
            // The arc was stored with colour 0, by block, so it has to take the 3 of the reference
            // that was exploded.
            EXPECT_EQ(e->colorIndex(), 3);
        }
        if (AcDbText::cast(e)) {
            ++texts;
            EXPECT_STREQ(AcDbText::cast(e)->textStringConst(), L"KZ1");
        }
        if (AcDbBlockReference::cast(e))
            ++refs;
        if (!AcDbText::cast(e)) {
            EXPECT_NE(e->layerId(), db->layerZero()); // shown on the reference's layer
        }
    }
    EXPECT_EQ(lines, 3);
    // Only a lower bound, because the self reference may be followed some way before the walk
    // stops, and each pass through OUTER brings its arc again.
    EXPECT_GE(arcs, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_LE(refs, 1); // the self reference stops the walk
    EXPECT_EQ(n, pieces.length());

    // Appending: pieces become the drawing's; a piece already in a drawing is refused.
    const int before = ModelSpaceCount();
    AcDbObjectIdArray ids;
    EXPECT_EQ(CEntityOper::AddEntsToCurDatabase(pieces, nullptr, &ids), Acad::eOk);
    EXPECT_EQ(ids.length(), n);
    EXPECT_EQ(ModelSpaceCount(), before + n);
    // The array still points at the same objects, which now belong to the drawing, so a second
    // append would insert them twice.
    EXPECT_NE(CEntityOper::AddEntsToCurDatabase(pieces), Acad::eOk);
    CEntityOper::ReleasePtrArray(pieces); // leaves database objects alone
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_EQ(KxFun::ent::Erase(ids), n);
    // The ids are erased by now, and the count covers only entities erased by this call, so
    // repeating it gives 0 and not n.
    EXPECT_EQ(KxFun::ent::Erase(ids), 0);
    EXPECT_EQ(ModelSpaceCount(), before);
}

// A bulge is the tangent of a quarter of the arc's angle and applies to the segment that starts at
// its vertex. Bulge 1 at vertex 1 makes a half circle over the chord from (100, 0) to (100, 100),
// hence radius 50. Being closed adds the fourth segment, so there are three lines and one arc.
TEST_F(Drawing, PolylinesBreakIntoLinesAndArcs) {
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(100, 0), 1.0);
    pl.addVertexAt(2, AcGePoint2d(100, 100));
    pl.addVertexAt(3, AcGePoint2d(0, 100));
    pl.setClosed(true);
    AcArray<AcDbLine*> lines;
    AcArray<AcDbArc*> arcs;
    EXPECT_EQ(CEntityOper::BreakPolyline(&pl, lines, arcs), 4);
    EXPECT_EQ(lines.length(), 3);
    ASSERT_EQ(arcs.length(), 1);
    EXPECT_NEAR(arcs[0]->radius(), 50, 1e-9);
    // The broken pieces are new objects in no database, so the caller must free them; the polyline
    // itself is untouched and lives on the stack.
    CEntityOper::ReleasePtrArray(lines);
    CEntityOper::ReleasePtrArray(arcs);

    // The centre of a half disc lies 4r/3pi from its chord.
    AcDbPolyline half;
    // A positive bulge runs counter-clockwise, so going from left to right the arc hangs below the
    // chord. With r = 10 the centre is at y = -40 / (3 * pi), about -4.24. Averaging the vertices
    // would give 0.
    half.addVertexAt(0, AcGePoint2d(-10, 0), 1.0);
    half.addVertexAt(1, AcGePoint2d(10, 0));
    half.setClosed(true);
    const AcGePoint3d c = CEntityOper::GetPolylineCenter(&half);
    EXPECT_NEAR(c.x, 0, 1e-9);
    EXPECT_NEAR(c.y, -40 / (3 * kPi), 1e-9);

    // At depth 9 of 10 the point is inside the arc but outside the straight outline, so the test
    // must follow the bulge. A vertex counts as inside, and a point just above the chord does not.
    // The two overloads take their arguments in opposite order.
    EXPECT_TRUE(CKXGeoOpr::Instance()->IsPtIn(&half, P(0, -9)));
    EXPECT_TRUE(CKXGeoOpr::Instance()->IsPtIn(P(10, 0), &half));
    EXPECT_FALSE(CKXGeoOpr::Instance()->IsPtIn(&half, P(0, 1)));
    EXPECT_NE(CKXGeoOpr::Instance()->TracePoly(&half).Find(L"1: 10.000000,0.000000"), -1);
}

TEST_F(Drawing, LayersHandlesAndExtendedData) {
    Layer(L"Wall");
    Layer(L"KX_轴网", true);
    const AcDbObjectId a = Add(new AcDbLine(P(0, 0), P(1, 0)), L"Wall");
    Add(new AcDbLine(P(0, 1), P(1, 1)), L"0");
    const AcDbObjectId b = Add(new AcDbLine(P(0, 2), P(1, 2)), L"KX_轴网");
    CStringArray layers;
    layers.Add(L"WALL");
    layers.Add(L"kx_轴网");
    layers.Add(L"nope");
    AcDbObjectIdArray ids;
    // Layer names match without regard to case, an unknown name adds nothing, and the line on
    // layer 0 stays out, which leaves two.
    EXPECT_EQ(KxLayer::GetObjectsOnLayer(layers, db, ids), 2);
    CString name;
    ASSERT_TRUE(KxLayer::GetEntLayer(b, name));
    EXPECT_EQ(name, CString(L"KX_轴网"));

    AcDbObjectIdArray some;
    some.append(a);
    // Returns how many ids were taken out of the first list; the one left is the line on the axis
    // layer.
    EXPECT_EQ(RemoveListedIds(ids, some), 1);
    EXPECT_EQ(ids.length(), 1);

    const CString handle = KxFun::cad::Handle2Str(b);
    EXPECT_EQ(KxFun::cad::Str2ObjId(handle, db), b);
    // ZZ is not a hexadecimal number, so it cannot be a handle and must give a null id.
    EXPECT_TRUE(KxFun::cad::Str2ObjId(L"ZZ", db).isNull());

    EXPECT_TRUE(CEntityOper::SetLayerIsClose(true, L"wall"));
    EXPECT_TRUE(CEntityOper::IsLayerOff(L"Wall"));
    EXPECT_FALSE(CEntityOper::SetLayerIsClose(true, L"nope"));

    {
        KxCls::ent::CLayerLockSuspend unlock(db);
        // Only the axis layer was created locked, so one layer is counted. The suspend must
        // remember which layers it unlocked in order to lock just those again when the scope ends.
        EXPECT_EQ(unlock.UnlockedCount(), 1);
        TKxAcDbOpenAcTion<AcDbLayerTableRecord> layer(db->clayer(), AcDb::kForRead);
    }
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* locked = nullptr;
    ASSERT_EQ(table->getAt(L"KX_轴网", locked, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(locked->isLocked());
    locked->close();
    table->close();

    ASSERT_TRUE(KxFun::dat::RegAppName(L"KX_MODEL", db));
    // Registering a name that is already there has to succeed as well, so callers need not check
    // first.
    ASSERT_TRUE(KxFun::dat::RegAppName(L"KX_MODEL", db));
    {
        // The scope closes the line before RemoveXdata gets its id; while this write open lasted,
        // another open for write would fail.
        TKxAcDbOpenAcTion<AcDbEntity> e(a, AcDb::kForWrite);
        resbuf* rb = acutBuildList(1001, L"KX_MODEL", 1000, L"WALL", RTNONE);
        ASSERT_EQ(e->setXData(rb), Acad::eOk);
        // setXData leaves the list with the caller, who frees it here.
        acutRelRb(rb);
    }
    EXPECT_TRUE(KxFun::dat::RemoveXdata(a, L"KX_MODEL"));
    TKxAcDbOpenAcTion<AcDbEntity> e(a, AcDb::kForRead);
    EXPECT_EQ(e->xData(L"KX_MODEL"), nullptr);
}

TEST_F(Drawing, SelectionSetsFromTheInputStream) {
    Layer(L"WALL");
    Add(new AcDbLine(P(0, 0), P(1, 0)), L"WALL");
    Add(new AcDbLine(P(0, 5), P(1, 5)), L"0");
    KxFun::cad::ArxDbgSelSet all;
    EXPECT_EQ(all.allSelect(), KxFun::cad::ArxDbgSelSet::kSelected);
    EXPECT_EQ(all.length(), 2);
    resbuf* filter = acutBuildList(8, L"WALL", RTNONE);
    // Selecting again replaces the earlier result: two entities before, one with the filter on
    // layer WALL, not three.
    EXPECT_EQ(all.allSelect(filter), KxFun::cad::ArxDbgSelSet::kSelected);
    EXPECT_EQ(all.asArray().length(), 1);

    kx::ed::CommandLineCapture out;
    kx::ed::SetEchoScript(true);
    // One script serves both calls of userSelect. The first selects everything and the filter cuts
    // that to one line; the last reply cancels the second call, which must also empty the set
    // picked before.
    kx::ed::SetInputSource(kx::ed::MakeScriptSource({L"all", L"", L"*cancel*"}));
    KxFun::cad::ArxDbgSelSet picked;
    EXPECT_EQ(picked.userSelect(L"\n选择墙线: ", L"\n删除: ", filter), KxFun::cad::ArxDbgSelSet::kSelected);
    EXPECT_EQ(picked.length(), 1);
    EXPECT_NE(out.Text().find(L"选择墙线"), std::wstring::npos);
    EXPECT_EQ(picked.userSelect(filter), KxFun::cad::ArxDbgSelSet::kCanceled);
    EXPECT_EQ(picked.length(), 0);
    kx::ed::SetEchoScript(false);
    // The selection sets only borrow the filter, so it is freed after the last call that uses it.
    acutRelRb(filter);
}

TEST_F(Drawing, RecoveryCopyLeavesTheOriginalUntouched) {
    const fs::path folder = fs::path(doc->fileName()).parent_path();
    const fs::path original = doc->fileName();
    // The file on disk has no entities while the open drawing gets a line, so a save that went to
    // the original path would change these bytes.
    kxtest::WriteFile(original, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    const std::string before = kxtest::ReadFile(original);
    Add(new AcDbLine(P(0, 0), P(500, 0)));

    kx::ed::CommandLineCapture out;
    ASSERT_TRUE(CGDbUtil::SaveCurDb());
    EXPECT_EQ(kxtest::ReadFile(original), before);
    const fs::path copy = folder / "plan.recover.dxf";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_NE(out.Text().find(L"plan.recover.dxf"), std::wstring::npos);
    AcDbDatabase* read = nullptr;
    std::wstring message;
    ASSERT_EQ(kx::dxf::ReadDxf(copy, read, message), Acad::eOk) << kx::ToUtf8(message);
    // ReadDxf hands over a new database that the caller deletes.
    delete read;

    // A recovery name that leads to the drawing itself is refused; a target
    // that cannot be written fails and keeps what was there.
    fs::remove(copy);
    fs::create_symlink(original, copy);
    EXPECT_FALSE(CGDbUtil::SaveRecoveryCopy(*db, original, message));
    EXPECT_EQ(kxtest::ReadFile(original), before);
    fs::remove(copy);
    // A directory under the recovery name of blocked.dxf makes the target impossible to write as a
    // file, and it must still be a directory afterwards.
    fs::create_directories(folder / "blocked.recover.dxf");
    EXPECT_FALSE(CGDbUtil::SaveRecoveryCopy(*db, folder / "blocked.dxf", message));
    EXPECT_TRUE(fs::is_directory(folder / "blocked.recover.dxf"));
    // A drawing without a path still needs a file name, so the base name falls back to Drawing.
    EXPECT_EQ(CGDbUtil::RecoveryPath(fs::path()).filename(), "Drawing.recover.dxf");

    // As the crash guard's callback: the fault saves the copy once and the
    // command is abandoned.
    fs::remove(copy);
    // Run reports false when the body throws, even though the callback succeeded in saving.
    EXPECT_FALSE(
        CKXTryCatch::Instance()->Run([] { throw std::runtime_error("boom"); }, &CGDbUtil::SaveCurDb));
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(kxtest::ReadFile(original), before);
}

TEST(KxOsnap, ScopesNestAndAFaultGivesTheSnapsBack) {
    CManageKXOsnap* osnap = CManageKXOsnap::Instance();
    EXPECT_TRUE(osnap->IsActive());
    {
        CHideKXOsnap outer;
        {
            CHideKXOsnap inner;
            // Suspends are counted, not flagged. Leaving the inner scope drops the depth from 2 to
            // 1, so snapping stays off until the outer one ends.
            EXPECT_EQ(osnap->SuspendDepth(), 2);
        }
        EXPECT_FALSE(osnap->IsActive());
    }
    EXPECT_TRUE(osnap->IsActive());
    kx::ed::CommandLineCapture quiet;
    std::unique_ptr<CHideKXOsnap> abandoned; // outside the frame only so that the test can free it
    EXPECT_FALSE(CKXTryCatch::Instance()->Run(
        [&] {
            abandoned = std::make_unique<CHideKXOsnap>();
            kxtest::WriteThroughNull();
        },
        nullptr));
    EXPECT_TRUE(osnap->IsActive());
    // The guard has already given the snaps back, so this late destructor must not count down a
    // second time and upset the balance.
    abandoned.reset();
    EXPECT_TRUE(osnap->IsActive());
}

// The snap points of a drawing's grid: the ends and crossings of the lines
// and arcs on the axis layer, each once; other layers and mid-points give
// none, and a drawing without axes none at all.
TEST_F(Drawing, SnapPointsAreTheEndsAndCrossingsOfTheAxes) {
    // The four axis objects have eight ends, and the crossing at the origin makes nine points.
    // (3600, 0) is both an end and a crossing, as are the arc's two ends, so these must not be
    // counted twice.
    Layer(L"KX_轴网", true);
    Layer(L"WALL");
    Add(new AcDbLine(P(0, -1000), P(0, 5000)), L"KX_轴网");
    Add(new AcDbLine(P(-1000, 0), P(4000, 0)), L"KX_轴网");
    Add(new AcDbLine(P(3600, 0), P(3600, 5000)), L"KX_轴网"); // starts on the line above: one point
    Add(new AcDbArc(P(0, 0), 2000, 0, kPi / 2), L"KX_轴网");  // ends on both lines
    Add(new AcDbLine(P(-500, 2500), P(4500, 2500)), L"WALL"); // crosses, but no axis
    CManageKXOsnap* osnap = CManageKXOsnap::Instance();
    const int refreshes = osnap->RefreshCount();
    osnap->RefreshAxisPt(db);
    std::set<std::pair<long, long>> points;
    for (const AcGePoint3d& p : osnap->AxisPoints())
        points.insert({std::lround(p.x), std::lround(p.y)});
    EXPECT_EQ(points, (std::set<std::pair<long, long>>{{0, -1000},
                                                       {0, 5000},
                                                       {-1000, 0},
                                                       {4000, 0},
                                                       {3600, 0},
                                                       {3600, 5000},
                                                       {0, 0},
                                                       {2000, 0},
                                                       {0, 2000}}));
    // The set above would swallow duplicates, so the length is checked separately to show that the
    // list itself holds each point once.
    EXPECT_EQ(osnap->AxisPoints().length(), 9);
    EXPECT_EQ(osnap->RefreshCount(), refreshes + 1);

    AcDbDatabase empty(true, true);
    osnap->RefreshAxisPt(&empty);
    // A refresh replaces the list; points of the earlier drawing must not linger when the new one
    // has no axes.
    EXPECT_EQ(osnap->AxisPoints().length(), 0);
}

TEST(ErrorLog, LinesGoToTheProjectFolderOneEventALine) {
    std::wstring message;
    const fs::path folder = kxtest::ScratchDir();
    ASSERT_TRUE(kx::suite::OpenProject(folder, message));
    auto* log = KxCls::oth::CErrorLog::Instance();
    log->PrintErrorMsg(L"message 42", 111);
    log->PrintErrorMsg(L"two\nlines", 1);
    const std::string text = kxtest::ReadFile(folder / "KxError.log");
    EXPECT_NE(text.find("[111] message 42\n"), std::string::npos);
    // The line break inside the message becomes a space, otherwise one event would take two lines
    // in the log.
    EXPECT_NE(text.find("[1] two lines\n"), std::string::npos);
    kx::suite::CloseProject();
    // With no project open there is no folder to write to: the message is kept among the recent
    // lines only and the old project's log stays as it was.
    log->PrintErrorMsg(L"no project", 1);
    EXPECT_EQ(log->RecentLines().back().find(L"no project") != std::wstring::npos, true);
    EXPECT_EQ(kxtest::ReadFile(folder / "KxError.log"), text);
}

TEST(ProjectArx, DetailMapsKeepOneValueAKey) {
    CBim_ParmDetailMap map;
    map.AddIntValue(1, 7);
    map.AddStringValue(2, L"A|B");
    int i = 0;
    CString s;
    EXPECT_TRUE(map.GetIntValue(1, i));
    EXPECT_EQ(i, 7);
    // Reading a key as the wrong type fails; the 7 is not converted to text.
    EXPECT_FALSE(map.GetStringValue(1, s));
    EXPECT_TRUE(map.GetStringValue(2, s));
    EXPECT_EQ(s, CString(L"A|B"));
    // A key has one value whatever its type, so the string displaces the integer and the count
    // stays at 2.
    map.AddStringValue(1, L"x");
    EXPECT_FALSE(map.GetIntValue(1, i));
    EXPECT_FALSE(map.GetIntValue(3, i));
    EXPECT_EQ(map.GetCount(), 2);
}

} // namespace

namespace {

TEST_F(Drawing, OwnedArraysOpenIdsOfOneClass) {
    AcDbObjectIdArray ids;
    ids.append(Add(new AcDbLine(P(0, 0), P(1, 0))));
    ids.append(Add(new AcDbArc(P(0, 0), 1, 0, 1)));
    ids.append(Add(new AcDbLine(P(0, 1), P(1, 1))));
    ids.append(AcDbObjectId());
    KxArray<AcDbLine*> lines(0, 8);
    // Of the four ids the arc is the wrong class and the last is null. Both are skipped without
    // leaving a gap, so two lines are opened.
    EXPECT_EQ(lines.OpenIds(ids, AcDb::kForWrite), 2);
    EXPECT_EQ(lines.length(), 2);
    lines.append(new AcDbLine(P(5, 5), P(6, 6))); // in no database: deleted
    // Treats elements by where they live: those in a database are closed, the free one is deleted.
    // Deleting a database object or merely closing a free one would be wrong.
    lines.CloseAll();
    EXPECT_TRUE(lines.isEmpty());
    // Closed again: they open for write.
    TKxAcDbOpenAcTion<AcDbLine> again(ids[0], AcDb::kForWrite);
    EXPECT_TRUE(again);
}

} // namespace

namespace {

// A fault leaves scopes whose destructors never run: the guard closes the
// objects they opened and locks the layers they unlocked again.
TEST_F(Drawing, AFaultClosesOpenedObjectsAndRelocksLayers) {
    Layer(L"LOCKED", true);
    const AcDbObjectId line = Add(new AcDbLine(P(0, 0), P(1, 0)));
    kx::ed::CommandLineCapture quiet;
    EXPECT_FALSE(CKXTryCatch::Instance()->Run(
        [&] {
            CKxAcDbOpenAction open;
            AcDbEntity* e = nullptr;
            // A failing ASSERT here returns from the lambda only, not from the test.
            ASSERT_EQ(open.OpenEntity(e, line, AcDb::kForWrite), Acad::eOk);
            KxCls::ent::CLayerLockSuspend unlock(db);
            EXPECT_EQ(unlock.UnlockedCount(), 1);
            kxtest::WriteThroughNull();
        },
        nullptr));
    // The destructor of open never ran, so this succeeds only if the guard itself closed the line.
    TKxAcDbOpenAcTion<AcDbLine> again(line, AcDb::kForWrite);
    EXPECT_TRUE(again);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* locked = nullptr;
    ASSERT_EQ(table->getAt(L"LOCKED", locked, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(locked->isLocked());
    locked->close();
    table->close();
}

} // namespace
