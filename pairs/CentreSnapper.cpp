#include "pairs/CentreSnapper.h"

namespace kx::pairs {
namespace {

class NoGridSnapper : public ICentreSnapper {
public:
    bool PrepareGrid() override { return false; }
    bool SnapLine(AcGePoint3d&, AcGePoint3d&) override { return false; }
};

NoGridSnapper g_noGrid;
ICentreSnapper* g_installed = nullptr;

} // namespace

ICentreSnapper& CentreSnapper() {
    return g_installed ? *g_installed : static_cast<ICentreSnapper&>(g_noGrid);
}

ICentreSnapper* InstallCentreSnapper(ICentreSnapper* snapper) {
    ICentreSnapper* previous = g_installed;
    g_installed = snapper;
    return previous;
}

} // namespace kx::pairs
