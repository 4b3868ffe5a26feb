#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

// Tools for making sounds in code (no sound files), as samples at the mixer's rate. Noise comes
// from a fixed-seed generator, so a sound is the same on every run. A finished sound goes through
// Shape, so that it starts and ends at silence with no click, and Normalize, to set its level.
class SoundSynth {
public:
    static std::vector<float> Silence(float seconds);
    // A note with a few harmonics, added into out from start seconds, decaying to a four
    // hundredth of its level in length seconds and ringing on to the end of out.
    static void AddBell(std::vector<float>& out, float start, float frequency, float length,
                        float loudness);
    // A sine gliding from one pitch to another over length seconds, fading out by decay.
    static std::vector<float> Sweep(float from, float to, float length, float decay,
                                    float loudness);
    // The same, added into out from start seconds, gliding evenly in pitch (equal musical steps in
    // equal times) over length seconds, then ringing on at the last pitch to the end of out;
    // from == to gives one ringing partial of a struck body.
    static void AddGlide(std::vector<float>& out, float start, float from, float to, float length,
                         float decay, float loudness);
    // Noise over the first length seconds of out (then fading out over a millisecond), fading by
    // decay; smoothing (0..1) is how much of each new random value is let through: low values
    // give a dull rumble, 1 a hiss.
    static void AddNoise(std::vector<float>& out, float length, float decay, float loudness,
                         float smoothing);
    // Noise around one pitch (a resonant band of width about centre / sharpness), fed in from
    // start seconds for length seconds and fading by decay, the band ringing down after: a
    // scrape, a rattle, the "ch" of a till.
    static void AddNoiseBand(std::vector<float>& out, float start, float length, float centre,
                             float sharpness, float decay, float loudness);
    // A brassy note: the first eight harmonics, a soft swell in, a slight vibrato, held for
    // length seconds and let go over its last tenth.
    static void AddHorn(std::vector<float>& out, float start, float frequency, float length,
                        float loudness);

    // Fades the first attack seconds in and the last release seconds out, so the sound starts
    // and ends at exactly zero. The fade in starts flat (it grows with the square of time): a
    // struck sound is loudest in its first milliseconds, and a straight ramp would still let its
    // first samples jump.
    static void Shape(std::vector<float>& out, float attack, float release);
    // Scales the sound so that its loudest sample is at that level (decibels of full scale, ≤ 0).
    static void Normalize(std::vector<float>& out, float peakDecibels);
};
