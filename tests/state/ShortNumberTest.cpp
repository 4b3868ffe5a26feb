/*
 * Pins the short text for amounts from a thousand up; smaller and negative numbers keep all their
 * digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "state/ShortNumber.h"

TEST(ShortNumber, ShortensWithOneRoundedDecimalAndDropsATrailingZero) {
    // The unit is chosen before rounding: 999999 is still in thousands and rounds to 1000K, not
    // 1M. 1950 rounds to 2.0 and loses its zero.
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1250, "1.3K"},  // halves round away from zero
        {1500, "1.5K"},
        {1750, "1.8K"},
        {1949, "1.9K"},
        {1950, "2K"},
        {12345, "12.3K"},
        {100000, "100K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1050000, "1.1M"},
        {2000000, "2M"},
        {999999999, "1000M"},
        {1000000000, "1B"},
        {1260000000, "1.3B"},
        {INT_MAX, "2.1B"},
        {-5, "-5"},
        {-5000, "-5000"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortNumber(c.number), c.text) << c.number;
}
