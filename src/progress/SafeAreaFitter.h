#pragma once

#include "platform/core/Component.h"

// On a full-screen panel of the canvas: when the panel is created, its anchors are set so that it
// spans exactly the screen's safe area, and the top bar and the buttons on it stay clear of a
// phone's notch and rounded corners. The panel needs a RectTransform.
class SafeAreaFitter : public Component {
public:
    // The banner strip takes the screen's very bottom whatever the safe area, and a panel whose
    // lowest row stands on the banner keeps that row where the play button expects it.
    explicit SafeAreaFitter(bool keepsScreenBottom = false)
        : keepsScreenBottom(keepsScreenBottom) {}

    void Awake() override;

private:
    bool keepsScreenBottom;
};
