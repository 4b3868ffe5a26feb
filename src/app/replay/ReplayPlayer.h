#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/replay/ReplayFile.h"

class Game;
class HeadlessFrontEnd;

// Plays a replay's inputs into a headless game: each goes in when the game has run as many steps
// as when it arrived, so the step after takes it in as the recorded one did. The game must have
// been made with the header's seed, remote values, settings and saved state.
class ReplayPlayer {
public:
    // The inputs are read as the game reaches them.
    ReplayPlayer(Game& game, HeadlessFrontEnd& frontEnd, ReplayInputs& inputs);

    // Starts the game if needed and runs it until it has run that many steps, or until goOn,
    // asked before every step, answers false.
    void PlayTo(std::int64_t step, const std::function<bool()>& goOn = nullptr);
    // Feeds what arrived after the last step run: what the session did before it ended there.
    void FeedArrived();

    // A press that finds nothing to press means the game has gone its own way: the replay plays
    // on, but says so, once, with the step.
    bool wentAstray() const { return astray; }

private:
    void Feed(std::int64_t stepsRun);
    void Apply(const ReplayInput& input);
    void Press(const ReplayInput& input);
    void Answer(const ReplayInput& input);
    void Astray(const ReplayInput& input, const std::string& what);

    Game& game;
    HeadlessFrontEnd& frontEnd;
    ReplayInputs& inputs;
    std::optional<ReplayInput> next;  // read, and waiting for its step
    bool astray = false;
};
