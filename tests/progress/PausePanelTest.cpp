/*
 * Shows and hides a pause panel in a bare world without a hub, and reads the world's time scale
 * and listener volume after each switch. The controller acts through the panel's active state
 * alone; the test calls none of its methods.
 */
#include "progress/PausePanelController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "support/ScratchStore.h"

namespace {

struct SoundCase {
    const char* name;
    const char* sound;  // the stored "Sound" setting
    float volumeAfter;
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class PausePanel : public testing::TestWithParam<SoundCase> {
protected:
    PausePanel() { world.services.prefs = store.get(); }

    // The panel is switched off before the controller is added, so the test's own SetActive(true)
    // is the first time the controller is shown.
    GameObject& HiddenPanel() {
        World::BuildScope build(world);
        GameObject& panel = world.CreateObject("PausePanel");
        panel.SetActive(false);
        panel.AddComponent<PausePanelController>();
        return panel;
    }

    // Declared before the world, which keeps a pointer to it, so it is destroyed after the world.
    ScratchStore store;
    World world;
};

// Shown, it stops time and silences the game; hidden, time runs again and the sound comes back
// only for a player who has it switched on, exactly.
TEST_P(PausePanel, MutesWhileShownAndRestoresTheVolumeAsSoundSays) {
    store->SetString("Sound", GetParam().sound);
    GameObject& panel = HiddenPanel();
    // Starts at full volume so that the zero below can only come from showing the panel.
    world.audioListener.volume = 1.f;

    panel.SetActive(true);
    EXPECT_EQ(world.time.timeScale, 0.f);
    EXPECT_EQ(world.audioListener.volume, 0.f);

    panel.SetActive(false);
    EXPECT_EQ(world.time.timeScale, 1.f);
    EXPECT_EQ(world.audioListener.volume, GetParam().volumeAfter);
}

INSTANTIATE_TEST_SUITE_P(Sound, PausePanel,
                         testing::Values(SoundCase{"Enabled", "Enabled", 1.f},
                                         SoundCase{"Disabled", "Disabled", 0.f},
                                         SoundCase{"AnythingElseStaysMuted", "enabled", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
