#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the bot spends its coins and whether it watches adverts: the variation between the players
// of a tuning run. The default is the bot as it has always played.
struct AutoplayStyle {
    enum class Spending {
        cheapestFirst,     // the cheapest upgrade or coin lock it can pay for, again and again
        saveForBallCount,  // the next ball-count level as soon as it can pay for it; anything
                           // else only with the coins beyond that level's price
        locksFirst,        // the cheapest coin lock it can pay for, then the cheapest upgrade
    };

    Spending spending = Spending::cheapestFirst;
    // Takes what an advert pays for (offers, the bonus wheel, free upgrades) rather than
    // declining it.
    bool watchesAdverts = false;

    // "cheapest-first", "locks-first+adverts": the name --style takes and the report shows.
    std::string Name() const;
    static std::optional<AutoplayStyle> Parse(std::string_view name);
    // Every style, in the order ForSeed deals them: each spending without adverts, then each
    // with them.
    static std::vector<AutoplayStyle> All();
    // The style of a tuning run's player, from its seed (1 or more) alone, so that every shard of
    // a run gives a player the same style. Seed 1 plays the default.
    static AutoplayStyle ForSeed(int seed);

    bool operator==(const AutoplayStyle&) const = default;
};
