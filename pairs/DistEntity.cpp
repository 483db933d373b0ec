// The older pair finder: its width rule and the entry forms that gather
// lines, arcs and polyline pieces for the two searches.

#include "pairs/DistEntity.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "geometry/ArcGeAction.h"
#include "geometry/LineGeAction.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/BaseOpsLib/KxCast.h"

#include <algorithm>
#include <cmath>

CDistEntity::CDistEntity() : m_GeTol(CRecigniseManage::Instance()->GetAcGeTol()) {}

void CDistEntity::SetDistance(int uniteDist, double lenScale, int maxWidth, int minWidth,
                              double uniteLineTol) {
    m_nMode = MODE_RANGE;
    m_nUniteDist = uniteDist;
    m_dUniteDist = uniteDist + 1.0;
    m_dLenScale = lenScale;
    m_nMaxWidth = maxWidth;
    m_nMinWidth = minWidth;
    m_dUniteLineTol = uniteLineTol;
    m_bValid = IsValid();
}

void CDistEntity::SetDistance(int uniteDist, double /*unused*/, const AcArray<int>& widths,
                              double uniteLineTol, double widthTol) {
    m_nMode = MODE_LIST;
    m_nUniteDist = uniteDist;
    m_dUniteDist = uniteDist + 1.0;
    m_arrWidths.removeAll();
    m_arrWidths.append(widths);
    m_dUniteLineTol = uniteLineTol;
    m_dWidthTol = widthTol;
    m_bValid = IsValid();
}

bool CDistEntity::IsValid() const {
    switch (m_nMode) {
    case MODE_RANGE:
        return !(m_nMaxWidth > 0 && m_nMinWidth > 0 && m_nMinWidth > m_nMaxWidth);
    case MODE_LIST:
        return !m_arrWidths.isEmpty();
    default:
        return false;
    }
}

bool CDistEntity::IsFit(int& width, double dist) const {
    if (m_nMode == MODE_RANGE) {
        const int w = KxCast::ToInt(dist + 0.5);
        if (w < m_nMinWidth || w > m_nMaxWidth)
            return false;
        width = w;
        return true;
    }
    if (m_nMode == MODE_LIST) {
        for (int w : m_arrWidths) {
            if (std::fabs(dist - w) <= m_dWidthTol) {
                width = w;
                return true;
            }
        }
    }
    return false;
}

double CDistEntity::GetMaxDistance() const {
    if (m_nMode == MODE_RANGE)
        return m_nMaxWidth;
    if (m_nMode == MODE_LIST && !m_arrWidths.isEmpty())
        return m_arrWidths.last();
    return 0.0;
}

bool CDistEntity::IsSptFit(double overlap, int width) const {
    return overlap > static_cast<double>(width);
}

double CDistEntity::FitReach() const {
    double reach = -1.0;
    if (m_nMode == MODE_RANGE) {
        reach = m_nMaxWidth + 0.5;
    } else if (m_nMode == MODE_LIST) {
        for (int w : m_arrWidths)
            reach = std::max(reach, w + m_dWidthTol);
    }
    return reach + 1e-9 * std::max(1.0, std::fabs(reach));
}

void CDistEntity::GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                                 const CRecogniseSelSet* selSet) const {
    if (!m_bValid || !selSet)
        return;
    AcArray<AcDbObjectId> lineIds, polylineIds, arcIds;
    selSet->SelLine(lineIds);
    selSet->SelPolyline(polylineIds);
    selSet->SelArc(arcIds);
    GetDistEntitys(linePairs, arcPairs, lineIds, arcIds, polylineIds);
}

void CDistEntity::GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                                 const AcArray<AcDbObjectId>& ids) const {
    GetDistEntitys(linePairs, arcPairs, ids, ids, ids);
}

void CDistEntity::GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                                 const AcArray<AcDbObjectId>& lineIds, const AcArray<AcDbObjectId>& arcIds,
                                 const AcArray<AcDbObjectId>& polylineIds) const {
    if (!m_bValid)
        return;
    KxArray<AcDbLine*> lines;
    KxArray<AcDbArc*> arcs;
    KxArray<AcDbPolyline*> polylines;
    lines.OpenIds(lineIds, AcDb::kForRead);
    arcs.OpenIds(arcIds, AcDb::kForRead);
    polylines.OpenIds(polylineIds, AcDb::kForRead);
    GetDistEntitys(linePairs, arcPairs, lines, arcs, polylines);
    lines.CloseAll();
    arcs.CloseAll();
    polylines.CloseAll();
}

void CDistEntity::GetDistEntitys(KxArray<DistLine*>& linePairs, KxArray<DistArc*>& arcPairs,
                                 const KxArray<AcDbLine*>& lines, const KxArray<AcDbArc*>& arcs,
                                 const KxArray<AcDbPolyline*>& polylines) const {
    if (!m_bValid)
        return;
    KxArray<AcDbLine*> linePieces;
    KxArray<AcDbArc*> arcPieces;
    CEntityOper::BreakPolyline(polylines, linePieces, arcPieces);
    KxArray<AcDbLine*> allLines(lines.length() + linePieces.length(), 8);
    allLines.append(lines);
    allLines.append(linePieces);
    KxArray<AcDbArc*> allArcs(arcs.length() + arcPieces.length(), 8);
    allArcs.append(arcs);
    allArcs.append(arcPieces);
    GetDistLines(linePairs, allLines);
    GetDistArcs(arcPairs, allArcs);
    linePieces.DeleteAll();
    arcPieces.DeleteAll();
}

void CDistEntity::GetDistLines(KxArray<DistLine*>& linePairs, const KxArray<AcDbLine*>& lines) const {
    if (!m_bValid)
        return;
    KxArray<AcDbLine*> given(lines.length(), 8);
    for (AcDbLine* line : lines)
        if (line)
            given.append(line);
    if (given.length() < 2)
        return;
    KxArray<AcGeLineSeg3d*> segs(given.length(), 8);
    CLineGeAction::DbLine2GeLine(segs, given);
    GetDistLines(linePairs, segs);
    segs.DeleteAll();
}

void CDistEntity::GetDistArcs(KxArray<DistArc*>& arcPairs, const KxArray<AcDbArc*>& arcs) const {
    if (!m_bValid)
        return;
    KxArray<AcGeCircArc3d*> copies(arcs.length(), 8);
    CArcGeAction::DbArc2Ge(copies, arcs);
    GetDistArcs(arcPairs, copies);
    copies.DeleteAll();
}
