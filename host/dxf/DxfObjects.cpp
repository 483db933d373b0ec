// Dictionaries and extended records, the two objects the database models.

#include "base/Utf.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfCodec.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"
#include "dxf/DxfXdata.h"

namespace kx::dxf {

namespace {
// Converts DICTIONARY and XRECORD objects between DXF tags and database objects, with one reader
// and one writer for each. Dictionary entries are not attached while reading: each name and handle
// pair goes to a list in the shared read state. A note left by the dictionary reader tells the
// writer which group code the entries came with when the ownership flag alone would give the
// other. An extended record becomes a result buffer chain, typed by group code on the way in and
// again on the way out.
constexpr std::string_view kSoftEntriesNote = "DICTIONARY 350";
constexpr std::string_view kHardEntriesNote = "DICTIONARY 360";

AcDbObject* readDictionary(ObjectIn& in) {
    auto* dict = in.Make<AcDbDictionary>();
    std::wstring name;
    bool named = false;
    // Code of the last entry accepted; 0 if there was none, so an empty dictionary leaves no note.
    int entryCode = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in.code(i)) {
        case 280:
            dict->setTreatElementsAsHard(in.I(i) != 0);
            break;
        case 281:
            dict->setMergeStyle(in.I(i));
            break;
        case 3:
            name = in.S(i);
            named = true;
            break;
        case 350:
        case 360:
            // A handle counts only directly after its own name: the flag is cleared below, so a
            // second handle without a new 3, or a zero handle, is kept as a raw tag instead.
            if (named && in.H(i)) {
                in.state.dictEntries.emplace_back(name, in.H(i));
                entryCode = in.code(i);
            } else {
                in.Keep(i);
            }
            named = false;
            break;
        default:
            in.Keep(i);
        }
    }
    // Entries named soft (350) in a dictionary that owns them hard, or the
    // other way round, are written back so.
    if (entryCode && entryCode != (dict->isTreatElementsAsHard() ? 360 : 350))
        in.Note(entryCode == 350 ? kSoftEntriesNote : kHardEntriesNote);
    return dict;
}

void writeDictionary(const AcDbObject& obj, ObjectOut& out) {
    const auto& dict = static_cast<const AcDbDictionary&>(obj);
    WriteState& st = out.state;
    out.Sub("AcDbDictionary");
    if (dict.isTreatElementsAsHard())
        out.w.Int(280, 1);
    out.w.Int(281, dict.mergeStyle());
    // A note outranks the flag: entries read as 350 in a dictionary with 280 = 1 go out as 350,
    // where the flag alone would give 360.
    const int code = out.HasNote(kSoftEntriesNote)   ? 350
                     : out.HasNote(kHardEntriesNote) ? 360
                     : dict.isTreatElementsAsHard()  ? 360
                                                     : 350;
    std::unique_ptr<AcDbDictionaryIterator> it(dict.newIterator());
    for (; it && !it->done(); it->next()) {
        out.w.Str(3, std::wstring_view(it->name()));
        out.w.Hex(code, HandleOf(it->objectId()));
    }
    // The group and layout dictionaries are added to the root dictionary only, and a zero handle
    // means there is none to name.
    if (obj.objectId() == st.db.namedObjectsDictionaryId()) {
        // What the writer adds, named as the dictionary's other entries are.
        if (st.groupDict) {
            out.w.Str(3, "ACAD_GROUP");
            out.w.Hex(code, st.groupDict);
        }
        if (st.layoutDict) {
            out.w.Str(3, "ACAD_LAYOUT");
            out.w.Hex(code, st.layoutDict);
        }
    }
}

// Data groups of an extended record; a record that refers to other objects
// by handle stays as read (its references are handles, not data).
AcDbObject* readXrecord(ObjectIn& in) {
    // Looks through the whole record first, so that one with a handle is turned down before any
    // object is made for it.
    for (std::size_t i = 0; i < in.size(); ++i)
        if (KindOfCode(in.code(i)) == ValueKind::Handle)
            return nullptr;
    auto* xr = in.Make<AcDbXrecord>();
    kx::RbChainBuilder chain;
    bool mergeStyle = false; // the first 280 of the subclass, before any data
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int c = in.code(i);
        // With 280 = 1, 280 = 5 at the start, the 1 becomes the merge style and the 5 falls
        // through to the switch as data.
        if (c == 280 && in.subclass(i) == "AcDbXrecord" && chain.head() == nullptr && !mergeStyle) {
            mergeStyle = true;
            xr->setMergeStyle(static_cast<AcDb::DuplicateRecordCloning>(in.I(i)));
            continue;
        }
        switch (kx::ResultKindOfCode(c)) {
        case kx::ResultKind::Real:
            chain.addReal(c, in.D(i));
            break;
        case kx::ResultKind::Point: {
            const AcGePoint3d p = in.P(i);
            chain.addPoint(c, p.x, p.y, p.z);
            break;
        }
        case kx::ResultKind::Short:
            chain.addInt(c, in.I(i));
            break;
        case kx::ResultKind::Long:
            chain.add(c)->resval.rlong = in.I(i);
            break;
        case kx::ResultKind::Int64:
            chain.add(c)->resval.rlong64 = in.L(i);
            break;
        case kx::ResultKind::String:
            chain.addString(c, in.S(i).c_str());
            break;
        default:
            return nullptr; // binary chunks and the like: kept as read
        }
    }
    // A record without data has no head to dereference; it is returned with an empty chain.
    if (chain.head())
        xr->setFromRbChain(*chain.head());
    return xr;
}

void writeXrecord(const AcDbObject& obj, ObjectOut& out) {
    const auto& xr = static_cast<const AcDbXrecord&>(obj);
    TagWriter& w = out.w;
    out.Sub("AcDbXrecord");
    // Written ahead of the data even when the data starts with a 280 itself: the reader takes the
    // first one as the merge style.
    w.Int(280, xr.mergeStyle());
    for (const resbuf* rb = xr.data(); rb; rb = rb->rbnext) {
        const int c = rb->restype;
        switch (kx::ResultKindOfCode(c)) {
        case kx::ResultKind::Real:
            w.Dbl(c, rb->resval.rreal);
            break;
        case kx::ResultKind::Point:
            // One buffer gives three tags: a point under 10 is written as 10, 20 and 30.
            w.Pt(c, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            break;
        case kx::ResultKind::Short:
            w.Int(c, rb->resval.rint);
            break;
        case kx::ResultKind::Long:
            w.Int(c, rb->resval.rlong);
            break;
        case kx::ResultKind::Int64:
            w.Int(c, rb->resval.rlong64);
            break;
        case kx::ResultKind::String:
            // A null string pointer goes out as an empty value, since a string view can't be built
            // from null.
            w.Str(c, std::wstring_view(rb->resval.rstring ? rb->resval.rstring : L""));
            break;
        default:
            break;
        }
    }
}

// The functions above have internal linkage, so these two objects are how the rest of the program
// reaches them.
const RegisterObject kDictionary({"DICTIONARY", &AcDbDictionary::desc, readDictionary, writeDictionary});
const RegisterObject kXrecord({"XRECORD", &AcDbXrecord::desc, readXrecord, writeXrecord});

} // namespace

} // namespace kx::dxf
