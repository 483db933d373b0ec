#include "Axis/DimensionManage.h"

#include "services/RecigniseManage.h"

CDimensionManage::CDimensionManage() : m_dTol(CRecigniseManage::Instance()->GetTolerance()->GetDefaultTol()) {
    for (KxArray<DimensionData*>& list : m_arrDims)
        list.setGrowLength(8);
}

CDimensionManage::~CDimensionManage() {
    Release();
}

void CDimensionManage::Release() {
    m_pSelSet = nullptr;
    m_arrChainIds.DeleteAll();
    m_arrWorkIds.setLogicalLength(0);
    m_arrDimIds.setLogicalLength(0);
    kx::axis::DeleteLists(m_arrDims, kDimensionListCount);
    m_arrDiffIds.setLogicalLength(0);
    m_arrXPos.setLogicalLength(0);
    m_arrXValue.setLogicalLength(0);
    m_arrYPos.setLogicalLength(0);
    m_arrYValue.setLogicalLength(0);
}
