#pragma once

#include <string>

class SpriteRegistry;

// The game's icons, drawn by code: the coin, the gift, the lock, the advert mark, the three
// upgrades ("Balls", "Damage", "Income"), the star, the trophy, and the bonus wheel with a
// highlight for each of its zones.
class GameSprites {
public:
    static constexpr const char* wheel = "Wheel";
    // The highlight of zone i, drawn over the wheel in the wheel's own rectangle.
    static std::string WheelZoneSprite(int zone);

    static void AddTo(SpriteRegistry& sprites);
};
