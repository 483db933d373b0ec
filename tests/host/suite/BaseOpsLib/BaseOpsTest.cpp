#include "suite/BaseOpsLib/KxCast.h"
#include "suite/BaseOpsLib/ScopeTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(KxCast, ClampsInsteadOfWrapping) {
    EXPECT_EQ(KxCast::ToInt(std::size_t{7}), 7);
    EXPECT_EQ(KxCast::ToInt(std::size_t{1} << 31), INT_MAX);
    EXPECT_EQ(KxCast::ToInt(std::numeric_limits<std::uint64_t>::max()), INT_MAX);
    EXPECT_EQ(KxCast::ToInt(std::int64_t{-5}), -5);
    EXPECT_EQ(KxCast::ToInt(std::numeric_limits<std::int64_t>::min()), INT_MIN);
    EXPECT_EQ(KxCast::ToInt(2.9), 2);
    EXPECT_EQ(KxCast::ToInt(1e300), INT_MAX);
    EXPECT_EQ(KxCast::ToInt(-1e300), INT_MIN);
    EXPECT_EQ(KxCast::ToInt(std::nan("")), 0);
}

TEST(ScopeTimer, KeepsWhatItWasGivenAndMeasures) {
    CScopeTimer t("CEquidistantLineCal::Cal", true, "CEquidistantLineCal", false);
    EXPECT_EQ(t.Name(), "CEquidistantLineCal::Cal");
    EXPECT_EQ(t.ClassName(), "CEquidistantLineCal");
    EXPECT_TRUE(t.Reports());
    EXPECT_FALSE(t.Nested());
    EXPECT_GE(t.Elapsed(), 0.0);
    CScopeTimer unnamed(nullptr, false, nullptr, true);
    EXPECT_TRUE(unnamed.Name().empty());
}
