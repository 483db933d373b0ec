/*
 * Runs the conversion of a picked grid: dimensions, bubbles and axis lines are gathered in that
 * order, assembled into axes and drawn into the working drawing, and the grid layers are then
 * locked. The steps pass their records through lists local to the run, which are emptied once
 * drawing is done. The order is fixed, because the layer filter widens between the searches and
 * the bubble radius feeds the assembly. A separate search finds lead lines for bubbles.
 */
#include "Axis/AxisRecognise.h"

#include "Axis/AxisCompute.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "geometry/BoxIndex.h"
#include "services/PickUpManage.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/KxOsnap.h"
#include "suite/AxisModelLib/CAxisModelExport.h"
#include "suite/LogicKernelLib/CGeLineTool.h"

#include <memory>
#include <vector>

CAxisRecognise::CAxisRecognise() = default;

CAxisRecognise::~CAxisRecognise() {
    Release();
}

void CAxisRecognise::Release() {
    m_pSymbolLayers = nullptr;
    m_pLineLayers = nullptr;
    m_pSymbolIds = nullptr;
    m_pLineIds = nullptr;
    m_pSelSet = nullptr;
    m_pAxisLines = nullptr;
    m_dimManage.Release();
    ReleaseAxisDataList(m_arrAxisData);
    ReleaseZFGroup();
}

// Resets the lengths without deleting anything; Release deletes records through m_arrAxisData
// alone.
void CAxisRecognise::ReleaseZFGroup() {
    for (KxArray<CAxisData*>& group : m_arrZFGroups)
        group.setLogicalLength(0);
}

void CAxisRecognise::Recognise(const CPickUpManage& symbolPicker, const CPickUpManage& linePicker,
                               CRecogniseSelSet* selSet) {
    Release();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    KxArray<DimensionData*> dims[kDimensionListCount];
    KxArray<AxisSymbolData*> symbols;
    KxArray<AxisData*> axes[kAxisListCount];
    {
        CAxisModelExport model;
        model.UpdateDimdecToZero(db, 0);
        // Stands in when the caller passes no selection. selSet then points to this local, so the
        // steps that use it must stay inside the block.
        CRecogniseSelSet fallback;
        if (!selSet)
            selSet = &fallback;
        // Dimensions and bubbles are looked for on the bubble layers only, so both searches must
        // run before the axis-line layers are added.
        selSet->SetSelLayers(&symbolPicker.GetPickLayers());
        m_axisDimManage.Recognise(dims, selSet);
        m_symbolManage.Recognise(symbols, selSet, &symbolPicker.GetIds());
        m_dCommonRadius = m_symbolManage.GetCommonRadius();
        // Axis lines are looked for on the bubble layers too.
        selSet->AddSelLayers(&linePicker.GetPickLayers());
        m_lineManage.Recognise(selSet, &linePicker.GetIds());
        // The second tolerance follows the bubbles just found: a common radius of 400 gives 800.
        CAxisCompute::SetTolerance(CRecigniseManage::Instance()->GetTolerance()->GetAxisEqualTol(),
                                   2 * m_dCommonRadius);
        CAxisCompute::Compute(axes, m_lineManage.GetAxisLines(), symbols, dims);
        {
            const CAxisLockGuard unlocked(db);
            m_drawAxis.BeginDrawAxis(db);
            m_drawAxis.DrawAxis(axes, db);
            m_drawAxis.DrawDimension(dims, db);
            m_drawAxis.EndDrawAxis(axes, db);
            CManageKXOsnap::Instance()->RefreshAxisPt(acdbHostApplicationServices()->workingDatabase());
        }
        LockAxis(db);
    }
    // Axes, dimensions and bubbles point at one another without owning, so all three sets must
    // live until drawing is done. Their destructors do not follow those links, which leaves the
    // order of these calls free. Deleting an axis also deletes its line.
    ReleaseDimensionDatas(dims);
    ReleaseAxisDatas(axes);
    ReleaseSymbolDatas(symbols);
}

void CAxisRecognise::GetZWAllObjIDArr(AcArray<AcDbObjectId>& ids) const {
    m_drawAxis.GetObjIDArr(ids);
}

void CAxisRecognise::LockAxis(AcDbDatabase* db) {
    CAxisModelExport::LockAxis(db);
}

void CAxisRecognise::LockAxis(AcDbDatabase* db, int lock) {
    CAxisModelExport::LockAxis(db, lock);
}

void CAxisRecognise::JudgeAxisExtendLine(KxArray<AxisSymbolData*>& symbols,
                                         const AcArray<AcDbObjectId>& ids) const {
    // The straight, non-empty edges shorter than the longest lead line.
    CArray<CGeEdge> candidates;
    std::vector<AcDbExtents> boxes;
    for (const AcDbObjectId& id : ids) {
        const CGeEdge edge = CGeLineTool::CreateBorder(id);
        // The limit is strict: an edge of exactly 5000 is dropped. The negated comparison also
        // drops a length that is not a number.
        if (edge.IsNull() || edge.IsArc() || edge.IsDegenerate() || !(edge.GetLength() < kMaxLeadLength))
            continue;
        candidates.Add(edge);
        AcDbExtents box;
        box.addPoint(edge.GetPointBegin());
        box.addPoint(edge.GetPointEnd());
        // candidates and boxes grow together, so a number returned by the index picks the matching
        // edge.
        boxes.push_back(box);
    }
    // Only the edges whose boxes meet a bubble's square can lie inside it;
    // they are handed over in the order of the ids.
    const kx::BoxIndex index(boxes);
    std::vector<int> near;
    for (AxisSymbolData* symbol : symbols) {
        if (!symbol)
            continue;
        // A radius of 400 gives 900, so the square spans 1800 about the centre.
        const double half = symbol->dRadius + kLeadReach;
        const std::unique_ptr<AcDbPolyline> square(
            AreaFun::GetRect(symbol->ptCenter, half, AcGeVector3d(1, 0, 0)).GetPoly());
        AcDbExtents reach;
        reach.addPoint(symbol->ptCenter - AcGeVector3d(half, half, 0));
        reach.addPoint(symbol->ptCenter + AcGeVector3d(half, half, 0));
        index.Near(reach, 0.0, near);
        CArray<CGeEdge> local;
        for (int i : near)
            local.Add(candidates[i]);
        AcArray<int> inside;
        if (square)
            CGeLineTool::GetSimpleLineIn(square.get(), local, inside, 0.0);
        CArray<CGeEdge> close;
        // The distance is taken to the extended line, so an edge that stops at the rim but aims at
        // the centre passes. An offset of exactly 10 does not.
        for (int i : inside)
            if (local[i].GetClosestDist(symbol->ptCenter, CGeEdge::kOnExtended) < kLeadOffset)
                close.Add(local[i]);
        const int longest = AreaFun::GetMaxBorder(close);
        if (longest >= 0)
            symbol->edgeLead = close[longest];
    }
}

void CAxisRecognise::ReleaseAxisDataList(KxArray<CAxisData*>& list) {
    list.DeleteAll();
}

void CAxisRecognise::ReleaseDimensionDatas(KxArray<DimensionData*>* lists) {
    kx::axis::DeleteLists(lists, kDimensionListCount);
}

void CAxisRecognise::ReleaseAxisDatas(KxArray<AxisData*>* lists) {
    kx::axis::DeleteLists(lists, kAxisListCount);
}

void CAxisRecognise::ReleaseSymbolDatas(KxArray<AxisSymbolData*>& list) {
    list.DeleteAll();
}
