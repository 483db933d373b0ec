// Reading a DXF file into a new database: the section walker feeds a builder
// that makes the records, blocks, entities and objects, then links what
// refers ahead (dictionary entries, extension dictionaries, reactors) and
// gives every object that had no handle in the file one above all the others.

#include "base/PathText.h"
#include "base/Utf.h"
#include "db/AcDbBlockBegin.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbUnmodelledEntity.h"
#include "db/AcDbZombieEntity.h"
#include "dxf/DxfDwgConvert.h"
#include "dxf/DxfUnmodelled.h"
#include "dxf/DxfFile.h"
#include "dxf/DxfHeader.h"
#include "dxf/DxfRawObjects.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfXdata.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace kx::dxf {

namespace {
constexpr std::uint64_t kTempHandles = ReadState::kTempHandles;

thread_local std::size_t gAheadPieces = 0;
std::atomic<unsigned> gReaderThreads{0};
std::atomic<std::size_t> gReaderPieceBytes{0};

unsigned ReaderThreadCount() {
    const unsigned asked = gReaderThreads.load();
    return asked ? asked : std::min(8u, std::thread::hardware_concurrency());
}

// Pieces of about a megabyte: enough to share out, and little of the file
// held at once.
std::size_t ReaderPieceBytes() {
    const std::size_t asked = gReaderPieceBytes.load();
    return asked ? asked : std::size_t(1) << 20;
}

std::map<std::wstring, EntityReviver>& revivers() {
    static std::map<std::wstring, EntityReviver> r;
    return r;
}

// The kept groups an entity of another kind can take over from the one read:
// the application groups, those under the common entity marker, and the
// reader's notes (the colour index a file gave, say).
kx::DxfTags CommonGroupsOnly(const kx::DxfTags& tags) {
    kx::DxfTags out;
    std::size_t i = 0;
    while (i < tags.size() && tags[i].code == 102 && tags[i].value.starts_with("{")) {
        for (; i < tags.size(); ++i) {
            out.push_back(tags[i]);
            if (tags[i].code == 102 && tags[i].value == "}") {
                ++i;
                break;
            }
        }
    }
    bool common = false;
    for (; i < tags.size(); ++i) {
        if (tags[i].code == 100)
            common = tags[i].value == "AcDbEntity";
        if (common || tags[i].code == ObjectIn::kNote)
            out.push_back(tags[i]);
    }
    return out;
}

// Opens an object of the database being read for write, bypassing nothing:
// every object here was just made by this reader.
template <class T>
struct WriteOpen {
    T* p = nullptr;
    explicit WriteOpen(AcDbObjectId id) { acdbOpenObject(p, id, AcDb::kForWrite); }
    ~WriteOpen() {
        if (p)
            p->close();
    }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};
} // namespace

// ReadState ------------------------------------------------------------------

ReadState::ReadState(AheadOf ahead)
    : db(ahead.main.db), version(ahead.main.version), main_(&ahead.main), layerZero_(ahead.main.layerZero_),
      byLayer_(ahead.main.aheadByLayer_), byLayerLooked_(true) {
    decoder.DecodeAs(ahead.main.decoder);
}

void ReadState::PrepareAhead() {
    // Records that exist now stay: what a state reading ahead finds in them holds.
    layerZero_ = db.layerZero();
    aheadByLayer_ = byLayerLooked_ ? byLayer_ : db.byLayerLinetype();
}

AcDbObjectId ReadState::IdOf(std::uint64_t handle) const {
    AcDbObjectId id;
    if (handle && db.getAcDbObjectId(id, false, AcDbHandle(handle)) == Acad::eOk)
        return id;
    return AcDbObjectId();
}

std::wstring ReadState::Name(std::string_view bytes) {
    std::wstring name = decoder.Decode(Trim(bytes));
    if (const std::size_t nul = name.find(L'\0'); nul != std::wstring::npos)
        name.resize(nul);
    for (wchar_t& c : name)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    // Blanks the NUL or a line break left at the end are padding too.
    const std::size_t end = name.find_last_not_of(L" \t");
    name.resize(end == std::wstring::npos ? 0 : end + 1);
    return name;
}

bool ReadState::NoName(std::string_view bytes) {
    bytes = Trim(bytes);
    return bytes.empty() || bytes.front() == '\0';
}

AcDbObjectId ReadState::record(AcDbObjectId tableId, NameCache ReadState::*cacheOf, std::string_view name,
                               AcDbSymbolTableRecord* (*make)()) {
    const std::string_view key = Trim(name);
    NameCache& cache = this->*cacheOf;
    if (main_) {
        // Ahead: what the main state found, then what this one did; a name
        // no record has waits for the main state, which makes the record.
        const NameCache& found = main_->*cacheOf;
        if (auto it = found.find(key); it != found.end())
            return it->second;
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
        const std::wstring wname = Name(key);
        AcDbObjectId id;
        const auto* table = AcDbSymbolTable::cast(kx::PeekObject(tableId));
        if (!table)
            notAhead();
        if (table->getAt(wname.c_str(), id) != Acad::eOk && !wname.empty())
            notAhead();
        cache.emplace(std::string(key), id);
        return id;
    }
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    const std::wstring wname = Name(key);
    AcDbObjectId id;
    WriteOpen<AcDbSymbolTable> table(tableId);
    if (!table)
        return id;
    if (table->getAt(wname.c_str(), id) != Acad::eOk && !wname.empty()) {
        AcDbSymbolTableRecord* rec = make();
        kx::SetRecordNameUnchecked(rec, wname.c_str());
        if (auto* layer = AcDbLayerTableRecord::cast(rec))
            layer->setLinetypeObjectId(Linetype("Continuous")); // as a layer read without one
        if (table->add(id, rec) == Acad::eOk)
            rec->close();
        else
            delete rec;
    }
    cache.emplace(std::string(key), id);
    return id;
}

AcDbObjectId ReadState::Layer(std::string_view name) {
    if (NoName(name)) {
        if (main_ && layerZero_.isNull())
            notAhead();
        return main_ ? layerZero_ : db.layerZero();
    }
    return record(db.layerTableId(), &ReadState::layers_, name,
                  []() -> AcDbSymbolTableRecord* { return new AcDbLayerTableRecord(); });
}

AcDbObjectId ReadState::Linetype(std::string_view name) {
    return record(db.linetypeTableId(), &ReadState::linetypes_, name,
                  []() -> AcDbSymbolTableRecord* { return new AcDbLinetypeTableRecord(); });
}

AcDbObjectId ReadState::TextStyle(std::string_view name) {
    return record(db.textStyleTableId(), &ReadState::styles_, name,
                  []() -> AcDbSymbolTableRecord* { return new AcDbTextStyleTableRecord(); });
}

AcDbObjectId ReadState::DimStyle(std::string_view name) {
    return record(db.dimStyleTableId(), &ReadState::dimstyles_, name,
                  []() -> AcDbSymbolTableRecord* { return new AcDbDimStyleTableRecord(); });
}

AcDbObjectId ReadState::Block(std::string_view name) {
    return Block(Name(name));
}

AcDbObjectId ReadState::Block(const std::wstring& name) {
    AcDbObjectId id;
    const AcDbBlockTable* table = AcDbBlockTable::cast(kx::PeekObject(db.blockTableId()));
    if (table)
        table->getAt(name.c_str(), id);
    if (id.isNull())
        notAhead(); // a block of the file may yet be made before the main state gets here
    return id;
}

std::uint64_t ReadState::NewTemporary() {
    notAhead();
    while (!IdOf(nextTemp_).isNull() || highFileHandles_.count(nextTemp_))
        ++nextTemp_;
    return nextTemp_++;
}

void ReadState::RequestHandle(AcDbObject* obj, std::uint64_t handle) {
    if (!handle)
        return;
    if (main_) {
        requests_.emplace_back(obj, handle);
        return;
    }
    const AcDbObjectId holder = IdOf(handle);
    if (!holder.isNull() && IsTemporary(handle))
        kx::ChangeHandle(holder, AcDbHandle(NewTemporary()));
    if (handle >= kTempHandles)
        highFileHandles_.insert(handle);
    kx::SetRequestedHandle(obj, AcDbHandle(handle));
}

void ReadState::MoveToHandle(AcDbObjectId id, std::uint64_t handle) {
    notAhead();
    if (!handle)
        return;
    if (handle >= kTempHandles)
        highFileHandles_.insert(handle); // the file's, even where the object holds it already
    if (id.handle().value() == handle)
        return;
    const AcDbObjectId other = IdOf(handle);
    if (!other.isNull())
        kx::ChangeHandle(other, AcDbHandle(NewTemporary()));
    kx::ChangeHandle(id, AcDbHandle(handle));
}

void ReadState::Bind(AcDbObjectId id) {
    Bind(id, std::move(pending_));
}

void ReadState::Bind(AcDbObjectId id, std::vector<LaterFn>&& work) {
    notAhead();
    for (auto& fn : work)
        later_.emplace_back(id, std::move(fn));
    work.clear();
}

void ReadState::RunLater() {
    notAhead();
    for (auto& [id, fn] : later_) {
        WriteOpen<AcDbObject> obj(id);
        if (obj)
            fn(obj.p, *this);
    }
    later_.clear();
}

void ReadState::RunFinally() {
    for (auto& fn : finally_)
        fn();
    finally_.clear();
}

void ReadState::EnsureRegApp(const std::wstring& name) {
    notAhead();
    if (!regApps_.insert(name).second)
        return; // asked before: it is there
    WriteOpen<AcDbRegAppTable> table(db.regAppTableId());
    if (!table || table->has(name.c_str()))
        return;
    auto* rec = new AcDbRegAppTableRecord();
    kx::SetRecordNameUnchecked(rec, name.c_str());
    if (table->add(rec) == Acad::eOk)
        rec->close();
    else
        delete rec;
}

void ReadState::ApplyEntity(AcDbEntity* e, const EntityCommon& in) {
    AcDbObjectId layer = Layer(in.layer);
    if (!layer.isNull())
        e->setLayer(layer, false, true);
    if (!NoName(in.linetype)) {
        const AcDbObjectId lt = Linetype(in.linetype);
        if (!lt.isNull())
            e->setLinetype(lt, false);
    } else {
        // Set here: the database would look ByLayer up by name for each entity.
        if (!byLayerLooked_) {
            byLayer_ = db.byLayerLinetype();
            byLayerLooked_ = true;
        }
        if (byLayer_.isNull())
            notAhead(); // the main state looks again
        if (!byLayer_.isNull())
            e->setLinetype(byLayer_, false);
    }
    AcCmColor color;
    if (in.trueColor >= 0) {
        color.setRGB(static_cast<Adesk::UInt8>(in.trueColor >> 16),
                     static_cast<Adesk::UInt8>(in.trueColor >> 8), static_cast<Adesk::UInt8>(in.trueColor));
    } else if (in.colorIndex == 256) {
        color.setByLayer();
    } else if (in.colorIndex == 0) {
        color.setByBlock();
    } else {
        // A negative number is a colour of a layer that is off; on an entity the host reads its size.
        color.setColorIndex(static_cast<Adesk::UInt16>(in.colorIndex < 0 ? -in.colorIndex : in.colorIndex));
    }
    e->setColor(color, false);
    e->setLineWeight(static_cast<AcDb::LineWeight>(in.lineWeight), false);
    e->setLinetypeScale(in.linetypeScale, false);
    e->setVisibility(in.invisible ? AcDb::kInvisible : AcDb::kVisible, false);
}

void ReadState::SetXdata(AcDbObject* obj, const resbuf* xdata) {
    if (!xdata)
        return;
    notAhead();
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring)
            EnsureRegApp(rb->resval.rstring);
    const Acad::ErrorStatus es = obj->setXData(xdata);
    if (es != Acad::eOk) {
        // Data the database refuses (too large, or of an application without
        // a name) is kept as groups of the file, ahead of any records that
        // follow the object.
        kx::DxfTags tags = obj->foreignDxfTags();
        kx::DxfTags kept{{ObjectIn::kXdataFollows, ""}};
        TagWriter w;
        WriteXdata(xdata, w);
        TagReader r(w.buffer());
        Tag t;
        while (r.Next(t))
            kept.push_back({t.code, std::string(t.value)});
        const auto at = std::find_if(tags.begin(), tags.end(),
                                     [](const kx::DxfTag& k) { return k.code == ObjectIn::kRecordsFollow; });
        tags.insert(at, kept.begin(), kept.end());
        obj->setForeignDxfTags(std::move(tags));
    }
}

// The builder ----------------------------------------------------------------

namespace {

struct PendingObject {
    std::unique_ptr<AcDbObject> obj;
    std::uint64_t handle = 0;
    std::uint64_t owner = 0;
    std::uint32_t line = 0;
    kx::RbPtr xdata;
    std::vector<std::uint64_t> reactors;
    std::uint64_t xdictionary = 0;
    // Entries of a dictionary the database models: name and handle.
    std::vector<ReadState::DictEntry> entries;
    bool placed = false;
    bool ownerPending = false; // placed by itself: its owner is set once all are placed
};

class Builder : public SectionSink {
public:
    explicit Builder(ReadState& st) : st_(st) {}
    ~Builder() override {
        delete model_;
        delete paper_;
    }

    void OnHeader(const Record& header) override {
        st_.version = ReadHeader(header, st_.decoder, st_.db.headerVariables());
    }

    void OnClass(const Record& cls) override {
        keepRaw(classTags_, cls);
        const Tag* dxfName = cls.find(1);
        const Tag* className = cls.find(2);
        const Tag* app = cls.find(3);
        if (dxfName)
            classes_[std::string(Trim(dxfName->value))] = {className ? st_.Text(className->value) : L"",
                                                           app ? st_.Text(app->value) : L""};
    }

    void OnTableBegin(const Record& table) override {
        const Tag* name = table.find(2);
        tableName_ = name ? std::string(Trim(name->value)) : std::string();
        tableId_ = tableIdOf(tableName_);
        ObjectIn in(st_, std::span<const Record>(&table, 1), false);
        if (tableId_.isNull()) {
            // A table this database has no place for: kept whole as a section.
            unknownTable_ = std::make_unique<RawSection>();
            unknownTable_->raw.type = "TABLES";
            keepRaw(unknownTable_->raw.tags, table);
            return;
        }
        for (std::size_t i = 0; i < in.size(); ++i)
            if (in.code(i) != 2 && in.code(i) != 70 && in.code(i) != 71) // counts the writer gives anew
                in.Keep(i);
        if (in.handle)
            renameTo(tableId_, in.handle);
        if (in.xdictionary)
            st_.xdictOwners.emplace_back(tableId_, in.xdictionary);
        if (AcDbObject* t = const_cast<AcDbObject*>(kx::PeekObject(tableId_)))
            t->setForeignDxfTags(in.TakeForeign());
        later(tableId_, in);
    }

    void OnTableEntry(const Record& entry) override {
        if (unknownTable_) {
            keepRaw(unknownTable_->raw.tags, entry);
            return;
        }
        const ObjectCodec* codec = FindObjectCodec(entry.type);
        ObjectIn in(st_, std::span<const Record>(&entry, 1), false);
        AcDbObject* obj = codec ? codec->read(in) : nullptr;
        auto* rec = AcDbSymbolTableRecord::cast(obj);
        if (!rec) {
            throw DxfError(entry.line, tableName_ + " 表中不能有 " + std::string(entry.type) + " 记录");
        }
        WriteOpen<AcDbSymbolTable> table(tableId_);
        if (!table || table->has(rec->getName())) {
            st_.DropLater(); // a second record of the same name: the first one stands (`in` frees this one)
            return;
        }
        rec->setForeignDxfTags(in.TakeForeign()); // may find a bad group: `in` still holds the record
        in.Release(rec);
        request(rec, in.handle);
        AcDbObjectId id;
        Acad::ErrorStatus es = table->add(id, rec);
        if (es == Acad::eHandleInUse) {
            kx::SetRequestedHandle(rec, AcDbHandle());
            es = table->add(id, rec);
        }
        if (es != Acad::eOk) {
            delete rec;
            throw DxfError(entry.line, "无法添加 " + std::string(entry.type) + " 记录");
        }
        if (!in.xdata.empty()) {
            // Once every table is read: the applications come after the layers.
            auto xdata = std::make_shared<kx::RbPtr>(XdataFromTags(in.xdata, st_.decoder));
            st_.Later([xdata](AcDbObject* obj, ReadState& st) { st.SetXdata(obj, xdata->get()); });
        }
        st_.Bind(id);
        finishAdded(rec, in);
        rec->close();
    }

    void OnTableEnd() override {
        if (unknownTable_) {
            unknownTable_->raw.tags.Add(0, "ENDTAB");
            addSection(std::move(unknownTable_));
        }
        tableId_ = AcDbObjectId();
    }

    void OnBlockBegin(const Record& block) override {
        ObjectIn in(st_, std::span<const Record>(&block, 1), true);
        std::wstring name;
        AcGePoint3d origin;
        std::wstring path, comments;
        int flags = 0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            switch (in.code(i)) {
            case 2:
                name = st_.Name(in[i].value);
                break;
            case 3:
                break; // the name again
            case 10:
                origin = in.P(i);
                break;
            case 70:
                flags = in.I(i);
                break;
            case 1:
                path = in.S(i);
                break;
            case 4:
                comments = in.S(i);
                break;
            default:
                in.Keep(i);
            }
        }
        if (name.empty())
            throw DxfError(block.line, "BLOCK 没有名称（缺少组码 2）");
        // R12 files of later programs name the two spaces the old way.
        if (kx::CompareNoCase(name, L"$MODEL_SPACE") == 0)
            name = ACDB_MODEL_SPACE;
        else if (kx::CompareNoCase(name, L"$PAPER_SPACE") == 0)
            name = ACDB_PAPER_SPACE;
        AcDbObjectId btrId = st_.Block(name);
        if (btrId.isNull()) {
            // Files before R13 have no block records: the BLOCK makes one.
            WriteOpen<AcDbBlockTable> table(st_.db.blockTableId());
            auto* btr = new AcDbBlockTableRecord();
            kx::SetRecordNameUnchecked(btr, name.c_str());
            if (!table || table->add(btrId, btr) != Acad::eOk) {
                delete btr;
                throw DxfError(block.line, "无法添加块 " + kx::ToUtf8(name));
            }
            btr->close();
        }
        block_ = std::make_unique<WriteOpen<AcDbBlockTableRecord>>(btrId);
        if (!*block_)
            throw DxfError(block.line, "无法打开块 " + kx::ToUtf8(name));
        AcDbBlockTableRecord* btr = block_->p;
        btr->setOrigin(origin);
        // Only an external reference has a path: another block's "1" (some
        // programs fill it) is kept with the flags as read.
        if (flags & 4)
            btr->setPathName(path.c_str());
        else if (!path.empty())
            in.Note(std::string(kBlockPathNote) + kx::ToUtf8(path));
        in.Note(std::string(kBlockFlagsNote) + std::to_string(flags));
        if (!comments.empty())
            btr->setComments(comments.c_str());
        AcDbBlockBegin* begin = nullptr;
        if (btr->openBlockBegin(begin, AcDb::kForWrite) == Acad::eOk) {
            const AcDbObjectId beginId = begin->objectId();
            st_.ApplyEntity(begin, in);
            begin->setForeignDxfTags(in.TakeForeign());
            if (!in.xdata.empty())
                st_.SetXdata(begin, XdataFromTags(in.xdata, st_.decoder).get());
            begin->close();
            if (in.handle)
                renameTo(beginId, in.handle);
        }
        blockLine_ = block.line;
        ++blockDepth_;
    }

    void OnBlockEnd(const Record& endblk) override {
        ObjectIn in(st_, std::span<const Record>(&endblk, 1), true);
        for (std::size_t i = 0; i < in.size(); ++i)
            in.Keep(i);
        if (block_ && *block_) {
            AcDbBlockEnd* end = nullptr;
            if ((*block_)->openBlockEnd(end, AcDb::kForWrite) == Acad::eOk) {
                const AcDbObjectId endId = end->objectId();
                st_.ApplyEntity(end, in);
                end->setForeignDxfTags(in.TakeForeign());
                if (!in.xdata.empty())
                    st_.SetXdata(end, XdataFromTags(in.xdata, st_.decoder).get());
                end->close();
                if (in.handle)
                    renameTo(endId, in.handle);
            }
        }
        block_.reset();
        --blockDepth_;
    }

    void OnEntity(std::span<const Record> group) override {
        ObjectIn in(st_, group, true);
        const EntityCodec* codec = FindEntityCodec(group[0].type);
        AcDbEntity* made = codec ? codec->read(in) : nullptr;
        if (!made) {
            in.DropKept();
            st_.DropLater();
            made = readZombie(in);
        }
        // Held until the database has it: a bad group further on frees it.
        std::unique_ptr<AcDbEntity> ent(in.Release(made));
        st_.ApplyEntity(ent.get(), in);
        kx::RbPtr xdata = in.xdata.empty() ? nullptr : XdataFromTags(in.xdata, st_.decoder);
        ent.reset(revive(ent.release(), xdata.get(), in));
        EntityTail tail;
        tail.handle = in.handle;
        tail.paperSpace = in.paperSpace;
        tail.xdictionary = in.xdictionary;
        tail.reactors = &in.reactors;
        tail.type = group[0].type;
        tail.line = group[0].line;
        tail.foreign = &in;
        addEntity(std::move(ent), tail, xdata.get());
    }

    // Reads the ENTITIES section on several threads when it is large: the
    // entities are read ahead into objects, in pieces, by states that only
    // find records, and added in the file's order on this thread, so the
    // database is the one a reading on one thread makes. An entity that
    // needs more than finding records (a name no record has, a kind kept as
    // read, extended data of a reviver) is read again in its turn; a piece
    // that cannot be read ahead (a bad group, a misplaced record) leaves the
    // rest of the section to the walker, which reports it as always.
    void OnEntitiesSection(TagReader& r) override { readSectionAhead(r, false); }
    // The blocks likewise: each block is made and ended in its turn, its
    // entities read ahead.
    void OnBlocksSection(TagReader& r) override { readSectionAhead(r, true); }

    void readSectionAhead(TagReader& r, bool blocks) {
        const unsigned threads = ReaderThreadCount();
        const std::size_t pieceBytes = ReaderPieceBytes();
        const std::string_view bytes = r.bytes();
        const std::size_t from = r.Offset();
        std::size_t endsec = 0;
        if (threads < 2 || blockDepth_ || !FindSectionEnd(bytes, from, endsec) || endsec - from < 2 * pieceBytes)
            return;
        std::vector<std::size_t> starts =
            RecordStarts(bytes, from, endsec, pieceBytes, blocks ? &IsBlockRecord : &StartsEntityGroup);
        starts.push_back(endsec);
        const std::size_t count = starts.size() - 1;
        if (count < 2)
            return;
        st_.PrepareAhead();
        // Pieces are taken in order; this thread adds each one as soon as it
        // is read. Adding changes no table the readers look in, except where
        // an entity is read again or a block is made: there the readers are
        // let finish first.
        std::vector<AheadPiece> pieces(count);
        auto state = std::make_unique<std::atomic<int>[]>(count); // 0 reading, 1 read, 2 failed
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        std::vector<std::uint64_t> maxHandles(threads, 0);
        auto work = [&](unsigned t) {
            std::optional<ReadState> ahead;
            try {
                ahead.emplace(ReadState::AheadOf{st_});
            } catch (...) {
                failed = true;
            }
            for (std::size_t k = next++; k < count; k = next++) {
                int done = 2;
                if (!failed) {
                    try {
                        readPiece(*ahead, bytes, starts[k], starts[k + 1], blocks, pieces[k]);
                        if (const TagReader::ReleaseFn release = r.releaseFn())
                            release(r.releaseContext(), starts[k], starts[k + 1]);
                        done = 1;
                    } catch (...) {
                        failed = true; // DxfError, memory, a misplaced record: the walker says which
                    }
                }
                state[k] = done;
                state[k].notify_all();
            }
            if (ahead)
                maxHandles[t] = ahead->maxHandle;
        };
        std::vector<std::thread> readers;
        try {
            for (unsigned t = 0; t < std::min<std::size_t>(threads, count); ++t)
                readers.emplace_back(work, t);
        } catch (const std::system_error&) {
            // Fewer threads than asked: those there read every piece.
        }
        auto letReadersFinish = [&] {
            for (std::thread& h : readers)
                h.join();
            readers.clear();
        };
        if (readers.empty())
            return;
        beforeTableChange_ = letReadersFinish;
        if (blocks)
            letReadersFinish(); // each block is made in its turn
        std::uint32_t lines = r.LinesBefore();
        std::size_t k = 0;
        try {
            for (; k < count; ++k) {
                state[k].wait(0);
                if (state[k] != 1)
                    break;
                for (AheadEntity& e : pieces[k].entities) {
                    switch (e.kind) {
                    case AheadEntity::Kind::Read:
                        adoptAhead(e, lines);
                        break;
                    case AheadEntity::Kind::Again:
                        letReadersFinish();
                        readAgain(bytes, e, lines);
                        break;
                    case AheadEntity::Kind::BlockBegin:
                        OnBlockBegin(recordAt(bytes, e, lines));
                        break;
                    case AheadEntity::Kind::BlockEnd:
                        OnBlockEnd(recordAt(bytes, e, lines));
                        break;
                    }
                }
                lines += pieces[k].lines;
                pieces[k] = AheadPiece();
            }
        } catch (...) {
            failed = true;
            letReadersFinish();
            beforeTableChange_ = nullptr;
            throw;
        }
        letReadersFinish();
        beforeTableChange_ = nullptr;
        for (std::uint64_t h : maxHandles)
            st_.maxHandle = std::max(st_.maxHandle, h);
        gAheadPieces += k;
        // The walker goes on from the piece that could not be read ahead,
        // where a group begins, and says what is wrong there; or it reads the
        // section's end, as it reads it after every entity.
        r.Seek(k < count ? starts[k] : endsec, lines);
    }

    // What adding an entity needs besides the entity.
    struct EntityTail {
        std::uint64_t handle = 0;
        bool paperSpace = false;
        std::uint64_t xdictionary = 0;
        const std::vector<std::uint64_t>* reactors = nullptr;
        std::string_view type;
        std::uint32_t line = 0;
        ObjectIn* foreign = nullptr; // the reader whose kept groups the entity takes; none when it has them
        const std::vector<ReadState::HandleRequest>* requests = nullptr; // of its followers, read ahead
        std::vector<ReadState::LaterFn>* later = nullptr;                // read ahead; else the state's
    };

    void addEntity(std::unique_ptr<AcDbEntity> ent, const EntityTail& tail, const resbuf* xdata) {
        if (tail.requests)
            for (const auto& [obj, handle] : *tail.requests)
                request(obj, handle);
        AcDbObjectId owner;
        if (blockDepth_) {
            owner = (*block_)->objectId();
        } else {
            // Looked up once: the spaces do not change while entities are read.
            AcDbObjectId& space = tail.paperSpace ? paperSpace_ : modelSpace_;
            if (space.isNull())
                space = tail.paperSpace ? st_.db.paperSpaceId() : st_.db.modelSpaceId();
            if (space.isNull()) {
                if (beforeTableChange_)
                    beforeTableChange_(); // no reader may look in the block table then
                space = ensureSpace(tail.paperSpace);
            }
            owner = space;
        }
        request(ent.get(), tail.handle);
        if (tail.foreign)
            ent->setForeignDxfTags(tail.foreign->TakeForeign());
        AcDbBlockTableRecord* btr = nullptr;
        if (blockDepth_) {
            btr = block_->p;
        } else {
            WriteOpen<AcDbBlockTableRecord>*& space = tail.paperSpace ? paper_ : model_;
            if (!space)
                space = new WriteOpen<AcDbBlockTableRecord>(owner);
            btr = space->p;
        }
        if (!btr)
            throw DxfError(tail.line, "实体没有可以放入的块");
        AcDbObjectId id;
        Acad::ErrorStatus es = btr->appendAcDbEntity(id, ent.get());
        if (es == Acad::eHandleInUse) {
            kx::SetRequestedHandle(ent.get(), AcDbHandle());
            es = btr->appendAcDbEntity(id, ent.get());
        }
        if (es != Acad::eOk)
            throw DxfError(tail.line, "无法把 " + std::string(tail.type) + " 加入它所在的块");
        AcDbEntity* added = ent.release(); // the database's now
        if (tail.later)
            st_.Bind(id, std::move(*tail.later));
        else
            st_.Bind(id);
        st_.SetXdata(added, xdata);
        if (tail.xdictionary)
            st_.xdictOwners.emplace_back(id, tail.xdictionary);
        if (tail.reactors && !tail.reactors->empty())
            st_.laterReactors.emplace_back(id, *tail.reactors);
        added->close();
        if (tail.type == "INSERT")
            insertLines_[id.stub()] = tail.line; // for the message of a block that holds itself
    }

    // An entity read ahead: the object made, or none when it is read again
    // in its turn; what is rare is kept aside, so that the many stay small.
    struct AheadRare {
        kx::RbPtr xdata;
        std::uint64_t xdictionary = 0;
        std::vector<std::uint64_t> reactors;
        std::vector<ReadState::HandleRequest> requests;
        std::vector<ReadState::LaterFn> later;
        std::size_t begin = 0, end = 0; // the bytes of an entity read again
    };
    struct AheadEntity {
        // Read ahead, read again in its turn, or a block's BLOCK or ENDBLK record.
        enum class Kind : std::uint8_t { Read, Again, BlockBegin, BlockEnd } kind = Kind::Read;
        std::unique_ptr<AcDbEntity> entity;
        std::unique_ptr<AheadRare> rare;
        std::uint64_t handle = 0;
        std::string_view type;
        std::uint32_t line = 0; // in its piece
        bool paperSpace = false;
    };
    struct AheadPiece {
        std::vector<AheadEntity> entities;
        std::uint32_t lines = 0;
    };

    // Hands the entities of a piece to the builder that reads them ahead.
    class AheadSink : public SectionSink {
    public:
        AheadSink(Builder& b, ReadState& ahead, std::string_view bytes, AheadPiece& piece)
            : b_(b), ahead_(ahead), bytes_(bytes), piece_(piece) {}
        void OnEntity(std::span<const Record> group) override { b_.readAhead(ahead_, bytes_, group, piece_); }
        void OnHeader(const Record&) override { wrong(); }
        void OnClass(const Record&) override { wrong(); }
        void OnTableBegin(const Record&) override { wrong(); }
        void OnTableEntry(const Record&) override { wrong(); }
        void OnTableEnd() override { wrong(); }
        void OnBlockBegin(const Record& r) override { b_.markAhead(bytes_, r, AheadEntity::Kind::BlockBegin, piece_); }
        void OnBlockEnd(const Record& r) override { b_.markAhead(bytes_, r, AheadEntity::Kind::BlockEnd, piece_); }
        void OnObject(const Record&) override { wrong(); }
        void OnOtherSection(std::string_view, std::span<const Record>) override { wrong(); }

    private:
        [[noreturn]] static void wrong() { throw ReadState::NotAhead{}; }
        Builder& b_;
        ReadState& ahead_;
        std::string_view bytes_;
        AheadPiece& piece_;
    };

    void readPiece(ReadState& ahead, std::string_view bytes, std::size_t begin, std::size_t end, bool blocks,
                   AheadPiece& piece) {
        TagReader r(bytes);
        r.Seek(begin, 0);
        AheadSink sink(*this, ahead, bytes, piece);
        if (blocks)
            WalkBlocks(r, sink, end);
        else
            WalkEntities(r, sink, end);
        if (r.Offset() != end)
            throw ReadState::NotAhead{};
        piece.lines = static_cast<std::uint32_t>(std::count(bytes.begin() + begin, bytes.begin() + end, '\n'));
    }

    // On a thread of its own: what OnEntity does up to adding the entity.
    void readAhead(ReadState& ahead, std::string_view bytes, std::span<const Record> group, AheadPiece& piece) {
        AheadEntity e;
        e.type = group[0].type;
        e.line = group[0].line;
        try {
            ObjectIn in(ahead, group, true);
            const EntityCodec* codec = FindEntityCodec(group[0].type);
            AcDbEntity* made = codec ? codec->read(in) : nullptr;
            if (!made)
                throw ReadState::NotAhead{}; // kept as read: the classes and modules say how
            std::unique_ptr<AcDbEntity> ent(in.Release(made));
            ahead.ApplyEntity(ent.get(), in);
            kx::RbPtr xdata = in.xdata.empty() ? nullptr : XdataFromTags(in.xdata, ahead.decoder);
            for (const resbuf* rb = xdata.get(); rb; rb = rb->rbnext)
                if (rb->restype == 1001 && rb->resval.rstring && revivers().count(rb->resval.rstring))
                    throw ReadState::NotAhead{};
            ent->setForeignDxfTags(in.TakeForeign());
            std::vector<ReadState::HandleRequest> requests = ahead.TakeRequests();
            std::vector<ReadState::LaterFn> later = ahead.TakeLater();
            if (xdata || in.xdictionary || !in.reactors.empty() || !requests.empty() || !later.empty()) {
                e.rare = std::make_unique<AheadRare>();
                e.rare->xdata = std::move(xdata);
                e.rare->xdictionary = in.xdictionary;
                e.rare->reactors = std::move(in.reactors);
                e.rare->requests = std::move(requests);
                e.rare->later = std::move(later);
            }
            e.handle = in.handle;
            e.paperSpace = in.paperSpace;
            e.entity = std::move(ent);
        } catch (const ReadState::NotAhead&) {
            ahead.TakeRequests();
            ahead.TakeLater();
            e.kind = AheadEntity::Kind::Again;
            e.entity.reset();
            e.rare = std::make_unique<AheadRare>();
            e.rare->begin = RecordBegin(bytes, group.front());
            e.rare->end = RecordEnd(bytes, group.back());
        }
        piece.entities.push_back(std::move(e));
    }

    // A BLOCK or ENDBLK record, made in its turn.
    void markAhead(std::string_view bytes, const Record& r, AheadEntity::Kind kind, AheadPiece& piece) {
        AheadEntity e;
        e.kind = kind;
        e.line = r.line;
        e.rare = std::make_unique<AheadRare>();
        e.rare->begin = RecordBegin(bytes, r);
        e.rare->end = RecordEnd(bytes, r);
        piece.entities.push_back(std::move(e));
    }

    Record recordAt(std::string_view bytes, const AheadEntity& e, std::uint32_t linesBefore) {
        TagReader r(bytes.substr(0, e.rare->end));
        r.Seek(e.rare->begin, linesBefore + e.line - 1);
        Record rec;
        Tag t;
        r.Next(t);
        rec.type = t.value;
        rec.line = t.line;
        while (r.Next(t))
            if (t.code != 999)
                rec.tags.push_back(t);
        return rec;
    }

    void adoptAhead(AheadEntity& e, std::uint32_t linesBefore) {
        EntityTail tail;
        tail.handle = e.handle;
        tail.paperSpace = e.paperSpace;
        tail.type = e.type;
        tail.line = linesBefore + e.line;
        const resbuf* xdata = nullptr;
        if (AheadRare* rare = e.rare.get()) {
            tail.xdictionary = rare->xdictionary;
            tail.reactors = &rare->reactors;
            tail.requests = &rare->requests;
            tail.later = &rare->later;
            xdata = rare->xdata.get();
        }
        addEntity(std::move(e.entity), tail, xdata);
    }

    // An entity that could not be read ahead, read here as the walker would.
    void readAgain(std::string_view bytes, AheadEntity& e, std::uint32_t linesBefore) {
        TagReader r(bytes); // the record after it is read too, as the walker reads it
        r.Seek(e.rare->begin, linesBefore + e.line - 1);
        WalkEntities(r, *this, e.rare->end);
    }

    void OnObject(const Record& rec) override {
        ObjectIn in(st_, std::span<const Record>(&rec, 1), false);
        PendingObject p;
        p.handle = in.handle;
        p.owner = in.owner;
        p.line = rec.line;
        const ObjectCodec* codec = FindObjectCodec(rec.type);
        // A table record belongs in its table: one among the objects is kept as read.
        if (codec && codec->cls()->isDerivedFrom(AcDbSymbolTableRecord::desc()))
            codec = nullptr;
        AcDbObject* obj = codec ? in.Release(codec->read(in)) : nullptr;
        if (!obj) {
            in.DropKept();
            auto* raw = in.Make<RawObject>();
            raw->raw.type = typeText(rec.type);
            keepAll(raw->raw.tags, in);
            obj = in.Release(raw);
        }
        p.obj.reset(obj);
        if (AcDbDictionary::cast(obj))
            p.entries = std::move(st_.dictEntries);
        st_.dictEntries.clear();
        obj->setForeignDxfTags(in.TakeForeign());
        p.xdata = in.xdata.empty() ? nullptr : XdataFromTags(in.xdata, st_.decoder);
        p.reactors = std::move(in.reactors);
        p.xdictionary = in.xdictionary;
        if (p.handle)
            pendingByHandle_.emplace(p.handle, objects_.size());
        objects_.push_back(std::move(p));
    }

    void OnOtherSection(std::string_view name, std::span<const Record> records) override {
        auto sec = std::make_unique<RawSection>();
        sec->raw.type = kx::ToUtf8(st_.Text(name)); // written in the file's code page, as its other texts
        for (const Record& r : records) {
            if (r.type == "SECTION") {
                // The section's own tags: all but its name.
                for (std::size_t i = 1; i < r.tags.size(); ++i)
                    AppendRaw(sec->raw.tags, r.tags[i], st_.decoder);
                continue;
            }
            keepRaw(sec->raw.tags, r);
        }
        addSection(std::move(sec));
    }

    // After the walk: what waited for later objects, then the handles.
    void finish() {
        delete model_;
        delete paper_;
        model_ = paper_ = nullptr;
        if (!classTags_.empty()) {
            auto sec = std::make_unique<RawSection>();
            sec->raw.type = ("CLASSES");
            sec->raw.tags = std::move(classTags_);
            addSection(std::move(sec));
        }
        // Followers learn their ids only in the pending work, and name their
        // extension dictionaries there.
        st_.RunLater();
        linkObjects();
        checkBlockCycles();
        completeDrawing();
        // A file that names no version is an R12 file, and is written as such.
        if (!st_.db.headerVariables().has(L"$ACADVER"))
            st_.db.headerVariables().set(L"$ACADVER", kx::DxfTags{{1, "AC1009"}});
        renumber();
        st_.RunFinally();
    }

private:
    AcDbObjectId tableIdOf(const std::string& name) const {
        const AcDbDatabase& db = st_.db;
        if (name == "LAYER")
            return db.layerTableId();
        if (name == "LTYPE")
            return db.linetypeTableId();
        if (name == "STYLE")
            return db.textStyleTableId();
        if (name == "APPID")
            return db.regAppTableId();
        if (name == "DIMSTYLE")
            return db.dimStyleTableId();
        if (name == "BLOCK_RECORD")
            return db.blockTableId();
        if (name == "VIEW")
            return db.viewTableId();
        if (name == "UCS")
            return db.UCSTableId();
        if (name == "VPORT")
            return db.viewportTableId();
        return AcDbObjectId();
    }

    // A record's type as kept: a text in the file's code page, written back in it.
    std::string typeText(std::string_view type) { return kx::ToUtf8(st_.Text(type)); }

    void keepRaw(RawTags& out, const Record& r) {
        out.Add(0, typeText(r.type));
        for (const Tag& t : r.tags) {
            AppendRaw(out, t, st_.decoder);
            if (t.code == 5 && !Trim(t.value).empty())
                if (std::uint64_t h = 0; TryHandle(t, h))
                    st_.maxHandle = std::max(st_.maxHandle, h);
        }
    }

    // Everything of a raw object's record but its handle, owner, reactors
    // and extension dictionary (which stand before its first subclass
    // marker), up to its extended data.
    void keepAll(RawTags& out, ObjectIn& in) {
        const std::vector<Tag>& tags = in.record().tags;
        bool ownerSkipped = false, handleSkipped = false, head = true;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const Tag& t = tags[i];
            if (t.code == 1001)
                break;
            if (t.code == 100 || t.code == 101) // where the record reader's head ends too
                head = false;
            if (head) {
                if ((t.code == 5 || t.code == 105) && !handleSkipped && !Trim(t.value).empty()) {
                    handleSkipped = true;
                    continue;
                }
                if (t.code == 102 && Trim(t.value).starts_with("{")) {
                    // Reactors and the extension dictionary are the object's;
                    // other groups are copied whole, owner handles in them too.
                    const std::size_t end = ApplicationGroupEnd(tags, i);
                    const bool closed = end < tags.size() && tags[end].code == 102;
                    const std::string_view v = Trim(t.value);
                    if (v != "{ACAD_REACTORS" && v != "{ACAD_XDICTIONARY")
                        for (std::size_t k = i; k < end + (closed ? 1 : 0); ++k)
                            AppendRaw(out, tags[k], st_.decoder);
                    i = closed ? end : end - 1;
                    continue;
                }
                if (t.code == 330 && !ownerSkipped) {
                    ownerSkipped = true;
                    continue;
                }
            }
            AppendRaw(out, t, st_.decoder);
        }
        in.KeepEmbedded(); // among the groups just copied
        std::erase_if(in.foreign, [](const kx::DxfTag& t) { return t.code >= 0; }); // notes stay
    }

    // An entity of a kind the database does not model, kept with its groups
    // and written back as it came (dxf/DxfUnmodelled.h): a built-in kind
    // under its own class name, a module's class as that class, anything
    // else a zombie with its class names from the CLASSES section. An entity
    // with followers keeps its extended data among them, ahead of the
    // follower records.
    AcDbEntity* readZombie(ObjectIn& in) {
        const std::string type(in.record().type);
        int flags = 0;
        if (const Tag* t = in.record().find(70)) {
            const std::string_view v = Trim(t->value);
            std::from_chars(v.data(), v.data() + v.size(), flags);
        }
        AcDbEntity* z = nullptr;
        if (const wchar_t* builtIn = UnmodelledClassName(type, flags)) {
            auto* u = in.Make<AcDbUnmodelledEntity>();
            u->setKind(AcDbUnmodelledEntity::kindClass(builtIn, kx::FromUtf8(type)));
            z = u;
        } else if (AcRxClass* cls = ModuleClassFor(type); cls && (z = AcDbEntity::cast(cls->create()))) {
            in.Adopt(z);
            in.Note(kKeptWholeNote);
        } else {
            auto* zombie = in.Make<AcDbZombieEntity>();
            auto named = classes_.find(type);
            zombie->setOriginalNames(named == classes_.end() ? L"" : named->second.first, st_.Text(type),
                                     named == classes_.end() ? L"" : named->second.second);
            z = zombie;
        }
        // Every subclass marker as it came, those with no groups under them
        // too; the common writer puts the AcDbEntity one.
        std::size_t marker = 0;
        auto markersUpTo = [&](std::size_t last) {
            for (; marker < last; ++marker) {
                const std::size_t s = marker + 1;
                if (in.subclassMarker(s) == 100 && in.subclassName(s) != "AcDbEntity")
                    in.foreign.push_back({100, DecodeUtf8(in.subclassName(s), st_.decoder)});
            }
        };
        for (std::size_t i = 0; i < in.size(); ++i) {
            markersUpTo(in.subclassIndex(i));
            AppendTag(in.foreign, in[i], st_.decoder);
        }
        markersUpTo(in.subclassCount() - 1);
        in.KeepEmbedded();
        if (in.group.size() > 1) {
            for (const Tag& t : in.xdata)
                AppendTag(in.foreign, t, st_.decoder);
            in.xdata = {};
            in.foreign.push_back({ObjectIn::kRecordsFollow, ""});
            for (std::size_t k = 1; k < in.group.size(); ++k) {
                in.foreign.push_back({0, typeText(in.group[k].type)});
                for (const Tag& t : in.group[k].tags) {
                    AppendTag(in.foreign, t, st_.decoder);
                    if (t.code == 5 && !Trim(t.value).empty())
                        if (std::uint64_t h = 0; TryHandle(t, h))
                            st_.maxHandle = std::max(st_.maxHandle, h);
                }
            }
        }
        return in.Release(z);
    }

    AcDbEntity* revive(AcDbEntity* ent, const resbuf* xdata, ObjectIn& in) {
        for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
            if (rb->restype != 1001 || !rb->resval.rstring)
                continue;
            auto it = revivers().find(rb->resval.rstring);
            if (it == revivers().end())
                continue;
            AcDbEntity* other = it->second(*ent, xdata);
            if (!other || other == ent)
                continue;
            if (!other->isKindOf(ent->isA())) {
                // Another kind (a model member some program drew as a line):
                // what was kept of the read kind's own record, and what was
                // to be done to it once added, has no place in the new one.
                in.foreign = CommonGroupsOnly(in.foreign);
                st_.DropLater();
            }
            other->setPropertiesFrom(ent, false);
            delete ent;
            return other;
        }
        return ent;
    }

    // Reactors and the extension dictionary, once every object exists.
    void finishAdded(AcDbObject* obj, const ObjectIn& in) {
        if (in.xdictionary)
            st_.xdictOwners.emplace_back(obj->objectId(), in.xdictionary);
        later(obj->objectId(), in);
    }

    void later(AcDbObjectId id, const ObjectIn& in) {
        if (in.reactors.empty())
            return;
        st_.laterReactors.emplace_back(id, in.reactors);
    }

    // While entities are read ahead: lets the readers finish before a table
    // they look in changes.
    std::function<void()> beforeTableChange_;

    void request(AcDbObject* obj, std::uint64_t handle) { st_.RequestHandle(obj, handle); }
    void renameTo(AcDbObjectId id, std::uint64_t handle) { st_.MoveToHandle(id, handle); }

    AcDbObjectId ensureSpace(bool paper) {
        WriteOpen<AcDbBlockTable> table(st_.db.blockTableId());
        auto* btr = new AcDbBlockTableRecord();
        kx::SetRecordNameUnchecked(btr, paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE);
        AcDbObjectId id;
        if (!table || table->add(id, btr) != Acad::eOk) {
            delete btr;
            return id;
        }
        btr->close();
        return id;
    }

    void addSection(std::unique_ptr<RawSection> sec) {
        AcDbObjectId id;
        if (st_.db.addAcDbObject(id, sec.get()) == Acad::eOk) {
            sec.release()->close();
        }
    }

    // Places the objects of the OBJECTS section: the root dictionary is the
    // database's own, entries go into their dictionaries, extension
    // dictionaries onto their owners (entities, records, tables, objects),
    // the rest into the database by itself.
    void linkObjects() {
        if (objects_.empty())
            return;
        std::vector<std::size_t> queue;
        // The root is the first dictionary (the host writes it first).
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (AcDbDictionary::cast(objects_[i].obj.get())) {
                adopt(st_.db.namedObjectsDictionaryId(), i);
                queue.push_back(i);
                break;
            }
        }
        for (auto& [ownerId, xdictHandle] : st_.xdictOwners)
            attachExtensionDictionary(ownerId, xdictHandle, queue);
        drain(queue);
        // Objects in no dictionary: owners before the extension dictionaries
        // they own, which are attached as their owners are placed.
        std::unordered_set<std::uint64_t> ownedXdicts;
        for (const PendingObject& p : objects_)
            if (!p.placed && p.xdictionary)
                ownedXdicts.insert(p.xdictionary);
        // By handle, the order the writer writes them in: a dictionary that
        // lists an object another one holds claims it the same way when the
        // file written is read again.
        std::vector<std::size_t> order(objects_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            const std::uint64_t ha = objects_[a].handle ? objects_[a].handle : UINT64_MAX;
            const std::uint64_t hb = objects_[b].handle ? objects_[b].handle : UINT64_MAX;
            return ha < hb;
        });
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i : order) {
                PendingObject& p = objects_[i];
                if (p.placed || (pass == 0 && p.handle && ownedXdicts.count(p.handle)))
                    continue;
                place(i, queue);
                drain(queue);
            }
        }
        for (auto& [id, index] : placedIds_) {
            PendingObject& p = objects_[index];
            if (!p.xdata && p.reactors.empty() && !(p.owner && p.ownerPending))
                continue;
            WriteOpen<AcDbObject> obj(id);
            if (!obj)
                continue;
            if (p.ownerPending) {
                // Set now: the owner may have been placed after the object.
                const AcDbObjectId owner = st_.IdOf(p.owner);
                if (!owner.isNull())
                    obj->setOwnerId(owner);
            }
            st_.SetXdata(obj.p, p.xdata.get());
            for (std::uint64_t h : p.reactors) {
                const AcDbObjectId r = st_.IdOf(h);
                if (!r.isNull())
                    obj->addPersistentReactor(r);
            }
        }
        for (auto& [id, handles] : st_.laterReactors) {
            WriteOpen<AcDbObject> obj(id);
            if (!obj)
                continue;
            for (std::uint64_t h : handles) {
                const AcDbObjectId r = st_.IdOf(h);
                if (!r.isNull())
                    obj->addPersistentReactor(r);
            }
        }
    }

    // The pending dictionary of this handle becomes the owner's extension
    // dictionary, its entries to be placed through the queue.
    void attachExtensionDictionary(AcDbObjectId ownerId, std::uint64_t handle,
                                   std::vector<std::size_t>& queue) {
        auto it = pendingByHandle_.find(handle);
        if (it == pendingByHandle_.end() || objects_[it->second].placed ||
            !AcDbDictionary::cast(objects_[it->second].obj.get()))
            return;
        AcDbObjectId xdict;
        {
            WriteOpen<AcDbObject> owner(ownerId);
            if (!owner || owner->createExtensionDictionary() != Acad::eOk)
                return;
            xdict = owner->extensionDictionary();
        }
        adopt(xdict, it->second);
        queue.push_back(it->second);
    }

    // Places the entries of the dictionaries in the queue, and what they own.
    void drain(std::vector<std::size_t>& queue) {
        for (std::size_t q = 0; q < queue.size(); ++q) {
            PendingObject& d = objects_[queue[q]];
            const AcDbObjectId dictId = st_.IdOf(d.handle);
            kx::DxfTags dangling;
            for (auto& [name, handle, code] : d.entries) {
                // An entry for an object that is not in the section, or
                // already in another dictionary, or one the dictionary
                // cannot hold (no name, a name it has): kept as it was read.
                auto keep = [&, &name = name, handle = handle, code = code] {
                    dangling.push_back(
                        {ObjectIn::kNote, std::string(kDanglingEntryNote) + std::to_string(code) + " " +
                                              AcDbHandle(handle).narrowText() + " " + kx::ToUtf8(name)});
                    // The handle stays the entry's: nothing made here may take it.
                    st_.maxHandle = std::max(st_.maxHandle, handle);
                };
                auto it = pendingByHandle_.find(handle);
                WriteOpen<AcDbDictionary> dict(dictId);
                if (!dict)
                    break;
                if (it == pendingByHandle_.end() || objects_[it->second].placed || name.empty() ||
                    dict->has(name.c_str())) {
                    keep();
                    continue;
                }
                PendingObject& e = objects_[it->second];
                request(e.obj.get(), e.handle);
                AcDbObjectId id;
                AcDbObject* obj = e.obj.get();
                if (dict->setAt(name.c_str(), obj, id) != Acad::eOk) {
                    keep();
                    continue;
                }
                e.obj.release();
                e.placed = true;
                placedIds_.emplace_back(id, it->second);
                if (AcDbDictionary::cast(obj))
                    queue.push_back(it->second);
                if (e.xdictionary)
                    attachExtensionDictionary(id, e.xdictionary, queue);
            }
            if (!dangling.empty()) {
                WriteOpen<AcDbObject> dict(dictId);
                if (dict) {
                    // Written after the entries the database holds, in the order read.
                    kx::DxfTags tags = dict->foreignDxfTags();
                    tags.insert(tags.end(), dangling.begin(), dangling.end());
                    dict->setForeignDxfTags(std::move(tags));
                }
            }
        }
        queue.clear();
    }

    // An object in no dictionary, into the database by itself.
    void place(std::size_t i, std::vector<std::size_t>& queue) {
        PendingObject& p = objects_[i];
        request(p.obj.get(), p.handle);
        AcDbObjectId id;
        Acad::ErrorStatus es = st_.db.addAcDbObject(id, p.obj.get());
        if (es == Acad::eHandleInUse) {
            kx::SetRequestedHandle(p.obj.get(), AcDbHandle());
            es = st_.db.addAcDbObject(id, p.obj.get());
        }
        if (es != Acad::eOk)
            throw DxfError(p.line, "无法把对象加入图形数据库");
        AcDbObject* obj = p.obj.release();
        p.placed = true;
        p.ownerPending = p.owner != 0;
        obj->close();
        placedIds_.emplace_back(id, i);
        if (AcDbDictionary::cast(obj))
            queue.push_back(i);
        if (p.xdictionary)
            attachExtensionDictionary(id, p.xdictionary, queue);
    }

    // A dictionary read from the file becomes an existing one of the database.
    void adopt(AcDbObjectId target, std::size_t index) {
        PendingObject& p = objects_[index];
        auto* from = AcDbDictionary::cast(p.obj.get());
        {
            WriteOpen<AcDbDictionary> to(target);
            if (!to)
                return;
            to->setTreatElementsAsHard(from->isTreatElementsAsHard());
            to->setMergeStyle(from->mergeStyle());
            to->setForeignDxfTags(from->foreignDxfTags());
        }
        if (p.handle)
            renameTo(target, p.handle);
        p.handle = target.handle().value();
        p.placed = true;
        p.obj.reset();
        placedIds_.emplace_back(target, index);
    }

    // A block that holds a reference to itself, directly or through others,
    // would make every explode and extents endless: such a file is refused.
    void checkBlockCycles();

    // What every drawing has, added where the file lacks it (files of R12 and
    // of other programs), as the host does when it reads such a file: model
    // and paper space, layer "0", the three basic linetypes, the standard
    // text and dimension styles and the host's application. Layers read as
    // locked are locked only now, so that reading could finish their entities.
    void completeDrawing() {
        if (st_.db.modelSpaceId().isNull())
            ensureSpace(false);
        if (st_.db.paperSpaceId().isNull())
            ensureSpace(true);
        st_.Layer("0");
        st_.Linetype("ByBlock");
        st_.Linetype("ByLayer");
        st_.Linetype("Continuous");
        st_.TextStyle("Standard");
        st_.DimStyle("Standard");
        st_.EnsureRegApp(L"ACAD");
        for (AcDbObjectId id : st_.lockedLayers) {
            WriteOpen<AcDbLayerTableRecord> layer(id);
            if (layer)
                layer->setIsLocked(true);
        }
    }

    // Every object given a handle while reading gets one above the file's.
    void renumber() {
        AcDbObjectIdArray ids;
        kx::AllObjectIds(&st_.db, ids);
        std::uint64_t top = 0;
        std::vector<AcDbObjectId> temporaries;
        for (int i = 0; i < ids.length(); ++i) {
            const std::uint64_t h = ids[i].handle().value();
            if (st_.IsTemporary(h))
                temporaries.push_back(ids[i]);
            else
                top = std::max(top, h);
        }
        // Handles kept inside raw records count too.
        top = std::max(top, st_.maxHandle);
        std::uint64_t next = top;
        for (AcDbObjectId id : temporaries) {
            // A file whose handles reach the very top: the free handles from 1 up.
            if (next == UINT64_MAX)
                next = 0;
            do
                ++next;
            while (!st_.IdOf(next).isNull() && !st_.IsTemporary(next));
            if (!st_.IdOf(next).isNull()) // another temporary in the way: swap it out
                kx::ChangeHandle(st_.IdOf(next), AcDbHandle(st_.NewTemporary()));
            kx::ChangeHandle(id, AcDbHandle(next));
            top = std::max(top, next);
        }
        // The file's own seed stands when it is higher, so that a file read
        // and written again names the same seed.
        std::uint64_t seed = top == UINT64_MAX ? top : top + 1;
        if (const kx::DxfTags* hs = st_.db.headerVariables().get(L"$HANDSEED"); hs && !hs->empty()) {
            std::uint64_t v = 0;
            const std::string& text = hs->front().value;
            if (std::from_chars(text.data(), text.data() + text.size(), v, 16).ec == std::errc() && v > seed)
                seed = v;
        }
        st_.db.setHandseed(AcDbHandle(seed));
    }

    ReadState& st_;
    RawTags classTags_;
    // DXF name -> class and application names, from the CLASSES section.
    std::unordered_map<std::string, std::pair<std::wstring, std::wstring>> classes_;
    std::string tableName_;
    AcDbObjectId tableId_;
    std::unique_ptr<RawSection> unknownTable_;
    std::unique_ptr<WriteOpen<AcDbBlockTableRecord>> block_;
    WriteOpen<AcDbBlockTableRecord>* model_ = nullptr;
    WriteOpen<AcDbBlockTableRecord>* paper_ = nullptr;
    std::uint32_t blockLine_ = 0;
    int blockDepth_ = 0;
    std::vector<PendingObject> objects_;
    std::unordered_map<std::uint64_t, std::size_t> pendingByHandle_;
    std::vector<std::pair<AcDbObjectId, std::size_t>> placedIds_;
    std::unordered_map<AcDbStub*, std::uint32_t> insertLines_;
    AcDbObjectId modelSpace_, paperSpace_;
};

void Builder::checkBlockCycles() {
    const AcDbBlockTable* table = AcDbBlockTable::cast(kx::PeekObject(st_.db.blockTableId()));
    if (!table)
        return;
    // Edges: block -> blocks its references name.
    std::unordered_map<AcDbStub*, std::vector<std::pair<AcDbObjectId, AcDbObjectId>>> refs;
    for (AcDbObjectId btrId : table->recordIds()) {
        const auto* btr = AcDbBlockTableRecord::cast(kx::PeekObject(btrId));
        if (!btr)
            continue;
        for (AcDbObjectId e : btr->entityIds()) {
            const AcDbObject* obj = kx::PeekObject(e);
            const AcDbObjectId target = obj ? BlockOfReference(*obj) : AcDbObjectId();
            if (!target.isNull())
                refs[btrId.stub()].emplace_back(target, e);
        }
    }
    std::unordered_map<AcDbStub*, int> state; // 1 on the path, 2 done
    std::function<void(AcDbObjectId)> visit = [&](AcDbObjectId b) {
        state[b.stub()] = 1;
        for (auto& [target, via] : refs[b.stub()]) {
            const int s = state[target.stub()];
            if (s == 1) {
                const auto* rec = AcDbSymbolTableRecord::cast(kx::PeekObject(target));
                // A reference the file gave no handle is named by its line only.
                const std::string which = st_.IsTemporary(via.handle().value())
                                              ? std::string("INSERT")
                                              : "句柄为 " + via.handle().narrowText() + " 的 INSERT";
                throw DxfError(insertLines_[via.stub()], "块 " + kx::ToUtf8(rec ? rec->name() : L"?") +
                                                             " 包含对自身的引用（" + which + "）");
            }
            if (s == 0)
                visit(target);
        }
        state[b.stub()] = 2;
    };
    for (AcDbObjectId btrId : table->recordIds())
        if (state[btrId.stub()] == 0)
            visit(btrId);
}

} // namespace

// The interface -------------------------------------------------------------

void SetReaderThreads(unsigned count, std::size_t pieceBytes) {
    gReaderThreads = count;
    gReaderPieceBytes = pieceBytes;
}

std::size_t ReadAheadPieces() {
    return gAheadPieces;
}

void RegisterEntityReviver(const std::wstring& appName, EntityReviver fn) {
    revivers()[appName] = fn;
}
void UnregisterEntityReviver(const std::wstring& appName) {
    revivers().erase(appName);
}

namespace {
// A file mapped for reading; the pages read are given back as the reader
// goes, so a large drawing does not hold its whole file and its database at once.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
            return;
        size_ = static_cast<std::size_t>(st.st_size);
        ok_ = true;
        if (size_ == 0)
            return;
        void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
        if (p == MAP_FAILED) {
            ok_ = false;
            return;
        }
        data_ = static_cast<const char*>(p);
        ::madvise(p, size_, MADV_SEQUENTIAL);
    }
    ~MappedFile() {
        if (data_)
            ::munmap(const_cast<char*>(data_), size_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool ok() const { return ok_; }
    std::string_view bytes() const { return {data_ ? data_ : "", size_}; }

    // Gives back the whole pages in [from, upTo).
    static void release(void* ctx, std::size_t from, std::size_t upTo) {
        auto* self = static_cast<MappedFile*>(ctx);
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t begin = (from + page - 1) / page * page;
        const std::size_t end = std::min(upTo, self->size_) / page * page;
        if (begin < end)
            ::madvise(const_cast<char*>(self->data_) + begin, end - begin, MADV_DONTNEED);
    }

private:
    int fd_ = -1;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool ok_ = false;
};
} // namespace

Acad::ErrorStatus ReadDxfInto(std::string_view bytes, AcDbDatabase& db, std::wstring& message,
                              TagReader::ReleaseFn release, void* releaseCtx) {
    if (bytes.empty()) {
        message = L"文件是空的";
        return Acad::eDxfReadAborted;
    }
    if (IsDwg(bytes)) {
        message = L"这是 DWG 图形，此处不能读取：请在 CAD 程序中将它另存为 DXF 后再打开";
        return Acad::eDxfReadAborted;
    }
    if (IsBinaryDxf(bytes)) {
        message = L"这是二进制 DXF 文件，此处不能读取：请将图形另存为 ASCII DXF";
        return Acad::eDxfReadAborted;
    }
    gAheadPieces = 0;
    try {
        ReadState st(db);
        // Handles the database gives while reading stay out of the file's way.
        AcDbObjectIdArray existing;
        kx::AllObjectIds(&db, existing);
        db.setHandseed(AcDbHandle(kTempHandles + existing.length() + 1));
        for (int i = 0; i < existing.length(); ++i)
            kx::ChangeHandle(existing[i], AcDbHandle(kTempHandles + 1 + i));
        Builder b(st);
        TagReader r(bytes);
        r.SetRelease(release, releaseCtx);
        WalkSections(r, b);
        b.finish();
        return Acad::eOk;
    } catch (const DxfError& e) {
        message = kx::FromUtf8(e.what()); // quoted bytes of the file that are no UTF-8 show as U+FFFD
    } catch (const std::bad_alloc&) {
        message = L"内存不足，无法读取图形";
    }
    return Acad::eDxfReadAborted;
}

namespace {
// The database's readDwgFile, dxfIn, save and saveAs come here.
Acad::ErrorStatus readHandler(AcDbDatabase& db, const std::wstring& path, std::wstring& message) {
    gAheadPieces = 0;
    MappedFile file(kx::PathFromText(path));
    if (!file.ok()) {
        message = path + L"：无法读取";
        return Acad::eFileNotFound;
    }
    std::wstring why;
    if (IsDwg(file.bytes())) {
        std::string converted;
        Acad::ErrorStatus es = ConvertDwg(kx::PathFromText(path), file.bytes().substr(0, 6), converted, why);
        if (es == Acad::eOk)
            es = ReadDxfInto(converted, db, why, nullptr, nullptr);
        if (es != Acad::eOk)
            message = path + L"：" + why;
        return es;
    }
    const Acad::ErrorStatus es = ReadDxfInto(file.bytes(), db, why, &MappedFile::release, &file);
    if (es != Acad::eOk)
        message = path + L"：" + why;
    return es;
}

Acad::ErrorStatus writeHandler(AcDbDatabase& db, const std::wstring& path, AcDb::AcDbDwgVersion,
                               std::wstring& message) {
    return WriteDxf(db, kx::PathFromText(path), message);
}

const bool kHandlerRegistered = [] {
    kx::SetDrawingFileHandler({readHandler, writeHandler});
    return true;
}();

Acad::ErrorStatus readNew(std::string_view bytes, const std::wstring& name, AcDbDatabase*& out,
                          std::wstring& message, MappedFile* file) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    const Acad::ErrorStatus es =
        ReadDxfInto(bytes, *db, message, file ? &MappedFile::release : nullptr, file);
    if (es != Acad::eOk)
        return es;
    db->setFilename(name);
    out = db.release();
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus ReadDxfBytes(std::string_view bytes, const std::wstring& name, AcDbDatabase*& out,
                               std::wstring& message) {
    return readNew(bytes, name, out, message, nullptr);
}

Acad::ErrorStatus ReadDxf(const std::filesystem::path& path, AcDbDatabase*& out, std::wstring& message) {
    gAheadPieces = 0;
    MappedFile file(path);
    if (!file.ok()) {
        std::error_code ec;
        message = std::filesystem::exists(path, ec) ? L"无法读取该文件" : L"文件不存在";
        return Acad::eFileNotFound;
    }
    AcDbDatabase* db = nullptr;
    const Acad::ErrorStatus es = readNew(file.bytes(), kx::PathText(path), db, message, &file);
    if (es == Acad::eOk) {
        db->setFilename(kx::PathText(path));
        out = db;
    }
    return es;
}

} // namespace kx::dxf
