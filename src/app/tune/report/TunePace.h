#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/tune/report/TuneSeries.h"

class TuneResults;
struct TuneConfig;

// The pace a player feels: how much play it takes to reach the next milestones. In level play
// the levels 2, 3 and 5 (one, two and four levels completed), in endless play the rows 11 and
// 15; a run whose configurations play both modes has both.
class TunePace {
public:
    struct Milestone {
        std::string name;    // "level 3", "row 15"
        std::size_t metric;  // index into tuneMetrics
        double reached;      // the metric's value from which it counts as reached
    };

    static std::vector<Milestone> Milestones(const TuneResults& results);

    // Whether config plays levels (the built-in way) rather than the endless board.
    static bool PlaysLevels(const TuneConfig& config);

    // The play time at which each of config's players first stood at the milestone, in
    // increasing order; a player that never got there has none.
    static std::vector<double> TimesToReach(const TuneConfig& config, const Milestone& milestone);

    // The share of players (in %) that had reached it by each time, as a step curve from 0 s
    // to until: a point where each one gets there. low, median and high are all the share.
    static std::vector<TuneBandPoint> ShareReached(const std::vector<double>& times, int players,
                                                   double until);
};
