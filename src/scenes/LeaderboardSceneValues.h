#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"

// The looks and places of the leaderboard's screens at the 1080 × 1920 reference, y up: the rank
// badge and the leaderboard button of the start panel, the height meters, the leaderboard card
// and the replay panel.
struct LeaderboardSceneValues {
    // Under the coin pill of the top bar.
    static inline const glm::vec2 badgeSize{250.f, 84.f};
    static constexpr float badgeY = -125.f;  // from the top bar's middle
    static inline const Color upColor = ColorFromHex(0x3BD16F);
    static inline const Color downColor = ColorFromHex(0xE04848);

    // At the left edge, a little above the middle, clear of the pyramid's lower rows.
    static inline const glm::vec2 sideButtonPlace{95.f, 40.f};
    static inline const glm::vec2 sideButtonSize{140.f, 140.f};

    // The ruler hangs from its top at the left edge, beside the pyramid's narrow upper rows: 5.3
    // units a metre make it 530 long. The marker is a tab on its right side; the hundreds are
    // read beside the ruler's two ends.
    static inline const glm::vec2 meterTop{40.f, -280.f};  // from the top left
    static constexpr float meterLength = 530.f;
    static constexpr float meterWidth = 14.f;
    static inline const glm::vec2 markerSize{100.f, 50.f};
    static inline const Color meterColor = ColorFromHex(0xFFFFFF, 0.55f);
    static inline const Color markerColor = ColorFromHex(0x3BD16F);
    static constexpr int meterTicks = 10;

    // The leaderboard card: the title and a hint, six lines from 100 down in 120 steps (the view
    // places them), the close button at the bottom.
    static inline const glm::vec2 cardSize{900.f, 1180.f};
    static constexpr float hintY = 410.f;    // from the card's middle
    static constexpr float peopleY = 230.f;  // the lines' origin
    static inline const glm::vec2 lineSize{820.f, 104.f};
    static inline const Color opponentLineColor = ColorFromHex(0x343A6E);
    static inline const Color playerLineColor = ColorFromHex(0x3D8BFF);
    static constexpr float closeButtonY = -460.f;

    // The replay panel: the watched opponent at the top, the close button in the corner.
    static inline const glm::vec2 infoSize{620.f, 110.f};
    static constexpr float infoY = -100.f;  // from the top
    static constexpr float captionY = -190.f;
};
