#pragma once

#include "scenes/UiTree.h"

class ButtonHandler;
class GameObject;

// The start panel's row of upgrade buttons over the banner: each with its title, its level, its
// price in coins or the advert mark, and the tag of an offer's bonus of its kind, which the start
// panel's bonus badge shows and hides.
namespace HubScreens {

UiNode UpgradePanel();
void WireUpgradePanel(GameObject& startPanel, ButtonHandler& hub);

}  // namespace HubScreens
