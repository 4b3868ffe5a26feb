#pragma once

#include <vector>

#include "platform/core/Component.h"

class GameController;
class GameObject;
class Transform;

// A lock over a group of cubes of an endless-mode row. So far it knows its place and whether the
// cubes it covers are still locked, which is what the pyramid needs to place it; its button, its
// price and opening it come with the lock economy, which completes this class.
class LockController : public Component {
public:
    int row = 0;    // row number, 1-based: its group's place under the lock root + 1
    int index = 0;  // its place in its group

    void Awake() override;

    // Its first covered cube is Locked. Only that cube is asked: a lock over cubes that were
    // opened one by one is not shown again.
    bool CanActivate() const;

private:
    // Columns of the row that the lock covers.
    static std::vector<int> GetLockedCubeIndices(int row, int index);

    GameController* gameController = nullptr;
    GameObject* pyramid = nullptr;
    Transform* locks = nullptr;
};
