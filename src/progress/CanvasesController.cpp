/*
 * Claims the single-instance pointer when the canvas is created and releases it when destroyed.
 */
#include "progress/CanvasesController.h"

#include "platform/SingleInstance.h"
#include "platform/World.h"

void CanvasesController::Awake() {
    BecomeSingleInstance(canvasesController, *this);
}

void CanvasesController::OnDestroy() {
    LeaveSingleInstance(canvasesController, *this);
}
