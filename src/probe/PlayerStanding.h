#pragma once

#include <string_view>

class World;

// Where a player stands now, as the world's saved state and analytics log show it: what a tuning
// run charts after every turn.
struct PlayerStanding {
    int coins = 0;
    int ballCountLevel = 0;
    int ballDamageLevel = 0;
    int incomeLevel = 0;
    int rows = 0;  // rows reached in endless play
    int leaderboardRank = 0;
    // Counted from the analytics events the game sends for them, which every build that has them
    // sends: a build without the bonus wheel counts no gift box.
    int advertsWatched = 0;      // rewarded adverts watched to the end
    int interstitialsShown = 0;  // the adverts nobody chooses
    int giftBoxesOpened = 0;

    // Every field 0 where the world has no saved state or no analytics log.
    static PlayerStanding Of(const World& world);
    // The analytics events of that name sent so far: name one from state/Events.h.
    static int EventCount(const World& world, std::string_view name);

    bool operator==(const PlayerStanding&) const = default;
};
