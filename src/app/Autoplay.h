#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class Game;
class Input;
class LockController;
struct Operation;
struct UpgradeRow;

// A bot that plays like a patient player with one finger: presses play, waits for the turn to end,
// spends its coins on the cheapest upgrade or coin lock it can pay for, and goes on to the next
// level when one is completed. It uses only the buttons and taps a player has, in fixed frames, so
// a long run shakes out what a person would meet over days of play.
class Autoplay {
public:
    // How long the bot waits for the game to answer before it calls the run stuck.
    static constexpr double patienceSeconds = 120.0;
    // A long run says how far it is every this many turns, in the log: a soak samples the
    // process's memory at each of these lines.
    static constexpr int progressInterval = 500;

    Autoplay(Game& game, Input& input);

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
    void SpendCoins();
    std::vector<Purchase> AffordablePurchases() const;
    void Buy(const Purchase& purchase);

    void WaitForAdvertToGo();
    // The click a finger on the button gives, as the driver's `press` does it.
    void Press(const Operation& operation);
    void TapLock(LockController& lock);
    void StepFrame();
    void WaitUntil(const std::function<bool()>& condition, const std::string& what);

    // Between turns, on the start panel: where the bot may buy and press play.
    static bool ReadyForTurn();
    static bool LevelCompletedShown();
    int Coins() const;
    int Pref(const char* key) const;

    nlohmann::ordered_json Summary() const;
    void PrintSummary(std::ostream& out, const std::optional<std::string>& error) const;

    Game& game;
    Input& input;
    int turnsPlayed = 0;
    int levelsCompleted = 0;
    int upgradesBought = 0;
    int locksBought = 0;
    long long frames = 0;
    std::chrono::steady_clock::time_point wallStart;
};
