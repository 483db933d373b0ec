#include "db/AcDbDatabase.h"

#include "base/PathText.h"
#include "base/SystemError.h"
#include "base/Utf.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbInternal.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject);
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbHostApplicationServices, AcRxObject);

namespace {

struct FileState {
    std::mutex mutex;
    kx::DrawingFileHandler handler;
    std::wstring lastMessage;
    std::vector<std::wstring> supportPaths;
};

FileState& fileState() {
    static FileState* s = new FileState;
    return *s;
}

void setLastMessage(const std::wstring& message) {
    std::lock_guard<std::mutex> lock(fileState().mutex);
    fileState().lastMessage = message;
}

template <class T>
T* peekAs(AcDbObjectId id) {
    return kx::DbAccess::objectAs<T>(id);
}

AcDbObjectId recordByName(AcDbObjectId tableId, const std::wstring& name) {
    auto* table = peekAs<AcDbSymbolTable>(tableId);
    AcDbObjectId id;
    if (table && table->getAt(name.c_str(), id) == Acad::eOk)
        return id;
    return AcDbObjectId();
}

std::wstring recordName(AcDbObjectId id) {
    auto* rec = peekAs<AcDbSymbolTableRecord>(id);
    return rec ? rec->name() : std::wstring();
}

} // namespace

// Impl ---------------------------------------------------------------------------

AcDbStub* AcDbDatabase::Impl::newStub() {
    if (lastChunkUsed == kChunk) {
        chunks.emplace_back(new AcDbStub[kChunk]);
        lastChunkUsed = 0;
    }
    ++objectCount;
    return &chunks.back()[lastChunkUsed++];
}

AcDbStub* AcDbDatabase::Impl::find(Adesk::UInt64 handle) const {
    if (handle < dense.size())
        return dense[handle];
    auto it = sparse.find(handle);
    return it == sparse.end() ? nullptr : it->second;
}

void AcDbDatabase::Impl::index(AcDbStub* stub) {
    const Adesk::UInt64 h = stub->handle;
    if (h < dense.size()) {
        dense[h] = stub;
        return;
    }
    // Grow the dense table while handles stay close to the number of objects.
    const Adesk::UInt64 limit = 4 * static_cast<Adesk::UInt64>(objectCount) + 65536;
    if (h < limit) {
        const std::size_t newSize = std::max<std::size_t>(static_cast<std::size_t>(h) + 1, dense.size() * 2);
        dense.resize(std::min<std::size_t>(newSize, static_cast<std::size_t>(limit)), nullptr);
        for (auto it = sparse.begin(); it != sparse.end();) {
            if (it->first < dense.size()) {
                dense[it->first] = it->second;
                it = sparse.erase(it);
            } else {
                ++it;
            }
        }
        dense[h] = stub;
        return;
    }
    sparse[h] = stub;
}

void AcDbDatabase::Impl::unindex(AcDbStub* stub) {
    const Adesk::UInt64 h = stub->handle;
    if (h < dense.size()) {
        if (dense[h] == stub)
            dense[h] = nullptr;
        return;
    }
    auto it = sparse.find(h);
    if (it != sparse.end() && it->second == stub)
        sparse.erase(it);
}

void AcDbDatabase::Impl::deleteAllObjects() {
    destroying = true;
    forEachStub([](AcDbStub* s) {
        delete s->object;
        s->object = nullptr;
    });
    chunks.clear();
    lastChunkUsed = kChunk;
    objectCount = 0;
    dense.clear();
    sparse.clear();
    handseed = 1;
    blockTable = layerTable = textStyleTable = linetypeTable = viewTable = ucsTable = viewportTable =
        regAppTable = dimStyleTable = namedObjects = AcDbObjectId();
    destroying = false;
}

namespace {

template <class T>
AcDbObjectId addRoot(AcDbDatabase* db, T* obj, Adesk::UInt64 handle) {
    kx::SetRequestedHandle(obj, AcDbHandle(handle));
    AcDbObjectId id;
    kx::DbAccess::add(db, obj, AcDbObjectId(), id, false);
    return id;
}

template <class Table, class Record>
AcDbObjectId addRecord(AcDbObjectId tableId, Record* rec, const ACHAR* name) {
    kx::SetRecordNameUnchecked(rec, name);
    auto* table = kx::DbAccess::objectAs<Table>(tableId);
    AcDbObjectId id;
    kx::DbAccess::add(table->database(), rec, tableId, id, false);
    kx::DbAccess::attachRecord(table, id);
    return id;
}

} // namespace

void AcDbDatabase::Impl::createTables(bool withDefaults) {
    // The handles the tables have in every drawing of the host's kind.
    blockTable = addRoot(self, new AcDbBlockTable, 0x1);
    layerTable = addRoot(self, new AcDbLayerTable, 0x2);
    textStyleTable = addRoot(self, new AcDbTextStyleTable, 0x3);
    linetypeTable = addRoot(self, new AcDbLinetypeTable, 0x5);
    viewTable = addRoot(self, new AcDbViewTable, 0x6);
    ucsTable = addRoot(self, new AcDbUCSTable, 0x7);
    viewportTable = addRoot(self, new AcDbViewportTable, 0x8);
    regAppTable = addRoot(self, new AcDbRegAppTable, 0x9);
    dimStyleTable = addRoot(self, new AcDbDimStyleTable, 0xA);
    namedObjects = addRoot(self, new AcDbDictionary, 0xC);
    handseed = 0x10;
    if (!withDefaults)
        return;

    AcDbObjectId byBlock =
        addRecord<AcDbLinetypeTable>(linetypeTable, new AcDbLinetypeTableRecord, L"ByBlock");
    AcDbObjectId byLayer =
        addRecord<AcDbLinetypeTable>(linetypeTable, new AcDbLinetypeTableRecord, L"ByLayer");
    auto* continuous = new AcDbLinetypeTableRecord;
    continuous->setComments(L"Solid line");
    AcDbObjectId continuousId = addRecord<AcDbLinetypeTable>(linetypeTable, continuous, L"Continuous");
    (void)byBlock;
    (void)byLayer;

    auto* layer0 = new AcDbLayerTableRecord;
    AcCmColor white;
    white.setColorIndex(7);
    layer0->setColor(white);
    layer0->setLinetypeObjectId(continuousId);
    addRecord<AcDbLayerTable>(layerTable, layer0, L"0");

    addRecord<AcDbTextStyleTable>(textStyleTable, new AcDbTextStyleTableRecord, L"Standard");
    addRecord<AcDbRegAppTable>(regAppTable, new AcDbRegAppTableRecord, L"ACAD");
    addRecord<AcDbDimStyleTable>(dimStyleTable, new AcDbDimStyleTableRecord, L"Standard");
    addRecord<AcDbViewportTable>(viewportTable, new AcDbViewportTableRecord, L"*Active");
    addRecord<AcDbBlockTable>(blockTable, new AcDbBlockTableRecord, ACDB_MODEL_SPACE);
    addRecord<AcDbBlockTable>(blockTable, new AcDbBlockTableRecord, ACDB_PAPER_SPACE);

    auto* nod = kx::DbAccess::objectAs<AcDbDictionary>(namedObjects);
    AcDbObjectId groupId;
    kx::DbAccess::setAtRaw(nod, L"ACAD_GROUP", new AcDbDictionary, groupId);

    header.setInt(L"$INSUNITS", 70, AcDb::kUnitsMillimeters);
    header.setInt(L"$MEASUREMENT", 70, AcDb::kMetric);
    header.setInt(L"$LUNITS", 70, 2);
    header.setInt(L"$LUPREC", 70, 4);
    header.setInt(L"$AUNITS", 70, 0);
    header.setInt(L"$AUPREC", 70, 0);
    header.setString(L"$CLAYER", 8, L"0");
    header.setString(L"$CELTYPE", 6, L"ByLayer");
    header.setString(L"$TEXTSTYLE", 7, L"Standard");
    header.setString(L"$DIMSTYLE", 2, L"Standard");
    header.setDouble(L"$TEXTSIZE", 40, 2.5);
    header.setDouble(L"$LTSCALE", 40, 1.0);
    const double emin[3] = {1e20, 1e20, 1e20}, emax[3] = {-1e20, -1e20, -1e20};
    header.setPoint(L"$EXTMIN", emin);
    header.setPoint(L"$EXTMAX", emax);
}

// Database ------------------------------------------------------------------------

namespace {
std::atomic<Adesk::UInt64> gDatabaseGeneration{1};
}

Adesk::UInt64 kx::DbAccess::databaseGeneration() {
    return gDatabaseGeneration.load();
}

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : mImpl(std::make_unique<Impl>()) {
    mImpl->self = this;
    ++gDatabaseGeneration;
    mImpl->createTables(buildDefaultDrawing);
}

AcDbDatabase::~AcDbDatabase() {
    if (acdbHostApplicationServices()->workingDatabase() == this)
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    mImpl->deleteAllObjects();
    ++gDatabaseGeneration;
}

namespace {
// Handles asked for objects not yet in a database. The reader asks for one
// just before it adds each object it reads, so the latest few requests wait
// here instead of in a side block made for each object; an older one moves
// to its object's side block when its slot is taken.
struct HandleRequests {
    static constexpr std::size_t kSlots = 8;
    AcDbObject* objects[kSlots] = {};
    Adesk::UInt64 handles[kSlots] = {};
    std::size_t next = 0;

    int slotOf(const AcDbObject* obj) const {
        for (std::size_t i = 0; i < kSlots; ++i)
            if (objects[i] == obj)
                return static_cast<int>(i);
        return -1;
    }
};
// Per thread: objects are requested and added by the thread that reads them.
constinit thread_local HandleRequests gRequests;
} // namespace

Adesk::UInt64 kx::DbAccess::requestedHandle(const AcDbObject* obj) {
    const int slot = gRequests.slotOf(obj);
    if (slot >= 0)
        return gRequests.handles[slot];
    return obj->mExtras ? obj->mExtras->requestedHandle.value() : 0;
}

void kx::DbAccess::forgetRequest(AcDbObject* obj) {
    dropPendingRequest(obj);
    if (obj->mExtras && !obj->mExtras->requestedHandle.isNull()) {
        obj->mExtras->requestedHandle.setNull();
        if (obj->mExtras->empty())
            obj->mExtras.reset();
    }
}

void kx::DbAccess::dropPendingRequest(const AcDbObject* obj) {
    const int slot = gRequests.slotOf(obj);
    if (slot >= 0) {
        gRequests.objects[slot] = nullptr;
        gRequests.handles[slot] = 0;
    }
}

Acad::ErrorStatus kx::DbAccess::add(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbObjectId& id,
                                    bool leaveOpen) {
    id.setNull();
    if (!db)
        return Acad::eNoDatabase;
    if (!obj)
        return Acad::eNullObjectPointer;
    if (obj->mStub)
        return Acad::eAlreadyInDb;
    AcDbDatabase::Impl& d = impl(db);
    Adesk::UInt64 handle = requestedHandle(obj);
    if (handle) {
        if (d.find(handle))
            return Acad::eHandleInUse;
        forgetRequest(obj);
        d.handseed = std::max(d.handseed, handle + 1);
    } else {
        while (d.find(d.handseed))
            ++d.handseed;
        handle = d.handseed++;
    }
    AcDbStub* stub = d.newStub();
    stub->object = obj;
    stub->database = db;
    stub->handle = handle;
    d.index(stub);
    obj->mStub = stub;
    obj->mOwner = owner;
    obj->mReaders = 0;
    obj->mFlags = static_cast<Adesk::UInt8>((obj->mFlags & AcDbObject::kErased) |
                                            (leaveOpen ? AcDbObject::kWriteOpen : 0));
    ++d.changes;
    if (obj->mExtras && !obj->mExtras->xdata.empty())
        registerApps(db, *obj);
    obj->addedToDatabase();
    id = AcDbObjectId(stub);
    return Acad::eOk;
}

void kx::DbAccess::registerApps(AcDbDatabase* db, const AcDbObject& obj) {
    auto* table = objectAs<AcDbRegAppTable>(db->regAppTableId());
    if (!table)
        return;
    for (const auto& item : obj.mExtras->xdata) {
        if (table->has(item.first.c_str()))
            continue;
        auto* rec = new AcDbRegAppTableRecord;
        SetRecordNameUnchecked(rec, item.first.c_str());
        AcDbObjectId id;
        if (add(db, rec, table->objectId(), id, false) == Acad::eOk)
            attachRecord(table, id);
        else
            delete rec;
    }
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* obj) {
    return kx::DbAccess::add(this, obj, AcDbObjectId(), objId, true);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj) {
    AcDbObjectId id;
    return addAcDbObject(id, obj);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool, const AcDbHandle& objHandle,
                                                Adesk::UInt32) const {
    retId.setNull();
    if (objHandle.isNull())
        return Acad::eNullHandle;
    AcDbStub* stub = mImpl->find(objHandle.value());
    if (!stub || !stub->object)
        return Acad::eUnknownHandle;
    retId = AcDbObjectId(stub);
    return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const {
    return AcDbHandle(mImpl->handseed);
}

Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& handle) {
    if (handle.isNull())
        return Acad::eInvalidInput;
    Adesk::UInt64 highest = 0;
    if (!mImpl->sparse.empty())
        for (const auto& [h, s] : mImpl->sparse)
            highest = std::max(highest, h);
    for (std::size_t h = mImpl->dense.size(); h-- > 0;)
        if (mImpl->dense[h]) {
            highest = std::max<Adesk::UInt64>(highest, h);
            break;
        }
    if (handle.value() <= highest)
        return Acad::eInvalidInput;
    mImpl->handseed = handle.value();
    return Acad::eOk;
}

Adesk::Int32 AcDbDatabase::approxNumObjects() const {
    return static_cast<Adesk::Int32>(mImpl->objectCount);
}
Adesk::UInt64 AcDbDatabase::changeCount() const {
    return mImpl->changes;
}

AcDbObjectId AcDbDatabase::blockTableId() const {
    return mImpl->blockTable;
}
AcDbObjectId AcDbDatabase::layerTableId() const {
    return mImpl->layerTable;
}
AcDbObjectId AcDbDatabase::textStyleTableId() const {
    return mImpl->textStyleTable;
}
AcDbObjectId AcDbDatabase::linetypeTableId() const {
    return mImpl->linetypeTable;
}
AcDbObjectId AcDbDatabase::viewTableId() const {
    return mImpl->viewTable;
}
AcDbObjectId AcDbDatabase::UCSTableId() const {
    return mImpl->ucsTable;
}
AcDbObjectId AcDbDatabase::viewportTableId() const {
    return mImpl->viewportTable;
}
AcDbObjectId AcDbDatabase::regAppTableId() const {
    return mImpl->regAppTable;
}
AcDbObjectId AcDbDatabase::dimStyleTableId() const {
    return mImpl->dimStyleTable;
}
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const {
    return mImpl->namedObjects;
}

AcDbObjectId AcDbDatabase::groupDictionaryId() const {
    auto* nod = peekAs<AcDbDictionary>(mImpl->namedObjects);
    AcDbObjectId id;
    if (nod && nod->getAt(L"ACAD_GROUP", id) == Acad::eOk)
        return id;
    return AcDbObjectId();
}

namespace {
template <class T>
Acad::ErrorStatus openTable(AcDbObjectId id, T*& table, AcDb::OpenMode mode) {
    table = nullptr;
    if (id.isNull())
        return Acad::eMissingSymbolTable;
    return acdbOpenObject(table, id, mode);
}
} // namespace

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->blockTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->layerTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->textStyleTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->linetypeTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->viewTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getUCSTable(AcDbUCSTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->ucsTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->viewportTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->regAppTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& t, AcDb::OpenMode m) {
    return openTable(mImpl->dimStyleTable, t, m);
}
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
    d = nullptr;
    if (mImpl->namedObjects.isNull())
        return Acad::eNullObjectId;
    return acdbOpenObject(d, mImpl->namedObjects, m);
}

namespace {
// A record by name through a cache: valid while the header is unchanged
// (for names it gives) and the record lives under the cached name.
template <class Cache>
AcDbObjectId cachedRecord(Cache& cache, AcDbObjectId table, const std::wstring& name,
                          unsigned long long headerVersion) {
    if (cache.headerVersion == headerVersion && !cache.id.isNull()) {
        auto* rec = kx::DbAccess::objectAs<AcDbSymbolTableRecord>(cache.id);
        if (rec && !rec->isErased() && rec->name() == cache.name)
            return cache.id;
    }
    cache.id = recordByName(table, name);
    cache.name = recordName(cache.id);
    cache.headerVersion = headerVersion;
    return cache.id;
}
} // namespace

AcDbObjectId AcDbDatabase::modelSpaceId() const {
    return cachedRecord(mImpl->modelSpace, mImpl->blockTable, ACDB_MODEL_SPACE, 0);
}
AcDbObjectId AcDbDatabase::paperSpaceId() const {
    return recordByName(mImpl->blockTable, ACDB_PAPER_SPACE);
}
AcDbObjectId AcDbDatabase::layerZero() const {
    return cachedRecord(mImpl->layerZero, mImpl->layerTable, L"0", 0);
}
AcDbObjectId AcDbDatabase::byLayerLinetype() const {
    return cachedRecord(mImpl->byLayer, mImpl->linetypeTable, L"ByLayer", 0);
}
AcDbObjectId AcDbDatabase::byBlockLinetype() const {
    return cachedRecord(mImpl->byBlock, mImpl->linetypeTable, L"ByBlock", 0);
}
AcDbObjectId AcDbDatabase::continuousLinetype() const {
    return cachedRecord(mImpl->continuous, mImpl->linetypeTable, L"Continuous", 0);
}

// Header variables -------------------------------------------------------------

kx::HeaderVariables& AcDbDatabase::headerVariables() {
    return mImpl->header;
}
const kx::HeaderVariables& AcDbDatabase::headerVariables() const {
    return mImpl->header;
}

namespace {
// The record a header variable names, else the fallback.
template <class Cache>
AcDbObjectId namedOr(const kx::HeaderVariables& header, Cache& cache, const wchar_t* var, AcDbObjectId table,
                     AcDbObjectId fallback) {
    const unsigned long long version = header.version();
    auto* rec = kx::DbAccess::objectAs<AcDbSymbolTableRecord>(cache.id);
    if (cache.headerVersion != version || !rec || rec->isErased() || rec->name() != cache.name) {
        const auto name = header.getString(var);
        cache.id = name ? recordByName(table, *name) : AcDbObjectId();
        cache.name = recordName(cache.id);
        cache.headerVersion = version;
    }
    return cache.id.isNull() ? fallback : cache.id;
}

Acad::ErrorStatus setNamed(kx::HeaderVariables& h, const wchar_t* var, int code, AcDbObjectId table,
                           AcDbObjectId rec) {
    auto* t = peekAs<AcDbSymbolTable>(table);
    if (!t || !t->has(rec))
        return Acad::eInvalidInput;
    h.setString(var, code, recordName(rec));
    return Acad::eOk;
}

double doubleOr(const kx::HeaderVariables& h, const wchar_t* var, double fallback) {
    return h.getDouble(var).value_or(fallback);
}
long long intOr(const kx::HeaderVariables& h, const wchar_t* var, long long fallback) {
    return h.getInt(var).value_or(fallback);
}
AcGePoint3d pointOr(const kx::HeaderVariables& h, const wchar_t* var, const AcGePoint3d& fallback) {
    double v[3];
    return h.getPoint(var, v) ? AcGePoint3d(v[0], v[1], v[2]) : fallback;
}
void setPointVar(kx::HeaderVariables& h, const wchar_t* var, const AcGePoint3d& p) {
    const double v[3] = {p.x, p.y, p.z};
    h.setPoint(var, v);
}
} // namespace

AcDbObjectId AcDbDatabase::clayer() const {
    return namedOr(mImpl->header, mImpl->clayer, L"$CLAYER", mImpl->layerTable, layerZero());
}
Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId id) {
    return setNamed(mImpl->header, L"$CLAYER", 8, mImpl->layerTable, id);
}
AcDbObjectId AcDbDatabase::celtype() const {
    return namedOr(mImpl->header, mImpl->celtype, L"$CELTYPE", mImpl->linetypeTable, byLayerLinetype());
}
Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId id) {
    return setNamed(mImpl->header, L"$CELTYPE", 6, mImpl->linetypeTable, id);
}
AcDbObjectId AcDbDatabase::textstyle() const {
    AcDbObjectId standard = recordByName(mImpl->textStyleTable, L"Standard");
    if (standard.isNull())
        if (auto* t = peekAs<AcDbSymbolTable>(mImpl->textStyleTable); t && !t->recordIds().empty())
            standard = t->recordIds().front();
    return namedOr(mImpl->header, mImpl->textstyle, L"$TEXTSTYLE", mImpl->textStyleTable, standard);
}
Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId id) {
    return setNamed(mImpl->header, L"$TEXTSTYLE", 7, mImpl->textStyleTable, id);
}
AcDbObjectId AcDbDatabase::dimstyle() const {
    AcDbObjectId standard = recordByName(mImpl->dimStyleTable, L"Standard");
    if (standard.isNull())
        if (auto* t = peekAs<AcDbSymbolTable>(mImpl->dimStyleTable); t && !t->recordIds().empty())
            standard = t->recordIds().front();
    return namedOr(mImpl->header, mImpl->dimstyle, L"$DIMSTYLE", mImpl->dimStyleTable, standard);
}
Acad::ErrorStatus AcDbDatabase::setDimstyle(AcDbObjectId id) {
    return setNamed(mImpl->header, L"$DIMSTYLE", 2, mImpl->dimStyleTable, id);
}
AcCmColor AcDbDatabase::cecolor() const {
    AcCmColor c;
    c.setColorIndex(
        static_cast<Adesk::UInt16>(std::clamp<long long>(intOr(mImpl->header, L"$CECOLOR", 256), 0, 256)));
    return c;
}
Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color) {
    mImpl->header.setInt(L"$CECOLOR", 62, color.colorIndex());
    return Acad::eOk;
}
double AcDbDatabase::celtscale() const {
    return doubleOr(mImpl->header, L"$CELTSCALE", 1.0);
}
AcDb::LineWeight AcDbDatabase::celweight() const {
    return static_cast<AcDb::LineWeight>(intOr(mImpl->header, L"$CELWEIGHT", AcDb::kLnWtByLayer));
}
double AcDbDatabase::ltscale() const {
    return doubleOr(mImpl->header, L"$LTSCALE", 1.0);
}
double AcDbDatabase::textsize() const {
    return doubleOr(mImpl->header, L"$TEXTSIZE", 2.5);
}
Acad::ErrorStatus AcDbDatabase::setTextsize(double size) {
    if (!(size > 0))
        return Acad::eInvalidInput;
    mImpl->header.setDouble(L"$TEXTSIZE", 40, size);
    return Acad::eOk;
}
AcDb::UnitsValue AcDbDatabase::insunits() const {
    const long long v = intOr(mImpl->header, L"$INSUNITS", 0);
    return v >= 0 && v <= AcDb::kUnitsMax ? static_cast<AcDb::UnitsValue>(v) : AcDb::kUnitsUndefined;
}
Acad::ErrorStatus AcDbDatabase::setInsunits(AcDb::UnitsValue units) {
    if (units < 0 || units > AcDb::kUnitsMax)
        return Acad::eInvalidInput;
    mImpl->header.setInt(L"$INSUNITS", 70, units);
    return Acad::eOk;
}
AcDb::MeasurementValue AcDbDatabase::measurement() const {
    return intOr(mImpl->header, L"$MEASUREMENT", 0) == 1 ? AcDb::kMetric : AcDb::kEnglish;
}
Adesk::Int16 AcDbDatabase::lunits() const {
    return static_cast<Adesk::Int16>(intOr(mImpl->header, L"$LUNITS", 2));
}
Adesk::Int16 AcDbDatabase::luprec() const {
    return static_cast<Adesk::Int16>(intOr(mImpl->header, L"$LUPREC", 4));
}
Adesk::Int16 AcDbDatabase::aunits() const {
    return static_cast<Adesk::Int16>(intOr(mImpl->header, L"$AUNITS", 0));
}
Adesk::Int16 AcDbDatabase::auprec() const {
    return static_cast<Adesk::Int16>(intOr(mImpl->header, L"$AUPREC", 0));
}
double AcDbDatabase::angbase() const {
    return doubleOr(mImpl->header, L"$ANGBASE", 0.0);
}
bool AcDbDatabase::angdir() const {
    return intOr(mImpl->header, L"$ANGDIR", 0) != 0;
}
AcGePoint3d AcDbDatabase::extmin() const {
    return pointOr(mImpl->header, L"$EXTMIN", AcGePoint3d(1e20, 1e20, 1e20));
}
AcGePoint3d AcDbDatabase::extmax() const {
    return pointOr(mImpl->header, L"$EXTMAX", AcGePoint3d(-1e20, -1e20, -1e20));
}
void AcDbDatabase::setExtmin(const AcGePoint3d& p) {
    setPointVar(mImpl->header, L"$EXTMIN", p);
}
void AcDbDatabase::setExtmax(const AcGePoint3d& p) {
    setPointVar(mImpl->header, L"$EXTMAX", p);
}
AcGePoint3d AcDbDatabase::insbase() const {
    return pointOr(mImpl->header, L"$INSBASE", AcGePoint3d());
}
void AcDbDatabase::setInsbase(const AcGePoint3d& p) {
    setPointVar(mImpl->header, L"$INSBASE", p);
}
std::wstring AcDbDatabase::dwgCodePage() const {
    return mImpl->header.getString(L"$DWGCODEPAGE").value_or(L"ANSI_1252");
}
bool AcDbDatabase::tilemode() const {
    return intOr(mImpl->header, L"$TILEMODE", 1) != 0;
}

Acad::ErrorStatus AcDbDatabase::updateExt(bool) {
    AcDbExtents ext;
    auto* ms = peekAs<AcDbBlockTableRecord>(modelSpaceId());
    if (ms)
        for (AcDbObjectId id : ms->entityIds()) {
            auto* ent = peekAs<AcDbEntity>(id);
            AcDbExtents e;
            if (ent && !ent->isErased() && ent->getGeomExtents(e) == Acad::eOk)
                ext.addExt(e);
        }
    setExtmin(ext.minPoint());
    setExtmax(ext.maxPoint());
    return Acad::eOk;
}

// Files --------------------------------------------------------------------------

namespace {
kx::DrawingFileHandler currentHandler() {
    std::lock_guard<std::mutex> lock(fileState().mutex);
    return fileState().handler;
}
} // namespace

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int, bool, const wchar_t*) {
    if (!fileName || !*fileName)
        return Acad::eInvalidInput;
    kx::DrawingFileHandler handler = currentHandler();
    if (!handler.read) {
        setLastMessage(L"没有可用的图形读取程序");
        return Acad::eNotImplementedYet;
    }
    std::error_code ec;
    if (!std::filesystem::exists(kx::PathFromText(fileName), ec)) {
        setLastMessage(std::wstring(L"文件 ") + fileName + L" 不存在");
        return Acad::eFileNotFound;
    }
    // A file is read into an empty database, and a failed read leaves it empty again.
    mImpl->deleteAllObjects();
    mImpl->header.clear();
    mImpl->createTables(false);
    std::wstring message;
    Acad::ErrorStatus es = handler.read(*this, fileName, message);
    if (es != Acad::eOk) {
        mImpl->deleteAllObjects();
        mImpl->header.clear();
        mImpl->createTables(false);
        setLastMessage(message.empty() ? L"无法读取图形" : message);
        return es;
    }
    mImpl->fileName = fileName;
    mImpl->originalFileName = fileName;
    setLastMessage(L"");
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::dxfIn(const ACHAR* fileName, const ACHAR*) {
    return readDwgFile(fileName);
}

Acad::ErrorStatus AcDbDatabase::dxfOut(const ACHAR* fileName, int, AcDb::AcDbDwgVersion version) {
    return saveAs(fileName, false, version);
}

Acad::ErrorStatus AcDbDatabase::save() {
    if (mImpl->fileName.empty())
        return Acad::eFileNotFound;
    const std::wstring name = mImpl->fileName;
    return saveAs(name.c_str(), true);
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, bool bakAndRename, AcDb::AcDbDwgVersion version,
                                       void*) {
    if (!fileName || !*fileName)
        return Acad::eInvalidInput;
    kx::DrawingFileHandler handler = currentHandler();
    if (!handler.write) {
        setLastMessage(L"没有可用的图形写入程序");
        return Acad::eNotImplementedYet;
    }
    const std::filesystem::path target = kx::PathFromText(fileName);
    std::error_code ec;
    // A file marked read-only is not replaced, as the host's save refuses it
    // (the atomic rename would replace it, and root may write anything).
    const std::filesystem::file_status status = std::filesystem::status(target, ec);
    if (std::filesystem::is_regular_file(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        setLastMessage(L"the file is read-only: " + std::wstring(fileName));
        return Acad::eFileAccessErr;
    }
    if (bakAndRename && std::filesystem::exists(target, ec)) {
        std::filesystem::path bak = target;
        bak.replace_extension(".bak");
        std::filesystem::copy_file(target, bak, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            setLastMessage(L"无法写入备份文件 " + kx::PathText(bak) + L"：" +
                           kx::SystemErrorText(ec.value()));
            return Acad::eFileAccessErr;
        }
    }
    std::wstring message;
    Acad::ErrorStatus es = handler.write(*this, fileName, version, message);
    if (es != Acad::eOk) {
        setLastMessage(message.empty() ? L"无法写入图形" : message);
        return es;
    }
    mImpl->fileName = fileName;
    setLastMessage(L"");
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& fileName) const {
    fileName = mImpl->fileName.c_str();
    return Acad::eOk;
}
const ACHAR* AcDbDatabase::originalFileName() const {
    return mImpl->originalFileName.c_str();
}
void AcDbDatabase::setFilename(const std::wstring& fileName) {
    mImpl->fileName = fileName;
    if (mImpl->originalFileName.empty())
        mImpl->originalFileName = fileName;
}

// Host application services ----------------------------------------------------

namespace {
struct Services {
    AcDbHostApplicationServices defaults;
    AcDbHostApplicationServices* current = &defaults;
};
Services& services() {
    static Services* s = new Services;
    return *s;
}
} // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() {
    return services().current;
}

Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* replacement) {
    Services& s = services();
    AcDbDatabase* working = s.current->workingDatabase();
    s.current = replacement ? replacement : &s.defaults;
    if (!s.current->workingDatabase())
        s.current->setWorkingDatabase(working);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHostApplicationServices::findFile(ACHAR* fullPathOut, int bufferLength,
                                                        const ACHAR* fileName, AcDbDatabase* db,
                                                        FindFileHint) {
    namespace fs = std::filesystem;
    if (!fileName || !*fileName || !fullPathOut || bufferLength <= 0)
        return Acad::eInvalidInput;
    std::vector<fs::path> candidates;
    const fs::path given = kx::PathFromText(fileName);
    candidates.push_back(given);
    if (given.is_relative()) {
        AcDbDatabase* d = db ? db : workingDatabase();
        const ACHAR* dbFile = nullptr;
        if (d && d->getFilename(dbFile) == Acad::eOk && dbFile && *dbFile)
            candidates.push_back(kx::PathFromText(dbFile).parent_path() / given);
        std::vector<std::wstring> support;
        {
            std::lock_guard<std::mutex> lock(fileState().mutex);
            support = fileState().supportPaths;
        }
        for (const std::wstring& folder : support)
            candidates.push_back(kx::PathFromText(folder) / given);
    }
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            const std::wstring full = kx::PathText(fs::absolute(p, ec));
            if (static_cast<int>(full.size()) >= bufferLength)
                return Acad::eBufferTooSmall;
            std::wcscpy(fullPathOut, full.c_str());
            return Acad::eOk;
        }
    }
    return Acad::eFileNotFound;
}

namespace kx {

void SetDrawingFileHandler(DrawingFileHandler handler) {
    std::lock_guard<std::mutex> lock(fileState().mutex);
    fileState().handler = std::move(handler);
}

std::wstring LastDrawingFileMessage() {
    std::lock_guard<std::mutex> lock(fileState().mutex);
    return fileState().lastMessage;
}

void SetSupportPaths(const std::vector<std::wstring>& folders) {
    std::lock_guard<std::mutex> lock(fileState().mutex);
    fileState().supportPaths = folders;
}

const AcDbObject* PeekObject(AcDbObjectId id) {
    return DbAccess::object(id);
}

void SetRequestedHandle(AcDbObject* obj, AcDbHandle handle) {
    if (!obj || obj->database())
        return;
    DbAccess::forgetRequest(obj);
    if (handle.isNull())
        return;
    HandleRequests& r = gRequests;
    const std::size_t slot = r.next;
    r.next = (r.next + 1) % HandleRequests::kSlots;
    if (AcDbObject* older = r.objects[slot])
        DbAccess::extrasOf(older).requestedHandle = AcDbHandle(r.handles[slot]);
    r.objects[slot] = obj;
    r.handles[slot] = handle.value();
}

Acad::ErrorStatus ChangeHandle(AcDbObjectId id, AcDbHandle handle) {
    AcDbStub* stub = id.stub();
    if (!stub || !stub->database)
        return Acad::eNullObjectId;
    if (handle.isNull())
        return Acad::eNullHandle;
    auto& d = DbAccess::impl(stub->database);
    if (stub->handle == handle.value())
        return Acad::eOk;
    if (d.find(handle.value()))
        return Acad::eHandleInUse;
    d.unindex(stub);
    stub->handle = handle.value();
    d.index(stub);
    d.handseed = std::max(d.handseed, handle.value() + 1);
    return Acad::eOk;
}

void AllObjectIds(const AcDbDatabase* db, AcDbObjectIdArray& ids) {
    if (!db)
        return;
    const auto count = static_cast<long long>(DbAccess::impl(db).objectCount) + ids.length();
    ids.setPhysicalLength(static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max())));
    DbAccess::impl(db).forEachStub([&](AcDbStub* s) {
        if (s->object)
            ids.append(AcDbObjectId(s));
    });
}

} // namespace kx
