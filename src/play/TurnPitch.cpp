/*
 * Each method works out an offset in semitones from its input, bounded by wrapping or clamping,
 * and FromSemitones turns it into a frequency ratio.
 */
#include "play/TurnPitch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};  // two octaves of the pentatonic

float FromSemitones(float semitones) { return std::exp2(semitones / 12.f); }

}  // namespace

float TurnPitch::ForCombo(int combo) {
    const int steps = static_cast<int>(std::size(scale));
    return FromSemitones(static_cast<float>(scale[std::max(combo, 0) % steps]));
}

float TurnPitch::ForHit(int rowIndex, float worn) {
    const float row = -2.f * static_cast<float>(std::clamp(rowIndex, 0, 6));
    return FromSemitones(row + 7.f * std::clamp(worn, 0.f, 1.f));
}

float TurnPitch::ForCount(int landed, int of) {
    // Leaving here for one coin or none keeps the divisor below at 1 or more, and the clamp's
    // upper bound above its lower.
    if (of <= 1) return 1.f;
    const float share =
        static_cast<float>(std::clamp(landed, 0, of - 1)) / static_cast<float>(of - 1);
    return FromSemitones(7.f * share);
}
