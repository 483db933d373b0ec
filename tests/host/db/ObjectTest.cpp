// Database objects: ids and handles, the open/close rules, erase, several
// databases at once, extended data, dictionaries and symbol tables.

#include "DbTestSupport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"

#include "base/Utf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dbtest::addLayer;
using dbtest::addRegApp;

// Hands back just the id and leaves the entity closed: the tests open it by id straight
// afterwards, even for write, which an object still open would refuse.
AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* ent) {
    return dbtest::add(db, ent);
}

// Walks one line through its open states: two readers, a refused writer, a refused upgrade, then
// one reader that upgrades, blocks both kinds of open, downgrades and closes. Each step depends on
// the state left by the one before, so the order of the calls matters.
TEST(Open, StatusesFollowTheHostRules) {
    AcDbDatabase db;
    const AcDbObjectId id = addToModelSpace(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));

    AcDbEntity* a = nullptr;
    AcDbEntity* b = nullptr;
    // Readers share the object; a writer needs it closed.
    ASSERT_EQ(acdbOpenAcDbEntity(a, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbEntity(b, id, AcDb::kForRead), Acad::eOk);
    // Both readers get the same object, not copies. Each successful open therefore needs its own
    // close, and b->close() below takes away one reader while a stays usable.
    EXPECT_EQ(a, b);
    AcDbEntity* w = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(w, id, AcDb::kForWrite), Acad::eWasOpenedForRead);
    EXPECT_EQ(w, nullptr);
    // An upgrade needs the caller to be the sole reader. With a and b both open it reports the
    // same status as a fresh open for write; once b is closed, the same call on a succeeds.
    EXPECT_EQ(a->upgradeOpen(), Acad::eWasOpenedForRead) << "two readers cannot upgrade";
    b->close();
    EXPECT_EQ(a->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(a->isWriteEnabled());
    // While a holds the object for write, no second open gets through, not even for read. The
    // status names the mode that blocks the call, not the mode that was asked for.
    EXPECT_EQ(acdbOpenAcDbEntity(w, id, AcDb::kForWrite), Acad::eWasOpenedForWrite);
    EXPECT_EQ(acdbOpenAcDbEntity(w, id, AcDb::kForRead), Acad::eWasOpenedForWrite);
    EXPECT_EQ(a->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(a->isWriteEnabled());
    a->close();

    // Setters on a closed object change nothing.
    ASSERT_EQ(acdbOpenAcDbEntity(a, id, AcDb::kForRead), Acad::eOk);
    auto* line = AcDbLine::cast(a);
    ASSERT_NE(line, nullptr);
    // The line is open for read here, so the setter reports a status and leaves the start point at
    // 0,0,0. Callers that ignore the status would not notice that nothing was stored.
    EXPECT_EQ(line->setStartPoint({5, 5, 0}), Acad::eNotOpenForWrite);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0));
    a->close();

    AcDbObject* none = nullptr;
    // A default-constructed id is null and is told apart from an id whose object is erased, which
    // gives eWasErased.
    EXPECT_EQ(acdbOpenAcDbObject(none, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
}

TEST(Open, TypedOpenChecksTheClass) {
    AcDbDatabase db;
    AcDbLine* line = nullptr;
    // Layer 0 is a valid object but not a line, so the typed open fails and the pointer stays
    // null. The entity open has its own status, eNotAnEntity, for the same mismatch.
    EXPECT_EQ(acdbOpenObject(line, db.layerZero(), AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(line, nullptr);
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, db.layerZero(), AcDb::kForRead), Acad::eNotAnEntity);
    // The failed opens left the record closed.
    AcDbLayerTableRecord* layer = nullptr;
    // Opening for write is the stricter probe: one reader left over from the two failed opens
    // would make it return eWasOpenedForRead.
    EXPECT_EQ(acdbOpenObject(layer, db.layerZero(), AcDb::kForWrite), Acad::eOk);
    layer->close();
}

// Erasing is a mark that can be undone, not a deletion: the id stays valid, and the object can be
// opened again on request and brought back. Erasing twice or restoring twice each gives a status
// of its own.
TEST(Open, ErasedObjectsOpenOnlyWhenAsked) {
    AcDbDatabase db;
    const AcDbObjectId id = addToModelSpace(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->erase(), Acad::eNotOpenForWrite);
    ASSERT_EQ(ent->upgradeOpen(), Acad::eOk);
    EXPECT_EQ(ent->erase(), Acad::eOk);
    EXPECT_EQ(ent->erase(), Acad::eWasErased);
    ent->close();
    EXPECT_TRUE(id.isErased());
    EXPECT_TRUE(id.isValid());
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eWasErased);
    // The last argument asks for erased objects too. Without it the open just above fails with
    // eWasErased, so this is the way to reach the object and restore it with erase(false).
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(ent->erase(false), Acad::eOk);
    EXPECT_EQ(ent->erase(false), Acad::eWasNotErased);
    ent->close();
    EXPECT_FALSE(id.isErased());
}

TEST(Open, LockedLayerRefusesWrites) {
    AcDbDatabase db;
    const AcDbObjectId layerId = addLayer(db, L"Walls");
    auto* line = new AcDbLine({0, 0, 0}, {1, 0, 0});
    // The line belongs to no database yet, so the name can be looked up only in the working one.
    // The expected status relies on none being set at this point, which is why tests that set a
    // working database put nullptr back.
    EXPECT_EQ(line->setLayer(L"Walls"), Acad::eNoDatabase)
        << "a new entity finds layers in the working database";
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    ASSERT_EQ(line->setLayer(L"Walls"), Acad::eOk);
    // The failed lookup must leave the layer set just before: the check after adding still finds
    // the line on Walls.
    EXPECT_EQ(line->setLayer(L"Nothing"), Acad::eKeyNotFound);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    const AcDbObjectId id = addToModelSpace(db, line);
    // The peek gives the object without opening it, so there is nothing to close and the opens
    // that follow meet a closed line.
    EXPECT_EQ(AcDbEntity::cast(kx::PeekObject(id))->layerId(), layerId);
    AcDbLayerTableRecord* layer = nullptr;
    // The layer has to be closed again before the line is tried. The lock is a property of the
    // layer record, yet it takes effect when an entity on that layer is opened or upgraded for
    // write; reading still works.
    ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForWrite), Acad::eOk);
    layer->setIsLocked(true);
    layer->close();
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOnLockedLayer);
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->upgradeOpen(), Acad::eOnLockedLayer);
    ent->close();
}

TEST(Objects, NewObjectsAreTheirCreatorsUntilAdded) {
    // The line lives on the stack, so it must not be given to a database, which would take over
    // its lifetime. Until an object is added it has no id or owner, close() has no effect on it,
    // and it stays writable; erase() has nothing to act on.
    AcDbLine line({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(line.database(), nullptr);
    EXPECT_TRUE(line.objectId().isNull());
    EXPECT_TRUE(line.isWriteEnabled());
    EXPECT_EQ(line.close(), Acad::eOk);
    EXPECT_EQ(line.setEndPoint({2, 2, 0}), Acad::eOk);
    EXPECT_EQ(line.erase(), Acad::eNotInDatabase);
}

TEST(Objects, AddingLeavesTheObjectOpenForWrite) {
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    auto* line = new AcDbLine;
    // A refused append leaves the line with its creator, so the same pointer can be appended again
    // after the block is upgraded.
    EXPECT_EQ(ms->appendAcDbEntity(line), Acad::eNotOpenForWrite) << "the block must be open for write";
    ASSERT_EQ(ms->upgradeOpen(), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    // The block is writable now, so this refusal comes from the line itself: it already has an
    // owner, and a second append would put one object in the database twice.
    EXPECT_EQ(ms->appendAcDbEntity(line), Acad::eAlreadyInDb);
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(line->ownerId(), db.modelSpaceId());
    EXPECT_EQ(line->layerId(), db.layerZero()) << "an unset layer becomes the current one";
    // Appending does not close the new entity. Its creator has to, or later opens by id would be
    // refused with eWasOpenedForWrite.
    line->close();
    ms->close();
}

// Handles are unique within one database, ids across all that are open. A handle therefore means
// something only together with its database, as the lookup in b shows: the handle taken from a's
// line finds b's line.
TEST(Databases, EachHasItsOwnHandlesAndIds) {
    AcDbDatabase a, b;
    const AcDbObjectId la = addToModelSpace(a, new AcDbLine({0, 0, 0}, {1, 0, 0}));
    const AcDbObjectId lb = addToModelSpace(b, new AcDbLine({0, 0, 0}, {2, 0, 0}));
    EXPECT_NE(la, lb);
    EXPECT_EQ(la.handle(), lb.handle()) << "both databases number from the same seed";
    EXPECT_EQ(la.database(), &a);
    EXPECT_EQ(lb.database(), &b);
    AcDbObjectId found;
    ASSERT_EQ(b.getAcDbObjectId(found, false, la.handle()), Acad::eOk);
    EXPECT_EQ(found, lb);
    // The false argument asks for a lookup without creating an id, so a handle that nothing uses
    // is reported as unknown.
    EXPECT_EQ(b.getAcDbObjectId(found, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);

    acdbHostApplicationServices()->setWorkingDatabase(&b);
    {
        AcDbDatabase temp;
        // When temp is destroyed at the end of the block it clears the working database. The
        // earlier choice, b, is not restored, so code that switches for a while must put the old
        // pointer back itself.
        acdbHostApplicationServices()->setWorkingDatabase(&temp);
    }
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr)
        << "a deleted working database is not left behind";
}

TEST(Databases, HandlesAreTheDxfHandlesAndMayBeRequested) {
    // Passing false leaves out the default contents, yet the tables and the named objects
    // dictionary exist with fixed handles. Only the model space block is missing, hence its null
    // id.
    AcDbDatabase db(false);
    EXPECT_EQ(db.blockTableId().handle(), AcDbHandle(1));
    EXPECT_EQ(db.layerTableId().handle(), AcDbHandle(2));
    EXPECT_EQ(db.namedObjectsDictionaryId().handle(), AcDbHandle(0xC));
    EXPECT_TRUE(db.modelSpaceId().isNull()) << "no default drawing: empty tables";

    auto* x = new AcDbXrecord;
    // The request is made before the object is added, since that is when the handle is given out.
    // 2A0 is hexadecimal text, the same value as the number 0x2A0 used below.
    kx::SetRequestedHandle(x, AcDbHandle(L"2A0"));
    AcDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, x), Acad::eOk);
    x->close();
    EXPECT_EQ(id.handle().text(), L"2A0");
    // Taking a handle by request moves the seed past it. Otherwise automatic numbering would reach
    // 0x2A0 later and hand it out a second time.
    EXPECT_GT(db.handseed().value(), 0x2A0u);
    auto* y = new AcDbXrecord;
    kx::SetRequestedHandle(y, AcDbHandle(0x2A0));
    EXPECT_EQ(db.addAcDbObject(y), Acad::eHandleInUse);
    // The refused add did not take ownership, so y is still the caller's to delete.
    delete y;
    // The seed cannot go back to 0x10 while 0x2A0 is in use, because new handles would then run
    // into existing ones.
    EXPECT_EQ(db.setHandseed(AcDbHandle(0x10)), Acad::eInvalidInput);
}

// Requests wait until their objects are added, however many are pending and
// in whatever order they are added; a request dies with its object.
TEST(Databases, RequestedHandlesWaitForTheirObjects) {
    AcDbDatabase db(false);
    std::vector<AcDbXrecord*> pending;
    for (int i = 0; i < 20; ++i) {
        pending.push_back(new AcDbXrecord);
        kx::SetRequestedHandle(pending.back(), AcDbHandle(0x1000 + i));
    }
    kx::SetRequestedHandle(pending[3], AcDbHandle(0x2000)); // asked again: the later request holds
    kx::SetRequestedHandle(pending[5], AcDbHandle());       // withdrawn
    // Adding in reverse shows that requests are matched by object, not by order. The first add, i
    // = 19, takes 0x1013 and moves the seed past it, so object 5, whose request was withdrawn,
    // gets a handle from the seed and not 0x1005.
    for (int i = 19; i >= 0; --i) {
        AcDbObjectId id;
        ASSERT_EQ(db.addAcDbObject(id, pending[i]), Acad::eOk);
        pending[i]->close();
        // Object 3 asked for 0x1003 and then for 0x2000, and the second request replaced the
        // first. The others get 0x1000 plus their index, so object 10 gets 0x100A.
        const Adesk::UInt64 expected = i == 3 ? 0x2000 : 0x1000 + i;
        if (i == 5)
            EXPECT_NE(id.handle().value(), 0x1005u) << "a withdrawn request gives the next free handle";
        else
            EXPECT_EQ(id.handle().value(), expected) << i;
    }
    for (int i = 0; i < 3; ++i) {
        auto* gone = new AcDbXrecord;
        // 0x3000 is above every handle requested so far, so fresh could get it only by inheriting
        // the deleted object's request. The loop runs three times to give the allocator several
        // chances to reuse the address.
        kx::SetRequestedHandle(gone, AcDbHandle(0x3000));
        delete gone;
        auto* fresh = new AcDbXrecord; // may take the deleted one's address
        AcDbObjectId id;
        ASSERT_EQ(db.addAcDbObject(id, fresh), Acad::eOk);
        fresh->close();
        EXPECT_NE(id.handle().value(), 0x3000u);
    }
}

TEST(Handles, HexTextRoundTrips) {
    // Text that cannot be read as a handle gives zero, the same as L"0". L"12G" has a digit that
    // is not hexadecimal, and the last text has 17 digits, one more than 64 bits can hold. A
    // caller cannot tell bad text from a null handle by the value.
    struct Case {
        const wchar_t* text;
        Adesk::UInt64 value;
    } cases[] = {{L"0", 0}, {L"1F", 0x1F}, {L"ffffffffffffffff", ~0ull},
                 {L"", 0},  {L"12G", 0},   {L"10000000000000000", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(AcDbHandle(c.text).value(), c.value) << c.text;
    }
    EXPECT_EQ(AcDbHandle(0xABCull).text(), L"ABC");
    ACHAR small[3];
    // ABC needs four characters with its terminator, so a buffer of three is refused and not
    // filled with a shortened handle.
    EXPECT_FALSE(AcDbHandle(0xABCull).getIntoAsciiBuffer(small, 3));
}

TEST(XData, NeedsRegisteredApplications) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const AcDbObjectId id = addToModelSpace(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);

    // The chain has four nodes: the application name and three values. The final 0 ends the
    // argument list and is not a node, so the length check below expects 4, and 4 + 2 = 6 once
    // OTHER is set as well.
    kx::RbPtr data(acutBuildList(1001, L"KX_MODEL", 1000, L"WALL", 1070, 3, 1040, 240.0, 0));
    // Names are checked against the registered applications before anything is stored. The smart
    // pointer keeps the chain after the refusal, so the same data can be set again once the name
    // is registered.
    EXPECT_EQ(ent->setXData(data.get()), Acad::eRegappIdNotFound);
    EXPECT_EQ(ent->xData(), nullptr) << "a refused chain changes nothing";
    ent->close();

    addRegApp(db, L"KX_MODEL");
    addRegApp(db, L"OTHER");
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ent->setXData(data.get()), Acad::eOk);
    kx::RbPtr other(acutBuildList(1001, L"OTHER", 1000, L"x", 0));
    ASSERT_EQ(ent->setXData(other.get()), Acad::eOk);

    // The returned chain belongs to the caller, so it goes straight into a smart pointer. The
    // first node is the application name, which is why the values are read from rbnext onwards.
    kx::RbPtr back(ent->xData(L"kx_model"));
    ASSERT_NE(back, nullptr) << "application names compare without case";
    EXPECT_EQ(kx::RbChainLength(back.get()), 4);
    EXPECT_STREQ(back->rbnext->resval.rstring, L"WALL");
    EXPECT_EQ(back->rbnext->rbnext->resval.rint, 3);
    EXPECT_EQ(kx::RbChainLength(kx::RbPtr(ent->xData()).get()), 6) << "both applications";

    // Replacing one application leaves the other; an empty group removes it.
    kx::RbPtr remove(acutBuildList(1001, L"KX_MODEL", 0));
    // Data is kept per application, and setting a chain touches just the applications it names. A
    // bare 1001 node replaces the KX_MODEL group with nothing, which deletes it.
    ASSERT_EQ(ent->setXData(remove.get()), Acad::eOk);
    EXPECT_EQ(kx::RbPtr(ent->xData(L"KX_MODEL")), nullptr);
    EXPECT_NE(kx::RbPtr(ent->xData(L"OTHER")), nullptr);
    ent->close();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(XData, RefusesMalformedChains) {
    AcDbDatabase db;
    AcDbLine line;
    // The line is in no database, so application names are checked against the working one. ACAD
    // can be used without registering it because a default database already has it.
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    struct Case {
        const char* what;
        kx::RbPtr chain;
        Acad::ErrorStatus status;
    };
    // 20000 characters exceed the 16K limit on extended data for one object, so the string alone
    // makes the chain too large.
    std::string big(20000, 'x');
    std::wstring bigW(big.begin(), big.end());
    // A chain must begin with an application name, hold just extended data codes and nest its
    // braces properly. Counting braces is not enough: the closing brace first case has one of each
    // and is still refused, because the depth would drop below zero.
    Case cases[] = {
        {"no application first", kx::RbPtr(acutBuildList(1000, L"x", 0)), Acad::eInvalidResBuf},
        {"a non-xdata code", kx::RbPtr(acutBuildList(1001, L"ACAD", 8, L"0", 0)), Acad::eInvalidResBuf},
        {"unbalanced braces", kx::RbPtr(acutBuildList(1001, L"ACAD", 1002, L"{", 0)), Acad::eInvalidResBuf},
        {"closing brace first", kx::RbPtr(acutBuildList(1001, L"ACAD", 1002, L"}", 1002, L"{", 0)),
         Acad::eInvalidResBuf},
        {"too large", kx::RbPtr(acutBuildList(1001, L"ACAD", 1000, bigW.c_str(), 0)),
         Acad::eXdataSizeExceeded},
        {"balanced", kx::RbPtr(acutBuildList(1001, L"ACAD", 1002, L"{", 1070, 1, 1002, L"}", 0)), Acad::eOk},
    };
    for (Case& c : cases)
        EXPECT_EQ(line.setXData(c.chain.get()), c.status) << c.what;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(XData, WorldPointsFollowTransforms) {
    AcDbLine line({0, 0, 0}, {10, 0, 0});
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const ads_point p = {10, 0, 0};
    const ads_point v = {1, 0, 0};
    kx::RbPtr data(acutBuildList(1001, L"ACAD", 1011, p, 1013, v, 1041, 5.0, 1010, p, 0));
    ASSERT_EQ(line.setXData(data.get()), Acad::eOk);
    // The product applies from right to left. The point 10,0,0 is scaled to 20,0,0, turned to
    // 0,20,0 and moved to 0,120,0. The direction 1,0,0 turns to 0,1,0, is not moved and keeps
    // length 1, and the distance 5 doubles to 10.
    const AcGeMatrix3d m = AcGeMatrix3d::translation({0, 100, 0}) *
                           AcGeMatrix3d::rotation(3.14159265358979323846 / 2, AcGeVector3d::kZAxis) *
                           AcGeMatrix3d::scaling(2.0);
    ASSERT_EQ(line.transformBy(m), Acad::eOk);
    kx::RbPtr back(line.xData(L"ACAD"));
    const resbuf* world = back->rbnext;
    EXPECT_NEAR(world->resval.rpoint[0], 0.0, 1e-9);
    EXPECT_NEAR(world->resval.rpoint[1], 120.0, 1e-9);
    const resbuf* dir = world->rbnext;
    EXPECT_NEAR(dir->resval.rpoint[1], 1.0, 1e-12) << "directions turn and stay unit length";
    // The chain keeps its order through the transform, so the nodes are reached by position: world
    // point, direction, distance, then the plain point.
    EXPECT_NEAR(dir->rbnext->resval.rreal, 10.0, 1e-12) << "distances scale";
    EXPECT_EQ(dir->rbnext->rbnext->resval.rpoint[0], 10.0) << "plain 1010 points stay";
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(Tables, NamesCompareWithoutCaseAndFollowTheRules) {
    AcDbDatabase db;
    addLayer(db, L"Beams");
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(table->has(L"BEAMS"));
    // A bad name may be caught by setName or by add, so the loop runs add only after setName
    // succeeds and compares whichever status came last. L"beams" is a well-formed name and clashes
    // only with the Beams already in the table.
    struct Case {
        const wchar_t* name;
        Acad::ErrorStatus status;
    } cases[] = {{L"beams", Acad::eDuplicateRecordName},
                 {L"", Acad::eInvalidSymbolTableName},
                 {L"a<b", Acad::eInvalidSymbolTableName},
                 {L"*x", Acad::eInvalidSymbolTableName},
                 {L"墙#1", Acad::eOk},
                 {L"XREF|LAYER", Acad::eOk}};
    for (const Case& c : cases) {
        auto* rec = new AcDbLayerTableRecord;
        Acad::ErrorStatus es = rec->setName(c.name);
        if (es == Acad::eOk)
            es = table->add(rec);
        EXPECT_EQ(es, c.status) << kx::ToUtf8(c.name);
        if (es == Acad::eOk)
            rec->close();
        else
            delete rec;
    }
    table->close();
}

// A text style that loads a shape file (a complex linetype's) may have no
// name, and several may: they are found by id, never by the empty name.
TEST(Tables, UnnamedShapeFileStylesOnly) {
    AcDbDatabase db;
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db.getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    // The default drawing brings text styles of its own, so the count is taken first and the test
    // looks for two more records, not a fixed total.
    const auto count = table->recordIds().size();
    struct Case {
        bool shapeFile;
        Acad::ErrorStatus status;
    } cases[] = {{true, Acad::eOk}, {true, Acad::eOk}, {false, Acad::eInvalidSymbolTableName}};
    for (const Case& c : cases) {
        auto* rec = new AcDbTextStyleTableRecord;
        // The flag must be set before the add, because it is what allows the empty name. The third
        // case has the same file name without the flag and is refused.
        rec->setIsShapeFile(c.shapeFile);
        rec->setFileName(L"ltypeshp.shx");
        const Acad::ErrorStatus es = table->add(rec);
        EXPECT_EQ(es, c.status);
        if (es == Acad::eOk)
            rec->close();
        else
            delete rec;
    }
    EXPECT_EQ(table->recordIds().size(), count + 2);
    AcDbObjectId id;
    // Two records now have an empty name, so a lookup by it could not pick one. It reports not
    // found instead, and such styles stay reachable by their ids.
    EXPECT_EQ(table->getAt(L"", id), Acad::eKeyNotFound);
    EXPECT_FALSE(table->has(L""));
    table->close();
    // An unnamed layer stays refused.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    EXPECT_EQ(layers->add(layer), Acad::eInvalidSymbolTableName);
    delete layer;
    layers->close();
}

TEST(Tables, ErasedRecordsHideAndFreeTheirNames) {
    AcDbDatabase db;
    const AcDbObjectId first = addLayer(db, L"Temp");
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, first, AcDb::kForWrite), Acad::eOk);
    rec->erase();
    rec->close();
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->getAt(L"Temp", id), Acad::eKeyNotFound);
    // The erased record keeps its name and can be found when the last argument asks for erased
    // ones. That does not block a new layer of the same name, and an ordinary lookup then gives
    // the new one.
    EXPECT_EQ(table->getAt(L"Temp", id, true), Acad::eOk);
    table->close();
    const AcDbObjectId second = addLayer(db, L"temp");
    ASSERT_EQ(db.getLayerTable(table), Acad::eOk);
    EXPECT_EQ(table->getAt(L"TEMP", id), Acad::eOk);
    EXPECT_EQ(id, second);
    int live = 0;
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step())
        ++live;
    delete it;
    // The table holds three records: layer 0, the erased Temp and the new temp. By default the
    // iterator passes over the erased one.
    EXPECT_EQ(live, 2) << "layer 0 and the new Temp";
    table->close();
}

// Table and block iterators walk alike: both ways, past erased objects unless
// asked for them, and to an id by seek.
TEST(Tables, TableAndBlockIteratorsWalkBothWaysPastErasedObjects) {
    AcDbDatabase db;
    const AcDbObjectId a = addLayer(db, L"A"), b = addLayer(db, L"B"), c = addLayer(db, L"C");
    const AcDbObjectId p = dbtest::add(db, new AcDbPoint({0, 0, 0})),
                       q = dbtest::add(db, new AcDbPoint({1, 0, 0})),
                       r = dbtest::add(db, new AcDbPoint({2, 0, 0}));
    // The middle one of each three is erased, so a walk in either direction has to step across a
    // gap instead of just stopping short at an end.
    for (AcDbObjectId gone : {b, q}) {
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, gone, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(obj->erase(), Acad::eOk);
        obj->close();
    }
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectId layer0 = db.layerZero();

    struct Walk {
        bool forward, skipDeleted;
        std::vector<AcDbObjectId> layers, entities;
    };
    // Each row lists the ids in the order they should be seen. Layer 0 comes from the default
    // drawing, before A, B and C, while model space starts empty, so the entity lists hold just
    // the added points.
    const Walk walks[] = {
        {true, true, {layer0, a, c}, {p, r}},
        {false, true, {c, a, layer0}, {r, p}},
        {true, false, {layer0, a, b, c}, {p, q, r}},
        {false, false, {c, b, a, layer0}, {r, q, p}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(std::to_string(w.forward) + std::to_string(w.skipDeleted));
        AcDbLayerTableIterator* li = nullptr;
        ASSERT_EQ(layers->newIterator(li, w.forward, w.skipDeleted), Acad::eOk);
        // The caller owns the iterator. Wrapping it at once also frees it when a later ASSERT
        // returns from the test early.
        std::unique_ptr<AcDbLayerTableIterator> ownedLi(li);
        std::vector<AcDbObjectId> seen;
        // Each step takes its own direction and skip setting, so both must be passed again; what
        // was given to newIterator fixes the starting point.
        for (; !li->done(); li->step(w.forward, w.skipDeleted)) {
            AcDbObjectId id;
            ASSERT_EQ(li->getRecordId(id), Acad::eOk);
            seen.push_back(id);
        }
        EXPECT_EQ(seen, w.layers);
        AcDbObjectId none;
        EXPECT_EQ(li->getRecordId(none), Acad::eIteratorDone);

        AcDbBlockTableRecordIterator* bi = nullptr;
        ASSERT_EQ(space->newIterator(bi, w.forward, w.skipDeleted), Acad::eOk);
        std::unique_ptr<AcDbBlockTableRecordIterator> ownedBi(bi);
        seen.clear();
        for (; !bi->done(); bi->step(w.forward, w.skipDeleted)) {
            AcDbObjectId id;
            ASSERT_EQ(bi->getEntityId(id), Acad::eOk);
            seen.push_back(id);
        }
        EXPECT_EQ(seen, w.entities);
        EXPECT_EQ(bi->getEntityId(none), Acad::eIteratorDone);
    }

    AcDbLayerTableIterator* li = nullptr;
    layers->newIterator(li);
    std::unique_ptr<AcDbLayerTableIterator> ownedLi(li);
    // Seek puts the iterator on the erased record even though this walk skips erased ones. The
    // following step obeys the skip again and goes on to C.
    ASSERT_EQ(li->seek(b), Acad::eOk) << "seek reaches an erased record";
    AcDbObjectId at;
    ASSERT_EQ(li->getRecordId(at), Acad::eOk);
    EXPECT_EQ(at, b);
    li->step();
    ASSERT_EQ(li->getRecordId(at), Acad::eOk);
    EXPECT_EQ(at, c);
    // The id is valid but belongs to an entity in a block, not to this table, so seek refuses it.
    // The block iterator does the same with a layer id.
    EXPECT_EQ(li->seek(p), Acad::eInvalidInput);
    AcDbBlockTableRecordIterator* bi = nullptr;
    space->newIterator(bi);
    std::unique_ptr<AcDbBlockTableRecordIterator> ownedBi(bi);
    ASSERT_EQ(bi->seek(r), Acad::eOk);
    ASSERT_EQ(bi->getEntityId(at), Acad::eOk);
    EXPECT_EQ(at, r);
    // Stepping back from r passes the erased q and lands on p, so the direction of a step is free
    // to differ from the one the iterator was made with.
    bi->step(false);
    ASSERT_EQ(bi->getEntityId(at), Acad::eOk);
    EXPECT_EQ(at, p);
    EXPECT_EQ(bi->seek(a), Acad::eInvalidInput);
    space->close();
    layers->close();
}

TEST(Tables, AnonymousBlocksAreNumbered) {
    AcDbDatabase db;
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    std::vector<std::wstring> names;
    for (int i = 0; i < 3; ++i) {
        auto* rec = new AcDbBlockTableRecord;
        // The bare prefix asks for a number, which is given when the record is added. The final
        // name must therefore be read after add, as the next lines do.
        ASSERT_EQ(rec->setName(L"*U"), Acad::eOk);
        ASSERT_EQ(table->add(rec), Acad::eOk);
        names.push_back(rec->name());
        EXPECT_TRUE(rec->isAnonymous());
        rec->close();
    }
    table->close();
    EXPECT_EQ(names, (std::vector<std::wstring>{L"*U1", L"*U2", L"*U3"}));
}

// The name index follows every change of a large table: renames, erasures,
// names taken again in other case, and numbered anonymous blocks.
TEST(Tables, ManyRecordsStayFoundThroughRenamesAndErasures) {
    AcDbDatabase db;
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 20000; ++i) {
        auto* rec = new AcDbLayerTableRecord;
        ASSERT_EQ(rec->setName((L"Floor" + std::to_wstring(i)).c_str()), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, rec), Acad::eOk);
        rec->close();
        ids.push_back(id);
    }
    // The lambda returns a value, so it has to use EXPECT: the ASSERT macros leave by a plain
    // return and work only in functions that return void.
    auto open = [&](int i) {
        AcDbLayerTableRecord* rec = nullptr;
        EXPECT_EQ(acdbOpenObject(rec, ids[static_cast<std::size_t>(i)], AcDb::kForWrite), Acad::eOk);
        return rec;
    };
    // Every 100th renamed, every 100th + 1 erased and its name taken again in capitals.
    for (int i = 0; i < 20000; i += 100) {
        AcDbLayerTableRecord* rec = open(i);
        // The record is already in the table when its name changes, so the name index must drop
        // Floor0 and learn Renamed0 while the table itself stays open for write.
        ASSERT_EQ(rec->setName((L"Renamed" + std::to_wstring(i)).c_str()), Acad::eOk);
        rec->close();
        rec = open(i + 1);
        ASSERT_EQ(rec->erase(), Acad::eOk);
        rec->close();
        auto* again = new AcDbLayerTableRecord;
        ASSERT_EQ(again->setName((L"FLOOR" + std::to_wstring(i + 1)).c_str()), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, again), Acad::eOk);
        again->close();
        // The slot now holds the new record's id, so the final loop expects Floor1, Floor101 and
        // so on to lead to the replacement and not to the erased layer.
        ids[static_cast<std::size_t>(i) + 1] = id;
    }
    auto* taken = new AcDbLayerTableRecord;
    ASSERT_EQ(taken->setName(L"floor5"), Acad::eOk);
    EXPECT_EQ(table->add(taken), Acad::eDuplicateRecordName);
    delete taken;
    for (int i = 0; i < 20000; ++i) {
        const std::wstring n = std::to_wstring(i);
        AcDbObjectId id;
        if (i % 100 == 0) {
            EXPECT_FALSE(table->has((L"floor" + n).c_str())) << "a renamed record leaves its old name";
            ASSERT_EQ(table->getAt((L"RENAMED" + n).c_str(), id), Acad::eOk) << i;
        } else {
            ASSERT_EQ(table->getAt((L"fLoOr" + n).c_str(), id), Acad::eOk) << i;
        }
        EXPECT_EQ(id, ids[static_cast<std::size_t>(i)]) << i;
        EXPECT_TRUE(table->has(id)) << i;
        if (i % 100 == 1) {
            AcDbObjectId erased;
            // Both the erased Floor1 and the live FLOOR1 match here, since erased records are
            // asked for.
            ASSERT_EQ(table->getAt((L"floor" + n).c_str(), erased, true), Acad::eOk);
            EXPECT_EQ(erased, id) << "a live record wins over the erased one of its name";
        }
    }
    table->close();

    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* named = new AcDbBlockTableRecord;
    ASSERT_EQ(named->setName(L"*U41"), Acad::eOk); // a number from a file: the next one comes after it
    ASSERT_EQ(blocks->add(named), Acad::eOk);
    named->close();
    for (int i = 0; i < 2000; ++i) {
        auto* rec = new AcDbBlockTableRecord;
        // Both spellings draw on one counter. After *U41 the first new block gets 42 and the last,
        // i = 1999, gets 2041. The comparison ignores case because half of the names are asked for
        // with a small u.
        ASSERT_EQ(rec->setName(i % 2 ? L"*u" : L"*U"), Acad::eOk);
        ASSERT_EQ(blocks->add(rec), Acad::eOk);
        EXPECT_EQ(kx::CompareNoCase(rec->name(), L"*U" + std::to_wstring(42 + i)), 0) << i;
        rec->close();
    }
    blocks->close();
}

TEST(Dictionaries, KeepTheirEntriesAndTheOrder) {
    AcDbDatabase db;
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary;
    AcDbObjectId dictId;
    // Unlike adding to a table or block, setAt leaves the new entry closed. The dictionary
    // therefore has to be opened again by its id before it can be filled.
    ASSERT_EQ(nod->setAt(L"KX_DATA", dict, dictId), Acad::eOk);
    nod->close();

    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId a, b, c;
    ASSERT_EQ(dict->setAt(L"zeta", new AcDbXrecord, a), Acad::eOk);
    ASSERT_EQ(dict->setAt(L"alpha", new AcDbXrecord, b), Acad::eOk);
    // Keys compare without case, so this replaces the first entry in place: it stays ahead of
    // alpha but takes the new spelling, giving ZETA, alpha.
    ASSERT_EQ(dict->setAt(L"ZETA", new AcDbXrecord, c), Acad::eOk) << "replaces zeta";
    EXPECT_TRUE(a.isErased()) << "the replaced entry is erased";
    EXPECT_EQ(dict->numEntries(), 2u);
    std::vector<std::wstring> order;
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
    for (; !it->done(); it->next())
        order.push_back(it->name());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"ZETA", L"alpha"}));
    EXPECT_EQ(dict->remove(L"nothing"), Acad::eKeyNotFound);
    AcDbObjectId taken;
    // With an id argument, remove unlinks the entry and hands it over. The caller is then
    // responsible for an object that no longer has a place in the dictionary.
    ASSERT_EQ(dict->remove(L"alpha", taken), Acad::eOk);
    EXPECT_EQ(taken, b);
    EXPECT_FALSE(b.isErased()) << "taken over by the caller, not erased";
    dict->close();

    // Erasing the dictionary erases what it holds.
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    // The erase reaches the entries still held, here ZETA's record.
    dict->erase();
    dict->close();
    EXPECT_TRUE(c.isErased());
}

TEST(Dictionaries, ExtensionDictionaryAndXrecord) {
    AcDbDatabase db;
    const AcDbObjectId id = addToModelSpace(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ent->createExtensionDictionary(), Acad::eOk);
    EXPECT_EQ(ent->createExtensionDictionary(), Acad::eAlreadyInDb);
    const AcDbObjectId xdict = ent->extensionDictionary();
    ent->close();

    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, xdict, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(dict->ownerId(), id);
    auto* rec = new AcDbXrecord;
    kx::RbPtr data(acutBuildList(1, L"grid", 40, 3.5, 90, 7, 0));
    ASSERT_EQ(rec->setFromRbChain(*data), Acad::eOk);
    kx::RbPtr bad(acutBuildList(5, L"1F", 0));
    // Code 5 is an object's own handle in DXF and cannot be stored as record data. The refusal
    // leaves the earlier chain in place: three nodes are read back later.
    EXPECT_EQ(rec->setFromRbChain(*bad), Acad::eInvalidResBuf);
    AcDbObjectId recId;
    ASSERT_EQ(dict->setAt(L"KX", rec, recId), Acad::eOk);
    dict->close();

    AcDbXrecord* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, recId, AcDb::kForRead), Acad::eOk);
    resbuf* chain = nullptr;
    ASSERT_EQ(back->rbChain(&chain), Acad::eOk);
    // rbChain hands out a chain that the caller must free. The smart pointer takes it over, while
    // the raw pointer is still used for reading.
    kx::RbPtr owned(chain);
    EXPECT_EQ(kx::RbChainLength(chain), 3);
    EXPECT_EQ(chain->rbnext->rbnext->resval.rlong, 7);
    back->close();

    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    // Releasing works only on an empty dictionary, so the KX record blocks it. Erasing the entity
    // has no such condition and takes the dictionary and its record along.
    EXPECT_EQ(ent->releaseExtensionDictionary(), Acad::eContainerNotEmpty);
    ent->erase();
    ent->close();
    EXPECT_TRUE(xdict.isErased()) << "the extension dictionary goes with its owner";
    EXPECT_TRUE(recId.isErased());
}

TEST(Runtime, ClassesKnowTheirNamesAndParents) {
    EXPECT_STREQ(AcDbLine::desc()->name(), L"AcDbLine");
    EXPECT_STREQ(AcDbLine::desc()->dxfName(), L"LINE");
    EXPECT_EQ(AcDbLine::desc()->myParent(), AcDbCurve::desc());
    EXPECT_TRUE(AcDbLine::desc()->isDerivedFrom(AcDbEntity::desc()));
    EXPECT_FALSE(AcDbEntity::desc()->isDerivedFrom(AcDbLine::desc()));
    EXPECT_EQ(kx::rx::FindClass(L"AcDbLine"), AcDbLine::desc());
    EXPECT_EQ(acrxClassDictionary->at(L"AcDbCircle") != nullptr, true);
    // DXF names are matched without case: the class declares LINE and is found by line.
    EXPECT_EQ(kx::rx::FindClassByDxfName(L"line"), AcDbLine::desc());
    // The factory returns a new object that the caller owns. An abstract class has no factory, so
    // its create() gives null and callers must check for that.
    std::unique_ptr<AcRxObject> made(AcDbLine::desc()->create());
    EXPECT_NE(AcDbLine::cast(made.get()), nullptr);
    EXPECT_EQ(AcDbEntity::desc()->create(), nullptr) << "abstract";
}

} // namespace

namespace {

TEST(Erase, RecordsEveryDrawingKeepsCannotBeErased) {
    AcDbDatabase db;
    // These records are open for write when erase is called, so the refusal depends on what they
    // are. The ordinary layer added afterwards can be erased in the same way.
    for (AcDbObjectId id : {db.layerZero(), db.modelSpaceId(), db.byLayerLinetype(), db.layerTableId(),
                            db.namedObjectsDictionaryId()}) {
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(obj->erase(), Acad::eCannotBeErasedByCaller) << kx::ToUtf8(obj->isA()->name());
        obj->close();
    }
    const AcDbObjectId other = dbtest::addLayer(db, L"Other");
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, other, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eOk);
    obj->close();
}

TEST(Databases, ApplicationsOfNewEntitiesAreRegisteredOnAdd) {
    AcDbLine line;
    // With no working database the application name cannot be checked and is accepted as it
    // stands. The check is made up for when the entity joins a database, which then registers
    // NEWAPP itself.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    kx::RbPtr data(acutBuildList(1001, L"NEWAPP", 1070, 1, 0));
    ASSERT_EQ(line.setXData(data.get()), Acad::eOk) << "no database to check against yet";
    AcDbDatabase db;
    // The database takes ownership of what is added, so the line on the stack cannot be used. The
    // clone is on the heap and carries the extended data with it.
    auto* copy = static_cast<AcDbLine*>(line.clone());
    dbtest::add(db, copy);
    EXPECT_TRUE(AcDbRegAppTable::cast(kx::PeekObject(db.regAppTableId()))->has(L"NEWAPP"));
}

TEST(Databases, HandlesCanMoveBeforeAnythingRefersToThem) {
    AcDbDatabase db(false);
    const AcDbObjectId table = db.layerTableId();
    // Asking for the handle the object already has is not a clash, though that handle is in use.
    EXPECT_EQ(kx::ChangeHandle(table, AcDbHandle(0x2)), Acad::eOk) << "its own handle";
    EXPECT_EQ(kx::ChangeHandle(table, AcDbHandle(0x1)), Acad::eHandleInUse) << "the block table's";
    ASSERT_EQ(kx::ChangeHandle(table, AcDbHandle(0x4000)), Acad::eOk);
    AcDbObjectId found;
    ASSERT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(0x4000)), Acad::eOk);
    // The id survives the move and just its handle changes. The old handle 0x2 finds nothing
    // afterwards, and the seed goes past 0x4000 so that new objects cannot collide with it.
    EXPECT_EQ(found, table);
    EXPECT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(0x2)), Acad::eUnknownHandle);
    EXPECT_GT(db.handseed().value(), 0x4000u);
    AcDbObjectIdArray all;
    kx::AllObjectIds(&db, all);
    EXPECT_EQ(all.length(), 10) << "nine tables and the named objects dictionary";
}

TEST(Blocks, ReferencesAndDefinitions) {
    AcDbDatabase db;
    const AcDbObjectId inner = dbtest::addBlock(db, L"INNER");
    const AcDbObjectId outer = dbtest::addBlock(db, L"OUTER");
    // INNER is placed inside OUTER and directly in model space, and OUTER is placed in model space
    // once. INNER therefore has two direct references, and a third reference shows it through
    // OUTER.
    dbtest::add(db, new AcDbBlockReference({0, 0, 0}, inner), outer);
    const AcDbObjectId direct = dbtest::add(db, new AcDbBlockReference({0, 0, 0}, inner));
    const AcDbObjectId viaOuter = dbtest::add(db, new AcDbBlockReference({0, 0, 0}, outer));
    auto* block = AcDbBlockTableRecord::cast(kx::PeekObject(inner));
    AcDbObjectIdArray ids;
    ASSERT_EQ(block->getBlockReferenceIds(ids), Acad::eOk);
    EXPECT_EQ(ids.length(), 2) << "the reference in OUTER and the one in model space";
    EXPECT_TRUE(ids.contains(direct));
    // The array is emptied so that what it contains next comes from the second call alone.
    ids.removeAll();
    block->getBlockReferenceIds(ids, false);
    EXPECT_TRUE(ids.contains(viaOuter)) << "indirectly, through OUTER";
    EXPECT_FALSE(block->hasAttributeDefinitions());
    dbtest::add(db, new AcDbAttributeDefinition({0, 0, 0}, L"", L"T", L""), inner);
    EXPECT_TRUE(block->hasAttributeDefinitions());
    AcDbBlockBegin* begin = nullptr;
    // The block is opened only after the attribute definition has been added, because adding needs
    // it open for write and a standing reader would prevent that. The smart pointer closes the
    // block when the test ends, but begin is a separate object and needs its own close.
    AcDbObjectPointer<AcDbBlockTableRecord> open(inner, AcDb::kForRead);
    ASSERT_EQ(open->openBlockBegin(begin, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(begin->handle().isNull()) << "BLOCK and ENDBLK have handles of their own";
    begin->close();
    AcDbZombieEntity zombie;
    EXPECT_STREQ(zombie.isA()->name(), L"AcDbZombieEntity");
}

} // namespace
