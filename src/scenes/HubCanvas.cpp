#include "scenes/HubCanvas.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "leaderboard/LeaderboardButtonController.h"
#include "leaderboard/LeaderboardController.h"
#include "leaderboard/LeaderboardGameplayController.h"
#include "leaderboard/LeaderboardPanelController.h"
#include "leaderboard/MeterController.h"
#include "leaderboard/MeterControllerLeaderboard.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "play/StartShootButtonController.h"
#include "progress/BonusBadge.h"
#include "progress/ButtonHandler.h"
#include "progress/CompletionBanner.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelCompletedPanelController.h"
#include "progress/LevelSliderController.h"
#include "progress/LevelTitleController.h"
#include "progress/OfferTable.h"
#include "progress/PausePanelController.h"
#include "progress/SafeAreaFitter.h"
#include "progress/SettingsPanelController.h"
#include "progress/StartPanelController.h"
#include "progress/UpgradePanelController.h"
#include "progress/hub/TurnCoins.h"
#include "scenes/GameSounds.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/LeaderboardSceneValues.h"
#include "scenes/RewardCards.h"
#include "scenes/TutorialCanvas.h"
#include "scenes/UiTree.h"
#include "state/Upgrades.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

namespace {

// The round button at the right end of a top bar. A settings button there sits two levels below
// the panel it hides (ButtonHandler::OpenSettings).
UiNode CornerButton(std::string name, const char* sprite, Operation operation) {
    return {.name = std::move(name),
            .anchor = Anchor::right,
            .position = {-90.f, 0.f},
            .size = Values::roundButtonSize,
            .sprite = sprite,
            .binding = operation};
}

UiNode TopBar(std::vector<UiNode> children) {
    return {.name = "TopBar",
            .index = TurnCoins::TopBar,
            .anchor = Anchor::topEdge,
            .size = {0.f, Values::topBarHeight},
            .children = std::move(children)};
}

// The coin pill, where the turn's coins land.
UiNode CoinCounter() {
    return {.name = "CoinCounter",
            .index = TurnCoins::CoinCounter,
            .anchor = Anchor::left,
            .position = {Values::coinPillSize.x / 2 + 30.f, 0.f},
            .size = Values::coinPillSize,
            .sprite = "Pill",
            .color = Values::pillColor,
            .children = {{.name = "Label",
                          .index = StartPanelController::CoinLabel,
                          .position = {40.f, 0.f},
                          .size = {200.f, 90.f},
                          .text = "0",
                          .fontSize = Values::counterFont * 0.8f},
                         {.name = "CoinIcon",
                          .index = TurnCoins::CoinIcon,
                          .anchor = Anchor::left,
                          .position = {50.f, 0.f},
                          .size = {76.f, 76.f},
                          .sprite = "Coin"}}};
}

// The level title in the middle of the bar, in the coin counter's type.
UiNode LevelTitle() {
    return {.name = "LevelTitle",
            .size = Values::levelTitleSize,
            .children = {{.name = "Label",
                          .index = LevelTitleController::Label,
                          .anchor = Anchor::stretch,
                          .text = "",
                          .fontSize = Values::counterFont * 0.8f}}};
}

// On an upgrade button's top right corner while an offer's bonus of its kind lasts ("+2").
UiNode BonusTag() {
    return {.name = "BonusTag",
            .anchor = Anchor::right,
            .position = {-10.f, 110.f},
            .size = Values::bonusTagSize,
            .sprite = "Pill",
            .color = Values::bonusColor,
            .shown = false,
            .children = {{.name = "Label",
                          .anchor = Anchor::stretch,
                          .text = "",
                          .fontSize = Values::smallFont}}};
}

// The offer's bonuses while they last, under the top bar (BonusBadge); its label is child 0.
UiNode BonusBadgeNode(float y) {
    return {.name = "BonusBadge",
            .anchor = Anchor::top,
            .position = {0.f, y},
            .size = Values::bonusBadgeSize,
            .sprite = "Pill",
            .color = Values::bonusColor,
            .children = {{.name = "Label",
                          .anchor = Anchor::stretch,
                          .size = {-48.f, 0.f},  // clear of the pill's round ends
                          .text = "",
                          .fontSize = Values::smallFont + 2.f}}};
}

// The panel's buttons stand left to right in the order of the upgrade table.
UiNode UpgradeButton(const UpgradeRow& upgrade) {
    const float slot = static_cast<float>(upgrade.upgrade);
    return {.name = upgrade.buttonName,
            .position = {(slot - 1.f) * Values::upgradeButtonGap, 0.f},
            .size = Values::upgradeButtonSize,
            .sprite = "Button",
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
                          .sprite = "Coin"},
                         {.name = "RewardedIcon",
                          .position = {-95.f, -62.f},
                          .size = {58.f, 58.f},
                          .sprite = "Ad",
                          .color = Values::advertColor,
                          .shown = false},
                         BonusTag()}};
}

// The settings toggles show their state by the sprite of their icon.
UiNode ToggleButton(std::string name, float x, Operation operation) {
    return {.name = std::move(name),
            .position = {x, 40.f},
            .size = {200.f, 200.f},
            .sprite = "Button",
            .color = Values::secondaryColor,
            .binding = operation,
            .children = {{.name = "Icon", .size = {120.f, 120.f}, .sprite = ""}}};
}

// The leaderboard's nodes.

using LeaderboardValues = LeaderboardSceneValues;

// Both arrows stand in one place at the badge's right end; a change shows one of them.
UiNode BadgeArrow(std::string name, const char* sprite, const Color& color) {
    return {.name = std::move(name),
            .anchor = Anchor::right,
            .position = {-36.f, 0.f},
            .size = {44.f, 44.f},
            .sprite = sprite,
            .color = color,
            .shown = false};
}

// The badge under the coin pill: a trophy, the rank, and the arrow that flashes with a change. It
// opens the leaderboard, two levels below the panel it hides.
UiNode RankBadge() {
    using Badge = LeaderboardPanelController;
    return {.name = "RankBadge",
            .anchor = Anchor::left,
            .position = {LeaderboardValues::badgeSize.x / 2 + 30.f, LeaderboardValues::badgeY},
            .size = LeaderboardValues::badgeSize,
            .sprite = "Pill",
            .color = Values::pillColor,
            .binding = OPERATION(ButtonHandler::OpenLeaderboard),
            .children = {{.name = "Trophy",
                          .anchor = Anchor::left,
                          .position = {48.f, 0.f},
                          .size = {56.f, 56.f},
                          .sprite = "Trophy",
                          .color = Values::coinColor},
                         {.name = "Rank",
                          .index = Badge::RankText,
                          .position = {5.f, 0.f},
                          .size = {130.f, 70.f},
                          .text = "#100",
                          .fontSize = Values::labelFont + 6.f},
                         BadgeArrow("UpArrow", "ArrowUp", LeaderboardValues::upColor),
                         BadgeArrow("DownArrow", "ArrowDown", LeaderboardValues::downColor)}};
}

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

// The leaderboard button at the left edge, two levels below the panel it hides.
UiNode LeaderboardSideButton() {
    return {.name = "LeftEdge",
            .anchor = Anchor::left,
            .position = LeaderboardValues::sideButtonPlace,
            .size = LeaderboardValues::sideButtonSize,
            .children = {{.name = "LeaderboardButton",
                          .anchor = Anchor::stretch,
                          .sprite = "Button",
                          .color = Values::secondaryColor,
                          .binding = OPERATION(ButtonHandler::OpenLeaderboard),
                          .children = {{.name = "Icon",
                                        .size = {84.f, 84.f},
                                        .sprite = "Trophy",
                                        .color = Values::coinColor}}}}};
}

// The height ruler, hanging from the top left of its panel. Everything on it is placed from the
// ruler's top left corner, where the marker stands at 0 m.
UiNode HeightMeterNode() {
    using LV = LeaderboardValues;
    const UiAnchor topLeft{{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}};
    const UiAnchor fromTopLeft{{0.f, 1.f}, {0.f, 1.f}, {0.5f, 0.5f}};
    const UiAnchor tickAnchor{{0.f, 1.f}, {0.f, 1.f}, {0.f, 0.5f}};
    std::vector<UiNode> parts{{.name = "Body",
                               .anchor = topLeft,
                               .position = {16.f, 0.f},
                               .size = {LV::meterWidth, LV::meterLength},
                               .sprite = "",
                               .color = LV::meterColor}};
    for (int tick = 0; tick <= LV::meterTicks; ++tick)
        parts.push_back({.name = "Tick " + std::to_string(tick),
                         .anchor = tickAnchor,
                         .position = {0.f, -LV::meterLength * tick / LV::meterTicks},
                         .size = {tick % 5 == 0 ? 16.f : 9.f, 4.f},
                         .sprite = "",
                         .color = LV::meterColor});
    parts.push_back({.name = "Marker",
                     .anchor = fromTopLeft,
                     .size = LV::markerSize,
                     .sprite = "Pill",
                     .color = LV::markerColor,
                     .children = {{.name = "Height",
                                   .index = HeightMeter::MarkerLabel,
                                   .anchor = Anchor::stretch,
                                   .text = "0m",
                                   .fontSize = Values::smallFont}}});
    parts.push_back({.name = "TopLabel",
                     .anchor = fromTopLeft,
                     .position = {190.f, 0.f},
                     .size = {150.f, 50.f},
                     .text = "0M",
                     .fontSize = Values::smallFont});
    parts.push_back({.name = "BottomLabel",
                     .anchor = fromTopLeft,
                     .position = {190.f, -LV::meterLength},
                     .size = {150.f, 50.f},
                     .text = "100M",
                     .fontSize = Values::smallFont});
    // The ruler runs downward, as the pyramid grows down: said on it, half way.
    parts.push_back({.name = "Caption",
                     .anchor = fromTopLeft,
                     .position = {190.f, -LV::meterLength * 0.5f + 25.f},
                     .size = {150.f, 40.f},
                     .text = "DEPTH",
                     .fontSize = Values::smallFont - 4.f});
    parts.push_back({.name = "CaptionArrow",
                     .anchor = fromTopLeft,
                     .position = {190.f, -LV::meterLength * 0.5f - 25.f},
                     .size = {40.f, 40.f},
                     .sprite = "ArrowDown",
                     .color = LV::meterColor});
    return {.name = "Meter",
            .anchor = topLeft,
            .position = LV::meterTop,
            .size = {260.f, LV::meterLength},
            .children = std::move(parts)};
}

// A line of the leaderboard view: rank, name and height, in the order the view reads them.
// The opponents' lines are the buttons that open their replays, with a play sign to say so.
UiNode LeaderboardLine(std::string name, const Color& color, Operation operation = {}) {
    using Line = LeaderboardController;
    const float font = Values::labelFont + 6.f;
    UiNode line{.name = std::move(name),
                .size = LeaderboardValues::lineSize,
                .sprite = "Pill",
                .color = color,
                .binding = operation,
                .children = {{.name = "Rank",
                              .index = Line::RankText,
                              .anchor = Anchor::left,
                              .position = {100.f, 0.f},
                              .size = {160.f, 80.f},
                              .text = "#100",
                              .fontSize = font},
                             {.name = "Name",
                              .index = Line::NameText,
                              .position = {-50.f, 0.f},
                              .size = {360.f, 80.f},
                              .text = "",
                              .fontSize = font},
                             {.name = "Height",
                              .index = Line::HeightText,
                              .anchor = Anchor::right,
                              .position = {-175.f, 0.f},
                              .size = {170.f, 80.f},
                              .text = "0m",
                              .fontSize = font}}};
    if (operation.run)
        line.children.push_back({.name = "Watch",
                                 .anchor = Anchor::right,
                                 .position = {-55.f, 0.f},
                                 .size = {50.f, 50.f},
                                 .sprite = "Play"});
    return line;
}

// The lines' slots are the people area's children; the view places the lines in them.
UiNode LeaderboardPanel() {
    std::vector<UiNode> lines{LeaderboardLine("Player", LeaderboardValues::playerLineColor)};
    for (int order = 0; order < Standings::entryCount; ++order)
        lines.push_back(LeaderboardLine(
            "Opponent " + std::to_string(order + 1), LeaderboardValues::opponentLineColor,
            OPERATION_WITH(LeaderboardButtonController::Clicked, order)));
    return ModalCard(
        "LeaderboardPanel", "LEADERBOARD",
        {{.name = "Hint",
          .position = {0.f, LeaderboardValues::hintY},
          .size = {800.f, 50.f},
          .text = "TAP A PLAYER TO WATCH THEIR PYRAMID",
          .fontSize = Values::smallFont},
         {.name = "People",
          .position = {0.f, LeaderboardValues::peopleY},
          .children = std::move(lines)},
         CardButton("CloseButton", LeaderboardValues::closeButtonY, Values::primaryColor, "CLOSE",
                    OPERATION(ButtonHandler::CloseLeaderboardPanel))},
        LeaderboardValues::cardSize);
}

// Over a replay: who is playing, their height, and the way back to the leaderboard.
UiNode LeaderboardGameplayPanel() {
    return Panel("LeaderboardGameplayPanel",
                 {TopBar({CornerButton("CloseButton", "Close",
                                       OPERATION(ButtonHandler::CloseLeaderboardGameplay))}),
                  {.name = "Info",
                   .anchor = Anchor::top,
                   .position = {0.f, LeaderboardValues::infoY},
                   .size = LeaderboardValues::infoSize,
                   .sprite = "Pill",
                   .color = Values::pillColor,
                   .children = {{.name = "Label",
                                 .anchor = Anchor::stretch,
                                 .text = "",
                                 .fontSize = Values::buttonFont}}},
                  {.name = "Caption",
                   .anchor = Anchor::top,
                   .position = {0.f, LeaderboardValues::captionY},
                   .size = {400.f, 50.f},
                   .text = "REPLAY",
                   .fontSize = Values::smallFont},
                  HeightMeterNode()});
}

// The screens, in drawing order.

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

// The combo carries its label itself, with the coin shown beside a running combo. The level bar
// fills from the left; the level numbers sit at its two ends.
UiNode GamePlayPanel() {
    return Panel(
        "GamePlayPanel",
        {TopBar({CoinCounter(), LevelTitle(),
                 CornerButton("PauseButton", "Pause", OPERATION(ButtonHandler::PauseGame))}),
         {.name = "ComboText",
          .anchor = Anchor::top,
          .position = {0.f, Values::comboY},
          .size = {500.f, 140.f},
          .text = " ",
          .fontSize = Values::counterFont * 1.6f,
          .children = {{.name = "ComboCoin",
                        .index = GamePlayPanelController::ComboDecoration,
                        .anchor = Anchor::left,
                        .position = {10.f, 0.f},
                        .size = {80.f, 80.f},
                        .sprite = "Coin",
                        .shown = false}}},
         {.name = "LevelSlider",
          .anchor = Anchor::top,
          .position = {0.f, Values::sliderY},
          .size = Values::sliderSize,
          .sprite = "Pill",
          .color = Values::sliderBackColor,
          .children = {{.name = "Fill",
                        .index = LevelSliderController::Fill,
                        .anchor = Anchor::stretch,
                        .sprite = "Pill",
                        .color = Values::primaryColor,
                        .fill = 0.f},
                       {.name = "CurrentLevel",
                        .anchor = Anchor::left,
                        .position = {-50.f, 0.f},
                        .size = {90.f, 60.f},
                        .text = "",
                        .fontSize = Values::labelFont},
                       {.name = "NextLevel",
                        .anchor = Anchor::right,
                        .position = {50.f, 0.f},
                        .size = {90.f, 60.f},
                        .text = "",
                        .fontSize = Values::labelFont}}},
         Hidden(LabelledButton("RetryButton", Anchor::bottom, {0.f, 300.f}, Values::cardButtonSize,
                               Values::secondaryColor, "RETRY",
                               OPERATION(ButtonHandler::RestartGame))),
         BonusBadgeNode(Values::inTurnBonusBadgeY)});
}

UiNode PlayButton() {
    return Hidden(LabelledButton("PlayButton", Anchor::bottom, Values::playButtonPlace,
                                 Values::playButtonSize, Values::primaryColor, "PLAY",
                                 OPERATION(ButtonHandler::StartGame), Values::counterFont));
}

UiNode PausePanel() {
    return ModalCard("PausePanel", "PAUSED",
                     {CardButton("ResumeButton", 20.f, Values::primaryColor, "RESUME",
                                 OPERATION(ButtonHandler::ResumeGame)),
                      CardButton("SettingsButton", -170.f, Values::secondaryColor, "SETTINGS",
                                 OPERATION(ButtonHandler::OpenSettings))});
}

UiNode SettingsPanel(bool canSaveSession) {
    std::vector<UiNode> content{
        ToggleButton("SoundButton", -150.f, OPERATION(SettingsPanelController::soundToggle)),
        ToggleButton("VibrationButton", 150.f, OPERATION(SettingsPanelController::vibrationToggle)),
        CardButton("BackButton", -250.f, Values::primaryColor, "BACK",
                   OPERATION(ButtonHandler::Back))};
    if (!canSaveSession) return ModalCard("SettingsPanel", "SETTINGS", std::move(content));
    // Where the session can be handed over (the page), one more row, and the card grows for it.
    content.push_back(CardButton("SessionButton", -420.f, Values::secondaryColor, "SAVE SESSION",
                                 OPERATION(SettingsPanelController::SaveSession)));
    return ModalCard("SettingsPanel", "SETTINGS", std::move(content),
                     Values::cardSize + glm::vec2(0.f, 360.f));
}

// Its title is set to the level just completed.
UiNode LevelCompletedPanel() {
    return ModalCard("LevelCompletedPanel", "Level",
                     {{.name = "Subtitle",
                       .position = {0.f, 90.f},
                       .size = {800.f, 80.f},
                       .text = "COMPLETED",
                       .fontSize = Values::buttonFont},
                      {.name = "Trophy",
                       .position = {0.f, -60.f},
                       .size = {180.f, 180.f},
                       .sprite = "Trophy",
                       .color = Values::coinColor},
                      CardButton("NextButton", -260.f, Values::primaryColor, "NEXT LEVEL",
                                 OPERATION(ButtonHandler::LoadNextLevel))});
}

UiNode GameOverPanel() {
    return ModalCard("GameOverPanel", "GAME OVER",
                     {CardButton("RestartButton", -200.f, Values::primaryColor, "RETRY",
                                 OPERATION(ButtonHandler::RestartGame))});
}

UiNode NotEnoughMoney() {
    return {.name = "NotEnoughMoney",
            .position = {0.f, 250.f},
            .size = Values::notEnoughMoneySize,
            .sprite = "WarningPill",
            .shown = false,
            .children = {{.name = "Label",
                          .anchor = Anchor::stretch,
                          .text = "NOT ENOUGH COINS",
                          .fontSize = Values::buttonFont}}};
}

// What the advertising policy flashes and fades when a claim finds no advert to show.
UiNode NoAdsAvailable() {
    return {.name = "NoAdsAvailable",
            .size = Values::noAdsAvailableSize,
            .sprite = "NoAds",
            .shown = false,
            .children = {{.name = "Label",
                          .anchor = Anchor::stretch,
                          .position = {Values::noAdsAvailableSize.y * 0.5f, 0.f},
                          .size = {-Values::noAdsAvailableSize.y, 0.f},
                          .text = "NO ADS AVAILABLE",
                          .fontSize = Values::buttonFont}}};
}

// An endless pyramid complete, over the board while it grows.
UiNode CompletionBannerNode() {
    return {.name = "CompletionBanner",
            .anchor = Anchor::top,
            .position = {0.f, Values::completionBannerY},
            .size = Values::completionBannerSize,
            .sprite = "Pill",
            .color = Values::bonusColor,
            .shown = false,
            .children = {{.name = "Title",
                          .position = {0.f, 28.f},
                          .size = {640.f, 70.f},
                          .text = "PYRAMID COMPLETE",
                          .fontSize = Values::buttonFont},
                         {.name = "Rows",
                          .position = {0.f, -36.f},
                          .size = {640.f, 50.f},
                          .text = "+2 ROWS",
                          .fontSize = Values::labelFont}}};
}

// Over the screens a player plays on, under every card.
UiNode CoinFlights() { return {.name = "CoinFlights", .anchor = Anchor::stretch}; }

UiNode FlyingCoin() {
    return {
        .name = "CollectableImage", .size = glm::vec2(Values::flyingCoinSize), .sprite = "Coin"};
}

// Who holds what, once the screens are built: the hub its panels, each panel's controller the
// parts it shows. The controllers are added in drawing order, which is the order they wake in.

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

void WireGamePlayPanel(GameObject& root, ButtonHandler& hub) {
    GameObject& panel = UiTree::At(root, "GamePlayPanel");
    auto& controller = panel.AddComponent<GamePlayPanelController>();
    controller.buttonHandler = &hub;
    controller.collectable = &UiTree::At(panel, "TopBar/CoinCounter");
    controller.collectableText = UiTree::At(*controller.collectable, "Label").GetComponent<Text>();
    controller.comboText = &UiTree::At(panel, "ComboText");
    controller.comboTextLabel = controller.comboText->GetComponent<Text>();
    controller.levelSlider = &UiTree::At(panel, "LevelSlider");
    controller.levelText = &UiTree::At(panel, "TopBar/LevelTitle");
    controller.levelText->AddComponent<LevelTitleController>();
    controller.retryButton = &UiTree::At(panel, "RetryButton");
    hub.gamePlayPanel = &panel;
    hub.gamePlayPanelController = &controller;

    UiTree::At(panel, "BonusBadge").AddComponent<BonusBadge>().saysThisTurn = false;

    auto& slider = controller.levelSlider->AddComponent<LevelSliderController>();
    slider.currentLevelText = &UiTree::At(*controller.levelSlider, "CurrentLevel");
    slider.nextLevelText = &UiTree::At(*controller.levelSlider, "NextLevel");
}

void WireCards(GameObject& root, ButtonHandler& hub) {
    hub.pausePanel = &UiTree::At(root, "PausePanel");
    hub.pausePanel->AddComponent<PausePanelController>();

    hub.settingsPanel = &UiTree::At(root, "SettingsPanel");
    auto& settings = hub.settingsPanel->AddComponent<SettingsPanelController>();
    settings.soundOnImage = "SoundOn";
    settings.soundOffImage = "SoundOff";
    settings.vibrationOnImage = "VibrationOn";
    settings.vibrationOffImage = "VibrationOff";
    settings.soundImageObject = &UiTree::At(*hub.settingsPanel, "Card/SoundButton/Icon");
    settings.vibrationImageObject = &UiTree::At(*hub.settingsPanel, "Card/VibrationButton/Icon");

    hub.levelCompletedPanel = &UiTree::At(root, "LevelCompletedPanel");
    hub.levelCompletedPanel->AddComponent<LevelCompletedPanelController>().levelText =
        UiTree::At(*hub.levelCompletedPanel, "Card/Title").GetComponent<Text>();

    hub.gameOverPanel = &UiTree::At(root, "GameOverPanel");
}

template <class Meter>
Meter& WireMeter(GameObject& meterObject) {
    auto& meter = meterObject.AddComponent<Meter>();
    meter.meterBody = &UiTree::At(meterObject, "Body");
    meter.meterTop = &UiTree::At(meterObject, "Marker");
    meter.topText = UiTree::At(meterObject, "TopLabel").GetComponent<Text>();
    meter.bottomText = UiTree::At(meterObject, "BottomLabel").GetComponent<Text>();
    return meter;
}

// The rank badge and the meter of the start panel, the leaderboard view with its lines, and the
// replay panel with its meter.
void WireLeaderboard(GameObject& root, ButtonHandler& hub) {
    GameObject& startPanel = UiTree::At(root, "StartPanel");
    GameObject& badge = UiTree::At(startPanel, "TopBar/RankBadge");
    auto& badgeController = badge.AddComponent<LeaderboardPanelController>();
    badgeController.increaseIcon = &UiTree::At(badge, "UpArrow");
    badgeController.decreaseIcon = &UiTree::At(badge, "DownArrow");
    WireMeter<MeterController>(UiTree::At(startPanel, "Meter"));

    hub.leaderboardPanel = &UiTree::At(root, "LeaderboardPanel");
    auto& view = hub.leaderboardPanel->AddComponent<LeaderboardController>();
    view.peopleArea = &UiTree::At(*hub.leaderboardPanel, "Card/People").transform();
    view.playerArea = &UiTree::At(*hub.leaderboardPanel, "Card/People/Player").transform();
    for (int order = 0; order < Standings::entryCount; ++order) {
        GameObject& line =
            UiTree::At(*hub.leaderboardPanel, "Card/People/Opponent " + std::to_string(order + 1));
        view.opponentAreas[order] = &line;
        auto& button = line.AddComponent<LeaderboardButtonController>();
        button.rankObject = &UiTree::At(line, "Rank");
        button.nameObject = &UiTree::At(line, "Name");
        button.meterObject = &UiTree::At(line, "Height");
    }

    hub.leaderboardGameplayPanel = &UiTree::At(root, "LeaderboardGameplayPanel");
    auto& replay = hub.leaderboardGameplayPanel->AddComponent<LeaderboardGameplayController>();
    replay.infoPanel = UiTree::At(*hub.leaderboardGameplayPanel, "Info/Label").GetComponent<Text>();
    replay.meterPanel =
        &WireMeter<MeterControllerLeaderboard>(UiTree::At(*hub.leaderboardGameplayPanel, "Meter"))
             .gameObject();
}

// The menus keep their top bars and edge buttons inside the safe area; the cards' dimmed
// backdrops cover the whole screen. The play button tells the launcher while it is held.
void WireSafeAreaAndShootButton(GameObject& root, ButtonHandler& hub) {
    // The start panel's upgrade row stands on the banner, under the play button, which keeps its
    // place whatever the safe area.
    UiTree::At(root, "StartPanel").AddComponent<SafeAreaFitter>(true);
    for (const char* hud : {"GamePlayPanel", "LeaderboardGameplayPanel"})
        UiTree::At(root, hud).AddComponent<SafeAreaFitter>();
    hub.playButton->AddComponent<StartShootButtonController>();
    hub.startPlayButton = hub.playButton;
}

}  // namespace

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
    hub.playButton = &UiTree::At(root, "PlayButton");
    WireCards(root, hub);
    WireLeaderboard(root, hub);
    WireSafeAreaAndShootButton(root, hub);
    TutorialCanvas::Build(world, root, hub);
    hub.notEnoughMoneyObject = &UiTree::At(root, "NotEnoughMoney");
    hub.noAdsAvailableObject = &UiTree::At(root, "NoAdsAvailable");
    hub.showTapToStartAtEachLevel = true;
    hub.coinFlightLayer = &UiTree::At(root, "CoinFlights").transform();
    GameObject& banner = UiTree::At(root, "CompletionBanner");
    banner.AddComponent<AudioSource>().clip = GameSounds::levelCompleted;
    hub.completionBanner = &banner.AddComponent<CompletionBanner>();
    auto& count = UiTree::At(root, "CoinFlights").AddComponent<AudioSource>();
    count.clip = GameSounds::coinCount;
    hub.coinCountSound = &count;
    hub.collectableImageTemplate =
        Prefab([](World& world) -> GameObject& { return UiTree::Build(world, FlyingCoin()); });
    RewardCards::Build(world, root, hub);
    return hub;
}
