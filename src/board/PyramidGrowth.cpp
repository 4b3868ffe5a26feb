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

// The hidden cube is gone for good once its pieces have left it: kept, every growth would leave
// two more cubes behind, and a long game in free rows grows by thousands of them.
void PyramidGrowth::ShatterCube(Transform& cube) {
    cube.SetParent(nullptr, true);
    GameObject& object = cube.gameObject();
    object.GetComponent<CubeController>()->ActivateBrokenCube();
    object.world().Destroy(object);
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
