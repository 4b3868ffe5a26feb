#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/World.h"
#include "platform/core/Transform.h"

namespace {

// A well-mixed 0..1 number from a particle's number, its burst and a channel.
float Hash(int particle, int burst, int channel) {
    std::uint32_t h = static_cast<std::uint32_t>(particle) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(burst) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(channel) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playedAt = world().time.timeAsDouble();
    playedFrom = transform().position();
    ++playCount;
}

bool ParticleEffect::isPlaying() const {
    return playedAt >= 0.0 && world().time.timeAsDouble() - playedAt < duration;
}

ParticleEffect::Particle ParticleEffect::ParticleAt(int i, double now) const {
    const float t = static_cast<float>(now - playedAt);
    // A direction on the sphere, pulled toward straight up as the spread narrows.
    const float around = 2.f * std::numbers::pi_v<float> * Hash(i, playCount, 0);
    const float up = 1.f - 2.f * Hash(i, playCount, 1) * std::clamp(spread, 0.f, 1.f);
    const float side = std::sqrt(std::max(0.f, 1.f - up * up));
    const glm::vec3 velocity = glm::vec3(side * std::cos(around), up, side * std::sin(around)) *
                               (speed * (0.5f + 0.5f * Hash(i, playCount, 2)));
    const glm::vec3 position =
        playedFrom + velocity * t + glm::vec3(0.f, -0.5f * gravity * t * t, 0.f);
    const float age = duration > 0.f ? std::clamp(t / duration, 0.f, 1.f) : 1.f;
    // Each particle flickers at its own pace and phase, a few times over the burst.
    const float flickers = 3.f + 3.f * Hash(i, playCount, 5);
    const float phase = 2.f * std::numbers::pi_v<float> * (Hash(i, playCount, 4) + flickers * age);
    const float brightness = 1.f - std::clamp(twinkle, 0.f, 1.f) * 0.5f * (1.f - std::cos(phase));
    return {position, size * (0.7f + 0.6f * Hash(i, playCount, 3)), age, brightness};
}
