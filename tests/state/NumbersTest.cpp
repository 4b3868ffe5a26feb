/*
 * Pins int arithmetic that stops at the ends of the range instead of wrapping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "state/Numbers.h"

TEST(Numbers, SumsAndProductsPastTheIntRangeHoldAtItsEndWithTheirTrueSign) {
    EXPECT_EQ(AddClamped(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(AddClamped(INT_MIN, -1), INT_MIN);
    // The two ends add up to -1, which is in range and stays exact.
    EXPECT_EQ(AddClamped(INT_MAX, INT_MIN), -1);
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(MultiplyClamped(65536, 65536), INT_MAX);
    EXPECT_EQ(MultiplyClamped(-65536, 65536), INT_MIN);
    EXPECT_EQ(MultiplyClamped(-65536, -65536), INT_MAX);
    EXPECT_EQ(ClampToInt(-(1LL << 40)), INT_MIN);
}

TEST(Numbers, AFloatIsCutTowardsZeroAndHoldsAtTheIntRangeOutsideIt) {
    EXPECT_EQ(TruncateToInt(2.9f), 2);
    EXPECT_EQ(TruncateToInt(-2.9f), -2);
    EXPECT_EQ(TruncateToInt(2147483648.f), INT_MAX);
    EXPECT_EQ(TruncateToInt(-1e20f), INT_MIN);
    // NaN has no sign to follow; the upper end is the agreed answer.
    EXPECT_EQ(TruncateToInt(std::nanf("")), INT_MAX);
}
