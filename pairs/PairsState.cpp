#include "pairs/PairsState.h"

#include "pairs/CentreSnapper.h"
#include "pairs/EquidistantCalculate.h"
#include "pairs/EquidistantLineCal.h"

namespace kx::pairs {

void ResetProcessState() {
    CEquidistantLineCal::UnRegistRemoveInvalidQj();
    CEquidistantCalculate::s_dEndEqualTol = CEquidistantCalculate::kDefaultEndEqualTol;
    InstallCentreSnapper(nullptr);
}

} // namespace kx::pairs
