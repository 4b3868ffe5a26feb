#include "play/GameController.h"

#include <algorithm>

#include "board/CubeController.h"
#include "board/PyramidController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/RemoteVariables.h"

int GameController::GetCurrentRowNumber() const {
    if (RemoteVariables::use_level_based_gameplay) return PyramidController::PyramidMaxRowCount;
    const int rows = Prefs().GetInt("TotalRowNumber", PyramidController::PyramidStartRowCount);
    if (rows <= PyramidController::PyramidMaxRowCount) return rows;
    return rows % 2 == 0 ? PyramidController::PyramidMaxRowCount - 1
                         : PyramidController::PyramidMaxRowCount;
}

int GameController::GetNextRowNumber() const {
    const long long rows = Prefs().GetInt("TotalRowNumber", 0);
    if (rows + 1 <= PyramidController::PyramidMaxRowCount) return static_cast<int>(rows + 1);
    return rows % 2 == 1 ? PyramidController::PyramidMaxRowCount - 1
                         : PyramidController::PyramidMaxRowCount;
}

GameObject* GameController::GetCurrentOpenedGiftbox() const {
    const int rows = GetCurrentRowNumber();
    if (rows <= 0 || !pyramid) return nullptr;
    GameObject* opened = nullptr;
    const int visibleRows = std::min(rows, pyramid->transform().childCount());
    for (int row = 0; row < visibleRows; ++row) {
        for (Transform* cubeTransform : pyramid->transform().GetChild(row)->Children()) {
            const auto* cube = cubeTransform->gameObject().GetComponent<CubeController>();
            if (cube && cube->currentGiftStatus == CubeController::GiftBoxStatus::OpenedGiftBox)
                opened = &cubeTransform->gameObject();
        }
    }
    return opened;
}

PreferenceStore& GameController::Prefs() const {
    return *world().services.prefs;
}
