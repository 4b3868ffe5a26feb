#include "platform/tween/RotationTrack.h"

#include <cmath>
#include <utility>

namespace {

// Into [-180, 180): the short way round.
float ShortestDegrees(float degrees) {
    return degrees - 360.f * std::floor((degrees + 180.f) / 360.f);
}

}  // namespace

RotationTrack::RotationTrack(const glm::vec3& startDegrees, const glm::vec3& endDegrees,
                             RotateMode mode, Setter setter)
    : start(startDegrees), end(endDegrees), mode(mode), setter(std::move(setter)) {}

void RotationTrack::Apply(float eased, float /*linear*/) {
    // The short way ends a multiple of 360 away from the end angles; land on them as given.
    if (eased >= 1.f) {
        setter(end);
        return;
    }
    setter(start + Turn() * eased);
}

glm::vec3 RotationTrack::Turn() const {
    const glm::vec3 turn = end - start;
    if (mode == RotateMode::Beyond360) return turn;
    return {ShortestDegrees(turn.x), ShortestDegrees(turn.y), ShortestDegrees(turn.z)};
}
