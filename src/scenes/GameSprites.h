#pragma once

#include <string>

class SpriteRegistry;

// The game's icons, drawn by code: the coin, the gift, the lock, the advert mark, the three
// upgrades ("Balls", "Damage", "Income"), the star, the trophy, and the bonus wheel with a
// highlight for each of its zones.
class GameSprites {
public:
    static constexpr const char* coin = "Coin";
    static constexpr const char* gift = "Gift";
    static constexpr const char* lock = "Lock";
    static constexpr const char* ad = "Ad";
    static constexpr const char* noAds = "NoAds";
    static constexpr const char* balls = "Balls";
    static constexpr const char* damage = "Damage";
    static constexpr const char* income = "Income";
    static constexpr const char* star = "Star";
    static constexpr const char* trophy = "Trophy";
    static constexpr const char* camera = "Camera";
    static constexpr const char* warningPill = "WarningPill";
    static constexpr const char* ring = "Ring";
    static constexpr const char* wheel = "Wheel";
    // The highlight of zone i, drawn over the wheel in the wheel's own rectangle.
    static std::string WheelZoneSprite(int zone);

    static void AddTo(SpriteRegistry& sprites);
};
