#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ReplayFile.h"

class Game;
class HeadlessFrontEnd;

// Plays a replay's inputs into a headless game: each goes in when the game has run as many steps
// as when it arrived, so the step after takes it in as the recorded one did. The game must have
// been made with the header's seed, remote values, settings and saved state.
class ReplayPlayer {
public:
    ReplayPlayer(Game& game, HeadlessFrontEnd& frontEnd, std::vector<ReplayInput> inputs);

    // Starts the game if needed and runs it until it has run that many steps.
    void PlayTo(std::int64_t step);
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
    std::vector<ReplayInput> inputs;
    std::size_t next = 0;
    bool astray = false;
};
