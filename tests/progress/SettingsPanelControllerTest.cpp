/*
 * A settings panel is built by hand with two image children and then shown or toggled, while the
 * tests watch the stored setting, the sprite and, for sound, the master volume. No hub is created,
 * so the panel alone accounts for the results. CreatePanel has to run before the sprite helpers,
 * which read through the panel it leaves behind.
 */
#include "progress/SettingsPanelController.h"

#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "support/HubFixture.h"

class SettingsPanel : public HubFixture {
protected:
    SettingsPanelController& CreatePanel() {
        // The scope stays open until the images and sprite names are assigned, and closes on
        // return.
        World::BuildScope build(world);
        GameObject& panelObject = world.CreateObject("SettingsPanel");
        panel = &panelObject.AddComponent<SettingsPanelController>();
        panel->soundImageObject = &AddImage(panelObject, "SoundButton");
        panel->vibrationImageObject = &AddImage(panelObject, "VibrationButton");
        panel->soundOnImage = "sound-on";
        panel->soundOffImage = "sound-off";
        panel->vibrationOnImage = "vibration-on";
        panel->vibrationOffImage = "vibration-off";
        return *panel;
    }

    std::string SoundSprite() const {
        return panel->soundImageObject->GetComponent<Image>()->sprite;
    }
    std::string VibrationSprite() const {
        return panel->vibrationImageObject->GetComponent<Image>()->sprite;
    }

    // No value means the key is removed, so an absent setting does not inherit the one from the
    // pass before.
    void StoreSetting(const char* key, const std::optional<std::string>& value) {
        if (value)
            store->SetString(key, *value);
        else
            store->DeleteKey(key);
    }

    SettingsPanelController* panel = nullptr;

private:
    GameObject& AddImage(GameObject& parent, const char* name) {
        GameObject& button = world.CreateObject(name, &parent.transform());
        // The sprite helpers dereference this component without a check, so each button needs one.
        button.AddComponent<Image>();
        return button;
    }
};

TEST_F(SettingsPanel, ShowingThePanelShowsTheStoredSettingsAndOnlyDisabledIsOff) {
    const struct {
        std::optional<std::string> sound, vibration;
        const char* soundSprite;
        const char* vibrationSprite;
    } cases[] = {
        {std::nullopt, std::nullopt, "sound-on", "vibration-on"},
        {"Disabled", "Enabled", "sound-off", "vibration-on"},
        {"Enabled", "Disabled", "sound-on", "vibration-off"},
        {"Off", "no", "sound-on", "vibration-on"},
    };
    CreatePanel();
    for (const auto& c : cases) {
        // Hiding comes first because the settings are read as the panel becomes active; on a panel
        // already showing, the new values would not reach the sprites.
        panel->gameObject().SetActive(false);
        StoreSetting("Sound", c.sound);
        StoreSetting("Vibration", c.vibration);

        panel->gameObject().SetActive(true);

        EXPECT_EQ(SoundSprite(), c.soundSprite) << c.sound.value_or("(absent)");
        EXPECT_EQ(VibrationSprite(), c.vibrationSprite) << c.vibration.value_or("(absent)");
    }
}

TEST_F(SettingsPanel, TheSoundToggleFlipsTheSettingSpriteAndVolumeAndSavesThem) {
    CreatePanel();

    // Nothing is stored yet and an absent setting counts as on, so the first press turns the sound
    // off.
    panel->soundToggle();
    EXPECT_EQ(store.Reopen()->GetString("Sound"), "Disabled");
    EXPECT_EQ(SoundSprite(), "sound-off");
    EXPECT_EQ(world.audioListener.volume, 0.f);

    panel->soundToggle();
    EXPECT_EQ(store.Reopen()->GetString("Sound"), "Enabled");
    EXPECT_EQ(SoundSprite(), "sound-on");
    EXPECT_EQ(world.audioListener.volume, 1.f);
}

TEST_F(SettingsPanel, TheVibrationToggleFlipsTheSettingAndSpriteAndSavesThem) {
    CreatePanel();
    // An unknown text counts as on, so the first press must write "Disabled" and not "Enabled".
    store->SetString("Vibration", "Buzz");

    panel->vibrationToggle();
    EXPECT_EQ(store.Reopen()->GetString("Vibration"), "Disabled");
    EXPECT_EQ(VibrationSprite(), "vibration-off");

    panel->vibrationToggle();
    EXPECT_EQ(store.Reopen()->GetString("Vibration"), "Enabled");
    EXPECT_EQ(VibrationSprite(), "vibration-on");
    EXPECT_EQ(world.audioListener.volume, 0.5f);  // untouched
}
