#include "progress/BannerBackgroundController.h"

#include "platform/World.h"

void BannerBackgroundController::Awake() {
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void BannerBackgroundController::OnDestroy() {
    if (instance == this) instance = nullptr;
}
