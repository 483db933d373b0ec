#include "Axis/AxisAdjustManage.h"

int CAxisAdjustManage::Adjust(KxArray<AxisData*>*, KxArray<DimensionData*>*) {
    return 0;
}
