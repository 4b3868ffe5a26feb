#pragma once

#include <iterator>

#include "platform/ui/Operation.h"
#include "progress/ButtonHandler.h"
#include "progress/UpgradePanelController.h"
#include "services/RemoteVariables.h"
#include "state/Events.h"
#include "state/PrefKeys.h"

// One upgrade: every fact of it that the panel, the hub's rewards, the canvas and the bot read.
struct UpgradeRow {
    UpgradePanelController::Upgrade upgrade;
    const char* name;                // in the driver's state and the bot's summary
    const char* levelKey;            // the level bought so far
    const char* freeFlagKey;         // the free level was taken since the last coin purchase
    int base;                        // each level multiplies the price by this
    const int* startPrice;           // the remote value of the price of level 0
    const char* purchaseEvent;       // analytics, at each coin purchase
    const char* rewardType;          // what a claim of the free level records
    void (ButtonHandler::*claim)();  // the hub's claim of the free level, for an advert
    Operation operation;             // what the button runs
    const char* buttonName;          // the button's object
    const char* icon;                // the sprite on the button
    const char* title;               // the button's name for the player
};

// In the order of the panel's buttons, left to right.
inline constexpr UpgradeRow upgradeTable[] = {
    {.upgrade = UpgradePanelController::BallCount,
     .name = "ballCount",
     .levelKey = PrefKeys::ballCountLevel,
     .freeFlagKey = PrefKeys::ballCountRWUpgrade,
     .base = 3,
     .startPrice = &RemoteVariables::ball_count_start_price,
     .purchaseEvent = Events::ballCountBought,
     .rewardType = "Ball_Count_Button_RW",
     .claim = &ButtonHandler::ClaimBallCountButtonRewarded,
     .operation = OPERATION(UpgradePanelController::IncrementBallCount),
     .buttonName = "BallCountButton",
     .icon = "Balls",
     .title = "BALLS"},
    {.upgrade = UpgradePanelController::BallDamage,
     .name = "ballDamage",
     .levelKey = PrefKeys::ballDamageLevel,
     .freeFlagKey = PrefKeys::ballDamageRWUpgrade,
     .base = 2,
     .startPrice = &RemoteVariables::ball_damage_start_price,
     .purchaseEvent = Events::ballDamageBought,
     .rewardType = "Ball_Damage_Button_RW",
     .claim = &ButtonHandler::ClaimBallDamageButtonRewarded,
     .operation = OPERATION(UpgradePanelController::IncrementBallDamage),
     .buttonName = "BallDamageButton",
     .icon = "Damage",
     .title = "DAMAGE"},
    {.upgrade = UpgradePanelController::Income,
     .name = "income",
     .levelKey = PrefKeys::incomeLevel,
     .freeFlagKey = PrefKeys::incomeRWUpgrade,
     .base = 2,
     .startPrice = &RemoteVariables::income_start_price,
     .purchaseEvent = Events::incomeBought,
     .rewardType = "Income_Button_RW",
     .claim = &ButtonHandler::ClaimIncomeButtonRewarded,
     .operation = OPERATION(UpgradePanelController::IncrementIncome),
     .buttonName = "IncomeButton",
     .icon = "Income",
     .title = "INCOME"},
};

// Row i describes upgrade i.
constexpr const UpgradeRow& UpgradeOf(UpgradePanelController::Upgrade upgrade) {
    return upgradeTable[upgrade];
}

static_assert(std::size(upgradeTable) == UpgradePanelController::upgradeCount);
static_assert(UpgradeOf(UpgradePanelController::BallCount).upgrade ==
                  UpgradePanelController::BallCount &&
              UpgradeOf(UpgradePanelController::BallDamage).upgrade ==
                  UpgradePanelController::BallDamage &&
              UpgradeOf(UpgradePanelController::Income).upgrade == UpgradePanelController::Income);
