#include "board/LockController.h"

#include "board/CubeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "play/GameController.h"

void LockController::Awake() {
    const Transform* group = transform().parent();
    locks = group ? group->parent() : nullptr;
    row = group ? group->GetSiblingIndex() + 1 : 0;
    index = transform().GetSiblingIndex();
    if (GameObject* found = world().FindWithTag("GameController"))
        gameController = found->GetComponent<GameController>();
    pyramid = gameController ? gameController->pyramid : nullptr;
}

std::vector<int> LockController::GetLockedCubeIndices(int row, int index) {
    if (row == 6) return index == 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{3, 4, 5};
    if (row == 7) {
        if (index == 0) return {0, 1};
        if (index == 1) return {2, 3};
        return {4, 5, 6};
    }
    return {0, 1};
}

bool LockController::CanActivate() const {
    if (!pyramid) return false;
    const Transform* pyramidRow = pyramid->transform().GetChild(row - 1);
    const Transform* cube =
        pyramidRow ? pyramidRow->GetChild(GetLockedCubeIndices(row, index)[0]) : nullptr;
    const auto* controller = cube ? cube->gameObject().GetComponent<CubeController>() : nullptr;
    return controller && controller->currentStatus == CubeController::Status::Locked;
}
