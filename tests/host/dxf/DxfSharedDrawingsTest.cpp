// The drawings beside the project (../shared/drawings): the feature zoo and
// the real drawings of other offices and programs (real/SOURCES.tsv says where
// each comes from) keep every object through a round trip.

#include "tests/host/dxf/RoundTrip.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(DxfRoundTrip, SharedFeatureDrawingsKeepEveryObject) {
    KX_REQUIRE_SHARED();
    const fs::path drawings = kxtest::SharedDir() / "drawings";
    for (const fs::path& p : kxtest::DxfDrawingsIn(drawings / "features"))
        kxtest::DxfRoundTrip(p);
    kxtest::DxfRoundTrip(drawings / "barcelona_pabellon.dxf");
}

TEST(DxfRoundTrip, RealDrawingsKeepEveryObject) {
    KX_REQUIRE_SHARED();
    for (const fs::path& p : kxtest::DxfDrawingsIn(kxtest::SharedDir() / "drawings" / "real"))
        kxtest::DxfRoundTrip(p);
}
