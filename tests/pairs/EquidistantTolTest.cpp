// The width rule: fitting measured distances in range and list mode, the
// widened span the line search scans, and validity.

#include "pairs/EquidistantTol.h"

#include "PairTestUtil.h"

#include <gtest/gtest.h>

namespace {

using pairtest::ListRule;
using pairtest::RangeRule;

struct FitCase {
    const char* rule;
    double dist;
    int width; // -1: no fit
};

TEST(EquidistantTol, FitsDistancesToWholeWidths) {
    const CEquidistantTol range = RangeRule(200, 300), any = RangeRule(0, 1000);
    const CEquidistantTol list = ListRule({240, 200}), close = ListRule({200, 201});
    const FitCase cases[] = {
        {"range", 199.6, 200}, {"range", 199.0, 200}, // ends in 9: up to the ten
        {"range", 301.2, 300},                        // 301 ends in 1: down to the ten
        {"range", 302.0, -1},  {"range", 245.0, 245}, {"range", 250.49, 250}, {"range", 198.4, -1},
        {"any", 11.0, 10},     {"any", 19.0, 20},     {"any", 21.0, 20},      {"any", 1.0, 0},
        {"any", 0.2, 0},       {"list", 200.9, 200},  {"list", 201.2, -1},    {"list", 239.0, 240},
        {"close", 200.6, 200}, // the first close entry in list order, not the nearest
    };
    for (const FitCase& c : cases) {
        const std::string name = c.rule;
        const CEquidistantTol& rule = name == "range"  ? range
                                      : name == "any"  ? any
                                      : name == "list" ? list
                                                       : close;
        int width = -7;
        const bool fits = rule.IsFit(width, c.dist);
        EXPECT_EQ(fits, c.width >= 0) << c.rule << " " << c.dist;
        EXPECT_EQ(width, fits ? c.width : -7) << c.rule << " " << c.dist;
    }
}

TEST(EquidistantTol, SpanIsWidenedByTheWidthTolerance) {
    double maxW = -1, minW = -1;
    const CEquidistantTol range = RangeRule(200, 300);
    EXPECT_EQ(range.GetMaxWidth(), 301.0);
    ASSERT_TRUE(range.GetWidthRange(maxW, minW));
    EXPECT_EQ(maxW, 301.0);
    EXPECT_EQ(minW, 199.0);

    const CEquidistantTol list = ListRule({200, 240, 120});
    EXPECT_EQ(list.GetMaxWidth(), 241.0);
    ASSERT_TRUE(list.GetWidthRange(maxW, minW));
    EXPECT_EQ(maxW, 241.0);
    EXPECT_EQ(minW, 119.0);

    // A range set after a list keeps the list's width tolerance.
    CEquidistantTol mixed;
    mixed.SetDistance(0, 0.0, AcArray<int>{240}, 0.5, 3.0, 500.0, 10.0);
    mixed.SetDistance(0, 1.5, 300, 200, 0.5, 500.0, 10.0);
    EXPECT_EQ(mixed.GetMaxWidth(), 303.0);
    int width = 0;
    EXPECT_FALSE(mixed.IsFit(width, 302.0)); // the tolerance takes no part in range fitting
}

TEST(EquidistantTol, ValidityAndTheLargestWidthWithoutARule) {
    CEquidistantTol none;
    EXPECT_FALSE(none.IsValid());
    int width = 5;
    EXPECT_FALSE(none.IsFit(width, 200.0));
    EXPECT_EQ(width, 5);
    // Wall types without widths ask for the largest width all the same.
    EXPECT_EQ(none.GetMaxWidth(), 1.0);
    double maxW = -1, minW = -1;
    EXPECT_FALSE(none.GetWidthRange(maxW, minW));
    EXPECT_EQ(maxW, -1);

    const CEquidistantTol empty = ListRule({});
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetMaxWidth(), 1.0);

    const CEquidistantTol upsideDown = RangeRule(300, 200);
    EXPECT_FALSE(upsideDown.IsValid());
    EXPECT_FALSE(upsideDown.GetWidthRange(maxW, minW));
    EXPECT_TRUE(RangeRule(0, 200).IsValid());
    EXPECT_TRUE(RangeRule(300, 0).IsValid()); // only two positive bounds can be upside down

    CEquidistantTol rule;
    rule.SetDistance(40, 2.5, 300, 200, 0.7, 800.0, 40.0, 0.25);
    EXPECT_EQ(rule.m_nUniteDist, 40);
    EXPECT_EQ(rule.m_dUniteDist, 41.0);
    EXPECT_EQ(rule.m_dLenScale, 2.5);
    EXPECT_EQ(rule.m_dUniteLineTol, 0.7);
    EXPECT_EQ(rule.m_dCalExtendLen, 800.0);
    EXPECT_EQ(rule.m_dUniteGap, 40.0);
    EXPECT_EQ(rule.m_dJPAngle, 0.25);
    // The list form ignores its second argument.
    rule.SetDistance(0, 9.0, AcArray<int>{240}, 0.5, 1.0, 500.0, 10.0);
    EXPECT_EQ(rule.m_dLenScale, 2.5);
    EXPECT_EQ(rule.m_nMode, CEquidistantTol::MODE_LIST);
}

} // namespace
