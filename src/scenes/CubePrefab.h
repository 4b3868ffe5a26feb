#pragma once

#include "platform/core/Prefab.h"

// The template of every cube of the pyramid, as it comes before the board gives it values:
// Locked, no gift box, its power labels, gift box and pieces hidden, its trail off.
class CubePrefab {
public:
    // Child indices of a cube. The ball plays the hit effect as child 2.
    enum Child {
        LeftText = 0,
        RightText = 1,
        HitEffect = 2,
        GiftBox = 3,
        BrokenCube = 4,
        Trail = 5
    };
    // Child indices of its gift box.
    enum GiftBoxChild { LeftGiftboxText = 0, RightGiftboxText = 1 };

    static Prefab Create();
    // The sparkle left where a cube turns into a gift box.
    static Prefab CreateGiftboxEffect();
};
