#include "scenes/PersistentCanvases.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "progress/BannerBackgroundController.h"
#include "progress/ButtonHandler.h"
#include "progress/CanvasesController.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"

namespace {

// Over the hub's screens, so a card's dimming leaves the banner's strip alone; under the
// advertising service's own screen, which draws the banner on it.
constexpr int bannerBackdropOrder = 10;
const Color backdropColor = ColorFromHex(0x0B0D1E);

// A strip the banner's height along the very bottom, hidden until the hub shows it. It lets taps
// through: the banner above it takes its own.
UiNode BannerBackdrop() {
    return {.name = "BannerBackdrop",
            .index = ButtonHandler::BannerBackdrop,
            .anchor = {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}},
            .size = {0.f, HubSceneValues::bannerHeight},
            .sprite = "",
            .color = backdropColor,
            .shown = false};
}

}  // namespace

void PersistentCanvases::Add(World& world) {
    GameObject& canvases = world.CreateObject("Canvases");
    canvases.AddComponent<Canvas>();
    canvases.AddComponent<CanvasesController>();

    GameObject& banner = world.CreateObject("BannerBackgroundCanvas");
    banner.tag = BannerBackgroundController::tag;
    banner.AddComponent<Canvas>().sortingOrder = bannerBackdropOrder;
    banner.AddComponent<BannerBackgroundController>();
    UiTree::Build(world, BannerBackdrop(), &banner);
}
