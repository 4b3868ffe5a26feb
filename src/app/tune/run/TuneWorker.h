#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/bot/AutoplayStyle.h"
#include "app/tune/report/TuneSample.h"

class Autoplay;
class Game;

// One simulated player of a tuning run: the bot in its style, on a fresh game whose saved state
// and analytics log stay in memory. A run gives each player a process of its own (`pyramid
// --tune-worker JOB`): the game keeps some state class-wide (the remote values, its single
// instances, the first-start flag), which one player must never hand on to the next.
class TuneWorker {
public:
    struct Job {
        std::string config;           // the configuration's name in the report
        nlohmann::json remoteValues;  // the configuration's file, as checked
        int seed = 1;                 // the player: its world's seed
        int turns = 1;
        AutoplayStyle style;

        bool operator==(const Job&) const = default;
    };

    // A job argument that is not one; the message is one line.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The job as the one argument of --tune-worker, and back; Parse throws Error.
    static std::string Text(const Job& job);
    static Job Parse(const std::string& text);

    // Plays the job and writes its samples to out as TuneCsv text, the header first, each row as
    // soon as its turn ends: turn 0 when the game first offers play, at 0 seconds, then one per
    // turn with the simulated seconds since. Returns the exit code: 0, or 1 when the game stopped
    // answering (why goes to err, one line).
    static int Run(const Job& job, std::ostream& out, std::ostream& err);

    // Where the player stands now.
    static TuneMetrics MetricsOf(const Game& game, const Autoplay& bot);
};
