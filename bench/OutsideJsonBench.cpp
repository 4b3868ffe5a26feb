// What reading outside JSON costs as it grows: a remote_config.json of many objects, read before
// the first frame, and a replay header. Each should take ten times as long for ten times the
// objects; the parse once took a hundred times as long.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "platform/analytics/RemoteConfig.h"

namespace {

// {"k0":{},"k1":{},...}: a remote file that is all objects.
std::string RemoteConfigOf(std::int64_t objects) {
    std::string text = "{";
    for (std::int64_t i = 0; i < objects; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{}";
    return text + "}";
}

// A header whose remote values hold that many objects in one array, within the header's bounds
// on values and preferences, and the end of the session.
std::string ReplayOf(std::int64_t objects) {
    std::string list;
    for (std::int64_t i = 0; i < objects; ++i) list += i ? ",{}" : "{}";
    return R"({"replay":1,"version":"bench","seed":1,"screen":[540,960],"remote":{"objects":[)" +
           list + R"(]},"settings":{},"prefs":{}})" + "\n{\"step\":1,\"end\":true}\n";
}

void RemoteConfigParse(benchmark::State& state) {
    const std::string text = RemoteConfigOf(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(RemoteConfig::ParseJson(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ReplayHeaderRead(benchmark::State& state) {
    const std::string text = ReplayOf(state.range(0));
    for (auto _ : state) {
        std::istringstream in(text);
        benchmark::DoNotOptimize(ReplayFile::Read(in, "bench"));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The best repetition: on a shared machine the others measure the neighbours too.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

BENCHMARK(RemoteConfigParse)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(ReplayHeaderRead)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->ComputeStatistics("min", Fastest);

BENCHMARK_MAIN();
