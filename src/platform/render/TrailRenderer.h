#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/TrailPoints.h"

// A fading streak behind its moving object. While enabled it shows the path of the last `time`
// seconds; disabling it drops the streak at once. In a world whose frames are never drawn it
// records nothing (see World::framesDrawn).
class TrailRenderer final : public Component {
public:
    Color color{1.f};
    float time = 0.25f;               // seconds of path the streak shows
    float width = 0.3f;               // world units at its head, thinning to nothing at its tail
    float minVertexDistance = 0.05f;  // a still object adds no points

    using Point = TrailPoints::Point;
    const TrailPoints& points() const { return recorded; }

    void OnEnable() override { recorded.clear(); }
    void OnDisable() override { recorded.clear(); }
    void Update() override;

private:
    TrailPoints recorded;
};
