/*
 * Answers questions about the interface by reading the current ButtonHandler, which the
 * constructor fetches once and which may be null. Simple tests such as PanelShown, playButtonShown
 * and turnRunning are combined into PlayReachable, Idle and ReadyForTurn, so a change to one of
 * them reaches those too. Whether play is covered is asked of Finger, which checks for a pressable
 * button bound to startGame. The texts are taken from the labels themselves, and a missing hub
 * gives false, empty or, for playCovered, true.
 */
#include "probe/HubView.h"

#include <iterator>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "probe/Finger.h"
#include "probe/Widgets.h"
#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelTitleController.h"
#include "progress/StartPanelController.h"
#include "progress/UpgradePanelController.h"
#include "state/Upgrades.h"

namespace {

// Names and fields are paired by position: the name at index 3, settingsPanel, reads the field at
// index 3 of the next array. A new panel must go in at the same place in both.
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
// This catches an entry missing from one array, but not two entries in a different order.
static_assert(std::size(panelNames) == std::size(panelFields));

// The view's enumerators stand in the panel's order, so each reads as the other.
static_assert(static_cast<int>(UpgradePanelController::ButtonState::Coin) ==
                  static_cast<int>(HubView::UpgradeButton::Coin) &&
              static_cast<int>(UpgradePanelController::ButtonState::Spent) ==
                  static_cast<int>(HubView::UpgradeButton::Spent) &&
              static_cast<int>(UpgradePanelController::ButtonState::Free) ==
                  static_cast<int>(HubView::UpgradeButton::Free));

using Widgets::Shown;
using Widgets::TextOfChild;

}  // namespace

const Operation HubView::startGame = OPERATION(ButtonHandler::StartGame);
const Operation HubView::loadNextLevel = OPERATION(ButtonHandler::LoadNextLevel);
const Operation HubView::openSettings = OPERATION(ButtonHandler::OpenSettings);
const Operation HubView::tutorialFirstPartCompleted =
    OPERATION(ButtonHandler::TutorialFirstPartCompleted);
const Operation HubView::tutorialSecondPartCompleted =
    OPERATION(ButtonHandler::TutorialSecondPartCompleted);
const Operation HubView::closeLeaderboardGameplay =
    OPERATION(ButtonHandler::CloseLeaderboardGameplay);
const Operation HubView::closeLeaderboardPanel = OPERATION(ButtonHandler::CloseLeaderboardPanel);

HubView::HubView() : hub(ButtonHandler::instance) {}

std::span<const std::string_view> HubView::PanelNames() { return panelNames; }

// The name is matched exactly, case included, and the member pointer at the same index then picks
// the panel out of the hub.
bool HubView::PanelShown(std::string_view panel) const {
    if (!hub) return false;
    for (std::size_t i = 0; i < std::size(panelNames); ++i)
        if (panelNames[i] == panel) return Shown(hub->*panelFields[i]);
    return false;
}

bool HubView::playButtonShown() const { return hub && Shown(hub->playButton); }

bool HubView::notEnoughMoneyShown() const { return hub && Shown(hub->notEnoughMoneyObject); }

// False also when there is no hub or no game controller, so on its own it does not prove that a
// board is ready.
bool HubView::turnRunning() const {
    return hub && hub->gameController && hub->gameController->waitingForTurnEnd;
}

// A missing hub counts as covered, so that nothing treats play as reachable. The test looks for
// any pressable button bound to startGame, not for playButton itself, which is why PlayReachable
// also asks whether that one is shown.
bool HubView::playCovered() const { return !hub || !Finger::CanPress(hub->world(), startGame); }

bool HubView::PlayReachable(bool screenCovered) const {
    return playButtonShown() && !screenCovered && !playCovered();
}

// While a turn runs this is false even if play could be tapped, which is the one difference from
// PlayReachable.
bool HubView::Idle(bool screenCovered) const {
    return PlayReachable(screenCovered) && !turnRunning();
}

// Neither playCovered nor an outside screen is asked about here, so this can be true while Idle is
// false, for instance with a card lying over play.
bool HubView::ReadyForTurn() const {
    return playButtonShown() && PanelShown("startPanel") && !PanelShown("levelCompletedPanel") &&
           !turnRunning();
}

Operation HubView::OperationOf(::Upgrade upgrade) {
    return UpgradePanelController::OperationOf(upgrade);
}

const char* HubView::NameOf(UpgradeButton state) {
    switch (state) {
        case UpgradeButton::Coin:
            return "Coin";
        case UpgradeButton::Spent:
            return "Spent";
        case UpgradeButton::Free:
            return "Free";
    }
    // Reached only by a value that is none of the three states.
    return "?";
}

std::vector<HubView::Upgrade> HubView::Upgrades() const {
    std::vector<Upgrade> upgrades;
    const auto* panel = hub && hub->upgradePanel
                            ? hub->upgradePanel->GetComponent<UpgradePanelController>()
                            : nullptr;
    // No hub, no upgrade panel and a panel object without its controller all end here with an
    // empty list.
    if (!panel) return upgrades;
    for (const UpgradeRow& row : upgradeTable) {
        GameObject* button = panel->ButtonOf(row.upgrade);
        // The entry points at the table's own row and does not copy it. State and price come from
        // the panel's logic and the texts from the button's children, so a label that lags behind
        // shows up as a difference. The state's cast relies on the enum checks near the top.
        upgrades.push_back({.row = &row,
                            .operation = OperationOf(row.upgrade),
                            .state = static_cast<UpgradeButton>(panel->StateOf(row.upgrade)),
                            .price = panel->PriceNow(row.upgrade),
                            .priceText = TextOfChild(button, UpgradePanelController::PriceText),
                            .levelText = TextOfChild(button, UpgradePanelController::LevelText)});
    }
    return upgrades;
}

std::string HubView::coinsText() const {
    const GamePlayPanelController* inTurn = hub ? hub->gamePlayPanelController : nullptr;
    // A missing controller or label gives an empty string, the same result as a label with no text
    // in it.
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
    // The start panel's title is tried first, so it wins if both are shown. A missing panel puts a
    // null in the list, and Shown is asked before the child's text is read.
    for (GameObject* title :
         {between ? between->levelText : nullptr, inTurn ? inTurn->levelText : nullptr})
        if (Shown(title)) return TextOfChild(title, LevelTitleController::Label);
    return "";
}
