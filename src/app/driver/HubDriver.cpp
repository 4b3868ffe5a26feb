#include "app/driver/HubDriver.h"

#include <string>
#include <utility>
#include <vector>

#include "app/driver/TestDriver.h"
#include "board/LockController.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "probe/HubView.h"
#include "progress/ButtonHandler.h"
#include "progress/UpgradePanelController.h"
#include "progress/UpgradeTable.h"

namespace {

bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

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

TestDriver::Reply Upgrades(const HubView& hub) {
    TestDriver::Reply upgrades = TestDriver::Reply::array();
    for (const HubView::Upgrade& upgrade : hub.Upgrades())
        upgrades.push_back({{"name", upgrade.row->name},
                            {"price", upgrade.priceText},
                            {"level", upgrade.levelText},
                            {"state", StateName(upgrade.state)}});
    return upgrades;
}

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

void AddHubState(TestDriver::Reply& state, const std::function<bool()>& screenCovered) {
    const HubView view;
    const ButtonHandler* hub = ButtonHandler::instance;
    if (!hub) return;
    TestDriver::Reply panels = TestDriver::Reply::object();
    for (std::string_view name : HubView::PanelNames())
        panels[std::string(name)] = view.PanelShown(name);
    state["panels"] = panels;
    state["playButton"] = view.PlayReachable(screenCovered());
    state["notEnoughMoney"] = view.notEnoughMoneyShown();
    state["combo"] = view.comboText();
    state["coins"] = view.coinsText();
    state["levelTitle"] = view.levelTitle();
    state["locks"] = Locks(*hub);
    state["upgrades"] = Upgrades(view);
}

// The `panel` condition knows the play button too: shown, whether or not a card covers it.
constexpr std::string_view playButtonName = "playButton";

// Checked against the hub of the scene loaded at each frame: a scene load brings a new hub.
std::function<bool()> PanelCondition(std::string_view name) {
    if (name == playButtonName) return [] { return HubView().playButtonShown(); };
    std::string known;
    for (std::string_view panel : HubView::PanelNames()) {
        if (name == panel) return [panel] { return HubView().PanelShown(panel); };
        known += (known.empty() ? "" : ", ") + std::string(panel);
    }
    known += ", " + std::string(playButtonName);
    throw TestDriver::Error("unknown panel \"" + std::string(name) + "\" (known: " + known + ")");
}

}  // namespace

void AddHubToDriver(TestDriver& driver, std::function<bool()> screenCovered) {
    driver.AddStateField(
        [screenCovered](TestDriver::Reply& state) { AddHubState(state, screenCovered); });
    driver.AddCondition("idle",
                        [screenCovered = std::move(screenCovered)](
                            std::string_view arguments) -> std::function<bool()> {
                            if (!arguments.empty())
                                throw TestDriver::Error("usage: until idle [within SECONDS]");
                            return [screenCovered] { return HubView().Idle(screenCovered()); };
                        });
    driver.AddCondition("panel", PanelCondition);
}
