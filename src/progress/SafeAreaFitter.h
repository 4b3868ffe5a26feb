#pragma once

#include "platform/core/Component.h"

// On a full-screen panel of the canvas: when the panel is created, its anchors are set so that it
// spans exactly the screen's safe area, and the top bar and the buttons on it stay clear of a
// phone's notch and rounded corners. The panel needs a RectTransform.
class SafeAreaFitter : public Component {
public:
    void Awake() override;
};
