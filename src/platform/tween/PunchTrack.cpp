/*
 * Computes the offset of a fading swing around rest; the constructor's clamps keep halfSwings at 2
 * or more, so Offset never divides by zero.
 */
#include "platform/tween/PunchTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

PunchTrack::PunchTrack(const glm::vec3& amount, int vibrato, float elasticity,
                       OffsetSetter setOffset)
    : amount(amount),
      halfSwings(2 * std::max(vibrato, 1)),
      elasticity(std::clamp(elasticity, 0.f, 1.f)),
      setOffset(std::move(setOffset)) {}

glm::vec3 PunchTrack::Offset(float progress) const {
    // A sine of π is not quite 0 in floats; the rest pose must be exact.
    if (progress <= 0.f || progress >= 1.f) return glm::vec3(0.f);
    // With vibrato 2 there are 4 half-swings: progress 0.375 gives position 1.5, swing 1, reach
    // 0.75 and shape 1, the full depth of the first swing past the start.
    const float position = progress * static_cast<float>(halfSwings);
    const float swing = std::floor(position);
    const float reach = 1.f - swing / static_cast<float>(halfSwings);
    const bool pastStart = static_cast<int>(swing) % 2 == 1;
    const float side = pastStart ? -elasticity : 1.f;
    const float shape = std::sin((position - swing) * std::numbers::pi_v<float>);
    return amount * (reach * side * shape);
}
