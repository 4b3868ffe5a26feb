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

class Collider;
class Game;
class Input;
class LockController;
struct Operation;
struct UpgradeRow;

// A bot that plays like a patient player with one finger: presses play, waits for the turn to end,
// takes every offer and opens every gift box through the bonus wheel (declining when no advert
// pays), spends its coins on the cheapest upgrade or coin lock it can pay for, and goes on to the
// next level when one is completed. It uses only the buttons and taps a player has, in fixed
// frames, so a long run shakes out what a person would meet over days of play.
class Autoplay {
public:
    // How long the bot waits for the game to answer before it calls the run stuck.
    static constexpr double patienceSeconds = 120.0;

    // Told of every advert the bot answers, by the answer's name, as a recording must be.
    using AdvertAnswered = std::function<void(std::string_view answer)>;

    Autoplay(Game& game, Input& input, AdvertAnswered advertAnswered = {});

    // Plays the turns and writes one JSON summary line. Returns the exit code: 0, or 1 when stuck.
    int Run(int turns, std::ostream& out);

private:
    // What ends a run early, with the reason the summary gives.
    struct Stuck : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // One thing the coins can buy now.
    struct Purchase {
        long long price = 0;
        const UpgradeRow* upgrade = nullptr;  // or a lock
        LockController* lock = nullptr;
    };

    void Play(int turns);
    void PlayTurn();
    void GoToNextLevel();
    // Claims the offer popup that the turn brought, if any, and declines it if no advert pays.
    void AnswerOffer();
    // Taps a closed gift box, if the board has one, and spins the wheel for it.
    void OpenGiftBox();
    void SpinTheWheel();
    // Answers the rewarded advert on show as watched to the end; false when none was on show.
    bool FinishRewardedAdvert();
    void SpendCoins();
    std::vector<Purchase> AffordablePurchases() const;
    void Buy(const Purchase& purchase);

    void WaitForAdvertToGo();
    // The click a finger on the button gives, as the driver's `press` does it.
    void Press(const Operation& operation);
    void FollowTutorial();
    void PressNow(const Operation& operation);
    void TapLock(LockController& lock);
    // Down on one frame, up on the next, at the pixel where the camera sees the middle of the
    // tap target.
    void Tap(const Collider& target, const std::string& what);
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
    Input& input;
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
