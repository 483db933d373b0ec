// SOLID and TRACE (corners in the entity's coordinate system) and 3DFACE
// (world corners with invisible-edge flags).
#include "db/AcDbSolid.h"
#include "dxf/DxfCodec.h"

namespace kx::dxf {
namespace {
// Reads and writes four-cornered shapes by group code. A reader gathers the corners from groups 10
// to 13 into an array, hands groups it does not know to Keep, and sets the corners on the entity
// only after the loop; its writer sends them back under the same codes. readSolid serves SOLID and
// TRACE alike, with T as the class to make, and both share writeSolid.
template <class T>
AcDbEntity* readSolid(ObjectIn& in) {
    AcGePoint3d p[4];
    bool have[4] = {};
    double thickness = 0.0;
    AcGeVector3d normal(0, 0, 1);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int c = in.code(i);
        if (c >= 10 && c <= 13) {
            p[c - 10] = in.P(i);
            have[c - 10] = true;
        } else if (c == 39) {
            thickness = in.D(i);
        } else if (c == 210) {
            normal = UnitNormal(in.V(i));
        } else {
            in.Keep(i);
        }
    }
    // Corner four defaults to the origin, so without this copy a record with only groups 10 to 12
    // would get a stray corner there.
    if (!have[3])
        p[3] = p[2]; // a triangle
    auto* e = in.Make<T>();
    e->setNormal(normal);
    // The conversion waits for the end of the loop because a 210 group may follow the corners, and
    // OcsPointIn needs the final normal.
    for (Adesk::UInt16 k = 0; k < 4; ++k)
        e->setPointAt(k, OcsPointIn(in, 10 + k, p[k], normal));
    e->setThickness(thickness);
    return e;
}

void writeSolid(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbSolid&>(ent);
    out.Sub("AcDbTrace");
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        AcGePoint3d p;
        e.getPointAt(k, p);
        WriteOcsPoint(out, 10 + k, p, e.normal());
    }
    if (e.thickness() != 0.0)
        out.w.Dbl(39, e.thickness());
    WriteNormal(out.w, e.normal());
}

AcDbEntity* readFace(ObjectIn& in) {
    auto* e = in.Make<AcDbFace>();
    AcGePoint3d p[4];
    bool have[4] = {};
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int c = in.code(i);
        if (c >= 10 && c <= 13) {
            p[c - 10] = in.P(i);
            have[c - 10] = true;
        } else if (c == 70) {
            // The low four bits carry one flag for each edge; 23 (16 + 7) is stored as 7.
            e->setInvisibleEdgeFlags(static_cast<Adesk::UInt16>(in.I(i) & 15));
        } else {
            in.Keep(i);
        }
    }
    if (!have[3])
        p[3] = p[2];
    for (Adesk::UInt16 k = 0; k < 4; ++k)
        e->setVertexAt(k, p[k]);
    return e;
}

void writeFace(const AcDbEntity& ent, ObjectOut& out) {
    const auto& e = static_cast<const AcDbFace&>(ent);
    out.Sub("AcDbFace");
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        AcGePoint3d p;
        e.getVertexAt(k, p);
        WritePoint(out.w, 10 + k, p);
    }
    if (e.invisibleEdgeFlags())
        out.w.Int(70, e.invisibleEdgeFlags());
}

const RegisterEntity kSolid({"SOLID", &AcDbSolid::desc, readSolid<AcDbSolid>, writeSolid});
const RegisterEntity kTrace({"TRACE", &AcDbTrace::desc, readSolid<AcDbTrace>, writeSolid});
const RegisterEntity kFace({"3DFACE", &AcDbFace::desc, readFace, writeFace});
} // namespace
} // namespace kx::dxf
