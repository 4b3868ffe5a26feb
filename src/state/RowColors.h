#pragma once

#include "platform/core/Color.h"

// The colours of the board's rows: a real row wears entry (real row − 1) mod 20, on its cubes'
// trails and in its column of the board texture.
class RowColors {
public:
    static constexpr int count = 20;

    // row is a real row number minus 1; the colours repeat every 20 rows, a negative row is white.
    static Color Of(int row);
};
