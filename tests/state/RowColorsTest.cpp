/*
 * Checks row colours against channels from 0 to 255, scaled to 0 to 1.
 */
#include <gtest/gtest.h>

#include <climits>

#include "state/RowColors.h"

TEST(RowColors, RepeatEveryTwentyRowsAndNegativeRowsAreWhite) {
    struct ColorCase {
        int row;
        int red, green, blue;
    };
    // Row 39 repeats row 19. Row -20 is a whole cycle below 0 and takes its colour, unlike -1.
    const ColorCase cases[] = {
        {0, 224, 31, 67},   {5, 247, 148, 29},   {10, 131, 59, 244},
        {19, 200, 34, 83},  {20, 224, 31, 67},   {39, 200, 34, 83},
        {-20, 224, 31, 67}, {-1, 255, 255, 255}, {INT_MIN, 255, 255, 255},
    };
    for (const auto& c : cases) {
        const Color color = RowColors::Of(c.row);
        EXPECT_EQ(color, Color(c.red / 255.f, c.green / 255.f, c.blue / 255.f, 1.f))
            << "row " << c.row;
    }
}
