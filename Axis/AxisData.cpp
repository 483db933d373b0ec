/*
 * Keeps one bubble's circle and name beside a copy of the axis line given to it, and answers
 * questions about single records and lists of them. SetZF and SetZX fill separate fields, so
 * either may run first. The list functions work through pointers and free none of the records; the
 * common radius and the two sorts need lists without null entries.
 */
#include "Axis/AxisData.h"

#include "Axis/RadiusVotes.h"
#include "db/AcDbCircle.h"
#include "geometry/SelectionSort.h"

#include <vector>

const CString CAxisData::s_strAxisAdjustAppName(L"KX_ADJUST_AXIS_APP");

namespace {
// A bubble smaller than this has no extents.
constexpr double kMinRadius = 0.1;
} // namespace

CAxisData::CAxisData(const AcDbCircle* circle, const CString& name) {
    SetZF(circle, name);
}

// With a null circle only the name changes: a new record then keeps radius 0, for which
// GetGeomExtents returns eInvalidExtents.
void CAxisData::SetZF(const AcDbCircle* circle, const CString& name) {
    if (circle) {
        m_ptCenter = circle->center();
        m_dRadius = circle->radius();
    }
    m_strName = name;
}

void CAxisData::SetZX(const AxisLineData& line) {
    m_zxData.nType = line.nType;
    m_zxData.dPos = line.dPos;
    m_zxData.dPos2 = line.dPos2;
    m_zxData.ptStart = line.ptStart;
    m_zxData.ptEnd = line.ptEnd;
    m_zxData.arc = line.arc;
}

bool CAxisData::IsSameZH(const CAxisData* other) const {
    return other && m_strName.CompareNoCase(other->m_strName) == 0;
}

Acad::ErrorStatus CAxisData::GetGeomExtents(AcDbExtents& extents) const {
    if (m_dRadius < kMinRadius)
        return Acad::eInvalidExtents;
    // A bubble at (100, 50) with radius 4 gives (96, 46) to (104, 54); z is flattened to 0.
    extents = AcDbExtents(AcGePoint3d(m_ptCenter.x - m_dRadius, m_ptCenter.y - m_dRadius, 0),
                          AcGePoint3d(m_ptCenter.x + m_dRadius, m_ptCenter.y + m_dRadius, 0));
    return Acad::eOk;
}

bool CAxisData::GetAllGeomExtents(AcDbExtents& extents, const KxArray<CAxisData*>& records) {
    if (records.isEmpty())
        return false;
    // The union grows in a local, so a false return halfway through leaves the caller's extents as
    // they were.
    AcDbExtents all;
    for (const CAxisData* record : records) {
        AcDbExtents one;
        if (!record || record->GetGeomExtents(one) != Acad::eOk)
            return false;
        all.addExt(one);
    }
    extents = all;
    return true;
}

double CAxisData::GetCommonRadius(const KxArray<CAxisData*>& records) {
    std::vector<double> radii;
    for (const CAxisData* record : records)
        radii.push_back(record->m_dRadius);
    return kx::axis::CommonRadius(radii, 0.0);
}

void CAxisData::SortByX(KxArray<CAxisData*>& records) {
    kx::SelectionSortBy(records, [](const CAxisData* r) { return r->m_ptCenter.x; });
}

void CAxisData::SortByY(KxArray<CAxisData*>& records) {
    kx::SelectionSortBy(records, [](const CAxisData* r) { return r->m_ptCenter.y; });
}
