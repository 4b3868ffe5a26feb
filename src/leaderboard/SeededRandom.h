#pragma once

#include <cstdint>

// A draw that depends on its seed alone: the same seed gives the same number on every machine,
// compiler and build, and no draw of the run's own generator is used up. The leaderboard seeds it
// with a rank, so a rank always shows the same opponent.
//
// It is PCG32 (XSH RR: a 64-bit linear congruential step whose state is xorshifted and rotated
// into 32 bits), seeded as PCG's reference does it; the first output, reduced modulo the width of
// the range, is the draw. Seed 1 over 0 to 25 draws 24.
class SeededRandom {
public:
    // min ≤ result < max; min when the range is empty.
    static int Range(std::uint64_t seed, int min, int max);
};
