#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"

// The values of the board scene that the designers set: placements, sizes, colours, clips.
struct BoardSceneValues {
    // In front of the pyramid and above its foot, looking down at it a little, so that the
    // widest row fits a portrait screen and the launcher has room below it.
    static inline const glm::vec3 cameraPosition{0.f, 6.2f, -9.5f};
    static inline const glm::vec3 cameraAngles{15.f, 0.f, 0.f};
    static constexpr float cameraFieldOfView = 60.f;

    // A little less than the row spacing, so that neighbouring cubes show a seam.
    static constexpr float cubeSize = 0.9f;
    // Just off the face, so the number is drawn over it.
    static constexpr float labelDistance = 0.505f;
    static constexpr float labelSize = 0.42f;  // line height, in cube units
    static constexpr float giftLabelSize = 0.3f;
    static inline const Color giftBoxColor = ColorFromHex(0xFF4F8B);
    static inline const Color hitFlashColor{1.f, 1.f, 1.f, 1.f};
    static constexpr int hitFlashCount = 10;
    static inline const Color giftSparkColor = ColorFromHex(0xFFC83D);
    static constexpr int giftSparkCount = 24;
    static constexpr float cubeTrailTime = 0.2f;
    static constexpr float cubeTrailWidth = 0.6f;

    static constexpr float ballSize = 0.32f;
    static constexpr float ballGlow = 0.6f;
    static constexpr float ballTrailTime = 0.12f;
    static constexpr float ballTrailWidth = 0.25f;
    static inline const Color coinColor = ColorFromHex(0xFFC83D);
    static constexpr int coinBurstCount = 14;

    // Synthesised clips of the sound bank.
    static constexpr const char* emissionClip = "pop";
    static constexpr const char* cubeCollisionClip = "thud";
    static constexpr const char* damageClip = "damage";
    static constexpr const char* moneySpentClip = "coin";
};
