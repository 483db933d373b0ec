// MTEXT: the contents in 250-character pieces (3 groups, then the last in 1),
// world location and direction, height, width, attachment, spacing.
#include "base/Utf.h"
#include "db/AcDbMText.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace kx::dxf {
namespace {
constexpr double kDegree = std::numbers::pi / 180.0;
// The file gave the rotation (50), not a direction vector.
// The file gave the rotation (50, its text after the note), not a direction
// vector; and it gave no reference width (41).
constexpr std::string_view kAngleNote = "MTEXT 50 ";
constexpr std::string_view kNoWidthNote = "MTEXT no 41";

AcDbEntity* read(ObjectIn& in) {
    auto* e = in.Make<AcDbMText>();
    std::string contents; // the pieces joined before decoding: an escape may straddle two
    AcGeVector3d normal(0, 0, 1), direction;
    bool hasDirection = false, hasRotation = false, hasWidth = false;
    double rotation = 0;
    std::string_view rotationText;
    std::size_t rotationAt = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in.code(i)) {
        case 10:
            e->setLocation(in.P(i));
            break;
        case 40:
            e->setTextHeight(in.D(i));
            break;
        case 41:
            e->setWidth(in.D(i));
            hasWidth = true;
            break;
        case 71: {
            const int a = in.I(i);
            e->setAttachment(static_cast<AcDbMText::AttachmentPoint>(a >= 1 && a <= 9 ? a : 1));
            break;
        }
        case 72: {
            const int f = in.I(i);
            e->setFlowDirection(static_cast<AcDbMText::FlowDirection>(f >= 1 && f <= 5 ? f : 1));
            break;
        }
        case 3:
        case 1:
            contents.append(in[i].value);
            break;
        case 7:
            e->setTextStyle(in.state.TextStyle(in[i].value));
            break;
        case 210:
            normal = UnitNormal(in.V(i));
            break;
        case 11:
            direction = in.V(i);
            hasDirection = true;
            break;
        case 50:
            // Degrees, as the programs that make drawings write it (the
            // reference's "radians" is a known error of it).
            rotation = in.D(i) * kDegree;
            rotationText = Trim(in[i].value);
            rotationAt = i;
            hasRotation = true;
            break;
        case 73: {
            const int s = in.I(i);
            e->setLineSpacingStyle(s == 2 ? AcDbMText::kExactly : AcDbMText::kAtLeast);
            break;
        }
        case 44:
            e->setLineSpacingFactor(in.D(i));
            break;
        default:
            in.Keep(i);
        }
    }
    e->setNormal(normal);
    // The direction wins where both are given.
    if (hasDirection && direction.length() > 0) {
        e->setDirection(direction);
        if (hasRotation)
            in.Keep(rotationAt); // given beside the direction: kept as it came
    } else if (hasRotation) {
        e->setRotation(rotation);
        in.Note(std::string(kAngleNote) + std::string(rotationText)); // written back as an angle
    }
    if (!hasWidth)
        in.Note(kNoWidthNote);
    if (e->textStyle().isNull())
        e->setTextStyle(in.state.TextStyle("Standard")); // what a text without 7 uses
    e->setContents(std::wstring_view(in.state.decoder.Decode(contents)));
    return e;
}

void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbMText&>(ent);
    TagWriter& w = out.w;
    out.Sub("AcDbMText");
    WritePoint(w, 10, e.location());
    w.Dbl(40, e.textHeight());
    if (e.width() != 0.0 || !out.HasNote(kNoWidthNote))
        w.Dbl(41, e.width());
    w.Int(71, e.attachment());
    w.Int(72, e.flowDirection());
    const std::wstring_view text = e.contentsView();
    std::size_t at = 0;
    for (; text.size() - at > 250; at += 250)
        w.Str(3, text.substr(at, 250));
    w.Str(1, text.substr(at));
    const std::wstring style = out.state.NameOf(e.textStyle());
    w.Str(7, style.empty() ? std::wstring_view(L"Standard") : std::wstring_view(style));
    WriteNormal(w, e.normal());
    const AcGeVector3d d = e.direction();
    std::string_view angle;
    if (out.NoteValue(kAngleNote, angle)) {
        // The angle as the file wrote it while it still gives this direction.
        const double read = std::strtod(std::string(angle).c_str(), nullptr) * kDegree;
        if (std::fabs(std::remainder(read - e.rotation(), 2 * std::numbers::pi)) < 1e-12)
            w.Raw(50, angle);
        else
            w.Deg(50, e.rotation());
    } else if (!(d.x == 1.0 && d.y == 0.0 && d.z == 0.0)) {
        w.Pt(11, d.x, d.y, d.z);
    }
    if (e.lineSpacingStyle() != AcDbMText::kAtLeast)
        w.Int(73, e.lineSpacingStyle());
    if (e.lineSpacingFactor() != 1.0)
        w.Dbl(44, e.lineSpacingFactor());
}

const RegisterEntity kReg({"MTEXT", &AcDbMText::desc, read, write});
} // namespace
} // namespace kx::dxf
