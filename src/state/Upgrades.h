#pragma once

#include <cmath>
#include <iterator>

#include "state/Events.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

// The three permanent upgrades, in the order of the panel's buttons, left to right. Each one
// indexes the tables of upgrades.
enum class Upgrade { BallCount = 0, BallDamage = 1, Income = 2 };
inline constexpr int upgradeCount = 3;

constexpr int IndexOf(Upgrade upgrade) { return static_cast<int>(upgrade); }

// Single precision on purpose: the game compares and shows the float product, so ball-count level
// 13 costs 797161472, not 797161500. Each level multiplies the price by the upgrade's base.
inline float UpgradePrice(int base, int level, int startPrice) {
    return std::pow(static_cast<float>(base), static_cast<float>(level)) *
           static_cast<float>(startPrice);
}

// The price as shown: truncated, and 2147483647 for a price past the int range.
inline int UpgradePriceAsInt(float price) { return TruncateToInt(price); }

// One upgrade: every fact of it that the panel, the hub's rewards, the canvas and the tools read,
// so that a reader of one level key needs neither the panel nor the hub. What the panel binds to
// each upgrade (its start price, its button's operation, the hub's claim) stays on the panel.
struct UpgradeRow {
    Upgrade upgrade;
    const char* name;           // in the driver's state and the bot's summary
    const char* levelKey;       // the level bought so far
    const char* freeFlagKey;    // the free level was taken since the last coin purchase
    int base;                   // each level multiplies the price by this
    const char* purchaseEvent;  // analytics, at each coin purchase
    const char* rewardType;     // what a claim of the free level records
    const char* buttonName;     // the button's object
    const char* icon;           // the sprite on the button
    const char* title;          // the button's name for the player
};

inline constexpr UpgradeRow upgradeTable[] = {
    {.upgrade = Upgrade::BallCount,
     .name = "ballCount",
     .levelKey = PrefKeys::ballCountLevel,
     .freeFlagKey = PrefKeys::ballCountRWUpgrade,
     .base = 3,
     .purchaseEvent = Events::ballCountBought,
     .rewardType = "Ball_Count_Button_RW",
     .buttonName = "BallCountButton",
     .icon = "Balls",
     .title = "BALLS"},
    {.upgrade = Upgrade::BallDamage,
     .name = "ballDamage",
     .levelKey = PrefKeys::ballDamageLevel,
     .freeFlagKey = PrefKeys::ballDamageRWUpgrade,
     .base = 2,
     .purchaseEvent = Events::ballDamageBought,
     .rewardType = "Ball_Damage_Button_RW",
     .buttonName = "BallDamageButton",
     .icon = "Damage",
     .title = "DAMAGE"},
    {.upgrade = Upgrade::Income,
     .name = "income",
     .levelKey = PrefKeys::incomeLevel,
     .freeFlagKey = PrefKeys::incomeRWUpgrade,
     .base = 2,
     .purchaseEvent = Events::incomeBought,
     .rewardType = "Income_Button_RW",
     .buttonName = "IncomeButton",
     .icon = "Income",
     .title = "INCOME"},
};

// Row i describes upgrade i.
constexpr const UpgradeRow& UpgradeOf(Upgrade upgrade) { return upgradeTable[IndexOf(upgrade)]; }

static_assert(std::size(upgradeTable) == upgradeCount);
static_assert(UpgradeOf(Upgrade::BallCount).upgrade == Upgrade::BallCount &&
              UpgradeOf(Upgrade::BallDamage).upgrade == Upgrade::BallDamage &&
              UpgradeOf(Upgrade::Income).upgrade == Upgrade::Income);
