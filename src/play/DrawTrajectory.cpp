/*
 * Keeps the aim line in step with the launcher and the board. Each frame Update gathers all that
 * shapes the line, collider shapes included, into a Throw and compares it with the one last drawn.
 * Only a difference leads to Draw, which rewrites the points of the line renderer that Start
 * looked up.
 */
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

// Exact comparison: the same inputs give the same line, bit for bit.
static bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    // The kinds must agree first, as the answer decides whether the sphere or the box is read from
    // both shapes.
    if (a.isSphere() != b.isSphere()) return false;
    if (a.isSphere())
        return a.sphere().center == b.sphere().center && a.sphere().radius == b.sphere().radius;
    const OrientedBox& x = a.box();
    const OrientedBox& y = b.box();
    return x.center == y.center && x.halfExtents == y.halfExtents && x.axes[0] == y.axes[0] &&
           x.axes[1] == y.axes[1] && x.axes[2] == y.axes[2];
}

// Targets are compared pairwise in order, so a different count or a mere reordering also counts as
// a change and costs one redraw.
bool DrawTrajectory::Throw::operator==(const Throw& other) const {
    return start == other.start && velocity == other.velocity && gravity == other.gravity &&
           numPoints == other.numPoints && timeBetweenPoints == other.timeBetweenPoints &&
           std::equal(targets.begin(), targets.end(), other.targets.begin(), other.targets.end(),
                      SameShape);
}

void DrawTrajectory::Update() {
    // Nothing moves while the line is worked out: the targets are read once, not once a point.
    Throw aim{ShotPoint->position(),     ShotPoint->up() * power,
              world().physics.gravity.y, numPoints,
              timeBetweenPoints,         world().physics.ShapesOn(CollidableLayers)};
    // Without hasDrawn, a first throw equal to the default-built one would never be drawn.
    if (hasDrawn && aim == drawn) return;
    Draw(aim);
    drawn = std::move(aim);
    hasDrawn = true;
}

// Written in place: the line keeps its points' storage from frame to frame.
void DrawTrajectory::Draw(const Throw& aim) {
    std::vector<glm::vec3>& points = lineRenderer->positions;
    points.clear();
    for (int i = 0; i < aim.numPoints; ++i) {
        // Time comes from the index, so no rounding error builds up. With upward speed 10, gravity
        // -10 and steps of 0.1, point 10 is at t = 1, 5 units above the start.
        const float t = static_cast<float>(i) * aim.timeBetweenPoints;
        const glm::vec3 point{aim.start.x + aim.velocity.x * t,
                              aim.start.y + aim.velocity.y * t + aim.gravity * t * t / 2.f,
                              aim.start.z + aim.velocity.z * t};
        // Added before the overlap test, so the line includes the point that touches; a start
        // already near a target leaves a single point.
        points.push_back(point);
        const Sphere near{point, touchRadius};
        if (std::any_of(aim.targets.begin(), aim.targets.end(),
                        [&](const ColliderShape& target) { return target.Overlaps(near); }))
            break;
    }
}
