/*
 * Checks the pyramid controller's static functions for permutations, binomials, ball counts and
 * row colours, without building a pyramid. Each test runs a table of cases, which includes inputs
 * outside the triangle or the int range because those have fixed answers too.
 */
#include <gtest/gtest.h>

#include <climits>

#include "board/PyramidController.h"

struct ArithmeticCase {
    int n;
    int r;
    int expected;
};

TEST(PyramidArithmetic, nCrIsTheBinomialInsideTheRowAndZeroPastIt) {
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
        EXPECT_EQ(PyramidController::nCr(c.n, c.r), c.expected)
            << "nCr(" << c.n << ", " << c.r << ")";
}

TEST(PyramidArithmetic, nPrHoldsAtTheIntRangeInsteadOfWrapping) {
    // The result holds at the limit on the side of the true product's sign: thirteen negative
    // factors end at INT_MIN, twelve at INT_MAX.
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
        EXPECT_EQ(PyramidController::nPr(c.n, c.r), c.expected)
            << "nPr(" << c.n << ", " << c.r << ")";
}

TEST(PyramidArithmetic, NormalBallCountIsPascalsTriangleAndOneOutsideIt) {
    // Outside the triangle the count is 1, where nCr gives 0 for r past n: compare {2, 5, 1} here
    // with {3, 5, 0} above.
    const ArithmeticCase cases[] = {
        {0, 0, 1}, {5, 2, 10}, {6, 3, 20}, {6, 6, 1}, {2, 5, 1}, {7, 0, 1}, {-1, 0, 1}, {3, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PyramidController::CalculateEnterBallCountNormal(c.n, c.r), c.expected)
            << "(" << c.n << ", " << c.r << ")";
}

TEST(PyramidArithmetic, RowColoursRepeatEveryTwentyRowsAndNegativeRowsAreWhite) {
    struct ColorCase {
        int row;
        int red, green, blue;
    };
    // The results match a C++ remainder by 20, which keeps the row's sign: 39 gives 19, and −20
    // gives 0 and so the first colour. −1 stays −1 and INT_MIN gives −8, which have no colour of
    // their own and turn white.
    const ColorCase cases[] = {
        {0, 224, 31, 67},   {5, 247, 148, 29},   {10, 131, 59, 244},
        {19, 200, 34, 83},  {20, 224, 31, 67},   {39, 200, 34, 83},
        {-20, 224, 31, 67}, {-1, 255, 255, 255}, {INT_MIN, 255, 255, 255},
    };
    for (const auto& c : cases) {
        const Color color = PyramidController::GetRowColor(c.row);
        EXPECT_EQ(color, Color(c.red / 255.f, c.green / 255.f, c.blue / 255.f, 1.f))
            << "row " << c.row;
    }
}
