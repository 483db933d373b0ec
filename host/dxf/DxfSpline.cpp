// SPLINE: degree, knots, control points with weights, fit points and end
// tangents, each list preceded by its count.
#include "db/AcDbSpline.h"
#include "dxf/DxfCodec.h"

#include <cstdlib>
#include <string>

namespace kx::dxf {
namespace {
// Turns the groups of a spline into NURBS data and fit data on the entity, and writes them back.
// The reader gathers whole lists first, because setNurbsData and setFitData each take theirs in
// one call, and then sets NURBS data, fit data and normal in that order. Flag bits the entity
// cannot give back travel in a note under the prefix below, so reader and writer both depend on
// that text.
constexpr std::string_view kFlagsNote = "SPLINE 70 ";

AcDbEntity* read(ObjectIn& in) {
    int flags = 0, degree = 3;
    double knotTol = 1e-10, controlTol = 1e-10, fitTol = 0;
    AcGeVector3d normal, startTangent, endTangent;
    AcGeDoubleArray knots, weights;
    AcGePoint3dArray controls, fits;
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in.code(i)) {
        case 210:
            normal = in.V(i);
            break;
        case 70:
            flags = in.I(i);
            break;
        case 71:
            degree = static_cast<int>(ToIntIn(in[i], 1, 25, "样条曲线的阶数"));
            break;
        case 72:
            // The count only sizes the buffer; the length grows with each 40 group, so a count of
            // 10 followed by 8 knots leaves 8. The two point lists work the same way.
            knots.setPhysicalLength(static_cast<int>(in.Count(i, 1, "节点数")));
            break;
        case 73:
            controls.setPhysicalLength(static_cast<int>(in.Count(i, 2, "控制点数")));
            break;
        case 74:
            fits.setPhysicalLength(static_cast<int>(in.Count(i, 2, "拟合点数")));
            break;
        case 42:
            knotTol = in.D(i);
            break;
        case 43:
            controlTol = in.D(i);
            break;
        case 44:
            fitTol = in.D(i);
            break;
        case 12:
            startTangent = in.V(i);
            break;
        case 13:
            endTangent = in.V(i);
            break;
        case 40:
            knots.append(in.D(i));
            break;
        case 41:
            weights.append(in.D(i));
            break;
        case 10:
            controls.append(in.P(i));
            break;
        case 11:
            fits.append(in.P(i));
            break;
        default:
            in.Keep(i);
        }
    }
    auto* e = in.Make<AcDbSpline>();
    const bool rational = (flags & 4) != 0;
    // Weights are used only when flag 4 is set and there is one for each control point: 6 points
    // with 5 weights go in as a non-rational curve. A spline with fit points alone skips this
    // call.
    if (!controls.isEmpty() &&
        e->setNurbsData(degree, rational && weights.length() == controls.length(), flags & 1, flags & 2,
                        controls, knots, weights, controlTol, knotTol) != Acad::eOk) {
        return nullptr; // data the database cannot take: kept as read
    }
    if (!fits.isEmpty())
        e->setFitData(fits, degree, fitTol, startTangent, endTangent);
    // The vector starts with zero length, so a positive length means a 210 group gave a direction
    // that can be made a unit vector.
    if (normal.length() > 0)
        e->setNormal(UnitNormal(normal));
    // Bits the database does not model (32 linear, 1024 the method of fit
    // points and control vertices, ...) go back as read.
    if ((flags & ~7) != (e->isPlanar() ? 8 : 0))
        in.Note(std::string(kFlagsNote) + std::to_string(flags));
    return e;
}

void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbSpline&>(ent);
    TagWriter& w = out.w;
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray controls, fits;
    AcGeDoubleArray knots, weights;
    double controlTol = 0, knotTol = 0;
    e.getNurbsData(degree, rational, closed, periodic, controls, knots, weights, controlTol, knotTol);
    double fitTol = 0;
    bool tangents = false;
    AcGeVector3d startTangent, endTangent;
    int fitDegree = degree;
    if (e.hasFitData())
        e.getFitData(fits, fitDegree, fitTol, tangents, startTangent, endTangent);
    out.Sub("AcDbSpline");
    const AcGeVector3d n = e.normal();
    if (n.length() > 0)
        w.Pt(210, n.x, n.y, n.z);
    int flags = (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0) | (e.isPlanar() ? 8 : 0);
    std::string_view read;
    // The three low bits come from the entity, the rest from the note: 1064 (1024 + 32 + 8) read
    // for a curve that is now closed goes out as 1064 | 1 = 1065. With a note, bit 8 comes from it
    // too and not from isPlanar.
    if (out.NoteValue(kFlagsNote, read))
        flags = (std::atoi(std::string(read).c_str()) & ~7) | (flags & 7);
    w.Int(70, flags);
    w.Int(71, degree);
    w.Int(72, knots.length());
    w.Int(73, controls.length());
    w.Int(74, fits.length());
    w.Dbl(42, knotTol);
    w.Dbl(43, controlTol);
    if (!fits.isEmpty())
        w.Dbl(44, fitTol);
    // Stays false unless getFitData sets it, so a spline without fit data gets no 12 and 13
    // groups.
    if (tangents) {
        w.Pt(12, startTangent.x, startTangent.y, startTangent.z);
        w.Pt(13, endTangent.x, endTangent.y, endTangent.z);
    }
    for (int k = 0; k < knots.length(); ++k)
        w.Dbl(40, knots[k]);
    // The reader pairs weights with control points by order of arrival, so both loops must keep
    // the same order.
    if (rational)
        for (int k = 0; k < weights.length(); ++k)
            w.Dbl(41, weights[k]);
    for (int k = 0; k < controls.length(); ++k)
        WritePoint(w, 10, controls[k]);
    for (int k = 0; k < fits.length(); ++k)
        WritePoint(w, 11, fits[k]);
}

const RegisterEntity kReg({"SPLINE", &AcDbSpline::desc, read, write});
} // namespace
} // namespace kx::dxf
