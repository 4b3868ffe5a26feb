#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

class Component;
class GameObject;
class Image;
class PreferenceStore;

// The unlock progress slider: how far the levels have come towards the next reward. Each reward
// takes perLevel levels; the slider shows the reward's sprite and fills in small steps of game
// time from the level before to this one.
class ProgressSlider {
public:
    // The slider carries its fill image as child 0, and the fill its percentage label as child 0.
    enum SliderChild { FillImage = 0 };
    enum FillChild { Percentage = 0 };

    // The owner runs the fill, so the fill stops with it.
    ProgressSlider(Component& owner, GameObject& slider, const std::vector<std::string>& rewards,
                   PreferenceStore& prefs)
        : owner(owner), slider(slider), rewards(rewards), prefs(prefs) {}

    // Past the last reward the slider is hidden. A full bar unlocks the reward it shows.
    void Fill(float perLevel);

private:
    static constexpr float fillStep = 0.01f;
    static constexpr float fillStepTime = 0.025f;

    // The last step may pass the target by less than a step.
    static Routine FillTo(Handle<Image> image, float targetFill);

    Component& owner;
    GameObject& slider;
    const std::vector<std::string>& rewards;  // one sprite per unlockable reward
    PreferenceStore& prefs;
};
