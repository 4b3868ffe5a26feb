#pragma once

// Every key of the saved state, and the values its string settings take, written once. The keys
// are the player's saved progress: renaming one loses what is stored under it.
namespace PrefKeys {

// The layout version of the saved state.
inline constexpr const char* version = "Version";

// The settings, each enabled or disabled.
inline constexpr const char* sound = "Sound";
inline constexpr const char* vibration = "Vibration";
inline constexpr const char* enabled = "Enabled";
inline constexpr const char* disabled = "Disabled";

// The coin balance: only the Wallet reads and writes it.
inline constexpr const char* coins = "Collectable";
inline constexpr const char* points = "Point";
inline constexpr const char* level = "Level";  // the level being played, from 1
inline constexpr const char* highestScore = "HighestScore";
inline constexpr const char* launchCount = "LaunchCount";  // volleys thrown, in every mode
// The reward the level progress slider fills towards.
inline constexpr const char* currentCharacter = "CurrentCharacter";

// The permanent upgrades: their levels, and whether the advert may give the next level free.
inline constexpr const char* ballCountLevel = "BallCountLevel";
inline constexpr const char* ballDamageLevel = "BallDamageLevel";
inline constexpr const char* incomeLevel = "IncomeLevel";
inline constexpr const char* ballCountRWUpgrade = "BallCountRWUpgrade";
inline constexpr const char* ballDamageRWUpgrade = "BallDamageRWUpgrade";
inline constexpr const char* incomeRWUpgrade = "IncomeRWUpgrade";

// One-turn bonuses of the offers, cleared at every turn's end.
inline constexpr const char* extraIncome = "ExtraIncome";
inline constexpr const char* extraDamage = "ExtraDamage";
inline constexpr const char* extraBall = "ExtraBall";
inline constexpr const char* lastOfferedPopupCode = "LastOfferedPopupCode";
inline constexpr const char* lastOfferedPopupPower = "LastOfferedPopupPower";

// The leaderboard and the prompts.
inline constexpr const char* playerRank = "PlayerRank";
inline constexpr const char* previousPlayerRank = "PreviousPlayerRank";
inline constexpr const char* opponentsMeters = "OpponentsMeters";
inline constexpr const char* appRaterShown = "AppRaterShown";
inline constexpr const char* isLeaderboardTutorialShown = "IsLeaderboardTutorialShown";
// True once adverts are removed for this installation: no banners and no interstitials, while
// rewarded adverts still pay. The game only reads it.
inline constexpr const char* noAdsActivated = "NoAdsActivated";

// The keys of one play mode's board: the real rows grown so far, and the per-cube power arrays
// addressed by indexInPyramid. The endless modes and level mode keep a board each, so switching
// modes keeps both.
struct BoardKeys {
    const char* totalRowNumber;
    const char* currentPowers;
    const char* startPowers;
    // Which cubes are still under a lock; null for a board without locks.
    const char* lockedCubes;
};

inline constexpr BoardKeys endlessBoard{"TotalRowNumber", "CubeCurrentPowers", "CubeStartPowers",
                                        "LockedCubes"};
inline constexpr BoardKeys levelBoard{"TotalRowNumberLevelVersion", "CubeCurrentPowersLevelVersion",
                                      "CubeStartPowersLevelVersion", nullptr};
// Level mode only: the pyramid's powers were computed and saved, so a relaunch restores them.
inline constexpr const char* cubePowersSaved = "CubePowersSaved";

}  // namespace PrefKeys
