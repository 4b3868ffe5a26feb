/*
 * Turns a seed into one number of a range without keeping any state between calls.
 */
#include "leaderboard/SeededRandom.h"

namespace {

constexpr std::uint64_t multiplier = 6364136223846793005ULL;
constexpr std::uint64_t increment = 1442695040888963407ULL;

std::uint64_t Step(std::uint64_t state) { return state * multiplier + increment; }

std::uint32_t Output(std::uint64_t state) {
    const auto xorshifted = static_cast<std::uint32_t>(((state >> 18u) ^ state) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(state >> 59u);
    // The mask matters when rotation is 0: a shift by 32 would be undefined, and 32 & 31 makes it
    // 0.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

}  // namespace

int SeededRandom::Range(std::uint64_t seed, int min, int max) {
    if (max <= min) return min;
    const std::uint64_t state = Step(Step(0) + seed);
    // The width is taken in 64 bits, since max - min can exceed an int, as from INT_MIN to
    // INT_MAX.
    const std::uint64_t width = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(Output(state) % width));
}
