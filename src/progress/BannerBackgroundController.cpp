/*
 * Registers the backdrop canvas as the single instance on creation and withdraws it on
 * destruction.
 */
#include "progress/BannerBackgroundController.h"

#include "platform/SingleInstance.h"
#include "platform/World.h"

void BannerBackgroundController::Awake() {
    BecomeSingleInstance(instance, *this);
}

void BannerBackgroundController::OnDestroy() {
    LeaveSingleInstance(instance, *this);
}
