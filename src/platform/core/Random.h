#pragma once

#include <cstdint>
#include <random>

// The one seedable generator of a world (--seed). Integer ranges exclude the upper end, float
// ranges include both ends. Draws are computed here, not by std distributions, so a seed gives the
// same game on every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine(seed) {}
    void Seed(std::uint64_t seed) { engine.seed(seed); }

    // min ≤ result < max; min when the range is empty.
    int Range(int min, int max);
    // min ≤ result ≤ max.
    float Range(float min, float max);
    float Value() { return Range(0.f, 1.f); }

private:
    std::mt19937_64 engine;
};
