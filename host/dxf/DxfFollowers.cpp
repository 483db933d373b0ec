#include "dxf/DxfFollowers.h"

#include "db/AcDbBlockBegin.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfXdata.h"

#include <cstdlib>
#include <memory>

namespace kx::dxf {

void Followers::Take(ObjectIn& fin, AcDbEntity& follower) {
    fin.state.ApplyEntity(&follower, fin);
    fin.state.RequestHandle(&follower, fin.handle);
    follower.setForeignDxfTags(fin.TakeForeign());
    xdata.push_back(fin.xdata.empty() ? nullptr : XdataFromTags(fin.xdata, fin.state.decoder));
    xdicts.push_back(fin.xdictionary);
    reactors.push_back(std::move(fin.reactors));
}

void Followers::ReadSeqEnd(ObjectIn& fin) {
    seqEndHandle = fin.handle;
    seqEndCommon = fin; // its own layer and properties, not its owner's
    seqEndLayer = fin.layer;
    seqEndLinetype = fin.linetype;
    seqEndCommon.layer = seqEndLayer;
    seqEndCommon.linetype = seqEndLinetype;
    seqEndRead = true;
    for (std::size_t i = 0; i < fin.size(); ++i)
        fin.Keep(i);
    seqEndForeign = fin.TakeForeign();
}

std::uint64_t KeptSeqEndHandle(const AcDbEntity& owner) {
    for (const kx::DxfTag& t : owner.foreignDxfTags())
        if (t.code == Followers::kSeqEndHandle)
            return std::strtoull(t.value.c_str(), nullptr, 16);
    return 0;
}

void Followers::Apply(ReadState& st, AcDbEntity& owner, AcDbObjectIterator* it, AcDbSequenceEnd* seq) const {
    std::unique_ptr<AcDbObjectIterator> own(it);
    for (std::size_t k = 0; it && !it->done() && k < xdata.size(); it->step(), ++k) {
        if (xdicts[k])
            st.xdictOwners.emplace_back(it->objectId(), xdicts[k]);
        if (!reactors[k].empty())
            st.laterReactors.emplace_back(it->objectId(), reactors[k]);
        if (!xdata[k])
            continue;
        AcDbObject* f = nullptr;
        if (acdbOpenObject(f, it->objectId(), AcDb::kForWrite) == Acad::eOk) {
            st.SetXdata(f, xdata[k].get());
            f->close();
        }
    }
    if (!seq) {
        if (seqEndHandle) {
            kx::DxfTags tags = owner.foreignDxfTags();
            tags.push_back({kSeqEndHandle, AcDbHandle(seqEndHandle).narrowText()});
            owner.setForeignDxfTags(std::move(tags));
        }
        return;
    }
    if (seqEndRead)
        st.ApplyEntity(seq, seqEndCommon);
    else
        seq->setLayer(owner.layerId(), false, true);
    seq->setForeignDxfTags(seqEndForeign);
    const AcDbObjectId id = seq->objectId();
    seq->close();
    if (seqEndHandle && (st.IdOf(seqEndHandle).isNull() || st.IsTemporary(seqEndHandle)))
        st.MoveToHandle(id, seqEndHandle);
}

} // namespace kx::dxf
