#include "board/PyramidGrowth.h"

#include <vector>

#include "board/CubeController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "state/BoardGeometry.h"

void PyramidGrowth::DestroyOuterCubes(Transform& pyramid) {
    for (Transform* row : pyramid.Children()) {
        if (row->childCount() > 0) ShatterCube(*row->GetChild(0));
        if (row->childCount() > 0) ShatterCube(*row->GetChild(row->childCount() - 1));
    }
}

void PyramidGrowth::ShatterCube(Transform& cube) {
    cube.SetParent(nullptr, true);
    cube.gameObject().GetComponent<CubeController>()->ActivateBrokenCube();
}

void PyramidGrowth::ChangeRows(Transform& pyramid) {
    for (int row = 2; row < pyramid.childCount(); ++row) {
        Transform& target = *pyramid.GetChild(row - 2);
        const Transform& source = *pyramid.GetChild(row);
        target.gameObject().GetComponent<RowController>()->realRowNumber =
            source.gameObject().GetComponent<RowController>()->realRowNumber;
        const std::vector<Transform*> cubes = source.Children();
        for (Transform* cube : cubes) cube->SetParent(&target, true);
    }
}

Tween PyramidGrowth::RaisePyramid(World& world, Transform& pyramid, float risingTime) {
    const glm::vec3 rise{0.f, 2.f * BoardGeometry::yDistance, 2.f * BoardGeometry::zDistance};
    return world.tweens.Move(pyramid, rise, risingTime).SetRelative().SetEase(Ease::Linear);
}
