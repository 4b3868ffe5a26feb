/*
 * Works out the bar's target from the saved level, sets the start, sprite and label at once, and
 * leaves the movement to a coroutine. The reward is picked by the saved character index, which
 * moves on when the bar is full.
 */
#include "progress/ProgressSlider.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void ProgressSlider::Fill(float perLevel) {
    const int level = prefs.GetInt(PrefKeys::level);
    const int character = prefs.GetInt(PrefKeys::currentCharacter);
    if (character < 0 || character >= static_cast<int>(rewards.size())) {
        slider.SetActive(false);
        return;
    }
    const float step = 1.f / perLevel;
    // With 4 levels per reward, level 6 gives a step of 0.25 and a target of 0.5: the bar starts
    // at 0.25 and reads "%50".
    float target = step * std::fmod(static_cast<float>(level), perLevel);
    // Level 8 leaves a remainder of 0, which stands for a finished reward, so the bar goes to
    // full.
    if (target == 0.f) target = 1.f;
    Transform& fill = *slider.transform().GetChild(FillImage);
    auto* image = fill.gameObject().GetComponent<Image>();
    auto* percentage = fill.GetChild(Percentage)->gameObject().GetComponent<Text>();
    assert(image && percentage && "the progress slider's fill has its image and its label");
    image->fillAmount = target - step;
    image->sprite = rewards[character];
    if (target < 1.f) {
        percentage->text = fmt::format("%{}", static_cast<int>(target * 100.f));
    } else {
        percentage->text = "UNLOCKED";
        // The sprite was chosen above from the old index, so this bar still shows the reward just
        // unlocked.
        prefs.SetInt(PrefKeys::currentCharacter, AddClamped(character, 1));
    }
    owner.StartCoroutine(FillTo(HandleOf(image), target));
}

Routine ProgressSlider::FillTo(Handle<Image> image, float targetFill) {
    float amount = image->fillAmount;
    // The handle is tested again after each wait, because the image may be gone by then.
    while (amount < targetFill && image) {
        amount += fillStep;
        image->fillAmount = amount;
        co_await WaitForSeconds(fillStepTime);
    }
}
