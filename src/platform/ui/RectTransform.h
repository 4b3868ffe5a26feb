#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

// The rectangle of a UI element inside its parent's, in units of the 1080 × 1920 reference canvas,
// y up. Anchors are fractions of the parent's rectangle (0, 0 its lower left); the element's pivot
// sits at anchoredPosition from the anchors' reference point; sizeDelta is what the element adds to
// the anchors' span (its whole size when both anchors coincide).
//
// The object's Transform stays the truth of where the element is: the layout writes the pivot's
// place into Transform::localPosition, and a move of the transform (a tween, a clone placed at a
// world point) is read back into anchoredPosition. UI world positions are screen pixels, y up.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};
    glm::vec2 pivot{0.5f};

    // Size in reference units at the last layout.
    glm::vec2 rectSize() const { return laidOutSize; }

    // Helpers for building screens.
    void SetStretch() {
        anchorMin = glm::vec2(0.f);
        anchorMax = glm::vec2(1.f);
        sizeDelta = glm::vec2(0.f);
        anchoredPosition = glm::vec2(0.f);
    }
    void SetAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }

private:
    friend class UiLayout;
    glm::vec2 laidOutSize{0.f};
    glm::vec2 writtenLocal{0.f};  // what the layout last wrote into the transform
};
