#include "Members.h"

#include "base/AcArray.h"
#include "suite/BeamModelLib/CLiangModelExport.h"
#include "suite/CadBaseLib/GeLoopArea.h"
#include "suite/ColumnModelLib/KxPole.h"
#include "suite/SlabModelLib/CBanModelExport.h"
#include "suite/WallModelLib/WallModelExport.h"

#include <utility>

namespace kxtest {

AcDbObjectId Wall(int type, const AcGePoint3d& begin, const AcGePoint3d& end, double bulge) {
    AcArray<AcGePoint3d> starts, ends;
    AcArray<double> bulges;
    AcArray<AcDbObjectId> ids;
    starts.append(begin);
    ends.append(end);
    bulges.append(bulge);
    return WallModelExport::CreateWall(starts, ends, bulges, type, ids) == 1 ? ids[0] : AcDbObjectId();
}

AcDbObjectId Beam(int type, const AcGePoint3d& begin, const AcGePoint3d& end, double bulge) {
    AcDbObjectId id;
    CLiangModelExport::CreateLiang(type, begin, end, bulge, AcArray<AcDbObjectId>(), id);
    return id;
}

AcDbObjectId Column(int type, const AcGePoint3d& at, double size) {
    const double h = size / 2;
    AcArray<AcGePoint3d> points, section;
    AcArray<double> bulges;
    AcArray<AcDbObjectId> ids;
    points.append(at);
    for (const auto& [x, y] : {std::pair{-h, -h}, {h, -h}, {h, h}, {-h, h}}) {
        section.append(AcGePoint3d(x, y, 0));
        bulges.append(0.0);
    }
    return KxPole::CreatePole(type, points, section, bulges, ids, 0) == 1 ? ids[0] : AcDbObjectId();
}

AcDbObjectId Slab(int type, const std::vector<AcGePoint3d>& corners) {
    CGeLoopArea outline;
    for (const AcGePoint3d& p : corners)
        outline.AddVertex(p);
    AcDbObjectId id;
    CBanModelExport::CreateBan(type, outline, id);
    return id;
}

} // namespace kxtest
