#pragma once
// Inside the database: what ids point to, and the access that the open rules
// do not apply to. Only host/db includes this.

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"

class AcDbSymbolTable;
class AcDbSequenceEnd;
class AcDbObjectIterator;
class AcDbSymbolTableRecord;
class AcDbBlockTableRecord;
class AcDbDictionary;

#include <memory>
#include <unordered_map>
#include <vector>

struct AcDbStub {
    AcDbObject* object = nullptr;
    AcDbDatabase* database = nullptr;
    Adesk::UInt64 handle = 0;
};

struct AcDbObject::Extras {
    // Extended data: one chain per application, without its 1001 group.
    std::vector<std::pair<std::wstring, kx::RbPtr>> xdata;
    AcDbObjectId extensionDictionary;
    AcDbObjectIdArray reactors;
    kx::DxfTags foreignTags;
    AcDbHandle requestedHandle;
    bool empty() const {
        return xdata.empty() && extensionDictionary.isNull() && reactors.isEmpty() && foreignTags.empty() &&
               requestedHandle.isNull();
    }
};

struct AcDbDatabase::Impl {
    static constexpr std::size_t kChunk = 4096;

    AcDbDatabase* self = nullptr;
    std::vector<std::unique_ptr<AcDbStub[]>> chunks;
    std::size_t lastChunkUsed = kChunk;
    std::size_t objectCount = 0;
    // Handle -> stub: a dense table for the usual run of small handles, a
    // hash map for the rest.
    std::vector<AcDbStub*> dense;
    std::unordered_map<Adesk::UInt64, AcDbStub*> sparse;
    Adesk::UInt64 handseed = 1;

    AcDbObjectId blockTable, layerTable, textStyleTable, linetypeTable, viewTable, ucsTable, viewportTable,
        regAppTable, dimStyleTable, namedObjects;
    kx::HeaderVariables header;
    std::wstring fileName;
    std::wstring originalFileName;
    Adesk::UInt64 changes = 0;
    bool destroying = false;

    // Records found by name, kept while the header is unchanged and the
    // record still lives under that name.
    struct RecordCache {
        unsigned long long headerVersion = ~0ull;
        std::wstring name;
        AcDbObjectId id;
    };
    RecordCache clayer, celtype, textstyle, dimstyle, layerZero, byLayer, byBlock, continuous, modelSpace;

    AcDbStub* newStub();
    AcDbStub* find(Adesk::UInt64 handle) const;
    void index(AcDbStub* stub);
    void unindex(AcDbStub* stub);
    template <class F>
    void forEachStub(F&& f) const {
        for (std::size_t c = 0; c < chunks.size(); ++c) {
            const std::size_t n = c + 1 == chunks.size() ? lastChunkUsed : kChunk;
            for (std::size_t i = 0; i < n; ++i)
                f(&chunks[c][i]);
        }
    }
    void deleteAllObjects();
    void createTables(bool withDefaults);
};

namespace kx {

// A name in the form the case-blind indexes of tables and dictionaries use.
std::wstring FoldedName(const std::wstring& name);

struct DbAccess {
    static AcDbObject* object(AcDbObjectId id) { return id.stub() ? id.stub()->object : nullptr; }
    template <class T>
    static T* objectAs(AcDbObjectId id) {
        return T::cast(object(id));
    }
    static AcDbStub* stub(const AcDbObject* obj) { return obj->mStub; }
    static AcDbDatabase::Impl& impl(AcDbDatabase* db) { return *db->mImpl; }
    static const AcDbDatabase::Impl& impl(const AcDbDatabase* db) { return *db->mImpl; }
    static void setOwner(AcDbObject* obj, AcDbObjectId owner) { obj->mOwner = owner; }
    static void setErased(AcDbObject* obj, bool erased);
    static void changed(AcDbDatabase* db) {
        if (db)
            ++db->mImpl->changes;
    }
    // The handle asked for an object not yet added (0 when none), and forgetting it.
    static Adesk::UInt64 requestedHandle(const AcDbObject* obj);
    static void forgetRequest(AcDbObject* obj);
    // Forgets a request still waiting outside the object, for an object being deleted.
    static void dropPendingRequest(const AcDbObject* obj);
    // Adds a new object with the given owner. leaveOpen keeps it open for write
    // as the host's add calls do; owned sub-objects are added closed.
    static Acad::ErrorStatus add(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id,
                                 bool leaveOpen);
    // Runs f with the object writable whatever its open state: for an owner
    // changing what it owns (attributes, a dimension's picture).
    template <class F>
    static auto asWriter(AcDbObject* obj, F&& f) {
        const Adesk::UInt8 flags = obj->mFlags;
        const Adesk::UInt16 readers = obj->mReaders;
        obj->mFlags |= AcDbObject::kWriteOpen;
        obj->mReaders = 0;
        auto result = f();
        obj->mFlags = static_cast<Adesk::UInt8>((obj->mFlags & ~AcDbObject::kWriteOpen) |
                                                (flags & AcDbObject::kWriteOpen));
        obj->mReaders = readers;
        changed(obj->database());
        return result;
    }
    // The open rules, for an object that exists and may be opened.
    static Acad::ErrorStatus open(AcDbObject* obj, AcDb::OpenMode mode);
    // Links a record added with add() into its table, and an object into a
    // dictionary, without the open rules.
    static void attachRecord(AcDbSymbolTable* table, AcDbObjectId recordId);
    static Acad::ErrorStatus setAtRaw(AcDbDictionary* dict, const std::wstring& key, AcDbObject* obj,
                                      AcDbObjectId& id);
    // Adds a record to a table whatever the table's open state (anonymous
    // names numbered); the record is left closed.
    static Acad::ErrorStatus addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record,
                                       AcDbObjectId& id);
    static void setRecordName(AcDbSymbolTableRecord* record, const std::wstring& name);
    static void reindexRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record,
                              const std::wstring& oldName);
    // Links an entity already in the database to the end of a block.
    static void appendToBlock(AcDbBlockTableRecord* block, AcDbObjectId id);
    // Registers the applications of an object's extended data in its database.
    static void registerApps(AcDbDatabase* db, const AcDbObject& obj);
    static void subEntities(const AcDbEntity* ent, std::vector<AcDbEntity*>& out) {
        ent->collectSubEntities(out);
    }
    // Changes whenever a database is made or deleted, for caches keyed by pointers.
    static Adesk::UInt64 databaseGeneration();
    static AcDbObject::Extras* extras(const AcDbObject* obj) { return obj->mExtras.get(); }
    static AcDbObject::Extras& extrasOf(AcDbObject* obj) { return obj->extras(); }
    // Marks an object of a database as a copy source or target without open checks.
    static bool isWriteOpen(const AcDbObject* obj) { return (obj->mFlags & AcDbObject::kWriteOpen) != 0; }
};

// Ids held by an owner: the objects themselves until the owner is in a
// database, then their ids. Vertices, attributes and sequence ends use it.
class OwnedObjects {
public:
    OwnedObjects() = default;
    OwnedObjects(const OwnedObjects& other);
    OwnedObjects& operator=(const OwnedObjects& other);
    ~OwnedObjects();

    // Takes over obj (not in a database). For a resident owner it is added
    // to the owner's database at once (closed) and its id returned.
    Acad::ErrorStatus append(AcDbObject* owner, AcDbObject* obj, AcDbObjectId* id = nullptr);
    Acad::ErrorStatus insertAt(std::size_t index, AcDbObject* owner, AcDbObject* obj,
                               AcDbObjectId* id = nullptr);
    // Adds the pending objects once the owner has its id.
    void addToDatabase(AcDbObject* owner);
    std::size_t size() const { return mResident ? mIds.size() : mPending.size(); }
    // The object at i (pending or resident; null when deleted).
    AcDbObject* at(std::size_t i) const;
    AcDbObjectId idAt(std::size_t i) const { return mResident ? mIds[i] : AcDbObjectId(); }
    void getIds(AcDbObjectIdArray& ids) const;
    // Removes and returns the pending object at i (the caller deletes it), or
    // for a resident owner erases it.
    void removeAt(std::size_t i);
    void clear();
    bool resident() const { return mResident; }

private:
    std::vector<AcDbObject*> mPending;
    std::vector<AcDbObjectId> mIds;
    bool mResident = false;
};

// Owned objects closed by a SEQEND marker (a polyline's vertices, a block
// reference's attributes). The marker is made when the owner enters a
// database with at least one object, or when the first one is added later.
class OwnedSequence {
public:
    Acad::ErrorStatus append(AcDbObject* owner, AcDbObject* obj, AcDbObjectId* id);
    Acad::ErrorStatus insertAt(std::size_t index, AcDbObject* owner, AcDbObject* obj, AcDbObjectId* id);
    void addToDatabase(AcDbObject* owner);
    void getOwnedIds(AcDbObjectIdArray& ids) const;
    // Entities in order (pending or resident, erased ones left out).
    template <class T>
    std::vector<T*> items() const {
        std::vector<T*> out;
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (T* t = T::cast(objects.at(i)); t && !t->isErased())
                out.push_back(t);
        return out;
    }
    // An iterator over the ids, or over the pending objects.
    AcDbObjectIterator* newIterator() const;
    Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& seqEnd, AcDb::OpenMode mode) const;
    void clearResidency() { seqEnd.setNull(); }

    OwnedObjects objects;
    AcDbObjectId seqEnd;

private:
    void ensureSequenceEnd(AcDbObject* owner);
};

} // namespace kx

// A setter body: the write check, then the assignment.
#define KX_SET(member, value)                                                                                \
    do {                                                                                                     \
        if (!writeCheck())                                                                                   \
            return Acad::eNotOpenForWrite;                                                                   \
        member = (value);                                                                                    \
        return Acad::eOk;                                                                                    \
    } while (0)
