#pragma once

#include "scenes/UiTree.h"

class ButtonHandler;
class GameObject;

// The start panel, between turns: the top bar with the coins, the level, the settings, the rank
// badge and the studio page; the upgrade row over the banner; the leaderboard button and the
// height meter at the left edge; the offer's bonus badge. And the play button, a screen of its
// own over the panels.
namespace HubScreens {

UiNode StartPanel();
UiNode PlayButton();
void WireStartPanel(GameObject& root, ButtonHandler& hub);

}  // namespace HubScreens
