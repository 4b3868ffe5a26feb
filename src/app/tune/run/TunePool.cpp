/*
 * Runs a queue of jobs on child processes and keeps up to jobsAtOnce of them going. Each pass of
 * Play fills the free slots, waits a short while for output, then reads every child and counts the
 * new lines, which feed the progress line and reset that worker's stall clock. Once a child's
 * output ends, Finish checks its exit and line count and only then parses the whole output into
 * the shared results. The list of running workers owns the processes, so a Failure thrown anywhere
 * in the loop destroys them as it leaves Play.
 */
#include "app/tune/run/TunePool.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>

#include "app/tune/report/TuneCsv.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/run/TuneProgress.h"
#include "platform/os/ChildProcess.h"

namespace {

// Often enough that the progress line moves while every worker is busy.
constexpr int pollMilliseconds = 100;

std::string PlayerName(const TuneWorker::Job& job) {
    return "player " + std::to_string(job.seed) + " (" + job.style.Name() + ") under " + job.config;
}

// The last line the worker wrote as the game ("pyramid: ..."), which says what went wrong; empty
// when there is none (a crash writes other lines).
std::string WorkerMessage(const std::string& errorTail) {
    constexpr std::string_view prefix = "pyramid: ";
    std::string message;
    std::size_t start = 0;
    while (start < errorTail.size()) {
        // The last line may lack its line break: find then gives npos, which is cut to the size,
        // and start lands one past the end and stops the loop.
        const std::size_t end = std::min(errorTail.find('\n', start), errorTail.size());
        const std::string_view line(errorTail.data() + start, end - start);
        // Each match replaces the one before, so the last one is returned.
        if (line.substr(0, prefix.size()) == prefix) message = line.substr(prefix.size());
        start = end + 1;
    }
    return message;
}

}  // namespace

struct TunePool::Running {
    TuneWorker::Job job;
    std::unique_ptr<ChildProcess> child;
    std::size_t counted = 0;  // bytes of output whose lines were counted
    long long lines = 0;      // the header and turn 0 are no turn played
    // Starts with the worker itself, so one that never writes a line is measured too.
    std::chrono::steady_clock::time_point lastLine = std::chrono::steady_clock::now();
};

// At least one job at once: with zero, Play would start nothing and its waiting queue would never
// empty.
TunePool::TunePool(TuneResults& results, TuneProgress& progress, int jobsAtOnce,
                   std::chrono::milliseconds stallLimit, std::string program)
    : results(results),
      progress(progress),
      jobsAtOnce(std::max(jobsAtOnce, 1)),
      stallLimit(stallLimit),
      program(std::move(program)) {}

void TunePool::Play(const std::vector<TuneWorker::Job>& jobs) {
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    std::deque<TuneWorker::Job> waiting(jobs.begin(), jobs.end());
    std::vector<Running> running;
    while (!waiting.empty() || !running.empty()) {
        while (static_cast<int>(running.size()) < jobsAtOnce && !waiting.empty()) {
            running.push_back(Start(waiting.front()));
            waiting.pop_front();
        }
        // Built anew on each pass, since starting and erasing workers changes the set.
        std::vector<ChildProcess*> children;
        for (const Running& r : running) children.push_back(r.child.get());
        ChildProcess::WaitForAny(children, pollMilliseconds);
        for (auto r = running.begin(); r != running.end();) {
            // Count follows Read even when the output has ended, so that the last rows are in the
            // total Finish checks. It also comes before CheckAlive, so rows that have just arrived
            // reset the stall clock first.
            const bool open = r->child->Read();
            Count(*r);
            if (open) {
                CheckAlive(*r);
                ++r;
                continue;
            }
            Finish(*r);
            r = running.erase(r);
        }
        progress.Show(elapsed());
    }
    progress.Finish(elapsed());
}

TunePool::Running TunePool::Start(const TuneWorker::Job& job) const {
    std::string error;
    std::unique_ptr<ChildProcess> child =
        ChildProcess::Start(program, {"pyramid", "--tune-worker", TuneWorker::Text(job)}, error);
    if (!child) throw Failure(PlayerName(job) + ": " + error);
    return {job, std::move(child)};
}

void TunePool::Count(Running& running) {
    // Output holds everything read so far, because Finish parses it whole; only the bytes past
    // counted are searched for new line breaks.
    const std::string& output = running.child->Output();
    const long long before = running.lines;
    running.lines += std::count(output.begin() + static_cast<std::ptrdiff_t>(running.counted),
                                output.end(), '\n');
    // Only a completed line resets the stall clock; part of a line does not.
    if (running.lines != before) running.lastLine = std::chrono::steady_clock::now();
    running.counted = output.size();
    // Going from 1 line to 5 reports 3 turns: played(5) is 3 and played(1) is 0, not -1.
    const auto played = [](long long lines) { return std::max(lines - 2, 0LL); };
    progress.TurnsSimulated(played(running.lines) - played(before));
}

// A stopped or frozen worker would hold the run for ever: it is named, and ended with the rest
// as the Failure unwinds.
void TunePool::CheckAlive(const Running& running) const {
    const auto silent = std::chrono::steady_clock::now() - running.lastLine;
    if (silent <= stallLimit) return;
    const double seconds = std::chrono::duration<double>(stallLimit).count();
    throw Failure(fmt::format(
        "{}: the worker (process {}) wrote no row for {:g} s of wall time and was ended: is it "
        "stopped or frozen?",
        PlayerName(running.job), running.child->Pid(), seconds));
}

void TunePool::Finish(Running& running) {
    const ChildProcess::Exit exit = running.child->Wait();
    const std::string name = PlayerName(running.job);
    if (!exit.Succeeded()) {
        const std::string why = WorkerMessage(running.child->ErrorTail());
        throw Failure(why.empty() ? name + ": the worker ended with " + exit.Describe() : why);
    }
    // A job of 300 turns needs 302 lines: the header and the rows of turns 0 to 300.
    if (running.lines != running.job.turns + 2)
        throw Failure(name + ": the worker reported " + std::to_string(running.lines - 2) +
                      " turns, not " + std::to_string(running.job.turns));
    // Callers of Play are promised Failure alone for a bad player, so a parse error is turned into
    // one.
    try {
        TuneCsv::Read(running.child->Output(), name, results);
    } catch (const TuneCsv::Error& error) {
        throw Failure(error.what());
    }
    progress.PlayerDone();
}
