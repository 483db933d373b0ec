// Table records: layers, linetypes, text styles, registered applications,
// dimension styles, block records, and views, UCSs and viewports (those three
// kept as their groups).

#include "base/Utf.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfCodec.h"
#include "dxf/DxfHeader.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace kx::dxf {

namespace {
// Converts table records between groups and database records. The readers share eachOwn, which
// takes the name and flags, offers every other group to a callback and keeps what the callback
// declines; the layer, linetype, text style, application and dimension style writers start with
// beginRecord. What a record cannot hold passes from reader to writer as a note or a kept group,
// so the two must agree on the note prefixes. References that cannot be settled while a record is
// being read go through Later and, for dimension styles, Finally callbacks.
constexpr double kDegree = std::numbers::pi / 180.0;

// The flags as read, for the bits the database does not model (external
// references, "referenced").
constexpr std::string_view kFlagsNote = "70 ";
// A linetype's dash element types: bits of one the database does not model
// ("LTYPE 74 <dash> <type>"), or none given at all.
constexpr std::string_view kDashTypeNote = "LTYPE 74 ";
constexpr std::string_view kNoDashTypesNote = "LTYPE no 74";
// The most dashes a linetype holds.
constexpr std::size_t kMaxDashes = 12;

// The name (2) and flags (70) every record has; the rest goes to `own`.
template <class F>
void eachOwn(ObjectIn& in, AcDbSymbolTableRecord* rec, int& flags, F&& own) {
    // The callback returns whether it took the group. Returning true for a group that it neither
    // stores nor has its writer supply loses that group. The flags are final only when this loop
    // ends, so callers use them after eachOwn and not inside the callback.
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in.code(i) == 2)
            kx::SetRecordNameUnchecked(rec, in.state.Name(in[i].value).c_str());
        else if (in.code(i) == 70)
            flags = in.I(i);
        else if (!own(i))
            in.Keep(i);
    }
    // Zero needs no note: without one, beginRecord writes the flags its caller passes.
    if (flags != 0)
        in.Note(std::string(kFlagsNote) + std::to_string(flags));
}

// The bits in `modelled` come from the record, the others as read.
void beginRecord(ObjectOut& out, const AcDbSymbolTableRecord& rec, const char* subclass, int flags,
                 int modelled = 0) {
    // Example for a layer, where the modelled bits are 7: 70 was read as 69 (64 + 4 + 1) and the
    // layer has since been thawed, so the caller passes 4. The result is (69 & ~7) | 4 = 68. With
    // the default of 0 for the modelled bits, the value read goes out whole.
    std::string_view read;
    if (out.NoteValue(kFlagsNote, read))
        flags = (std::atoi(std::string(read).c_str()) & ~modelled) | (flags & modelled);
    out.Sub("AcDbSymbolTableRecord");
    out.Sub(subclass);
    out.w.Str(2, std::wstring_view(rec.name()));
    out.w.Int(70, flags);
}

// Layers --------------------------------------------------------------------

AcDbObject* readLayer(ObjectIn& in) {
    auto* rec = in.Make<AcDbLayerTableRecord>();
    int flags = 0;
    int color = 7;
    bool hasColor = false;
    // -1 means no 420 group was read; a colour that was read is masked to 24 bits and so cannot be
    // negative.
    std::int64_t rgb = -1;
    eachOwn(in, rec, flags, [&](std::size_t i) {
        switch (in.code(i)) {
        case 62:
            color = in.I(i);
            hasColor = true;
            return true;
        case 420:
            rgb = in.L(i) & 0xFFFFFF;
            return true;
        case 6:
            rec->setLinetypeObjectId(in.state.Linetype(in[i].value));
            return true;
        case 290:
            rec->setIsPlottable(in.I(i) != 0);
            return true;
        case 370:
            // The range is checked before the cast, because the cast to the enum would accept any
            // number.
            rec->setLineWeight(static_cast<AcDb::LineWeight>(ToIntIn(in[i], -3, 211, "线宽")));
            return true;
        default:
            return false;
        }
    });
    rec->setIsFrozen(flags & 1);
    rec->setVPDFLT(flags & 2);
    // The lock is not set on the record here; the layer's id only goes onto the lockedLayers list.
    // The callback asks the object it is handed for that id instead of holding on to the record
    // pointer.
    if (flags & 4)
        in.state.Later([](AcDbObject* obj, ReadState& st) { st.lockedLayers.push_back(obj->objectId()); });
    // The sign of group 62 carries the off state and its size the colour: -3 is a layer that is
    // off with colour 3. This holds even when a 420 group supplies the colour.
    rec->setIsOff(color < 0);
    AcCmColor c;
    // A true colour wins over the index, which is then only passed to NoteColorIndex. Without one,
    // an index of 0 or beyond 255 becomes 7, so 256 gives 7 and -5 gives 5.
    if (rgb >= 0) {
        c.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8),
                 static_cast<Adesk::UInt8>(rgb));
        NoteColorIndex(in, hasColor, color, rgb);
    } else
        c.setColorIndex(
            static_cast<Adesk::UInt16>(color == 0 || std::abs(color) > 255 ? 7 : std::abs(color)));
    rec->setColor(c);
    // Covers both a missing group 6 and a linetype name that gave a null id.
    if (rec->linetypeObjectId().isNull())
        rec->setLinetypeObjectId(in.state.Linetype("Continuous"));
    return rec;
}

void writeLayer(const AcDbObject& obj, ObjectOut& out) {
    const auto& rec = static_cast<const AcDbLayerTableRecord&>(obj);
    // The mask 1 | 2 | 4 must cover exactly the bits built here. A bit missing from the mask would
    // come from the note and undo a change made since reading.
    beginRecord(out, rec, "AcDbLayerTableRecord",
                (rec.isFrozen() ? 1 : 0) | (rec.VPDFLT() ? 2 : 0) | (rec.isLocked() ? 4 : 0), 1 | 2 | 4);
    const AcCmColor c = rec.color();
    int index = c.colorIndex();
    // For a true colour ColorIndexOf supplies the index where it can; the true colour itself still
    // goes out in group 420 below.
    if (c.isByColor() && !ColorIndexOf(out, c, index))
        index = 7; // a layer always names an index
    out.w.Int(62, rec.isOff() ? -index : index);
    // Packs the colour the way readLayer takes it apart: red 255, green 128, blue 0 gives
    // 0xFF8000, or 16744448.
    if (c.isByColor())
        out.w.Int(420, (c.red() << 16) | (c.green() << 8) | c.blue());
    const std::wstring lt = out.state.NameOf(rec.linetypeObjectId());
    out.w.Str(6, lt.empty() ? std::wstring_view(L"Continuous") : std::wstring_view(lt));
    if (!rec.isPlottable())
        out.w.Int(290, 0);
    out.w.Int(370, rec.lineWeight());
}

// Linetypes -----------------------------------------------------------------

AcDbObject* readLinetype(ObjectIn& in) {
    auto* rec = in.Make<AcDbLinetypeTableRecord>();
    int flags = 0;
    // The index of the dash being read, -1 until the first 49 group. The groups that describe a
    // dash carry no number of their own and belong to the latest 49.
    int dash = -1;
    bool hasTypes = false;
    eachOwn(in, rec, flags, [&](std::size_t i) {
        switch (in.code(i)) {
        case 3:
            rec->setComments(in.S(i).c_str());
            return true;
        case 72:
            return true; // always 65 ('A')
        case 73: {
            const std::size_t n = in.Count(i, 1, "线段数");
            if (n > kMaxDashes)
                in.Fail(i, "线型的线段数 " + std::to_string(n) + " 超过 " + std::to_string(kMaxDashes));
            // A count that comes after some dashes must not cut them off: with three dashes read
            // (dash is 2) and a count of 2, the larger value, 3, is kept.
            rec->setNumDashes(std::max(static_cast<int>(n), dash + 1));
            return true;
        }
        case 40:
            rec->setPatternLength(in.D(i));
            return true;
        case 49:
            // More dashes than the count said: the pattern is what the dashes are.
            if (++dash >= rec->numDashes()) {
                // With a count of 2, the third 49 group makes dash 2 and the record grows to 3
                // dashes. The thirteenth makes dash 12, which is past the limit and fails.
                if (dash >= static_cast<int>(kMaxDashes))
                    in.Fail(i, "线型的线段超过 " + std::to_string(kMaxDashes) + " 段");
                rec->setNumDashes(dash + 1);
            }
            rec->setDashLengthAt(dash, in.D(i));
            return true;
        case 74: {
            const int type = in.I(i);
            rec->setShapeIsUcsOrientedAt(dash, (type & 1) == 0 && (type & 6) != 0);
            // The note names the dash as well as the value: type 10 on dash 1 is stored as "LTYPE
            // 74 1 10", and the writer takes only the bits above 7 from it.
            if (type & ~7) // bits the database does not model, for this dash
                in.Note(std::string(kDashTypeNote) + std::to_string(dash) + " " + std::to_string(type));
            hasTypes = true;
            return dash >= 0 && dash < rec->numDashes();
        }
        case 75:
            rec->setShapeNumberAt(dash, in.I(i));
            return dash >= 0 && dash < rec->numDashes();
        case 340: {
            const std::uint64_t h = in.H(i);
            // Copied because dash moves on with the next 49 group before the callback runs.
            const int at = dash;
            // Styles come after linetypes in the file.
            in.state.Later([h, at](AcDbObject* obj, ReadState& st) {
                if (auto* lt = AcDbLinetypeTableRecord::cast(obj))
                    lt->setShapeStyleAt(at, st.IdOf(h));
            });
            return dash >= 0 && dash < rec->numDashes();
        }
        case 46:
            rec->setShapeScaleAt(dash, in.D(i));
            return dash >= 0 && dash < rec->numDashes();
        case 50:
            rec->setShapeRotationAt(dash, in.D(i) * kDegree);
            return dash >= 0 && dash < rec->numDashes();
        case 44:
            rec->setShapeOffsetAt(dash, AcGeVector2d(in.D(i), rec->shapeOffsetAt(dash).y));
            return dash >= 0 && dash < rec->numDashes();
        case 45:
            rec->setShapeOffsetAt(dash, AcGeVector2d(rec->shapeOffsetAt(dash).x, in.D(i)));
            return dash >= 0 && dash < rec->numDashes();
        case 9:
            rec->setTextAt(dash, in.S(i).c_str());
            return dash >= 0 && dash < rec->numDashes();
        default:
            return false;
        }
    });
    // Without this note the writer would add a 74 group of 0 to each plain dash, which the source
    // did not have.
    if (!hasTypes && rec->numDashes() > 0)
        in.Note(kNoDashTypesNote); // as R12 files have them
    return rec;
}

void writeLinetype(const AcDbObject& obj, ObjectOut& out) {
    const auto& rec = static_cast<const AcDbLinetypeTableRecord&>(obj);
    beginRecord(out, rec, "AcDbLinetypeTableRecord", 0);
    TagWriter& w = out.w;
    w.Str(3, std::wstring_view(rec.comments()));
    w.Int(72, 65);
    w.Int(73, rec.numDashes());
    w.Dbl(40, rec.patternLength());
    // This has to come before the dash loop, since a group that follows a 49 is read as part of
    // that dash.
    out.Kept();
    for (int k = 0; k < rec.numDashes(); ++k) {
        w.Dbl(49, rec.dashLengthAt(k));
        const bool text = rec.textAt(k) && rec.textAt(k)[0];
        const bool shape = !text && !rec.shapeStyleAt(k).isNull();
        // 2 marks text and 4 a shape, and text wins when a dash has both. Bit 1 is the inverse of
        // the UCS orientation: text that is not oriented gives 2 | 1 = 3, an oriented shape gives
        // 4.
        int type = text ? 2 : shape ? 4 : 0;
        if ((text || shape) && !rec.shapeIsUcsOrientedAt(k))
            type |= 1;
        std::string_view read;
        // The space after the dash number ends the prefix, so that dash 1 does not match the note
        // of dash 10.
        if (out.NoteValue(std::string(kDashTypeNote) + std::to_string(k) + " ", read))
            type |= std::atoi(std::string(read).c_str()) & ~7;
        // A type other than 0 is written even when the source had no 74 groups, because a dash
        // that has gained text or a shape cannot be read back without it.
        if (type != 0 || !out.HasNote(kNoDashTypesNote))
            w.Int(74, type);
        if (text || shape) {
            w.Int(75, text ? 0 : rec.shapeNumberAt(k));
            w.Hex(340, HandleOf(rec.shapeStyleAt(k)));
            w.Dbl(46, rec.shapeScaleAt(k));
            w.Deg(50, rec.shapeRotationAt(k));
            w.Dbl(44, rec.shapeOffsetAt(k).x);
            w.Dbl(45, rec.shapeOffsetAt(k).y);
            if (text)
                w.Str(9, std::wstring_view(rec.textAt(k)));
        }
    }
}

// Text styles ---------------------------------------------------------------

AcDbObject* readStyle(ObjectIn& in) {
    auto* rec = in.Make<AcDbTextStyleTableRecord>();
    int flags = 0;
    // Set before the groups are read, so that a group 3 replaces it.
    rec->setFileName(L"");
    eachOwn(in, rec, flags, [&](std::size_t i) {
        switch (in.code(i)) {
        case 40:
            rec->setTextSize(in.D(i));
            return true;
        case 41:
            rec->setXScale(in.D(i));
            return true;
        case 50:
            // The record holds radians while the group is in degrees: 15 is stored as about
            // 0.2618.
            rec->setObliquingAngle(in.D(i) * kDegree);
            return true;
        case 71:
            rec->setFlagBits(static_cast<Adesk::UInt8>(in.I(i)));
            return true;
        case 42:
            rec->setPriorSize(in.D(i));
            return true;
        case 3:
            rec->setFileName(in.S(i).c_str());
            return true;
        case 4:
            rec->setBigFontFileName(in.S(i).c_str());
            return true;
        default:
            return false;
        }
    });
    // Bits 1 and 4 are the only ones the record models. The same two form the mask in writeStyle,
    // and the others return through the note.
    rec->setIsShapeFile(flags & 1);
    rec->setIsVertical(flags & 4);
    return rec;
}

void writeStyle(const AcDbObject& obj, ObjectOut& out) {
    const auto& rec = static_cast<const AcDbTextStyleTableRecord&>(obj);
    beginRecord(out, rec, "AcDbTextStyleTableRecord",
                (rec.isShapeFile() ? 1 : 0) | (rec.isVertical() ? 4 : 0), 1 | 4);
    TagWriter& w = out.w;
    w.Dbl(40, rec.textSize());
    w.Dbl(41, rec.xScale());
    w.Deg(50, rec.obliquingAngle());
    w.Int(71, rec.flagBits());
    w.Dbl(42, rec.priorSize());
    w.Str(3, std::wstring_view(rec.fileName()));
    w.Str(4, std::wstring_view(rec.bigFontFileName()));
}

// Registered applications ----------------------------------------------------

AcDbObject* readAppId(ObjectIn& in) {
    auto* rec = in.Make<AcDbRegAppTableRecord>();
    int flags = 0;
    // Declining every group sends all but the name and flags to Keep. The flags reach the writer
    // through the note alone.
    eachOwn(in, rec, flags, [](std::size_t) { return false; });
    return rec;
}

void writeAppId(const AcDbObject& obj, ObjectOut& out) {
    beginRecord(out, static_cast<const AcDbSymbolTableRecord&>(obj), "AcDbRegAppTableRecord", 0);
}

// Dimension styles: every variable is kept by its group code.

// Some programs name the dimension text style (340) by its name rather than
// its handle; it is looked up once every record has its handle, and the
// variable then holds the handle as it should.
void resolveStyleName(ReadState& st, AcDbObjectId dimStyle, std::size_t at, const std::string& name) {
    const AcDbObjectId style = st.TextStyle(name);
    AcDbDimStyleTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, dimStyle, AcDb::kForWrite) != Acad::eOk)
        return;
    kx::DxfTags vars = rec->variables();
    if (at < vars.size() && vars[at].code == 340) {
        // With no style of that name there is no handle to store, so the whole variable is removed
        // and its placeholder is not left behind.
        if (style.isNull())
            vars.erase(vars.begin() + static_cast<std::ptrdiff_t>(at));
        else
            vars[at].value = style.handle().narrowText();
        rec->setVariables(std::move(vars));
    }
    // An object opened with acdbOpenObject stays open until it is closed, and a later attempt to
    // open it would fail.
    rec->close();
}

bool isHandleText(std::string_view v) {
    v = Trim(v);
    std::uint64_t h = 0;
    // The whole text must be one hexadecimal number that fits 64 bits. "1F" passes; "Standard"
    // fails at its first letter, "1F-2" stops at the dash, and more than 16 significant digits
    // overflow.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), h, 16);
    return !v.empty() && ec == std::errc() && p == v.data() + v.size();
}

AcDbObject* readDimStyle(ObjectIn& in) {
    auto* rec = in.Make<AcDbDimStyleTableRecord>();
    int flags = 0;
    kx::DxfTags vars;
    eachOwn(in, rec, flags, [&](std::size_t i) {
        if (in.code(i) == 340 && !isHandleText(in[i].value)) {
            // The placeholder holds the variable's position in the list, and the index tells
            // resolveStyleName which entry to fill in.
            const std::size_t at = vars.size();
            vars.push_back({340, ""});
            // An owned copy, because the record's text may be gone by the time the callbacks run.
            const std::string name(Trim(in[i].value));
            // Two steps are needed: Later hands over the object, whose id can then be taken, and
            // Finally puts off the name lookup. The second step carries the id and not the
            // pointer, and resolveStyleName opens the record again.
            in.state.Later([at, name](AcDbObject* obj, ReadState& st) {
                st.Finally([&st, id = obj->objectId(), at, name] { resolveStyleName(st, id, at, name); });
            });
            return true;
        }
        // Nothing is declined here, so variables of unknown codes stay in the list in the order
        // they were read and writeDimStyle sends them out from there.
        AppendTag(vars, in[i], in.state.decoder);
        return true;
    });
    rec->setVariables(std::move(vars));
    return rec;
}

void writeDimStyle(const AcDbObject& obj, ObjectOut& out) {
    const auto& rec = static_cast<const AcDbDimStyleTableRecord&>(obj);
    beginRecord(out, rec, "AcDbDimStyleTableRecord", 0);
    WriteTags(rec.variables(), out.w);
}

// Block records: the name and units; the layout pointer and the rest are kept.

AcDbObject* readBlockRecord(ObjectIn& in) {
    auto* rec = in.Make<AcDbBlockTableRecord>();
    int flags = 0;
    eachOwn(in, rec, flags, [&](std::size_t i) {
        switch (in.code(i)) {
        case 280:
            rec->setExplodable(in.I(i) != 0);
            return true;
        default:
            return false;
        }
    });
    // A value outside 1 to kUnitsMax leaves the record's units as they were made; 4, millimetres,
    // is taken.
    if (flags > 0 && flags <= AcDb::kUnitsMax)
        rec->setBlockInsertUnits(static_cast<AcDb::UnitsValue>(flags)); // 70 is the insert units here
    return rec;
}

// Does not use beginRecord, which would merge the 70 note into the value: here group 70 is the
// units, and a change made since reading has to win.
void writeBlockRecord(const AcDbObject& obj, ObjectOut& out) {
    const auto& rec = static_cast<const AcDbBlockTableRecord&>(obj);
    out.Sub("AcDbSymbolTableRecord");
    out.Sub("AcDbBlockTableRecord");
    out.w.Str(2, std::wstring_view(rec.name()));
    out.w.Int(70, rec.blockInsertUnits());
    out.w.Int(280, rec.explodable() ? 1 : 0);
    // The layout pointer stays where a drawing read had it (among the kept
    // groups, which follow); a drawing without one gets the writer's.
    bool layout = false;
    // Looks for a layout pointer among the kept groups, so that the record never gets a second
    // 340.
    for (const kx::DxfTag& t : rec.foreignDxfTags())
        layout |= t.code == 340;
    if (!layout)
        out.w.Hex(340, out.state.LayoutHandleOf(rec));
}

// Views, UCSs, viewports: the name and flags, everything else as read.

template <class T>
AcDbObject* readNamed(ObjectIn& in) {
    auto* rec = in.Make<T>();
    int flags = 0;
    eachOwn(in, rec, flags, [](std::size_t) { return false; });
    // eachOwn has taken the 70 group out of the stream, so it is put back at the front of the kept
    // groups, ahead of the data that followed the name. writeNamed looks for it there and does not
    // use the note.
    if (flags)
        in.foreign.insert(in.foreign.begin(), {70, std::to_string(flags)});
    return rec;
}

template <const char* Subclass>
void writeNamed(const AcDbObject& obj, ObjectOut& out) {
    const auto& rec = static_cast<const AcDbSymbolTableRecord&>(obj);
    out.Sub("AcDbSymbolTableRecord");
    out.Sub(Subclass);
    out.w.Str(2, std::wstring_view(rec.name()));
    // Flags of zero are not put back by readNamed, so a record without a kept 70 gets an explicit
    // 0 here.
    bool flags = false;
    for (const kx::DxfTag& t : rec.foreignDxfTags())
        flags |= t.code == 70;
    if (!flags)
        out.w.Int(70, 0);
}

// Named arrays, because a string literal cannot be a template argument and writeNamed takes its
// subclass marker as one.
constexpr char kViewSub[] = "AcDbViewTableRecord";
constexpr char kUcsSub[] = "AcDbUCSTableRecord";
constexpr char kVportSub[] = "AcDbViewportTableRecord";

// These objects are built during static initialization, so each record type is registered with its
// class, reader and writer without a call from elsewhere.
const RegisterObject kLayer({"LAYER", &AcDbLayerTableRecord::desc, readLayer, writeLayer});
const RegisterObject kLtype({"LTYPE", &AcDbLinetypeTableRecord::desc, readLinetype, writeLinetype});
const RegisterObject kStyle({"STYLE", &AcDbTextStyleTableRecord::desc, readStyle, writeStyle});
const RegisterObject kAppId({"APPID", &AcDbRegAppTableRecord::desc, readAppId, writeAppId});
const RegisterObject kDimStyle({"DIMSTYLE", &AcDbDimStyleTableRecord::desc, readDimStyle, writeDimStyle});
const RegisterObject kBlockRecord({"BLOCK_RECORD", &AcDbBlockTableRecord::desc, readBlockRecord,
                                   writeBlockRecord});
// VIEW, UCS and VPORT share one reader and one writer template and differ only in record class and
// subclass marker, so the two arguments in an entry must belong together.
const RegisterObject kView({"VIEW", &AcDbViewTableRecord::desc, readNamed<AcDbViewTableRecord>,
                            writeNamed<kViewSub>});
const RegisterObject kUcs({"UCS", &AcDbUCSTableRecord::desc, readNamed<AcDbUCSTableRecord>,
                           writeNamed<kUcsSub>});
const RegisterObject kVport({"VPORT", &AcDbViewportTableRecord::desc, readNamed<AcDbViewportTableRecord>,
                             writeNamed<kVportSub>});
} // namespace

} // namespace kx::dxf
