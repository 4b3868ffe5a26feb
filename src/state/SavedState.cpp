#include "state/SavedState.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "state/BoardGeometry.h"
#include "state/PrefKeys.h"

namespace {

// Far past any game (a pyramid adds two rows, or seven), small enough that a float holds every
// real row number exactly and that no window or growth arithmetic nears the int range.
constexpr int mostRows = (1 << 24) - 1;

PrefEntry Int(std::string key, int value) { return {std::move(key), PrefType::Int, value}; }
PrefEntry Bool(std::string key, bool value) { return Int(std::move(key), value ? 1 : 0); }
PrefEntry Text(std::string key, std::string value) {
    return {std::move(key), PrefType::String, std::move(value)};
}
PrefEntry Ints(std::string key, std::vector<int> value) {
    return {std::move(key), PrefType::Ints, std::move(value)};
}
PrefEntry Bools(std::string key, std::vector<bool> value) {
    return {std::move(key), PrefType::Bools, std::move(value)};
}

// First board of a new player, entry by entry from the apex: the three open top rows, rows 4 and
// 5 to break, rows 6 and 7 under locks.
const std::vector<bool> firstLockedCubes{
    false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, true,  true,  true,  true,  true,
    true,  true,  true,  true,  true,  true,  true,  true,
};
const std::vector<int> firstCurrentPowers{
    0, 0, 0,  0,  0,  0,  4, 12, 12, 4,   5,   20,  30, 20,
    5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7,
};
const std::vector<int> firstStartPowers{
    1, 1, 1,  1,  1,  1,  4, 12, 12, 4,   5,   20,  30, 20,
    5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7,
};
const std::vector<int> firstOpponentsMeters{602, 521, 478, 9, 5};

}  // namespace

SavedState::SavedState(PreferenceStore& prefs) : prefs(prefs) {}

// Each layout version adds what it introduced; 1.2 changed nothing but the number.
std::vector<SavedState::VersionStep> SavedState::Steps() const {
    using namespace PrefKeys;
    const int startRows = BoardGeometry::startRowCount;
    return {
        {1.f,
         {Int(coins, 0), Int(points, 0), Int(level, 1), Text(vibration, enabled),
          Int(highestScore, 0), Int(ballCountLevel, 1), Int(ballDamageLevel, 1),
          Int(incomeLevel, 1)}},
        {1.1f,
         {Text(sound, enabled), Int(endlessBoard.totalRowNumber, startRows),
          Bools(endlessBoard.lockedCubes, firstLockedCubes),
          Ints(endlessBoard.currentPowers, firstCurrentPowers),
          Ints(endlessBoard.startPowers, firstStartPowers), Bool(ballCountRWUpgrade, true),
          Bool(incomeRWUpgrade, true), Bool(ballDamageRWUpgrade, true), Int(extraIncome, 0),
          Int(extraDamage, 0), Int(extraBall, 0), Int(lastOfferedPopupCode, -1),
          Int(lastOfferedPopupPower, 0), Int(playerRank, 100),
          Ints(opponentsMeters, firstOpponentsMeters), Int(previousPlayerRank, 101),
          Bool(appRaterShown, false)}},
        {1.2f, {}},
        {1.3f,
         {Int(levelBoard.totalRowNumber, startRows),
          Ints(levelBoard.currentPowers, firstCurrentPowers),
          Ints(levelBoard.startPowers, firstStartPowers), Bool(cubePowersSaved, false),
          Bool(isLeaderboardTutorialShown, false), Int(launchCount, 0)}},
    };
}

// The numbers whose readers would loop, overflow or pay out wrongly outside these bounds: a level
// below 1 throws no ball or deals no damage, a negative bonus takes balls away, a row counter
// below the start rows leaves the pyramid without its last row.
std::vector<SavedState::NumberRange> SavedState::Ranges() const {
    using namespace PrefKeys;
    const int startRows = BoardGeometry::startRowCount;
    return {
        {coins, 0, INT_MAX},
        {level, 1, INT_MAX},
        {ballCountLevel, 1, INT_MAX},
        {ballDamageLevel, 1, INT_MAX},
        {incomeLevel, 1, INT_MAX},
        {extraIncome, 0, INT_MAX},
        {extraDamage, 0, INT_MAX},
        {extraBall, 0, INT_MAX},
        {launchCount, 0, INT_MAX},
        {endlessBoard.totalRowNumber, startRows, mostRows},
        {levelBoard.totalRowNumber, startRows, mostRows},
    };
}

// The stored version is read once, so a fresh install runs every step; float comparisons, so a
// stored 1.1 does not pass "below 1.1".
void SavedState::CreateOrUpgrade() {
    const float version = StoredVersion();
    for (const VersionStep& step : Steps()) {
        if (version >= step.version) continue;
        for (const PrefEntry& entry : step.firstValues) prefs.SetValue(entry.key, entry.value);
        prefs.SetFloat(PrefKeys::version, step.version);
        prefs.Save();
    }
}

void SavedState::Prepare(const std::vector<Ceiling>& ceilings) {
    CreateOrUpgrade();
    RepairNumbers(ceilings);
}

void SavedState::RepairNumbers(const std::vector<Ceiling>& ceilings) {
    bool repaired = false;
    for (NumberRange range : Ranges()) {
        for (const Ceiling& ceiling : ceilings)
            if (range.key == ceiling.key) range.most = std::min(range.most, ceiling.most);
        const bool readable = prefs.TypeOf(range.key) == PrefType::Int;
        const int stored = prefs.GetInt(range.key);
        const int sound = readable ? std::clamp(stored, range.least, range.most) : range.least;
        if (readable && stored == sound) continue;
        if (readable) {
            spdlog::warn("Saved \"{}\" is {}, outside {}..{}; reading it as {}", range.key, stored,
                         range.least, range.most, sound);
        } else {
            spdlog::warn("Saved \"{}\" is missing or not a whole number; reading it as {}",
                         range.key, sound);
        }
        prefs.SetInt(range.key, sound);
        repaired = true;
    }
    if (repaired) prefs.Save();
}

// A version that is missing or not a number says nothing of the rest: a store that holds the
// game's keys without it is a player's progress, not a fresh install.
float SavedState::StoredVersion() {
    const float version =
        prefs.GetFloat(PrefKeys::version, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(version)) return version;
    return RecoverVersion(Steps());
}

// Taken as the newest version whose keys the store holds; what that version and the ones before
// it should hold and does not is filled with first values.
float SavedState::RecoverVersion(const std::vector<VersionStep>& steps) {
    auto holds = [this](const VersionStep& step) {
        return std::any_of(step.firstValues.begin(), step.firstValues.end(),
                           [this](const PrefEntry& entry) { return prefs.HasKey(entry.key); });
    };
    const auto newest = std::find_if(steps.rbegin(), steps.rend(), holds);
    if (newest == steps.rend()) return 0.f;
    int filled = 0;
    for (auto step = steps.begin(); step != newest.base(); ++step)
        for (const PrefEntry& entry : step->firstValues) {
            if (prefs.HasKey(entry.key)) continue;
            prefs.SetValue(entry.key, entry.value);
            ++filled;
        }
    prefs.SetFloat(PrefKeys::version, newest->version);
    prefs.Save();
    spdlog::warn("The saved state has no readable version; keeping its values as version {}{}",
                 newest->version,
                 filled == 0 ? "" : fmt::format(", {} missing keys at their first values", filled));
    return newest->version;
}
