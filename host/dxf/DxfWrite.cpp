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
#include <memory>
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
            if (!classUsed_[k])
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

    void countClass(const AcDbObject* obj) {
        for (std::size_t k = 0; k < std::size(kClassEntries); ++k)
            if (obj->isA() == kClassEntries[k].cls()) {
                classUsed_[k] = true;
                ++classCount_[k];
            }
    }

    const RawSection* sectionNamed(std::string_view name) const {
        for (const RawSection* s : sections_)
            if (s->raw.type == name)
                return s;
        return nullptr;
    }

    // The kept sections and the objects of the OBJECTS section.
    void collect() {
        AcDbObjectIdArray ids;
        kx::AllObjectIds(&db_, ids);
        // The writer's handles follow those the file holds: the objects but
        // the kept sections (which are no objects of the file), and the seed
        // a drawing was read with, which covers handles inside kept records.
        std::uint64_t next = 1;
        for (int i = 0; i < ids.length(); ++i)
            if (const AcDbObject* obj = kx::PeekObject(ids[i]); obj && !RawSection::cast(obj))
                next = std::max(next, ids[i].handle().value() + 1);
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
        for (int i = 0; i < ids.length(); ++i) {
            const AcDbObject* obj = kx::PeekObject(ids[i]);
            if (!obj || obj->isErased())
                continue;
            if (const auto* s = RawSection::cast(obj)) {
                sections_.push_back(s);
                continue;
            }
            if (AcDbEntity::cast(obj)) {
                countClass(obj);
                continue;
            }
            if (AcDbSymbolTable::cast(obj) || AcDbSymbolTableRecord::cast(obj))
                continue;
            if (ids[i] == db_.namedObjectsDictionaryId())
                continue;
            objects_.push_back(obj);
        }
        // Markers the database lacks get handles of the writer's.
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
            for (AcDbObjectId e : btr->entityIds())
                fallbacks_ += MarkersMissing(kx::PeekObject(e));
        }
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

    void blocks() {
        section("BLOCKS");
        const auto* table = peek<AcDbBlockTable>(db_.blockTableId());
        if (table) {
            for (AcDbObjectId id : table->recordIds()) {
                const auto* btr = peek<AcDbBlockTableRecord>(id);
                if (!btr || btr->isErased())
                    continue;
                block(*btr);
            }
        }
        endsec();
    }

    void block(const AcDbBlockTableRecord& btr);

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
        constexpr std::size_t kPiece = 2048;
        const unsigned asked = gWriterThreads.load();
        const unsigned threads = std::min(asked ? asked : 8u, std::thread::hardware_concurrency());
        // Texts into a code page go through one converter, which cannot be shared.
        const bool utf8 = !w_.encoder() || w_.encoder()->IsUtf8();
        if (live.size() < 8 * kPiece || threads < 2 || !utf8) {
            for (const AcDbEntity* e : live)
                st_.WriteEntity(*e);
            return;
        }
        struct Piece {
            TagWriter w;
            bool ok = false;
        };
        // Far above any handle a file holds: a piece that gives one is redone.
        constexpr std::uint64_t kProbe = 1ull << 62;
        for (std::size_t at = 0; at < live.size(); at += kPiece * threads) {
            const std::size_t count =
                std::min<std::size_t>(threads, (live.size() - at + kPiece - 1) / kPiece);
            auto pieces = std::make_unique<Piece[]>(count);
            auto range = [&](std::size_t k) {
                const std::size_t from = at + k * kPiece;
                return std::pair(from, std::min(live.size(), from + kPiece));
            };
            auto format = [&](std::size_t k) {
                const auto [from, to] = range(k);
                for (std::size_t i = from; i < to; ++i)
                    if (!formatsAlone(*live[i]))
                        return;
                try {
                    WriteState local(st_, pieces[k].w, kProbe);
                    for (std::size_t i = from; i < to; ++i)
                        local.WriteEntity(*live[i]);
                    pieces[k].ok = local.PeekNextHandle() == kProbe;
                } catch (...) {
                    pieces[k].ok = false; // written again below, where errors surface as they would
                }
            };
            std::vector<std::thread> helpers;
            for (std::size_t k = 1; k < count; ++k)
                helpers.emplace_back(format, k);
            format(0);
            for (std::thread& t : helpers)
                t.join();
            for (std::size_t k = 0; k < count; ++k) {
                if (pieces[k].ok) {
                    w_.Append(pieces[k].w);
                    continue;
                }
                const auto [from, to] = range(k);
                for (std::size_t i = from; i < to; ++i)
                    st_.WriteEntity(*live[i]);
            }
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
    bool classUsed_[2] = {false, false};
    std::int64_t classCount_[2] = {0, 0};
};

void Writer::block(const AcDbBlockTableRecord& btr) {
    const std::wstring& name = btr.name();
    const bool model = btr.objectId() == st_.modelSpace;
    const bool paper = btr.objectId() == st_.paperSpace;
    st_.blockOwner = btr.objectId().handle().value();
    st_.inPaperSpace = paper;
    auto& rec = const_cast<AcDbBlockTableRecord&>(btr);
    AcDbBlockBegin* begin = nullptr;
    rec.openBlockBegin(begin, AcDb::kForRead);
    {
        // The BLOCK record is the block's marker object where it has one.
        AcDbBlockBegin fallback;
        ObjectOut out(st_, begin ? *begin : fallback, "BLOCK");
        out.Sub("AcDbBlockBegin");
        w_.Str(2, std::wstring_view(name));
        int flags = 0;
        std::string_view read;
        if (out.NoteValue(kBlockFlagsNote, read)) {
            flags = std::atoi(std::string(read).c_str()) | (btr.isFromExternalReference() ? 4 : 0);
        } else {
            flags = (btr.isAnonymous() ? 1 : 0) | (btr.hasAttributeDefinitions() ? 2 : 0) |
                    (btr.isFromExternalReference() ? 4 : 0);
        }
        w_.Int(70, flags);
        const AcGePoint3d o = btr.origin();
        w_.Pt(10, o.x, o.y, o.z);
        w_.Str(3, std::wstring_view(name));
        const ACHAR* path = L"";
        btr.pathName(path);
        if (!btr.isFromExternalReference() && out.NoteValue(kBlockPathNote, read))
            w_.Str(1, read);
        else
            w_.Str(1, std::wstring_view(path ? path : L""));
        const ACHAR* comments = L"";
        if (btr.comments(comments) == Acad::eOk && comments && comments[0])
            w_.Str(4, std::wstring_view(comments));
    }
    if (begin)
        begin->close();
    if (!model && !paper) {
        for (AcDbObjectId id : btr.entityIds()) {
            const auto* e = peek<AcDbEntity>(id);
            if (e && !e->isErased())
                st_.WriteEntity(*e);
        }
    }
    AcDbBlockEnd* end = nullptr;
    rec.openBlockEnd(end, AcDb::kForRead);
    {
        AcDbBlockEnd fallback;
        ObjectOut out(st_, end ? *end : fallback, "ENDBLK");
        out.Sub("AcDbBlockEnd");
    }
    if (end)
        end->close();
    st_.blockOwner = 0;
    st_.inPaperSpace = false;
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
