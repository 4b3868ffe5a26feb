#pragma once

#include <cstdint>
#include <glm/glm.hpp>

// RGBA, each channel 0..1.
using Color = glm::vec4;

constexpr Color ColorFromHex(std::uint32_t rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

// The colour with its light scaled by k (k < 1 darkens), alpha kept.
inline Color Darker(const Color& c, float k) { return {glm::vec3(c) * k, c.a}; }
// The colour moved toward white by k (0 keeps it, 1 is white), alpha kept.
inline Color Lighter(const Color& c, float k) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.f), k), c.a};
}
