#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixLimiter.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"

namespace {

constexpr int rate = AudioClip::sampleRate;

int Frames(float seconds) { return static_cast<int>(seconds * rate); }

float Peak(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double Energy(const std::vector<float>& samples) {
    double energy = 0.0;
    for (float s : samples) energy += static_cast<double>(s) * s;
    return energy;
}

float LargestStep(const std::vector<float>& samples) {
    float largest = 0.f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// A level held flat between two slow ramps: the clip itself never steps by more than twice
// level / ramp frames (the ramp in is a curve), so any larger step in the mix is the mixer's.
AudioClip Plateau(float level, float seconds, float ramp) {
    AudioClip clip{"plateau", std::vector<float>(Frames(seconds), level)};
    SoundSynth::Shape(clip.samples, ramp, ramp);
    return clip;
}

AudioClip Tone(float frequency, float seconds, float level) {
    AudioClip clip{"tone", SoundSynth::Sweep(frequency, frequency, seconds, 0.f, 1.f)};
    SoundSynth::Shape(clip.samples, 0.005f, 0.005f);
    SoundSynth::Normalize(clip.samples, 20.f * std::log10(level));
    return clip;
}

class AudioMixer : public testing::Test {
protected:
    std::vector<float> Hear(float seconds) {
        std::vector<float> out(Frames(seconds));
        // In device-sized blocks, as the sound card asks for them.
        for (std::size_t at = 0; at < out.size(); at += 512)
            audio.Mix(out.data() + at,
                      static_cast<int>(std::min<std::size_t>(512, out.size() - at)));
        return out;
    }

    AudioSystem audio{false};
    AudioListener listener;
};

// Plays asked for in one moment, with a clip short enough that spaced plays never overlap: each
// one heard adds one clip's energy. Beyond the voice limit the oldest waiting ones give way.
struct SimultaneousCase {
    int plays;
    int heard;
};

void PrintTo(const SimultaneousCase& c, std::ostream* out) { *out << c.plays << " plays"; }

class AudioMixerSimultaneous : public AudioMixer,
                               public testing::WithParamInterface<SimultaneousCase> {};

TEST_P(AudioMixerSimultaneous, EveryPlayIsHeardUpToTheVoiceLimit) {
    AudioClip clip = Tone(700.f, 0.015f, 0.05f);
    clip.voiceLimit = 4;
    clip.spacing = 0.02f;
    const double one = Energy(clip.samples);
    for (int i = 0; i < GetParam().plays; ++i) audio.Play(clip, listener, 1.f);
    const std::vector<float> heard = Hear(0.3f);
    EXPECT_NEAR(Energy(heard) / one, GetParam().heard, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Plays, AudioMixerSimultaneous,
                         testing::Values(SimultaneousCase{1, 1}, SimultaneousCase{2, 2},
                                         SimultaneousCase{3, 3}, SimultaneousCase{4, 4},
                                         SimultaneousCase{7, 4}),
                         [](const auto& info) {
                             return std::to_string(info.param.plays) + "Plays";
                         });

TEST_F(AudioMixer, PlaysComingFasterThanTheSpacingAllowsAreNotQueuedForLong) {
    AudioClip clip = Tone(700.f, 0.015f, 0.01f);
    clip.voiceLimit = 40;
    clip.spacing = 0.01f;
    for (int i = 0; i < 30; ++i) audio.Play(clip, listener, 1.f);
    const std::vector<float> heard = Hear(0.5f);
    const float longestWait = AudioSystem::longestWaitInSpacings * clip.spacing;
    const int lastEnd = Frames(longestWait + clip.seconds()) + MixLimiter::lookAhead + 1;
    const std::vector<float> late(heard.begin() + lastEnd, heard.end());
    EXPECT_GT(Peak(heard), 0.f);
    EXPECT_EQ(Peak(late), 0.f);
}

// Every way a sounding voice can end early, 40 ms into a flat 0.7 (−3 dBFS, the loudest a clip
// may be): the sound must fade, never step by more than 0.003 (−50 dBFS) a sample, and be gone
// once the fade is over, leaving only the play that replaced it, if any.
struct EndingCase {
    const char* name;
    std::function<void(AudioSource&)> end;
    bool replaced;  // a new play of the clip starts as the old one ends
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class AudioMixerEnding : public testing::TestWithParam<EndingCase> {
protected:
    AudioMixerEnding() {
        AudioClip flat = Plateau(0.7f, 0.5f, 0.02f);
        flat.name = "flat";
        flat.voiceLimit = 1;
        world.sounds.Add(std::move(flat));
        source.clip = "flat";
    }

    std::vector<float> Hear(float seconds) {
        std::vector<float> out(Frames(seconds));
        audio.Mix(out.data(), static_cast<int>(out.size()));
        return out;
    }

    AudioSystem audio{false};
    World world;
    AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_P(AudioMixerEnding, TheVoiceFadesOutWithoutAClick) {
    source.Play();
    std::vector<float> heard = Hear(0.04f);
    ASSERT_NEAR(heard.back(), 0.7f, 1e-4f);  // past the ramp in and the limiter's delay
    GetParam().end(source);
    const std::vector<float> after = Hear(0.1f);
    heard.insert(heard.end(), after.begin(), after.end());
    EXPECT_LE(LargestStep(heard), 0.003f);
    const std::vector<float>& flat = world.sounds.Find("flat")->samples;
    const int gone = Frames(AudioSystem::fadeSeconds) + MixLimiter::lookAhead + 1;
    for (int i = gone; i < gone + 200; ++i) {
        const float left = GetParam().replaced ? flat[i - MixLimiter::lookAhead] : 0.f;
        ASSERT_NEAR(after[i], left, 1e-5f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AudioMixerEnding,
    testing::Values(EndingCase{"Stopped", [](AudioSource& s) { s.Stop(); }, false},
                    EndingCase{"Muted",
                               [](AudioSource& s) { s.world().audioListener.volume = 0.f; }, false},
                    EndingCase{"Restarted", [](AudioSource& s) { s.Play(); }, true},
                    // Over its voice limit of one: the new play steals the voice.
                    EndingCase{"Stolen", [](AudioSource& s) { s.PlayOneShot("flat"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays one at a time of a flat clip, each heard to its end: the voice's length tells its pitch
// and its plateau its level.
TEST_F(AudioMixer, EachPlayVariesWithinItsClipsBoundsAndLeavesTheWorldsRandomAlone) {
    World world;
    World untouched;
    world.random.Seed(42);
    untouched.random.Seed(42);
    AudioClip flat = Plateau(0.5f, 0.05f, 0.005f);
    flat.name = "flat";
    flat.pitchSpread = 2.f;
    flat.levelSpread = 0.4f;
    world.sounds.Add(flat);
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    const double slowest = std::exp2(-2.0 / 12.0);
    const double fastest = std::exp2(2.0 / 12.0);
    double lowPitch = fastest, highPitch = slowest, lowLevel = 1.0, highLevel = 0.0;
    for (int play = 0; play < 60; ++play) {
        source.PlayOneShot("flat");
        const std::vector<float> heard = Hear(0.07f);
        const auto first =
            std::find_if(heard.begin(), heard.end(), [](float s) { return s != 0.f; });
        const auto last =
            std::find_if(heard.rbegin(), heard.rend(), [](float s) { return s != 0.f; });
        ASSERT_TRUE(first != heard.end());
        const double frames = static_cast<double>(heard.rend() - last) - (first - heard.begin());
        const double pitch = (flat.samples.size() - 2.0) / frames;
        const double level = Peak(heard) / 0.5;
        EXPECT_GE(pitch, slowest * 0.998) << play;
        EXPECT_LE(pitch, fastest * 1.002) << play;
        EXPECT_GE(level, 0.6 - 1e-4) << play;
        EXPECT_LE(level, 1.0 + 1e-4) << play;
        lowPitch = std::min(lowPitch, pitch);
        highPitch = std::max(highPitch, pitch);
        lowLevel = std::min(lowLevel, level);
        highLevel = std::max(highLevel, level);
    }
    // The spread is used, not merely allowed: most of each range is reached.
    EXPECT_GT(highPitch / lowPitch, std::pow(fastest / slowest, 0.7));
    EXPECT_GT(highLevel - lowLevel, 0.7 * 0.4);
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_EQ(world.random.Range(0, 1 << 30), untouched.random.Range(0, 1 << 30)) << draw;
}

// A headless run never mixes, so its voices never end by themselves: the voice limit is all
// that keeps them from piling up over thousands of turns. The oldest plays give way.
TEST_F(AudioMixer, ASilentMixerKeepsNoMoreVoicesThanTheLimit) {
    AudioClip clip = Tone(700.f, 0.05f, 0.1f);
    clip.voiceLimit = 3;
    clip.spacing = 0.02f;
    std::vector<AudioSystem::VoiceId> voices;
    for (int i = 0; i < 1000; ++i) voices.push_back(audio.Play(clip, listener, 1.f));
    for (std::size_t i = 0; i < voices.size(); ++i)
        EXPECT_EQ(audio.IsPlaying(voices[i]), i + 3 >= voices.size()) << i;  // the newest three
}

// 200 voices of one bell started in the same sample, in phase: the worst a cascade can do. A
// mix is never steeper than its steepest voice as loud as the limiter lets anything be (the
// clip's steepest step scaled to the ceiling, at its highest detune); a gain that jumps, or a
// clipper squaring off the loud sum, steps far beyond that.
TEST_F(AudioMixer, TwoHundredVoicesStayUnderFullScaleWithoutClipping) {
    AudioClip bell{"bell", SoundSynth::Silence(0.3f)};
    SoundSynth::AddBell(bell.samples, 0.f, 988.f, 0.3f, 1.f);
    SoundSynth::Shape(bell.samples, 0.005f, 0.02f);
    SoundSynth::Normalize(bell.samples, -3.f);
    bell.voiceLimit = 200;
    bell.pitchSpread = 2.f;
    bell.levelSpread = 0.3f;
    for (int i = 0; i < 200; ++i) audio.Play(bell, listener, 1.f);
    const std::vector<float> heard = Hear(0.4f);
    const float steepest = LargestStep(bell.samples) / Peak(bell.samples) * MixLimiter::ceiling *
                           std::exp2(2.f / 12.f);
    EXPECT_LE(Peak(heard), MixLimiter::ceiling + 1e-5f);
    EXPECT_GT(Peak(heard), 0.5f * MixLimiter::ceiling);  // limited, not silenced
    EXPECT_LE(LargestStep(heard), steepest);
}

}  // namespace
