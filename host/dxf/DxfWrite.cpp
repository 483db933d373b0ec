// Writing a database as DXF AC1032 (R2018) in UTF-8: header, classes,
// tables, blocks, entities, objects, and the sections kept whole, into a
// temporary file that replaces the target once it is complete.

#include "base/PathText.h"
#include "base/Utf.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockBegin.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimension.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "db/AcDbSpline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/AcDbUnmodelledEntity.h"
#include "db/AcDbZombieEntity.h"
#include "dxf/DxfUnmodelled.h"
#include "dxf/DxfFile.h"
#include "dxf/DxfFollowers.h"
#include "dxf/DxfHeader.h"
#include "dxf/DxfRawObjects.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfText.h"
#include "dxf/DxfWriteState.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace kx::dxf {

// WriteState --------------------------------------------------------------------

std::uint64_t WriteState::HandleOf(const AcDbObject& obj) {
    const std::uint64_t h = obj.handle().value();
    return h ? h : NewHandle();
}

std::uint64_t WriteState::OwnerHandleOf(const AcDbObject& obj) const {
    // An entity of a block names the block being written; a vertex or an
    // attribute names its polyline or reference.
    if (AcDbEntity::cast(&obj) && blockOwner &&
        (obj.ownerId().isNull() || AcDbBlockTableRecord::cast(kx::PeekObject(obj.ownerId()))))
        return blockOwner;
    if (obj.objectId() == db.namedObjectsDictionaryId() || AcDbSymbolTable::cast(&obj))
        return 0;
    return dxf::HandleOf(obj.ownerId());
}

std::wstring WriteState::NameOf(AcDbObjectId id) const {
    return NameRefOf(id);
}

const std::wstring& WriteState::NameRefOf(AcDbObjectId id) const {
    static const std::wstring none;
    const auto* rec = AcDbSymbolTableRecord::cast(kx::PeekObject(id));
    return rec ? rec->name() : none;
}

std::uint64_t WriteState::LayoutHandleOf(const AcDbBlockTableRecord& btr) const {
    if (btr.objectId() == modelSpace)
        return modelLayout;
    if (btr.objectId() == paperSpace)
        return paperLayout;
    return 0;
}

void WriteState::WriteEntityCommon(const AcDbEntity& e, ObjectOut& out) {
    out.Sub("AcDbEntity");
    if (inPaperSpace)
        w.Int(67, 1);
    const std::wstring& layer = NameRefOf(e.layerId());
    w.Str(8, layer.empty() ? std::wstring_view(L"0") : std::wstring_view(layer));
    if (!e.linetypeId().isNull() && e.linetypeId() != byLayer) {
        const std::wstring& lt = NameRefOf(e.linetypeId());
        if (!lt.empty())
            w.Str(6, std::wstring_view(lt));
    }
    const AcCmColor c = e.color();
    if (c.isByBlock()) {
        w.Int(62, 0);
    } else if (c.isByColor()) {
        int index = 0;
        if (ColorIndexOf(out, c, index))
            w.Int(62, index);
        w.Int(420, (c.red() << 16) | (c.green() << 8) | c.blue());
    } else if (c.isByACI()) {
        w.Int(62, c.colorIndex());
    }
    if (e.lineWeight() != AcDb::kLnWtByLayer)
        w.Int(370, e.lineWeight());
    if (e.linetypeScale() != 1.0)
        w.Dbl(48, e.linetypeScale());
    if (e.visibility() == AcDb::kInvisible)
        w.Int(60, 1);
}

namespace {
bool KeptWhole(const AcDbEntity& e) {
    for (const kx::DxfTag& t : e.foreignDxfTags())
        if (t.code == ObjectIn::kNote && t.value == kKeptWholeNote)
            return true;
    return false;
}
} // namespace

void WriteState::WriteEntity(const AcDbEntity& e) {
    if (const auto* z = AcDbZombieEntity::cast(&e)) {
        // Its groups are all among the kept ones.
        const std::wstring& name = z->originalDxfName();
        ObjectOut out(*this, e, name.empty() ? std::string("ACAD_PROXY_ENTITY") : kx::ToUtf8(name));
        return;
    }
    if (const auto* u = AcDbUnmodelledEntity::cast(&e)) {
        ObjectOut out(*this, e, kx::ToUtf8(u->dxfName()));
        return;
    }
    if (KeptWhole(e)) {
        // An object of a module's class, read with all its groups.
        ObjectOut out(*this, e, kx::ToUtf8(e.isA()->dxfName()));
        return;
    }
    const EntityCodec* codec = FindEntityCodec(e.isA());
    if (!codec)
        return; // an entity kind no file can hold (the block markers)
    ObjectOut out(*this, e, codec->dxfName);
    codec->write(e, out);
}

void WriteState::WriteSeqEnd(const AcDbEntity* seqEnd, const AcDbEntity& owner) {
    if (seqEnd) {
        ObjectOut out(*this, *seqEnd, "SEQEND");
        return;
    }
    w.Str(0, "SEQEND");
    const std::uint64_t kept = KeptSeqEndHandle(owner);
    w.Hex(5, kept ? kept : NewHandle());
    w.Hex(330, HandleOf(owner));
    w.Str(100, "AcDbEntity");
    if (inPaperSpace)
        w.Int(67, 1);
    const std::wstring& layer = NameRefOf(owner.layerId());
    w.Str(8, layer.empty() ? std::wstring_view(L"0") : std::wstring_view(layer));
}

void WriteState::WriteObject(const AcDbObject& obj) {
    if (const auto* raw = RawObject::cast(&obj)) {
        ObjectOut out(*this, obj, raw->raw.type);
        raw->raw.tags.WriteTo(w);
        return;
    }
    if (const ObjectCodec* codec = FindObjectCodec(obj.isA())) {
        ObjectOut out(*this, obj, codec->dxfName, std::string_view(codec->dxfName) == "DIMSTYLE" ? 105 : 5);
        codec->write(obj, out);
        return;
    }
    // A kind of object of the suite's own that DXF has no name for: its
    // class name keeps it apart from the host's kinds.
    const std::wstring name = obj.isA()->dxfName()[0] ? obj.isA()->dxfName() : obj.isA()->name();
    ObjectOut out(*this, obj, kx::ToUtf8(name));
}

// The writer ----------------------------------------------------------------

namespace {
std::atomic<unsigned> gWriterThreads{0};

template <class T>
const T* peek(AcDbObjectId id) {
    return T::cast(kx::PeekObject(id));
}

unsigned writerThreads() {
    const unsigned asked = gWriterThreads.load();
    return std::min(asked ? asked : 8u, std::thread::hardware_concurrency());
}

// job(k) for k from 0 to count - 1, on up to `threads` threads, this one
// among them; the first error a job throws is thrown here once all are done.
template <class Job>
void onThreads(std::size_t count, unsigned threads, const Job& job) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr error;
    std::atomic_flag failed;
    auto work = [&] {
        try {
            for (std::size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1))
                job(k);
        } catch (...) {
            if (!failed.test_and_set())
                error = std::current_exception();
            next.store(count); // the others stop after the job they have
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (std::size_t t = 1; t < std::min<std::size_t>(threads, count); ++t)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: this thread does what they do not.
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    if (error)
        std::rethrow_exception(error);
}

class Writer {
public:
    Writer(const AcDbDatabase& db, TagWriter& w, std::uint64_t seed) : st_(db, w, seed), db_(db), w_(w) {}

    void run() {
        // The version read, and before R2007 the drawing's code page.
        version_ = OutputVersion(db_.headerVariables());
        const std::string page = OutputCodePage(db_.headerVariables(), version_);
        if (!page.empty() && (encoder_.SetCodePage(page) || encoder_.SetCodePage("ANSI_1252")))
            w_.SetEncoder(&encoder_);
        collect();
        section("HEADER");
        // Every handle the writer gives is taken before the header is written
        // or counted in `fallbacks_`, so the seed is exact and a file read and
        // written again comes out the same.
        WriteHeader(db_.headerVariables(), version_, st_.PeekNextHandle() + fallbacks_, w_);
        endsec();
        section("CLASSES");
        const RawSection* classes = sectionNamed("CLASSES");
        if (classes)
            classes->raw.tags.WriteTo(w_);
        classEntries(classes);
        endsec();
        tables();
        blocks();
        section("ENTITIES");
        entitiesOf(db_.modelSpaceId(), false);
        entitiesOf(db_.paperSpaceId(), true);
        endsec();
        objects();
        for (const RawSection* s : sections_) {
            if (s->raw.type == "CLASSES" || s->raw.type == "TABLES")
                continue;
            section(s->raw.type.c_str());
            s->raw.tags.WriteTo(w_);
            endsec();
        }
        w_.Str(0, "EOF");
    }

private:
    void section(const char* name) {
        w_.Str(0, "SECTION");
        w_.Str(2, name);
    }
    void endsec() { w_.Str(0, "ENDSEC"); }

    // Entity kinds that readers know only from a CLASSES entry: one made in
    // the database (not read with the file's own entry) gets it here.
    struct ClassEntry {
        const char* dxfName;
        const char* className;
        AcRxClass* (*cls)();
    };
    static constexpr ClassEntry kClassEntries[] = {
        {"ARC_DIMENSION", "AcDbArcDimension", &AcDbArcDimension::desc},
        {"LARGE_RADIAL_DIMENSION", "AcDbRadialDimensionLarge", &AcDbRadialDimensionLarge::desc},
    };

    void classEntries(const RawSection* classes) {
        for (std::size_t k = 0; k < std::size(kClassEntries); ++k) {
            const ClassEntry& c = kClassEntries[k];
            if (classCount_[k] == 0)
                continue;
            bool listed = false;
            if (classes)
                for (const RawTags::Item& t : classes->raw.tags)
                    listed = listed || (t.code == 1 && Trim(t.value) == c.dxfName);
            if (listed)
                continue;
            w_.Str(0, "CLASS");
            w_.Str(1, c.dxfName);
            w_.Str(2, c.className);
            w_.Str(3, "ObjectDBX Classes");
            w_.Int(90, 1025);
            w_.Int(91, classCount_[k]);
            w_.Int(280, 0);
            w_.Int(281, 1);
        }
    }

    static void countClass(const AcDbObject* obj, std::int64_t (&counts)[std::size(kClassEntries)]) {
        for (std::size_t k = 0; k < std::size(kClassEntries); ++k)
            if (obj->isA() == kClassEntries[k].cls())
                ++counts[k];
    }

    const RawSection* sectionNamed(std::string_view name) const {
        for (const RawSection* s : sections_)
            if (s->raw.type == name)
                return s;
        return nullptr;
    }

    // The kept sections and the objects of the OBJECTS section, the first
    // handle of the writer's, and how many it gives to markers the database
    // lacks. Each pass over all objects is made in chunks on several threads
    // (they only read), whose results are joined in order.
    void collect() {
        AcDbObjectIdArray ids;
        kx::AllObjectIds(&db_, ids);
        constexpr std::size_t kChunk = 16384;
        const std::size_t total = static_cast<std::size_t>(std::max(0, ids.length()));
        struct Found {
            // The writer's handles follow those the file holds: the objects but
            // the kept sections (which are no objects of the file).
            std::uint64_t next = 1;
            std::vector<const RawSection*> sections;
            std::vector<const AcDbObject*> objects;
            std::int64_t classes[std::size(kClassEntries)] = {};
        };
        std::vector<Found> found((total + kChunk - 1) / kChunk);
        onThreads(found.size(), writerThreads(), [&](std::size_t k) {
            Found& f = found[k];
            for (std::size_t i = k * kChunk; i < std::min(total, (k + 1) * kChunk); ++i) {
                const AcDbObjectId id = ids[static_cast<int>(i)];
                const AcDbObject* obj = kx::PeekObject(id);
                if (!obj)
                    continue;
                const auto* s = RawSection::cast(obj);
                if (!s)
                    f.next = std::max(f.next, id.handle().value() + 1);
                if (obj->isErased())
                    continue;
                if (s) {
                    f.sections.push_back(s);
                    continue;
                }
                if (AcDbEntity::cast(obj)) {
                    countClass(obj, f.classes);
                    continue;
                }
                if (AcDbSymbolTable::cast(obj) || AcDbSymbolTableRecord::cast(obj))
                    continue;
                if (id == db_.namedObjectsDictionaryId())
                    continue;
                f.objects.push_back(obj);
            }
        });
        std::uint64_t next = 1;
        for (const Found& f : found) {
            next = std::max(next, f.next);
            sections_.insert(sections_.end(), f.sections.begin(), f.sections.end());
            objects_.insert(objects_.end(), f.objects.begin(), f.objects.end());
            for (std::size_t c = 0; c < std::size(kClassEntries); ++c)
                classCount_[c] += f.classes[c];
        }
        // And the seed a drawing was read with, which covers handles inside kept records.
        if (const kx::DxfTags* seed = db_.headerVariables().get(L"$HANDSEED"); seed && !seed->empty()) {
            std::uint64_t v = 0;
            const std::string& text = seed->front().value;
            if (std::from_chars(text.data(), text.data() + text.size(), v, 16).ec == std::errc())
                next = std::max(next, v);
        }
        st_.SetNextHandle(next);
        if (const auto* nod = peek<AcDbDictionary>(db_.namedObjectsDictionaryId())) {
            // In the order they are written.
            if (!nod->has(L"ACAD_GROUP"))
                st_.groupDict = st_.NewHandle();
            if (!nod->has(L"ACAD_LAYOUT")) {
                st_.layoutDict = st_.NewHandle();
                st_.modelLayout = st_.NewHandle();
                st_.paperLayout = st_.NewHandle();
            }
        }
        // Markers the database lacks get handles of the writer's.
        std::vector<std::span<const AcDbObjectId>> chunks;
        const auto* blocks = peek<AcDbBlockTable>(db_.blockTableId());
        for (AcDbObjectId id : blocks ? blocks->recordIds() : std::vector<AcDbObjectId>()) {
            auto* btr = const_cast<AcDbBlockTableRecord*>(peek<AcDbBlockTableRecord>(id));
            if (!btr || btr->isErased())
                continue;
            AcDbBlockBegin* begin = nullptr;
            AcDbBlockEnd* end = nullptr;
            if (btr->openBlockBegin(begin, AcDb::kForRead) == Acad::eOk)
                begin->close();
            else
                ++fallbacks_;
            if (btr->openBlockEnd(end, AcDb::kForRead) == Acad::eOk)
                end->close();
            else
                ++fallbacks_;
            const std::span<const AcDbObjectId> entities(btr->entityIds());
            for (std::size_t at = 0; at < entities.size(); at += kChunk)
                chunks.push_back(entities.subspan(at, std::min(kChunk, entities.size() - at)));
        }
        std::vector<std::uint64_t> missing(chunks.size());
        onThreads(chunks.size(), writerThreads(), [&](std::size_t k) {
            for (AcDbObjectId e : chunks[k])
                missing[k] += MarkersMissing(kx::PeekObject(e));
        });
        for (std::uint64_t m : missing)
            fallbacks_ += m;
    }

    struct TableInfo {
        const char* name;
        AcDbObjectId id;
    };

    void tables() {
        section("TABLES");
        const TableInfo order[] = {
            {"VPORT", db_.viewportTableId()},     {"LTYPE", db_.linetypeTableId()},
            {"LAYER", db_.layerTableId()},        {"STYLE", db_.textStyleTableId()},
            {"VIEW", db_.viewTableId()},          {"UCS", db_.UCSTableId()},
            {"APPID", db_.regAppTableId()},       {"DIMSTYLE", db_.dimStyleTableId()},
            {"BLOCK_RECORD", db_.blockTableId()},
        };
        for (const TableInfo& t : order)
            table(t);
        // Tables of kinds this database has no place for, as they were read.
        for (const RawSection* s : sections_)
            if (s->raw.type == "TABLES")
                s->raw.tags.WriteTo(w_);
        endsec();
    }

    void table(const TableInfo& t) {
        const auto* table = peek<AcDbSymbolTable>(t.id);
        if (!table)
            return;
        std::vector<const AcDbObject*> records;
        for (AcDbObjectId id : table->recordIds())
            if (const AcDbObject* r = kx::PeekObject(id); r && !r->isErased())
                records.push_back(r);
        {
            ObjectOut out(st_, *table, "TABLE", 5, t.name);
            out.Sub("AcDbSymbolTable");
            w_.Int(70, static_cast<std::int64_t>(records.size()));
            if (std::string_view(t.name) == "DIMSTYLE") {
                out.Sub("AcDbDimStyleTable");
                w_.Int(71, static_cast<std::int64_t>(records.size()));
            }
        }
        for (const AcDbObject* r : records)
            st_.WriteObject(*r);
        w_.Str(0, "ENDTAB");
    }

    // The blocks in pieces of whole blocks, formatted as the entities of a space are.
    void blocks() {
        section("BLOCKS");
        std::vector<const AcDbBlockTableRecord*> live;
        if (const auto* table = peek<AcDbBlockTable>(db_.blockTableId())) {
            for (AcDbObjectId id : table->recordIds()) {
                const auto* btr = peek<AcDbBlockTableRecord>(id);
                if (btr && !btr->isErased())
                    live.push_back(btr);
            }
        }
        // Piece k holds the blocks from starts[k] to starts[k + 1]; the
        // spaces' records are written here without their entities.
        auto entities = [&](const AcDbBlockTableRecord& btr) {
            const bool space = btr.objectId() == st_.modelSpace || btr.objectId() == st_.paperSpace;
            return space ? std::span<const AcDbObjectId>() : std::span<const AcDbObjectId>(btr.entityIds());
        };
        std::vector<std::size_t> starts{0};
        std::size_t size = 0;
        for (std::size_t i = 0; i < live.size(); ++i) {
            size += 2 + entities(*live[i]).size();
            if (size >= kPiece || i + 1 == live.size()) {
                starts.push_back(i + 1);
                size = 0;
            }
        }
        const WriteState base(st_, w_, kProbe);
        inOrder(
            starts.size() - 1,
            [&](std::size_t k, TagWriter& w) {
                for (std::size_t i = starts[k]; i < starts[k + 1]; ++i)
                    for (AcDbObjectId id : entities(*live[i]))
                        if (const auto* e = peek<AcDbEntity>(id); e && !e->isErased() && !formatsAlone(*e))
                            return false;
                WriteState local(base, w, kProbe);
                for (std::size_t i = starts[k]; i < starts[k + 1]; ++i)
                    block(local, *live[i]);
                return local.PeekNextHandle() == kProbe;
            },
            [&](std::size_t k) {
                for (std::size_t i = starts[k]; i < starts[k + 1]; ++i)
                    block(st_, *live[i]);
            });
        endsec();
    }

    static void block(WriteState& st, const AcDbBlockTableRecord& btr);

    void entitiesOf(AcDbObjectId btrId, bool paper) {
        const auto* btr = peek<AcDbBlockTableRecord>(btrId);
        if (!btr)
            return;
        st_.blockOwner = btrId.handle().value();
        st_.inPaperSpace = paper;
        std::vector<const AcDbEntity*> live;
        live.reserve(btr->entityIds().size());
        for (AcDbObjectId id : btr->entityIds()) {
            const auto* e = peek<AcDbEntity>(id);
            if (e && !e->isErased())
                live.push_back(e);
        }
        writeEntities(live);
        st_.blockOwner = 0;
        st_.inPaperSpace = false;
    }

    // The entities in order. A large space is formatted in pieces on several
    // threads and the pieces written in order: the same bytes as one thread
    // writes. A piece with a kind not known to format alone, or that needs
    // handles of the writer's, is written on this thread instead.
    void writeEntities(const std::vector<const AcDbEntity*>& live) {
        const std::size_t count = (live.size() + kPiece - 1) / kPiece;
        auto range = [&](std::size_t k) {
            const std::size_t from = k * kPiece;
            return std::pair(live.data() + from, live.data() + std::min(live.size(), from + kPiece));
        };
        const WriteState base(st_, w_, kProbe);
        inOrder(
            count,
            [&](std::size_t k, TagWriter& w) {
                const auto [from, to] = range(k);
                for (auto e = from; e != to; ++e)
                    if (!formatsAlone(**e))
                        return false;
                WriteState local(base, w, kProbe);
                for (auto e = from; e != to; ++e)
                    local.WriteEntity(**e);
                return local.PeekNextHandle() == kProbe;
            },
            [&](std::size_t k) {
                const auto [from, to] = range(k);
                for (auto e = from; e != to; ++e)
                    st_.WriteEntity(**e);
            });
    }

    // Entities to a piece: enough that handing it over costs little beside its formatting.
    static constexpr std::size_t kPiece = 2048;
    // Far above any handle a file holds: a piece that gives one is redone.
    static constexpr std::uint64_t kProbe = 1ull << 62;

    // Pieces 0 to count - 1 in order. Helper threads format them at most a
    // window ahead of this thread (format(k, w) into w, false for a piece
    // that must be written here), and this thread writes each as soon as it
    // is ready, or writes it itself (write(k)) when no helper has taken it.
    // Texts into a code page go through one converter, which cannot be
    // shared: such a file is written here alone.
    template <class Format, class Write>
    void inOrder(std::size_t count, const Format& format, const Write& write) {
        const unsigned threads = writerThreads();
        const bool utf8 = !w_.encoder() || w_.encoder()->IsUtf8();
        if (count < 2 || threads < 2 || !utf8) {
            for (std::size_t k = 0; k < count; ++k)
                write(k);
            return;
        }
        struct Slot {
            TagWriter w;
            bool ok = false;
            std::atomic<std::size_t> ready{0}; // k + 1 once piece k is in it
        };
        const std::size_t window = 2 * static_cast<std::size_t>(threads);
        auto slots = std::make_unique<Slot[]>(window);
        std::atomic<std::size_t> next{0};    // the first piece no thread has taken
        std::atomic<std::size_t> written{0}; // pieces written so far
        auto work = [&] {
            for (;;) {
                const std::size_t k = next.fetch_add(1);
                if (k >= count)
                    return;
                // Piece k goes where piece k - window was, once that is written.
                for (std::size_t done = written.load(); k >= done + window; done = written.load())
                    written.wait(done);
                if (written.load() >= count)
                    return; // stopped
                Slot& s = slots[k % window];
                try {
                    s.ok = format(k, s.w);
                } catch (...) {
                    s.ok = false; // written again here, where errors surface as they would
                }
                s.ready.store(k + 1);
                s.ready.notify_one();
            }
        };
        struct Helpers {
            std::vector<std::thread> threads;
            std::atomic<std::size_t>& written;
            std::size_t count;
            ~Helpers() {
                // An error on this thread stops the helpers before what they use goes.
                written.store(count + 1);
                written.notify_all();
                for (std::thread& t : threads)
                    t.join();
            }
        } helpers{{}, written, count};
        try {
            for (unsigned t = 0; t < threads; ++t)
                helpers.threads.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer helpers, or none: this thread writes what they do not take.
        }
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t mine = k;
            if (next.compare_exchange_strong(mine, k + 1)) {
                write(k);
            } else {
                Slot& s = slots[k % window];
                for (std::size_t r = s.ready.load(); r != k + 1; r = s.ready.load())
                    s.ready.wait(r);
                if (s.ok)
                    w_.Append(s.w);
                else
                    write(k);
                s.w.Clear(); // what a piece written here again left
            }
            written.store(k + 1);
            written.notify_all();
        }
    }

    // Kinds whose writing reads only the entity and what it owns, so that
    // several may be formatted at once.
    static bool formatsAlone(const AcDbEntity& e) {
        static const AcRxClass* const kinds[] = {AcDbLine::desc(),
                                                 AcDbPolyline::desc(),
                                                 AcDbText::desc(),
                                                 AcDbMText::desc(),
                                                 AcDbCircle::desc(),
                                                 AcDbArc::desc(),
                                                 AcDbSolid::desc(),
                                                 AcDbBlockReference::desc(),
                                                 AcDbPoint::desc(),
                                                 AcDbHatch::desc(),
                                                 AcDbRotatedDimension::desc(),
                                                 AcDbAlignedDimension::desc(),
                                                 AcDbEllipse::desc(),
                                                 AcDbSpline::desc()};
        const AcRxClass* c = e.isA();
        return std::find(std::begin(kinds), std::end(kinds), c) != std::end(kinds);
    }

    void objects() {
        section("OBJECTS");
        // The root dictionary first: readers take the first one for it.
        const AcDbObject* nod = kx::PeekObject(db_.namedObjectsDictionaryId());
        if (nod)
            st_.WriteObject(*nod);
        // The others by handle: the same order whatever order they were made in.
        std::sort(objects_.begin(), objects_.end(), [](const AcDbObject* a, const AcDbObject* b) {
            return a->handle().value() < b->handle().value();
        });
        for (const AcDbObject* obj : objects_)
            st_.WriteObject(*obj);
        // What the writer adds has the highest handles, so it comes last, as
        // it will when the file is read and written again.
        const std::uint64_t root = nod ? nod->handle().value() : 0;
        if (st_.groupDict)
            dictionary(st_.groupDict, root, {});
        if (st_.layoutDict) {
            dictionary(st_.layoutDict, root, {{"Layout1", st_.paperLayout}, {"Model", st_.modelLayout}});
            layout(st_.modelLayout, "Model", 0, db_.modelSpaceId());
            layout(st_.paperLayout, "Layout1", 1, db_.paperSpaceId());
        }
        endsec();
    }

    void dictionary(std::uint64_t handle, std::uint64_t owner,
                    std::initializer_list<std::pair<const char*, std::uint64_t>> entries) {
        w_.Str(0, "DICTIONARY");
        w_.Hex(5, handle);
        w_.Hex(330, owner);
        w_.Str(100, "AcDbDictionary");
        w_.Int(281, 1);
        for (const auto& [name, h] : entries) {
            w_.Str(3, name);
            w_.Hex(350, h);
        }
    }

    // A layout with the plot settings a new drawing has.
    void layout(std::uint64_t handle, const char* name, int order, AcDbObjectId block) {
        w_.Str(0, "LAYOUT");
        w_.Hex(5, handle);
        w_.Hex(330, st_.layoutDict);
        w_.Str(100, "AcDbPlotSettings");
        w_.Str(1, "");
        w_.Str(4, "");
        w_.Str(6, "");
        for (int code = 40; code <= 49; ++code)
            w_.Dbl(code, 0.0);
        w_.Dbl(140, 0.0);
        w_.Dbl(141, 0.0);
        w_.Dbl(142, 1.0);
        w_.Dbl(143, 1.0);
        w_.Int(70, 0);
        w_.Int(72, 0);
        w_.Int(73, 0);
        w_.Int(74, 0);
        w_.Str(7, "");
        w_.Int(75, 0);
        w_.Dbl(147, 1.0);
        w_.Dbl(148, 0.0);
        w_.Dbl(149, 0.0);
        w_.Str(100, "AcDbLayout");
        w_.Str(1, name);
        w_.Int(70, 1);
        w_.Int(71, order);
        w_.Pt2(10, 0.0, 0.0);
        w_.Pt2(11, 420.0, 297.0);
        w_.Pt(12, 0.0, 0.0, 0.0);
        w_.Pt(14, 0.0, 0.0, 0.0);
        w_.Pt(15, 0.0, 0.0, 0.0);
        w_.Dbl(146, 0.0);
        w_.Pt(13, 0.0, 0.0, 0.0);
        w_.Pt(16, 1.0, 0.0, 0.0);
        w_.Pt(17, 0.0, 1.0, 0.0);
        w_.Int(76, 0);
        w_.Hex(330, HandleOf(block));
    }

    WriteState st_;
    const AcDbDatabase& db_;
    TagWriter& w_;
    std::vector<const RawSection*> sections_;
    std::vector<const AcDbObject*> objects_;
    std::uint64_t fallbacks_ = 0;
    int version_ = 1032;
    TextEncoder encoder_;
    std::int64_t classCount_[std::size(kClassEntries)] = {};
};

void Writer::block(WriteState& st, const AcDbBlockTableRecord& btr) {
    TagWriter& w = st.w;
    const std::wstring& name = btr.name();
    const bool model = btr.objectId() == st.modelSpace;
    const bool paper = btr.objectId() == st.paperSpace;
    st.blockOwner = btr.objectId().handle().value();
    st.inPaperSpace = paper;
    auto& rec = const_cast<AcDbBlockTableRecord&>(btr);
    AcDbBlockBegin* begin = nullptr;
    rec.openBlockBegin(begin, AcDb::kForRead);
    {
        // The BLOCK record is the block's marker object where it has one.
        AcDbBlockBegin fallback;
        ObjectOut out(st, begin ? *begin : fallback, "BLOCK");
        out.Sub("AcDbBlockBegin");
        w.Str(2, std::wstring_view(name));
        int flags = 0;
        std::string_view read;
        if (out.NoteValue(kBlockFlagsNote, read)) {
            flags = std::atoi(std::string(read).c_str()) | (btr.isFromExternalReference() ? 4 : 0);
        } else {
            flags = (btr.isAnonymous() ? 1 : 0) | (btr.hasAttributeDefinitions() ? 2 : 0) |
                    (btr.isFromExternalReference() ? 4 : 0);
        }
        w.Int(70, flags);
        const AcGePoint3d o = btr.origin();
        w.Pt(10, o.x, o.y, o.z);
        w.Str(3, std::wstring_view(name));
        const ACHAR* path = L"";
        btr.pathName(path);
        if (!btr.isFromExternalReference() && out.NoteValue(kBlockPathNote, read))
            w.Str(1, read);
        else
            w.Str(1, std::wstring_view(path ? path : L""));
        const ACHAR* comments = L"";
        if (btr.comments(comments) == Acad::eOk && comments && comments[0])
            w.Str(4, std::wstring_view(comments));
    }
    if (begin)
        begin->close();
    if (!model && !paper) {
        for (AcDbObjectId id : btr.entityIds()) {
            const auto* e = peek<AcDbEntity>(id);
            if (e && !e->isErased())
                st.WriteEntity(*e);
        }
    }
    AcDbBlockEnd* end = nullptr;
    rec.openBlockEnd(end, AcDb::kForRead);
    {
        AcDbBlockEnd fallback;
        ObjectOut out(st, end ? *end : fallback, "ENDBLK");
        out.Sub("AcDbBlockEnd");
    }
    if (end)
        end->close();
    st.blockOwner = 0;
    st.inPaperSpace = false;
}

} // namespace

void SetWriterThreads(unsigned count) {
    gWriterThreads = count;
}

Acad::ErrorStatus WriteDxf(const AcDbDatabase& db, const std::filesystem::path& path, std::wstring& message) {
    AtomicFile file(path);
    std::string why;
    if (!file.Open(why)) {
        message = kx::FromUtf8(why);
        return Acad::eFileAccessErr;
    }
    TagWriter w;
    file.Attach(w);
    // Handles the writer gives (layouts a drawing lacks, missing markers)
    // come after the database's.
    try {
        Writer(db, w, db.handseed().value()).run();
    } catch (const std::bad_alloc&) {
        message = L"内存不足，无法写入 " + kx::PathText(path);
        return Acad::eOutOfMemory;
    }
    if (!w.Flush() || !file.Commit(why)) {
        message = why.empty() ? L"无法写入 " + kx::PathText(path) : kx::FromUtf8(why);
        return Acad::eFileAccessErr;
    }
    return Acad::eOk;
}

} // namespace kx::dxf
