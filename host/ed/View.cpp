#include "ed/View.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "db/AcDbSpline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/EdInternal.h"
#include "ed/Prompts.h"
#include "ed/SysVars.h"

namespace kx::ed {
namespace {

bool gExtentsWaiting = false;

ViewState& View() {
    static ViewState v;
    if (gExtentsWaiting) {
        gExtentsWaiting = false;
        ZoomExtents();
    }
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

namespace {

void addExtentsOf(const AcDbEntity& e, AcDbExtents& all) {
    AcDbExtents ext;
    if (e.getGeomExtents(ext) == Acad::eOk && ext.isValidExtents())
        all.addExt(ext);
}

// Kinds whose extents read only the entity itself, so that several may be
// measured at once (references and dimensions read their blocks, which
// others share; the suite's own kinds may do anything).
bool measuresAlone(const AcDbEntity& e) {
    static const AcRxClass* const kinds[] = {AcDbLine::desc(),    AcDbPolyline::desc(), AcDbText::desc(),
                                             AcDbMText::desc(),   AcDbCircle::desc(),   AcDbArc::desc(),
                                             AcDbSolid::desc(),   AcDbPoint::desc(),    AcDbHatch::desc(),
                                             AcDbEllipse::desc(), AcDbSpline::desc()};
    const AcRxClass* c = e.isA();
    return std::find(std::begin(kinds), std::end(kinds), c) != std::end(kinds);
}

// The extents of the entities; a large space's plain kinds are measured in
// pieces on several threads (the union is the same whatever the order).
AcDbExtents extentsOf(const std::vector<const AcDbEntity*>& entities) {
    AcDbExtents all;
    constexpr std::size_t kPiece = 8192;
    const unsigned threads = std::min(8u, std::thread::hardware_concurrency());
    if (entities.size() < 4 * kPiece || threads < 2) {
        for (const AcDbEntity* e : entities)
            addExtentsOf(*e, all);
        return all;
    }
    const std::size_t pieces = (entities.size() + kPiece - 1) / kPiece;
    std::vector<AcDbExtents> partial(pieces);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t p; (p = next++) < pieces;)
            for (std::size_t i = p * kPiece; i < std::min(entities.size(), (p + 1) * kPiece); ++i)
                if (measuresAlone(*entities[i]))
                    addExtentsOf(*entities[i], partial[p]);
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
    for (const AcDbEntity* e : entities)
        if (!measuresAlone(*e))
            addExtentsOf(*e, all);
    for (const AcDbExtents& ext : partial)
        if (ext.isValidExtents())
            all.addExt(ext);
    return all;
}

} // namespace

void ZoomExtents() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbBlockTableRecord* ms =
        db ? AcDbBlockTableRecord::cast(kx::PeekObject(db->modelSpaceId())) : nullptr;
    std::vector<const AcDbEntity*> entities;
    if (ms) {
        entities.reserve(ms->entityIds().size());
        for (AcDbObjectId id : ms->entityIds()) {
            const AcDbEntity* e = AcDbEntity::cast(kx::PeekObject(id));
            if (e && !e->isErased())
                entities.push_back(e);
        }
    }
    const AcDbExtents all = extentsOf(entities);
    if (!all.isValidExtents()) {
        ++View().zooms;
        return;
    }
    ZoomWindow(all.minPoint(), all.maxPoint());
}

void ZoomExtentsWhenNeeded() {
    static const bool hooked = [] {
        // The view's variables are read from the table once the zoom is made.
        for (const wchar_t* name : {L"VIEWCTR", L"VIEWSIZE"})
            detail::SetSysVarHooks(name, {[]() -> std::optional<SysValue> {
                                              ResolveView();
                                              return std::nullopt;
                                          },
                                          nullptr});
        return true;
    }();
    (void)hooked;
    gExtentsWaiting = true;
}

void ResolveView() {
    (void)View();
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
