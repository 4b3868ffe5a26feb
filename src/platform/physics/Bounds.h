#pragma once

#include <cmath>
#include <glm/glm.hpp>

// An axis-aligned box in world space: the cheap first test before an exact one.
struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};

    static Bounds Around(const glm::vec3& center, const glm::vec3& halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }

    // Touching counts, as it does for the exact tests. Bitwise, not logical, and: the answer is
    // close to random in a crowd, and six unpredictable branches cost more than six compares.
    bool Overlaps(const Bounds& other) const {
        return (min.x <= other.max.x) & (other.min.x <= max.x) & (min.y <= other.max.y) &
               (other.min.y <= max.y) & (min.z <= other.max.z) & (other.min.z <= max.z);
    }

    bool Contains(const glm::vec3& point) const {
        return (min.x <= point.x) & (point.x <= max.x) & (min.y <= point.y) & (point.y <= max.y) &
               (min.z <= point.z) & (point.z <= max.z);
    }

    void Encapsulate(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    glm::vec3 size() const { return max - min; }
    glm::vec3 center() const { return (min + max) * 0.5f; }

    // Bounds at an infinite or undefined place would poison a grid built over them.
    bool IsFinite() const {
        const glm::vec3 s = size();
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) &&
               std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
    }
};
