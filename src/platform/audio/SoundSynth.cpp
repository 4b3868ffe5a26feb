/*
 * Builds sounds as vectors of floats, each sample an envelope times an oscillator or filtered
 * noise. The Add methods mix into a buffer the caller has already sized, for instance with
 * Silence, and never lengthen it: what would run past its end is dropped. Shape can lower the
 * peak, so Normalize belongs after it. Each noise method starts a new Noise, so two layers of
 * noise draw the same random sequence.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr float twoPi = 2.f * std::numbers::pi_v<float>;
constexpr float rate = AudioClip::sampleRate;

// A fixed-seed generator: the same noise every run, so sounds never differ between runs.
class Noise {
public:
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result runs from -1 to just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    }

private:
    std::uint32_t state = 0x12345678u;
};

// Rounds down, so anything shorter than one sample gives 0. Seconds must not be negative, as the
// result is unsigned.
std::size_t SampleAt(float seconds) { return static_cast<std::size_t>(seconds * rate); }

float Squared(float x) { return x * x; }

// Noise that stops fades out over this many samples (1 ms) rather than stopping dead.
constexpr float noiseFadeFrames = rate / 1000.f;

}  // namespace

std::vector<float> SoundSynth::Silence(float seconds) {
    return std::vector<float>(SampleAt(seconds), 0.f);
}

void SoundSynth::AddBell(std::vector<float>& out, float start, float frequency, float length,
                         float loudness) {
    for (std::size_t i = 0, first = SampleAt(start); first + i < out.size(); ++i) {
        const float t = i / rate;
        // At t = length the decay is exp(-6), about 0.0025. The second factor ramps the note in
        // over 2.5 ms, so it does not start with a jump.
        const float envelope = std::exp(-t * 6.f / length) * std::min(1.f, t * 400.f);
        const float tone = std::sin(twoPi * frequency * t) +
                           0.35f * std::sin(twoPi * 2.f * frequency * t) +
                           0.12f * std::sin(twoPi * 3.01f * frequency * t);
        // 1.47 is the sum of the three partials' weights, so the note stays within loudness.
        out[first + i] += loudness * envelope * tone / 1.47f;
    }
}

std::vector<float> SoundSynth::Sweep(float from, float to, float length, float decay,
                                     float loudness) {
    std::vector<float> out = Silence(length);
    float phase = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = i / rate;
        const float frequency = from + (to - from) * (t / length);
        // The phase is summed step by step because the frequency changes. With sin(twoPi *
        // frequency * t), a sweep from 400 to 200 would be heard falling to 0 by its end, as the
        // slope of the frequency would count twice.
        phase += twoPi * frequency / rate;
        out[i] = loudness * std::exp(-t * decay) * std::min(1.f, t * 800.f) * std::sin(phase);
    }
    return out;
}

void SoundSynth::AddGlide(std::vector<float>& out, float start, float from, float to, float length,
                          float decay, float loudness) {
    // Both pitches must be above zero. From 220 to 880 is 2 octaves, so halfway through length the
    // pitch is 440, not the 550 of a straight line.
    const float octaves = std::log2(to / from);
    double phase = 0.0;  // in double: a long note's phase must not drift out of tune
    for (std::size_t i = 0, first = SampleAt(start); first + i < out.size(); ++i) {
        const float t = i / rate;
        const float frequency = from * std::exp2(octaves * std::min(1.f, t / length));
        phase += twoPi * frequency / rate;
        out[first + i] += loudness * std::exp(-t * decay) * static_cast<float>(std::sin(phase));
    }
}

void SoundSynth::AddNoise(std::vector<float>& out, float length, float decay, float loudness,
                          float smoothing) {
    Noise noise;
    float low = 0.f;
    const float end = length * rate;
    for (std::size_t i = 0; i < out.size() && i < end + noiseFadeFrames; ++i) {
        // A one-pole low-pass: low moves toward each new value by the smoothing share, so small
        // values also make the noise quieter.
        low += (noise.Next() - low) * smoothing;
        const float fade = std::min(1.f, (end + noiseFadeFrames - i) / noiseFadeFrames);
        out[i] += loudness * fade * std::exp(-(i / rate) * decay) * low;
    }
}

namespace {

// The band output of a state-variable filter: what it lets through rings around centre.
class Resonator {
public:
    Resonator(float centre, float sharpness)
        : tuning(2.f * std::sin(std::numbers::pi_v<float> * centre / rate)),
          damping(1.f / sharpness) {}

    float Next(float in) {
        // Uses low and band from the previous sample; band is then updated before low, which needs
        // the new value. Changing this order changes the filter.
        const float high = in - low - damping * band;
        band += tuning * high;
        low += tuning * band;
        // At centre the band output is about sharpness times the input; damping, its inverse,
        // brings that back to about 1.
        return band * damping;
    }

private:
    float tuning;
    float damping;
    float low = 0.f;
    float band = 0.f;
};

}  // namespace

// White noise through two resonators in a row: one alone lets a faint hiss through far above
// and below its band.
void SoundSynth::AddNoiseBand(std::vector<float>& out, float start, float length, float centre,
                              float sharpness, float decay, float loudness) {
    Noise noise;
    Resonator first(centre, sharpness);
    Resonator second(centre, sharpness);
    const std::size_t count = SampleAt(length);
    for (std::size_t i = 0, at = SampleAt(start); at + i < out.size(); ++i) {
        // After count samples the input is silence, but the filters keep running so that the band
        // rings down instead of being cut off.
        const float band = second.Next(first.Next(i < count ? noise.Next() : 0.f));
        out[at + i] += loudness * std::exp(-(i / rate) * decay) * band;
    }
}

void SoundSynth::AddHorn(std::vector<float>& out, float start, float frequency, float length,
                         float loudness) {
    const std::size_t first = SampleAt(start);
    const std::size_t count = SampleAt(length);
    const float letGo = 0.9f * length;
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = i / rate;
        const float vibrato = 1.f + 0.004f * std::sin(twoPi * 5.5f * t) * std::min(1.f, t * 4.f);
        // One phase drives all the harmonics, so they stay locked together through the vibrato.
        phase += twoPi * frequency * vibrato / rate;
        // The upper harmonics swell in after the fundamental, as a horn's do.
        const float brightness = std::min(1.f, t / 0.06f);
        float tone = 0.f;
        for (int harmonic = 1; harmonic <= 8; ++harmonic)
            tone += static_cast<float>(std::sin(phase * harmonic)) / harmonic *
                    (harmonic == 1 ? 1.f : brightness);
        const float swell = std::min(1.f, t / 0.025f);
        // For a 1 s note the fall starts at 0.9 s and is at one half by 0.95 s.
        const float fall = t < letGo ? 1.f : 1.f - (t - letGo) / (length - letGo);
        // 2.7 is about 1 + 1/2 + ... + 1/8, the sum of the harmonics' weights.
        out[first + i] += loudness * swell * fall * tone / 2.7f;
    }
}

void SoundSynth::Shape(std::vector<float>& out, float attack, float release) {
    if (out.empty()) return;
    const std::size_t last = out.size() - 1;
    // Both fades are held to the buffer's length, so a short sound is never indexed outside; where
    // they overlap, both apply. A fade of zero samples skips its loop, and with it the division by
    // zero.
    const std::size_t in = std::min(last, SampleAt(attack));
    const std::size_t outLength = std::min(last, SampleAt(release));
    for (std::size_t i = 0; i < in; ++i) out[i] *= Squared(static_cast<float>(i) / in);
    for (std::size_t i = 0; i < outLength; ++i) out[last - i] *= static_cast<float>(i) / outLength;
    out.front() = 0.f;
    out.back() = 0.f;
}

void SoundSynth::Normalize(std::vector<float>& out, float peakDecibels) {
    float peak = 0.f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // Silence has no peak to scale from and would divide by zero.
    if (peak <= 0.f) return;
    // For -6 dB the target is about 0.5, so a peak of 0.25 gives a gain of about 2.
    const float gain = std::pow(10.f, peakDecibels / 20.f) / peak;
    for (float& s : out) s *= gain;
}
