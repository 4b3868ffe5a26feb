#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "progress/HubFixture.h"

using Entries = std::vector<PrefEntry>;

static Entries Sorted(Entries entries) {
    std::sort(entries.begin(), entries.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

static PrefEntry Int(std::string key, int value) {
    return {std::move(key), PrefType::Int, value};
}

static Entries FreshInstall() {
    const std::vector<int> currentPowers{0, 0, 0,  0,  0,  0,  4, 12, 12, 4,   5,   20,  30, 20,
                                         5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7};
    const std::vector<int> startPowers{1, 1, 1,  1,  1,  1,  4, 12, 12, 4,   5,   20,  30, 20,
                                       5, 6, 30, 60, 60, 30, 6, 7,  42, 105, 140, 105, 42, 7};
    std::vector<bool> locked(28, false);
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

TEST_F(SavedState, AFreshInstallGetsEveryKeyAtItsFirstValueOnDisk) {
    CreateHub();
    EXPECT_EQ(Sorted(store->Entries()), FreshInstall());
    EXPECT_EQ(Sorted(store.Reopen()->Entries()), FreshInstall());
}

struct VersionCase {
    const char* name;
    std::optional<float> stored;
    bool firstStep;      // creates the economy: coins, level, upgrade levels
    bool boardStep;      // the endless board, offers, leaderboard, one-turn bonuses
    bool levelModeStep;  // the level-mode board and the launch count
};

class SavedStateByVersion : public HubFixture, public ::testing::WithParamInterface<VersionCase> {
  protected:
    // A player's progress under every version's keys, none at its first value.
    void StoreProgress() {
        if (GetParam().stored) store->SetFloat("Version", *GetParam().stored);
        store->SetInt("Collectable", 500);
        store->SetInt("Level", 42);
        store->SetInt("BallCountLevel", 5);
        store->SetString("Sound", "Disabled");
        store->SetInt("PlayerRank", 55);
        store->SetIntArray("OpponentsMeters", {1, 2, 3, 4, 5});
        store->SetInt("LaunchCount", 9);
        store->SetInt("CurrentCharacter", 3);
        store->Save();
    }
};

TEST_P(SavedStateByVersion, RunsOnlyTheStepsItsVersionLacks) {
    const VersionCase& c = GetParam();
    StoreProgress();
    const Entries before = Sorted(store->Entries());

    CreateHub();

    EXPECT_EQ(store->GetInt("Collectable"), c.firstStep ? 0 : 500);
    EXPECT_EQ(store->GetInt("Level"), c.firstStep ? 1 : 42);
    EXPECT_EQ(store->GetInt("BallCountLevel"), c.firstStep ? 1 : 5);
    EXPECT_EQ(store->GetString("Sound"), c.boardStep ? "Enabled" : "Disabled");
    EXPECT_EQ(store->GetInt("PlayerRank"), c.boardStep ? 100 : 55);
    const std::vector<int> firstMeters{602, 521, 478, 9, 5};
    const std::vector<int> ownMeters{1, 2, 3, 4, 5};
    EXPECT_EQ(store->GetIntArray("OpponentsMeters"), c.boardStep ? firstMeters : ownMeters);
    EXPECT_EQ(store->GetInt("LaunchCount"), c.levelModeStep ? 0 : 9);
    EXPECT_EQ(store->HasKey("CubeStartPowersLevelVersion"), c.levelModeStep);
    EXPECT_EQ(store->GetInt("CurrentCharacter"), 3);
    if (c.levelModeStep) {
        EXPECT_EQ(store.Reopen()->GetFloat("Version"), 1.3f);
    } else {
        EXPECT_EQ(Sorted(store->Entries()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, SavedStateByVersion,
                         ::testing::Values(VersionCase{"Absent", std::nullopt, true, true, true},
                                           VersionCase{"Below1", 0.5f, true, true, true},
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
    const SoundCase cases[] = {
        {std::nullopt, std::nullopt, 1.f},
        {"Disabled", 1.3f, 0.f},
        {"Enabled", 1.3f, 1.f},
        {"Muted", 1.3f, 1.f},
        {"Disabled", std::nullopt, 0.f},
    };
    for (const auto& c : cases) {
        store->DeleteAll();
        if (c.sound) store->SetString("Sound", *c.sound);
        if (c.version) store->SetFloat("Version", *c.version);
        AudioListener::volume = 0.5f;

        ButtonHandler& hub = CreateHub();

        EXPECT_EQ(AudioListener::volume, c.volume) << c.sound.value_or("(absent)");
        world.Destroy(hub.gameObject());
        world.Step(1.0 / 60);
    }
}

TEST_F(SavedState, ASecondHubRemovesItselfAndLeavesTheSavedStateAlone) {
    ButtonHandler& first = CreateHub();
    store->DeleteAll();

    CreateHub();
    world.Step(1.0 / 60);

    EXPECT_EQ(ButtonHandler::instance, &first);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(world.ObjectCount(), 1u);

    world.Destroy(first.gameObject());
    world.Step(1.0 / 60);
    EXPECT_EQ(ButtonHandler::instance, nullptr);
}
