#pragma once
// The snapper the module puts in the pair search's seam when it loads: the
// centres of edge pairs (walls, beams) go onto the corrected grid of the
// working drawing. Per search, when CAxisAdjustSetting's member switch is on,
// one CAxisAdjustCal reads the grid; per centre, AxisAdjustLine moves it,
// and the search takes the move only when the whole segment snapped.

#include "Axis/AxisAdjustCal.h"
#include "pairs/CentreSnapper.h"

#include <memory>

namespace kx::axis {

class GridCentreSnapper : public kx::pairs::ICentreSnapper {
public:
    bool PrepareGrid() override;
    bool SnapLine(AcGePoint3d& start, AcGePoint3d& end) override;

private:
    std::unique_ptr<CAxisAdjustCal> m_cal;
};

// The module's one snapper, put in force (InstallGridSnapper) and taken out
// again (RemoveGridSnapper, only when it is still the one in force).
void InstallGridSnapper();
void RemoveGridSnapper();

} // namespace kx::axis
