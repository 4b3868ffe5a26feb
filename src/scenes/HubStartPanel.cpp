/*
 * Lays out the start panel and the play button, and later connects the built objects to the hub.
 * StartPanel and PlayButton only return descriptions; WireStartPanel needs the tree already built
 * under the root, because it finds the objects by name. It adds the controllers, hands them their
 * parts, stores the panel in the hub and passes the upgrade row on to WireUpgradePanel.
 */
#include "scenes/HubStartPanel.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "progress/ButtonHandler.h"
#include "progress/LevelTitleController.h"
#include "progress/StartPanelController.h"
#include "scenes/GameSprites.h"
#include "scenes/HubLeaderboard.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/HubUpgradeRow.h"
#include "scenes/LeaderboardSceneValues.h"
#include "scenes/UiTree.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

using LeaderboardValues = LeaderboardSceneValues;

namespace {

// The small studio page button under the settings button, as the rank badge sits under the coins.
UiNode StudioPageButton() {
    // The -90 repeats CornerButton's offset, so both buttons share one vertical line; move them
    // together.
    return {.name = "StudioPageButton",
            .anchor = Anchor::right,
            .position = {-90.f, LeaderboardValues::badgeY},
            .size = Values::studioButtonSize,
            .sprite = UiSprites::button,
            .color = Values::secondaryColor,
            .binding = OPERATION(ButtonHandler::OpenInstagramPage),
            .children = {{.name = "Icon", .size = {64.f, 64.f}, .sprite = GameSprites::camera}}};
}

}  // namespace

namespace HubScreens {

UiNode StartPanel() {
    // The settings button must stay a direct child of the bar, and the upgrade row and bonus badge
    // direct children of the panel, since their handlers and wiring count on that depth.
    return Panel(Names::startPanel, {TopBar({CoinCounter(), LevelTitle(),
                                             CornerButton("SettingsButton", UiSprites::settings,
                                                          OPERATION(ButtonHandler::OpenSettings)),
                                             RankBadge(), StudioPageButton()}),
                                     UpgradePanel(), LeaderboardSideButton(), HeightMeterNode(),
                                     BonusBadgeNode(Values::bonusBadgeY)});
}

UiNode PlayButton() {
    // The button is centred at 470 and 170 high, so its lower edge is at 385, 45 above the upgrade
    // buttons' top at 340.
    return Hidden(LabelledButton(Names::playButton, Anchor::bottom, Values::playButtonPlace,
                                 Values::playButtonSize, Values::primaryColor, "PLAY",
                                 OPERATION(ButtonHandler::StartGame), Values::counterFont));
}

void WireStartPanel(GameObject& root, ButtonHandler& hub) {
    GameObject& panel = UiTree::At(root, Names::startPanel);
    auto& controller = panel.AddComponent<StartPanelController>();
    controller.buttonHandler = &hub;
    controller.collectable = &UiTree::At(panel, {Names::topBar, Names::coinCounter});
    controller.levelText = &UiTree::At(panel, {Names::topBar, Names::levelTitle});
    // The controller sits on the title's node, not on its text, which is the child carrying
    // LevelTitleController::Label as its index.
    controller.levelText->AddComponent<LevelTitleController>();
    hub.startPanel = &panel;
    hub.startPanelController = &controller;
    // Takes the whole panel rather than the row, because the bonus badge it also wires is the
    // row's sibling.
    WireUpgradePanel(panel, hub);
}

}  // namespace HubScreens
