#pragma once
// The framework that the per-kind files of host/dxf plug into: an object's
// record as read (its common groups taken care of, its own groups left for
// the kind's reader) and an object being written (common groups, subclass
// markers, the groups the database did not model, extended data).
//
// Each kind of entity, table record and object has one file that knows its
// own group codes and registers itself with one line.

#include "db/AcDbEntity.h"
#include "db/DxfTags.h"
#include "dxf/DxfOut.h"
#include "dxf/DxfSections.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kx::dxf {

class ReadState;
class WriteState;

// The groups every entity has, as read.
struct EntityCommon {
    std::string_view layer;
    std::string_view linetype;
    int colorIndex = 256;
    bool hasColorIndex = false;
    std::int64_t trueColor = -1;
    int lineWeight = -1;
    double linetypeScale = 1.0;
    bool invisible = false;
    bool paperSpace = false;
};

// One object's record (and, for an entity, its followers) as read.
class ObjectIn : public EntityCommon {
public:
    ObjectIn(ReadState& state, std::span<const Record> group, bool isEntity);
    ~ObjectIn();
    ObjectIn(const ObjectIn&) = delete;
    ObjectIn& operator=(const ObjectIn&) = delete;

    ReadState& state;
    const std::span<const Record> group; // [0] is the object's record, then VERTEX/ATTRIB/SEQEND
    const Record& record() const { return group[0]; }
    std::uint32_t line() const { return group[0].line; }

    // The record's own groups: all but the handle, owner, subclass markers,
    // application groups, common entity groups and extended data.
    std::size_t size() const { return data_.size(); }
    const Tag& operator[](std::size_t i) const { return *data_[i].tag; }
    int code(std::size_t i) const { return data_[i].tag->code; }
    // The subclass marker (group 100) that tag i stands under; empty before any.
    std::string_view subclass(std::size_t i) const { return subclasses_[data_[i].subclass]; }
    // A group this reader does not model: kept and written back.
    void Keep(std::size_t i);
    // Forgets what Keep kept, for a reader that gives up and leaves the
    // record to be kept whole.
    void DropKept();
    // The groups of an embedded object (after a 101 marker), which no
    // reader interprets, kept at the end of what was kept so far.
    void KeepEmbedded();
    // What was kept, embedded objects included, for the object made.
    kx::DxfTags TakeForeign();
    // A note on how the file put something the database models in one way
    // only (an angle instead of a direction, say), so that the writer puts
    // it back the same way. Notes are kept with the groups but never written.
    static constexpr int kNote = -2;
    void Note(std::string_view note);
    // Kept groups after this mark are records of their own that follow the
    // object (the vertices of a kind kept as read), written after it as they are.
    static constexpr int kRecordsFollow = -3;
    // An object that named no owner (330).
    static constexpr std::string_view kNoOwnerNote = "no 330";

    double D(std::size_t i) const { return ToDouble((*this)[i]); }
    int I(std::size_t i) const;
    std::int64_t L(std::size_t i) const { return ToInt((*this)[i]); }
    std::uint64_t H(std::size_t i) const;
    std::wstring S(std::size_t i) const;
    // The point whose x is at i; y and z follow with codes +10 and +20 (z may
    // be absent). i is left on the last group read.
    AcGePoint3d P(std::size_t& i) const;
    AcGePoint2d P2(std::size_t& i) const;
    AcGeVector3d V(std::size_t& i) const;
    // A count at i, refused when the record cannot hold that many items of
    // at least tagsPerItem groups each.
    std::size_t Count(std::size_t i, std::size_t tagsPerItem, const char* what) const;
    [[noreturn]] void Fail(std::size_t i, const std::string& what) const;

    // The object a reader makes is held here until the reader returns it, so
    // that nothing leaks when a later group turns out bad.
    template <class T>
    T* Make() {
        return Adopt(new T());
    }
    template <class T>
    T* Adopt(T* obj) {
        made_.reset(obj);
        return obj;
    }
    // Hands the object made over to the caller.
    template <class T>
    T* Release(T* obj) {
        if (made_.get() == obj)
            made_.release();
        return obj;
    }

    // Common groups.
    std::uint64_t handle = 0;
    std::uint64_t owner = 0;
    std::uint64_t xdictionary = 0;
    std::vector<std::uint64_t> reactors;
    kx::DxfTags foreign;
    std::span<const Tag> xdata; // from the first 1001 group on

private:
    struct Item {
        const Tag* tag;
        std::uint16_t subclass;
    };

public:
    // Lists reused from one object to the next: reading allocates little.
    struct Scratch {
        std::vector<Item> data;
        std::vector<std::string_view> subclasses;
        std::vector<int> markers; // 100, or 101 for an embedded object; 0 for none
    };

private:
    static std::unique_ptr<Scratch> takeScratch();
    std::unique_ptr<Scratch> scratch_; // freed with the reader when its constructor throws
    std::vector<Item>& data_;
    std::vector<std::string_view>& subclasses_;
    std::vector<int>& markers_;
    std::vector<Item> embedded_;
    int lastKeptSubclass_ = 0;
    std::size_t appGroupTags_ = 0;
    std::unique_ptr<AcDbObject> made_;
};

// One object being written.
class ObjectOut {
public:
    // Writes 0, the handle (5, or 105 for a dimension style), application and
    // reactor groups, the owner, and for an entity its common groups.
    // A table's record names the table (group 2) before its handle.
    ObjectOut(WriteState& state, const AcDbObject& obj, std::string_view dxfName, int handleCode = 5,
              std::string_view tableName = {});
    ~ObjectOut();
    ObjectOut(const ObjectOut&) = delete;
    ObjectOut& operator=(const ObjectOut&) = delete;

    WriteState& state;
    TagWriter& w;
    // Ends the current subclass (writing the groups kept under it) and starts another.
    void Sub(std::string_view subclass);
    // Writes the groups kept under the current subclass now: a kind whose
    // groups mean something by their place in a list (vertices, dashes) puts
    // them ahead of the list, where they were found, so a second reading
    // does not take them for list items.
    void Kept() {
        if (!current_.empty())
            flush(current_);
    }
    // Ends the object: kept groups not yet written, then extended data.
    void End();
    // Whether the object was read with this note (ObjectIn::Note).
    bool HasNote(std::string_view note) const;
    // The rest of the note that begins with `prefix`; false when there is none.
    bool NoteValue(std::string_view prefix, std::string_view& rest) const;

private:
    void flush(std::string_view subclass);
    const AcDbObject& obj_;
    const kx::DxfTags& foreign_;
    std::size_t own_ = 0; // the kept groups of the object itself: those before kRecordsFollow
    std::vector<bool> written_;
    std::string current_;
    bool ended_ = false;
};

// A true colour (420) comes with a colour index (62) that older programs
// show. The index the file gave is kept where it is not the one nearest to
// the colour (or there was none), as long as the colour stays the same.
void NoteColorIndex(ObjectIn& in, bool hasIndex, int index, std::int64_t rgb);
// The index to write beside a true colour; false to write none.
bool ColorIndexOf(const ObjectOut& out, const AcCmColor& color, int& index);

// Points of entities that DXF gives in the entity's own coordinate system
// (the arbitrary-axis rule of its normal), and back.
AcGePoint3d OcsToWcs(const AcGePoint3d& p, const AcGeVector3d& normal);
AcGePoint3d WcsToOcs(const AcGePoint3d& p, const AcGeVector3d& normal);
bool IsWorldZ(const AcGeVector3d& normal);
// A point as code, code + 10, code + 20; a normal as 210 unless it is +Z.
void WritePoint(TagWriter& w, int code, const AcGePoint3d& p);
void WriteNormal(TagWriter& w, const AcGeVector3d& normal);
// A normal read from 210/220/230, made a unit vector; +Z for a zero one.
AcGeVector3d UnitNormal(const AcGeVector3d& n);

// How many follower markers (SEQEND) an entity lacks in the database, which
// the writer then makes; the writer counts them before it names its seed.
int MarkersMissing(const AcDbObject* obj);

// The block a block reference names (null for other objects); the cycle
// check of the reader walks these.
AcDbObjectId BlockOfReference(const AcDbObject& obj);

// A handle as the file writes it, for objects written by reference.
std::uint64_t HandleOf(AcDbObjectId id);

struct EntityCodec {
    const char* dxfName;
    AcRxClass* (*cls)();
    // A new entity from the record (its common groups are applied afterwards).
    AcDbEntity* (*read)(ObjectIn& in);
    // The entity's own subclasses and groups (the common ones are written).
    void (*write)(const AcDbEntity& entity, ObjectOut& out);
};

struct ObjectCodec {
    const char* dxfName;
    AcRxClass* (*cls)();
    AcDbObject* (*read)(ObjectIn& in);
    void (*write)(const AcDbObject& object, ObjectOut& out);
};

// One registration line per kind: static kx::dxf::RegisterEntity reg({...});
struct RegisterEntity {
    explicit RegisterEntity(const EntityCodec& codec);
};
struct RegisterObject {
    explicit RegisterObject(const ObjectCodec& codec);
};

const EntityCodec* FindEntityCodec(std::string_view dxfName);
// The codec of the class or of its nearest registered base class.
const EntityCodec* FindEntityCodec(const AcRxClass* cls);
const ObjectCodec* FindObjectCodec(std::string_view dxfName);
const ObjectCodec* FindObjectCodec(const AcRxClass* cls);

} // namespace kx::dxf
