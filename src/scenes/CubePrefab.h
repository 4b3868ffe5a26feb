#pragma once

#include "platform/core/Prefab.h"

// The template of every cube of the pyramid, as it comes before the board gives it values:
// Locked, no gift box, its power labels, gift box and pieces hidden, its trail off.
class CubePrefab {
public:
    static Prefab Create();
    // The same cube for the replay boards, emitting the replay's balls.
    static Prefab CreateLeaderboard();
    // The sparkle left where a cube turns into a gift box and where the gift box opens; it removes
    // itself once spent.
    static Prefab CreateGiftboxEffect();
};
