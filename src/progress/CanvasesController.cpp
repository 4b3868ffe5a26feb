#include "progress/CanvasesController.h"

#include "platform/World.h"

void CanvasesController::Awake() {
    if (canvasesController) {
        world().Destroy(gameObject());
        return;
    }
    canvasesController = this;
    world().DontDestroyOnLoad(gameObject());
}

void CanvasesController::OnDestroy() {
    if (canvasesController == this) canvasesController = nullptr;
}
