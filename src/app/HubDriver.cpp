/*
 * Shows a script what the hub's panels, play button, locks and upgrades look like, and lets it
 * wait for them. AddHubToDriver registers one state field and the idle and panel conditions. Each
 * evaluation starts from ButtonHandler::instance, so it follows scene loads. The state's
 * playButton value and the idle condition share PlayReachable and therefore agree on when PLAY can
 * be tapped. Without a hub the state gains no fields and both conditions are false.
 */
#include "app/HubDriver.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/TestDriver.h"
#include "board/LockController.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Operation.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelTitleController.h"
#include "progress/StartPanelController.h"
#include "progress/UpgradePanelController.h"
#include "progress/UpgradeTable.h"

namespace {

// The hub's panel fields, by the names the driver's `panel` condition and `state.panels` use.
constexpr std::pair<const char*, GameObject * ButtonHandler::*> panelFields[] = {
    {"startPanel", &ButtonHandler::startPanel},
    {"gamePlayPanel", &ButtonHandler::gamePlayPanel},
    {"pausePanel", &ButtonHandler::pausePanel},
    {"settingsPanel", &ButtonHandler::settingsPanel},
    {"gameOverPanel", &ButtonHandler::gameOverPanel},
    {"levelCompletedPanel", &ButtonHandler::levelCompletedPanel},
    {"upgradePanel", &ButtonHandler::upgradePanel},
    {"spinPanel", &ButtonHandler::spinPanel},
    {"spinRewardPanel", &ButtonHandler::spinRewardPanel},
    {"popupPanel", &ButtonHandler::popupPanel},
    {"leaderboardPanel", &ButtonHandler::leaderboardPanel},
    {"leaderboardGameplayPanel", &ButtonHandler::leaderboardGameplayPanel},
    {"tutorialPanel", &ButtonHandler::tutorialPanel},
};

// Active in the hierarchy, so a panel that is on under an inactive parent counts as not shown.
// Null counts as not shown too.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// A null object, a missing child and a child without a Text all give an empty string, so a reply
// never fails on an incomplete panel.
std::string TextOfChild(GameObject* object, int child) {
    Transform* label = object ? object->transform().GetChild(child) : nullptr;
    const Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

const char* StateName(UpgradePanelController::ButtonState state) {
    switch (state) {
        case UpgradePanelController::ButtonState::Coin:
            return "Coin";
        case UpgradePanelController::ButtonState::Spent:
            return "Spent";
        case UpgradePanelController::ButtonState::Free:
            return "Free";
    }
    return "?";
}

// Entries follow the order of upgradeTable, not that of the buttons on the panel. Price and level
// are the label texts as the player would read them, not the numbers behind them.
TestDriver::Reply Upgrades(const ButtonHandler& hub) {
    TestDriver::Reply upgrades = TestDriver::Reply::array();
    auto* panel =
        hub.upgradePanel ? hub.upgradePanel->GetComponent<UpgradePanelController>() : nullptr;
    // Without an upgrade panel or its controller the list is empty rather than absent, so a script
    // can always iterate it.
    if (!panel) return upgrades;
    for (const UpgradeRow& upgrade : upgradeTable) {
        GameObject* button = panel->ButtonOf(upgrade.upgrade);
        upgrades.push_back({{"name", upgrade.name},
                            {"price", TextOfChild(button, UpgradePanelController::PriceText)},
                            {"level", TextOfChild(button, UpgradePanelController::LevelText)},
                            {"state", StateName(panel->StateOf(upgrade.upgrade))}});
    }
    return upgrades;
}

// The title of whichever panel shows one, empty while none does.
std::string LevelTitle(const ButtonHandler& hub) {
    const StartPanelController* between = hub.startPanelController;
    const GamePlayPanelController* inTurn = hub.gamePlayPanelController;
    // The start panel's title is tried first, so it wins if both are shown. A shown title whose
    // label has no Text ends the search with an empty string.
    for (GameObject* title :
         {between ? between->levelText : nullptr, inTurn ? inTurn->levelText : nullptr})
        if (Shown(title)) return TextOfChild(title, LevelTitleController::Label);
    return "";
}

// Flattens two levels, groups under the root and locks under each group, into one array. The
// grouping is lost, so a script should find a lock by its row and index, not by its place in the
// array. Children without a LockController are skipped.
TestDriver::Reply Locks(const ButtonHandler& hub) {
    TestDriver::Reply locks = TestDriver::Reply::array();
    const Transform* root = hub.gameController ? hub.gameController->locks : nullptr;
    if (!root) return locks;
    for (const Transform* group : root->Children()) {
        for (const Transform* lockObject : group->Children()) {
            const auto* lock = lockObject->gameObject().GetComponent<LockController>();
            if (!lock) continue;
            locks.push_back({{"row", lock->row},
                             {"index", lock->index},
                             {"shown", Shown(&lockObject->gameObject())},
                             {"buyable", lock->buyable()},
                             {"price", lock->price()},
                             {"priceText", lock->costText ? lock->costText->text : ""},
                             {"unlockType",
                              lock->unlockType == LockController::UnlockType::Ad ? "Ad" : "Coin"}});
        }
    }
    return locks;
}

// A tap on PLAY would reach it: the button is shown, and no card of the game or advert lies over
// it (the layout's own test of what a tap can press), nor the screen the caller knows of.
bool PlayReachable(const ButtonHandler& hub, const std::function<bool()>& screenCovered) {
    // The cheap test comes first: screenCovered is asked only while the play button is shown.
    if (!Shown(hub.playButton) || screenCovered()) return false;
    const Input* input = Input::Of(hub.world());
    // The lookup is by operation name, so any reachable button bound to StartGame makes this true,
    // not only hub.playButton. A world without an Input has no reachable button.
    return input && !EventSystem::ButtonsFor(hub.world(), input->screen(),
                                             OPERATION(ButtonHandler::StartGame).name)
                         .empty();
}

void AddHubState(TestDriver::Reply& state, const std::function<bool()>& screenCovered) {
    const ButtonHandler* hub = ButtonHandler::instance;
    // Leaves the keys out altogether, so a script must expect panels, locks and the rest to be
    // missing while no hub exists.
    if (!hub) return;
    TestDriver::Reply panels = TestDriver::Reply::object();
    // The member pointers let one table serve both this object and the panel condition: a row
    // added to panelFields appears in both.
    for (const auto& [name, member] : panelFields) panels[name] = Shown(hub->*member);
    state["panels"] = panels;
    state["playButton"] = PlayReachable(*hub, screenCovered);
    state["notEnoughMoney"] = Shown(hub->notEnoughMoneyObject);
    const GamePlayPanelController* inTurn = hub->gamePlayPanelController;
    state["combo"] = inTurn && inTurn->comboTextLabel ? inTurn->comboTextLabel->text : "";
    state["coins"] = inTurn && inTurn->collectableText ? inTurn->collectableText->text : "";
    state["levelTitle"] = LevelTitle(*hub);
    state["locks"] = Locks(*hub);
    state["upgrades"] = Upgrades(*hub);
}

// A tap on PLAY would start a turn: the moment a player can play again.
bool Idle(const std::function<bool()>& screenCovered) {
    const ButtonHandler* hub = ButtonHandler::instance;
    if (!hub || !PlayReachable(*hub, screenCovered)) return false;
    // A reachable button is not enough: while waitingForTurnEnd is true the hub is not idle, even
    // with PLAY in view. A hub without a game controller has no turn to wait for and counts as
    // idle.
    return !hub->gameController || !hub->gameController->waitingForTurnEnd;
}

// The `panel` condition knows the play button too: shown, whether or not a card covers it.
constexpr std::pair<const char*, GameObject * ButtonHandler::*> playButtonField{
    "playButton", &ButtonHandler::playButton};

// Checked against the hub of the scene loaded at each frame: a scene load brings a new hub.
std::function<bool()> PanelCondition(std::string_view name) {
    std::string known;
    // A copy, so that playButton can be added for the condition without also appearing in
    // state.panels, where the loop would report it as a panel.
    std::vector<std::pair<const char*, GameObject * ButtonHandler::*>> fields(
        std::begin(panelFields), std::end(panelFields));
    fields.push_back(playButtonField);
    for (const auto& [field, member] : fields) {
        // The name is resolved once, here. The returned function keeps only the member pointer, so
        // it does not depend on the text behind name and a misspelt panel fails at once instead of
        // waiting in vain.
        if (name == field)
            return [member = member] {  // a binding, copied by name for clang 14
                const ButtonHandler* hub = ButtonHandler::instance;
                return hub && Shown(hub->*member);
            };
        // Grows as names fail to match, so it is complete exactly when the throw below is reached:
        // "shop" gets the full list, from startPanel to playButton.
        known += (known.empty() ? "" : ", ") + std::string(field);
    }
    throw TestDriver::Error("unknown panel \"" + std::string(name) + "\" (known: " + known + ")");
}

}  // namespace

// screenCovered must hold a callable: calling an empty std::function throws. It is kept by the
// driver's callbacks, so whatever it captures has to live as long as they are used.
void AddHubToDriver(TestDriver& driver, std::function<bool()> screenCovered) {
    // Takes its own copy of screenCovered first; the registration of idle below moves the original
    // away, so the two must stay in this order.
    driver.AddStateField(
        [screenCovered](TestDriver::Reply& state) { AddHubState(state, screenCovered); });
    driver.AddCondition("idle",
                        [screenCovered = std::move(screenCovered)](
                            std::string_view arguments) -> std::function<bool()> {
                            // The condition itself takes no words, so any text that reaches it is
                            // refused with the usage.
                            if (!arguments.empty())
                                throw TestDriver::Error("usage: until idle [within SECONDS]");
                            // Copies screenCovered again, so a condition being waited on does not
                            // lean on the registered factory.
                            return [screenCovered] { return Idle(screenCovered); };
                        });
    driver.AddCondition("panel", PanelCondition);
}
