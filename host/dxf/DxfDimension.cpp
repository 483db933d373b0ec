// DIMENSION: the groups every kind shares (block, text, style, normal), then
// the definition points of its kind, which group 70 names: 0 rotated,
// 1 aligned, 2 two-line angular, 3 diametric, 4 radial, 5 three-point
// angular, 6 ordinate. Definition points are world points; the text point
// and the block position are in the dimension's own coordinate system.
// ARC_DIMENSION and LARGE_RADIAL_DIMENSION share these groups and add their
// own under their subclass markers.
#include "db/AcDbDimension.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"

#include <charconv>
#include <numbers>
#include <string>

namespace kx::dxf {
namespace {
constexpr double kDegree = std::numbers::pi / 180.0;
// What a file may leave out: the measurement (42), and flag 32, which says
// the block is this dimension's own.
constexpr std::string_view kNoMeasurementNote = "DIMENSION no 42";
constexpr std::string_view kNotOwnBlockNote = "DIMENSION no 32";
// The measurement as the file gave it, then as the points gave it then.
constexpr std::string_view kMeasurementNote = "DIMENSION 42 ";
// The rotation stood under AcDbRotatedDimension, where some programs put it.
constexpr std::string_view kLateRotationNote = "DIMENSION 50 late";

// std::to_chars without a precision gives the shortest text that reads back as the same double, so
// two texts are equal only when the values are. The longest such text, like
// -2.2250738585072014e-308 with its 24 characters, fits the buffer.
std::string ExactText(double v) {
    char tmp[40];
    auto [p, ec] = std::to_chars(tmp, tmp + sizeof tmp, v);
    return std::string(tmp, p);
}

struct Points {
    // The slot is the group code less 10, so 13 lands in p[3] and 16 in p[6]. What a slot means
    // depends on the kind and is settled only after the whole record is read.
    AcGePoint3d p[8]; // by code: 10, 11, 12, 13, 14, 15, 16
    // Rotation and oblique are held in radians, converted from the file's degrees. The jog angle
    // is taken from its group unconverted, and starts at a quarter of pi for files that leave it
    // out.
    double leader = 0, rotation = 0, oblique = 0, jogAngle = 0.785398163397448;
};

constexpr std::string_view kArcName = "ARC_DIMENSION", kArcSubclass = "AcDbArcDimension";
constexpr std::string_view kLargeName = "LARGE_RADIAL_DIMENSION", kLargeSubclass = "AcDbRadialDimensionLarge";

// The argument is the low three bits of group 70, so 7 is the one value that can reach the default
// and give null.
AcDbDimension* make(int type) {
    switch (type) {
    case 0:
        return new AcDbRotatedDimension();
    case 1:
        return new AcDbAlignedDimension();
    case 2:
        return new AcDb2LineAngularDimension();
    case 3:
        return new AcDbDiametricDimension();
    case 4:
        return new AcDbRadialDimension();
    case 5:
        return new AcDb3PointAngularDimension();
    case 6:
        return new AcDbOrdinateDimension();
    default:
        return nullptr;
    }
}

// Works in two steps: the loop sets what needs nothing else and gathers the points, normal, angles
// and block name; the code after it hands them to the class's own setters. The wait is needed
// because 210 may follow the points that are converted with it, and because the measurement can be
// taken only from finished geometry. Group 70 is looked up ahead of the loop, since the object
// must exist before its setters are called.
AcDbEntity* read(ObjectIn& in) {
    const Tag* flagTag = in.record().find(70);
    const int flags = flagTag ? static_cast<int>(ToInt(*flagTag)) : 0;
    const std::string_view kind = in.record().type;
    const bool arcLength = kind == kArcName, large = kind == kLargeName;
    // The record's name decides first, so the 8 or 9 that write puts in 70 for the two named
    // records is not used to choose a class. For a plain DIMENSION, 70 = 163 gives 163 & 7 = 3,
    // diametric, and leaves flags 32 and 128 for the tests below.
    AcDbDimension* e = in.Adopt(arcLength ? new AcDbArcDimension()
                                : large   ? new AcDbRadialDimensionLarge()
                                          : make(flags & 7));
    if (!e)
        return nullptr; // a kind of its own: kept as read
    ReadState& st = in.state;
    Points pts;
    bool hasMeasurement = false;
    std::string_view measurementText;
    AcGeVector3d normal(0, 0, 1);
    std::string_view blockName;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int c = in.code(i);
        // This test has to come before the shared groups, because codes are reused under these
        // markers: a 41 here is not the line spacing factor, and a 40 in the jogged radius is an
        // angle and not a leader length. Without the continue such a group would go on to the
        // switch and overwrite a shared property.
        if ((arcLength || large) && in.subclass(i) == (arcLength ? kArcSubclass : kLargeSubclass)) {
            // Their own points (13 to 15) and, for the jogged radius, its
            // angle; spans, partial and leader flags and leader points kept.
            if (c >= 13 && c <= 15)
                pts.p[c - 10] = in.P(i);
            else if (large && c == 40)
                pts.jogAngle = in.D(i);
            else
                in.Keep(i);
            continue;
        }
        if (c >= 10 && c <= 16) {
            pts.p[c - 10] = in.P(i);
            continue;
        }
        switch (c) {
        case 2:
            // Only the name is noted here; it is looked up at the end, when the object is
            // complete.
            blockName = in[i].value;
            break;
        // Already read before the loop, and write builds its own 70. The empty case stops the
        // group from falling to the default, which would keep it as an unknown one.
        case 70:
            break;
        case 1:
            e->setDimensionText(in.S(i).c_str());
            break;
        case 3:
            e->setDimensionStyle(st.DimStyle(in[i].value));
            break;
        case 71: {
            // The value is cast to an enumeration, so it is checked first: 1 to 9 pass, and 0 or
            // 12 become 5, middle centre.
            const int a = in.I(i);
            e->setTextAttachment(static_cast<AcDbMText::AttachmentPoint>(a >= 1 && a <= 9 ? a : 5));
            break;
        }
        case 72: {
            const int style = in.I(i);
            if (style == 1 || style == 2)
                e->setTextLineSpacingStyle(style == 2 ? AcDbMText::kExactly : AcDbMText::kAtLeast);
            else
                in.Keep(i); // a value the database cannot hold
            break;
        }
        case 41:
            e->setTextLineSpacingFactor(in.D(i));
            break;
        case 42:
            // The text is held, not a number, so that write can give the same digits back: 25.40
            // must not return as 25.4.
            measurementText = Trim(in[i].value);
            hasMeasurement = true;
            break;
        case 53:
            e->setTextRotation(in.D(i) * kDegree);
            break;
        case 51:
            e->setHorizontalRotation(in.D(i) * kDegree);
            break;
        case 210:
            normal = UnitNormal(in.V(i));
            break;
        case 40:
            pts.leader = in.D(i);
            break;
        case 50:
            // The angle counts the same wherever it stands. The note only tells write on which
            // side of the subclass marker to put it.
            pts.rotation = in.D(i) * kDegree;
            if (in.subclass(i) == "AcDbRotatedDimension")
                in.Note(kLateRotationNote);
            break;
        case 52:
            pts.oblique = in.D(i) * kDegree;
            break;
        default:
            in.Keep(i);
        }
    }
    // An absent 42 and a clear flag 32 leave no trace in the object, so each is noted. Write
    // consults both notes, and without them would add a measurement and set the flag.
    if (!hasMeasurement)
        in.Note(kNoMeasurementNote);
    if (!(flags & 32))
        in.Note(kNotOwnBlockNote);
    e->setNormal(normal);
    // Covers a record with no group 3 and also one whose style name left the style null.
    if (e->dimensionStyle().isNull())
        e->setDimensionStyle(st.DimStyle("Standard")); // what a dimension without 3 uses
    e->setTextPosition(OcsPointIn(in, 11, pts.p[1], normal));
    // The text stands where the style puts it unless flag 128 says it was moved.
    if (flags & 128)
        e->useSetTextPosition();
    else
        e->useDefaultTextPosition();
    e->setDimBlockPosition(OcsPointIn(in, 12, pts.p[2], normal));
    const AcGePoint3d* p = pts.p;
    // Not part of the chain below: a rotated dimension gets its angle here and then its points in
    // the aligned branch, as write also treats it as an aligned one with a rotation added.
    if (auto* r = AcDbRotatedDimension::cast(e))
        r->setRotation(pts.rotation);
    if (auto* a = AcDbAlignedDimension::cast(e)) {
        a->setDimLinePoint(p[0]);
        a->setXLine1Point(p[3]);
        a->setXLine2Point(p[4]);
        a->setOblique(pts.oblique);
    } else if (auto* a2 = AcDb2LineAngularDimension::cast(e)) {
        // The first line runs from 13 to 14, the second from 15 to 10. The arc point, 16, is the
        // one definition point converted from the dimension's own coordinate system; write
        // converts it back.
        a2->setXLine1Start(p[3]);
        a2->setXLine1End(p[4]);
        a2->setXLine2Start(p[5]);
        a2->setXLine2End(p[0]);
        a2->setArcPoint(OcsPointIn(in, 16, p[6], normal));
    } else if (auto* d = AcDbDiametricDimension::cast(e)) {
        d->setFarChordPoint(p[0]);
        d->setChordPoint(p[5]);
        d->setLeaderLength(pts.leader);
    } else if (auto* jogged = AcDbRadialDimensionLarge::cast(e)) {
        // The jogged class is tested ahead of the plain radial one here, in typeOf and in write.
        // An object that passes both tests must be taken as jogged: the radial branch would take
        // its chord point from 15 instead of 13 and drop the override centre and the jog.
        jogged->setCenter(p[0]);
        jogged->setChordPoint(p[3]);
        jogged->setOverrideCenter(p[4]);
        jogged->setJogPoint(p[5]);
        jogged->setJogAngle(pts.jogAngle);
    } else if (auto* r2 = AcDbRadialDimension::cast(e)) {
        r2->setCenter(p[0]);
        r2->setChordPoint(p[5]);
        r2->setLeaderLength(pts.leader);
    } else if (auto* a3 = AcDb3PointAngularDimension::cast(e)) {
        // The same layout as the arc length dimension below: 10 on the arc, 13 and 14 for the
        // extension lines, 15 the centre.
        a3->setArcPoint(p[0]);
        a3->setXLine1Point(p[3]);
        a3->setXLine2Point(p[4]);
        a3->setCenterPoint(p[5]);
    } else if (auto* o = AcDbOrdinateDimension::cast(e)) {
        o->setOrigin(p[0]);
        o->setDefiningPoint(p[3]);
        o->setLeaderEndPoint(p[4]);
        // Flag 64 matters to this kind alone: set, the dimension measures X; clear, it measures Y.
        if (flags & 64)
            o->useXAxis();
        else
            o->useYAxis();
    } else if (auto* al = AcDbArcDimension::cast(e)) {
        al->setArcPoint(p[0]);
        al->setXLine1Point(p[3]);
        al->setXLine2Point(p[4]);
        al->setCenterPoint(p[5]);
    }
    // The measurement the file gives (its program's, which may scale it or
    // sign an angle) goes back as read while the points measure the same.
    double m = 0;
    // Must follow the setters above, since measurement works from the points they store. With
    // 25.40 in the file and points that measure 25.4, the note reads "DIMENSION 42 25.40 25.4".
    // When the measurement fails no note is made, and write has no file text to return.
    if (hasMeasurement && e->measurement(m) == Acad::eOk)
        in.Note(std::string(kMeasurementNote) + std::string(measurementText) + " " + ExactText(m));
    if (!ReadState::NoName(blockName)) {
        // The block may not be known yet when the dimension is read. Then the lookup is put off to
        // a callback, which gets the name as a string of its own and not as a view of this record.
        const AcDbObjectId block = st.Block(blockName);
        if (!block.isNull()) {
            e->setDimBlockId(block);
        } else {
            std::string name(blockName);
            st.Later([name](AcDbObject* obj, ReadState& st) {
                if (auto* dim = AcDbDimension::cast(obj))
                    dim->setDimBlockId(st.Block(name));
            });
        }
    }
    return e;
}

// Gives the low part of group 70 for write. The order counts where an object may pass two tests:
// rotated stands before aligned and jogged before radial. The 6 at the end is reached without a
// test, so a further class needs its own line above it.
int typeOf(const AcDbDimension& e) {
    if (AcDbRotatedDimension::cast(&e))
        return 0;
    if (AcDbAlignedDimension::cast(&e))
        return 1;
    if (AcDb2LineAngularDimension::cast(&e))
        return 2;
    if (AcDbDiametricDimension::cast(&e))
        return 3;
    if (AcDbRadialDimensionLarge::cast(&e))
        return 9;
    if (AcDbRadialDimension::cast(&e))
        return 4;
    if (AcDb3PointAngularDimension::cast(&e))
        return 5;
    if (AcDbArcDimension::cast(&e))
        return 8;
    return 6;
}

// Writes the shared groups under AcDbDimension first, then the kind's groups under its own marker.
// It has to mirror read slot by slot: a point moved to another code here must move there too. The
// static_cast relies on the registrations below, which pair this function with dimension classes
// only.
void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbDimension&>(ent);
    TagWriter& w = out.w;
    const AcGeVector3d n = e.normal();
    const int type = typeOf(e);
    const auto* ordinate = AcDbOrdinateDimension::cast(&e);
    // Group 10 belongs to the shared part but means something else for each kind, so it is chosen
    // before the first marker is written. It is the p[0] of read: the second line's end for a
    // two-line angular dimension, the origin for an ordinate one.
    AcGePoint3d def;
    if (const auto* a = AcDbAlignedDimension::cast(&e))
        def = a->dimLinePoint();
    else if (const auto* a2 = AcDb2LineAngularDimension::cast(&e))
        def = a2->xLine2End();
    else if (const auto* d = AcDbDiametricDimension::cast(&e))
        def = d->farChordPoint();
    else if (const auto* r = AcDbRadialDimension::cast(&e))
        def = r->center();
    else if (const auto* a3 = AcDb3PointAngularDimension::cast(&e))
        def = a3->arcPoint();
    else if (ordinate)
        def = ordinate->origin();
    else if (const auto* al = AcDbArcDimension::cast(&e))
        def = al->arcPoint();

    out.Sub("AcDbDimension");
    const std::wstring block = out.state.NameOf(e.dimBlockId());
    if (!block.empty())
        w.Str(2, std::wstring_view(block));
    WritePoint(w, 10, def);
    WriteOcsPoint(out, 11, e.textPosition(), n);
    const AcGePoint3d bp = e.dimBlockPosition();
    // A block position at the origin is left out; read starts that point at the origin, so it
    // comes back the same.
    if (bp.x != 0.0 || bp.y != 0.0 || bp.z != 0.0)
        WriteOcsPoint(out, 12, bp, n);
    // A rotated dimension with its own block and moved text gives 0 + 32 + 128 = 160; an ordinate
    // one along X with its text in the default place gives 6 + 32 + 64 = 102. Flag 32 is set
    // unless read noted that the file had it clear.
    w.Int(70, type | (out.HasNote(kNotOwnBlockNote) ? 0 : 32) |
                  (ordinate && ordinate->isUsingXAxis() ? 64 : 0) |
                  (e.isUsingDefaultTextPosition() ? 0 : 128));
    w.Int(71, e.textAttachment());
    // Line spacing style and factor are written only when they differ from at least and 1.0.
    if (e.textLineSpacingStyle() != AcDbMText::kAtLeast)
        w.Int(72, e.textLineSpacingStyle());
    if (e.textLineSpacingFactor() != 1.0)
        w.Dbl(41, e.textLineSpacingFactor());
    double m = 0;
    std::string_view read;
    if (!out.HasNote(kNoMeasurementNote) && e.measurement(m) == Acad::eOk) {
        // Splits the note at its last space into the file's text and the measurement taken at
        // reading. From "25.40 25.4" come 25.40 and 25.4: while the points still measure 25.4 the
        // file's 25.40 is written as it was, and after an edit that makes it 30 the new value is
        // written instead.
        const std::size_t space =
            out.NoteValue(kMeasurementNote, read) ? read.rfind(' ') : std::string_view::npos;
        if (space != std::string_view::npos && read.substr(space + 1) == ExactText(m))
            w.Raw(42, read.substr(0, space));
        else
            w.Dbl(42, m);
    }
    w.Str(1, std::wstring_view(e.dimensionTextConst()));
    // The test is made on the snapped angle, so one that SnapDegrees takes to 0 yields no group.
    if (SnapDegrees(e.textRotation()) != 0.0)
        w.Deg(53, e.textRotation());
    if (SnapDegrees(e.horizontalRotation()) != 0.0)
        w.Deg(51, e.horizontalRotation());
    WriteNormal(w, n);
    const std::wstring style = out.state.NameOf(e.dimensionStyle());
    w.Str(3, style.empty() ? std::wstring_view(L"Standard") : std::wstring_view(style));

    if (const auto* a = AcDbAlignedDimension::cast(&e)) {
        out.Sub("AcDbAlignedDimension");
        WritePoint(w, 13, a->xLine1Point());
        WritePoint(w, 14, a->xLine2Point());
        if (const auto* r = AcDbRotatedDimension::cast(&e)) {
            // Puts 50 back on the side of the AcDbRotatedDimension marker where read found it. The
            // oblique angle stays under the aligned marker in both cases.
            const bool late = out.HasNote(kLateRotationNote);
            if (!late)
                w.Deg(50, r->rotation());
            if (SnapDegrees(a->oblique()) != 0.0)
                w.Deg(52, a->oblique());
            out.Sub("AcDbRotatedDimension");
            if (late)
                w.Deg(50, r->rotation());
        } else if (SnapDegrees(a->oblique()) != 0.0) {
            w.Deg(52, a->oblique());
        }
    } else if (const auto* a2 = AcDb2LineAngularDimension::cast(&e)) {
        out.Sub("AcDb2LineAngularDimension");
        // Three points suffice here, as the second line's end has already gone out as group 10.
        WritePoint(w, 13, a2->xLine1Start());
        WritePoint(w, 14, a2->xLine1End());
        WritePoint(w, 15, a2->xLine2Start());
        WriteOcsPoint(out, 16, a2->arcPoint(), n);
    } else if (const auto* d = AcDbDiametricDimension::cast(&e)) {
        out.Sub("AcDbDiametricDimension");
        WritePoint(w, 15, d->chordPoint());
        w.Dbl(40, d->leaderLength());
    } else if (const auto* jogged = AcDbRadialDimensionLarge::cast(&e)) {
        out.Sub(kLargeSubclass);
        WritePoint(w, 13, jogged->chordPoint());
        WritePoint(w, 14, jogged->overrideCenter());
        WritePoint(w, 15, jogged->jogPoint());
        // Written as a plain number and not through Deg, because read takes this 40 without
        // converting it from degrees.
        w.Dbl(40, jogged->jogAngle());
    } else if (const auto* r = AcDbRadialDimension::cast(&e)) {
        out.Sub("AcDbRadialDimension");
        WritePoint(w, 15, r->chordPoint());
        w.Dbl(40, r->leaderLength());
    } else if (const auto* a3 = AcDb3PointAngularDimension::cast(&e)) {
        out.Sub("AcDb3PointAngularDimension");
        WritePoint(w, 13, a3->xLine1Point());
        WritePoint(w, 14, a3->xLine2Point());
        WritePoint(w, 15, a3->centerPoint());
    } else if (ordinate) {
        out.Sub("AcDbOrdinateDimension");
        WritePoint(w, 13, ordinate->definingPoint());
        WritePoint(w, 14, ordinate->leaderEndPoint());
    } else if (const auto* al = AcDbArcDimension::cast(&e)) {
        out.Sub(kArcSubclass);
        WritePoint(w, 13, al->xLine1Point());
        WritePoint(w, 14, al->xLine2Point());
        WritePoint(w, 15, al->centerPoint());
    }
}

// Seven classes share the name DIMENSION and one read, which picks the class from group 70; for
// writing, the class descriptor tells them apart.
const RegisterEntity kRotated({"DIMENSION", &AcDbRotatedDimension::desc, read, write});
const RegisterEntity kAligned({"DIMENSION", &AcDbAlignedDimension::desc, read, write});
const RegisterEntity k2Line({"DIMENSION", &AcDb2LineAngularDimension::desc, read, write});
const RegisterEntity kDiametric({"DIMENSION", &AcDbDiametricDimension::desc, read, write});
const RegisterEntity kRadial({"DIMENSION", &AcDbRadialDimension::desc, read, write});
const RegisterEntity k3Point({"DIMENSION", &AcDb3PointAngularDimension::desc, read, write});
const RegisterEntity kOrdinate({"DIMENSION", &AcDbOrdinateDimension::desc, read, write});
// The names here and on the next line must stay equal to kArcName and kLargeName: read compares
// the record's type with those, and on a mismatch would go by the low bits of 70.
const RegisterEntity kArcLength({"ARC_DIMENSION", &AcDbArcDimension::desc, read, write});
const RegisterEntity kJogged({"LARGE_RADIAL_DIMENSION", &AcDbRadialDimensionLarge::desc, read, write});
} // namespace
} // namespace kx::dxf
