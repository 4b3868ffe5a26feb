#include <climits>
#include <optional>
#include <ostream>
#include <string>

#include "state/SavedState.h"
#include "support/HubFixture.h"
#include "support/LogCapture.h"

// What the hub does with the saved state when it is created: the settings apply before the state
// is laid out, and a second hub leaves both alone.
using HubCreation = HubFixture;

struct SoundCase {
    std::optional<std::string> sound;
    std::optional<float> version;
    float volume;
};

// The sound setting is applied before the saved state is created or migrated.
TEST_F(HubCreation, TheSoundSettingSetsTheMasterVolumeAtCreation) {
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
        world.audioListener.volume = 0.5f;

        ButtonHandler& hub = CreateHub();

        EXPECT_EQ(world.audioListener.volume, c.volume) << c.sound.value_or("(absent)");
        world.Destroy(hub.gameObject());
        world.Step(1.0 / 60);
    }
}

TEST_F(HubCreation, ASecondHubRemovesItselfAndLeavesTheSavedStateAlone) {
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

struct UpgradeLevelCase {
    const char* name;
    const char* key;
    int stored;
    int reads;
};

void PrintTo(const UpgradeLevelCase& c, std::ostream* out) { *out << c.name; }

class StoredUpgradeLevel : public HubFixture,
                           public testing::WithParamInterface<UpgradeLevelCase> {};

// No player gets past the level whose price no balance can pay at the cheapest start price the
// remote values allow (ball count 20, the others 32), plus the one free level after the last coin
// purchase: a level stored above that reads as that ceiling, with one warning, so a volley of a
// hundred thousand balls cannot hold every start.
TEST_P(StoredUpgradeLevel, AboveTheHighestReachableReadsAsThatCeilingWithOneWarning) {
    const UpgradeLevelCase& c = GetParam();
    SavedState(*store).CreateOrUpgrade();
    store->SetInt(c.key, c.stored);
    store->Save();
    LogCapture log;

    CreateHub();

    EXPECT_EQ(store->GetInt(c.key), c.reads);
    EXPECT_EQ(store.Reopen()->GetInt(c.key), c.reads) << "written back";
    EXPECT_EQ(log.Warnings().size(), c.stored == c.reads ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Upgrades, StoredUpgradeLevel,
    testing::Values(UpgradeLevelCase{"BallCountHundredThousand", "BallCountLevel", 100000, 21},
                    UpgradeLevelCase{"BallCountLargest", "BallCountLevel", INT_MAX, 21},
                    UpgradeLevelCase{"BallCountAtTheCeiling", "BallCountLevel", 21, 21},
                    UpgradeLevelCase{"BallCountOneAbove", "BallCountLevel", 22, 21},
                    UpgradeLevelCase{"BallDamageLargest", "BallDamageLevel", INT_MAX, 33},
                    UpgradeLevelCase{"BallDamageAtTheCeiling", "BallDamageLevel", 33, 33},
                    UpgradeLevelCase{"IncomeOneAbove", "IncomeLevel", 34, 33},
                    UpgradeLevelCase{"IncomeBelowOne", "IncomeLevel", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });
