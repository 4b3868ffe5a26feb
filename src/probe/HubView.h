#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Operation.h"
#include "state/Upgrades.h"

class ButtonHandler;

// What a player sees of the hub of the scene loaded now: its panels, the play button, whether a
// turn runs, the upgrades as their buttons show them. Read-only: the tools act through a Finger.
// A scene load brings a new hub, so a view is taken afresh each time it is read.
class HubView {
public:
    // What a press on an upgrade's button does now.
    enum class UpgradeButton { Coin, Spent, Free };
    // One upgrade as its button stands: the price is the panel's own, the texts are the labels.
    struct Upgrade {
        const UpgradeRow* row = nullptr;  // its facts
        Operation operation;              // what its button runs
        UpgradeButton state = UpgradeButton::Spent;
        long long price = 0;
        std::string priceText;
        std::string levelText;
    };

    // The hub's buttons that the tools press, bound as the game binds them.
    static const Operation startGame;
    static const Operation loadNextLevel;
    static const Operation openSettings;
    static const Operation tutorialFirstPartCompleted;
    static const Operation tutorialSecondPartCompleted;
    static const Operation closeLeaderboardGameplay;
    static const Operation closeLeaderboardPanel;

    HubView();

    bool loaded() const { return hub != nullptr; }
    // The hub's panels by the names the driver's `panel` condition and `state.panels` use.
    static std::span<const std::string_view> PanelNames();
    // False for a name that is no panel, and while no hub is loaded.
    bool PanelShown(std::string_view panel) const;
    bool playButtonShown() const;
    bool notEnoughMoneyShown() const;
    // The balls of a turn are still in play: its pay is not in yet.
    bool turnRunning() const;
    // A card of the game or an advert lies over the play button: a tap would not reach it.
    bool playCovered() const;

    // A tap on PLAY would reach it: shown, and neither covered nor under a screen of an outside
    // service that the game does not see.
    bool PlayReachable(bool screenCovered) const;

    // Two different questions, each with one answer:
    // A tap on PLAY would start a turn now, unless a screen of an outside service that the game
    // does not see lies over it (the driver's `idle`).
    bool Idle(bool screenCovered) const;
    // The player stands on the start panel between turns, where coins are spent and play pressed
    // (the bot's wait): a completed level must be left first, and a card over play does not count,
    // as the bot answers cards itself.
    bool ReadyForTurn() const;

    // What the button of that upgrade runs, whether or not a panel shows it.
    static Operation OperationOf(::Upgrade upgrade);
    static const char* NameOf(UpgradeButton state);
    // Empty while the hub has no upgrade panel.
    std::vector<Upgrade> Upgrades() const;
    // The labels of the turn's panel: the coin balance and the combo.
    std::string coinsText() const;
    std::string comboText() const;
    // The title of whichever panel shows one, empty while none does.
    std::string levelTitle() const;

private:
    const ButtonHandler* hub;
};
