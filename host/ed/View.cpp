#include "ed/View.h"

#include <algorithm>
#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/Prompts.h"
#include "ed/SysVars.h"

namespace kx::ed {
namespace {

ViewState& View() {
    static ViewState v;
    return v;
}

void Publish() {
    SetSysVarInternal(L"VIEWCTR", SysPoint{View().center.x, View().center.y, 0.0});
    SetSysVarInternal(L"VIEWSIZE", View().height);
}

void CmdZoom() {
    acedInitGet(0, L"Extents All Window");
    ACHAR kw[64] = {};
    ads_point first;
    int rc = acedGetPoint(nullptr, L"\n指定窗口的角点，或 [范围(E)/全部(A)/窗口(W)] <范围>: ", first);
    if (rc == RTKWORD)
        acedGetInput(kw, 64);
    if (rc == RTNONE || (rc == RTKWORD && (kw[0] == L'E' || kw[0] == L'A'))) {
        ZoomExtents();
        return;
    }
    if (rc == RTKWORD) {
        rc = acedGetPoint(nullptr, L"\n指定第一个角点: ", first);
        if (rc != RTNORM)
            return;
    }
    if (rc != RTNORM)
        return;
    ads_point second;
    if (acedGetCorner(first, L"\n指定对角点: ", second) == RTNORM)
        ZoomWindow(AcGePoint3d(first[0], first[1], 0), AcGePoint3d(second[0], second[1], 0));
}

} // namespace

void ZoomWindow(const AcGePoint3d& a, const AcGePoint3d& b) {
    ViewState& v = View();
    const double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
    v.center = AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    const double height = std::max(h, w * 3.0 / 4.0);
    if (height > 0)
        v.height = height;
    ++v.zooms;
    Publish();
}

void ZoomExtents() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbBlockTableRecord* ms =
        db ? AcDbBlockTableRecord::cast(kx::PeekObject(db->modelSpaceId())) : nullptr;
    AcDbExtents all;
    if (ms)
        for (AcDbObjectId id : ms->entityIds()) {
            const AcDbEntity* e = AcDbEntity::cast(kx::PeekObject(id));
            AcDbExtents ext;
            if (e && !e->isErased() && e->getGeomExtents(ext) == Acad::eOk && ext.isValidExtents())
                all.addExt(ext);
        }
    if (!all.isValidExtents()) {
        ++View().zooms;
        return;
    }
    ZoomWindow(all.minPoint(), all.maxPoint());
}

ViewState CurrentView() {
    return View();
}

void NoteRubberBand(bool dashed) {
    ++View().rubberBands;
    View().lastBandDashed = dashed;
}

double PickAperture() {
    double pixels = 3;
    if (auto v = GetSysVar(L"PICKBOX"))
        pixels = std::get<Adesk::Int16>(*v);
    return std::max(pixels, 1.0) * View().height / 800.0;
}

void RegisterEditorCommands() {
    acedRegCmds->removeGroup(L"ACAD_VIEW");
    acedRegCmds->addCommand(L"ACAD_VIEW", L"ZOOM", L"ZOOM", ACRX_CMD_TRANSPARENT, CmdZoom);
}

} // namespace kx::ed

void acedUpdateDisplay() {
    ++kx::ed::View().displayUpdates;
}
