#include <optional>
#include <string>

#include "support/HubFixture.h"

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
