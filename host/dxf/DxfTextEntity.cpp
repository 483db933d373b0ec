// TEXT, and the text groups that attribute definitions and attributes share:
// points in the entity's coordinate system, angles in degrees.
#include "dxf/DxfTextEntities.h"

#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"

#include <numbers>

namespace kx::dxf {

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;
// A left-baseline text with an alignment point of its own.
constexpr std::string_view kStaleAlignmentNote = "TEXT 11";
} // namespace

void ReadTextPart(ObjectIn& in, AcDbText& e, int verticalCode, std::vector<std::size_t>& others) {
    AcGePoint3d position, alignment;
    bool hasAlignment = false, hasStyle = false;
    AcGeVector3d normal(0, 0, 1);
    int horizontal = 0, vertical = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int c = in.code(i);
        switch (c) {
        case 10:
            position = in.P(i);
            break;
        case 11:
            alignment = in.P(i);
            hasAlignment = true;
            break;
        case 40:
            e.setHeight(in.D(i));
            break;
        case 1:
            e.setTextString(std::wstring_view(in.S(i)));
            break;
        case 50:
            e.setRotation(in.D(i) * kDegree);
            break;
        case 41:
            e.setWidthFactor(in.D(i));
            break;
        case 51:
            e.setOblique(in.D(i) * kDegree);
            break;
        case 7:
            e.setTextStyle(in.state.TextStyle(in[i].value));
            hasStyle = true;
            break;
        case 71:
            e.setGenerationFlags(static_cast<Adesk::Int16>(in.I(i)));
            break;
        case 72:
            horizontal = in.I(i);
            break;
        case 39:
            e.setThickness(in.D(i));
            break;
        case 210:
            normal = UnitNormal(in.V(i));
            break;
        default:
            if (c == verticalCode)
                vertical = in.I(i);
            else
                others.push_back(i);
        }
    }
    if (!hasStyle)
        e.setTextStyle(in.state.TextStyle("Standard")); // what a text without 7 uses
    e.setNormal(normal);
    e.setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontal >= 0 && horizontal <= 5 ? horizontal : 0));
    e.setVerticalMode(static_cast<AcDb::TextVertMode>(vertical >= 0 && vertical <= 3 ? vertical : 0));
    const AcGePoint3d p = OcsToWcs(position, normal);
    e.setPosition(p);
    e.setAlignmentPoint(OcsToWcs(hasAlignment ? alignment : position, normal));
    const bool fitted = e.horizontalMode() == AcDb::kTextAlign || e.horizontalMode() == AcDb::kTextFit;
    if (e.isDefaultAlignment()) {
        // Unused by a left-baseline text, but kept where it says something.
        if (hasAlignment && alignment != position)
            in.Note(kStaleAlignmentNote);
        return;
    }
    if (fitted)
        return;
    // A justified text stands at its alignment point: its first point is
    // computed from it with the text metrics, as the host does on loading,
    // whatever the file says (many programs write it equal to the alignment
    // point, or stale). Without an alignment point the text stays where its
    // position puts it, and the alignment point is made to agree.
    e.adjustAlignment();
    if (!hasAlignment) {
        // Computed once more from the alignment point made, as the next
        // reading of the file written will compute it.
        const AcGeVector3d offset = e.position() - p;
        e.setAlignmentPoint(p - offset);
        e.adjustAlignment();
    }
}

void WriteTextPart(const AcDbText& e, ObjectOut& out) {
    TagWriter& w = out.w;
    const AcGeVector3d n = e.normal();
    out.Sub("AcDbText");
    if (e.thickness() != 0.0)
        w.Dbl(39, e.thickness());
    WritePoint(w, 10, WcsToOcs(e.position(), n));
    w.Dbl(40, e.height());
    w.Str(1, e.textStringView());
    if (SnapDegrees(e.rotation()) != 0.0)
        w.Deg(50, e.rotation());
    if (e.widthFactor() != 1.0)
        w.Dbl(41, e.widthFactor());
    if (SnapDegrees(e.oblique()) != 0.0)
        w.Deg(51, e.oblique());
    const std::wstring style = out.state.NameOf(e.textStyle());
    w.Str(7, style.empty() ? std::wstring_view(L"Standard") : std::wstring_view(style));
    if (e.generationFlags())
        w.Int(71, e.generationFlags());
    if (e.horizontalMode() != AcDb::kTextLeft)
        w.Int(72, e.horizontalMode());
    if (!e.isDefaultAlignment() || out.HasNote(kStaleAlignmentNote))
        WritePoint(w, 11, WcsToOcs(e.alignmentPoint(), n));
    WriteNormal(w, n);
}

namespace {
AcDbEntity* read(ObjectIn& in) {
    auto* e = in.Make<AcDbText>();
    std::vector<std::size_t> others;
    ReadTextPart(in, *e, 73, others);
    for (std::size_t i : others)
        in.Keep(i);
    return e;
}

void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbText&>(ent);
    WriteTextPart(e, out);
    out.Sub("AcDbText");
    if (e.verticalMode() != AcDb::kTextBase)
        out.w.Int(73, e.verticalMode());
}

const RegisterEntity kReg({"TEXT", &AcDbText::desc, read, write});
} // namespace
} // namespace kx::dxf
