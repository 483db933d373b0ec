#include "walls/WallDivideCal.h"

void CWallDivideCal::Divide(const KxArray<KxArray<CEquidistantData*>*>& /*lineArrays*/,
                            const KxArray<KxArray<CEquidistantData*>*>& /*arcArrays*/,
                            double /*extendLength*/, int /*count*/) {}
