#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The share of the way back to full gain the release covers each sample.
const float releaseStep =
    1.f - std::exp(-1.f / (MixLimiter::releaseSeconds * AudioClip::sampleRate));

}  // namespace

MixLimiter::MixLimiter() {
    needed.fill(1.f);
    held.fill(1.f);
    delayed.fill(0.f);
}

void MixLimiter::Process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) samples[i] = Next(samples[i]);
}

// The gain applied to a sample is the mean of the lookAhead held gains that follow it in, and
// each of those is at most the least gain needed over the lookAhead + 1 samples before it, the
// sample itself among them: so the mean never lets the sample past the ceiling, and it moves by at
// most 1 / lookAhead of full scale a sample.
float MixLimiter::Next(float in) {
    const float level = std::abs(in);
    needed[neededAt] = level > ceiling ? ceiling / level : 1.f;
    neededAt = (neededAt + 1) % static_cast<int>(needed.size());
    const float least = *std::min_element(needed.begin(), needed.end());
    release = least < release ? least : release + (least - release) * releaseStep;
    held[at] = release;
    const float gain =
        std::accumulate(held.begin(), held.end(), 0.f) / static_cast<float>(held.size());
    const float out = delayed[at] * std::min(gain, 1.f);
    delayed[at] = in;
    at = (at + 1) % lookAhead;
    return out;
}
