/*
 * Creating the hub brings the saved state up to date, and these tests fill a store, create a hub
 * and compare what the store then holds. They cover an empty store, stores of older and newer
 * versions, single damaged numbers and stores whose version cannot be read. FreshInstall is the
 * common reference: the expected result for an empty store, the healthy base that gets damaged,
 * and the source of first values for lost keys. Many checks also read a reopened store, because a
 * change that stays in memory would be lost at the next launch.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/HubFixture.h"
#include "support/LogCapture.h"

using Entries = std::vector<PrefEntry>;

// Vectors compare element by element, so both sides of a comparison need the same order. The list
// is taken by value, which leaves the caller's copy as it was.
static Entries Sorted(Entries entries) {
    std::sort(entries.begin(), entries.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

// Flags go through this too, as 0 or 1: AppRaterShown and the three RWUpgrade keys are stored as
// ints although other code reads them with GetBool.
static PrefEntry Int(std::string key, int value) { return {std::move(key), PrefType::Int, value}; }

static Entries FreshInstall() {
    // Each list has 28 entries, which is 1 + 2 + ... + 7 and fits the row count of 7 below. The
    // two differ only in the first six entries, 0 here and 1 in startPowers. Level mode starts
    // from the same two lists under its own keys.
    const std::vector<int> currentPowers{0, 0, 0,  0,  0,  0,  4, 12, 12, 4,   5,   20,  30, 20,
                                         5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7};
    const std::vector<int> startPowers{1, 1, 1,  1,  1,  1,  4, 12, 12, 4,   5,   20,  30, 20,
                                       5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7};
    std::vector<bool> locked(28, false);
    // The first 15 entries, 1 + 2 + 3 + 4 + 5, stay unlocked and the remaining 13 are locked.
    std::fill(locked.begin() + 15, locked.end(), true);
    return Sorted({
        {"Version", PrefType::Float, 1.3f},
        Int("Collectable", 0),
        Int("Point", 0),
        Int("Level", 1),
        {"Vibration", PrefType::String, std::string("Enabled")},
        Int("HighestScore", 0),
        Int("BallCountLevel", 1),
        Int("BallDamageLevel", 1),
        Int("IncomeLevel", 1),
        {"Sound", PrefType::String, std::string("Enabled")},
        Int("TotalRowNumber", 7),
        {"LockedCubes", PrefType::Bools, locked},
        {"CubeCurrentPowers", PrefType::Ints, currentPowers},
        {"CubeStartPowers", PrefType::Ints, startPowers},
        Int("BallCountRWUpgrade", 1),
        Int("IncomeRWUpgrade", 1),
        Int("BallDamageRWUpgrade", 1),
        Int("ExtraIncome", 0),
        Int("ExtraDamage", 0),
        Int("ExtraBall", 0),
        Int("LastOfferedPopupCode", -1),
        Int("LastOfferedPopupPower", 0),
        Int("PlayerRank", 100),
        {"OpponentsMeters", PrefType::Ints, std::vector<int>{602, 521, 478, 9, 5}},
        Int("PreviousPlayerRank", 101),
        Int("AppRaterShown", 0),
        Int("TotalRowNumberLevelVersion", 7),
        {"CubeCurrentPowersLevelVersion", PrefType::Ints, currentPowers},
        {"CubeStartPowersLevelVersion", PrefType::Ints, startPowers},
        Int("CubePowersSaved", 0),
        Int("IsLeaderboardTutorialShown", 0),
        Int("LaunchCount", 0),
    });
}

using SavedState = HubFixture;

// Whole lists are compared, so a key too many fails just like a missing one. A new key written at
// creation must be added to FreshInstall as well.
TEST_F(SavedState, AFreshInstallGetsEveryKeyAtItsFirstValueOnDisk) {
    CreateHub();
    EXPECT_EQ(Sorted(store->Entries()), FreshInstall());
    EXPECT_EQ(Sorted(store.Reopen()->Entries()), FreshInstall());
}

struct VersionCase {
    const char* name;
    // The older the version, the more steps run: in the cases below a step that runs is followed
    // by each later one, so 0.5 runs all three, 1.0 the last two, and 1.1 and 1.2 only the last.
    std::optional<float> stored;
    bool firstStep;      // creates the economy: coins, level, upgrade levels
    bool boardStep;      // the endless board, offers, leaderboard, one-turn bonuses
    bool levelModeStep;  // the level-mode board and the launch count
};

static void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

class SavedStateByVersion : public HubFixture, public ::testing::WithParamInterface<VersionCase> {
protected:
    // A player's progress under every version's keys, none at its first value, and every number
    // the game counts on in its range.
    void StoreProgress() {
        if (GetParam().stored) store->SetFloat("Version", *GetParam().stored);
        store->SetInt("Collectable", 500);
        store->SetInt("Level", 42);
        store->SetInt("BallCountLevel", 5);
        store->SetInt("BallDamageLevel", 2);
        store->SetInt("IncomeLevel", 3);
        store->SetInt("ExtraIncome", 1);
        store->SetInt("ExtraDamage", 1);
        store->SetInt("ExtraBall", 1);
        store->SetInt("TotalRowNumber", 9);
        store->SetInt("TotalRowNumberLevelVersion", 14);
        store->SetString("Sound", "Disabled");
        store->SetInt("PlayerRank", 55);
        store->SetIntArray("OpponentsMeters", {1, 2, 3, 4, 5});
        store->SetInt("LaunchCount", 9);
        // No creation step writes this key, as its absence from FreshInstall shows, so it must
        // survive whichever steps run.
        store->SetInt("CurrentCharacter", 3);
        store->Save();
    }
};

TEST_P(SavedStateByVersion, RunsOnlyTheStepsItsVersionLacks) {
    const VersionCase& c = GetParam();
    StoreProgress();
    // Taken before the hub exists, for the versions that must come through without a single
    // change.
    const Entries before = Sorted(store->Entries());

    CreateHub();

    // A step that runs overwrites what the player had instead of only filling gaps: from version
    // 0.5 the 500 coins become 0, from 1.0 they stay 500.
    EXPECT_EQ(store->GetInt("Collectable"), c.firstStep ? 0 : 500);
    EXPECT_EQ(store->GetInt("Level"), c.firstStep ? 1 : 42);
    EXPECT_EQ(store->GetInt("BallCountLevel"), c.firstStep ? 1 : 5);
    EXPECT_EQ(store->GetString("Sound"), c.boardStep ? "Enabled" : "Disabled");
    EXPECT_EQ(store->GetInt("PlayerRank"), c.boardStep ? 100 : 55);
    const std::vector<int> firstMeters{602, 521, 478, 9, 5};
    const std::vector<int> ownMeters{1, 2, 3, 4, 5};
    EXPECT_EQ(store->GetIntArray("OpponentsMeters"), c.boardStep ? firstMeters : ownMeters);
    EXPECT_EQ(store->GetInt("LaunchCount"), c.levelModeStep ? 0 : 9);
    // StoreProgress leaves this key out, so its presence afterwards can only come from the
    // level-mode step.
    EXPECT_EQ(store->HasKey("CubeStartPowersLevelVersion"), c.levelModeStep);
    EXPECT_EQ(store->GetInt("CurrentCharacter"), 3);
    // The level-mode step is part of each migration here, so this flag also tells whether anything
    // ran at all.
    if (c.levelModeStep) {
        EXPECT_EQ(store.Reopen()->GetFloat("Version"), 1.3f);
    } else {
        // This covers 1.3 and 2.0. The version is among the entries compared, so a store from a
        // newer version keeps its 2.0 and is not brought down to 1.3.
        EXPECT_EQ(Sorted(store->Entries()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, SavedStateByVersion,
                         ::testing::Values(VersionCase{"Below1", 0.5f, true, true, true},
                                           VersionCase{"V1", 1.f, false, true, true},
                                           VersionCase{"V1_1", 1.1f, false, false, true},
                                           VersionCase{"V1_2", 1.2f, false, false, true},
                                           VersionCase{"V1_3", 1.3f, false, false, false},
                                           VersionCase{"V2", 2.f, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SoundCase {
    std::optional<std::string> sound;
    std::optional<float> version;
    float volume;
};

// The sound setting is applied before the saved state is created or migrated.
TEST_F(SavedState, TheSoundSettingSetsTheMasterVolumeAtCreation) {
    // Only the exact text "Disabled" silences the game; an absent or unknown value such as "Muted"
    // leaves it at full volume. The last case shows that the setting counts even when no version
    // is stored.
    const SoundCase cases[] = {
        {std::nullopt, std::nullopt, 1.f},
        {"Disabled", 1.3f, 0.f},
        {"Enabled", 1.3f, 1.f},
        {"Muted", 1.3f, 1.f},
        {"Disabled", std::nullopt, 0.f},
    };
    for (const auto& c : cases) {
        // The passes share one store, and the hub of the pass before has written its keys there.
        store->DeleteAll();
        if (c.sound) store->SetString("Sound", *c.sound);
        if (c.version) store->SetFloat("Version", *c.version);
        // Half volume is none of the expected results, so the hub has to set the volume itself for
        // a case to pass.
        world.audioListener.volume = 0.5f;

        ButtonHandler& hub = CreateHub();

        EXPECT_EQ(world.audioListener.volume, c.volume) << c.sound.value_or("(absent)");
        // The hub must be gone before the next pass, since a second one beside a living hub
        // removes itself. The step lets the destruction take effect.
        world.Destroy(hub.gameObject());
        world.Step(1.0 / 60);
    }
}

TEST_F(SavedState, ASecondHubRemovesItselfAndLeavesTheSavedStateAlone) {
    ButtonHandler& first = CreateHub();
    // Emptying the store after the first hub has filled it makes any write by the second one
    // visible.
    store->DeleteAll();

    CreateHub();
    world.Step(1.0 / 60);

    EXPECT_EQ(ButtonHandler::instance, &first);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(world.ObjectCount(), 1u);

    world.Destroy(first.gameObject());
    world.Step(1.0 / 60);
    // The instance pointer is cleared when its owner goes, which leaves room for a later hub.
    EXPECT_EQ(ButtonHandler::instance, nullptr);
}

// Only the key and value are passed on; the entry's type field is ignored and the stored type
// follows from what the value holds. A test can therefore store a string under a key that normally
// holds a float.
static void Put(PreferenceStore& store, const PrefEntry& entry) {
    store.SetValue(entry.key, entry.value);
}

static void PutAll(PreferenceStore& store, const Entries& entries) {
    for (const PrefEntry& entry : entries) Put(store, entry);
    store.Save();
}

static bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

struct StoredNumberCase {
    const char* name;
    const char* key;
    std::optional<PrefValue> stored;  // none: the key is missing
    // This is also the value expected on disk afterwards, since the correction is written back.
    int reads;                        // what the game reads from the start on
};

static void PrintTo(const StoredNumberCase& c, std::ostream* out) { *out << c.name; }

// A saved state of the current version whose numbers the game counts on were damaged or edited:
// each reads as the nearest sound value from the start on, with one warning naming it.
class StoredNumbersOutOfRange : public HubFixture,
                                public ::testing::WithParamInterface<StoredNumberCase> {};

TEST_P(StoredNumbersOutOfRange, ReadAsTheNearestSoundValueWithOneWarning) {
    const StoredNumberCase& c = GetParam();
    // The rest of the store is a complete, current one, so the key under test is the only possible
    // cause of a warning.
    PutAll(*store, FreshInstall());
    if (c.stored) {
        // The cast relies on PrefType listing its types in the same order as the alternatives of
        // PrefValue.
        Put(*store, {c.key, static_cast<PrefType>(c.stored->index()), *c.stored});
    } else {
        store->DeleteKey(c.key);
    }
    store->Save();
    // A stored value is sound when it is an int equal to what the game should read: 5 read as 5
    // stays silent, while 0 read as 1 is warned about. A missing key or a string is not sound.
    const bool sound = c.stored && *c.stored == PrefValue(c.reads);
    // The capture starts before the hub is created, because the numbers are checked during
    // creation.
    LogCapture log;

    CreateHub();

    // The fallback is a number no case expects, so a key that is still missing cannot pass for a
    // corrected one.
    EXPECT_EQ(store->GetInt(c.key, -12345), c.reads);
    EXPECT_EQ(store.Reopen()->GetInt(c.key, -12345), c.reads) << "written back";
    const std::vector<std::string> warnings = log.Warnings();
    EXPECT_EQ(warnings.size(), sound ? 0u : 1u);
    if (!sound) {
        EXPECT_TRUE(Mentions(warnings, c.key));
    }
}

// Row counters: the start row count at least, and far enough from the int range that the row
// arithmetic (a counter plus its window and growth) cannot overflow.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoredNumbersOutOfRange,
    ::testing::Values(
        StoredNumberCase{"BallCountLevelZero", "BallCountLevel", 0, 1},
        StoredNumberCase{"BallCountLevelNegative", "BallCountLevel", -5, 1},
        StoredNumberCase{"BallCountLevelMissing", "BallCountLevel", std::nullopt, 1},
        StoredNumberCase{"BallCountLevelNotANumber", "BallCountLevel", std::string("five"), 1},
        StoredNumberCase{"BallCountLevelSound", "BallCountLevel", 5, 5},
        StoredNumberCase{"BallDamageLevelZero", "BallDamageLevel", 0, 1},
        StoredNumberCase{"IncomeLevelNegative", "IncomeLevel", -3, 1},
        StoredNumberCase{"LevelZero", "Level", 0, 1},
        StoredNumberCase{"ExtraBallMostNegative", "ExtraBall", INT_MIN, 0},
        StoredNumberCase{"ExtraDamageNegative", "ExtraDamage", -1, 0},
        StoredNumberCase{"CoinsNegative", "Collectable", -5, 0},
        StoredNumberCase{"LaunchCountNegative", "LaunchCount", -1, 0},
        StoredNumberCase{"EndlessRowsZero", "TotalRowNumber", 0, 7},
        StoredNumberCase{"EndlessRowsGrown", "TotalRowNumber", 9, 9},
        StoredNumberCase{"LevelRowsMostNegative", "TotalRowNumberLevelVersion", INT_MIN, 7},
        StoredNumberCase{"LevelRowsLargest", "TotalRowNumberLevelVersion", INT_MAX, 16777215},
        StoredNumberCase{"LevelRowsMissing", "TotalRowNumberLevelVersion", std::nullopt, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys the creation steps write, by step: the first and the level-mode one; the rest belong to
// the board step.
static const std::vector<std::string> firstStepKeys{
    "Collectable",  "Point",          "Level",           "Vibration",
    "HighestScore", "BallCountLevel", "BallDamageLevel", "IncomeLevel"};
static const std::vector<std::string> levelModeStepKeys{
    "TotalRowNumberLevelVersion",  "CubeCurrentPowersLevelVersion",
    "CubeStartPowersLevelVersion", "CubePowersSaved",
    "IsLeaderboardTutorialShown",  "LaunchCount"};

static bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

struct LostVersionCase {
    const char* name;
    std::optional<PrefValue> version;      // none: the row is gone
    // A plain function pointer, so the lambdas in the cases cannot capture; they reach the key
    // lists above as file-level statics.
    bool (*lost)(const std::string& key);  // keys gone with it
};

static void PrintTo(const LostVersionCase& c, std::ostream* out) { *out << c.name; }

// A store that holds the game's keys but no readable version is a player's progress, not a
// fresh install: it is taken as the newest version whose keys it holds.
class SavedStateWithoutVersion : public HubFixture,
                                 public ::testing::WithParamInterface<LostVersionCase> {
protected:
    static Entries Progress() {
        Entries progress = FreshInstall();
        // Each value differs from its first value, 127 coins against 0 for instance, so a kept
        // entry can be told from one that was reset.
        const Entries played{Int("Collectable", 127),
                             Int("Level", 5),
                             Int("BallCountLevel", 3),
                             Int("HighestScore", 40),
                             {"Sound", PrefType::String, std::string("Disabled")},
                             Int("TotalRowNumber", 9),
                             Int("PlayerRank", 55),
                             Int("TotalRowNumberLevelVersion", 14),
                             Int("LaunchCount", 9)};
        // Each key in played must exist in FreshInstall, because the search result is dereferenced
        // without a check for the end.
        for (const PrefEntry& entry : played)
            *std::find_if(progress.begin(), progress.end(),
                          [&](const PrefEntry& e) { return e.key == entry.key; }) = entry;
        return progress;
    }
};

TEST_P(SavedStateWithoutVersion, KeepsItsValuesAndFillsWhatIsMissing) {
    const LostVersionCase& c = GetParam();
    const Entries fresh = FreshInstall();
    auto firstValue = [&fresh](const std::string& key) {
        return *std::find_if(fresh.begin(), fresh.end(),
                             [&](const PrefEntry& e) { return e.key == key; });
    };
    // The expected list is built in the same pass that fills the store. In SomeKeysGoneToo,
    // LaunchCount is not stored and is expected back at 0, while Collectable is stored and
    // expected to stay at 127.
    Entries expected;
    for (const PrefEntry& entry : Progress()) {
        if (entry.key == "Version") {
            // The value may be a string or NaN here in spite of the Float type given, since Put
            // goes by the value alone.
            if (c.version) Put(*store, {"Version", PrefType::Float, *c.version});
            // Whatever was stored as the version, the store ends up marked as current.
            expected.push_back({"Version", PrefType::Float, 1.3f});
            continue;
        }
        if (!c.lost(entry.key)) Put(*store, entry);
        // A lost key comes back at its first value.
        expected.push_back(c.lost(entry.key) ? firstValue(entry.key) : entry);
    }
    store->Save();
    LogCapture log;

    CreateHub();

    EXPECT_EQ(Sorted(store->Entries()), Sorted(expected));
    EXPECT_EQ(Sorted(store.Reopen()->Entries()), Sorted(expected));
    const std::vector<std::string> warnings = log.Warnings();
    // One warning covers the whole store, however many keys had to be filled in.
    EXPECT_EQ(warnings.size(), 1u) << "said once";
    EXPECT_TRUE(Mentions(warnings, "version"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SavedStateWithoutVersion,
    ::testing::Values(
        LostVersionCase{"VersionGone", std::nullopt, [](const std::string&) { return false; }},
        LostVersionCase{"VersionNotAFloat", std::string("1.3"),
                        [](const std::string&) { return false; }},
        LostVersionCase{"VersionNotANumber", std::numeric_limits<float>::quiet_NaN(),
                        [](const std::string&) { return false; }},
        LostVersionCase{"SomeKeysGoneToo", std::nullopt,
                        [](const std::string& key) {
                            // One key from each creation step: Sound from the board step,
                            // LaunchCount from the level-mode step and HighestScore from the
                            // first. Gaps must be filled wherever they lie.
                            return key == "Sound" || key == "LaunchCount" || key == "HighestScore";
                        }},
        LostVersionCase{"BeforeTheLevelMode", std::nullopt,
                        [](const std::string& key) { return Contains(levelModeStepKeys, key); }},
        LostVersionCase{"FirstLayoutOnly", std::nullopt,
                        [](const std::string& key) { return !Contains(firstStepKeys, key); }}),
    [](const auto& info) { return std::string(info.param.name); });
