// ELLIPSE: world centre, major axis as a vector, ratio, start and end parameters.
#include "db/AcDbEllipse.h"
#include "dxf/DxfCodec.h"

#include <cmath>
#include <numbers>

namespace kx::dxf {
namespace {
AcDbEntity* read(ObjectIn& in) {
    AcGePoint3d center;
    // The starting values describe a full circle about the world Z axis, so parameters the file
    // leaves out mean a closed curve.
    AcGeVector3d major(1, 0, 0), normal(0, 0, 1);
    double ratio = 1.0, start = 0.0, end = 2 * std::numbers::pi;
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in.code(i)) {
        case 10:
            center = in.P(i);
            break;
        case 11:
            major = in.V(i);
            break;
        case 210:
            normal = UnitNormal(in.V(i));
            break;
        case 40:
            ratio = in.D(i);
            break;
        case 41:
            start = in.D(i);
            break;
        case 42:
            end = in.D(i);
            break;
        default:
            in.Keep(i);
        }
    }
    auto* e = in.Make<AcDbEllipse>();
    // The axis must lie in the plane of the normal; files round it a little.
    major -= normal * major.dotProduct(normal);
    // An axis of (0, 0, 5) with normal (0, 0, 1) loses all its length in the projection and is
    // refused. Writing !(ratio > 0.0) also catches NaN. A ratio up to 1e-9 above 1 counts as
    // rounding and is cut to 1 in the set call below.
    if (major.length() == 0.0 || !(ratio > 0.0) || ratio > 1.0 + 1e-9) {
        in.Fail(0, "椭圆的长轴不在其平面内，或短轴与长轴之比不在 (0, 1] 之内");
    }
    e->set(center, normal, major, std::min(ratio, 1.0));
    e->setStartParam(start);
    e->setEndParam(end);
    return e;
}

void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbEllipse&>(ent);
    out.Sub("AcDbEllipse");
    WritePoint(out.w, 10, e.center());
    // Centre, axis and normal go out as world values, as read takes them, with no conversion by
    // the normal.
    const AcGeVector3d m = e.majorAxis();
    out.w.Pt(11, m.x, m.y, m.z);
    const AcGeVector3d n = e.normal();
    out.w.Pt(210, n.x, n.y, n.z);
    out.w.Dbl(40, e.radiusRatio());
    out.w.Dbl(41, e.startParam());
    out.w.Dbl(42, e.endParam());
}

const RegisterEntity kReg({"ELLIPSE", &AcDbEllipse::desc, read, write});
} // namespace
} // namespace kx::dxf
