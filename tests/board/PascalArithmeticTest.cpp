/*
 * Checks the integer permutation and binomial helpers directly, with tables of ordinary, zero,
 * negative and overflowing inputs.
 */
#include "board/PascalArithmetic.h"

#include <gtest/gtest.h>

#include <climits>

struct ArithmeticCase {
    int n;
    int r;
    int expected;
};

TEST(PascalArithmetic, nCrIsTheBinomialInsideTheRowAndZeroPastIt) {
    const ArithmeticCase cases[] = {
        {0, 0, 1},
        {6, 0, 1},
        {6, 6, 1},
        {4, 2, 6},
        {6, 3, 20},
        // 3 × 2 × 1 × 0 × (−1): the product passes through 0.
        {3, 5, 0},
        {5, -1, 1},
        // 13! is past the int range in numerator and divisor alike.
        {13, 13, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PascalArithmetic::nCr(c.n, c.r), c.expected)
            << "nCr(" << c.n << ", " << c.r << ")";
}

TEST(PascalArithmetic, nPrHoldsAtTheIntRangeInsteadOfWrapping) {
    // An r of zero or less is an empty product, 1. Otherwise the sign of the true product picks
    // the limit: 13! = 6227020800 holds at INT_MAX, as do twelve negative factors. For INT_MIN
    // even the second factor, n − 1, lies outside int.
    const ArithmeticCase cases[] = {
        {5, 0, 1},
        {5, -3, 1},
        {5, 2, 20},
        {13, 14, 0},  // 13 × … × 1 × 0
        {13, 13, INT_MAX},
        {-13, 13, INT_MIN},  // thirteen negative factors
        {-13, 12, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 3, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PascalArithmetic::nPr(c.n, c.r), c.expected)
            << "nPr(" << c.n << ", " << c.r << ")";
}
