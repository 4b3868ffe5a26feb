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
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    }

private:
    std::uint32_t state = 0x12345678u;
};

}  // namespace

std::vector<float> SoundSynth::Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.f);
}

void SoundSynth::AddBell(std::vector<float>& out, float start, float frequency, float length,
                         float loudness) {
    const std::size_t first = static_cast<std::size_t>(start * rate);
    const std::size_t count = static_cast<std::size_t>(length * rate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = i / rate;
        const float envelope = std::exp(-t * 6.f / length) * std::min(1.f, t * 400.f);
        const float tone = std::sin(twoPi * frequency * t) +
                           0.35f * std::sin(twoPi * 2.f * frequency * t) +
                           0.12f * std::sin(twoPi * 3.01f * frequency * t);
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
        phase += twoPi * frequency / rate;
        out[i] = loudness * std::exp(-t * decay) * std::min(1.f, t * 800.f) * std::sin(phase);
    }
    return out;
}

void SoundSynth::AddNoise(std::vector<float>& out, float length, float decay, float loudness,
                          float smoothing) {
    Noise noise;
    float low = 0.f;
    for (std::size_t i = 0; i < out.size() && i < length * rate; ++i) {
        low += (noise.Next() - low) * smoothing;
        out[i] += loudness * std::exp(-(i / rate) * decay) * low;
    }
}
