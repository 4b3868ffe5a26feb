/*
 * Holds the advert rewards as constant rows and finds the one that answers a claim. Each row here
 * is built from an upgrade's entry in the upgrade table, with a grant function made for that
 * upgrade, so the claim type and the stored keys come from the same place.
 */
#include "progress/RewardTable.h"

#include "platform/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/ButtonHandler.h"
#include "progress/UpgradeTable.h"
#include "state/Numbers.h"

namespace {

using Upgrade = UpgradePanelController::Upgrade;

// A level of an upgrade without coins: it uses up the upgrade's free level until the next coin
// purchase.
template <Upgrade upgrade>
void GiveFreeLevel(ButtonHandler& hub, int) {
    // The level passed in is not used; the upgrade's own level is read from the store.
    const UpgradeRow& row = UpgradeOf(upgrade);
    PreferenceStore& prefs = *hub.world().services.prefs;
    prefs.SetBool(row.freeFlagKey, true);
    prefs.SetInt(row.levelKey, AddClamped(prefs.GetInt(row.levelKey), 1));
    prefs.Save();
    // Comes after the writes, so that the panel is refreshed from the new level and flag.
    hub.RefreshUpgradePanel();
}

template <Upgrade upgrade>
constexpr RewardRow FreeLevel(const char* event) {
    // The -1 turns the saved level into the one last completed: 8 is reported as 7.
    return {RewardRow::Match::Exactly, UpgradeOf(upgrade).rewardType, event, -1,
            &GiveFreeLevel<upgrade>};
}

constexpr RewardRow rows[] = {
    FreeLevel<UpgradePanelController::Income>("RW_Income_Button_Increment"),
    FreeLevel<UpgradePanelController::BallCount>("RW_Ball_Count_Increment"),
    FreeLevel<UpgradePanelController::BallDamage>("RW_Ball_Damage_Increment"),
};

}  // namespace

bool RewardRow::Answers(std::string_view claimed) const {
    // A row of type "Extra" that matches anywhere would answer "Extra_Ball_RW"; an exact one would
    // not.
    return match == Match::Exactly ? claimed == type : claimed.find(type) != std::string_view::npos;
}

std::span<const RewardRow> RewardTable::Rows() { return rows; }

const RewardRow* RewardTable::Find(std::string_view claimed, std::span<const RewardRow> rows) {
    for (const RewardRow& row : rows)
        if (row.Answers(claimed)) return &row;
    return nullptr;
}
