/*
 * Checks the numbers and counts that a PascalTriangle writes into the cubes; the ball levels are
 * stored first, as the results are read right after the component is added.
 */
#include "board/PascalTriangle.h"

#include "board/PascalArithmetic.h"
#include "support/PyramidFixture.h"

TEST_F(PyramidFixture, PascalTriangleWritesPascalNumbersAndTriplesTheCountFromRowTwo) {
    store->SetInt("BallCountLevel", 2);
    store->SetInt("BallDamageLevel", 3);

    auto& triangle = pyramid->gameObject().AddComponent<PascalTriangle>();

    // The count starts at 2 × 3 = 6 and triples per row; after 486 the component holds 486 × 3 =
    // 1458.
    const int counts[] = {0, 0, 6, 18, 54, 162, 486};
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col <= row; ++col) {
            EXPECT_EQ(Cube(row, col).pascalNumber, PascalArithmetic::nCr(row, col));
            EXPECT_EQ(Cube(row, col).pascalCount, counts[row]) << row << ", " << col;
        }
    }
    EXPECT_EQ(triangle.lockAfterThat, 2);
    EXPECT_EQ(triangle.pascalCount, 1458);
}
