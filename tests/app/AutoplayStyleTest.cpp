#include "app/bot/AutoplayStyle.h"

#include <gtest/gtest.h>

#include <string>

// A player's style follows from its seed alone, so every shard of a run plays seed 7 alike; the
// styles take turns, so any six seeds in a row hold each once, and player 1 is the bot as it
// always played.
TEST(AutoplayStyle, EachSeedHasItsStyleAndSixSeedsHoldEveryStyleOnce) {
    const struct {
        int seed;
        const char* style;
    } cases[] = {
        {1, "cheapest-first"},
        {2, "save-for-ball-count"},
        {3, "locks-first"},
        {4, "cheapest-first+adverts"},
        {5, "save-for-ball-count+adverts"},
        {6, "locks-first+adverts"},
        {7, "cheapest-first"},
        {10000, "cheapest-first+adverts"},
    };
    for (const auto& c : cases) EXPECT_EQ(AutoplayStyle::ForSeed(c.seed).Name(), c.style) << c.seed;
    EXPECT_EQ(AutoplayStyle::ForSeed(1), AutoplayStyle{});
}

TEST(AutoplayStyle, EveryNameReadsBackAndNothingElseDoes) {
    for (const AutoplayStyle& style : AutoplayStyle::All())
        EXPECT_EQ(AutoplayStyle::Parse(style.Name()), style) << style.Name();
    for (const char* name : {"", "cheapest", "+adverts", "locks-first+", "Locks-First",
                             "locks-first+adverts+adverts", "cheapest-first "})
        EXPECT_FALSE(AutoplayStyle::Parse(name).has_value()) << '"' << name << '"';
}
