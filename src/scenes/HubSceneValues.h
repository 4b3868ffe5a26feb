#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"

// The looks and places of the hub's screens at the 1080 × 1920 reference, y up from the bottom.
struct HubSceneValues {
    static inline const Color panelColor = ColorFromHex(0x262B52);
    static inline const Color dimColor =
        ColorFromHex(0x0B0D1E, 0.82f);  // the board recedes: the card owns the screen
    static inline const Color primaryColor = ColorFromHex(0x3BD16F);
    static inline const Color secondaryColor = ColorFromHex(0x3D8BFF);
    static inline const Color advertColor = ColorFromHex(0x9B5CFF);
    static inline const Color pillColor = ColorFromHex(0x141832, 0.8f);
    static inline const Color coinColor = ColorFromHex(0xFFC83D);
    static inline const Color sliderBackColor =
        ColorFromHex(0x3A4170);  // a track that shows against the sky
    static inline const Color disabledColor = ColorFromHex(0x8A8FA8);
    static inline const Color offerDiscColor = ColorFromHex(0x3A3F75);  // behind an offer's icon
    // The side offer button with no declined offer: not drawn (an empty square said nothing).
    static inline const Color sideOfferIdleColor = ColorFromHex(0x8A8FA8, 0.f);

    static constexpr float counterFont = 64.f;
    static constexpr float buttonFont = 48.f;
    static constexpr float labelFont = 36.f;
    static constexpr float smallFont = 28.f;
    static constexpr float resultFont = 120.f;  // the wheel's multiplier

    static constexpr float topBarHeight = 180.f;
    static inline const glm::vec2 coinPillSize{300.f, 100.f};
    static inline const glm::vec2 roundButtonSize{120.f, 120.f};
    static inline const glm::vec2 studioButtonSize{100.f, 100.f};  // under the settings button
    // Between the coin pill and the corner button, clear of both.
    static inline const glm::vec2 levelTitleSize{400.f, 100.f};
    static inline const glm::vec2 playButtonPlace{0.f, 470.f};  // from the bottom
    static inline const glm::vec2 playButtonSize{520.f, 170.f};
    // The strip an advert banner takes at the very bottom: the screens keep their buttons above it.
    static constexpr float bannerHeight = 100.f;
    // The row's buttons are 220 high: their lower edge clears the banner by 20.
    static constexpr float upgradeRowY = bannerHeight + 130.f;
    static inline const glm::vec2 upgradeButtonSize{320.f, 220.f};
    static constexpr float upgradeButtonGap = 340.f;
    static inline const glm::vec2 cardSize{900.f, 760.f};
    // What a modal card covers at the least, from the screen's middle: the pyramid from a little
    // over its apex to a little under its foot.
    static constexpr float cardCoverTop = 530.f;
    static constexpr float cardCoverBottom = -320.f;
    // The wheel's result: the gift, the multiplier and what it multiplies over the claim.
    static inline const glm::vec2 resultCardSize{900.f, 840.f};
    static inline const glm::vec2 cardButtonSize{560.f, 140.f};
    // The rewards: the side offer button at the right edge, a little above mid-height, clear of
    // the pyramid's widest rows; the wheel's card tall enough for the wheel over its buttons.
    static inline const glm::vec2 sideOfferPlace{-85.f, 40.f};
    static inline const glm::vec2 sideOfferSize{140.f, 140.f};
    static inline const glm::vec2 wheelCardSize{900.f, 1180.f};
    static constexpr float wheelSize = 600.f;
    // An offer's bonus while it lasts: a badge under the top bar (under the combo in a turn) and a
    // tag on the upgrade button of its kind.
    static inline const Color bonusColor = ColorFromHex(0x1E7A44);  // white on it: 5.3 : 1
    static inline const glm::vec2 bonusBadgeSize{
        470.f, 72.f};  // clear of the rank badge and the meter's labels
    static constexpr float bonusBadgeY = -232.f;
    static constexpr float inTurnBonusBadgeY = -405.f;
    static inline const glm::vec2 bonusTagSize{96.f, 56.f};
    // Under the in-turn panel's combo, over the pyramid's apex.
    static constexpr float completionBannerY = -420.f;
    static inline const glm::vec2 completionBannerSize{700.f, 170.f};
    static constexpr float wheelLabelPlace = 0.6f;  // of the radius, from the centre
    static constexpr float wheelLabelFont = 64.f;
    static inline const glm::vec2 declineSize{420.f, 80.f};
    static constexpr float comboY = -290.f;  // from the top
    static inline const glm::vec2 sliderSize{600.f, 36.f};
    static constexpr float sliderY = -200.f;
    static constexpr float flyingCoinSize = 110.f;
    static inline const glm::vec2 notEnoughMoneySize{700.f, 130.f};
    static inline const glm::vec2 noAdsAvailableSize{760.f, 140.f};
};
