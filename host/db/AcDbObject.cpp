#include "db/AcDbObject.h"

#include "base/Utf.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbInternal.h"

#include <algorithm>
#include <cstring>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcRxObject);

namespace {

constexpr std::size_t kMaxXDataBytes = 16383;

std::size_t xdataItemBytes(const resbuf* rb) {
    std::size_t n = 2; // the group code
    switch (kx::ResultKindOfCode(rb->restype)) {
    case kx::ResultKind::String:
        n += 2 + (rb->resval.rstring ? kx::ToUtf8(rb->resval.rstring).size() : 0);
        break;
    case kx::ResultKind::Point:
        n += 24;
        break;
    case kx::ResultKind::Real:
        n += 8;
        break;
    case kx::ResultKind::Short:
        n += 2;
        break;
    case kx::ResultKind::Long:
        n += 4;
        break;
    case kx::ResultKind::Binary:
        n += 1 + static_cast<std::size_t>(rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0);
        break;
    default:
        n += 8;
        break;
    }
    return n;
}

bool isXDataDataCode(int code) {
    return code >= 1000 && code <= 1071 && code != 1001;
}

bool regAppKnown(AcDbDatabase* db, const std::wstring& app) {
    if (!db)
        return true;
    auto* table = kx::DbAccess::objectAs<AcDbRegAppTable>(db->regAppTableId());
    return table && table->has(app.c_str());
}

} // namespace

AcDbObject::AcDbObject() = default;

AcDbObject::AcDbObject(const AcDbObject& other) : AcRxObject(other), mFlags(0) {
    if (other.mExtras) {
        auto& e = extras();
        for (const auto& [app, chain] : other.mExtras->xdata)
            e.xdata.emplace_back(app, kx::RbPtr(kx::CopyRbChain(chain.get())));
        e.foreignTags = other.mExtras->foreignTags;
    }
}

AcDbObject& AcDbObject::operator=(const AcDbObject& other) {
    if (this == &other)
        return *this;
    if (other.mExtras) {
        auto& e = extras();
        e.xdata.clear();
        for (const auto& [app, chain] : other.mExtras->xdata)
            e.xdata.emplace_back(app, kx::RbPtr(kx::CopyRbChain(chain.get())));
        e.foreignTags = other.mExtras->foreignTags;
    } else if (mExtras) {
        mExtras->xdata.clear();
        mExtras->foreignTags.clear();
    }
    return *this;
}

AcDbObject::~AcDbObject() {
    // An object deleted while its database lives leaves its id pointing at nothing.
    if (mStub && mStub->object == this && mStub->database && !kx::DbAccess::impl(mStub->database).destroying)
        mStub->object = nullptr;
    // One never added may have a handle waiting for it.
    if (!mStub)
        kx::DbAccess::dropPendingRequest(this);
}

AcDbObject::Extras& AcDbObject::extras() {
    if (!mExtras)
        mExtras = std::make_unique<Extras>();
    return *mExtras;
}

AcDbObjectId AcDbObject::objectId() const {
    return AcDbObjectId(mStub);
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mOwner = ownerId;
    return Acad::eOk;
}

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const {
    handle = this->handle();
}
AcDbHandle AcDbObject::handle() const {
    return mStub ? AcDbHandle(mStub->handle) : AcDbHandle();
}
AcDbDatabase* AcDbObject::database() const {
    return mStub ? mStub->database : nullptr;
}

AcDbDatabase* AcDbObject::databaseToUse() const {
    AcDbDatabase* db = database();
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

bool AcDbObject::isReadEnabled() const {
    return !mStub || (mFlags & kWriteOpen) || mReaders > 0;
}
bool AcDbObject::isWriteEnabled() const {
    return !mStub || (mFlags & kWriteOpen);
}

void AcDbObject::assertWriteEnabled(bool, bool) {
    if (mStub)
        kx::DbAccess::changed(mStub->database);
}

bool AcDbObject::writeCheck() {
    if (!mStub)
        return true;
    if (!(mFlags & kWriteOpen))
        return false;
    kx::DbAccess::changed(mStub->database);
    return true;
}

Acad::ErrorStatus AcDbObject::close() {
    if (!mStub)
        return Acad::eOk;
    if (mFlags & kWriteOpen) {
        mFlags &= static_cast<Adesk::UInt8>(~kWriteOpen);
        kx::DbAccess::changed(mStub->database);
    } else if (mReaders > 0) {
        --mReaders;
    }
    return Acad::eOk;
}

namespace {
bool onLockedLayer(const AcDbObject* obj) {
    const AcDbEntity* ent = AcDbEntity::cast(obj);
    if (!ent)
        return false;
    const auto* layer = kx::DbAccess::objectAs<AcDbLayerTableRecord>(ent->layerId());
    return layer && layer->isLocked();
}
} // namespace

Acad::ErrorStatus AcDbObject::upgradeOpen() {
    if (!mStub || (mFlags & kWriteOpen))
        return Acad::eOk;
    if (mReaders > 1)
        return Acad::eWasOpenedForRead;
    if (mReaders == 0)
        return Acad::eNotOpenForRead;
    if (onLockedLayer(this))
        return Acad::eOnLockedLayer;
    mReaders = 0;
    mFlags |= kWriteOpen;
    kx::DbAccess::changed(mStub->database);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
    if (!mStub || !(mFlags & kWriteOpen))
        return Acad::eOk;
    mFlags &= static_cast<Adesk::UInt8>(~kWriteOpen);
    mReaders = 1;
    kx::DbAccess::changed(mStub->database);
    return Acad::eOk;
}

namespace {
// The tables, the named objects dictionary and the records every drawing
// keeps cannot be erased.
bool keptByTheDatabase(const AcDbObject* obj) {
    AcDbDatabase* db = obj->database();
    const AcDbObjectId id = obj->objectId();
    if (AcDbSymbolTable::cast(obj) || id == db->namedObjectsDictionaryId())
        return true;
    if (!AcDbSymbolTableRecord::cast(obj))
        return false;
    for (AcDbObjectId kept : {db->layerZero(), db->byLayerLinetype(), db->byBlockLinetype(),
                              db->continuousLinetype(), db->modelSpaceId(), db->paperSpaceId()})
        if (id == kept)
            return true;
    return false;
}
} // namespace

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
    if (!mStub)
        return Acad::eNotInDatabase;
    if (!(mFlags & kWriteOpen))
        return Acad::eNotOpenForWrite;
    if (erasing && keptByTheDatabase(this))
        return Acad::eCannotBeErasedByCaller;
    if (erasing && isErased())
        return Acad::eWasErased;
    if (!erasing && !isErased())
        return Acad::eWasNotErased;
    kx::DbAccess::setErased(this, erasing);
    return Acad::eOk;
}

void kx::DbAccess::setErased(AcDbObject* obj, bool erased) {
    if (erased)
        obj->mFlags |= AcDbObject::kErased;
    else
        obj->mFlags &= static_cast<Adesk::UInt8>(~AcDbObject::kErased);
    changed(obj->database());
    AcDbObjectIdArray owned;
    obj->getOwnedIds(owned);
    if (obj->mExtras && !obj->mExtras->extensionDictionary.isNull())
        owned.append(obj->mExtras->extensionDictionary);
    for (const AcDbObjectId& id : owned)
        if (AcDbObject* child = object(id); child && child->isErased() != erased)
            setErased(child, erased);
}

// Extended data ------------------------------------------------------------

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
    if (!mExtras)
        return nullptr;
    kx::RbChainBuilder chain;
    for (const auto& [app, data] : mExtras->xdata) {
        if (regappName && kx::CompareNoCase(app, regappName) != 0)
            continue;
        chain.addString(1001, app.c_str());
        chain.append(kx::CopyRbChain(data.get()));
    }
    return chain.release();
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
    if (!xdata)
        return Acad::eInvalidInput;
    if (xdata->restype != 1001)
        return Acad::eInvalidResBuf;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;

    // Check the whole chain before anything changes.
    struct Group {
        std::wstring app;
        const resbuf* first;
        const resbuf* last;
    };
    std::vector<Group> groups;
    // An object in no database may go to any: its applications are
    // registered when it is added.
    AcDbDatabase* db = database();
    for (const resbuf* rb = xdata; rb;) {
        if (rb->restype != 1001 || !rb->resval.rstring || !*rb->resval.rstring)
            return Acad::eInvalidResBuf;
        Group g{rb->resval.rstring, nullptr, nullptr};
        if (!regAppKnown(db, g.app))
            return Acad::eRegappIdNotFound;
        int depth = 0;
        for (rb = rb->rbnext; rb && rb->restype != 1001; rb = rb->rbnext) {
            if (!isXDataDataCode(rb->restype))
                return Acad::eInvalidResBuf;
            if (rb->restype == 1002) {
                const ACHAR* s = rb->resval.rstring ? rb->resval.rstring : L"";
                if (std::wcscmp(s, L"{") == 0)
                    ++depth;
                else if (std::wcscmp(s, L"}") == 0 && --depth < 0)
                    return Acad::eInvalidResBuf;
            }
            if (!g.first)
                g.first = rb;
            g.last = rb;
        }
        if (depth != 0)
            return Acad::eInvalidResBuf;
        groups.push_back(g);
    }

    // Build the new set, then check its size.
    std::vector<std::pair<std::wstring, kx::RbPtr>> next;
    if (mExtras)
        for (const auto& [app, data] : mExtras->xdata)
            next.emplace_back(app, kx::RbPtr(kx::CopyRbChain(data.get())));
    for (const Group& g : groups) {
        kx::RbChainBuilder data;
        if (g.first)
            for (const resbuf* rb = g.first;; rb = rb->rbnext) {
                data.append(kx::CopyRb(rb));
                if (rb == g.last)
                    break;
            }
        auto it = std::find_if(next.begin(), next.end(),
                               [&](const auto& item) { return kx::CompareNoCase(item.first, g.app) == 0; });
        if (!data.head()) {
            if (it != next.end())
                next.erase(it);
        } else if (it != next.end()) {
            it->second.reset(data.release());
        } else {
            next.emplace_back(g.app, kx::RbPtr(data.release()));
        }
    }
    std::size_t bytes = 0;
    for (const auto& [app, data] : next) {
        bytes += 4 + kx::ToUtf8(app).size();
        for (const resbuf* rb = data.get(); rb; rb = rb->rbnext)
            bytes += xdataItemBytes(rb);
    }
    if (bytes > kMaxXDataBytes)
        return Acad::eXdataSizeExceeded;
    extras().xdata = std::move(next);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::xDataTransformBy(const AcGeMatrix3d& xform) {
    if (!mExtras || mExtras->xdata.empty())
        return Acad::eOk;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    const double scale = xform.scale();
    for (auto& [app, data] : mExtras->xdata) {
        for (resbuf* rb = data.get(); rb; rb = rb->rbnext) {
            double* p = rb->resval.rpoint;
            switch (rb->restype) {
            case 1011: {
                AcGePoint3d q = xform * AcGePoint3d(p[0], p[1], p[2]);
                p[0] = q.x, p[1] = q.y, p[2] = q.z;
                break;
            }
            case 1012:
            case 1013: {
                AcGeVector3d v = xform * AcGeVector3d(p[0], p[1], p[2]);
                if (rb->restype == 1013 && v.length() > 0)
                    v /= v.length();
                p[0] = v.x, p[1] = v.y, p[2] = v.z;
                break;
            }
            case 1041:
            case 1042:
                rb->resval.rreal *= scale;
                break;
            default:
                break;
            }
        }
    }
    return Acad::eOk;
}

AcArray<std::wstring> AcDbObject::xDataApplications() const {
    AcArray<std::wstring> apps;
    if (mExtras)
        for (const auto& item : mExtras->xdata)
            apps.append(item.first);
    return apps;
}

// Extension dictionary and reactors ------------------------------------------

AcDbObjectId AcDbObject::extensionDictionary() const {
    return mExtras ? mExtras->extensionDictionary : AcDbObjectId();
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
    if (!mStub)
        return Acad::eNotInDatabase;
    if (mExtras && !mExtras->extensionDictionary.isNull() && !mExtras->extensionDictionary.isErased())
        return Acad::eAlreadyInDb;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    auto* dict = new AcDbDictionary;
    dict->setTreatElementsAsHard(true);
    AcDbObjectId id;
    Acad::ErrorStatus es = kx::DbAccess::add(database(), dict, objectId(), id, false);
    if (es != Acad::eOk) {
        delete dict;
        return es;
    }
    extras().extensionDictionary = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
    if (!mExtras || mExtras->extensionDictionary.isNull())
        return Acad::eOk;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    auto* dict = kx::DbAccess::objectAs<AcDbDictionary>(mExtras->extensionDictionary);
    if (dict && !dict->isErased()) {
        if (dict->numEntries() > 0)
            return Acad::eContainerNotEmpty;
        kx::DbAccess::setErased(dict, true);
    }
    mExtras->extensionDictionary.setNull();
    return Acad::eOk;
}

void AcDbObject::addPersistentReactor(AcDbObjectId objId) {
    if (objId.isNull() || !writeCheck())
        return;
    auto& reactors = extras().reactors;
    if (!reactors.contains(objId))
        reactors.append(objId);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId objId) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    if (!mExtras || !mExtras->reactors.remove(objId))
        return Acad::eKeyNotFound;
    return Acad::eOk;
}

AcDbObjectIdArray AcDbObject::persistentReactorIds() const {
    return mExtras ? mExtras->reactors : AcDbObjectIdArray();
}

const kx::DxfTags& AcDbObject::foreignDxfTags() const {
    static const kx::DxfTags empty;
    return mExtras ? mExtras->foreignTags : empty;
}

void AcDbObject::setForeignDxfTags(kx::DxfTags tags) {
    if (tags.empty() && !mExtras)
        return;
    extras().foreignTags = std::move(tags);
}

AcDbObjectId kx::IdRemap::operator()(AcDbObjectId id) const {
    auto it = map.find(id);
    if (it != map.end())
        return it->second;
    if (target && !id.isNull() && id.database() != target)
        return AcDbObjectId();
    return id;
}

// Applications of extended data are registered by name when an object is
// added to a database, so they need no collecting here.
void AcDbObject::collectReferences(kx::ReferenceCollector&) const {}

void AcDbObject::remapReferences(const kx::IdRemap&) {}
void AcDbObject::getOwnedIds(AcDbObjectIdArray&) const {}
void AcDbObject::addedToDatabase() {}

// Opening ----------------------------------------------------------------------

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    obj = nullptr;
    AcDbStub* stub = id.stub();
    if (!stub)
        return Acad::eNullObjectId;
    AcDbObject* o = stub->object;
    if (!o)
        return Acad::ePermanentlyErased;
    if (o->isErased() && !openErased)
        return Acad::eWasErased;
    Acad::ErrorStatus es = kx::DbAccess::open(o, mode);
    if (es == Acad::eOk)
        obj = o;
    return es;
}

Acad::ErrorStatus kx::DbAccess::open(AcDbObject* o, AcDb::OpenMode mode) {
    if (mode == AcDb::kForWrite) {
        if (o->mFlags & AcDbObject::kWriteOpen)
            return Acad::eWasOpenedForWrite;
        if (o->mReaders > 0)
            return Acad::eWasOpenedForRead;
        if (onLockedLayer(o))
            return Acad::eOnLockedLayer;
        o->mFlags |= AcDbObject::kWriteOpen;
        changed(o->database());
        return Acad::eOk;
    }
    if (o->mFlags & AcDbObject::kWriteOpen)
        return Acad::eWasOpenedForWrite;
    if (o->mReaders >= 256)
        return Acad::eAtMaxReaders;
    ++o->mReaders;
    return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    ent = nullptr;
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    ent = AcDbEntity::cast(obj);
    if (!ent) {
        obj->close();
        return Acad::eNotAnEntity;
    }
    return Acad::eOk;
}
