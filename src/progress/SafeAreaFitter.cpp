/*
 * Stretches a panel over the safe area once, at creation, by its anchors alone.
 */
#include "progress/SafeAreaFitter.h"

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void SafeAreaFitter::Awake() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    assert(rect && "the safe area is fitted to an element of the canvas");
    const ScreenMetrics::Anchors anchors = world().screen.metrics().SafeAreaAnchors();
    rect->anchorMin = keepsScreenBottom ? glm::vec2(anchors.min.x, 0.f) : anchors.min;
    rect->anchorMax = anchors.max;
    // With no extra size and no shift, the panel's edges lie on the anchors whatever the scene had
    // set.
    rect->sizeDelta = glm::vec2(0.f);
    rect->anchoredPosition = glm::vec2(0.f);
}
