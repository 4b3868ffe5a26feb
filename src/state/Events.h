#pragma once

// Every analytics event name the game sends, written once: the dashboards and the tuning runs
// count events by these names, so renaming one breaks both.
namespace Events {

// Adverts: the interstitial shown and closed, the rewarded advert offered and watched to its end.
inline constexpr const char* interstitialShown = "int_ad_impression";
inline constexpr const char* interstitialCompleted = "int_ad_completed";
inline constexpr const char* rewardedShown = "rw_ad_impression";
inline constexpr const char* rewardedCompleted = "rw_ad_completed";

// The board's progress.
inline constexpr const char* zoneUnlocked = "New_Zone_Unlocked";
inline constexpr const char* rowUnlockedNumber = "Unlocked_Row_Number";
inline constexpr const char* leaderboardOpened = "Leaderboard_Panel_Opened";

// The upgrades bought with coins.
inline constexpr const char* ballCountBought = "Ball_Count_Incremented";
inline constexpr const char* ballDamageBought = "Ball_Damage_Incremented";
inline constexpr const char* incomeBought = "Income_Incremented";

// The rewards an advert grants: a free upgrade level, a spin, a row opened, a one-turn offer.
inline constexpr const char* freeIncomeLevel = "RW_Income_Button_Increment";
inline constexpr const char* freeBallCountLevel = "RW_Ball_Count_Increment";
inline constexpr const char* freeBallDamageLevel = "RW_Ball_Damage_Increment";
// Sent as the spin a gift box asks for is granted; the spin ends in the box opened.
inline constexpr const char* spinGranted = "RW_Spin";
inline constexpr const char* rowOpened = "RW_Cubes_Opened";
inline constexpr const char* extraBallOffer = "RW_Extra_Ball";
inline constexpr const char* extraIncomeOffer = "RW_Extra_Income";
inline constexpr const char* extraDamageOffer = "RW_Extra_Damage";

}  // namespace Events
