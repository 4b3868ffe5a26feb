#include "board/BrokenCubeController.h"

#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"

void BrokenCubeController::OnEnable() { StartCoroutine(DestroyParts()); }

// The pieces shrink away, and then their emptied holder goes too: it hangs at the top of the
// scene, and every growth leaves two of them.
Routine BrokenCubeController::DestroyParts() {
    co_await WaitForSeconds(lingerTime);
    const std::vector<Transform*> pieces = transform().Children();
    for (Transform* piece : pieces) {
        const Handle<GameObject> pieceObject = piece->gameObject().handle();
        World* owner = &world();
        world()
            .tweens.Scale(*piece, 0.f, shrinkTime)
            .SetEase(Ease::Linear)
            .OnComplete([owner, pieceObject] {
                if (GameObject* gone = pieceObject.Get()) owner->Destroy(gone);
            });
    }
    co_await WaitForSeconds(shrinkTime + holderGraceTime);
    world().Destroy(gameObject());
}
