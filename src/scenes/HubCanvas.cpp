#include "scenes/HubCanvas.h"

#include <functional>
#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Operation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelCompletedPanelController.h"
#include "progress/LevelSliderController.h"
#include "progress/PausePanelController.h"
#include "progress/SettingsPanelController.h"
#include "progress/StartPanelController.h"
#include "progress/UpgradePanelController.h"
#include "progress/UpgradeTable.h"
#include "scenes/HubSceneValues.h"
#include "scenes/SceneTree.h"

using Values = HubSceneValues;

namespace {

const glm::vec2 centre{0.5f, 0.5f};
const glm::vec2 top{0.5f, 1.f};
const glm::vec2 bottom{0.5f, 0.f};
const glm::vec2 topLeft{0.f, 1.f};
const glm::vec2 topRight{1.f, 1.f};

GameObject& Element(World& world, GameObject& parent, int index, std::string name, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size) {
    GameObject& element = SceneTree::AddChild(world, parent, index, std::move(name));
    auto& rect = element.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return element;
}

GameObject& Stretched(World& world, GameObject& parent, int index, std::string name) {
    GameObject& element = SceneTree::AddChild(world, parent, index, std::move(name));
    element.AddComponent<RectTransform>().SetStretch();
    return element;
}

Image& AddImage(GameObject& element, const char* sprite, const Color& color) {
    auto& image = element.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

Text& AddText(GameObject& element, std::string text, float size, bool bold = true) {
    auto& label = element.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.bold = bold;
    return label;
}

Button& AddButton(GameObject& element, const Operation& operation) {
    auto& button = element.AddComponent<Button>();
    operation.BindTo(button);
    return button;
}

// A labelled button, the label stretched over its face.
GameObject& LabelledButton(World& world, GameObject& parent, int index, std::string name,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const Color& color,
                           std::string label, const Operation& operation) {
    GameObject& button = Element(world, parent, index, std::move(name), anchor, position, size);
    AddImage(button, "Button", color);
    AddButton(button, operation);
    AddText(Stretched(world, button, 0, "Label"), std::move(label), Values::buttonFont);
    return button;
}

GameObject& IconButton(World& world, GameObject& parent, int index, std::string name,
                       glm::vec2 anchor, glm::vec2 position, const char* sprite,
                       const Operation& operation) {
    GameObject& button =
        Element(world, parent, index, std::move(name), anchor, position, Values::roundButtonSize);
    AddImage(button, sprite, Color(1.f));
    AddButton(button, operation);
    return button;
}

GameObject& Panel(World& world, GameObject& hub, int index, std::string name) {
    GameObject& panel = Stretched(world, hub, index, std::move(name));
    panel.SetActive(false);
    return panel;
}

// A card shown over the game (pause, settings, level completed, game over, and every pop-up to
// come): a hidden panel that is a dimmed backdrop over the whole screen, with the titled card in
// its middle. The backdrop catches the pointer, so nothing behind a shown card can be pressed or
// tapped: not the play button, not a lock or a gift box on the board. HUD panels are built with
// Panel alone and let the taps between their buttons through.
struct CardPanel {
    GameObject& panel;
    GameObject& card;  // child 0 of the panel; its child 0 is the title
};

CardPanel ModalCard(World& world, GameObject& hub, int index, std::string name, std::string title) {
    GameObject& panel = Panel(world, hub, index, std::move(name));
    AddImage(panel, "", Values::dimColor).raycastTarget = true;
    GameObject& card = Element(world, panel, 0, "Card", centre, {0.f, 0.f}, Values::cardSize);
    AddImage(card, "RoundedPanel", Values::panelColor);
    AddText(Element(world, card, 0, "Title", top, {0.f, -110.f}, {800.f, 120.f}), std::move(title),
            Values::counterFont);
    return {panel, card};
}

// The coin pill: its label as child 0, its coin icon as child 1.
GameObject& CoinCounter(World& world, GameObject& topBar, Text** label) {
    GameObject& counter = Element(world, topBar, HubCanvas::CoinCounter, "CoinCounter", {0.f, 0.5f},
                                  {Values::coinPillSize.x / 2 + 30.f, 0.f}, Values::coinPillSize);
    AddImage(counter, "Pill", Values::pillColor);
    Text& text = AddText(
        Element(world, counter, HubCanvas::CoinLabel, "Label", centre, {40.f, 0.f}, {200.f, 90.f}),
        "0", Values::counterFont * 0.8f);
    AddImage(Element(world, counter, HubCanvas::CoinIcon, "CoinIcon", {0.f, 0.5f}, {50.f, 0.f},
                     {76.f, 76.f}),
             "Coin", Color(1.f));
    if (label) *label = &text;
    return counter;
}

GameObject& TopBar(World& world, GameObject& panel, int index) {
    GameObject& bar = SceneTree::AddChild(world, panel, index, "TopBar");
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = {0.f, 1.f};
    rect.anchorMax = {1.f, 1.f};
    rect.pivot = {0.5f, 1.f};
    rect.sizeDelta = {0.f, Values::topBarHeight};
    return bar;
}

GameObject& UpgradeButton(World& world, GameObject& row, const UpgradeRow& upgrade) {
    const int index = upgrade.upgrade;
    const float x = (index - 1) * Values::upgradeButtonGap;
    GameObject& button =
        Element(world, row, index, upgrade.buttonName, centre, {x, 0.f}, Values::upgradeButtonSize);
    AddImage(button, "Button", Values::secondaryColor);
    AddButton(button, upgrade.operation);
    AddText(Element(world, button, HubCanvas::Price, "Price", centre, {30.f, -62.f}, {220.f, 70.f}),
            "", Values::labelFont + 4.f);
    AddText(Element(world, button, HubCanvas::LevelLabel, "LevelLabel", centre, {0.f, 75.f},
                    {280.f, 50.f}),
            "", Values::smallFont);
    AddImage(Element(world, button, HubCanvas::Icon, "Icon", centre, {0.f, 10.f}, {90.f, 90.f}),
             upgrade.icon, Color(1.f));
    AddImage(Element(world, button, HubCanvas::MoneyIcon, "MoneyIcon", centre, {-95.f, -62.f},
                     {54.f, 54.f}),
             "Coin", Color(1.f));
    GameObject& rewarded = Element(world, button, HubCanvas::RewardedIcon, "RewardedIcon", centre,
                                   {-95.f, -62.f}, {58.f, 58.f});
    AddImage(rewarded, "Ad", Values::advertColor);
    rewarded.SetActive(false);
    return button;
}

GameObject* ChildOf(GameObject& parent, int index) {
    Transform* found = parent.transform().GetChild(index);
    return found ? &found->gameObject() : nullptr;
}

GameObject* ChildOf(GameObject& parent, int index, int child) {
    Transform* button = parent.transform().GetChild(index);
    Transform* found = button ? button->GetChild(child) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

void AddUpgradePanel(World& world, GameObject& startPanel, ButtonHandler& hub) {
    GameObject& row = Element(world, startPanel, HubCanvas::UpgradePanel, "UpgradePanel", bottom,
                              {0.f, Values::upgradeRowY}, {1040.f, 240.f});
    auto& panel = row.AddComponent<UpgradePanelController>();
    panel.disabledColor = Values::disabledColor;
    for (const UpgradeRow& upgrade : upgradeTable) UpgradeButton(world, row, upgrade);
    panel.BallCountUpgradeButton = ChildOf(row, HubCanvas::BallCountButton);
    panel.BallDamageUpgradeButton = ChildOf(row, HubCanvas::BallDamageButton);
    panel.IncomeUpgradeButton = ChildOf(row, HubCanvas::IncomeButton);
    panel.BallCountMoneyIcon = ChildOf(row, HubCanvas::BallCountButton, HubCanvas::MoneyIcon);
    panel.BallCountRWIcon = ChildOf(row, HubCanvas::BallCountButton, HubCanvas::RewardedIcon);
    panel.BallDamageMoneyIcon = ChildOf(row, HubCanvas::BallDamageButton, HubCanvas::MoneyIcon);
    panel.BallDamageRWIcon = ChildOf(row, HubCanvas::BallDamageButton, HubCanvas::RewardedIcon);
    panel.IncomeMoneyIcon = ChildOf(row, HubCanvas::IncomeButton, HubCanvas::MoneyIcon);
    panel.IncomeRWIcon = ChildOf(row, HubCanvas::IncomeButton, HubCanvas::RewardedIcon);
    hub.upgradePanel = &row;
}

void AddStartPanel(World& world, GameObject& root, ButtonHandler& hub) {
    GameObject& panel = Panel(world, root, HubCanvas::StartPanel, "StartPanel");
    auto& controller = panel.AddComponent<StartPanelController>();
    controller.buttonHandler = &hub;
    GameObject& bar = TopBar(world, panel, HubCanvas::StartTopBar);
    controller.collectable = &CoinCounter(world, bar, nullptr);
    IconButton(world, bar, HubCanvas::CornerButton, "SettingsButton", {1.f, 0.5f}, {-90.f, 0.f},
               "Settings", OPERATION(ButtonHandler::OpenSettings));
    AddUpgradePanel(world, panel, hub);
    hub.startPanel = &panel;
    hub.startPanelController = &controller;
}

// The bar fills from the left; the level numbers sit at its two ends.
GameObject& AddLevelSlider(World& world, GameObject& panel) {
    GameObject& slider = Element(world, panel, HubCanvas::LevelSlider, "LevelSlider", top,
                                 {0.f, Values::sliderY}, Values::sliderSize);
    AddImage(slider, "Pill", Values::sliderBackColor);
    auto& controller = slider.AddComponent<LevelSliderController>();
    AddImage(Stretched(world, slider, 0, "Fill"), "Pill", Values::primaryColor).fillAmount = 0.f;
    GameObject& current =
        Element(world, slider, 1, "CurrentLevel", {0.f, 0.5f}, {-50.f, 0.f}, {90.f, 60.f});
    AddText(current, "", Values::labelFont);
    GameObject& next =
        Element(world, slider, 2, "NextLevel", {1.f, 0.5f}, {50.f, 0.f}, {90.f, 60.f});
    AddText(next, "", Values::labelFont);
    controller.currentLevelText = &current;
    controller.nextLevelText = &next;
    return slider;
}

// The combo carries its label itself; its child 0 is the coin shown beside a running combo.
void AddCombo(World& world, GameObject& panel, GamePlayPanelController& controller) {
    GameObject& combo = Element(world, panel, HubCanvas::Combo, "ComboText", top,
                                {0.f, Values::comboY}, {500.f, 140.f});
    controller.comboTextLabel = &AddText(combo, " ", Values::counterFont * 1.6f);
    controller.comboText = &combo;
    GameObject& coin =
        Element(world, combo, 0, "ComboCoin", {0.f, 0.5f}, {10.f, 0.f}, {80.f, 80.f});
    AddImage(coin, "Coin", Color(1.f));
    coin.SetActive(false);
}

void AddGamePlayPanel(World& world, GameObject& root, ButtonHandler& hub) {
    GameObject& panel = Panel(world, root, HubCanvas::GamePlayPanel, "GamePlayPanel");
    auto& controller = panel.AddComponent<GamePlayPanelController>();
    controller.buttonHandler = &hub;
    GameObject& bar = TopBar(world, panel, HubCanvas::GamePlayTopBar);
    controller.collectable = &CoinCounter(world, bar, &controller.collectableText);
    IconButton(world, bar, HubCanvas::CornerButton, "PauseButton", {1.f, 0.5f}, {-90.f, 0.f},
               "Pause", OPERATION(ButtonHandler::PauseGame));
    AddCombo(world, panel, controller);
    controller.levelSlider = &AddLevelSlider(world, panel);
    GameObject& retry = LabelledButton(world, panel, HubCanvas::RetryButton, "RetryButton", bottom,
                                       {0.f, 300.f}, Values::cardButtonSize, Values::secondaryColor,
                                       "RETRY", OPERATION(ButtonHandler::RestartGame));
    retry.SetActive(false);
    controller.retryButton = &retry;
    hub.gamePlayPanel = &panel;
    hub.gamePlayPanelController = &controller;
}

void AddPlayButton(World& world, GameObject& root, ButtonHandler& hub) {
    GameObject& button = LabelledButton(
        world, root, HubCanvas::PlayButton, "PlayButton", bottom, Values::playButtonPlace,
        Values::playButtonSize, Values::primaryColor, "PLAY", OPERATION(ButtonHandler::StartGame));
    button.transform().GetChild(0)->gameObject().GetComponent<Text>()->fontSize =
        Values::counterFont;
    button.SetActive(false);
    hub.playButton = &button;
}

GameObject& CardButton(World& world, GameObject& card, int index, std::string name, float y,
                       const Color& color, std::string label, const Operation& operation) {
    return LabelledButton(world, card, index, std::move(name), centre, {0.f, y},
                          Values::cardButtonSize, color, std::move(label), operation);
}

void AddPausePanel(World& world, GameObject& root, ButtonHandler& hub) {
    auto [panel, card] = ModalCard(world, root, HubCanvas::PausePanel, "PausePanel", "PAUSED");
    panel.AddComponent<PausePanelController>();
    CardButton(world, card, 1, "ResumeButton", 20.f, Values::primaryColor, "RESUME",
               OPERATION(ButtonHandler::ResumeGame));
    CardButton(world, card, 2, "SettingsButton", -170.f, Values::secondaryColor, "SETTINGS",
               OPERATION(ButtonHandler::OpenSettings));
    hub.pausePanel = &panel;
}

// The settings toggles show their state by the sprite of their icon, child 0.
GameObject& ToggleButton(World& world, GameObject& card, int index, std::string name, float x,
                         const Operation& operation) {
    GameObject& button =
        Element(world, card, index, std::move(name), centre, {x, 40.f}, {200.f, 200.f});
    AddImage(button, "Button", Values::secondaryColor);
    AddButton(button, operation);
    GameObject& icon = Element(world, button, 0, "Icon", centre, {0.f, 0.f}, {120.f, 120.f});
    AddImage(icon, "", Color(1.f));
    return icon;
}

void AddSettingsPanel(World& world, GameObject& root, ButtonHandler& hub) {
    auto [panel, card] =
        ModalCard(world, root, HubCanvas::SettingsPanel, "SettingsPanel", "SETTINGS");
    auto& settings = panel.AddComponent<SettingsPanelController>();
    settings.soundOnImage = "SoundOn";
    settings.soundOffImage = "SoundOff";
    settings.vibrationOnImage = "VibrationOn";
    settings.vibrationOffImage = "VibrationOff";
    settings.soundImageObject = &ToggleButton(world, card, 1, "SoundButton", -150.f,
                                              OPERATION(SettingsPanelController::soundToggle));
    settings.vibrationImageObject =
        &ToggleButton(world, card, 2, "VibrationButton", 150.f,
                      OPERATION(SettingsPanelController::vibrationToggle));
    CardButton(world, card, 3, "BackButton", -250.f, Values::primaryColor, "BACK",
               OPERATION(ButtonHandler::Back));
    hub.settingsPanel = &panel;
}

void AddLevelCompletedPanel(World& world, GameObject& root, ButtonHandler& hub) {
    auto [panel, card] =
        ModalCard(world, root, HubCanvas::LevelCompletedPanel, "LevelCompletedPanel", "Level");
    auto& controller = panel.AddComponent<LevelCompletedPanelController>();
    controller.levelText = card.transform().GetChild(0)->gameObject().GetComponent<Text>();
    AddText(Element(world, card, 1, "Subtitle", centre, {0.f, 90.f}, {800.f, 80.f}), "COMPLETED",
            Values::buttonFont);
    AddImage(Element(world, card, 2, "Trophy", centre, {0.f, -60.f}, {180.f, 180.f}), "Trophy",
             Values::coinColor);
    CardButton(world, card, 3, "NextButton", -260.f, Values::primaryColor, "NEXT LEVEL",
               OPERATION(ButtonHandler::LoadNextLevel));
    hub.levelCompletedPanel = &panel;
}

void AddGameOverPanel(World& world, GameObject& root, ButtonHandler& hub) {
    auto [panel, card] =
        ModalCard(world, root, HubCanvas::GameOverPanel, "GameOverPanel", "GAME OVER");
    CardButton(world, card, 1, "RestartButton", -200.f, Values::primaryColor, "RETRY",
               OPERATION(ButtonHandler::RestartGame));
    hub.gameOverPanel = &panel;
}

void AddNotEnoughMoney(World& world, GameObject& root, ButtonHandler& hub) {
    GameObject& flash = Element(world, root, HubCanvas::NotEnoughMoney, "NotEnoughMoney", centre,
                                {0.f, 250.f}, Values::notEnoughMoneySize);
    AddImage(flash, "Pill", Values::refusedColor);
    AddText(Stretched(world, flash, 0, "Label"), "NOT ENOUGH COINS", Values::buttonFont);
    flash.SetActive(false);
    hub.notEnoughMoneyObject = &flash;
}

GameObject& BuildFlyingCoin(World& world) {
    GameObject& coin = world.CreateObject("CollectableImage");
    coin.AddComponent<RectTransform>().sizeDelta = glm::vec2(Values::flyingCoinSize);
    AddImage(coin, "Coin", Color(1.f));
    return coin;
}

}  // namespace

ButtonHandler& HubCanvas::Build(World& world) {
    GameObject& root = world.CreateObject("ButtonHandler");
    root.AddComponent<Canvas>().sortingOrder = 1;
    auto& hub = root.AddComponent<ButtonHandler>();
    hub.showTapToStartAtEachLevel = true;
    hub.collectableImageTemplate = Prefab(BuildFlyingCoin);
    AddStartPanel(world, root, hub);
    AddGamePlayPanel(world, root, hub);
    AddPlayButton(world, root, hub);
    AddPausePanel(world, root, hub);
    AddSettingsPanel(world, root, hub);
    AddLevelCompletedPanel(world, root, hub);
    AddGameOverPanel(world, root, hub);
    AddNotEnoughMoney(world, root, hub);
    return hub;
}
