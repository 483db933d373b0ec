#include "CommonUi.h"

#include <system_error>

#include "base/PathText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "dxf/DxfFile.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/View.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/BaseClassLib/KxAbandonList.h"
#include "suite/ProjectDbLib/ProjectStore.h"

namespace fs = std::filesystem;
using kx::suite::ProjectStore;

namespace {
int gCursor = 0;

// The hooks a fault leaves behind are taken off by the crash guard.
KxAbandonList<int>& Hooks() {
    static KxAbandonList<int> list(nullptr);
    return list;
}
} // namespace

int VN_UIFunction::CheckCommandCanRun() {
    if (!ProjectStore::Current()) {
        kx::ed::Print(L"\n没有打开工程，不能执行此命令。");
        return 0;
    }
    if (!acDocManager || !acDocManager->curDocument()) {
        kx::ed::Print(L"\n没有打开的图形，不能执行此命令。");
        return 0;
    }
    return 1;
}

bool VN_UIFunction::CADZoom_ExtendExtents(const AcDbObjectIdArray& ids, double margin) {
    AcDbExtents all;
    for (const AcDbObjectId& id : ids) {
        TKxAcDbOpenAcTion<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbExtents e;
        if (entity && entity->getGeomExtents(e) == Acad::eOk)
            all.addExt(e);
    }
    if (!all.isValidExtents())
        return false;
    const AcGeVector3d grow(margin, margin, 0.0);
    kx::ed::ZoomWindow(all.minPoint() - grow, all.maxPoint() + grow);
    return true;
}

bool VN_UIFunction::CADZoom_Extents(const AcGePoint3d& a, const AcGePoint3d& b) {
    kx::ed::ZoomWindow(a, b);
    return true;
}

int VN_UIFunction::ChangeCursorCtl(int kind) {
    const int previous = gCursor;
    gCursor = kind;
    return previous;
}

int VN_UIFunction::CurrentCursor() {
    return gCursor;
}

void VN_UIFunction::sendErrorMsg(const CString& text) {
    sendErrorMsg(text, 1001);
}

void VN_UIFunction::sendErrorMsg(const CString& text, int code) {
    kx::ed::Print(L"\n" + text.str());
    KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(text, code);
}

CString CFloorDrawing_Control::GetFloorDrawingPath(int floorId) const {
    auto store = ProjectStore::Current();
    return store ? CString(kx::PathText(store->FloorDrawingPath(floorId))) : CString();
}

BOOL CFloorDrawing_Control::GetDWGFileDataBase_FloorID(int floorId, AcDbDatabase*& db, bool& mustDelete,
                                                       CString* message) {
    db = nullptr;
    mustDelete = false;
    auto store = ProjectStore::Current();
    if (!store || !store->Floor(floorId))
        return FALSE;
    AcApDocument* current = acDocManager ? acDocManager->curDocument() : nullptr;
    if (current && floorId == store->CurrentFloor()) {
        db = current->database();
        return db ? TRUE : FALSE;
    }
    const fs::path file = store->FloorDrawingPath(floorId);
    std::error_code ec;
    if (acDocManager)
        for (AcApDocument* doc : acDocManager->documents())
            if (doc->fileName() && fs::equivalent(kx::PathFromText(doc->fileName()), file, ec)) {
                db = doc->database();
                return db ? TRUE : FALSE;
            }
    if (!fs::exists(file, ec)) {
        auto* fresh = new AcDbDatabase(true, true);
        fresh->setFilename(kx::PathText(file));
        db = fresh;
        mustDelete = true;
        return TRUE;
    }
    std::wstring why;
    if (kx::dxf::ReadDxf(file, db, why) != Acad::eOk) {
        db = nullptr;
        if (message)
            *message = CString(why);
        return FALSE;
    }
    db->setFilename(kx::PathText(file));
    mustDelete = true;
    return TRUE;
}

BOOL CFloorDrawing_Control::SaveFloorDatabase(int floorId, const AcDbDatabase& db, CString* message) {
    auto store = ProjectStore::Current();
    if (!store || !store->Floor(floorId))
        return FALSE;
    std::wstring why;
    if (kx::dxf::WriteDxf(db, store->FloorDrawingPath(floorId), why) != Acad::eOk) {
        if (message)
            *message = CString(why);
        return FALSE;
    }
    return TRUE;
}

CCadWindowHook::CCadWindowHook() : m_key(Hooks().Push(0)) {}

CCadWindowHook::~CCadWindowHook() {
    Hooks().Remove(m_key);
}

int CCadWindowHook::ActiveCount() {
    return static_cast<int>(Hooks().Size());
}
