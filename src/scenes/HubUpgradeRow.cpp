/*
 * Describes the row of upgrade buttons, one for each row of the upgrade table, and wires the
 * objects built from it. The table drives both halves: its button names are written into the nodes
 * and then used to find them again. Wiring therefore needs the built start panel, with the upgrade
 * row and the bonus badge in it. It gives the buttons to UpgradePanelController, the row to the
 * hub, and the tags to the BonusBadge component.
 */
#include "scenes/HubUpgradeRow.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "progress/BonusBadge.h"
#include "progress/ButtonHandler.h"
#include "progress/OfferTable.h"
#include "progress/UpgradePanelController.h"
#include "scenes/GameSprites.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"
#include "state/Upgrades.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

namespace {

// On an upgrade button's top right corner while an offer's bonus of its kind lasts ("+2").
UiNode BonusTag() {
    // Half the button's height is 110, so the tag is centred on the top edge, with 28 of its 56
    // above it. It starts hidden and is reached through BonusBadge::tags.
    return {.name = "BonusTag",
            .anchor = Anchor::right,
            .position = {-10.f, 110.f},
            .size = Values::bonusTagSize,
            .sprite = UiSprites::pill,
            .color = Values::bonusColor,
            .shown = false,
            .children = {{.name = Names::label,
                          .anchor = Anchor::stretch,
                          .text = "",
                          .fontSize = Values::smallFont}}};
}

// The panel's buttons stand left to right in the order of the upgrade table.
UiNode UpgradeButton(const UpgradeRow& upgrade) {
    // The enum value is the button's place in the row: 0, 1 and 2 give x of -340, 0 and 340. With
    // buttons 320 wide that leaves gaps of 20 and outer edges at ±500, inside the row's 1040. A
    // value of 3 would land at 680, outside it.
    const float slot = static_cast<float>(upgrade.upgrade);
    // The coin and the advert mark share one spot beside the price, so only one should show at a
    // time; the coin is the one shown at first. Price, level and icon carry
    // UpgradePanelController's indices, while the two marks and the tag are looked up by name, so
    // renaming those means changing the wiring below.
    return {.name = upgrade.buttonName,
            .position = {(slot - 1.f) * Values::upgradeButtonGap, 0.f},
            .size = Values::upgradeButtonSize,
            .sprite = UiSprites::button,
            .color = Values::secondaryColor,
            .binding = UpgradePanelController::OperationOf(upgrade.upgrade),
            .children = {{.name = "Price",
                          .index = UpgradePanelController::PriceText,
                          .position = {30.f, -62.f},
                          .size = {220.f, 70.f},
                          .text = "",
                          .fontSize = Values::labelFont + 4.f},
                         {.name = "LevelLabel",
                          .index = UpgradePanelController::LevelText,
                          .position = {60.f, 14.f},
                          .size = {170.f, 50.f},
                          .text = "",
                          .fontSize = Values::smallFont},
                         {.name = "Icon",
                          .index = UpgradePanelController::IconImage,
                          .position = {-85.f, 14.f},
                          .size = {80.f, 80.f},
                          .sprite = upgrade.icon},
                         // What the button upgrades; "LEVEL n" beside the icon is the level
                         // owned, the price below buys the next.
                         {.name = "Title",
                          .position = {0.f, 80.f},
                          .size = {290.f, 50.f},
                          .text = upgrade.title,
                          .fontSize = Values::labelFont},
                         {.name = "MoneyIcon",
                          .position = {-95.f, -62.f},
                          .size = {54.f, 54.f},
                          .sprite = GameSprites::coin},
                         {.name = "RewardedIcon",
                          .position = {-95.f, -62.f},
                          .size = {58.f, 58.f},
                          .sprite = GameSprites::ad,
                          .color = Values::advertColor,
                          .shown = false},
                         BonusTag()}};
}

}  // namespace

namespace HubScreens {

UiNode UpgradePanel() {
    std::vector<UiNode> upgradeButtons;
    // Table order sets only the order of the children; the place on screen comes from the enum
    // value.
    for (const UpgradeRow& upgrade : upgradeTable) upgradeButtons.push_back(UpgradeButton(upgrade));
    return {.name = "UpgradePanel",
            .anchor = Anchor::bottom,
            .position = {0.f, Values::upgradeRowY},
            .size = {1040.f, 240.f},
            .children = std::move(upgradeButtons)};
}

void WireUpgradePanel(GameObject& startPanel, ButtonHandler& hub) {
    // The name must match the one UpgradePanel gives its node.
    GameObject& row = UiTree::At(startPanel, "UpgradePanel");
    auto& upgrades = row.AddComponent<UpgradePanelController>();
    upgrades.disabledColor = Values::disabledColor;
    for (const UpgradeRow& upgrade : upgradeTable) {
        GameObject& button = UiTree::At(row, upgrade.buttonName);
        // The controller gets both marks along with the button, as the two alternatives for how
        // the upgrade is paid.
        upgrades.SetButton(upgrade.upgrade, button, UiTree::At(button, "MoneyIcon"),
                           UiTree::At(button, "RewardedIcon"));
    }
    hub.upgradePanel = &row;

    // An offer's bonus tags the upgrade button of the same kind, told by their common icon.
    auto& bonus = UiTree::At(startPanel, Names::bonusBadge).AddComponent<BonusBadge>();
    // Icons are compared by their text, not by address, so equal names in the two tables match
    // wherever they are stored. An offer whose icon no upgrade has gets no tag from this loop, and
    // if two upgrades shared an icon the later one would win. Changing an upgrade's icon in one
    // table alone breaks the link.
    for (int code = 0; code < offerKindCount; ++code)
        for (const UpgradeRow& upgrade : upgradeTable)
            if (std::string_view(upgrade.icon) == offerTable[code].icon)
                bonus.tags[code] = &UiTree::At(row, std::string(upgrade.buttonName) + "/BonusTag");
}

}  // namespace HubScreens
