#include "platform/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float rate = AudioClip::sampleRate;
constexpr float frequency = 480.f;  // a whole number of samples a cycle
constexpr int cycle = static_cast<int>(rate / frequency);

// A 480 Hz sine whose amplitude is level(t), starting each level on a whole cycle so that the
// signal itself never jumps.
template <class Level>
std::vector<float> Sine(float seconds, Level level) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = (i / cycle * cycle) / rate;
        out[i] = level(t) * std::sin(2.f * std::numbers::pi_v<float> * frequency * i / rate);
    }
    return out;
}

std::vector<float> Limited(std::vector<float> samples) {
    MixLimiter limiter;
    limiter.Process(samples.data(), static_cast<int>(samples.size()));
    return samples;
}

TEST(MixLimiter, AMixUnderTheCeilingComesOutUnchangedOnlyLater) {
    const std::vector<float> in = Sine(0.5f, [](float) { return 0.83f; });
    const std::vector<float> out = Limited(in);
    for (int i = 0; i < MixLimiter::lookAhead; ++i) ASSERT_EQ(out[i], 0.f) << i;
    for (std::size_t i = MixLimiter::lookAhead; i < out.size(); ++i)
        ASSERT_EQ(out[i], in[i - MixLimiter::lookAhead]) << i;
}

// A burst twenty times too loud between quiet stretches. A sine as loud as the ceiling steps at
// most ceiling · 2π f / rate a sample; the gain's own motion may add a quarter of that, while a
// clipped burst (near-square) would step six times as far.
TEST(MixLimiter, ALoudBurstIsTurnedDownSmoothlyAndTheGainComesBack) {
    const float quiet = 0.3f;
    const std::vector<float> in =
        Sine(1.2f, [&](float t) { return t >= 0.1f && t < 0.2f ? 20.f * quiet : quiet; });
    const std::vector<float> out = Limited(in);
    float peak = 0.f;
    float step = 0.f;
    for (std::size_t i = 1; i < out.size(); ++i) {
        peak = std::max(peak, std::abs(out[i]));
        step = std::max(step, std::abs(out[i] - out[i - 1]));
    }
    const float sineStep = MixLimiter::ceiling * 2.f * std::numbers::pi_v<float> * frequency / rate;
    EXPECT_LE(peak, MixLimiter::ceiling + 1e-5f);
    EXPECT_GT(peak, 0.95f * MixLimiter::ceiling);
    EXPECT_LE(step, 1.25f * sineStep);
    // Six release times after the burst, the quiet sine is back to within 1 %.
    const auto back = static_cast<std::size_t>((0.2f + 6.f * MixLimiter::releaseSeconds) * rate);
    for (std::size_t i = back; i < out.size(); i += 7)
        ASSERT_NEAR(out[i], in[i - MixLimiter::lookAhead], 0.01f * quiet) << i;
}

}  // namespace
