#pragma once
// The process-wide values of the pair search, put back as the module loads
// them: no removal hook (CEquidistantLineCal), the dividing tolerance
// CEquidistantCalculate::s_dEndEqualTol at 10, and the centre snapper
// without a grid. For tests and for a host that reloads the module.

namespace kx::pairs {

void ResetProcessState();

} // namespace kx::pairs
