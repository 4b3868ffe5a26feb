/*
 * Describes the hub's short-lived messages, the layer the coins fly on and the coin itself, then
 * gives them to the hub. The messages and the banner start hidden and are part of the canvas tree
 * from the beginning, so they are shown rather than created. The flying coin is different: it
 * stays out of that tree, and the hub gets a template that builds one on request. WireMessages has
 * to run once the screens exist.
 */
#include "scenes/HubMessages.h"

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "progress/ButtonHandler.h"
#include "progress/CompletionBanner.h"
#include "scenes/GameSounds.h"
#include "scenes/GameSprites.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

namespace {

UiNode FlyingCoin() {
    return {.name = "CollectableImage",
            .size = glm::vec2(Values::flyingCoinSize),
            .sprite = GameSprites::coin};
}

}  // namespace

namespace HubScreens {

UiNode NotEnoughMoney() {
    return {.name = Names::notEnoughMoney,
            .position = {0.f, 250.f},
            .size = Values::notEnoughMoneySize,
            .sprite = GameSprites::warningPill,
            .shown = false,
            .children = {{.name = Names::label,
                          .anchor = Anchor::stretch,
                          .text = "NOT ENOUGH COINS",
                          .fontSize = Values::buttonFont}}};
}

// What the advertising policy flashes and fades when a claim finds no advert to show.
UiNode NoAdsAvailable() {
    // The label leaves a square at the left end for the picture. On a stretched node the size is
    // added to the parent's, so a negative width narrows it by the image's height, and half that
    // height shifts it right. For an image of 600 by 100, the label would be 500 wide and cover
    // 100 to 600.
    return {.name = Names::noAdsAvailable,
            .size = Values::noAdsAvailableSize,
            .sprite = GameSprites::noAds,
            .shown = false,
            .children = {{.name = Names::label,
                          .anchor = Anchor::stretch,
                          .position = {Values::noAdsAvailableSize.y * 0.5f, 0.f},
                          .size = {-Values::noAdsAvailableSize.y, 0.f},
                          .text = "NO ADS AVAILABLE",
                          .fontSize = Values::buttonFont}}};
}

// An endless pyramid complete, over the board while it grows.
UiNode CompletionBannerNode() {
    return {.name = Names::completionBanner,
            .anchor = Anchor::top,
            .position = {0.f, Values::completionBannerY},
            .size = Values::completionBannerSize,
            .sprite = UiSprites::pill,
            .color = Values::bonusColor,
            .shown = false,
            .children = {{.name = "Title",
                          .position = {0.f, 28.f},
                          .size = {640.f, 70.f},
                          .text = "PYRAMID COMPLETE",
                          .fontSize = Values::buttonFont},
                         {.name = "Rows",
                          .position = {0.f, -36.f},
                          .size = {640.f, 50.f},
                          .text = "+2 ROWS",
                          .fontSize = Values::labelFont}}};
}

// Over the screens a player plays on, under every card.
UiNode CoinFlights() { return {.name = Names::coinFlights, .anchor = Anchor::stretch}; }

void WireMessages(GameObject& root, ButtonHandler& hub) {
    hub.notEnoughMoneyObject = &UiTree::At(root, Names::notEnoughMoney);
    hub.noAdsAvailableObject = &UiTree::At(root, Names::noAdsAvailable);
    hub.coinFlightLayer = &UiTree::At(root, Names::coinFlights).transform();
    GameObject& banner = UiTree::At(root, Names::completionBanner);
    // The banner and the coin layer each get an AudioSource of their own, because a source holds
    // one clip here.
    banner.AddComponent<AudioSource>().clip = GameSounds::levelCompleted;
    hub.completionBanner = &banner.AddComponent<CompletionBanner>();
    auto& count = UiTree::At(root, Names::coinFlights).AddComponent<AudioSource>();
    count.clip = GameSounds::coinCount;
    hub.coinCountSound = &count;
    // The coin is described anew and built without a parent each time the template runs, so
    // whoever asks for one has to place it in the tree. The function captures nothing and so does
    // not depend on root or hub.
    hub.collectableImageTemplate =
        Prefab([](World& world) -> GameObject& { return UiTree::Build(world, FlyingCoin()); });
}

}  // namespace HubScreens
