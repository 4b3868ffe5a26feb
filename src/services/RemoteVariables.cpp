#include "services/RemoteVariables.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <string>

#include "platform/analytics/RemoteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void RemoteVariables::Awake() {
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    if (const RemoteConfig* remoteConfig = world().services.remoteConfig) {
        SetRemoteVariables(*remoteConfig);
    } else {
        spdlog::warn("No remote configuration service; using the built-in tuning values");
        SetRemoteVariables(RemoteConfig{});
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void RemoteVariables::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RemoteVariables::SetRemoteVariables(const RemoteConfig& remoteConfig) {
    rate_us_level = remoteConfig.GetInt("rate_us_level", 1);
    // Asked as a whole number of seconds: a fractional remote value is cut to its whole part.
    loadingScreenTime = static_cast<float>(remoteConfig.GetInt("loading_screen_time", 4));
    jumpSpeed = remoteConfig.GetFloat("jump_speed", 0.055f);
    launchSpeed = remoteConfig.GetFloat("launch_speed", 1.f);
    interstitialWaitTime = remoteConfig.GetInt("interstitial_wait_time", 120);
    interstitial_start_level = remoteConfig.GetInt("interstitial_start_level", 1);
    ball_damage_start_price = remoteConfig.GetInt("ball_damage_start_price", 50);
    ball_count_start_price = remoteConfig.GetInt("ball_count_start_price", 500);
    income_start_price = remoteConfig.GetInt("income_start_price", 100);
    popup_frequency = remoteConfig.GetInt("popup_frequency", 7);
    pop_up_delay = remoteConfig.GetFloat("pop_up_delay", 0.5f);
    no_thanks_delay = remoteConfig.GetFloat("no_thanks_delay", 2.5f);
    gift_box_frequency = remoteConfig.GetInt("gift_box_frequency", 3);
    leaderboard_decrease_time = remoteConfig.GetInt("leaderboard_decrease_time", 10);
    use_level_based_gameplay = remoteConfig.GetBool("use_level_based_gameplay", true);
    use_meter = remoteConfig.GetBool("use_meter", true);
    colored_row_count = remoteConfig.GetInt("colored_row_count", 3);
    use_free_rows = remoteConfig.GetBool("use_free_rows", false);
    show_leaderboard_tutorial = remoteConfig.GetBool("show_leaderboard_tutorial", true);
    leaderboard_tutorial_level = remoteConfig.GetInt("leaderboard_tutorial_level", 2);
}

void RemoteVariables::ResetValues() {
    interstitialWaitTime = 0;
    interstitial_start_level = 0;
    ball_damage_start_price = 0;
    ball_count_start_price = 0;
    income_start_price = 0;
    jumpSpeed = 0.f;
    launchSpeed = 0.f;
    loadingScreenTime = 0.f;
    rate_us_level = 0;
    popup_frequency = 0;
    no_thanks_delay = 0.f;
    gift_box_frequency = 0;
    leaderboard_decrease_time = 0;
    pop_up_delay = 0.f;
    use_level_based_gameplay = false;
    use_meter = false;
    use_free_rows = false;
    colored_row_count = 0;
    show_leaderboard_tutorial = false;
    leaderboard_tutorial_level = 0;
}

// The shortest decimal that reads back as the same float, so the driver shows 0.055, not
// 0.054999999701976776.
static double ShortestDecimal(float value) {
    return std::stod(fmt::format("{}", value));
}

nlohmann::json RemoteVariables::ToJson() {
    return {
        {"interstitial_wait_time", interstitialWaitTime},
        {"interstitial_start_level", interstitial_start_level},
        {"ball_damage_start_price", ball_damage_start_price},
        {"ball_count_start_price", ball_count_start_price},
        {"income_start_price", income_start_price},
        {"jump_speed", ShortestDecimal(jumpSpeed)},
        {"launch_speed", ShortestDecimal(launchSpeed)},
        {"loading_screen_time", ShortestDecimal(loadingScreenTime)},
        {"rate_us_level", rate_us_level},
        {"popup_frequency", popup_frequency},
        {"no_thanks_delay", ShortestDecimal(no_thanks_delay)},
        {"gift_box_frequency", gift_box_frequency},
        {"leaderboard_decrease_time", leaderboard_decrease_time},
        {"pop_up_delay", ShortestDecimal(pop_up_delay)},
        {"use_level_based_gameplay", use_level_based_gameplay},
        {"use_meter", use_meter},
        {"use_free_rows", use_free_rows},
        {"colored_row_count", colored_row_count},
        {"show_leaderboard_tutorial", show_leaderboard_tutorial},
        {"leaderboard_tutorial_level", leaderboard_tutorial_level},
    };
}
