#include "platform/physics/Overlap.h"

#include <cmath>

// Keeps the edge-cross axes of nearly parallel boxes from collapsing to zero length, where
// rounding alone would decide the answer.
static constexpr float parallelTolerance = 1e-6f;

// Separating axis test over the 15 candidate axes: the three faces of each box and the nine
// crossings of their edges. Everything is expressed in a's frame.
bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + parallelTolerance;
        }
    }
    const glm::vec3 t = a.ToLocal(b.center);
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        const float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
        const float distance = t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j];
        if (std::abs(distance) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > ra + rb) return false;
        }
    }
    return true;
}
