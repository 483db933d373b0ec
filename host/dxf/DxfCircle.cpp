// CIRCLE and ARC (an arc is a circle with two angles, in DXF as in the
// database): centre in the entity's coordinate system, radius, angles in degrees.
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "dxf/DxfCodec.h"

#include <numbers>

namespace kx::dxf {
namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

struct CircleData {
    AcGePoint3d center;
    double radius = 0, thickness = 0, start = 0, end = 0;
    AcGeVector3d normal{0, 0, 1};
};

CircleData readCircle(ObjectIn& in, bool arc) {
    CircleData d;
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in.code(i)) {
        case 10:
            d.center = in.P(i);
            break;
        case 40:
            d.radius = in.D(i);
            break;
        case 39:
            d.thickness = in.D(i);
            break;
        case 210:
            d.normal = UnitNormal(in.V(i));
            break;
        case 50:
            if (!arc)
                in.Keep(i);
            d.start = in.D(i) * kDegree;
            break;
        case 51:
            if (!arc)
                in.Keep(i);
            d.end = in.D(i) * kDegree;
            break;
        default:
            in.Keep(i);
        }
    }
    d.center = OcsPointIn(in, 10, d.center, d.normal);
    return d;
}

AcDbEntity* readC(ObjectIn& in) {
    const CircleData d = readCircle(in, false);
    auto* e = in.Make<AcDbCircle>();
    e->setNormal(d.normal);
    e->setCenter(d.center);
    e->setRadius(d.radius);
    e->setThickness(d.thickness);
    return e;
}

AcDbEntity* readA(ObjectIn& in) {
    const CircleData d = readCircle(in, true);
    auto* e = in.Make<AcDbArc>();
    e->setNormal(d.normal);
    e->setCenter(d.center);
    e->setRadius(d.radius);
    e->setThickness(d.thickness);
    e->setStartAngle(d.start);
    e->setEndAngle(d.end);
    return e;
}

void writeCircle(ObjectOut& out, const AcGePoint3d& center, double radius, double thickness,
                 const AcGeVector3d& normal) {
    out.Sub("AcDbCircle");
    if (thickness != 0.0)
        out.w.Dbl(39, thickness);
    WriteOcsPoint(out, 10, center, normal);
    out.w.Dbl(40, radius);
    WriteNormal(out.w, normal);
}

void writeC(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbCircle&>(ent);
    writeCircle(out, e.center(), e.radius(), e.thickness(), e.normal());
}

void writeA(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbArc&>(ent);
    writeCircle(out, e.center(), e.radius(), e.thickness(), e.normal());
    out.Sub("AcDbArc");
    out.w.Deg(50, e.startAngle());
    out.w.Deg(51, e.endAngle());
}

const RegisterEntity kCircle({"CIRCLE", &AcDbCircle::desc, readC, writeC});
const RegisterEntity kArc({"ARC", &AcDbArc::desc, readA, writeA});
} // namespace
} // namespace kx::dxf
