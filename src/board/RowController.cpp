/*
 * Latches a row's first hit, so later Vibrate calls do nothing until ResetVibration.
 */
#include "board/RowController.h"

#include "progress/ButtonHandler.h"

void RowController::Vibrate() {
    if (vibrated) return;
    if (ButtonHandler::instance) ButtonHandler::instance->VibrateHard();
    vibrated = true;
}

void RowController::ResetVibration() { vibrated = false; }
