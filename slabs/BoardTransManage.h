#pragma once
// The bodies of the two slab commands. "SBB" converts: the dialog sets the
// range, the annotation layers and the default thickness, and the slabs
// between the walls, beams and columns of the range are made with the names
// and thicknesses their annotations give. "AUTODRAWBAN" draws slabs of the
// suite's current slab type between the members the user picks.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class CBoardTransManage {
public:
    virtual ~CBoardTransManage() = default;

    // Members are read from this far past the ends of straight walls and beams.
    static constexpr double kExtension = 350.0;

    static void DoTrans();
    static void AutoDraw();
    // The members the user picks; their number (0 when cancelled).
    static int SelectComponents(AcArray<AcDbObjectId>& ids);
};
