#include "progress/hub/RewardTable.h"

#include "platform/prefs/PreferenceStore.h"
#include "state/Events.h"
#include "state/Numbers.h"
#include "state/Upgrades.h"

namespace {

// A level of an upgrade without coins: it uses up the upgrade's free level until the next coin
// purchase.
template <Upgrade upgrade>
void GiveFreeLevel(const HubGrants& grants, int) {
    const UpgradeRow& row = UpgradeOf(upgrade);
    PreferenceStore& prefs = grants.prefs;
    prefs.SetBool(row.freeFlagKey, true);
    prefs.SetInt(row.levelKey, AddClamped(prefs.GetInt(row.levelKey), 1));
    prefs.Save();
    grants.refreshUpgrades();
}

template <Upgrade upgrade>
constexpr RewardRow FreeLevel(const char* event) {
    return {RewardRow::Match::Exactly, UpgradeOf(upgrade).rewardType, event, -1,
            &GiveFreeLevel<upgrade>};
}

}  // namespace

// Every event but the opened row's reports the level before the one being played.
const RewardRow RewardTable::rows[] = {
    FreeLevel<Upgrade::Income>(Events::freeIncomeLevel),
    FreeLevel<Upgrade::BallCount>(Events::freeBallCountLevel),
    FreeLevel<Upgrade::BallDamage>(Events::freeBallDamageLevel),
    // Every offer kind's type holds "Extra"; the grant tells them apart and reports itself.
    {RewardRow::Match::Anywhere, "Extra", nullptr, -1, &RewardTable::GiveExtraPower},
    {RewardRow::Match::Exactly, spinReward, Events::spinGranted, -1, &RewardTable::GiveSpin},
    {RewardRow::Match::Exactly, openRowReward, Events::rowOpened, 0, &RewardTable::GiveRow},
};

void RewardTable::GiveExtraPower(const HubGrants& grants, int level) { grants.extraPower(level); }

void RewardTable::GiveSpin(const HubGrants& grants, int) { grants.spin(); }

void RewardTable::GiveRow(const HubGrants& grants, int) { grants.row(); }

bool RewardRow::Answers(std::string_view claimed) const {
    return match == Match::Exactly ? claimed == type : claimed.find(type) != std::string_view::npos;
}

std::span<const RewardRow> RewardTable::Rows() { return rows; }

const RewardRow* RewardTable::Find(std::string_view claimed, std::span<const RewardRow> rows) {
    for (const RewardRow& row : rows)
        if (row.Answers(claimed)) return &row;
    return nullptr;
}
