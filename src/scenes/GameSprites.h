#pragma once

class SpriteRegistry;

// The game's icons, drawn by code: the coin, the gift, the lock, the advert mark, the three
// upgrades ("Balls", "Damage", "Income"), the star and the trophy.
class GameSprites {
public:
    static void AddTo(SpriteRegistry& sprites);
};
