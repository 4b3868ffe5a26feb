#include "play/DrawTrajectory.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ColliderShape.h"
#include "platform/render/LineRenderer.h"

void DrawTrajectory::Start() {
    lineRenderer = gameObject().GetComponent<LineRenderer>();
    assert(lineRenderer && ShotPoint && "the aim preview draws a line from its shot point");
}

void DrawTrajectory::Update() {
    const glm::vec3 start = ShotPoint->position();
    const glm::vec3 velocity = ShotPoint->up() * power;
    const float gravity = world().physics.gravity.y;
    // Nothing moves while the line is worked out: the targets are read once, not once a point.
    const std::vector<ColliderShape> targets = world().physics.ShapesOn(CollidableLayers);
    // Written in place: the line keeps its points' storage from frame to frame.
    std::vector<glm::vec3>& points = lineRenderer->positions;
    points.clear();
    for (int i = 0; i < numPoints; ++i) {
        const float t = static_cast<float>(i) * timeBetweenPoints;
        const glm::vec3 point{start.x + velocity.x * t,
                              start.y + velocity.y * t + gravity * t * t / 2.f,
                              start.z + velocity.z * t};
        points.push_back(point);
        const Sphere near{point, touchRadius};
        if (std::any_of(targets.begin(), targets.end(),
                        [&](const ColliderShape& target) { return target.Overlaps(near); }))
            break;
    }
}
