/*
 * Gathers a player's progress into one comparable record from two sources, the preference store
 * and the analytics log. Each source is checked on its own, so a world lacking one still fills the
 * fields that come from the other.
 */
#include "probe/PlayerStanding.h"

#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/Events.h"
#include "state/PrefKeys.h"
#include "state/Upgrades.h"
#include "state/Wallet.h"

namespace {

// The key comes from the upgrade table, so this reads the same entry the rest of the game uses.
int Level(const PreferenceStore& prefs, Upgrade upgrade) {
    return prefs.GetInt(UpgradeOf(upgrade).levelKey);
}

}  // namespace

PlayerStanding PlayerStanding::Of(const World& world) {
    PlayerStanding standing;
    // Without a store these fields keep the zeros they were declared with.
    if (PreferenceStore* prefs = world.services.prefs) {
        standing.coins = Wallet(*prefs).balance();
        standing.ballCountLevel = Level(*prefs, Upgrade::BallCount);
        standing.ballDamageLevel = Level(*prefs, Upgrade::BallDamage);
        standing.incomeLevel = Level(*prefs, Upgrade::Income);
        standing.rows = prefs->GetInt(PrefKeys::endlessBoard.totalRowNumber);
        standing.leaderboardRank = prefs->GetInt(PrefKeys::playerRank);
    }
    standing.advertsWatched = EventCount(world, Events::rewardedCompleted);
    standing.interstitialsShown = EventCount(world, Events::interstitialShown);
    standing.giftBoxesOpened = EventCount(world, Events::spinGranted);
    return standing;
}

int PlayerStanding::EventCount(const World& world, std::string_view name) {
    const AnalyticsLog* analytics = world.services.analytics;
    return analytics ? analytics->Count(name) : 0;
}
