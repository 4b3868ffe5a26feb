#include "scenes/HubCanvas.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "play/StartShootButtonController.h"
#include "progress/ButtonHandler.h"
#include "progress/SafeAreaFitter.h"
#include "scenes/HubCards.h"
#include "scenes/HubInTurnPanel.h"
#include "scenes/HubLeaderboard.h"
#include "scenes/HubMessages.h"
#include "scenes/HubNodes.h"
#include "scenes/HubStartPanel.h"
#include "scenes/RewardCards.h"
#include "scenes/TutorialCanvas.h"
#include "scenes/UiTree.h"

using namespace HubNodes;
using namespace HubScreens;

namespace {

// The menus keep their top bars and edge buttons inside the safe area; the cards' dimmed
// backdrops cover the whole screen. The play button tells the launcher while it is held.
void WireSafeAreaAndShootButton(GameObject& root, ButtonHandler& hub) {
    // The start panel's upgrade row stands on the banner, under the play button, which keeps its
    // place whatever the safe area.
    UiTree::At(root, Names::startPanel).AddComponent<SafeAreaFitter>(true);
    for (const char* hud : {Names::gamePlayPanel, Names::leaderboardGameplayPanel})
        UiTree::At(root, hud).AddComponent<SafeAreaFitter>();
    hub.playButton->AddComponent<StartShootButtonController>();
    hub.startPlayButton = hub.playButton;
}

}  // namespace

// The screens, in drawing order. Then who holds what, once the screens are built: the hub its
// panels, each panel's controller the parts it shows. The controllers are added in drawing order,
// which is the order they wake in.
ButtonHandler& HubCanvas::Build(World& world) {
    GameObject& root = world.CreateObject("ButtonHandler");
    root.AddComponent<Canvas>().sortingOrder = 1;
    auto& hub = root.AddComponent<ButtonHandler>();
    for (const UiNode& screen :
         {StartPanel(), GamePlayPanel(), PlayButton(), LeaderboardGameplayPanel(),
          CompletionBannerNode(), CoinFlights(), PausePanel(),
          SettingsPanel(bool(world.services.saveSession)), LeaderboardPanel(),
          LevelCompletedPanel(), GameOverPanel(), NotEnoughMoney(), NoAdsAvailable()})
        UiTree::Build(world, screen, &root);
    WireStartPanel(root, hub);
    WireGamePlayPanel(root, hub);
    hub.playButton = &UiTree::At(root, Names::playButton);
    WireCards(root, hub);
    WireLeaderboard(root, hub);
    WireSafeAreaAndShootButton(root, hub);
    TutorialCanvas::Build(world, root, hub);
    hub.showTapToStartAtEachLevel = true;
    WireMessages(root, hub);
    RewardCards::Build(world, root, hub);
    return hub;
}
