/*
 * Turns the elapsed fraction of a tween into its eased fraction; the two tests up front clamp
 * anything outside 0..1, so the curves need no care at the ends.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

float EaseValue(Ease ease, float progress) {
    if (progress <= 0.f) return 0.f;
    if (progress >= 1.f) return 1.f;
    constexpr float halfPi = std::numbers::pi_v<float> / 2.f;
    const float t = progress;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return (1.f - std::cos(t * 2.f * halfPi)) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
    }
    // Only a value outside the listed enumerators gets here; it runs straight, like Linear.
    return t;
}
