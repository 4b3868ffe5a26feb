#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <utility>

class AudioSource;
class GameObject;
class PreferenceStore;
class Prefab;
class Text;
class Transform;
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

    // What the coins show on, as the hub has it at each call: the in-turn panel with its combo
    // (there whenever a turn runs), where the coins fly and what rings as they land.
    struct Screens {
        World* world = nullptr;
        GameObject* inTurnPanel = nullptr;  // the coins land on its coin icon
        Text* comboLabel = nullptr;
        GameObject* comboDecoration = nullptr;  // shown while the combo runs; the coins fly from it
        int* comboCount = nullptr;              // the in-turn panel's scoring balls of the turn
        Transform* flightLayer = nullptr;       // under the cards, so no coin crosses their text
        const Prefab* coinTemplate = nullptr;   // one flying coin
        AudioSource* countSound = nullptr;      // a coin lands in the counter; none: silent
    };

    // coinLanded: after each coin of a payout lands in the counter, its sound played.
    explicit TurnCoins(std::function<void()> coinLanded) : coinLanded(std::move(coinLanded)) {}
    TurnCoins(const TurnCoins&) = delete;
    TurnCoins& operator=(const TurnCoins&) = delete;

    // One more scoring ball of the running turn: the label shows the turn's coins so far, the
    // one-turn income bonus included.
    void CountBall(const Screens& screens);
    // One more scoring ball, of the given volley while runningVolley runs: counted on the running
    // turn, or credited late. True when it was credited: the coin counters show a new balance.
    bool CountBallOf(int volley, int runningVolley, const Screens& screens);
    // Six coins fly from `from`; the combo of `volley` is paid at once, as its label shows it: the
    // income level plus the one-turn income bonus a ball. Unsaved: the hub saves the pay with the
    // cleared bonuses, before the play button is back.
    void PayOut(GameObject& from, int volley, const Screens& screens);
    // Late coins credited since the last save reach the disk, in one transaction. A turn of many
    // balls bursts hundreds of late coins within half a second, so they are saved once a frame
    // rather than once a coin; a save that fails keeps its writes pending for the next.
    void SaveLateCoins(PreferenceStore& prefs);

private:
    static constexpr float comboPulseScale = 1.25f;
    static constexpr float comboPulseTime = 0.05f;
    static constexpr int flightCount = 6;
    static constexpr float flightScale = 0.3f;
    static constexpr float spread = 75.f;  // canvas pixels each way around the start
    static constexpr float spreadTime = 0.75f;
    static constexpr float arrivalTime = 0.25f;

    // What a ball of the running turn is worth: the income level and the one-turn bonus.
    static long long CoinsPerBall(const PreferenceStore& prefs);
    void CountOnComboLabel(long long coinsPerBall, const Screens& screens);
    void Fly(const glm::vec3& from, const Screens& screens);
    void Arrived(AudioSource* countSound);
    static glm::vec3 CoinIconPosition(const GameObject& inTurnPanel);
    static PreferenceStore& Prefs(const Screens& screens);

    std::function<void()> coinLanded;
    int paidVolley = 0;              // the last volley whose combo PayOut paid
    long long paidCoinsPerBall = 0;  // what a ball of that volley was worth
    bool lateCoinsUnsaved = false;
    int landed = 0;  // coins of the last payout in the counter so far: their sound climbs
};
