/*
 * Reports the hub as driver state and gives the driver two conditions to wait on, "idle" and
 * "panel". Views of the hub and board are made afresh whenever state is read or a condition is
 * polled, so nothing is kept across a scene load. The caller supplies the test for a covered
 * screen, which both the play button's state and "idle" ask anew each time.
 */
#include "app/driver/HubDriver.h"

#include <string>
#include <utility>
#include <vector>

#include "app/driver/TestDriver.h"
#include "probe/BoardView.h"
#include "probe/HubView.h"
#include "state/Upgrades.h"

namespace {

TestDriver::Reply Upgrades(const HubView& hub) {
    TestDriver::Reply upgrades = TestDriver::Reply::array();
    for (const HubView::Upgrade& upgrade : hub.Upgrades())
        upgrades.push_back({{"name", upgrade.row->name},
                            {"price", upgrade.priceText},
                            {"level", upgrade.levelText},
                            {"state", HubView::NameOf(upgrade.state)}});
    return upgrades;
}

TestDriver::Reply Locks(const BoardView& board) {
    TestDriver::Reply locks = TestDriver::Reply::array();
    for (const BoardView::Lock& lock : board.Locks())
        locks.push_back({{"row", lock.row},
                         {"index", lock.index},
                         {"shown", lock.shown},
                         {"buyable", lock.buyable},
                         {"price", lock.price},
                         {"priceText", lock.priceText},
                         {"unlockType", BoardView::NameOf(lock.unlockType)}});
    return locks;
}

void AddHubState(TestDriver::Reply& state, const std::function<bool()>& screenCovered) {
    const HubView view;
    // Without a hub none of its keys are added, not even as null, so their absence tells a script
    // that no hub is loaded.
    if (!view.loaded()) return;
    TestDriver::Reply panels = TestDriver::Reply::object();
    for (std::string_view name : HubView::PanelNames())
        panels[std::string(name)] = view.PanelShown(name);
    state["panels"] = panels;
    state["playButton"] = view.PlayReachable(screenCovered());
    state["notEnoughMoney"] = view.notEnoughMoneyShown();
    state["combo"] = view.comboText();
    state["coins"] = view.coinsText();
    state["levelTitle"] = view.levelTitle();
    state["locks"] = Locks(BoardView());
    state["upgrades"] = Upgrades(view);
}

// The `panel` condition knows the play button too: shown, whether or not a card covers it.
constexpr std::string_view playButtonName = "playButton";

// Checked against the hub of the scene loaded at each frame: a scene load brings a new hub.
std::function<bool()> PanelCondition(std::string_view name) {
    // The name is checked once, when the condition is made, so a misspelt panel fails at once
    // instead of waiting for something that can't happen.
    if (name == playButtonName) return [] { return HubView().playButtonShown(); };
    std::string known;
    for (std::string_view panel : HubView::PanelNames()) {
        // Captures the list's own entry rather than `name`, which only borrows the caller's text
        // while the condition is polled later. The listed names must therefore outlive the
        // condition.
        if (name == panel) return [panel] { return HubView().PanelShown(panel); };
        known += (known.empty() ? "" : ", ") + std::string(panel);
    }
    known += ", " + std::string(playButtonName);
    throw TestDriver::Error("unknown panel \"" + std::string(name) + "\" (known: " + known + ")");
}

}  // namespace

void AddHubToDriver(TestDriver& driver, std::function<bool()> screenCovered) {
    // This lambda takes a copy of the test, and the "idle" condition below moves the original;
    // swapping the two registrations would leave the state field with a moved-from function.
    driver.AddStateField(
        [screenCovered](TestDriver::Reply& state) { AddHubState(state, screenCovered); });
    driver.AddCondition("idle",
                        [screenCovered = std::move(screenCovered)](
                            std::string_view arguments) -> std::function<bool()> {
                            if (!arguments.empty())
                                throw TestDriver::Error("usage: until idle [within SECONDS]");
                            // Copied again for each wait, so a condition handed out doesn't depend
                            // on the factory that made it.
                            return [screenCovered] { return HubView().Idle(screenCovered()); };
                        });
    driver.AddCondition("panel", PanelCondition);
}
