/*
 * Rebuilds the corrected grid from the drawn lines and the records stored on them, and refuses it
 * when the two disagree. Lines are gathered first, then grouped by stored number and sorted, and
 * only then shifted into drawing coordinates, because the shift comes from the base lines of the
 * first two groups. The groups point into the line list, so both are released together. The
 * functions in kx::axis also serve CAxisAdjustData.
 */
#include "Axis/AxisAdjustDataEx.h"

#include "Axis/AxisAdjustRecords.h"
#include "Axis/AxisAdjustXData.h"
#include "Axis/AxisData.h"
#include "Axis/AxisSet.h"
#include "db/AcDbLine.h"
#include "geometry/SelectionSort.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/AxisModelLib/CAxisModelExport.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <cmath>

namespace {

constexpr const wchar_t* kCaller = L".\\Axis\\AxisAdjustData";

ParallelAxisData* GroupOf(const KxArray<ParallelAxisData*>& groups, std::int16_t number) {
    for (ParallelAxisData* group : groups)
        if (!group->arrLine.isEmpty() && group->arrLine[0]->nGroup == number)
            return group;
    return nullptr;
}

} // namespace

namespace kx::axis {

void ForEachAxisLine(const wchar_t* caller, const std::function<void(const AcDbLine&)>& visit) {
    AcDbObjectIdArray ids;
    CAxisModelExport::GetAllAxisLine(ids);
    for (const AcDbObjectId& id : ids) {
        // Declared inside the loop, so each pass has an open action of its own; a visitor should
        // copy what it needs from the line and not keep the reference.
        CKxAcDbOpenAction open;
        AcDbEntity* entity = nullptr;
        if (open.OpenEntity(entity, id, AcDb::kForRead, false, caller, __LINE__) != Acad::eOk)
            continue;
        if (const AcDbLine* line = AcDbLine::cast(entity))
            visit(*line);
    }
}

AxisLineData* NewDrawnLine(const AcDbLine& drawn) {
    auto* line = new AxisLineData;
    const AcGePoint3d s = drawn.startPoint(), e = drawn.endPoint();
    line->ptStart.set(s.x, s.y, 0);
    line->ptEnd.set(e.x, e.y, 0);
    line->segLine.set(line->ptStart, line->ptEnd);
    return line;
}

} // namespace kx::axis

CAxisAdjustDataEx::~CAxisAdjustDataEx() {
    Release();
}

bool CAxisAdjustDataEx::GetData() {
    Release();
    if (GetAxisLines() && CreateParallel())
        return true;
    Release();
    return false;
}

void CAxisAdjustDataEx::Release() {
    m_arrLine.DeleteAll();
    m_arrGroup.DeleteAll();
    extents = AcDbExtents();
}

bool CAxisAdjustDataEx::GetAxisLines() {
    bool any = false;
    kx::axis::ForEachAxisLine(kCaller, [&](const AcDbLine& line) { any = AddOneAxisLine(&line) || any; });
    return any;
}

bool CAxisAdjustDataEx::AddOneAxisLine(const AcDbLine* drawn) {
    AxisLineData* line = kx::axis::NewDrawnLine(*drawn);
    // Appended before the record is read, so Release can delete the line whether or not the
    // reading succeeds.
    m_arrLine.append(line);
    const kx::RbPtr data(drawn->xData(CAxisData::s_strAxisAdjustAppName.GetString()));
    if (!data)
        return false;
    return kx::axis::ReadAdjustXData(data.get(), *line);
}

bool CAxisAdjustDataEx::CreateParallel() {
    if (m_arrLine.length() < 2)
        return false;
    const double tol = CAxisSet::Instance()->GetAngleTol();
    for (AxisLineData* line : m_arrLine) {
        const double a = kx::axis::GroupAngle(line->segLine);
        ParallelAxisData* group = GroupOf(m_arrGroup, line->nGroup);
        if (!group) {
            group = new ParallelAxisData;
            // The first line sets the group's angle and each later one is compared with it, so
            // small differences cannot add up along the group.
            group->dAngle = a;
            group->vecDir = (line->segLine.endPoint() - line->segLine.startPoint()).normalize();
            group->vecPerp = group->vecDir.perpVector();
            m_arrGroup.append(group);
        } else if (std::fabs(a - group->dAngle) > tol) {
            return false;
        }
        group->arrLine.append(line);
    }
    if (m_arrGroup.length() < 2)
        return false;
    // CreateSourceData takes groups 0 and 1 of this list and the first marked line in each, so
    // both sorts must come before it.
    kx::SelectionSortBy(m_arrGroup, [](const ParallelAxisData* g) { return g->arrLine[0]->nGroup; });
    for (ParallelAxisData* group : m_arrGroup)
        kx::SelectionSortBy(group->arrLine, [](const AxisLineData* l) { return l->nOrder; });
    if (!CreateSourceData())
        return false;
    // The line boxes are filled by CreateSourceData, so the group and grid boxes can be summed
    // only now.
    for (ParallelAxisData* group : m_arrGroup) {
        for (const AxisLineData* line : group->arrLine)
            group->extents.addExt(line->extents);
        extents.addExt(group->extents);
    }
    return true;
}

bool CAxisAdjustDataEx::CreateSourceData() {
    if (m_arrGroup.length() < 2)
        return false;
    const int b0 = GetBaseLinePos(m_arrGroup[0]->arrLine);
    const int b1 = GetBaseLinePos(m_arrGroup[1]->arrLine);
    if (b0 < 0 || b1 < 0)
        return false;
    AcGePoint3d c;
    if (!m_arrGroup[0]->arrLine[b0]->segLine.intersectWith(m_arrGroup[1]->arrLine[b1]->segLine, c))
        return false;
    // The stored ends are relative to the base crossing. If the drawn base lines cross at (1000,
    // 500), a stored start of (0, -200) becomes (1000, 300) and must meet the drawn start there.
    const AcGeVector3d shift(c.x, c.y, 0);
    const double tol = 2 * CAxisSet::Instance()->GetZeroTol();
    for (AxisLineData* line : m_arrLine) {
        line->ptStart += shift;
        if (!CGeoBasicCalc::IsEqualPoint2d(line->ptStart, line->segLine.startPoint(), tol))
            return false;
        line->ptEnd += shift;
        if (!CGeoBasicCalc::IsEqualPoint2d(line->ptEnd, line->segLine.endPoint(), tol))
            return false;
        // The ends before the correction need the same shift but are not compared, since the
        // drawing shows only the corrected ones.
        line->ptOrgStart += shift;
        line->ptOrgEnd += shift;
        line->segOrg.set(line->ptOrgStart, line->ptOrgEnd);
        line->extents.addPoint(line->ptOrgStart);
        line->extents.addPoint(line->ptOrgEnd);
    }
    return true;
}

int CAxisAdjustDataEx::GetBaseLinePos(const KxArray<AxisLineData*>& lines) {
    for (int i = 0; i < lines.length(); ++i)
        if (lines[i]->nBaseLine != 0)
            return i;
    return -1;
}
