// INSERT (and its grid form, written as INSERT with row and column counts),
// with the ATTRIB records and the SEQEND that follow it.
#include "db/AcDbBlockBegin.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"
#include "dxf/DxfFollowers.h"

#include <memory>
#include <numbers>

namespace kx::dxf {

AcDbObjectId BlockOfReference(const AcDbObject& obj) {
    const auto* ref = AcDbBlockReference::cast(&obj);
    return ref ? ref->blockTableRecord() : AcDbObjectId();
}

int PolylineMarkersMissing(const AcDbObject* obj);

namespace {
// A reference that the file said attributes follow, with none following.
constexpr std::string_view kAttributesFollowNote = "INSERT 66";

bool saysAttributesFollow(const AcDbObject& obj) {
    for (const kx::DxfTag& t : obj.foreignDxfTags())
        if (t.code == ObjectIn::kNote && t.value == kAttributesFollowNote)
            return true;
    return false;
}
} // namespace

int MarkersMissing(const AcDbObject* obj) {
    auto* ref = const_cast<AcDbBlockReference*>(AcDbBlockReference::cast(obj));
    if (!ref)
        return PolylineMarkersMissing(obj);
    if (ref->attributeCount() == 0)
        return saysAttributesFollow(*ref) && !KeptSeqEndHandle(*ref) ? 1 : 0;
    AcDbSequenceEnd* seq = nullptr;
    if (ref->openSequenceEnd(seq, AcDb::kForRead) != Acad::eOk)
        return 1;
    seq->close();
    return 0;
}

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

AcDbEntity* read(ObjectIn& in) {
    std::wstring blockName;
    AcGePoint3d position;
    AcGeScale3d scale(1, 1, 1);
    double rotation = 0;
    int columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    AcGeVector3d normal(0, 0, 1);
    std::string_view rawName;
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in.code(i)) {
        case 2:
            rawName = in[i].value;
            break;
        case 10:
            position = in.P(i);
            break;
        case 41:
            scale.sx = in.D(i);
            break;
        case 42:
            scale.sy = in.D(i);
            break;
        case 43:
            scale.sz = in.D(i);
            break;
        case 50:
            rotation = in.D(i) * kDegree;
            break;
        case 70:
            columns = static_cast<int>(ToIntIn(in[i], 0, 32767, "列数"));
            break;
        case 71:
            rows = static_cast<int>(ToIntIn(in[i], 0, 32767, "行数"));
            break;
        case 44:
            columnSpacing = in.D(i);
            break;
        case 45:
            rowSpacing = in.D(i);
            break;
        case 210:
            normal = UnitNormal(in.V(i));
            break;
        case 66:
            // Attributes follow: they are in the group. A flag set over none
            // (only the SEQEND follows) is kept.
            if (in.I(i) != 0 && in.group.size() <= 2)
                in.Note(kAttributesFollowNote);
            break;
        default:
            in.Keep(i);
        }
    }
    AcDbBlockReference* e = nullptr;
    if (columns > 1 || rows > 1) {
        auto* m = in.Make<AcDbMInsertBlock>();
        m->setColumns(static_cast<Adesk::UInt16>(std::max(columns, 1)));
        m->setRows(static_cast<Adesk::UInt16>(std::max(rows, 1)));
        m->setColumnSpacing(columnSpacing);
        m->setRowSpacing(rowSpacing);
        e = m;
    } else {
        e = in.Make<AcDbBlockReference>();
    }
    e->setNormal(normal);
    e->setPosition(OcsPointIn(in, 10, position, normal));
    e->setScaleFactors(scale);
    e->setRotation(rotation);
    ReadState& st = in.state;
    const AcDbObjectId block = st.Block(rawName);
    if (!block.isNull()) {
        e->setBlockTableRecord(block);
    } else {
        // A block defined later in the file (R12 files may do so).
        std::string name(rawName);
        st.Later([name](AcDbObject* obj, ReadState& st) {
            if (auto* ref = AcDbBlockReference::cast(obj))
                ref->setBlockTableRecord(st.Block(name));
        });
    }

    // Attributes, then the SEQEND.
    auto followers = std::make_shared<Followers>();
    for (std::size_t k = 1; k < in.group.size(); ++k) {
        const Record& r = in.group[k];
        ObjectIn fin(st, std::span<const Record>(&r, 1), true);
        if (r.type == "SEQEND") {
            followers->ReadSeqEnd(fin);
            continue;
        }
        const EntityCodec* codec = FindEntityCodec(r.type);
        AcDbEntity* read = codec ? codec->read(fin) : nullptr;
        auto* att = AcDbAttribute::cast(read);
        if (!att)
            throw DxfError(r.line, "INSERT 之后应为 ATTRIB 或 SEQEND，却是 " + std::string(r.type));
        followers->Take(fin, *att);
        e->appendAttribute(fin.Release(att));
    }
    ApplyLater(st, followers, &AcDbBlockReference::attributeIterator);
    return e;
}

void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbBlockReference&>(ent);
    const auto* m = AcDbMInsertBlock::cast(&e);
    TagWriter& w = out.w;
    out.Sub(m ? "AcDbMInsertBlock" : "AcDbBlockReference");
    const bool attributes = e.attributeCount() > 0 || saysAttributesFollow(e);
    if (attributes)
        w.Int(66, 1);
    const std::wstring name = out.state.NameOf(e.blockTableRecord());
    w.Str(2, std::wstring_view(name));
    const AcGeVector3d n = e.normal();
    WriteOcsPoint(out, 10, e.position(), n);
    const AcGeScale3d s = e.scaleFactors();
    if (s.sx != 1.0 || s.sy != 1.0 || s.sz != 1.0) {
        w.Dbl(41, s.sx);
        w.Dbl(42, s.sy);
        w.Dbl(43, s.sz);
    }
    if (SnapDegrees(e.rotation()) != 0.0)
        w.Deg(50, e.rotation());
    if (m) {
        w.Int(70, m->columns());
        w.Int(71, m->rows());
        w.Dbl(44, m->columnSpacing());
        w.Dbl(45, m->rowSpacing());
    }
    WriteNormal(w, n);
    out.End();
    if (!attributes)
        return;
    std::unique_ptr<AcDbObjectIterator> it(e.attributeIterator());
    for (; it && !it->done(); it->step()) {
        const auto* att = AcDbEntity::cast(kx::PeekObject(it->objectId()));
        if (att && !att->isErased())
            out.state.WriteEntity(*att);
    }
    out.state.WriteSeqEndOf(e);
}

const RegisterEntity kInsert({"INSERT", &AcDbBlockReference::desc, read, write});
const RegisterEntity kMInsert({"INSERT", &AcDbMInsertBlock::desc, read, write});
} // namespace
} // namespace kx::dxf
