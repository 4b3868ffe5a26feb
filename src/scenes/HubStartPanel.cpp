#include "scenes/HubStartPanel.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "progress/BonusBadge.h"
#include "progress/ButtonHandler.h"
#include "progress/LevelTitleController.h"
#include "progress/OfferTable.h"
#include "progress/StartPanelController.h"
#include "progress/UpgradePanelController.h"
#include "progress/UpgradeTable.h"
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
    return {.name = "StudioPageButton",
            .anchor = Anchor::right,
            .position = {-90.f, LeaderboardValues::badgeY},
            .size = Values::studioButtonSize,
            .sprite = "Button",
            .color = Values::secondaryColor,
            .binding = OPERATION(ButtonHandler::OpenInstagramPage),
            .children = {{.name = "Icon", .size = {64.f, 64.f}, .sprite = "Camera"}}};
}

}  // namespace

namespace HubScreens {

UiNode StartPanel() {
    std::vector<UiNode> upgradeButtons;
    for (const UpgradeRow& upgrade : upgradeTable) upgradeButtons.push_back(UpgradeButton(upgrade));
    return Panel(
        "StartPanel",
        {TopBar({CoinCounter(), LevelTitle(),
                 CornerButton("SettingsButton", "Settings", OPERATION(ButtonHandler::OpenSettings)),
                 RankBadge(), StudioPageButton()}),
         {.name = "UpgradePanel",
          .anchor = Anchor::bottom,
          .position = {0.f, Values::upgradeRowY},
          .size = {1040.f, 240.f},
          .children = std::move(upgradeButtons)},
         LeaderboardSideButton(),
         HeightMeterNode(),
         BonusBadgeNode(Values::bonusBadgeY)});
}

UiNode PlayButton() {
    return Hidden(LabelledButton("PlayButton", Anchor::bottom, Values::playButtonPlace,
                                 Values::playButtonSize, Values::primaryColor, "PLAY",
                                 OPERATION(ButtonHandler::StartGame), Values::counterFont));
}

void WireStartPanel(GameObject& root, ButtonHandler& hub) {
    GameObject& panel = UiTree::At(root, "StartPanel");
    auto& controller = panel.AddComponent<StartPanelController>();
    controller.buttonHandler = &hub;
    controller.collectable = &UiTree::At(panel, "TopBar/CoinCounter");
    controller.levelText = &UiTree::At(panel, "TopBar/LevelTitle");
    controller.levelText->AddComponent<LevelTitleController>();
    hub.startPanel = &panel;
    hub.startPanelController = &controller;

    GameObject& row = UiTree::At(panel, "UpgradePanel");
    auto& upgrades = row.AddComponent<UpgradePanelController>();
    upgrades.disabledColor = Values::disabledColor;
    for (const UpgradeRow& upgrade : upgradeTable) {
        GameObject& button = UiTree::At(row, upgrade.buttonName);
        upgrades.SetButton(upgrade.upgrade, button, UiTree::At(button, "MoneyIcon"),
                           UiTree::At(button, "RewardedIcon"));
    }
    hub.upgradePanel = &row;

    // An offer's bonus tags the upgrade button of the same kind, told by their common icon.
    auto& bonus = UiTree::At(panel, "BonusBadge").AddComponent<BonusBadge>();
    for (int code = 0; code < offerKindCount; ++code)
        for (const UpgradeRow& upgrade : upgradeTable)
            if (std::string_view(upgrade.icon) == offerTable[code].icon)
                bonus.tags[code] = &UiTree::At(row, std::string(upgrade.buttonName) + "/BonusTag");
}

}  // namespace HubScreens
