#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixLimiter.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"

namespace {

float Peak(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// A silent mixer and a world with sounds of its own: a short "pop", a longer "coin" chime and a
// low "thud".
class AudioSilentMixer : public testing::Test {
protected:
    AudioSilentMixer() { AddSounds(world); }

    static void AddSounds(World& world) {
        world.sounds.Add({"pop", SoundSynth::Sweep(900.f, 320.f, 0.07f, 45.f, 0.6f)});
        AudioClip coin{"coin", SoundSynth::Silence(0.45f)};
        SoundSynth::AddBell(coin.samples, 0.f, 987.77f, 0.4f, 0.5f);
        world.sounds.Add(std::move(coin));
        world.sounds.Add({"thud", SoundSynth::Sweep(140.f, 55.f, 0.16f, 22.f, 0.8f)});
    }

    std::vector<float> Hear(int frames) {
        std::vector<float> out(frames);
        audio.Mix(out.data(), frames);
        return out;
    }

    AudioSystem audio{false};
    World world;
};

TEST_F(AudioSilentMixer, ASourcePlaysItsClipOnceThenFallsSilent) {
    auto& source = world.CreateObject("Board").AddComponent<AudioSource>();
    source.clip = "pop";
    source.Play();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.playCount(), 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(Peak(Hear(1024)), 0.05f);
    Hear(AudioClip::sampleRate);  // a second is longer than any pop
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Peak(Hear(256)), 0.f);
}

// A volume change takes the mixer's short fade (and the limiter's look-ahead) to be heard in full.
constexpr int settle =
    static_cast<int>(AudioSystem::fadeSeconds * AudioClip::sampleRate) + MixLimiter::lookAhead;

TEST_F(AudioSilentMixer, TheMasterVolumeScalesEverySoundAsItIsMixed) {
    auto& source = world.CreateObject("Hub").AddComponent<AudioSource>();
    source.PlayOneShot("coin");
    world.audioListener.volume = 0.f;
    Hear(settle);
    EXPECT_EQ(Peak(Hear(2048)), 0.f);  // muting silences a sound already playing
    world.audioListener.volume = 1.f;
    EXPECT_GT(Peak(Hear(2048)), 0.05f);
}

TEST_F(AudioSilentMixer, MutingOneWorldLeavesAnotherWorldsSoundsAlone) {
    World other;
    AddSounds(other);
    other.CreateObject("Hub").AddComponent<AudioSource>().PlayOneShot("coin");
    world.audioListener.volume = 0.f;
    EXPECT_GT(Peak(Hear(2048)), 0.05f);
    other.audioListener.volume = 0.f;
    Hear(settle);
    EXPECT_EQ(Peak(Hear(2048)), 0.f);
}

TEST_F(AudioSilentMixer, OneShotsOverlapAndPlayRestarts) {
    auto& source = world.CreateObject("Cube").AddComponent<AudioSource>();
    source.clip = "thud";
    source.Play();
    source.Play();
    source.PlayOneShot("pop");
    source.PlayOneShot("pop");
    EXPECT_EQ(audio.playCount(), 4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_GT(Peak(Hear(512)), 0.f);  // the one-shots go on
}

TEST(AudioWithoutSystem, PlayingIsHarmless) {
    World world;
    auto& source = world.CreateObject("Cube").AddComponent<AudioSource>();
    source.clip = "pop";
    source.Play();
    source.PlayOneShot("coin");
    EXPECT_FALSE(source.isPlaying());
}

// A window asks for the device every frame until it has one; on a machine without sound each
// attempt cost the frame tens of milliseconds, for the whole run.
TEST(AudioDevice, ADeviceThatWillNotOpenIsTriedOnce) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log(spdlog::level::warn);
    AudioSystem audio{false};
    for (int frame = 0; frame < 3; ++frame) audio.OpenDevice();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(log.Warnings().size(), 1u);
    if (before)
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
