#pragma once

#include "scenes/UiTree.h"

// What flashes over the hub's screens: the warnings of too few coins and of no advert, the banner
// of an endless pyramid complete, and the coins that fly to the counter with the layer they fly in.
namespace HubScreens {

UiNode NotEnoughMoney();
UiNode NoAdsAvailable();
UiNode CompletionBannerNode();
UiNode CoinFlights();
UiNode FlyingCoin();

}  // namespace HubScreens
