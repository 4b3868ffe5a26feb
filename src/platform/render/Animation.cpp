#include "platform/render/Animation.h"

#include "platform/World.h"

#include <cmath>
#include <numbers>

void Animation::Play(std::string clipName) {
    clip = std::move(clipName);
    playedAt = world().time.timeAsDouble();
}

glm::vec3 Animation::ScaleAt(double now) const {
    const double t = now - playedAt;
    if (clip != "Jump" || playedAt < 0.0 || t < 0.0 || t >= jumpClipSeconds) return glm::vec3(1.f);
    const float u = static_cast<float>(t) / jumpClipSeconds;
    const float up = 1.f - 0.2f * std::cos(2.f * std::numbers::pi_v<float> * u) * (1.f - u);
    const float across = 1.f / std::sqrt(up);  // the ball keeps its volume
    return {across, up, across};
}
