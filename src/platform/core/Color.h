#pragma once

#include <cstdint>
#include <glm/glm.hpp>

// RGBA, each channel 0..1.
using Color = glm::vec4;

constexpr Color ColorFromHex(std::uint32_t rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}
