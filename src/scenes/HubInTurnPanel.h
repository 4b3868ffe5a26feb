#pragma once

#include "scenes/UiTree.h"

class ButtonHandler;
class GameObject;

// The panel over a turn: the top bar with the coins, the level and the pause button, the combo,
// the level bar, the retry button and the offer's bonus badge.
namespace HubScreens {

UiNode GamePlayPanel();
void WireGamePlayPanel(GameObject& root, ButtonHandler& hub);

}  // namespace HubScreens
