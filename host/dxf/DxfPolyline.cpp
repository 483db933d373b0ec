// POLYLINE with its VERTEX records and SEQEND: the 2D kind (vertices in the
// plane of the normal, with bulges and widths) and the 3D kind (world
// vertices). Meshes and polyface meshes are not modelled: they stay as read.
#include "db/AcDb2dPolyline.h"
#include "db/AcDbBlockBegin.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfReadState.h"
#include "dxf/DxfWriteState.h"
#include "dxf/DxfFollowers.h"

#include <memory>
#include <numbers>

namespace kx::dxf {
namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

// Reads the VERTEX records into vertices that `fill` completes, and the SEQEND.
template <class Poly, class Vertex, class Fill>
void readVertices(ObjectIn& in, Poly& poly, Fill&& fill) {
    ReadState& st = in.state;
    auto f = std::make_shared<Followers>();
    for (std::size_t k = 1; k < in.group.size(); ++k) {
        const Record& r = in.group[k];
        ObjectIn vin(st, std::span<const Record>(&r, 1), true);
        if (r.type == "SEQEND") {
            f->ReadSeqEnd(vin);
            continue;
        }
        if (r.type != "VERTEX")
            throw DxfError(r.line, "POLYLINE 之后应为 VERTEX 或 SEQEND，却是 " + std::string(r.type));
        auto* v = vin.Make<Vertex>();
        fill(vin, *v);
        f->Take(vin, *v);
        poly.appendVertex(vin.Release(v));
    }
    ApplyLater(st, f, &Poly::vertexIterator);
}

struct Header {
    int flags = 0, curve = 0;
    double elevation = 0, thickness = 0, startWidth = 0, endWidth = 0;
    AcGeVector3d normal{0, 0, 1};
};

Header readHeader(ObjectIn& in) {
    Header h;
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in.code(i)) {
        case 10: {
            h.elevation = in.P(i).z;
            break;
        }
        case 70:
            h.flags = in.I(i);
            break;
        case 75:
            h.curve = in.I(i);
            break;
        case 39:
            h.thickness = in.D(i);
            break;
        case 40:
            h.startWidth = in.D(i);
            break;
        case 41:
            h.endWidth = in.D(i);
            break;
        case 210:
            h.normal = UnitNormal(in.V(i));
            break;
        case 66:
            break;
        default:
            in.Keep(i);
        }
    }
    return h;
}

AcDbEntity* read(ObjectIn& in) {
    const Tag* flagTag = in.record().find(70);
    const int flags = flagTag ? static_cast<int>(ToInt(*flagTag)) : 0;
    if (flags & (16 | 64))
        return nullptr; // a mesh: kept as read
    const Header h = readHeader(in);
    if (flags & 8) {
        auto* e = in.Make<AcDb3dPolyline>();
        e->setClosed(flags & 1);
        e->setPolyType(h.curve == 5   ? AcDb::k3dQuadSplinePoly
                       : h.curve == 6 ? AcDb::k3dCubicSplinePoly
                                      : AcDb::k3dSimplePoly);
        readVertices<AcDb3dPolyline, AcDb3dPolylineVertex>(
            in, *e, [](ObjectIn& vin, AcDb3dPolylineVertex& v) {
                for (std::size_t i = 0; i < vin.size(); ++i) {
                    if (vin.code(i) == 10) {
                        v.setPosition(vin.P(i));
                    } else if (vin.code(i) == 70) {
                        const int vf = vin.I(i);
                        v.setVertexType(vf & 16  ? AcDb::k3dControlVertex
                                        : vf & 8 ? AcDb::k3dFitVertex
                                                 : AcDb::k3dSimpleVertex);
                    } else {
                        vin.Keep(i);
                    }
                }
            });
        return e;
    }
    auto* e = in.Make<AcDb2dPolyline>();
    e->setNormal(h.normal);
    e->setElevation(h.elevation);
    e->setThickness(h.thickness);
    e->setDefaultStartWidth(h.startWidth);
    e->setDefaultEndWidth(h.endWidth);
    e->setClosed(flags & 1);
    if (flags & 128)
        e->setLinetypeGenerationOn();
    e->setPolyType(h.curve == 5   ? AcDb::k2dQuadSplinePoly
                   : h.curve == 6 ? AcDb::k2dCubicSplinePoly
                   : (flags & 2)  ? AcDb::k2dFitCurvePoly
                                  : AcDb::k2dSimplePoly);
    const double sw = h.startWidth, ew = h.endWidth;
    readVertices<AcDb2dPolyline, AcDb2dVertex>(in, *e, [sw, ew](ObjectIn& vin, AcDb2dVertex& v) {
        v.setStartWidth(sw);
        v.setEndWidth(ew);
        for (std::size_t i = 0; i < vin.size(); ++i) {
            switch (vin.code(i)) {
            case 10:
                v.setPosition(vin.P(i));
                break;
            case 40:
                v.setStartWidth(vin.D(i));
                break;
            case 41:
                v.setEndWidth(vin.D(i));
                break;
            case 42:
                v.setBulge(vin.D(i));
                break;
            case 50:
                v.setTangent(vin.D(i) * kDegree);
                break;
            case 91:
                v.setVertexIdentifier(vin.I(i));
                break;
            case 70: {
                const int vf = vin.I(i);
                v.setVertexType(vf & 16  ? AcDb::k2dSplineCtlVertex
                                : vf & 8 ? AcDb::k2dSplineFitVertex
                                : vf & 1 ? AcDb::k2dCurveFitVertex
                                         : AcDb::k2dVertex);
                break;
            }
            default:
                vin.Keep(i);
            }
        }
    });
    return e;
}

int curveCode(int type, bool threeD) {
    if (threeD)
        return type == AcDb::k3dQuadSplinePoly ? 5 : type == AcDb::k3dCubicSplinePoly ? 6 : 0;
    return type == AcDb::k2dQuadSplinePoly ? 5 : type == AcDb::k2dCubicSplinePoly ? 6 : 0;
}

void write2d(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDb2dPolyline&>(ent);
    TagWriter& w = out.w;
    out.Sub("AcDb2dPolyline");
    w.Int(66, 1);
    w.Pt(10, 0.0, 0.0, e.elevation());
    if (e.thickness() != 0.0)
        w.Dbl(39, e.thickness());
    const int curve = curveCode(e.polyType(), false);
    w.Int(70, (e.isClosed() ? 1 : 0) | (e.polyType() == AcDb::k2dFitCurvePoly ? 2 : 0) | (curve ? 4 : 0) |
                  (e.isLinetypeGenerationOn() ? 128 : 0));
    if (e.defaultStartWidth() != 0.0)
        w.Dbl(40, e.defaultStartWidth());
    if (e.defaultEndWidth() != 0.0)
        w.Dbl(41, e.defaultEndWidth());
    if (curve)
        w.Int(75, curve);
    WriteNormal(w, e.normal());
    out.End();
    for (const AcDb2dVertex* v : e.vertices()) {
        ObjectOut vo(out.state, *v, "VERTEX");
        vo.Sub("AcDbVertex");
        vo.Sub("AcDb2dVertex");
        WritePoint(w, 10, v->position());
        // A width left out is the polyline's on reading: a vertex's 0 beside
        // a wider polyline is written.
        if (v->startWidth() != 0.0 || e.defaultStartWidth() != 0.0)
            w.Dbl(40, v->startWidth());
        if (v->endWidth() != 0.0 || e.defaultEndWidth() != 0.0)
            w.Dbl(41, v->endWidth());
        if (v->bulge() != 0.0)
            w.Dbl(42, v->bulge());
        const int type = v->vertexType();
        w.Int(70, (type == AcDb::k2dCurveFitVertex ? 1 : 0) | (v->isTangentUsed() ? 2 : 0) |
                      (type == AcDb::k2dSplineFitVertex ? 8 : 0) |
                      (type == AcDb::k2dSplineCtlVertex ? 16 : 0));
        if (v->isTangentUsed())
            w.Deg(50, v->tangent());
        if (v->vertexIdentifier())
            w.Int(91, v->vertexIdentifier());
    }
    out.state.WriteSeqEndOf(e);
}

void write3d(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDb3dPolyline&>(ent);
    TagWriter& w = out.w;
    out.Sub("AcDb3dPolyline");
    w.Int(66, 1);
    w.Pt(10, 0.0, 0.0, 0.0);
    const int curve = curveCode(e.polyType(), true);
    w.Int(70, 8 | (e.isClosed() ? 1 : 0) | (curve ? 4 : 0));
    if (curve)
        w.Int(75, curve);
    out.End();
    for (const AcDb3dPolylineVertex* v : e.vertices()) {
        ObjectOut vo(out.state, *v, "VERTEX");
        vo.Sub("AcDbVertex");
        vo.Sub("AcDb3dPolylineVertex");
        WritePoint(w, 10, v->position());
        const int type = v->vertexType();
        w.Int(70, 32 | (type == AcDb::k3dFitVertex ? 8 : 0) | (type == AcDb::k3dControlVertex ? 16 : 0));
    }
    out.state.WriteSeqEndOf(e);
}

const RegisterEntity k2d({"POLYLINE", &AcDb2dPolyline::desc, read, write2d});
const RegisterEntity k3d({"POLYLINE", &AcDb3dPolyline::desc, read, write3d});
} // namespace

int PolylineMarkersMissing(const AcDbObject* obj) {
    AcDbSequenceEnd* seq = nullptr;
    if (auto* p2 = const_cast<AcDb2dPolyline*>(AcDb2dPolyline::cast(obj))) {
        if (p2->openSequenceEnd(seq, AcDb::kForRead) != Acad::eOk)
            return KeptSeqEndHandle(*p2) ? 0 : 1;
    } else if (auto* p3 = const_cast<AcDb3dPolyline*>(AcDb3dPolyline::cast(obj))) {
        if (p3->openSequenceEnd(seq, AcDb::kForRead) != Acad::eOk)
            return KeptSeqEndHandle(*p3) ? 0 : 1;
    } else {
        return 0;
    }
    seq->close();
    return 0;
}
} // namespace kx::dxf
