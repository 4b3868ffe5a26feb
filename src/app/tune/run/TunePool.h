#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tune/run/TuneWorker.h"

class TuneProgress;
class TuneResults;

// Plays a run's players on worker processes of this same program (`pyramid --tune-worker JOB`,
// started with an argument vector, never a shell), a number of them at once, and records what
// each reports into the results. Each worker streams its rows as its turns end, which is what the
// progress line counts; its samples are recorded once it has ended well.
class TunePool {
public:
    // A player that could not be played; the message is one line naming it.
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The program the workers run: this one, as the kernel knows it, so that a rebuild during a
    // run does not mix two builds' players.
    static constexpr const char* workerProgram = "/proc/self/exe";

    // A worker that writes no row for this long, in wall time, is frozen (stopped, or stuck where
    // the game's own bound on simulated time cannot see): far longer than any turn plays, even
    // on a slow machine under a sanitizer.
    static constexpr std::chrono::seconds defaultStallLimit{120};

    TunePool(TuneResults& results, TuneProgress& progress, int jobsAtOnce,
             std::chrono::milliseconds stallLimit = defaultStallLimit,
             std::string program = workerProgram);

    // Plays every job. Throws Failure, every worker stopped, as soon as one fails or stalls.
    void Play(const std::vector<TuneWorker::Job>& jobs);

private:
    struct Running;

    Running Start(const TuneWorker::Job& job) const;
    void Count(Running& running);
    void CheckAlive(const Running& running) const;
    void Finish(Running& running);

    TuneResults& results;
    TuneProgress& progress;
    const int jobsAtOnce;
    const std::chrono::milliseconds stallLimit;
    const std::string program;
};
