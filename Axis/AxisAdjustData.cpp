/*
 * Turns the drawn axis lines into axis records and checks that the stored group numbers agree with
 * the drawn directions. GetData drives it: release, collect line by line, check the groups, and
 * release again on failure so that no half-read state remains. CheckAndSort stands apart: it works
 * on the array it is given, not on the records read, and takes its tolerance from CAxisSet.
 */
#include "Axis/AxisAdjustData.h"

#include "Axis/AxisAdjustDataEx.h"
#include "Axis/AxisAdjustRecords.h"
#include "Axis/AxisAdjustXData.h"
#include "Axis/AxisData.h"
#include "Axis/AxisSet.h"
#include "db/AcDbLine.h"
#include "geometry/SelectionSort.h"

#include <cmath>
#include <map>

CAxisAdjustData::~CAxisAdjustData() {
    Release();
}

bool CAxisAdjustData::GetData() {
    Release();
    bool any = false;
    // AddOneAxisLine stands to the left of the || so that it runs for each line; the other way
    // round, the first success would keep the later lines out of the list.
    kx::axis::ForEachAxisLine(L".\\Axis\\AxisAdjustData",
                              [&](const AcDbLine& line) { any = AddOneAxisLine(&line) || any; });
    if (any && CreateSubGroup())
        return true;
    Release();
    return false;
}

void CAxisAdjustData::Release() {
    m_arrLine.DeleteAll();
}

bool CAxisAdjustData::AddOneAxisLine(const AcDbLine* drawn) {
    AxisLineData* line = kx::axis::NewDrawnLine(*drawn);
    auto* axis = new AxisData(line);
    line->pAxis = axis;
    m_arrLine.append(axis);
    const kx::RbPtr data(drawn->xData(CAxisData::s_strAxisAdjustAppName.GetString()));
    return !data || kx::axis::ReadAdjustXData(data.get(), *line);
}

bool CAxisAdjustData::CreateSubGroup() const {
    if (m_arrLine.length() < 2)
        return false;
    const double tol = CAxisSet::Instance()->GetAngleTol();
    std::map<std::int16_t, double> angles; // group number: its first line's angle
    for (const AxisData* axis : m_arrLine) {
        const double a = kx::axis::GroupAngle(axis->pLine->segLine);
        const auto [at, added] = angles.emplace(axis->pLine->nGroup, a);
        if (!added && std::fabs(a - at->second) > tol)
            return false;
    }
    return angles.size() >= 2;
}

int CAxisAdjustData::GetBaseLinePos(const KxArray<AxisLineData*>& lines) {
    return CAxisAdjustDataEx::GetBaseLinePos(lines);
}

bool CAxisAdjustData::CheckAndSort(int baseIndex, int, const AcGePoint3d& move,
                                   KxArray<AxisLineData*>& lines) {
    if (baseIndex < 0 || baseIndex >= lines.length())
        return false;
    const AxisLineData* base = lines[baseIndex];
    if (base->nIntPos != 0)
        return false;
    const double tol = CAxisSet::Instance()->GetZeroTol() + 1e-10;
    const AcGeVector3d shift(move.x, move.y, 0);
    for (int i = 0; i < lines.length(); ++i) {
        AxisLineData* line = lines[i];
        line->ptOrgStart += shift;
        line->ptOrgEnd += shift;
        line->segOrg.set(line->ptOrgStart, line->ptOrgEnd);
        // With the base at dPos 100 and a line at dPos 3700, nIntPos must be 3600 within the
        // tolerance.
        if (i != baseIndex && std::fabs((line->dPos - base->dPos) - line->nIntPos) > tol)
            return false;
    }
    kx::SelectionSortBy(lines, [](const AxisLineData* l) { return l->nOrder; });
    return true;
}
