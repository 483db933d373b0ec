#pragma once
// The walls a drawing already holds: their identifiers, thicknesses and
// component type ids, read from the wall model entities (CKxAcWall) of the
// working database. Exported for the suite's other modules.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class CWallExport {
public:
    CWallExport() = default;
    CWallExport(const CWallExport&) {}
    CWallExport& operator=(const CWallExport&) { return *this; }
    virtual ~CWallExport() = default;

    // Every wall of the working database (ids appended), then their widths as
    // GetWallWidthByZxId gives them. Returns 1.
    static int GetAllWallAndWidth(AcArray<AcDbObjectId>& ids, AcArray<double>& widths);
    // One value per id, appended in order: the wall's thickness, or 0.0 for an
    // id that does not open for read as a wall (erased, another entity), so
    // that the widths stay parallel to the ids. Returns 1.
    static int GetWallWidthByZxId(const AcArray<AcDbObjectId>& ids, AcArray<double>& widths);
    // 1 with the wall's component type id; 0, comId untouched, for an id
    // that does not open as a wall.
    static int GetComId(const AcDbObjectId& id, int& comId);
};
