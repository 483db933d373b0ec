#pragma once
// The state of one write: the database, the tag writer, the handles given to
// what the writer adds (SEQEND records, layouts a drawing lacks).

#include "db/AcDbBlockBegin.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfCodec.h"

namespace kx::dxf {

class WriteState {
public:
    WriteState(const AcDbDatabase& database, TagWriter& writer, std::uint64_t firstFreeHandle)
        : db(database), w(writer), modelSpace(db.modelSpaceId()), paperSpace(db.paperSpaceId()),
          byLayer(db.byLayerLinetype()), next_(firstFreeHandle) {}
    // A copy that writes elsewhere and gives handles from firstFreeHandle:
    // for formatting entities on several threads. Every member but the
    // writer and the next handle is copied (a new member must be added here).
    WriteState(const WriteState& other, TagWriter& writer, std::uint64_t firstFreeHandle)
        : db(other.db), w(writer), modelSpace(other.modelSpace), paperSpace(other.paperSpace),
          byLayer(other.byLayer), layoutDict(other.layoutDict), modelLayout(other.modelLayout),
          paperLayout(other.paperLayout), groupDict(other.groupDict), blockOwner(other.blockOwner),
          inPaperSpace(other.inPaperSpace), next_(firstFreeHandle) {}

    const AcDbDatabase& db;
    TagWriter& w;
    // Looked up once: the database finds them by name.
    const AcDbObjectId modelSpace, paperSpace, byLayer;

    std::uint64_t NewHandle() { return next_++; }
    std::uint64_t PeekNextHandle() const { return next_; }
    void SetNextHandle(std::uint64_t next) { next_ = next; }
    std::uint64_t HandleOf(const AcDbObject& obj);
    std::uint64_t OwnerHandleOf(const AcDbObject& obj) const;
    // The name of a symbol table record, or empty.
    std::wstring NameOf(AcDbObjectId recordId) const;
    // The same without a copy, for what every entity names (its layer, its linetype).
    const std::wstring& NameRefOf(AcDbObjectId recordId) const;
    void WriteEntityCommon(const AcDbEntity& e, ObjectOut& out);
    // Writes an entity through the codec of its class or nearest base class.
    void WriteEntity(const AcDbEntity& e);
    void WriteObject(const AcDbObject& obj);
    // The SEQEND after a polyline's vertices or a reference's attributes:
    // the database's marker where it has one.
    void WriteSeqEnd(const AcDbEntity* seqEnd, const AcDbEntity& owner);
    // The same for an owner that has openSequenceEnd (polylines, references).
    template <class Owner>
    void WriteSeqEndOf(const Owner& owner) {
        AcDbSequenceEnd* seq = nullptr;
        const_cast<Owner&>(owner).openSequenceEnd(seq, AcDb::kForRead); // opened for read only
        WriteSeqEnd(seq, owner);
        if (seq)
            seq->close();
    }

    // The layout a model or paper space block record points to (group 340).
    std::uint64_t LayoutHandleOf(const AcDbBlockTableRecord& btr) const;

    // What the writer adds to a drawing that lacks it: the layouts dictionary
    // with the two layouts, and the groups dictionary.
    std::uint64_t layoutDict = 0, modelLayout = 0, paperLayout = 0, groupDict = 0;

    // Set while a block's entities are written: their owner in the file.
    std::uint64_t blockOwner = 0;
    bool inPaperSpace = false;

private:
    std::uint64_t next_;
};

} // namespace kx::dxf
