/*
 * Measures sample columns and derives the recognition limits from them. The constructor loads the
 * absolute limits from the tolerance set; SetSampleCommonLength then replaces those that the set
 * marks as relative, using the average that CPillarSize finds. It works from the scales and the
 * new length, not from the previous limits, so repeated calls do not add up.
 */
#include "columns/PillarTolerance.h"

#include <memory>

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHatch.h"
#include "services/RecigniseManage.h"
#include "services/Tolerance.h"

// ------------------------------------------------------------ CPillarSize

double CPillarSize::GetAverageSize(const AcArray<AcDbObjectId>& samples, double fallback) {
    if (samples.isEmpty())
        return fallback;
    double sum = 0;
    for (const AcDbObjectId& id : samples) {
        const double size = GetEntitySize(id);
        // One bad sample discards the whole average, which also catches the -1 of a failed
        // measurement: 400 and 600 give 500, but 400, 600 and 0.5 give the fallback.
        if (size < 1)
            return fallback;
        sum += size;
    }
    return sum / samples.length();
}

double CPillarSize::GetEntitySize(const AcDbObjectId& id) {
    if (!id.isValid())
        return -1;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
        return -1;
    const double size = GetEntitySize(entity);
    // The entity must be closed again on this path, so the size is taken first and returned
    // afterwards.
    entity->close();
    return size;
}

double CPillarSize::GetEntitySize(const AcDbEntity* entity) {
    if (!entity)
        return -1;
    AcDbExtents extents;
    const AcDbHatch* hatch = AcDbHatch::cast(entity);
    if (hatch && hatch->numLoops() > 1) {
        // A column's hatch with a hole in it: the outer loop is the column.
        std::unique_ptr<AcDbHatch> first(static_cast<AcDbHatch*>(hatch->clone()));
        if (!first)
            return -1;
        // Loops are taken off the end so that loop 0 is the one that stays. This is done on the
        // clone, as the entity passed in is const and may be open for read only.
        while (first->numLoops() > 1)
            if (first->removeLoopAt(first->numLoops() - 1) != Acad::eOk)
                return -1;
        if (first->getGeomExtents(extents) != Acad::eOk)
            return -1;
    } else if (entity->getGeomExtents(extents) != Acad::eOk) {
        return -1;
    }
    const double dx = extents.maxPoint().x - extents.minPoint().x;
    const double dy = extents.maxPoint().y - extents.minPoint().y;
    return dx > dy ? dx : dy;
}

// ------------------------------------------------------------ CPillarTolerance

CPillarTolerance::CPillarTolerance() : CPillarTolerance(CRecigniseManage::Instance()->GetTolerance()) {}

// The pointer is kept and read again by SetSampleCommonLength, so the tolerance set must outlive
// this object and its copies.
CPillarTolerance::CPillarTolerance(const CTolerance* tolerance) : m_pTolerance(tolerance) {
    m_dMinArea = tolerance->GetPillarMinArea();
    m_dMaxArea = tolerance->GetPillarMaxArea();
    m_dMinLength = tolerance->GetPillarMinLength();
    m_dMaxLength = tolerance->GetPillarMaxLength();
    m_dEqualMaxLength = tolerance->GetPillarEqualPointMaxLength();
    m_dMaxTextDistance = tolerance->GetPillarMaxTextDistance();
    m_dSampleCommonLength = tolerance->PillarCommonLength();
}

void CPillarTolerance::SetSampleCommonLength(const AcArray<AcDbObjectId>& samples) {
    SetSampleCommonLength(CPillarSize::GetAverageSize(samples, m_dSampleCommonLength));
}

void CPillarTolerance::SetSampleCommonLength(double length) {
    m_dSampleCommonLength = length;
    // Areas grow with the square of the length: 500 with an area scale of 0.5 gives 125000, while
    // a length scale of 0.5 gives 250.
    if (!m_pTolerance->IsPillarUseAbsolute()) {
        m_dMinArea = length * length * m_pTolerance->GetPillarMinAreaScale();
        m_dMaxArea = length * length * m_pTolerance->GetPillarMaxAreaScale();
        m_dMinLength = length * m_pTolerance->GetPillarMinLengthScale();
        m_dMaxLength = length * m_pTolerance->GetPillarMaxLengthScale();
    }
    // The text distance has its own switch, so it can be scaled while the areas and lengths stay
    // absolute, or the reverse.
    if (!m_pTolerance->IsPillarMaxTextDisUseAbs())
        m_dMaxTextDistance = length * m_pTolerance->GetPillarMaxTextDistanceScale();
}
