/*
 * Keeps at most one grid calculator between calls: PrepareGrid replaces it, SnapLine moves a
 * segment with it, and the install functions switch the single static snapper in and out.
 */
#include "Axis/GridCentreSnapper.h"

#include "Axis/AxisAdjustSetting.h"

namespace kx::axis {

namespace {
GridCentreSnapper g_snapper;
} // namespace

bool GridCentreSnapper::PrepareGrid() {
    m_cal.reset();
    if (!CAxisAdjustSetting::Instance()->GetIsAdjustEnt())
        return false;
    auto cal = std::make_unique<CAxisAdjustCal>();
    if (!cal->GetAxisDatas())
        return false;
    // Stored only after the axes were read, so after a failed PrepareGrid SnapLine returns false.
    m_cal = std::move(cal);
    return true;
}

bool GridCentreSnapper::SnapLine(AcGePoint3d& start, AcGePoint3d& end) {
    return m_cal && m_cal->AxisAdjustLine(start, end, start, end);
}

void InstallGridSnapper() {
    kx::pairs::InstallCentreSnapper(&g_snapper);
}

void RemoveGridSnapper() {
    if (&kx::pairs::CentreSnapper() != &g_snapper)
        return;
    kx::pairs::InstallCentreSnapper(nullptr);
}

} // namespace kx::axis
