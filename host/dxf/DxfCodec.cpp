#include "dxf/DxfCodec.h"

#include "db/AcDbDatabase.h"
#include "dxf/DxfRaw.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"
#include "dxf/DxfXdata.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

namespace kx::dxf {

// Reading ------------------------------------------------------------------

namespace {
// Scratch lists of the readers no longer alive, per thread.
thread_local std::vector<std::unique_ptr<ObjectIn::Scratch>> gFreeScratch;
} // namespace

std::unique_ptr<ObjectIn::Scratch> ObjectIn::takeScratch() {
    if (gFreeScratch.empty())
        return std::make_unique<Scratch>();
    std::unique_ptr<Scratch> s = std::move(gFreeScratch.back());
    gFreeScratch.pop_back();
    return s;
}

ObjectIn::~ObjectIn() {
    data_.clear();
    subclasses_.clear();
    markers_.clear();
    gFreeScratch.push_back(std::move(scratch_));
}

std::size_t ApplicationGroupEnd(std::span<const Tag> tags, std::size_t open) {
    // One left open ends where the record's own groups or its extended data begin.
    std::size_t end = open + 1;
    while (end < tags.size() && !(tags[end].code == 102 && Trim(tags[end].value) == "}") &&
           tags[end].code != 100 && tags[end].code != 1001)
        ++end;
    return end;
}

ObjectIn::ObjectIn(ReadState& st, std::span<const Record> g, bool isEntity)
    : state(st), group(g), scratch_(takeScratch()), data_(scratch_->data), subclasses_(scratch_->subclasses),
      markers_(scratch_->markers) {
    const std::vector<Tag>& tags = g[0].tags;
    subclasses_.push_back("");
    markers_.push_back(0);
    kx::DxfTags appGroups;
    bool ownerSeen = false;
    std::size_t i = 0;
    for (; i < tags.size(); ++i) {
        const Tag& t = tags[i];
        // Only a 1001 group starts extended data: an object's own data and
        // an extended record's may use any code from 1000 on.
        if (t.code == 1001)
            break;
        if (t.code == 100 || t.code == 101) {
            // 101 opens the embedded object of a multiline text or
            // attribute, whose groups mean something else than the same
            // codes before it.
            subclasses_.push_back(Trim(t.value));
            markers_.push_back(t.code);
            continue;
        }
        // Handle, application groups and owner stand before the first
        // subclass marker; after it the same codes are the kind's own.
        const bool head = subclasses_.size() == 1;
        if (head) {
            switch (t.code) {
            case 5:
            case 105:
                if (handle == 0 && !Trim(t.value).empty()) {
                    handle = ToHandle(t);
                    if (handle > st.maxHandle)
                        st.maxHandle = handle;
                    continue;
                }
                break;
            case 330:
                if (!ownerSeen) {
                    // An owner that is no handle is none: the object's place says it.
                    ownerSeen = true;
                    if (!TryHandle(t, owner))
                        owner = 0;
                    continue;
                }
                break;
            case 102: {
                // Application groups: "{NAME" ... "}". A 102 that opens none
                // (a stray "}", say) is a group of the record like any other.
                const std::string_view v = Trim(t.value);
                if (v.empty() || v.front() != '{')
                    break;
                std::size_t end = ApplicationGroupEnd(tags, i);
                std::uint64_t h = 0;
                if (v == "{ACAD_REACTORS") {
                    for (std::size_t k = i + 1; k < end; ++k)
                        if (tags[k].code == 330 && TryHandle(tags[k], h) && h)
                            reactors.push_back(h);
                } else if (v == "{ACAD_XDICTIONARY") {
                    for (std::size_t k = i + 1; k < end; ++k)
                        if (tags[k].code == 360 && TryHandle(tags[k], h) && h)
                            xdictionary = h;
                } else {
                    for (std::size_t k = i; k < end && k < tags.size(); ++k) {
                        CheckValue(tags[k]);
                        appGroups.push_back({tags[k].code, DecodeUtf8(tags[k].value, st.decoder)});
                    }
                    appGroups.push_back({102, "}"});
                }
                if (end < tags.size() && tags[end].code != 102)
                    --end; // no closing brace: the group that ended it is read next
                i = end;
                continue;
            }
            default:
                break;
            }
        }
        // The common entity groups belong to AcDbEntity (or to no subclass,
        // in files without markers).
        if (isEntity && (head || (markers_.back() == 100 && subclasses_.back() == "AcDbEntity"))) {
            switch (t.code) {
            case 8:
                layer = t.value;
                continue;
            case 6:
                linetype = t.value;
                continue;
            case 62:
                colorIndex = static_cast<int>(ToIntIn(t, -256, 257, "颜色号"));
                hasColorIndex = true;
                continue;
            case 420:
                trueColor = ToInt(t) & 0xFFFFFF;
                continue;
            case 370:
                lineWeight = static_cast<int>(ToIntIn(t, -3, 211, "线宽"));
                continue;
            case 48:
                linetypeScale = ToDouble(t);
                continue;
            case 60:
                invisible = ToInt(t) != 0;
                continue;
            case 67:
                paperSpace = ToInt(t) != 0;
                continue;
            default:
                break;
            }
        }
        const auto sub = static_cast<std::uint16_t>(subclasses_.size() - 1);
        // An embedded object is no part of what the kind's reader reads: it
        // is kept as it came, at the end of the subclass it follows.
        if (markers_.back() == 101) {
            embedded_.push_back({&t, sub});
            continue;
        }
        // Values are checked where they are used, or kept (Keep checks them).
        data_.push_back({&t, sub});
    }
    i = std::min(i, tags.size());
    xdata = std::span<const Tag>(tags.data() + i, tags.size() - i);
    foreign = std::move(appGroups);
    if (trueColor >= 0)
        NoteColorIndex(*this, hasColorIndex, colorIndex, trueColor);
    if (!isEntity && !ownerSeen)
        Note(kNoOwnerNote);         // an object by itself stays without one
    appGroupTags_ = foreign.size(); // what a reader that gives up keeps
}

namespace {
constexpr std::string_view kColorNote = "62 ";
} // namespace

void NoteColorIndex(ObjectIn& in, bool hasIndex, int index, std::int64_t rgb) {
    const int nearest =
        AcCmEntityColor::lookUpACI(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8),
                                   static_cast<Adesk::UInt8>(rgb));
    if (hasIndex && std::abs(index) == nearest)
        return;
    in.Note(std::string(kColorNote) + std::to_string(rgb) + " " +
            (hasIndex ? std::to_string(std::abs(index)) : "-"));
}

bool ColorIndexOf(const ObjectOut& out, const AcCmColor& c, int& index) {
    const std::int64_t rgb = (c.red() << 16) | (c.green() << 8) | c.blue();
    index = AcCmEntityColor::lookUpACI(c.red(), c.green(), c.blue());
    std::string_view note;
    if (!out.NoteValue(kColorNote, note))
        return true;
    const std::size_t space = note.find(' ');
    if (space == std::string_view::npos || std::string(note.substr(0, space)) != std::to_string(rgb))
        return true; // the colour changed since: its nearest index
    const std::string_view given = note.substr(space + 1);
    if (given == "-")
        return false;
    index = std::atoi(std::string(given).c_str());
    return true;
}

void ObjectIn::KeepEmbedded() {
    std::size_t last = 0;
    for (const Item& it : embedded_) {
        if (it.subclass != last) {
            // The marker of the subclass the embedded object closes, unless
            // the kept groups already end under it.
            std::size_t parent = it.subclass;
            while (parent > 0 && markers_[parent] == 101)
                --parent;
            std::string_view lastMarker;
            for (auto k = foreign.size(); k-- > 0;)
                if (foreign[k].code == 100) {
                    lastMarker = foreign[k].value;
                    break;
                }
            // Groups kept under no marker stand where the common ones end
            // (the writer's AcDbEntity): the embedded object follows them there.
            const bool afterCommon = subclasses_[parent] == "AcDbEntity" && lastMarker.empty();
            const std::string parentName = DecodeUtf8(subclasses_[parent], state.decoder);
            if (parent > 0 && lastMarker != parentName && !afterCommon)
                foreign.push_back({100, parentName});
            foreign.push_back({101, DecodeUtf8(subclasses_[it.subclass], state.decoder)});
            last = it.subclass;
        }
        CheckValue(*it.tag);
        if (KindOfCode(it.tag->code) == ValueKind::String)
            foreign.push_back({it.tag->code, DecodeUtf8(it.tag->value, state.decoder)});
        else
            foreign.push_back({it.tag->code, DecodeUtf8(Trim(it.tag->value), state.decoder)});
    }
    embedded_.clear();
}

kx::DxfTags ObjectIn::TakeForeign() {
    KeepEmbedded();
    return std::move(foreign);
}

void ObjectIn::Note(std::string_view note) {
    foreign.push_back({kNote, std::string(note)});
}

void ObjectIn::DropKept() {
    foreign.resize(appGroupTags_);
    lastKeptSubclass_ = 0;
}

void ObjectIn::Keep(std::size_t i) {
    const Item& it = data_[i];
    // A group before the first subclass marker of a record that has markers
    // goes under the first one, where the writer puts it back and a second
    // reading finds it again.
    std::size_t sub = it.subclass;
    for (std::size_t s = 1; sub == 0 && s < markers_.size(); ++s)
        if (markers_[s] == 100)
            sub = s;
    if (sub != static_cast<std::size_t>(lastKeptSubclass_) && sub != 0) {
        int occurrence = 0;
        for (std::size_t s = 1; s <= sub; ++s)
            occurrence += markers_[s] == 100 && subclasses_[s] == subclasses_[sub];
        if (occurrence > 1)
            Note(std::string(kOccurrenceNote) + std::to_string(occurrence));
        foreign.push_back({100, DecodeUtf8(subclasses_[sub], state.decoder)}); // in the code page, as a text
    }
    lastKeptSubclass_ = static_cast<int>(sub);
    const Tag& t = *it.tag;
    CheckValue(t);
    if (KindOfCode(t.code) == ValueKind::String)
        foreign.push_back({t.code, DecodeUtf8(t.value, state.decoder)});
    else
        foreign.push_back({t.code, DecodeUtf8(Trim(t.value), state.decoder)}); // bytes in the code page too
}

int ObjectIn::I(std::size_t i) const {
    return static_cast<int>(ToIntIn((*this)[i], INT32_MIN, INT32_MAX, "整数"));
}

std::uint64_t ObjectIn::H(std::size_t i) const {
    std::uint64_t h = 0;
    return TryHandle((*this)[i], h) ? h : 0; // what is no handle refers to nothing
}

std::wstring ObjectIn::S(std::size_t i) const {
    return state.decoder.Decode((*this)[i].value);
}

// Whether tag i + 1 has this code and stands under the same marker as tag i
// (a point does not go on past a subclass marker).
bool ObjectIn::next(std::size_t i, int code) const {
    return i + 1 < size() && data_[i + 1].tag->code == code && data_[i + 1].subclass == data_[i].subclass;
}

AcGePoint3d ObjectIn::P(std::size_t& i) const {
    const int c = code(i);
    AcGePoint3d p(D(i), 0, 0);
    if (next(i, c + 10)) {
        p.y = D(++i);
        if (next(i, c + 20))
            p.z = D(++i);
    }
    return p;
}

AcGePoint2d ObjectIn::P2(std::size_t& i) const {
    const int c = code(i);
    AcGePoint2d p(D(i), 0);
    if (next(i, c + 10))
        p.y = D(++i);
    // A stray z of a 2D point is ignored, as the host does.
    if (next(i, c + 20))
        ++i;
    return p;
}

AcGeVector3d ObjectIn::V(std::size_t& i) const {
    const AcGePoint3d p = P(i);
    return AcGeVector3d(p.x, p.y, p.z);
}

std::size_t ObjectIn::Count(std::size_t i, std::size_t tagsPerItem, const char* what) const {
    const std::int64_t n = ToInt((*this)[i]);
    const std::size_t room = (size() - i - 1) / (tagsPerItem ? tagsPerItem : 1);
    std::size_t followers = 0;
    for (std::size_t k = 1; k < group.size(); ++k)
        followers += group[k].tags.size();
    if (n < 0 || static_cast<std::uint64_t>(n) > room + followers)
        throw DxfError((*this)[i].line, std::string(what) + " " + std::to_string(n) +
                                            " 超出实体能容纳的数目（最多 " +
                                            std::to_string(room + followers) + "）");
    return static_cast<std::size_t>(n);
}

void ObjectIn::Fail(std::size_t i, const std::string& what) const {
    throw DxfError(i < size() ? (*this)[i].line : line(), what);
}

// Coordinates --------------------------------------------------------------

namespace {
// The X and Y axes of the arbitrary-axis rule for a unit normal.
void ocsAxes(const AcGeVector3d& n, AcGeVector3d& ax, AcGeVector3d& ay) {
    constexpr double kLimit = 1.0 / 64.0;
    const AcGeVector3d wy(0, 1, 0), wz(0, 0, 1);
    ax = (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit) ? wy.crossProduct(n) : wz.crossProduct(n);
    const double len = ax.length();
    if (len > 0)
        ax /= len;
    ay = n.crossProduct(ax);
}
} // namespace

bool IsWorldZ(const AcGeVector3d& n) {
    return n.x == 0.0 && n.y == 0.0 && n.z == 1.0;
}

AcGeVector3d UnitNormal(const AcGeVector3d& n) {
    const double len = n.length();
    return len > 0 ? n / len : AcGeVector3d(0, 0, 1);
}

AcGePoint3d OcsToWcs(const AcGePoint3d& p, const AcGeVector3d& n) {
    if (IsWorldZ(n))
        return p;
    AcGeVector3d ax, ay;
    ocsAxes(n, ax, ay);
    const AcGeVector3d v = ax * p.x + ay * p.y + n * p.z;
    return AcGePoint3d(v.x, v.y, v.z);
}

AcGePoint3d WcsToOcs(const AcGePoint3d& p, const AcGeVector3d& n) {
    if (IsWorldZ(n))
        return p;
    AcGeVector3d ax, ay;
    ocsAxes(n, ax, ay);
    const AcGeVector3d v(p.x, p.y, p.z);
    return AcGePoint3d(v.dotProduct(ax), v.dotProduct(ay), v.dotProduct(n));
}

namespace {
std::string exact(double v) {
    char tmp[40];
    auto [p, ec] = std::to_chars(tmp, tmp + sizeof tmp, v);
    return std::string(tmp, p);
}

std::string ocsNoteKey(int code) {
    return "OCS " + std::to_string(code) + " ";
}
} // namespace

void NoteVector(ObjectIn& in, std::string_view key, const AcGeVector3d& v) {
    in.Note(std::string(key) + exact(v.x) + " " + exact(v.y) + " " + exact(v.z));
}

bool NotedVector(const ObjectOut& out, std::string_view key, AcGeVector3d& v) {
    std::string_view note;
    if (!out.NoteValue(key, note))
        return false;
    double* xyz[] = {&v.x, &v.y, &v.z};
    const char* c = note.data();
    const char* const end = note.data() + note.size();
    for (double* d : xyz) {
        while (c < end && *c == ' ')
            ++c;
        auto [q, ec] = std::from_chars(c, end, *d);
        if (ec != std::errc())
            return false;
        c = q;
    }
    return true;
}

AcGePoint3d OcsPointIn(ObjectIn& in, int code, const AcGePoint3d& ocs, const AcGeVector3d& normal) {
    if (IsWorldZ(normal))
        return ocs;
    NoteVector(in, ocsNoteKey(code), ocs.asVector());
    return OcsToWcs(ocs, normal);
}

void WriteOcsPoint(ObjectOut& out, int code, const AcGePoint3d& wcs, const AcGeVector3d& normal) {
    AcGeVector3d v;
    if (!IsWorldZ(normal) && NotedVector(out, ocsNoteKey(code), v)) {
        const AcGePoint3d p(v.x, v.y, v.z);
        const AcGePoint3d back = OcsToWcs(p, normal);
        if (back.x == wcs.x && back.y == wcs.y && back.z == wcs.z)
            return WritePoint(out.w, code, p);
    }
    WritePoint(out.w, code, WcsToOcs(wcs, normal));
}

void WritePoint(TagWriter& w, int code, const AcGePoint3d& p) {
    w.Pt(code, p.x, p.y, p.z);
}

void WriteNormal(TagWriter& w, const AcGeVector3d& n) {
    if (!IsWorldZ(n))
        w.Pt(210, n.x, n.y, n.z);
}

// Writing ------------------------------------------------------------------

std::uint64_t HandleOf(AcDbObjectId id) {
    return id.isNull() ? 0 : id.handle().value();
}

ObjectOut::ObjectOut(WriteState& st, const AcDbObject& obj, std::string_view dxfName, int handleCode,
                     std::string_view tableName)
    : state(st), w(st.w), obj_(obj), foreign_(obj.foreignDxfTags()), written_(foreign_.size(), false) {
    while (own_ < foreign_.size() && foreign_[own_].code != ObjectIn::kRecordsFollow &&
           foreign_[own_].code != ObjectIn::kXdataFollows)
        ++own_;
    w.Str(0, dxfName);
    if (!tableName.empty())
        w.Str(2, tableName);
    w.Hex(handleCode, st.HandleOf(obj));
    // Application groups kept from the file come first.
    std::size_t i = 0;
    while (i < foreign_.size() && foreign_[i].code == 102 && foreign_[i].value.starts_with("{")) {
        for (; i < foreign_.size(); ++i) {
            w.Raw(foreign_[i].code, foreign_[i].value);
            written_[i] = true;
            if (foreign_[i].code == 102 && foreign_[i].value == "}") {
                ++i;
                break;
            }
        }
    }
    const AcDbObjectIdArray reactors = obj.persistentReactorIds();
    if (!reactors.isEmpty()) {
        w.Str(102, "{ACAD_REACTORS");
        for (int k = 0; k < reactors.length(); ++k)
            w.Hex(330, HandleOf(reactors[k]));
        w.Str(102, "}");
    }
    const AcDbObjectId xdict = obj.extensionDictionary();
    if (!xdict.isNull()) {
        w.Str(102, "{ACAD_XDICTIONARY");
        w.Hex(360, HandleOf(xdict));
        w.Str(102, "}");
    }
    const AcDbEntity* e = AcDbEntity::cast(&obj);
    const std::uint64_t owner = st.OwnerHandleOf(obj);
    if (owner != 0 || e || !HasNote(ObjectIn::kNoOwnerNote))
        w.Hex(330, owner);
    if (e)
        st.WriteEntityCommon(*e, *this);
}

ObjectOut::~ObjectOut() {
    End();
}

void ObjectOut::flush(std::string_view subclass, int occurrence) {
    // The group of tags kept under this subclass: from its 100 marker (or the
    // start, for tags under none) to the next marker.
    bool in = subclass.empty();
    int noted = 1;
    for (std::size_t i = 0; i < own_; ++i) {
        const kx::DxfTag& t = foreign_[i];
        if (t.code == ObjectIn::kNote && std::string_view(t.value).starts_with(ObjectIn::kOccurrenceNote)) {
            noted = std::atoi(t.value.c_str() + ObjectIn::kOccurrenceNote.size());
            continue;
        }
        if (t.code == 101) {
            // An embedded object ends the groups of the subclass before it,
            // and comes after everything the kind writes (ahead of a list
            // of vertices it would take the list for its own): End writes it.
            in = false;
            continue;
        }
        if (t.code == 100) {
            // A marker without a name is none the writer starts: its groups
            // go with it at the end.
            in = !written_[i] && !subclass.empty() && t.value == subclass && noted == occurrence;
            noted = 1;
            if (in)
                written_[i] = true;
            continue;
        }
        if (in && !written_[i]) {
            if (t.code >= 0) // below 0: notes of this layer, not groups of the file
                w.Raw(t.code, t.value);
            written_[i] = true;
        }
    }
}

void ObjectOut::Sub(std::string_view subclass) {
    if (!current_.empty())
        flush(current_, occurrence_);
    w.Str(100, subclass);
    current_ = subclass;
    occurrence_ = 1 + static_cast<int>(std::count(started_.begin(), started_.end(), current_));
    started_.push_back(current_);
}

bool ObjectOut::HasNote(std::string_view note) const {
    for (const kx::DxfTag& t : foreign_)
        if (t.code == ObjectIn::kNote && t.value == note)
            return true;
    return false;
}

bool ObjectOut::NoteValue(std::string_view prefix, std::string_view& rest) const {
    for (const kx::DxfTag& t : foreign_)
        if (t.code == ObjectIn::kNote && std::string_view(t.value).starts_with(prefix)) {
            rest = std::string_view(t.value).substr(prefix.size());
            return true;
        }
    return false;
}

void ObjectOut::End() {
    if (ended_)
        return;
    ended_ = true;
    if (!current_.empty())
        flush(current_, occurrence_);
    flush("", 0);
    // Groups kept under subclasses the writer did not write, with their marker.
    for (std::size_t i = 0; i < own_; ++i) {
        if (written_[i] || foreign_[i].code < 0)
            continue;
        w.Raw(foreign_[i].code, foreign_[i].value);
    }
    if (resbuf* xd = obj_.xData(nullptr)) {
        WriteXdata(xd, w);
        acutRelRb(xd);
    }
    for (std::size_t i = own_ + 1; i < foreign_.size(); ++i)
        if (foreign_[i].code >= 0)
            w.Raw(foreign_[i].code, foreign_[i].value);
}

// Registry -------------------------------------------------------------------

namespace {
struct Registry {
    std::deque<EntityCodec> entityCodecs;
    std::deque<ObjectCodec> objectCodecs;
    std::unordered_map<std::string_view, const EntityCodec*> entities;
    std::unordered_map<std::string_view, const ObjectCodec*> objects;
    std::map<const AcRxClass*, const EntityCodec*> entityByClass;
    std::map<const AcRxClass*, const ObjectCodec*> objectByClass;
};

Registry& registry() {
    static Registry r;
    return r;
}

template <class Map>
auto nearest(const Map& byClass, const AcRxClass* cls) -> typename Map::mapped_type {
    for (const AcRxClass* c = cls; c; c = c->myParent()) {
        auto it = byClass.find(c);
        if (it != byClass.end())
            return it->second;
    }
    return nullptr;
}
} // namespace

RegisterEntity::RegisterEntity(const EntityCodec& codec) {
    // Kinds that share a DXF name (the dimensions) read through the first.
    Registry& r = registry();
    const EntityCodec* c = &r.entityCodecs.emplace_back(codec);
    r.entities.emplace(c->dxfName, c);
    r.entityByClass.emplace(c->cls(), c);
}

RegisterObject::RegisterObject(const ObjectCodec& codec) {
    Registry& r = registry();
    const ObjectCodec* c = &r.objectCodecs.emplace_back(codec);
    r.objects.emplace(c->dxfName, c);
    r.objectByClass.emplace(c->cls(), c);
}

const EntityCodec* FindEntityCodec(std::string_view dxfName) {
    auto& m = registry().entities;
    auto it = m.find(dxfName);
    return it == m.end() ? nullptr : it->second;
}

const EntityCodec* FindEntityCodec(const AcRxClass* cls) {
    return nearest(registry().entityByClass, cls);
}

const ObjectCodec* FindObjectCodec(std::string_view dxfName) {
    auto& m = registry().objects;
    auto it = m.find(dxfName);
    return it == m.end() ? nullptr : it->second;
}

const ObjectCodec* FindObjectCodec(const AcRxClass* cls) {
    return nearest(registry().objectByClass, cls);
}

} // namespace kx::dxf
