#pragma once

#include <array>

#include "platform/audio/AudioClip.h"

// Keeps the mix under a ceiling by turning its gain down smoothly, never by clipping it. The mix
// comes out lookAhead samples late: the gain starts to fall that early before a loud sample, on
// a straight ramp, so it has reached the level the sample needs when the sample comes out, and it
// comes back up slowly once the loud part has passed.
class MixLimiter {
public:
    static constexpr float ceiling = 0.84f;  // −1.5 dBFS: headroom for the device's own conversion
    static constexpr int lookAhead = AudioClip::sampleRate / 500;  // 2 ms
    static constexpr float releaseSeconds = 0.08f;

    MixLimiter();

    // Limits samples in place (they come out lookAhead samples later than they went in).
    void Process(float* samples, int frames);

private:
    float Next(float in);

    // The last lookAhead + 1 gains each input sample would need on its own, the last lookAhead
    // held-back gains whose mean is applied, and the delayed input.
    std::array<float, lookAhead + 1> needed;
    std::array<float, lookAhead> held;
    std::array<float, lookAhead> delayed;
    int at = 0;        // where the next sample goes in delayed and held
    int neededAt = 0;  // where the next sample goes in needed
    float release = 1.f;
};
