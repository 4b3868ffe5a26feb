#include "platform/render/TrailRenderer.h"

#include "platform/World.h"
#include "platform/core/Transform.h"

void TrailRenderer::Update() {
    if (!world().framesDrawn) return;
    const float now = world().time.time();
    while (!recorded.empty() && now - recorded.front().time > time) recorded.pop_front();
    const glm::vec3 here = transform().position();
    if (recorded.empty() || glm::distance(recorded.back().position, here) >= minVertexDistance)
        recorded.push_back({here, now});
}
