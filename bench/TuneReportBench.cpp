// What a tuning run's report costs once the players have played: recording their samples, the
// players' CSV written and read back (as a merge of shards does), the curves computed and the page
// built. Sized like a large run: two configurations of 200 players and 1000 turns each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tune/report/TuneCsv.h"
#include "app/tune/report/TuneReport.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneSeries.h"
#include "app/tune/run/TuneRunFolder.h"

namespace {

constexpr int players = 200;
constexpr int turns = 1000;
constexpr std::size_t configs = 2;

// Derived from the arguments alone, with no random source, so each call of Recorded makes the same
// samples.
TuneSample Sample(std::size_t config, int seed, int turn) {
    TuneSample sample;
    sample.turn = turn;
    // Seed 9 at turn 100 gives 2500 seconds in config 0 and 2375 in config 1.
    sample.seconds = turn * (25.0 + seed % 9) * (config ? 0.95 : 1.0);
    TuneMetrics& m = sample.metrics;
    // A sawtooth under a ceiling that rises with the turn: seed 1 at turn 100 has 97700 modulo
    // 90000, so 7700 coins.
    m.coins = std::fmod(turn * 977.0 * seed, 50000.0 + turn * 400);
    // The divisor is unsigned, since config is a size_t. With two configs it is at least 15; a
    // fifth would make it zero when seed is a multiple of 7.
    m.ballCountLevel = turn / (20 + seed % 7 - 5 * config);
    m.ballDamageLevel = std::sqrt(turn * (3 + seed % 4));
    m.incomeLevel = std::log1p(turn) * 4;
    m.rows = turn * 3 + seed % 11;
    // Held at 1, because the steepest fall, 1.2 places a turn, would pass zero before turn 1000.
    m.leaderboardRank = std::max(1.0, 1000 - turn * (0.8 + seed % 5 * 0.1));
    m.advertsWatched = seed % 2 ? turn / 6 : 0;
    m.giftBoxesOpened = turn / 3;
    return sample;
}

TuneResults Recorded() {
    TuneResults results;
    for (std::size_t c = 0; c < configs; ++c) {
        results.AddConfig("config" + std::to_string(c) + ".json",
                          {{"ball_count_start_price", 500}});
    }
    // Runs after both configurations are added, because Record refers to them by index.
    for (std::size_t c = 0; c < configs; ++c) {
        for (int seed = 1; seed <= players; ++seed) {
            for (int turn = 0; turn <= turns; ++turn) {
                results.Record(c, seed, "cheapest-first", Sample(c, seed, turn));
            }
        }
    }
    return results;
}

const TuneResults& Shared() {
    // Built on the first call and kept for the whole process, so later callers read the same
    // results.
    static const TuneResults results = Recorded();
    return results;
}

// Turn 0 is recorded too, hence turns + 1: 2 * 200 * 1001 = 400400. It must match the loops in
// Recorded.
constexpr double samples = double(configs) * players * (turns + 1);

void BM_Record(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Recorded());
    state.counters["samples/s"] =
        benchmark::Counter(samples, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond);

void BM_CsvWrite(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) bytes = TuneCsv::Write(Shared()).size();
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_CsvWrite)->Unit(benchmark::kMillisecond);

void BM_CsvRead(benchmark::State& state) {
    // Written before the loop, so the timing covers only reading and setting up the results.
    const std::string text = TuneCsv::Write(Shared());
    for (auto _ : state) {
        // Fresh for each pass, so samples don't pile up from one iteration to the next.
        TuneResults read;
        for (const TuneConfig& config : Shared().Configs())
            read.AddConfig(config.name, config.remoteValues);
        TuneCsv::Read(text, "players.csv", read);
        benchmark::DoNotOptimize(read);
    }
    state.counters["samples/s"] =
        benchmark::Counter(samples, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CsvRead)->Unit(benchmark::kMillisecond);

void BM_Series(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TuneSeries::Compute(Shared()));
}
BENCHMARK(BM_Series)->Unit(benchmark::kMillisecond);

void BM_Html(benchmark::State& state) {
    // Computed once outside the loop, which leaves only the page building timed.
    const auto charts = TuneSeries::Compute(Shared());
    std::size_t bytes = 0;
    for (auto _ : state) bytes = TuneReport::Html(Shared(), charts).size();
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_Html)->Unit(benchmark::kMillisecond);

// A shard folder of rows players' rows (999 turns each, turn 0 included) under one
// configuration, its players.csv written from the last row back to the first: the order that
// cost the square of the rows when each row was inserted where it belongs.
class ReversedShard {
public:
    explicit ReversedShard(long long rows)
        : dir(std::filesystem::temp_directory_path() /
              ("pyramid-merge-bench-" + std::to_string(rows))) {
        constexpr int turns = 999;
        const int players = static_cast<int>(rows / (turns + 1));
        TuneResults results;
        results.AddConfig("default.json", nlohmann::json::object());
        for (int seed = 1; seed <= players; ++seed) {
            for (int turn = 0; turn <= turns; ++turn)
                results.Record(0, seed, "cheapest-first", Sample(0, seed, turn));
        }
        std::filesystem::create_directories(dir);
        TuneRunFolder::Write(dir, results, {players, turns, {}, ""});
        std::istringstream lines(TuneCsv::Write(results));
        std::string header, line;
        std::getline(lines, header);
        std::vector<std::string> kept;
        while (std::getline(lines, line)) kept.push_back(std::move(line));
        std::ofstream out(dir / TuneRunFolder::playersFile, std::ios::binary);
        out << header << '\n';
        for (auto row = kept.rbegin(); row != kept.rend(); ++row) out << *row << '\n';
    }
    ~ReversedShard() { std::filesystem::remove_all(dir); }

    const std::filesystem::path dir;
};

// A merge's read of one shard folder, at 10 k, 100 k and 1 M rows: n log n in the rows, so each
// takes a little more than ten times the one before.
void BM_MergeReversedRows(benchmark::State& state) {
    const ReversedShard shard(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(TuneRunFolder::ReadMerged({shard.dir}));
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MergeReversedRows)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
