/*
 * Finds where a ray enters a sphere, by solving a quadratic, or a box, by narrowing an interval
 * over its three pairs of faces.
 */
#include "platform/physics/RayIntersection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Below this a ray counts as running parallel to a pair of box faces.
static constexpr float parallelTolerance = 1e-8f;

std::optional<float> RayDistance(const Ray& ray, const Sphere& sphere) {
    const glm::vec3 m = ray.origin - sphere.center;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
    if (c < 0.f) return std::nullopt;
    if (b > 0.f) return std::nullopt;
    // The quadratic's leading term is left out, which holds only for a unit direction.
    const float discriminant = b * b - c;
    if (discriminant < 0.f) return std::nullopt;
    // From 5 away, straight at a sphere of radius 1: b is -5, c is 24, the discriminant 1, the
    // distance 4.
    return std::max(0.f, -b - std::sqrt(discriminant));
}

std::optional<float> RayDistance(const Ray& ray, const OrientedBox& box) {
    const glm::vec3 origin = box.ToLocal(ray.origin);
    const glm::vec3 direction{glm::dot(ray.direction, box.axes[0]),
                              glm::dot(ray.direction, box.axes[1]),
                              glm::dot(ray.direction, box.axes[2])};
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        if (std::abs(direction[i]) < parallelTolerance) {
            // Dividing by a near-zero direction is avoided: such a ray stays between these two
            // faces or misses the box.
            if (std::abs(origin[i]) > h) return std::nullopt;
            continue;
        }
        float near = (-h - origin[i]) / direction[i];
        float far = (h - origin[i]) / direction[i];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    // The box lies behind the origin or around it.
    if (enter < 0.f) return std::nullopt;
    return enter;
}
