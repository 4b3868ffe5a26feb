#include "probe/HubView.h"

#include <iterator>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "probe/Finger.h"
#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelTitleController.h"
#include "progress/StartPanelController.h"
#include "state/Upgrades.h"

namespace {

constexpr std::string_view panelNames[] = {
    "startPanel",      "gamePlayPanel",       "pausePanel",       "settingsPanel",
    "gameOverPanel",   "levelCompletedPanel", "upgradePanel",     "spinPanel",
    "spinRewardPanel", "popupPanel",          "leaderboardPanel", "leaderboardGameplayPanel",
    "tutorialPanel",
};

// The hub's fields in the order of the names above.
constexpr GameObject* ButtonHandler::*panelFields[] = {
    &ButtonHandler::startPanel,       &ButtonHandler::gamePlayPanel,
    &ButtonHandler::pausePanel,       &ButtonHandler::settingsPanel,
    &ButtonHandler::gameOverPanel,    &ButtonHandler::levelCompletedPanel,
    &ButtonHandler::upgradePanel,     &ButtonHandler::spinPanel,
    &ButtonHandler::spinRewardPanel,  &ButtonHandler::popupPanel,
    &ButtonHandler::leaderboardPanel, &ButtonHandler::leaderboardGameplayPanel,
    &ButtonHandler::tutorialPanel,
};
static_assert(std::size(panelNames) == std::size(panelFields));

bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

std::string TextOfChild(GameObject* object, int child) {
    Transform* label = object ? object->transform().GetChild(child) : nullptr;
    const Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

}  // namespace

HubView::HubView() : hub(ButtonHandler::instance) {}

std::span<const std::string_view> HubView::PanelNames() { return panelNames; }

bool HubView::PanelShown(std::string_view panel) const {
    if (!hub) return false;
    for (std::size_t i = 0; i < std::size(panelNames); ++i)
        if (panelNames[i] == panel) return Shown(hub->*panelFields[i]);
    return false;
}

bool HubView::playButtonShown() const { return hub && Shown(hub->playButton); }

bool HubView::notEnoughMoneyShown() const { return hub && Shown(hub->notEnoughMoneyObject); }

bool HubView::turnRunning() const {
    return hub && hub->gameController && hub->gameController->waitingForTurnEnd;
}

bool HubView::playCovered() const {
    return !hub || !Finger::CanPress(hub->world(), OPERATION(ButtonHandler::StartGame));
}

bool HubView::PlayReachable(bool screenCovered) const {
    return playButtonShown() && !screenCovered && !playCovered();
}

bool HubView::Idle(bool screenCovered) const {
    return PlayReachable(screenCovered) && !turnRunning();
}

bool HubView::ReadyForTurn() const {
    return playButtonShown() && PanelShown("startPanel") && !PanelShown("levelCompletedPanel") &&
           !turnRunning();
}

std::vector<HubView::Upgrade> HubView::Upgrades() const {
    std::vector<Upgrade> upgrades;
    const auto* panel = hub && hub->upgradePanel
                            ? hub->upgradePanel->GetComponent<UpgradePanelController>()
                            : nullptr;
    if (!panel) return upgrades;
    for (const UpgradeRow& row : upgradeTable) {
        GameObject* button = panel->ButtonOf(row.upgrade);
        upgrades.push_back({.row = &row,
                            .state = panel->StateOf(row.upgrade),
                            .price = panel->PriceNow(row.upgrade),
                            .priceText = TextOfChild(button, UpgradePanelController::PriceText),
                            .levelText = TextOfChild(button, UpgradePanelController::LevelText)});
    }
    return upgrades;
}

std::string HubView::coinsText() const {
    const GamePlayPanelController* inTurn = hub ? hub->gamePlayPanelController : nullptr;
    return inTurn && inTurn->collectableText ? inTurn->collectableText->text : "";
}

std::string HubView::comboText() const {
    const GamePlayPanelController* inTurn = hub ? hub->gamePlayPanelController : nullptr;
    return inTurn && inTurn->comboTextLabel ? inTurn->comboTextLabel->text : "";
}

std::string HubView::levelTitle() const {
    if (!hub) return "";
    const StartPanelController* between = hub->startPanelController;
    const GamePlayPanelController* inTurn = hub->gamePlayPanelController;
    for (GameObject* title :
         {between ? between->levelText : nullptr, inTurn ? inTurn->levelText : nullptr})
        if (Shown(title)) return TextOfChild(title, LevelTitleController::Label);
    return "";
}
