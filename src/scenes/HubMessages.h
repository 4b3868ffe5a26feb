#pragma once

#include "scenes/UiTree.h"

class ButtonHandler;
class GameObject;

// What flashes over the hub's screens: the warnings of too few coins and of no advert, the banner
// of an endless pyramid complete, and the coins that fly to the counter with the layer they fly in.
namespace HubScreens {

UiNode NotEnoughMoney();
UiNode NoAdsAvailable();
UiNode CompletionBannerNode();
UiNode CoinFlights();
// The hub's hold on them, the banner's fanfare, the counter's sound as the coins land, and the
// coin that flies.
void WireMessages(GameObject& root, ButtonHandler& hub);

}  // namespace HubScreens
