#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A line through world points (the aim preview's path), drawn as a ribbon facing the camera.
class LineRenderer final : public Component {
public:
    std::vector<glm::vec3> positions;  // world space
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor{1.f};
    Color endColor{1.f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Fewer points drop the last ones; more add copies of the origin until they are set.
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : count, glm::vec3(0.f)); }
    void SetPosition(int index, const glm::vec3& position) {
        if (index >= 0 && index < positionCount()) positions[index] = position;
    }
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
};
