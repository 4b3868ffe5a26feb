#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/AutoplayStyle.h"
#include "probe/BoardView.h"
#include "probe/Finger.h"
#include "probe/HubView.h"

class Game;
class Input;
struct Operation;

// A bot that plays like a patient player with one finger: presses play, waits for the turn to end,
// spends its coins as its style says (by default on the cheapest upgrade or coin lock it can pay
// for), takes offers, opens gift boxes through the bonus wheel and claims advert rewards if its
// style watches adverts (declining what no advert pays), and goes on to the next level when one is
// completed. It uses only the buttons and taps a player has, in fixed frames, so a long run shakes
// out what a person would meet over days of play.
class Autoplay {
public:
    // How long the bot waits for the game to answer before it calls the run stuck.
    static constexpr double patienceSeconds = 120.0;
    // A long run says how far it is every this many turns, in the log: a soak samples the
    // process's memory at each of these lines.
    static constexpr int progressInterval = 500;

    // Told of every advert the bot answers, by the answer's name, as a recording must be.
    using AdvertAnswered = std::function<void(std::string_view answer)>;

    Autoplay(Game& game, Input& input, AutoplayStyle style = {},
             AdvertAnswered advertAnswered = {});

    // Plays the turns and writes one JSON summary line. Returns the exit code: 0, or 1 when stuck.
    int Run(int turns, std::ostream& out);

    // Called when the bot first stands ready to play, before its first turn, and after each turn
    // once the game is ready for the next one (a completed level already left for the next).
    std::function<void()> turnEnded;

    int TurnsPlayed() const { return turnsPlayed; }
    int LevelsCompleted() const { return levelsCompleted; }
    long long FramesStepped() const { return frames; }

private:
    // What ends a run early, with the reason the summary gives.
    struct Stuck : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // One thing the coins can buy now: an upgrade or a lock.
    struct Purchase {
        long long price = 0;
        const UpgradeRow* upgrade = nullptr;  // or a lock
        std::optional<BoardView::Lock> lock;
    };

    void Play(int turns);
    void PlayTurn();
    void GoToNextLevel();
    // Claims the offer popup that the turn brought, if any, and declines it if no advert pays.
    void AnswerOffer();
    // Taps a closed gift box, if the board has one, and spins the wheel for it.
    void OpenGiftBox();
    void SpinTheWheel();
    void SpendCoins();
    std::vector<Purchase> AffordablePurchases() const;
    const Purchase* Choose(const std::vector<Purchase>& purchases) const;
    static long long BallCountPrice();
    void Buy(const Purchase& purchase);

    // Between turns, a bot that watches adverts claims what one pays for.
    void ClaimAdvertRewards();
    // The rewarded advert on screen, answered as the style says; true when it was watched to the
    // end. Nothing on screen, or an interstitial: false, and nothing done.
    bool AnswerRewardedAdvert();
    void WaitForAdvertToGo();
    // The click a finger on the button gives, as the driver's `press` does it.
    void Press(const Operation& operation);
    void FollowTutorial();
    void PressNow(const Operation& operation);
    // A tap could press a button bound to it now: no card covers it.
    bool Pressable(const Operation& operation) const;
    // The tap on the lock at that place, as it stands once no advert covers it.
    void TapLock(const BoardView::Lock& lock);
    // The finger's tap on that point of the world.
    void Tap(const std::optional<glm::vec3>& target, const std::string& what);
    void StepFrame();
    void WaitUntil(const std::function<bool()>& condition, const std::string& what);

    // Between turns, on the start panel: where the bot may buy and press play.
    static bool ReadyForTurn();
    static bool LevelCompletedShown();
    static bool TutorialShown();
    static bool OfferShown();
    int Coins() const;
    int Pref(const char* key) const;

    nlohmann::ordered_json Summary() const;
    void PrintSummary(std::ostream& out, const std::optional<std::string>& error) const;

    Game& game;
    Finger finger;
    const AutoplayStyle style;
    AdvertAnswered advertAnswered;
    int turnsPlayed = 0;
    int levelsCompleted = 0;
    int upgradesBought = 0;
    int locksBought = 0;
    int adsWatched = 0;
    int giftBoxesOpened = 0;
    long long frames = 0;
    std::chrono::steady_clock::time_point wallStart;
};
