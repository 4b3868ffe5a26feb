#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/TweenTrack.h"

// A knock: the value flies toward start + amount, then swings back and forth around the start,
// each swing smaller than the one before, and comes to rest exactly on the start.
//
// The run is cut into 2 × vibrato half-swings of equal length, so vibrato counts the oscillations.
// Half-swing k reaches (1 − k / (2 × vibrato)) of the amount: the first reaches all of it, the
// swings shrink to nothing toward the end. Swings past the start (every second one) are scaled by
// the elasticity: 0 bounces back off the start, 1 swings through as far as the swing before.
class PunchTrack : public TweenTrack {
public:
    using OffsetSetter = std::function<void(const glm::vec3& offset)>;

    PunchTrack(const glm::vec3& amount, int vibrato, float elasticity, OffsetSetter setOffset);

    void Apply(float eased, float /*linear*/) override { setOffset(Offset(eased)); }
    // A punch always returns to where it started; there is no end to make relative.
    void MakeRelative() override {}
    float Distance() const override { return glm::length(amount); }

private:
    glm::vec3 Offset(float progress) const;

    glm::vec3 amount;
    int halfSwings;
    float elasticity;
    OffsetSetter setOffset;
};
