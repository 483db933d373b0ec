// LWPOLYLINE: 2D vertices with bulges and widths in the plane of the normal,
// at an elevation; a constant width (43) stands for all of them.
#include "db/AcDbPolyline.h"
#include "dxf/DxfCodec.h"

#include <vector>

namespace kx::dxf {
namespace {
struct Vertex {
    AcGePoint2d p;
    double bulge = 0, start = -1, end = -1;
    Adesk::Int32 id = 0;
};

AcDbEntity* read(ObjectIn& in) {
    // Reused from one polyline to the next; the polyline is made once its
    // vertices are counted, so that it holds them in one block of the size
    // they need.
    thread_local std::vector<Vertex> vs;
    vs.clear();
    double constant = -1;
    int flags = 0;
    double elevation = 0, thickness = 0;
    bool hasElevation = false, hasThickness = false, hasNormal = false;
    AcGeVector3d normal;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int c = in.code(i);
        // Groups under another kind's marker (one without a name too) are
        // none of the polyline's.
        if (const std::string_view sub = in.subclass(i);
            in.subclassIndex(i) != 0 && sub != "AcDbPolyline" && sub != "AcDbEntity") {
            in.Keep(i);
            continue;
        }
        if (c == 90) {
            vs.reserve(in.Count(i, 2, "顶点数"));
            continue;
        }
        if (c == 10) {
            vs.push_back({in.P2(i)});
            continue;
        }
        if (!vs.empty() && (c == 40 || c == 41 || c == 42 || c == 91)) {
            // The groups after a vertex's 10 are that vertex's.
            Vertex& v = vs.back();
            if (c == 40)
                v.start = in.D(i);
            else if (c == 41)
                v.end = in.D(i);
            else if (c == 42)
                v.bulge = in.D(i);
            else
                v.id = in.I(i);
            continue;
        }
        switch (c) {
        case 70:
            flags = in.I(i);
            break;
        case 43:
            constant = in.D(i);
            break;
        case 38:
            elevation = in.D(i);
            hasElevation = true;
            break;
        case 39:
            thickness = in.D(i);
            hasThickness = true;
            break;
        case 210:
            normal = UnitNormal(in.V(i));
            hasNormal = true;
            break;
        default:
            in.Keep(i);
        }
    }
    auto* e = in.Adopt(new AcDbPolyline(static_cast<unsigned int>(vs.size())));
    e->setClosed(flags & 1);
    e->setPlinegen(flags & 128);
    if (hasElevation)
        e->setElevation(elevation);
    if (hasThickness)
        e->setThickness(thickness);
    if (hasNormal)
        e->setNormal(normal);
    if (constant >= 0)
        e->setConstantWidth(constant);
    for (std::size_t k = 0; k < vs.size(); ++k) {
        const Vertex& v = vs[k];
        // Without a constant width, a width not given is 0.
        const double fallback = constant >= 0 ? -1 : 0;
        e->addVertexAt(static_cast<unsigned int>(k), v.p, v.bulge, v.start < 0 ? fallback : v.start,
                       v.end < 0 ? fallback : v.end, v.id);
    }
    return e;
}

void write(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbPolyline&>(ent);
    TagWriter& w = out.w;
    out.Sub("AcDbPolyline");
    const unsigned int n = e.numVerts();
    w.Int(90, n);
    w.Int(70, (e.isClosed() ? 1 : 0) | (e.isPlinegen() ? 128 : 0));
    double constant = 0;
    const bool hasConstant = e.hasConstantWidthValue() && e.getConstantWidth(constant) == Acad::eOk;
    if (hasConstant)
        w.Dbl(43, constant);
    if (e.elevation() != 0.0)
        w.Dbl(38, e.elevation());
    if (e.thickness() != 0.0)
        w.Dbl(39, e.thickness());
    const bool widths = !hasConstant && e.hasWidth();
    out.Kept();
    for (unsigned int k = 0; k < n; ++k) {
        AcGePoint2d p;
        e.getPointAt(k, p);
        w.Pt2(10, p.x, p.y);
        if (widths) {
            double s = 0, t = 0;
            e.getWidthsAt(k, s, t);
            w.Dbl(40, s);
            w.Dbl(41, t);
        }
        double b = 0;
        e.getBulgeAt(k, b);
        if (b != 0.0)
            w.Dbl(42, b);
        if (const Adesk::Int32 id = e.getVertexIdentifierAt(k))
            w.Int(91, id);
    }
    WriteNormal(w, e.normal());
}

const RegisterEntity kReg({"LWPOLYLINE", &AcDbPolyline::desc, read, write});
} // namespace
} // namespace kx::dxf
