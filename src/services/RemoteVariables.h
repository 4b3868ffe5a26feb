#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Component.h"

class RemoteConfig;

// The publisher's tuning values, read once per run when the first RemoteVariables object is
// created and kept class-wide for every other component to read. The object survives scene loads
// so the values never change mid-run; later copies destroy themselves. Until the first object
// exists every value is zero or false, so it must be created before anything reads them.
class RemoteVariables : public Component {
public:
    static inline RemoteVariables* instance = nullptr;
    // An upgrade's start price is never below this: a price under 1 would pay the buyer.
    static constexpr int leastStartPrice = 1;

    static inline int interstitialWaitTime = 0;
    static inline int interstitial_start_level = 0;
    static inline int ball_damage_start_price = 0;
    static inline int ball_count_start_price = 0;
    static inline int income_start_price = 0;
    static inline float jumpSpeed = 0.f;
    static inline float launchSpeed = 0.f;
    static inline float loadingScreenTime = 0.f;
    static inline int rate_us_level = 0;
    static inline int popup_frequency = 0;
    static inline float no_thanks_delay = 0.f;
    static inline int gift_box_frequency = 0;
    static inline int leaderboard_decrease_time = 0;
    static inline float pop_up_delay = 0.f;
    static inline bool use_level_based_gameplay = false;
    static inline bool use_meter = false;
    static inline bool use_free_rows = false;
    static inline int colored_row_count = 0;
    static inline bool show_leaderboard_tutorial = false;
    static inline int leaderboard_tutorial_level = 0;

    // A value that is missing, of the wrong type or outside the range the game plays with reads
    // as the built-in value; the last two log one warning.
    static void SetRemoteVariables(const RemoteConfig& remoteConfig);
    // Back to the state before the first object: every value zero or false. For tests, which
    // create many worlds in one run.
    static void ResetValues();
    // Remote key → value in force, for the test driver's state.
    static nlohmann::json ToJson();

    // Why a value would not be taken as given.
    struct Problem {
        std::string key;
        std::string
            wanted;  // what the key takes ("a whole number from 1 to 60"); empty: no such key
    };
    // The first key of values (a JSON object, in key order) that the game would not play as
    // given: one it does not know, a value of another type or outside the range the game plays
    // with (which would read as the built-in value), or a fraction where it plays whole numbers
    // (which it would cut). None when the game plays every value as given.
    static std::optional<Problem> FindProblem(const nlohmann::json& values);

    void Awake() override;
    void OnDestroy() override;
};
