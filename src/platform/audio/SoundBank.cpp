#include "platform/audio/SoundBank.h"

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

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.f);
}

// A note with a few harmonics and an exponential decay, added into out from start seconds.
void AddBell(std::vector<float>& out, float start, float frequency, float length, float loudness) {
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

// A sine gliding from one pitch to another, fading out.
std::vector<float> Sweep(float from, float to, float length, float decay, float loudness) {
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

void AddNoise(std::vector<float>& out, float length, float decay, float loudness, float smoothing) {
    Noise noise;
    float low = 0.f;
    for (std::size_t i = 0; i < out.size() && i < length * rate; ++i) {
        low += (noise.Next() - low) * smoothing;
        out[i] += loudness * std::exp(-(i / rate) * decay) * low;
    }
}

AudioClip Pop() {
    AudioClip clip{"pop", Sweep(900.f, 320.f, 0.07f, 45.f, 0.6f)};
    AddNoise(clip.samples, 0.01f, 400.f, 0.25f, 0.5f);
    return clip;
}

AudioClip Thud() {
    AudioClip clip{"thud", Sweep(140.f, 55.f, 0.16f, 22.f, 0.8f)};
    AddNoise(clip.samples, 0.05f, 60.f, 0.35f, 0.08f);
    return clip;
}

AudioClip Damage() {
    AudioClip clip{"damage", Sweep(420.f, 260.f, 0.06f, 55.f, 0.45f)};
    AddNoise(clip.samples, 0.03f, 120.f, 0.3f, 0.25f);
    return clip;
}

AudioClip Click() {
    AudioClip clip{"click", Sweep(2200.f, 1800.f, 0.025f, 220.f, 0.4f)};
    AddNoise(clip.samples, 0.006f, 900.f, 0.3f, 0.9f);
    return clip;
}

AudioClip Tick() {
    AudioClip clip{"tick", Sweep(3200.f, 2800.f, 0.02f, 300.f, 0.35f)};
    AddNoise(clip.samples, 0.004f, 1500.f, 0.25f, 1.f);
    return clip;
}

AudioClip Coin() {
    AudioClip clip{"coin", Silence(0.45f)};
    AddBell(clip.samples, 0.f, 987.77f, 0.1f, 0.45f);    // B5
    AddBell(clip.samples, 0.07f, 1318.5f, 0.38f, 0.5f);  // E6
    return clip;
}

AudioClip Jingle() {
    AudioClip clip{"jingle", Silence(1.f)};
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddBell(clip.samples, 0.11f * i, notes[i], i == 3 ? 0.65f : 0.22f, 0.45f);
    AddBell(clip.samples, 0.33f, 783.99f, 0.6f, 0.25f);
    return clip;
}

}  // namespace

const std::vector<AudioClip>& SoundBank::Clips() {
    static const std::vector<AudioClip> clips{Pop(),  Thud(), Damage(), Click(),
                                              Tick(), Coin(), Jingle()};
    return clips;
}

const AudioClip* SoundBank::Find(std::string_view name) {
    for (const AudioClip& clip : Clips())
        if (clip.name == name) return &clip;
    return nullptr;
}

std::vector<std::string_view> SoundBank::Names() {
    std::vector<std::string_view> names;
    for (const AudioClip& clip : Clips()) names.push_back(clip.name);
    return names;
}
