#include "scenes/HubMessages.h"

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "progress/ButtonHandler.h"
#include "progress/CompletionBanner.h"
#include "scenes/GameSounds.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

namespace {

UiNode FlyingCoin() {
    return {
        .name = "CollectableImage", .size = glm::vec2(Values::flyingCoinSize), .sprite = "Coin"};
}

}  // namespace

namespace HubScreens {

UiNode NotEnoughMoney() {
    return {.name = "NotEnoughMoney",
            .position = {0.f, 250.f},
            .size = Values::notEnoughMoneySize,
            .sprite = "WarningPill",
            .shown = false,
            .children = {{.name = "Label",
                          .anchor = Anchor::stretch,
                          .text = "NOT ENOUGH COINS",
                          .fontSize = Values::buttonFont}}};
}

// What the advertising policy flashes and fades when a claim finds no advert to show.
UiNode NoAdsAvailable() {
    return {.name = "NoAdsAvailable",
            .size = Values::noAdsAvailableSize,
            .sprite = "NoAds",
            .shown = false,
            .children = {{.name = "Label",
                          .anchor = Anchor::stretch,
                          .position = {Values::noAdsAvailableSize.y * 0.5f, 0.f},
                          .size = {-Values::noAdsAvailableSize.y, 0.f},
                          .text = "NO ADS AVAILABLE",
                          .fontSize = Values::buttonFont}}};
}

// An endless pyramid complete, over the board while it grows.
UiNode CompletionBannerNode() {
    return {.name = "CompletionBanner",
            .anchor = Anchor::top,
            .position = {0.f, Values::completionBannerY},
            .size = Values::completionBannerSize,
            .sprite = "Pill",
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
UiNode CoinFlights() { return {.name = "CoinFlights", .anchor = Anchor::stretch}; }

void WireMessages(GameObject& root, ButtonHandler& hub) {
    hub.notEnoughMoneyObject = &UiTree::At(root, "NotEnoughMoney");
    hub.noAdsAvailableObject = &UiTree::At(root, "NoAdsAvailable");
    hub.coinFlightLayer = &UiTree::At(root, "CoinFlights").transform();
    GameObject& banner = UiTree::At(root, "CompletionBanner");
    banner.AddComponent<AudioSource>().clip = GameSounds::levelCompleted;
    hub.completionBanner = &banner.AddComponent<CompletionBanner>();
    auto& count = UiTree::At(root, "CoinFlights").AddComponent<AudioSource>();
    count.clip = GameSounds::coinCount;
    hub.coinCountSound = &count;
    hub.collectableImageTemplate =
        Prefab([](World& world) -> GameObject& { return UiTree::Build(world, FlyingCoin()); });
}

}  // namespace HubScreens
