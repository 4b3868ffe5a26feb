#pragma once

#include "scenes/UiTree.h"

class ButtonHandler;
class GameObject;

// The leaderboard's screens on the hub: the rank badge, the leaderboard button and the height
// meter of the start panel, the leaderboard card with its lines, and the replay panel.
namespace HubScreens {

UiNode RankBadge();
UiNode LeaderboardSideButton();
UiNode HeightMeterNode();
UiNode LeaderboardPanel();
UiNode LeaderboardGameplayPanel();
void WireLeaderboard(GameObject& root, ButtonHandler& hub);

}  // namespace HubScreens
