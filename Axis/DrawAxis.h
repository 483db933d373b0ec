#pragma once
// Writes an assembled grid into a drawing as the grid model (AxisModelLib):
// one line or arc per axis, the bubbles' circles, texts and lead lines, and
// a copy of every dimension that spans two axes. Each entity goes to the
// model with the run's group, a role (AxisObjRole: what it is and on which
// side of which kind of axis it sits) and the names of its axes. Colours
// mark what the user should look at: a base axis of the correction (6), an
// axis whose two bubbles disagree (1), a dimension whose text disagrees
// with its measurement (1).
//
// A run calls BeginDrawAxis, DrawAxis, DrawDimension and EndDrawAxis in
// that order; on the project's first grid conversion EndDrawAxis moves the
// drawing so that the grid's central crossing lies at the origin.
//
// When the grid correction has moved an axis of the run (and the adjust
// flag of CAxisSet is still set), every straight axis line drawn carries
// the correction record (AxisAdjustXData.h), relative to the crossing of
// the base lines of groups 0 and 1. The older conversion describes an
// orthogonal grid to the grid model as four spacing tables instead
// (CreateAxis with the four sides' axis records).

#include "Axis/AxisRecords.h"

#include "base/AcArray.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/CString.h"

class AcDbDatabase;
class AcDbDimension;
class AcDbEntity;
class CAxisData;
class CAxisNetDataSet;

class CDrawAxis {
public:
    // An axis line with the extents of its two ends, for the search of the
    // central crossing.
    struct LineExtent {
        AcGeLineSeg3d seg;
        AcDbExtents extents;
    };

    CDrawAxis() = default;
    virtual ~CDrawAxis() = default;
    CDrawAxis(const CDrawAxis&) = default;
    CDrawAxis& operator=(const CDrawAxis&) = default;

    // A new axis group in the database for this run.
    void BeginDrawAxis(AcDbDatabase* db);
    // The five axis lists (AXIS_LINE_TYPE): every axis with its bubbles.
    void DrawAxis(KxArray<AxisData*>* axes, AcDbDatabase* db);
    // The seven dimension lists: the linear and oblique dimensions with an
    // axis at both sides; DrawAxis must have run (it sets the axes' groups).
    void DrawDimension(const KxArray<DimensionData*>* dims, AcDbDatabase* db);
    // On the project's first grid conversion (and only when the run drew an
    // axis): moves the database the grid was drawn into so that the central
    // crossing lies at the origin, unless the grid's box holds the origin
    // already, and records the floor (0: the current floor) as the one of
    // the first conversion.
    void EndDrawAxis(const KxArray<AxisData*>* axes, AcDbDatabase* db, int floorId = 0);

    // The older conversion: the four lists of axis records (upper bays,
    // lower bays, left depths, right depths, each in ascending order of
    // position) as spacing tables, from which the grid model draws the grid
    // with its first crossing at the smallest bay and depth positions.
    // Nothing is drawn when both bay lists, or both depth lists, hold fewer
    // than two axes. Returns the number of axes drawn. The lists are kept
    // for GetHorVerMinPoint and GetHorVerMaxPoint.
    int CreateAxis(const KxArray<CAxisData*>* lists);
    // The smallest (largest) bay position as x and depth position as y of
    // the lists of the last CreateAxis; z stays. False without lists, or
    // when both bay lists or both depth lists are empty.
    bool GetHorVerMinPoint(AcGePoint3d& point) const;
    bool GetHorVerMaxPoint(AcGePoint3d& point) const;

    // Appends the ids of everything this drawer has drawn, over all runs.
    void GetObjIDArr(AcArray<AcDbObjectId>& ids) const;
    const CString& GetAxisGroup() const { return strAxisGroup; }

    // The crossing of the bubbled straight axes nearest the middle of their
    // box (or that middle when none cross); false when there are no bubbled
    // straight axes or the box holds the origin.
    static bool GetCentIntersectPoint(const KxArray<AxisData*>* axes, AcGePoint3d& point);

private:
    friend struct OrthogonalGridProbe;

    void DrawAxisData(AxisData* axis, int role, const AcGePoint3d& reference, bool recordCorrections,
                      AcDbDatabase* db);
    void DrawArcAxisData(AxisData* axis, AcDbDatabase* db);
    void DrawAxisSymbol(AxisSymbolData* symbol, const CString& group, int role, const CString& name,
                        AcDbDatabase* db);
    void DrawDimension(const DimensionData* dim, int role, AcDbDatabase* db);
    void GetCurDimStyleId(AcDbDatabase* db);
    // Hands the entity to the grid model and closes it, keeping its id; an
    // entity the model refuses is deleted and logged, its id not kept.
    bool Append(AcDbEntity* entity, AcDbObjectId& id, const CString& group, int role, const CString& name1,
                const CString& name2, int libInt, AcDbDatabase* db);
    // Replaces the line's correction record; false when the axis has no
    // line or the drawn line cannot take the record (it stays without).
    bool SaveAdjustAxisData(const AxisData* axis, AcDbObjectId id, const AcGePoint3d& reference);

    // A copy of the dimension (null when the id is no dimension) in the
    // current dimension style, with the source's variables that differ from
    // that style's as overrides, so that it looks as the source did.
    AcDbDimension* CreateDim(AcDbObjectId id) const;
    // One spacing table: a row per neighbouring pair of axes ("axisjj" the
    // spacing, "num" 1, "qsaxis" and "zzaxis" their names), written to xml;
    // false for fewer than two axes.
    bool CreateAxisXML(CString& xml, CAxisNetDataSet& table, const KxArray<CAxisData*>& list) const;
    // The smaller first (larger last) position of the two lists, of the one
    // that is not empty; false when both are.
    bool GetMinPos(double& pos, const KxArray<CAxisData*>& a, const KxArray<CAxisData*>& b) const;
    bool GetMaxPos(double& pos, const KxArray<CAxisData*>& a, const KxArray<CAxisData*>& b) const;

    static bool GetNearestCentIntersectPoint(const KxArray<AxisData*>* axes, AcGePoint3d& point);
    static void GetLineExtentPtrs(const KxArray<AxisData*>* axes, KxArray<LineExtent*>& lines,
                                  AcDbExtents& box);
    static void MoveAllEntity(const AcGePoint3d& point, AcDbDatabase* db);

    CString strAxisGroup;
    const KxArray<CAxisData*>* pAxisLists = nullptr;
    AcDbObjectId idDimStyle;
    AcArray<AcDbObjectId> arrObjId;
};
