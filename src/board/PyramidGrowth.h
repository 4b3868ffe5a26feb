#pragma once

#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"

class Tween;

// How the endless pyramid makes room for two new rows at its foot: the two outer diagonals
// shatter, every row takes the inner cubes of the row two below it, and the pyramid rises by two
// row steps, so the kept cubes stand where the top rows stood. The cube and row components are the
// caller's (the board's CubeController and RowController): a growth reads no more of them than
// their broken pieces and their real row number.
class PyramidGrowth {
public:
    // Every row loses its first and its last cube.
    template <class Cube>
    static void DestroyOuterCubes(Transform& pyramid) {
        for (Transform* row : pyramid.Children()) {
            if (row->childCount() > 0) ShatterCube<Cube>(*row->GetChild(0));
            if (row->childCount() > 0) ShatterCube<Cube>(*row->GetChild(row->childCount() - 1));
        }
    }

    // The two bottom rows end empty, to be rebuilt. The cubes keep their old indexInPyramid until
    // the growth refreshes them all.
    template <class Row>
    static void ChangeRows(Transform& pyramid) {
        for (int row = 2; row < pyramid.childCount(); ++row) {
            Transform& target = *pyramid.GetChild(row - 2);
            const Transform& source = *pyramid.GetChild(row);
            target.gameObject().GetComponent<Row>()->realRowNumber =
                source.gameObject().GetComponent<Row>()->realRowNumber;
            const std::vector<Transform*> cubes = source.Children();
            for (Transform* cube : cubes) cube->SetParent(&target, true);
        }
    }

    static Tween RaisePyramid(World& world, Transform& pyramid, float risingTime);

private:
    // The hidden cube is gone for good once its pieces have left it: kept, every growth would
    // leave two more cubes behind, and a long game in free rows grows by thousands of them.
    template <class Cube>
    static void ShatterCube(Transform& cube) {
        cube.SetParent(nullptr, true);
        GameObject& object = cube.gameObject();
        object.GetComponent<Cube>()->ActivateBrokenCube();
        object.world().Destroy(object);
    }
};
