#pragma once
// The gateway's default implementations: creation by the suite's model
// libraries, and the columns and walls of the working drawing read back.
// Only the gateway makes them.

#include "gateway/TransDataManager.h"
#include "suite/ColumnModelLib/KxPole.h"

// Every operation is one call of a model library with the arguments as given.
class CDefaultDraw : public ITransDraw {
public:
    CDefaultDraw();
    ~CDefaultDraw() override;
    CDefaultDraw(const CDefaultDraw&) = delete;
    CDefaultDraw& operator=(const CDefaultDraw&) = delete;

    int CreateWall(const AcArray<AcGePoint3d>& starts, const AcArray<AcGePoint3d>& ends,
                   const AcArray<double>& bulges, const AcArray<int>& typeIds,
                   AcArray<AcDbObjectId>& ids) const override;
    int CreateWall(const AcArray<AcGePoint3d>& starts, const AcArray<AcGePoint3d>& ends,
                   const AcArray<double>& bulges, int typeId, AcArray<AcDbObjectId>& ids) const override;
    void RecogniseRooms(CArray<CGeLoopArea>& areas) const override;
    int CreateRoom(const AcArray<int>& roomIds, const CArray<CGeLoopArea>& areas, AcArray<AcDbObjectId>& ids,
                   int mode) const override;
    void BuildOuterCom(const AcGePoint3d& point, int componentId) const override;
    int CreateLiang(int typeId, const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                    const AcArray<AcDbObjectId>& relatedIds, AcDbObjectId& id) const override;
    int CreateLiang(int typeId, const AcGePoint3d& start, const AcGePoint3d& end,
                    const AcArray<AcDbObjectId>& relatedIds, AcDbObjectId& id) const override;
    int SetLiangClr(const AcDbObjectId& id, int flag) const override;
    int SetJM(const AcArray<AcDbObjectId>& ids, double width, double height, int flag) const override;
    int SetJM(const AcDbObjectId& id, double width, double height, int flag) const override;
    int CreateDoor(int typeId, const AcGePoint3d& point, const AcDbObjectId& wallId, int wallComId,
                   const AcGeVector3d& direction, AcDbObjectId& id) const override;
    int CreateWin(int typeId, const AcGePoint3d& point, const AcDbObjectId& wallId, int wallComId,
                  const AcGeVector3d& direction, AcDbObjectId& id) const override;
    int CreateHole(int typeId, const AcGePoint3d& point, const AcDbObjectId& wallId, int wallComId,
                   const AcGeVector3d& direction, AcDbObjectId& id) const override;
    int Creatediff_Win(int typeId, const AcArray<AcGePoint2d>& points, const AcArray<double>& numbers,
                       const AcArray<AcDbObjectId>& wallIds, const AcArray<double>& numbersPerWall,
                       AcDbObjectId& id) const override;
    void GetPoleDatas() const override;
    void ReleasePoleDatas() const override;
    int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, const AcArray<AcGeMatrix3d>& matrices,
                   AcArray<AcDbObjectId>& ids, int flag) const override;
    int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, const AcArray<AcGePoint3d>& sectionPoints,
                   const AcArray<double>& sectionBulges, AcArray<AcDbObjectId>& ids, int flag) const override;
    int CreatePole(int typeId, const AcArray<AcGePoint3d>& points, AcArray<AcDbObjectId>& ids,
                   int flag) const override;
    int CreatePole(int typeId, const AcGePoint3d& point, AcDbObjectId& id, int flag) const override;

private:
    // The matrix and section forms of CreatePole use the column data
    // GetPoleDatas loads (a new column replaces one at its place);
    // the operations are const, the builder's state is not.
    mutable CPoleBuilder m_poleBuilder;
};

// Reads the working database: columns through the column model library,
// walls as CKxAcWall entities. A wall is straight when |bulge| < 0.001.
class CDefaultSourceDataGet : public ITransDataGet {
public:
    CDefaultSourceDataGet();
    ~CDefaultSourceDataGet() override;

    int GetAllPillar(KxArray<AcDbPolyline*>& outlines) const override;
    void GetWallCentLine(KxArray<AcGeLineSeg3d*>& lines, KxArray<AcGeCircArc3d*>& arcs,
                         AcArray<double>* lineWidths, AcArray<double>* arcWidths) const override;
    // Each wall's band is as wide as that wall's own thickness; a wall
    // without thickness gives none and is reported once on the command line.
    int GetWallTypeData(KxArray<AcDbPolyline*>& outlines, KxArray<AcDbExtents*>& extents,
                        const AcArray<int>& typeCodes) const override;
};

namespace kx::gateway {
// How many default implementations have been made in this process (the
// gateway makes at most one of each).
int DefaultDrawCount();
int DefaultSourceDataGetCount();
} // namespace kx::gateway
