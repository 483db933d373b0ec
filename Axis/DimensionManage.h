#pragma once
// The dimension chains of the older conversion of orthogonal grids: the
// dimensions on the bubble layers, the largest chain of touching ones per
// direction, and the positions along each chain with their chain
// coordinates. The recogniser holds one and releases it at the start of
// every run.
//
// Only the holding part is in this build: construction (the public
// tolerance "DefaultTol") and Release. The gathering and the revision of
// coordinates belong to the older conversion, which is left out.

#include "Axis/AxisRecords.h"

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class CRecogniseSelSet;

class CDimensionManage {
public:
    // Reads "DefaultTol" from the recognition context.
    CDimensionManage();
    virtual ~CDimensionManage();
    CDimensionManage(const CDimensionManage&) = delete;
    CDimensionManage& operator=(const CDimensionManage&) = delete;

    // Forgets the selection, deletes the id groups and the dimension
    // records and empties every list and table.
    void Release();

    double GetTol() const { return m_dTol; }
    // The records by kind (kDimensionListCount lists).
    const KxArray<DimensionData*>* GetDims() const { return m_arrDims; }
    const AcArray<double>& GetXPos() const { return m_arrXPos; }
    const AcArray<double>& GetYPos() const { return m_arrYPos; }

private:
    CRecogniseSelSet* m_pSelSet = nullptr;
    KxArray<AcArray<AcDbObjectId>*> m_arrChainIds;
    AcArray<AcDbObjectId> m_arrWorkIds;
    AcArray<AcDbObjectId> m_arrDimIds;
    KxArray<DimensionData*> m_arrDims[kDimensionListCount];
    AcArray<double> m_arrXPos;
    AcArray<double> m_arrXValue;
    AcArray<double> m_arrYPos;
    AcArray<double> m_arrYValue;
    AcArray<AcDbObjectId> m_arrDiffIds;
    double m_dTol;
};
