#pragma once

#include <glm/glm.hpp>

class ButtonHandler;
class GameObject;
class PreferenceStore;
class World;

// The coins of a turn, for the hub: counted on the combo label ball by ball, paid when the turn
// ends, and flown from the combo to the coin counter on real time. A bottom ball bursts up to half
// a second after it stopped keeping the turn open, so its coin may land after its turn was paid:
// it is then credited at once, at what that turn's coins were worth, and counted on the combo
// label while that turn's combo still shows. A coin of an earlier turn is credited at the income
// level without touching the running turn's combo.
class TurnCoins {
public:
    // Where the coins land: the coin icon of the in-turn panel, child 1 of its coin counter, which
    // is child 0 of the panel's top bar, child 0 of the panel.
    enum InTurnPanelChild { TopBar = 0 };
    enum TopBarChild { CoinCounter = 0 };
    enum CoinCounterChild { CoinIcon = 1 };

    // The hub's in-turn panel and its controller are there whenever a turn runs.
    explicit TurnCoins(ButtonHandler& hub) : hub(hub) {}

    // One more scoring ball of the running turn: the label shows the turn's coins so far, the
    // one-turn income bonus included.
    void CountBall();
    // One more scoring ball, of the given volley: counted on the running turn, or credited late.
    void CountBallOf(int volley);
    // Six coins fly from `from`; the turn's combo is paid at once, as its label shows it: the
    // income level plus the one-turn income bonus a ball. Unsaved: the hub saves the pay with the
    // cleared bonuses, before the play button is back.
    void PayOut(GameObject& from);
    // The combo's decoration: where the turn's coins fly from.
    GameObject& FlightStart() const;
    // Late coins credited since the last save reach the disk, in one transaction. A turn of many
    // balls bursts hundreds of late coins within half a second, so they are saved once a frame
    // rather than once a coin; a save that fails keeps its writes pending for the next.
    void SaveLateCoins();

private:
    static constexpr float comboPulseScale = 1.25f;
    static constexpr float comboPulseTime = 0.05f;
    static constexpr int flightCount = 6;
    static constexpr float flightScale = 0.3f;
    static constexpr float spread = 75.f;  // canvas pixels each way around the start
    static constexpr float spreadTime = 0.75f;
    static constexpr float arrivalTime = 0.25f;

    // What a ball of the running turn is worth: the income level and the one-turn bonus.
    long long CoinsPerBall() const;
    void CountOnComboLabel(long long coinsPerBall);
    void Fly(const glm::vec3& from);
    void Arrived();
    glm::vec3 CoinIconPosition() const;
    World& world() const;
    PreferenceStore& Prefs() const;

    ButtonHandler& hub;
    int paidVolley = 0;              // the last volley whose combo PayOut paid
    long long paidCoinsPerBall = 0;  // what a ball of that volley was worth
    bool lateCoinsUnsaved = false;
    int landed = 0;  // coins of the last payout in the counter so far: their sound climbs
};
