#include "leaderboard/HeightMeter.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The hundreds are printed as the floats they are computed as, in their shortest form. The marker
// says how deep the pyramid reaches in the leaderboard's own words ("7m").
HeightMeter::Reading HeightMeter::For(int height) {
    const float hundreds = std::floor(static_cast<float>(height) / metresPerRuler);
    const auto metres = static_cast<float>(height % 100);
    // 0 − x rather than −x, so the top of the ruler is 0 and not −0.
    return {fmt::format("{}M", hundreds * metresPerRuler),
            fmt::format("{}M", (hundreds + 1.f) * metresPerRuler),
            {markerX, 0.f - unitsPerMetre * metres},
            std::to_string(height) + "m"};
}

void HeightMeter::Show(int height) {
    assert(meterTop && topText && bottomText && "the scene wires the marker and both labels");
    const Reading reading = For(height);
    topText->text = reading.topText;
    bottomText->text = reading.bottomText;
    meterTop->GetComponent<RectTransform>()->anchoredPosition = reading.markerPosition;
    Transform* label = meterTop->transform().GetChild(MarkerLabel);
    if (Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr)
        text->text = reading.markerText;
}
