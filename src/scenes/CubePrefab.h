#pragma once

#include "platform/core/Prefab.h"

// The template of every cube of the pyramid, as it comes before the board gives it values:
// Locked, no gift box, its power labels, gift box and pieces hidden, its trail off.
class CubePrefab {
public:
    // The children of its gift box, both wired to the cube (the cube's own are CubeController's).
    enum GiftBoxChild { LeftGiftboxText = 0, RightGiftboxText = 1 };

    static Prefab Create();
    // The same cube for the replay boards, emitting the replay's balls.
    static Prefab CreateLeaderboard();
    // The sparkle left where a cube turns into a gift box.
    static Prefab CreateGiftboxEffect();
};
