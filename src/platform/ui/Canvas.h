#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/ScreenMetrics.h"

class GameObject;

// A screen-space canvas: its children are laid out on a reference canvas (1080 × 1920, portrait)
// scaled to fit the output, and drawn over the world. A wider or taller output than the reference
// gives the canvas more room on that axis, so nothing of the reference ever leaves the screen.
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1080.f, 1920.f};
    int sortingOrder = 0;  // higher draws later, on top

    // As found at the last layout.
    float scaleFactor() const { return scale; }
    glm::vec2 size() const { return canvasSize; }  // reference units
    const ScreenMetrics& screen() const { return metrics; }

    // The canvas an element is on (the nearest one at or above it), or null.
    static Canvas* Of(const GameObject& element);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiLayout;
    float scale = 1.f;
    glm::vec2 canvasSize{1080.f, 1920.f};
    ScreenMetrics metrics;
};
