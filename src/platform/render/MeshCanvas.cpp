#include "platform/render/MeshCanvas.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace {
const glm::vec3 lightDirection = glm::normalize(glm::vec3(0.6f, 0.9f, -0.3f));
}  // namespace

glm::mat4 MeshCanvas::Part(const glm::mat4& model, glm::vec3 offset, glm::vec3 scale) {
    return glm::scale(glm::translate(model, offset), scale);
}

glm::vec3 MeshCanvas::WorldNormal(const glm::mat4& model, const glm::vec3& local) {
    return glm::normalize(glm::transpose(glm::inverse(glm::mat3(model))) * local);
}

Color MeshCanvas::Shade(const Color& base, const glm::vec3& n, float glassy) {
    const float diffuse = std::max(0.f, glm::dot(n, lightDirection));
    // Glass lets light through: an opened cube's faces differ less than a solid one's.
    const float light = std::min(1.f, 0.62f + 0.5f * diffuse + 0.22f * glassy);
    Color shaded{glm::vec3(base) * light, base.a};
    // Faces that look up catch the sky: lighter, not only brighter.
    if (n.y > 0.f) shaded = glm::mix(shaded, Color(1.f, 1.f, 1.f, base.a), 0.28f * n.y);
    return shaded;
}
