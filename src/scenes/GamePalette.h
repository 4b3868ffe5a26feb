#pragma once

#include "platform/core/Color.h"

// Colours that more than one piece of the game's art wears, so that they stay one colour.
struct GamePalette {
    // Coins, their bursts and icons, the gift box's ribbon and its sparkle.
    static inline const Color coinGold = ColorFromHex(0xFFC83D);
    static inline const Color coinRim = ColorFromHex(0xB8860B);
    // What a price or a count stands on, whatever is behind it.
    static inline const Color pricePill = ColorFromHex(0x141832, 0.9f);
};
