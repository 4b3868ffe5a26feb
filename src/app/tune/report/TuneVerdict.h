#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/tune/report/TuneSeries.h"

class TuneResults;
struct TuneConfig;

// The answer to "did the change make a difference, where, and how sure are we?": at a few points
// of the run, each metric's median under two configurations and the difference of the medians
// with a 95 % bootstrap interval. The resampling is seeded, so the same results give the same
// intervals, and the page the same bytes, on every run.
class TuneVerdict {
public:
    // Resamples per interval: enough that the interval's ends move by well under its width.
    static constexpr int resamples = 2000;
    // Below this many players in either configuration an interval means nothing: none is given.
    static constexpr int fewestPlayers = 10;
    // Below this many the interval is given with a warning: it is rough.
    static constexpr int enoughPlayers = 30;

    // A point of the run: a turn, or a play time.
    struct Checkpoint {
        TuneAxis axis = TuneAxis::turns;
        double x = 0;
        int percent = 0;  // of the turns, or of the play time, that every player reached
    };

    struct Interval {
        double low = 0;
        double high = 0;
    };

    enum class Word { higher, lower, unclear, tooFew };

    struct Comparison {
        std::size_t metric = 0;
        Checkpoint at;
        int playersA = 0;
        int playersB = 0;
        double medianA = 0;
        double medianB = 0;
        double difference = 0;  // medianB − medianA
        Interval interval;      // of the difference; meaningless for tooFew
        Word word = Word::unclear;
    };

    // 25, 50 and 100 % of the turns every player of every configuration reached, then of the
    // play time every one reached; a point that falls on an earlier one is left out.
    static std::vector<Checkpoint> Checkpoints(const TuneResults& results);

    // What each player of config held at the checkpoint: its last sample at or before it.
    static std::vector<double> ValuesAt(const TuneConfig& config, std::size_t metric,
                                        const Checkpoint& at);

    // B against A for each metric listed and each checkpoint, metric by metric.
    static std::vector<Comparison> Compare(const TuneConfig& a, const TuneConfig& b,
                                           const std::vector<std::size_t>& metrics,
                                           const std::vector<Checkpoint>& checkpoints);

    // A sweep's answer at one checkpoint: for each configuration, in order of its value of key
    // (a number), that value as x and its players' 10 %, 50 % and 90 % quantiles.
    static std::vector<TuneBandPoint> Response(const TuneResults& results, std::size_t metric,
                                               const Checkpoint& at, const std::string& key);

    // The 2.5 % and 97.5 % quantiles of the median of b minus the median of a, over resamples
    // of each drawn with replacement from a generator seeded with seed. Both non-empty.
    static Interval BootstrapDifference(std::span<const double> a, std::span<const double> b,
                                        std::uint64_t seed);
};
