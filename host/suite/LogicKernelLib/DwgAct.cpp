#include "suite/LogicKernelLib/DwgAct.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "suite/ArxBaseLib/KxFun.h"

#include <vector>

int DwgAct::TransformDwg(const AcGeMatrix3d& xform, AcDbDatabase* db, int* notMoved) {
    if (notMoved)
        *notMoved = 0;
    if (!db)
        db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return 0;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return 0;
    const std::vector<AcDbObjectId> ids = space->entityIds();
    space->close();
    // Entities on locked layers refuse to open for write.
    const KxCls::ent::CLayerLockSuspend unlocked(db);
    int moved = 0, refused = 0;
    for (const AcDbObjectId& id : ids) {
        if (id.isErased())
            continue;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) {
            ++refused;
            continue;
        }
        if (ent->transformBy(xform) == Acad::eOk)
            ++moved;
        else
            ++refused;
        ent->close();
    }
    if (notMoved)
        *notMoved = refused;
    return moved;
}
