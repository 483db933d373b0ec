#include "db/AcDbSymbolTable.h"

#include "base/Utf.h"
#include "db/AcDbBlockBegin.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbEntity.h"
#include "db/AcDbText.h"
#include "db/DbInternal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject);
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject);
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbViewTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbUCSTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbViewportTable, AcDbSymbolTable, L"TABLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, L"BLOCK_RECORD", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, L"STYLE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, L"LTYPE", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, L"APPID", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, L"DIMSTYLE", L"KxDb");
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord);
ACRX_DXF_DEFINE_MEMBERS(AcDbViewTableRecord, AcDbAbstractViewTableRecord, L"VIEW", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, L"VPORT", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord, L"UCS", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockBegin, AcDbEntity, L"BLOCK", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockEnd, AcDbEntity, L"ENDBLK", L"KxDb");
ACRX_DXF_DEFINE_MEMBERS(AcDbSequenceEnd, AcDbEntity, L"SEQEND", L"KxDb");

namespace {

ACHAR* newString(const std::wstring& s) {
    return acutNewString(s.c_str());
}

// Which of the numbered anonymous kinds a name's second letter makes it, or -1.
int anonymousKind(wchar_t letter) {
    const wchar_t c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(letter)));
    const wchar_t* kinds = L"UDXTAE";
    const wchar_t* at = std::wcschr(kinds, c);
    return c && at ? static_cast<int>(at - kinds) : -1;
}

bool isAnonymousPrefix(const std::wstring& name) {
    return name.size() == 2 && name[0] == L'*' && anonymousKind(name[1]) >= 0;
}

// The number of a numbered anonymous name ("*U12": 12), else 0. Numbers too
// large to count on are left out: the next number given stays clear of them.
long anonymousNumber(const std::wstring& name, int& kind) {
    kind = name.size() > 2 && name[0] == L'*' ? anonymousKind(name[1]) : -1;
    if (kind < 0)
        return 0;
    wchar_t* end = nullptr;
    const long n = std::wcstol(name.c_str() + 2, &end, 10);
    return end && *end == 0 && n > 0 && n < 1000000000000L ? n : 0;
}

} // namespace

namespace kx {
std::size_t FoldedNameHash::operator()(std::wstring_view name) const noexcept {
    // FNV-1a over the folded characters.
    std::uint64_t h = 1469598103934665603ull;
    for (wchar_t c : name) {
        h ^= static_cast<std::uint32_t>(FoldCase(c));
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

bool FoldedNameEqual::operator()(std::wstring_view a, std::wstring_view b) const noexcept {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}
} // namespace kx

namespace kx {
bool IsValidSymbolName(const std::wstring& name, bool isBlock) {
    if (name.empty())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (c < 0x20 || std::wcschr(L"<>/\\\":;?,=`", c))
            return false;
        if (c == L'*' && !(isBlock && i == 0))
            return false;
    }
    return true;
}

Acad::ErrorStatus SetRecordNameUnchecked(AcDbSymbolTableRecord* record, const ACHAR* name) {
    if (!record || !name)
        return Acad::eInvalidInput;
    const std::wstring old = record->name();
    DbAccess::setRecordName(record, name);
    if (auto* table = DbAccess::objectAs<AcDbSymbolTable>(record->ownerId()))
        DbAccess::reindexRecord(table, record, old);
    return Acad::eOk;
}
} // namespace kx

// Tables -------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                                         bool getErasedRecord) const {
    recordId.setNull();
    if (!entryName)
        return Acad::eInvalidInput;
    if (!*entryName)
        return Acad::eKeyNotFound; // unnamed records (shape files) are found by id only
    auto it = mByName.find(std::wstring_view(entryName));
    if (it == mByName.end())
        return Acad::eKeyNotFound;
    // A live record wins over erased ones of the same name; else the latest erased.
    AcDbObjectId erased;
    const std::vector<AcDbObjectId>& ids = it->second;
    for (auto r = ids.rbegin(); r != ids.rend(); ++r) {
        const AcDbObject* obj = kx::DbAccess::object(*r);
        if (!obj)
            continue;
        if (!obj->isErased()) {
            recordId = *r;
            return Acad::eOk;
        }
        if (erased.isNull())
            erased = *r;
    }
    if (getErasedRecord && !erased.isNull()) {
        recordId = erased;
        return Acad::eOk;
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& record,
                                         AcDb::OpenMode mode, bool openErasedRecord) const {
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id, openErasedRecord);
    if (es != Acad::eOk)
        return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
    const AcDbObject* obj = kx::DbAccess::object(id);
    const auto* rec = AcDbSymbolTableRecord::cast(obj);
    if (!rec || rec->isErased() || rec->ownerId() != objectId())
        return false;
    if (rec->name().empty())
        return std::find(mRecords.begin(), mRecords.end(), id) != mRecords.end();
    auto it = mByName.find(rec->name());
    return it != mByName.end() && std::find(it->second.begin(), it->second.end(), id) != it->second.end();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}

std::wstring AcDbSymbolTable::uniqueAnonymousName(const std::wstring& prefix) const {
    // The next number after the highest this table has seen.
    const int kind = anonymousKind(prefix[1]);
    return prefix + std::to_wstring(mAnonymousHighest[static_cast<std::size_t>(kind)] + 1);
}

void AcDbSymbolTable::indexName(const std::wstring& name, AcDbObjectId id) {
    if (name.empty())
        return; // unnamed records (shape files) are found by id only
    auto it = mByName.find(name);
    if (it == mByName.end())
        it = mByName.emplace(kx::FoldedName(name), std::vector<AcDbObjectId>()).first;
    it->second.push_back(id);
    int kind = -1;
    const long n = anonymousNumber(name, kind);
    if (kind >= 0) {
        long& highest = mAnonymousHighest[static_cast<std::size_t>(kind)];
        highest = std::max(highest, n);
    }
}

void AcDbSymbolTable::unindexName(const std::wstring& name, AcDbObjectId id) {
    auto it = mByName.find(name);
    if (it == mByName.end())
        return;
    std::erase(it->second, id);
    if (it->second.empty())
        mByName.erase(it);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record) {
    recordId.setNull();
    if (!record)
        return Acad::eNullObjectPointer;
    if (!database())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    Acad::ErrorStatus es = kx::DbAccess::addRecord(this, record, recordId);
    if (es == Acad::eOk)
        kx::DbAccess::open(record, AcDb::kForWrite);
    return es;
}

Acad::ErrorStatus kx::DbAccess::addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record,
                                          AcDbObjectId& recordId) {
    if (record->database())
        return Acad::eAlreadyInDb;
    if (!table->acceptsRecord(record))
        return Acad::eWrongObjectType;
    std::wstring name = record->name();
    if (isAnonymousPrefix(name)) {
        name = table->uniqueAnonymousName(name);
        setRecordName(record, name);
    }
    if (name.empty()) {
        // A text style that loads a shape file (a complex linetype's) has no
        // name, and a drawing may hold several.
        const auto* style = AcDbTextStyleTableRecord::cast(record);
        if (!style || !style->isShapeFile())
            return Acad::eInvalidSymbolTableName;
    } else if (table->has(name.c_str())) {
        return Acad::eDuplicateRecordName;
    }
    Acad::ErrorStatus es = add(table->database(), record, table->objectId(), recordId, false);
    if (es != Acad::eOk)
        return es;
    attachRecord(table, recordId);
    return Acad::eOk;
}

void kx::DbAccess::attachRecord(AcDbSymbolTable* table, AcDbObjectId recordId) {
    auto* rec = objectAs<AcDbSymbolTableRecord>(recordId);
    if (!rec)
        return;
    setOwner(rec, table->objectId());
    table->mRecords.push_back(recordId);
    table->indexName(rec->name(), recordId);
    changed(table->database());
}

void kx::DbAccess::reindexRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record,
                                 const std::wstring& oldName) {
    table->reindex(record, oldName);
}

void AcDbSymbolTable::reindex(AcDbSymbolTableRecord* record, const std::wstring& oldName) {
    unindexName(oldName, record->objectId());
    indexName(record->name(), record->objectId());
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
    iterator = new AcDbSymbolTableIterator(this);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

void AcDbSymbolTable::getOwnedIds(AcDbObjectIdArray& ids) const {
    for (AcDbObjectId id : mRecords)
        ids.append(id);
}

namespace {

// The walk of the table and block iterators: an index into a list of ids
// that passes over ids without an object, and over erased ones when asked.
using Ids = std::vector<AcDbObjectId>;

bool walkDone(const Ids& ids, long index) {
    return index < 0 || index >= static_cast<long>(ids.size());
}

void walkOn(const Ids& ids, long& index, bool forward, bool skipDeleted) {
    while (!walkDone(ids, index)) {
        const AcDbObject* obj = kx::DbAccess::object(ids[static_cast<std::size_t>(index)]);
        if (obj && (!skipDeleted || !obj->isErased()))
            return;
        index += forward ? 1 : -1;
    }
}

void walkStart(const Ids& ids, long& index, bool atBeginning, bool skipDeleted) {
    index = atBeginning ? 0 : static_cast<long>(ids.size()) - 1;
    walkOn(ids, index, atBeginning, skipDeleted);
}

void walkStep(const Ids& ids, long& index, bool forward, bool skipDeleted) {
    index += forward ? 1 : -1;
    walkOn(ids, index, forward, skipDeleted);
}

Acad::ErrorStatus walkId(const Ids& ids, long index, AcDbObjectId& id) {
    if (walkDone(ids, index))
        return Acad::eIteratorDone;
    id = ids[static_cast<std::size_t>(index)];
    return Acad::eOk;
}

Acad::ErrorStatus walkSeek(const Ids& ids, long& index, AcDbObjectId id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end())
        return Acad::eInvalidInput;
    index = static_cast<long>(it - ids.begin());
    return Acad::eOk;
}

} // namespace

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
    walkStart(mTable->recordIds(), mIndex, atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const {
    return walkDone(mTable->recordIds(), mIndex);
}

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
    walkStep(mTable->recordIds(), mIndex, forward, skipDeleted);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
    return walkId(mTable->recordIds(), mIndex, id);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
    record = nullptr;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getRecordId(id); es != Acad::eOk)
        return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
    return walkSeek(mTable->recordIds(), mIndex, id);
}

#define KX_DEFINE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                      \
    Acad::ErrorStatus TABLE::getAt(const ACHAR* entryName, RECORD*& record, AcDb::OpenMode mode,             \
                                   bool openErasedRecord) const {                                            \
        record = nullptr;                                                                                    \
        AcDbObjectId id;                                                                                     \
        Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRecord);                      \
        return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRecord);                    \
    }                                                                                                        \
    Acad::ErrorStatus TABLE::add(RECORD* record) {                                                           \
        return AcDbSymbolTable::add(record);                                                                 \
    }                                                                                                        \
    Acad::ErrorStatus TABLE::add(AcDbObjectId& recordId, RECORD* record) {                                   \
        return AcDbSymbolTable::add(recordId, record);                                                       \
    }                                                                                                        \
    Acad::ErrorStatus TABLE::newIterator(ITERATOR*& iterator, bool atBeginning, bool skipDeleted) const {    \
        iterator = new ITERATOR(this);                                                                       \
        iterator->start(atBeginning, skipDeleted);                                                           \
        return Acad::eOk;                                                                                    \
    }                                                                                                        \
    bool TABLE::acceptsRecord(const AcDbSymbolTableRecord* record) const {                                   \
        return RECORD::cast(record) != nullptr;                                                              \
    }                                                                                                        \
    Acad::ErrorStatus ITERATOR::getRecord(RECORD*& record, AcDb::OpenMode mode, bool openErasedRecord)       \
        const {                                                                                              \
        record = nullptr;                                                                                    \
        AcDbObjectId id;                                                                                     \
        Acad::ErrorStatus es = getRecordId(id);                                                              \
        return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRecord);                    \
    }

KX_DEFINE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
KX_DEFINE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)

// Records ------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
    name = newString(mName);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
    name = mName.c_str();
    return Acad::eOk;
}

bool AcDbSymbolTableRecord::isNameValid(const std::wstring& name) const {
    return kx::IsValidSymbolName(name, false);
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
    if (!name || !isNameValid(name))
        return Acad::eInvalidSymbolTableName;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    if (auto* table = kx::DbAccess::objectAs<AcDbSymbolTable>(ownerId())) {
        AcDbObjectId other;
        if (table->getAt(name, other) == Acad::eOk && other != objectId())
            return Acad::eDuplicateRecordName;
    }
    return kx::SetRecordNameUnchecked(this, name);
}

void kx::DbAccess::setRecordName(AcDbSymbolTableRecord* record, const std::wstring& name) {
    record->mName = name;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool off) {
    KX_SET(mOff, off);
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
    KX_SET(mFrozen, frozen);
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsLocked(bool locked) {
    KX_SET(mLocked, locked);
}
Acad::ErrorStatus AcDbLayerTableRecord::setVPDFLT(bool frozen) {
    KX_SET(mFrozenInNewViewports, frozen);
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plot) {
    KX_SET(mPlottable, plot);
}
Acad::ErrorStatus AcDbLayerTableRecord::setColor(const AcCmColor& color) {
    if (color.isByLayer() || color.isByBlock())
        return Acad::eInvalidInput;
    KX_SET(mColor, color);
}
Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
    KX_SET(mLinetype, id);
}
Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
    KX_SET(mLineWeight, weight);
}
Acad::ErrorStatus AcDbLayerTableRecord::setDescription(const ACHAR* text) {
    KX_SET(mDescription, text ? text : L"");
}
void AcDbLayerTableRecord::collectReferences(kx::ReferenceCollector& refs) const {
    refs.add(mLinetype);
}
void AcDbLayerTableRecord::remapReferences(const kx::IdRemap& map) {
    mLinetype = map(mLinetype);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const {
    name = mFileName.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(ACHAR*& name) const {
    name = newString(mFileName);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
    KX_SET(mFileName, name ? name : L"");
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& name) const {
    name = mBigFontFileName.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(ACHAR*& name) const {
    name = newString(mBigFontFileName);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
    KX_SET(mBigFontFileName, name ? name : L"");
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setIsShapeFile(bool shape) {
    KX_SET(mShapeFile, shape);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setIsVertical(bool vertical) {
    KX_SET(mVertical, vertical);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
    if (!(size >= 0))
        return Acad::eInvalidInput;
    KX_SET(mTextSize, size);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
    if (!(scale > 0))
        return Acad::eInvalidInput;
    KX_SET(mXScale, scale);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
    KX_SET(mOblique, angle);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFlagBits(Adesk::UInt8 flags) {
    KX_SET(mFlagBits, flags);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size) {
    KX_SET(mPriorSize, size);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::font(std::wstring& typeface, bool& bold, bool& italic,
                                                 int& charset, int& pitchAndFamily) const {
    typeface = mTypeface;
    bold = mBold;
    italic = mItalic;
    charset = mCharset;
    pitchAndFamily = mPitchAndFamily;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const ACHAR* typeface, bool bold, bool italic,
                                                    int charset, int pitchAndFamily) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mTypeface = typeface ? typeface : L"";
    mBold = bold;
    mItalic = italic;
    mCharset = charset;
    mPitchAndFamily = pitchAndFamily;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& text) const {
    text = mComments.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
    KX_SET(mComments, text ? text : L"");
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length) {
    KX_SET(mPatternLength, length);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setIsScaledToFit(bool scaled) {
    KX_SET(mScaledToFit, scaled);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count) {
    if (count < 0 || count > 12)
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mDashes.resize(static_cast<std::size_t>(count));
    return Acad::eOk;
}
const AcDbLinetypeTableRecord::Dash* AcDbLinetypeTableRecord::dash(int index) const {
    return index >= 0 && index < numDashes() ? &mDashes[static_cast<std::size_t>(index)] : nullptr;
}
AcDbLinetypeTableRecord::Dash* AcDbLinetypeTableRecord::dash(int index) {
    return index >= 0 && index < numDashes() ? &mDashes[static_cast<std::size_t>(index)] : nullptr;
}

#define KX_DASH_GET(name, member, fallback)                                                                  \
    const Dash* d = dash(index);                                                                             \
    return d ? d->member : fallback
#define KX_DASH_SET(member, value)                                                                           \
    Dash* d = dash(index);                                                                                   \
    if (!d)                                                                                                  \
        return Acad::eInvalidIndex;                                                                          \
    KX_SET(d->member, value)

double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
    KX_DASH_GET(dashLength, length, 0.0);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
    KX_DASH_SET(length, length);
}
AcDbObjectId AcDbLinetypeTableRecord::shapeStyleAt(int index) const {
    KX_DASH_GET(style, style, AcDbObjectId());
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeStyleAt(int index, AcDbObjectId styleId) {
    KX_DASH_SET(style, styleId);
}
int AcDbLinetypeTableRecord::shapeNumberAt(int index) const {
    KX_DASH_GET(shapeNumber, shapeNumber, 0);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeNumberAt(int index, int shapeNumber) {
    KX_DASH_SET(shapeNumber, shapeNumber);
}
AcGeVector2d AcDbLinetypeTableRecord::shapeOffsetAt(int index) const {
    KX_DASH_GET(offset, offset, AcGeVector2d());
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeOffsetAt(int index, const AcGeVector2d& offset) {
    KX_DASH_SET(offset, offset);
}
double AcDbLinetypeTableRecord::shapeScaleAt(int index) const {
    KX_DASH_GET(scale, scale, 1.0);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeScaleAt(int index, double scale) {
    KX_DASH_SET(scale, scale);
}
double AcDbLinetypeTableRecord::shapeRotationAt(int index) const {
    KX_DASH_GET(rotation, rotation, 0.0);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeRotationAt(int index, double rotation) {
    KX_DASH_SET(rotation, rotation);
}
bool AcDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const {
    KX_DASH_GET(ucs, ucsOriented, false);
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool ucsOriented) {
    KX_DASH_SET(ucsOriented, ucsOriented);
}
const ACHAR* AcDbLinetypeTableRecord::textAt(int index) const {
    const Dash* d = dash(index);
    return d ? d->text.c_str() : L"";
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setTextAt(int index, const ACHAR* text) {
    KX_DASH_SET(text, text ? text : L"");
}
void AcDbLinetypeTableRecord::collectReferences(kx::ReferenceCollector& refs) const {
    for (const Dash& d : mDashes)
        refs.add(d.style);
}
void AcDbLinetypeTableRecord::remapReferences(const kx::IdRemap& map) {
    for (Dash& d : mDashes)
        d.style = map(d.style);
}

namespace {
bool isHandleVar(int code) {
    return code >= 340 && code <= 349;
}
} // namespace

std::vector<std::pair<int, AcDbObjectId>> AcDbDimStyleTableRecord::referredIds() const {
    if (!mCopiedRefs.empty())
        return mCopiedRefs;
    std::vector<std::pair<int, AcDbObjectId>> ids;
    for (const kx::DxfTag& t : mVars) {
        AcDbObjectId id;
        if (isHandleVar(t.code) && database() &&
            database()->getAcDbObjectId(id, false, AcDbHandle(t.value.c_str())) == Acad::eOk)
            ids.emplace_back(t.code, id);
    }
    return ids;
}

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord(const AcDbDimStyleTableRecord& other)
    : AcDbSymbolTableRecord(other), mVars(other.mVars), mCopiedRefs(other.referredIds()) {}

AcDbObjectId AcDbDimStyleTableRecord::dimtxsty() const {
    for (const auto& [code, id] : referredIds())
        if (code == 340)
            return id;
    return AcDbObjectId();
}

void AcDbDimStyleTableRecord::collectReferences(kx::ReferenceCollector& refs) const {
    AcDbSymbolTableRecord::collectReferences(refs);
    for (const auto& [code, id] : referredIds())
        refs.add(id);
}

void AcDbDimStyleTableRecord::remapReferences(const kx::IdRemap& map) {
    AcDbSymbolTableRecord::remapReferences(map);
    if (mCopiedRefs.empty())
        return;
    for (auto& [code, id] : mCopiedRefs)
        id = map(id);
    // The handle texts follow the ids once they are this database's.
    for (kx::DxfTag& t : mVars)
        if (isHandleVar(t.code))
            for (const auto& [code, id] : mCopiedRefs)
                if (code == t.code)
                    t.value = id.isNull() ? std::string() : id.handle().narrowText();
    std::erase_if(mVars, [](const kx::DxfTag& t) { return isHandleVar(t.code) && t.value.empty(); });
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setVariables(kx::DxfTags vars) {
    KX_SET(mVars, std::move(vars));
}

double AcDbDimStyleTableRecord::defaultRealVar(int code) {
    switch (code) {
    case 40:
    case 144:
        return 1.0;
    case 41:
    case 140:
        return 2.5;
    case 42:
    case 147:
        return 0.625;
    case 44:
        return 1.25;
    case 271:
        return 2.0;
    default:
        return 0.0;
    }
}

double AcDbDimStyleTableRecord::realVar(int code) const {
    for (const kx::DxfTag& t : mVars)
        if (t.code == code)
            if (auto v = kx::ParseDxfDouble(t.value))
                return *v;
    return defaultRealVar(code);
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setRealVar(int code, double value) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    const std::string text = code >= 270 && code < 290 ? std::to_string(static_cast<long long>(value))
                                                       : kx::FormatDxfDouble(value);
    for (kx::DxfTag& t : mVars)
        if (t.code == code) {
            t.value = text;
            return Acad::eOk;
        }
    mVars.push_back({code, text});
    return Acad::eOk;
}

// Block records ------------------------------------------------------------------

AcDbBlockTableRecord::AcDbBlockTableRecord(const AcDbBlockTableRecord& other)
    : AcDbSymbolTableRecord(other), mOrigin(other.mOrigin), mComments(other.mComments),
      mPathName(other.mPathName), mExplodable(other.mExplodable), mInsertUnits(other.mInsertUnits) {}

bool AcDbBlockTableRecord::isNameValid(const std::wstring& name) const {
    return kx::IsValidSymbolName(name, true);
}

void AcDbBlockTableRecord::addedToDatabase() {
    AcDbSymbolTableRecord::addedToDatabase();
    AcDbObjectId id;
    if (mBegin.isNull() &&
        kx::DbAccess::add(database(), new AcDbBlockBegin, objectId(), id, false) == Acad::eOk)
        mBegin = id;
    if (mEnd.isNull() && kx::DbAccess::add(database(), new AcDbBlockEnd, objectId(), id, false) == Acad::eOk)
        mEnd = id;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
    id.setNull();
    if (!entity)
        return Acad::eNullEntityPointer;
    if (!database())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (entity->database())
        return Acad::eAlreadyInDb;
    Acad::ErrorStatus es = kx::DbAccess::add(database(), entity, objectId(), id, true);
    if (es != Acad::eOk)
        return es;
    mEntities.push_back(id);
    return Acad::eOk;
}

void kx::DbAccess::appendToBlock(AcDbBlockTableRecord* block, AcDbObjectId id) {
    block->mEntities.push_back(id);
    if (AcDbObject* obj = object(id))
        setOwner(obj, block->objectId());
    changed(block->database());
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
    iterator = new AcDbBlockTableRecordIterator(this);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
    KX_SET(mOrigin, origin);
}
Acad::ErrorStatus AcDbBlockTableRecord::comments(const ACHAR*& text) const {
    text = mComments.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text) {
    KX_SET(mComments, text ? text : L"");
}
Acad::ErrorStatus AcDbBlockTableRecord::pathName(const ACHAR*& path) const {
    path = mPathName.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* path) {
    KX_SET(mPathName, path ? path : L"");
}
Acad::ErrorStatus AcDbBlockTableRecord::setExplodable(bool explodable) {
    KX_SET(mExplodable, explodable);
}
Acad::ErrorStatus AcDbBlockTableRecord::setBlockInsertUnits(AcDb::UnitsValue units) {
    KX_SET(mInsertUnits, units);
}

bool AcDbBlockTableRecord::isLayout() const {
    return kx::CompareNoCase(name(), ACDB_MODEL_SPACE) == 0 ||
           (name().size() >= 12 && kx::CompareNoCase(name().substr(0, 12), ACDB_PAPER_SPACE) == 0);
}

bool AcDbBlockTableRecord::isAnonymous() const {
    return !name().empty() && name()[0] == L'*' && !isLayout();
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
    for (AcDbObjectId id : mEntities) {
        const AcDbObject* obj = kx::DbAccess::object(id);
        if (obj && !obj->isErased() && AcDbAttributeDefinition::cast(obj))
            return true;
    }
    return false;
}

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly,
                                                             bool) const {
    AcDbDatabase* db = database();
    if (!db)
        return Acad::eNotInDatabase;
    auto* blocks = kx::DbAccess::objectAs<AcDbBlockTable>(db->blockTableId());
    if (!blocks)
        return Acad::eMissingSymbolTable;
    // Blocks whose references count: this one, and with nesting every block
    // that holds a reference to one already found.
    std::vector<AcDbObjectId> targets{objectId()};
    std::vector<bool> seen;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        for (AcDbObjectId blockId : blocks->recordIds()) {
            auto* block = kx::DbAccess::objectAs<AcDbBlockTableRecord>(blockId);
            if (!block || block->isErased())
                continue;
            for (AcDbObjectId entId : block->mEntities) {
                auto* ref = kx::DbAccess::objectAs<AcDbBlockReference>(entId);
                if (!ref || ref->isErased() || ref->blockTableRecord() != targets[t])
                    continue;
                if (!ids.contains(entId))
                    ids.append(entId);
                if (!directOnly && std::find(targets.begin(), targets.end(), blockId) == targets.end())
                    targets.push_back(blockId);
            }
        }
        if (directOnly)
            break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::openBlockBegin(AcDbBlockBegin*& begin, AcDb::OpenMode mode) {
    begin = nullptr;
    if (mBegin.isNull())
        return Acad::eNullObjectId;
    return acdbOpenObject(begin, mBegin, mode);
}

Acad::ErrorStatus AcDbBlockTableRecord::openBlockEnd(AcDbBlockEnd*& end, AcDb::OpenMode mode) {
    end = nullptr;
    if (mEnd.isNull())
        return Acad::eNullObjectId;
    return acdbOpenObject(end, mEnd, mode);
}

void AcDbBlockTableRecord::getOwnedIds(AcDbObjectIdArray& ids) const {
    for (AcDbObjectId id : mEntities)
        ids.append(id);
    if (!mBegin.isNull())
        ids.append(mBegin);
    if (!mEnd.isNull())
        ids.append(mEnd);
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
    walkStart(mBlock->mEntities, mIndex, atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const {
    return walkDone(mBlock->mEntities, mIndex);
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
    walkStep(mBlock->mEntities, mIndex, forward, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
    return walkId(mBlock->mEntities, mIndex, id);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
    entity = nullptr;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getEntityId(id); es != Acad::eOk)
        return es;
    return acdbOpenAcDbEntity(entity, id, mode, openErasedEntity);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) {
    return walkSeek(mBlock->mEntities, mIndex, id);
}
