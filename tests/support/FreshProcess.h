#pragma once

#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelSliderController.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"

// The class-wide state a new process starts with, on both sides of a launch in this one: a
// launch must not inherit the last one's first start, pending claim or remote values.
struct FreshProcess {
    FreshProcess() { Forget(); }
    ~FreshProcess() { Forget(); }
    static void Forget() {
        RemoteVariables::ResetValues();
        ButtonHandler::firstStart = true;
        GamePlayPanelController::collectedCollectableInLevel = 0;
        LevelSliderController::maxValue = 0;
        LevelSliderController::value = 0;
        AdController::rewardType.clear();
        AdController::rewardAmount = 0;
    }
};
