#pragma once
// The records that follow an entity (ATTRIB or VERTEX, then SEQEND): what of
// them can only be applied once the entity is in the database.

#include "db/AcDbObjectIterator.h"
#include "db/DxfTags.h"
#include "db/Resbuf.h"
#include "dxf/DxfCodec.h"
#include "dxf/DxfReadState.h"

#include <memory>
#include <vector>

class AcDbSequenceEnd;

namespace kx::dxf {

struct Followers {
    std::vector<kx::RbPtr> xdata;                     // of each follower, in order
    std::vector<std::uint64_t> xdicts;                // the extension dictionary of each follower, or 0
    std::vector<std::vector<std::uint64_t>> reactors; // of each follower
    std::uint64_t seqEndHandle = 0;
    kx::DxfTags seqEndForeign;
    // Its own layer and properties, the names held here: the file's pages
    // are given back by the time they are applied.
    EntityCommon seqEndCommon;
    std::string seqEndLayer, seqEndLinetype;
    bool seqEndRead = false;

    // Takes a follower's handle, common groups and kept groups onto the
    // entity made for it, and its extended data into the list.
    void Take(ObjectIn& fin, AcDbEntity& follower);
    void ReadSeqEnd(ObjectIn& fin);
    // With the owner in the database: extended data onto the followers the
    // iterator gives, and the file's handle, layer and groups onto the SEQEND.
    // An owner without followers has no SEQEND in the database: the file's
    // handle for it is kept among the owner's groups under this code (no
    // group of a file), for the writer to give it again.
    static constexpr int kSeqEndHandle = -1;
    void Apply(ReadState& st, AcDbEntity& owner, AcDbObjectIterator* followers, AcDbSequenceEnd* seq) const;
};

// Applies the followers once the owner of class Owner is in the database;
// `iterate` gives its followers (attributeIterator, vertexIterator).
template <class Owner>
void ApplyLater(ReadState& st, std::shared_ptr<Followers> f, AcDbObjectIterator* (Owner::*iterate)() const) {
    st.Later([f, iterate](AcDbObject* obj, ReadState& st) {
        auto* owner = Owner::cast(obj);
        if (!owner)
            return;
        AcDbSequenceEnd* seq = nullptr;
        owner->openSequenceEnd(seq, AcDb::kForWrite);
        f->Apply(st, *owner, (owner->*iterate)(), seq);
    });
}

// The SEQEND handle an owner keeps (0 when none), see Followers.
std::uint64_t KeptSeqEndHandle(const AcDbEntity& owner);

} // namespace kx::dxf
