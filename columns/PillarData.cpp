/*
 * Reads the label at call time, so one attached later overrides m_strName; wraps outlines in heap
 * records.
 */
#include "columns/PillarData.h"

#include "services/TextData.h"

CString CPillarData::GetName() const {
    return m_pTextData ? m_pTextData->strMatch : m_strName;
}

void CPillarData::Create(KxArray<CPillarData*>& records, const KxArray<AcDbPolyline*>& outlines) {
    for (AcDbPolyline* outline : outlines)
        records.append(new CPillarData(outline));
}
