#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/TrailPoints.h"

// A fading streak behind its moving object. While enabled it shows the path of the last `time`
// seconds, and never more than `maxLength` of it; disabling it drops the streak at once. In a
// world whose frames are never drawn it records nothing (see World::framesDrawn).
class TrailRenderer final : public Component {
public:
    Color color{1.f};                 // at the head; the streak fades to nothing at its tail
    float time = 0.25f;               // seconds of path the streak shows
    float maxLength = 0.f;            // world units; 0: as long as `time` makes it
    float width = 0.3f;               // world units at its head, thinning to nothing at its tail
    float minVertexDistance = 0.05f;  // a still object adds no points

    // What Update records only a picture shows: a world never drawn skips it.
    static constexpr bool updatesForPicturesOnly = true;

    using Point = TrailPoints::Point;
    const TrailPoints& points() const { return recorded; }

    // The streak to draw, head first. `fade` runs from 0 at the head to 1 at the tail, by age or
    // by length, whichever ends the streak first: a fast object keeps a short streak rather than
    // a spike across the screen, a slow one a faint wisp.
    struct StreakPoint {
        glm::vec3 position;
        float fade;
    };
    std::vector<StreakPoint> Streak(const glm::vec3& head, float now) const;

    void OnEnable() override { recorded.clear(); }
    void OnDisable() override { recorded.clear(); }
    void Update() override;

private:
    TrailPoints recorded;
};
