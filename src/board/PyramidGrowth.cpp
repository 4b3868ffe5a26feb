/*
 * Lifts the pyramid by an offset from its current place, at constant speed, through the returned
 * tween.
 */
#include "board/PyramidGrowth.h"

#include "state/BoardGeometry.h"

Tween PyramidGrowth::RaisePyramid(World& world, Transform& pyramid, float risingTime) {
    const glm::vec3 rise{0.f, 2.f * BoardGeometry::yDistance, 2.f * BoardGeometry::zDistance};
    return world.tweens.Move(pyramid, rise, risingTime).SetRelative().SetEase(Ease::Linear);
}
