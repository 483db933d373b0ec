#pragma once
// Gathers the axis lines of a drawing: the lines, lightweight polylines and
// arcs on the selection's layers, or the entities of an id list (polylines
// and other entities exploded, dimensions skipped). Pieces that belong
// together are merged (collinear segments; arcs of one circle within 1.0
// whose spans overlap or lie within 10 / radius), every piece is classed by
// direction into five typed lists (AXIS_LINE_TYPE), each list is sorted by
// position, and ends that meet smoothly are linked into chains.

#include "Axis/AxisRecords.h"

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class CRecogniseSelSet;

class CAxisLineManage {
public:
    CAxisLineManage();
    virtual ~CAxisLineManage();
    CAxisLineManage(const CAxisLineManage&) = delete;
    CAxisLineManage& operator=(const CAxisLineManage&) = delete;

    // The selection must carry the axis-line layers. The picked ids are kept
    // and not read. The records of an earlier run are released only after
    // the new entities have been converted.
    void Recognise(CRecogniseSelSet* selSet, const AcArray<AcDbObjectId>* pickedIds);
    // Every entity of the list is turned into lines and arcs.
    void Recognise(const AcArray<AcDbObjectId>& ids);

    // The five typed lists (this points at list 0). A caller that takes the
    // records over empties the lists, so that Release leaves them alone.
    KxArray<AxisLineData*>* GetAxisLines() { return m_arrLines; }
    const KxArray<AxisLineData*>* GetAxisLines() const { return m_arrLines; }

    // Deletes the records, empties the id lists and forgets the selection.
    void Release();

    // Whether a line or arc end joins another's end without a corner: arcs
    // always do; otherwise the folded angle between the directions into the
    // two pieces (for an arc, its tangent) must be below 80 degrees.
    static bool IsSmoothJoin(const AxisLineData* a, bool aAtStart, const AxisLineData* b, bool bAtStart);
    // Sorts one list by dPos the way a selection sort does (not stably).
    static void SortByPos(KxArray<AxisLineData*>& lines);

private:
    void SelectEntities();
    void BuildAxisLines();
    void AddLines(const KxArray<AcGeLineSeg3d*>& segs);
    void AddArcs(const KxArray<AcGeCircArc3d*>& arcs);
    void LinkEnds();
    bool LinkAtPoint(AxisLineData* p, const AcGePoint3d& point, bool atStart, AxisLineData* q) const;

    const AcArray<AcDbObjectId>* m_pPickedIds = nullptr;
    CRecogniseSelSet* m_pSelSet = nullptr;
    KxArray<AxisLineData*> m_arrLines[kAxisListCount];
    AcArray<AcDbObjectId> m_ids[5]; // lines, polylines, arcs, and two that stay empty
    double m_dLinkTol;
};
