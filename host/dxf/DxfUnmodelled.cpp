#include "dxf/DxfUnmodelled.h"

#include <string>

#include "base/Utf.h"
#include "db/AcDbEntity.h"
#include "db/AcDbUnmodelledEntity.h"
#include "db/AcRx.h"

namespace kx::dxf {
namespace {

struct Kind {
    std::string_view dxfName;
    const wchar_t* className;
};

// Built-in kinds of the DXF reference that the database keeps as read.
constexpr Kind kKinds[] = {
    {"3DFACE", L"AcDbFace"},
    {"ACAD_TABLE", L"AcDbTable"},
    {"CAMERA", L"AcDbCamera"},
    {"DGNUNDERLAY", L"AcDbDgnReference"},
    {"DWFUNDERLAY", L"AcDbDwfReference"},
    {"EXTRUDEDSURFACE", L"AcDbExtrudedSurface"},
    {"GEOPOSITIONMARKER", L"AcDbGeoPositionMarker"},
    {"HELIX", L"AcDbHelix"},
    {"IMAGE", L"AcDbRasterImage"},
    {"LEADER", L"AcDbLeader"},
    {"LIGHT", L"AcDbLight"},
    {"LOFTEDSURFACE", L"AcDbLoftedSurface"},
    {"MESH", L"AcDbSubDMesh"},
    {"MLEADER", L"AcDbMLeader"},
    {"MLINE", L"AcDbMline"},
    {"MULTILEADER", L"AcDbMLeader"},
    {"NURBSURFACE", L"AcDbNurbSurface"},
    {"OLE2FRAME", L"AcDbOle2Frame"},
    {"OLEFRAME", L"AcDbOleFrame"},
    {"PDFUNDERLAY", L"AcDbPdfReference"},
    {"PLANESURFACE", L"AcDbPlaneSurface"},
    {"POINTCLOUD", L"AcDbPointCloud"},
    {"POINTCLOUDEX", L"AcDbPointCloudEx"},
    {"RAY", L"AcDbRay"},
    {"REVOLVEDSURFACE", L"AcDbRevolvedSurface"},
    {"SECTIONOBJECT", L"AcDbSection"},
    {"SHAPE", L"AcDbShape"},
    {"SURFACE", L"AcDbSurface"},
    {"SWEPTSURFACE", L"AcDbSweptSurface"},
    {"TOLERANCE", L"AcDbFcf"},
    {"TRACE", L"AcDbTrace"},
    {"VIEWPORT", L"AcDbViewport"},
    {"WIPEOUT", L"AcDbWipeout"},
    {"XLINE", L"AcDbXline"},
};

} // namespace

const wchar_t* UnmodelledClassName(std::string_view dxfName, int polylineFlags) {
    // The POLYLINE reader takes the 2D and 3D polylines; the meshes come here.
    if (dxfName == "POLYLINE")
        return (polylineFlags & 64)   ? L"AcDbPolyFaceMesh"
               : (polylineFlags & 16) ? L"AcDbPolygonMesh"
                                      : nullptr;
    for (const Kind& k : kKinds)
        if (k.dxfName == dxfName)
            return k.className;
    return nullptr;
}

AcRxClass* ModuleClassFor(std::string_view dxfName) {
    AcRxClass* cls = kx::rx::FindClassByDxfName(kx::FromUtf8(dxfName).c_str());
    // The host's own classes (block markers, the kinds kept as read) are
    // never made this way.
    if (!cls || !cls->constructor() || !cls->isDerivedFrom(AcDbEntity::desc()) ||
        cls->isDerivedFrom(AcDbUnmodelledEntity::desc()) || std::wstring_view(cls->appName()) == L"KxDb")
        return nullptr;
    return cls;
}

} // namespace kx::dxf
