#pragma once

#include "platform/core/Color.h"

// Colours that more than one piece of the game's art wears, so that they stay one colour.
struct GamePalette {
    // Coins, their bursts and icons, the gift box's ribbon and its sparkle.
    static inline const Color coinGold = ColorFromHex(0xFFC83D);
};
