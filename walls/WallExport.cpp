/*
 * Reads thicknesses and type ids from wall entities, each opened only for as long as its value is
 * read.
 */
#include "walls/WallExport.h"

#include "db/AcDbDatabase.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/VNPubFun.h"

int CWallExport::GetAllWallAndWidth(AcArray<AcDbObjectId>& ids, AcArray<double>& widths) {
    // Widths are then read for all of ids, not just for those added here, so both arrays should
    // come in empty to stay parallel.
    VNPubFun::GetObjsOfKey(acdbHostApplicationServices()->workingDatabase(), CKxAcWall::desc(), ids);
    return GetWallWidthByZxId(ids, widths);
}

int CWallExport::GetWallWidthByZxId(const AcArray<AcDbObjectId>& ids, AcArray<double>& widths) {
    for (const AcDbObjectId& id : ids) {
        // Each wall is closed again before the next one opens.
        const TKxAcDbOpenAcTion<CKxAcWall> wall(id);
        widths.append(wall ? wall->GetQH() : 0.0);
    }
    return 1;
}

int CWallExport::GetComId(const AcDbObjectId& id, int& comId) {
    const TKxAcDbOpenAcTion<CKxAcWall> wall(id);
    if (!wall)
        return 0;
    comId = wall->GetComId();
    return 1;
}
