#include "services/RemoteVariables.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "platform/SingleInstance.h"
#include "platform/World.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/core/GameObject.h"
#include "state/BoardGeometry.h"

void RemoteVariables::Awake() {
    if (!BecomeSingleInstance(instance, *this)) return;
    if (const RemoteConfig* remoteConfig = world().services.remoteConfig) {
        SetRemoteVariables(*remoteConfig);
    } else {
        spdlog::warn("No remote configuration service; using the built-in tuning values");
        SetRemoteVariables(RemoteConfig{});
    }
}

void RemoteVariables::OnDestroy() { LeaveSingleInstance(instance, *this); }

namespace {

constexpr int anyCount = std::numeric_limits<int>::max();
// A first upgrade level dearer than this could never be bought; within these bounds and the least
// start price, the price arithmetic stays far from the int range's ends.
constexpr int maxStartPrice = 1'000'000'000;
// A launched ball's flight and the pause between a cube's pairs: some time, so balls travel, and
// little enough that a turn always ends.
constexpr float minBallTime = 0.001f;
constexpr float maxBallTime = 10.f;
// What the player waits for on a screen (the loading bar, an offer and its decline button): a
// minute at most.
constexpr int maxScreenWait = 60;
// Timers that run behind the play (interstitials, the leaderboard's rank changes): an hour at most.
constexpr int maxTimerSeconds = 60 * 60;

struct IntValue {
    int* field;
    int builtIn, min, max;
};
struct FloatValue {
    float* field;
    float builtIn, min, max;
};
// Asked as a whole number of seconds and kept as a float: a fractional remote value is cut to its
// whole part.
struct WholeSecondsValue {
    float* field;
    int builtIn, min, max;
};
struct BoolValue {
    bool* field;
    bool builtIn;
};

struct RemoteValue {
    const char* key;
    std::variant<IntValue, FloatValue, WholeSecondsValue, BoolValue> value;
};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

using RV = RemoteVariables;

// Every remote value: its key, its field, its built-in value and the range the game plays well
// with. A value outside its range reads as the built-in one. In the order the service is asked.
const RemoteValue remoteValues[] = {
    {"rate_us_level", IntValue{&RV::rate_us_level, 1, 1, anyCount}},
    {"loading_screen_time", WholeSecondsValue{&RV::loadingScreenTime, 4, 0, maxScreenWait}},
    {"jump_speed", FloatValue{&RV::jumpSpeed, 0.055f, minBallTime, maxBallTime}},
    {"launch_speed", FloatValue{&RV::launchSpeed, 1.f, minBallTime, maxBallTime}},
    {"interstitial_wait_time", IntValue{&RV::interstitialWaitTime, 120, 0, maxTimerSeconds}},
    {"interstitial_start_level", IntValue{&RV::interstitial_start_level, 1, 1, anyCount}},
    {"ball_damage_start_price",
     IntValue{&RV::ball_damage_start_price, 50, RV::leastStartPrice, maxStartPrice}},
    {"ball_count_start_price",
     IntValue{&RV::ball_count_start_price, 500, RV::leastStartPrice, maxStartPrice}},
    {"income_start_price",
     IntValue{&RV::income_start_price, 100, RV::leastStartPrice, maxStartPrice}},
    // 0 turns offer popups off.
    {"popup_frequency", IntValue{&RV::popup_frequency, 7, 0, anyCount}},
    {"pop_up_delay", FloatValue{&RV::pop_up_delay, 0.5f, 0.f, maxScreenWait}},
    {"no_thanks_delay", FloatValue{&RV::no_thanks_delay, 2.5f, 0.f, maxScreenWait}},
    // 0 turns gift boxes off.
    {"gift_box_frequency", IntValue{&RV::gift_box_frequency, 3, 0, anyCount}},
    {"leaderboard_decrease_time", IntValue{&RV::leaderboard_decrease_time, 10, 0, maxTimerSeconds}},
    {"use_level_based_gameplay", BoolValue{&RV::use_level_based_gameplay, true}},
    {"use_meter", BoolValue{&RV::use_meter, true}},
    // At least the apex starts open, or a first volley meets a cube it cannot damage; no more
    // rows than the board has.
    {"colored_row_count", IntValue{&RV::colored_row_count, 3, 1, BoardGeometry::rowCount}},
    {"use_free_rows", BoolValue{&RV::use_free_rows, false}},
    {"show_leaderboard_tutorial", BoolValue{&RV::show_leaderboard_tutorial, true}},
    {"leaderboard_tutorial_level", IntValue{&RV::leaderboard_tutorial_level, 2, 1, anyCount}},
};

// A JSON number with no fraction, as a value a long long holds; none otherwise.
std::optional<long long> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (!value.is_number_float()) return std::nullopt;
    const double number = value.get<double>();
    // NaN and the infinities fail the range test; no int range is near 2^63.
    if (!(std::fabs(number) < 9.0e18) || std::trunc(number) != number) return std::nullopt;
    return static_cast<long long>(number);
}

std::string WholeNumberWanted(int min, int max) {
    return fmt::format("a whole number from {} to {}", min, max);
}

// What the value is short of, or nothing when the game takes it as given.
std::optional<std::string> Wanted(const RemoteValue& remote, const nlohmann::json& value) {
    return std::visit(Overloaded{
                          [&](const IntValue& v) -> std::optional<std::string> {
                              const std::optional<long long> number = WholeNumber(value);
                              if (number && *number >= v.min && *number <= v.max)
                                  return std::nullopt;
                              return WholeNumberWanted(v.min, v.max);
                          },
                          [&](const WholeSecondsValue& v) -> std::optional<std::string> {
                              const std::optional<long long> number = WholeNumber(value);
                              if (number && *number >= v.min && *number <= v.max)
                                  return std::nullopt;
                              return WholeNumberWanted(v.min, v.max) + " of seconds";
                          },
                          // Compared as the game compares it, once made a float.
                          [&](const FloatValue& v) -> std::optional<std::string> {
                              if (value.is_number()) {
                                  const double number = value.get<double>();
                                  const auto single = static_cast<float>(number);
                                  if (std::fabs(number) <= std::numeric_limits<float>::max() &&
                                      single >= v.min && single <= v.max)
                                      return std::nullopt;
                              }
                              return fmt::format("a number from {} to {}", v.min, v.max);
                          },
                          [&](const BoolValue&) -> std::optional<std::string> {
                              if (value.is_boolean()) return std::nullopt;
                              return std::string("true or false");
                          },
                      },
                      remote.value);
}

// The shortest decimal that reads back as the same float, so the driver shows 0.055, not
// 0.054999999701976776.
double ShortestDecimal(float value) { return std::stod(fmt::format("{}", value)); }

}  // namespace

void RemoteVariables::SetRemoteVariables(const RemoteConfig& remoteConfig) {
    for (const RemoteValue& remote : remoteValues) {
        std::visit(
            Overloaded{
                [&](const IntValue& v) {
                    *v.field = remoteConfig.GetInt(remote.key, v.builtIn, v.min, v.max);
                },
                [&](const FloatValue& v) {
                    *v.field = remoteConfig.GetFloat(remote.key, v.builtIn, v.min, v.max);
                },
                [&](const WholeSecondsValue& v) {
                    *v.field = static_cast<float>(
                        remoteConfig.GetInt(remote.key, v.builtIn, v.min, v.max));
                },
                [&](const BoolValue& v) { *v.field = remoteConfig.GetBool(remote.key, v.builtIn); },
            },
            remote.value);
    }
}

void RemoteVariables::ResetValues() {
    for (const RemoteValue& remote : remoteValues) {
        std::visit([](const auto& v) { *v.field = {}; }, remote.value);
    }
}

std::optional<RemoteVariables::Problem> RemoteVariables::FindProblem(const nlohmann::json& values) {
    for (const auto& [key, value] : values.items()) {
        const RemoteValue* known = nullptr;
        for (const RemoteValue& remote : remoteValues)
            if (key == remote.key) known = &remote;
        if (!known) return Problem{key, ""};
        if (std::optional<std::string> wanted = Wanted(*known, value)) return Problem{key, *wanted};
    }
    return std::nullopt;
}

nlohmann::json RemoteVariables::ToJson() {
    nlohmann::json values = nlohmann::json::object();
    for (const RemoteValue& remote : remoteValues) {
        std::visit(
            Overloaded{
                [&](const IntValue& v) { values[remote.key] = *v.field; },
                [&](const FloatValue& v) { values[remote.key] = ShortestDecimal(*v.field); },
                [&](const WholeSecondsValue& v) { values[remote.key] = ShortestDecimal(*v.field); },
                [&](const BoolValue& v) { values[remote.key] = *v.field; },
            },
            remote.value);
    }
    return values;
}
