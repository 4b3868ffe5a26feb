#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"

// The looks and places of the leaderboard tutorial at the 1080 × 1920 reference, y up.
struct TutorialSceneValues {
    static inline const Color hintColor = ColorFromHex(0xFFC83D);
    // Step one dims the board like any card; step two lies over the leaderboard's own dimmed
    // card, so it dims less, or the lines would sink into the dark.
    static inline const Color stepOneDim = ColorFromHex(0x0B0D1E, 0.7f);
    static inline const Color stepTwoDim = ColorFromHex(0x0B0D1E, 0.3f);
    static inline const Color lineHighlight = ColorFromHex(0xFFC83D, 0.2f);

    // Step one: around the leaderboard button at the left edge, with the arrow and the caption
    // to its right.
    static constexpr float haloSize = 240.f;
    static inline const glm::vec2 arrowSize{96.f, 96.f};
    static constexpr float arrowGap = 150.f;  // from the button's middle to the arrow's
    static inline const glm::vec2 captionSize{640.f, 230.f};
    static constexpr float captionGap = 565.f;  // from the button's middle to the caption's

    // Step two: over the top line of the leaderboard card, the caption above the card.
    static constexpr float topLineY = 330.f;  // from the screen's middle
    static inline const glm::vec2 lineHighlightSize{872.f, 140.f};
    static inline const glm::vec2 stepTwoArrowPlace{360.f, 470.f};
    static inline const glm::vec2 stepTwoCaptionPlace{0.f, 740.f};
    static inline const glm::vec2 stepTwoCaptionSize{900.f, 230.f};
};
