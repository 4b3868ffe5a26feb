#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

// Tools for making sounds in code (no sound files), as samples at the mixer's rate. Noise comes
// from a fixed-seed generator, so a sound is the same on every run.
class SoundSynth {
public:
    static std::vector<float> Silence(float seconds);
    // A note with a few harmonics and an exponential decay, added into out from start seconds.
    static void AddBell(std::vector<float>& out, float start, float frequency, float length,
                        float loudness);
    // A sine gliding from one pitch to another over length seconds, fading out by decay.
    static std::vector<float> Sweep(float from, float to, float length, float decay,
                                    float loudness);
    // Noise over the first length seconds of out, fading by decay; smoothing (0..1) is how much of
    // each new random value is let through: low values give a dull rumble, 1 a hiss.
    static void AddNoise(std::vector<float>& out, float length, float decay, float loudness,
                         float smoothing);
};
