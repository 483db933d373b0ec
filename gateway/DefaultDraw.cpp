#include "gateway/DefaultDraw.h"

#include <cmath>

#include "db/AcDbArc.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/CommandLine.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "geometry/LineArcAction.h"
#include "geometry/TransToPolyline.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/BeamModelLib/CLiangModelExport.h"
#include "suite/DecorationModelLib/KxDe.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/VNPubFun.h"
#include "suite/OpeningModelLib/CDWHModelExport.h"
#include "suite/ScatterModelLib/CScatterModelExport.h"
#include "suite/WallModelLib/WallModelExport.h"

namespace {

int gDrawCount = 0;
int gDataGetCount = 0;

// The same threshold as every one-line member of the model.
constexpr double kStraightBulge = 0.001;

bool IsStraight(double bulge) {
    return std::fabs(bulge) < kStraightBulge;
}

AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

AcGeCircArc2d PlanArc(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge) {
    return AcGeCircArc2d(KxFun::geo::Pt3d_Pt2d(begin), KxFun::geo::Pt3d_Pt2d(end), bulge, false);
}

// The walls of the ids, open for read while the holder lives.
class OpenWalls {
public:
    explicit OpenWalls(const AcDbObjectIdArray& ids) : m_walls(0, 8) { m_walls.OpenIds(ids); }
    ~OpenWalls() { m_walls.CloseAll(); }
    OpenWalls(const OpenWalls&) = delete;
    OpenWalls& operator=(const OpenWalls&) = delete;
    const KxArray<CKxAcWall*>& Walls() const { return m_walls; }

private:
    KxArray<CKxAcWall*> m_walls;
};

// The band a wall covers, as wide as its own thickness; null when it has none.
AcDbPolyline* WallBand(const CKxAcWall& wall) {
    const double half = wall.GetQH() / 2.0;
    const AcGePoint3d begin = Flat(wall.GetBeginPoint()), end = Flat(wall.GetEndPoint());
    const double bulge = wall.GetBulge();
    if (IsStraight(bulge)) {
        const AcDbLine line(begin, end);
        return CTransToPolyline::Trans(&line, half);
    }
    AcDbArc arc;
    CLineArcAction::TransArc2dTo3d(PlanArc(begin, end, bulge), arc);
    return CTransToPolyline::Trans(&arc, half);
}

} // namespace

namespace kx::gateway {
int DefaultDrawCount() {
    return gDrawCount;
}
int DefaultSourceDataGetCount() {
    return gDataGetCount;
}
} // namespace kx::gateway

// ---------------------------------------------------------------- drawing

CDefaultDraw::CDefaultDraw() {
    ++gDrawCount;
}

CDefaultDraw::~CDefaultDraw() = default;

int CDefaultDraw::CreateWall(const AcArray<AcGePoint3d>& starts, const AcArray<AcGePoint3d>& ends,
                             const AcArray<double>& bulges, const AcArray<int>& typeIds,
                             AcArray<AcDbObjectId>& ids) const {
    return WallModelExport::CreateWall(starts, ends, bulges, typeIds, ids);
}

int CDefaultDraw::CreateWall(const AcArray<AcGePoint3d>& starts, const AcArray<AcGePoint3d>& ends,
                             const AcArray<double>& bulges, int typeId, AcArray<AcDbObjectId>& ids) const {
    return WallModelExport::CreateWall(starts, ends, bulges, typeId, ids);
}

void CDefaultDraw::RecogniseRooms(CArray<CGeLoopArea>& areas) const {
    KxDe::RecogniseRooms(areas);
}

int CDefaultDraw::CreateRoom(const AcArray<int>& roomIds, const CArray<CGeLoopArea>& areas,
                             AcArray<AcDbObjectId>& ids, int mode) const {
    return KxDe::CreateRoom(roomIds, areas, ids, mode);
}

void CDefaultDraw::BuildOuterCom(const AcGePoint3d& point, int componentId) const {
    CScatterModelExport::BuildOuterCom(point, componentId);
}

int CDefaultDraw::CreateLiang(int typeId, const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                              const AcArray<AcDbObjectId>& relatedIds, AcDbObjectId& id) const {
    return CLiangModelExport::CreateLiang(typeId, start, end, bulge, relatedIds, id);
}

int CDefaultDraw::CreateLiang(int typeId, const AcGePoint3d& start, const AcGePoint3d& end,
                              const AcArray<AcDbObjectId>& relatedIds, AcDbObjectId& id) const {
    return CLiangModelExport::CreateLiang(typeId, start, end, relatedIds, id);
}

int CDefaultDraw::SetLiangClr(const AcDbObjectId& id, int flag) const {
    return CLiangModelExport::SetLiangClr(id, flag);
}

int CDefaultDraw::SetJM(const AcArray<AcDbObjectId>& ids, double width, double height, int flag) const {
    return CLiangModelExport::SetJM(ids, width, height, flag);
}

int CDefaultDraw::SetJM(const AcDbObjectId& id, double width, double height, int flag) const {
    return CLiangModelExport::SetJM(id, width, height, flag);
}

int CDefaultDraw::CreateDoor(int typeId, const AcGePoint3d& point, const AcDbObjectId& wallId, int wallComId,
                             const AcGeVector3d& direction, AcDbObjectId& id) const {
    return CDWHModelExport::CreateDoor(typeId, point, wallId, wallComId, direction, id);
}

int CDefaultDraw::CreateWin(int typeId, const AcGePoint3d& point, const AcDbObjectId& wallId, int wallComId,
                            const AcGeVector3d& direction, AcDbObjectId& id) const {
    return CDWHModelExport::CreateWin(typeId, point, wallId, wallComId, direction, id);
}

int CDefaultDraw::CreateHole(int typeId, const AcGePoint3d& point, const AcDbObjectId& wallId, int wallComId,
                             const AcGeVector3d& direction, AcDbObjectId& id) const {
    return CDWHModelExport::CreateHole(typeId, point, wallId, wallComId, direction, id);
}

int CDefaultDraw::Creatediff_Win(int typeId, const AcArray<AcGePoint2d>& points,
                                 const AcArray<double>& numbers, const AcArray<AcDbObjectId>& wallIds,
                                 const AcArray<double>& numbersPerWall, AcDbObjectId& id) const {
    return CDWHModelExport::Creatediff_Win(typeId, points, numbers, wallIds, numbersPerWall, id);
}

void CDefaultDraw::GetPoleDatas() const {
    m_poleBuilder.GetPoleDatas();
}

void CDefaultDraw::ReleasePoleDatas() const {
    m_poleBuilder.Release();
}

int CDefaultDraw::CreatePole(int typeId, const AcArray<AcGePoint3d>& points,
                             const AcArray<AcGeMatrix3d>& matrices, AcArray<AcDbObjectId>& ids,
                             int flag) const {
    return m_poleBuilder.CreatePole(typeId, points, matrices, ids, flag);
}

int CDefaultDraw::CreatePole(int typeId, const AcArray<AcGePoint3d>& points,
                             const AcArray<AcGePoint3d>& sectionPoints, const AcArray<double>& sectionBulges,
                             AcArray<AcDbObjectId>& ids, int flag) const {
    return m_poleBuilder.CreatePole(typeId, points, sectionPoints, sectionBulges, ids, flag);
}

int CDefaultDraw::CreatePole(int typeId, const AcArray<AcGePoint3d>& points, AcArray<AcDbObjectId>& ids,
                             int flag) const {
    return KxPole::CreatePole(typeId, points, ids, flag);
}

int CDefaultDraw::CreatePole(int typeId, const AcGePoint3d& point, AcDbObjectId& id, int flag) const {
    return KxPole::CreatePole(typeId, point, id, flag);
}

// ---------------------------------------------------------------- reading

CDefaultSourceDataGet::CDefaultSourceDataGet() {
    ++gDataGetCount;
}

CDefaultSourceDataGet::~CDefaultSourceDataGet() = default;

int CDefaultSourceDataGet::GetAllPillar(KxArray<AcDbPolyline*>& outlines) const {
    AcDbObjectIdArray ids;
    if (KxPole::SelAllPole(ids) <= 0)
        return 0;
    int count = 0;
    AcArray<AcGePoint3d> points;
    AcArray<double> bulges;
    for (const AcDbObjectId& id : ids) {
        points.removeAll();
        bulges.removeAll();
        if (!KxPole::GetMaxJm(id, points, bulges))
            continue;
        auto* outline = new AcDbPolyline();
        for (int i = 0; i < points.length(); ++i)
            outline->addVertexAt(outline->numVerts(), KxFun::geo::Pt3d_Pt2d(points[i]),
                                 i < bulges.length() ? bulges[i] : 0.0);
        outline->setClosed(true);
        outlines.append(outline);
        ++count;
    }
    return count;
}

void CDefaultSourceDataGet::GetWallCentLine(KxArray<AcGeLineSeg3d*>& lines, KxArray<AcGeCircArc3d*>& arcs,
                                            AcArray<double>* lineWidths, AcArray<double>* arcWidths) const {
    AcDbObjectIdArray ids;
    VNPubFun::GetObjsOfKey(acdbHostApplicationServices()->workingDatabase(), CKxAcWall::desc(), ids);
    const OpenWalls open(ids);
    for (const CKxAcWall* wall : open.Walls()) {
        const AcGePoint3d begin = Flat(wall->GetBeginPoint()), end = Flat(wall->GetEndPoint());
        const double bulge = wall->GetBulge();
        if (IsStraight(bulge)) {
            lines.append(new AcGeLineSeg3d(begin, end));
            if (lineWidths)
                lineWidths->append(wall->GetQH());
        } else {
            auto* arc = new AcGeCircArc3d();
            CLineArcAction::TransArc2dTo3d(PlanArc(begin, end, bulge), *arc);
            arcs.append(arc);
            if (arcWidths)
                arcWidths->append(wall->GetQH());
        }
    }
}

int CDefaultSourceDataGet::GetWallTypeData(KxArray<AcDbPolyline*>& outlines, KxArray<AcDbExtents*>& extents,
                                           const AcArray<int>& typeCodes) const {
    AcDbObjectIdArray ids;
    if (VNPubFun::GetObjsOfComtype(acdbHostApplicationServices()->workingDatabase(), typeCodes, ids) <= 0)
        return 0;
    // Each wall's thickness is read from the wall itself: the entities of
    // those codes need not all be walls, so a list of widths by position
    // would pair walls with the wrong thickness.
    const OpenWalls open(ids);
    int count = 0;
    bool unmeasured = false;
    for (const CKxAcWall* wall : open.Walls()) {
        if (!(wall->GetQH() > 0.0)) {
            unmeasured = true;
            continue;
        }
        AcDbPolyline* band = WallBand(*wall);
        if (!band)
            continue;
        auto* box = new AcDbExtents();
        band->getGeomExtents(*box);
        outlines.append(band);
        extents.append(box);
        ++count;
    }
    if (unmeasured)
        acutPrintf(L"\n不能取得墙的宽度!");
    return count;
}
