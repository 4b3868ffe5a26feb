#include "board/BrokenCubeController.h"

#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"

void BrokenCubeController::OnEnable() { StartCoroutine(DestroyParts()); }

Routine BrokenCubeController::DestroyParts() {
    co_await WaitForSeconds(lingerTime);
    const std::vector<Transform*> pieces = transform().Children();
    for (Transform* piece : pieces) {
        GameObject* pieceObject = &piece->gameObject();
        World* owner = &world();
        world()
            .tweens.Scale(*piece, 0.f, shrinkTime)
            .SetEase(Ease::Linear)
            .OnComplete([owner, pieceObject] { owner->Destroy(pieceObject); });
    }
}
