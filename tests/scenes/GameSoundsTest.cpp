#include "scenes/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixLimiter.h"
#include "platform/audio/SoundBank.h"
#include "platform/render/ParticleEffect.h"
#include "scenes/GameArt.h"
#include "support/ShootingFixture.h"

namespace {

constexpr int fiveMilliseconds = AudioClip::sampleRate / 200;
const float minus3dB = std::pow(10.f, -3.f / 20.f);

SoundBank GameBank() {
    SoundBank bank;
    GameSounds::AddTo(bank);
    return bank;
}

std::vector<std::string> RegisteredNames() {
    const SoundBank bank = GameBank();
    std::vector<std::string> names;
    for (std::string_view name : bank.Names()) names.emplace_back(name);
    return names;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Every clip the game registers, by its name.
class GameSoundsClip : public testing::TestWithParam<std::string> {
protected:
    const SoundBank bank = GameBank();
    const AudioClip& clip = *bank.Find(GetParam());
    const std::vector<float>& samples = clip.samples;
};

TEST_P(GameSoundsClip, StartsAndEndsAtExactlyZero) {
    ASSERT_GT(samples.size(), 2u * fiveMilliseconds);
    EXPECT_EQ(samples.front(), 0.f);
    EXPECT_EQ(samples.back(), 0.f);
}

// No steeper in or out than a straight 5 ms fade between silence and the clip's peak.
TEST_P(GameSoundsClip, FadesInAndOutOverAtLeastFiveMilliseconds) {
    const float peak = Peak(samples);
    const std::size_t last = samples.size() - 1;
    for (int i = 0; i <= fiveMilliseconds; ++i) {
        const float ramp = peak * static_cast<float>(i) / fiveMilliseconds + 1e-6f;
        ASSERT_LE(std::abs(samples[i]), ramp) << "in, sample " << i;
        ASSERT_LE(std::abs(samples[last - i]), ramp) << "out, sample " << last - i;
    }
}

TEST_P(GameSoundsClip, PeaksAtMostThreeDecibelsUnderFullScale) {
    EXPECT_LE(Peak(samples), minus3dB);
    EXPECT_GT(Peak(samples), 0.1f);  // and is heard
}

INSTANTIATE_TEST_SUITE_P(Registered, GameSoundsClip, testing::ValuesIn(RegisteredNames()),
                         [](const auto& info) { return info.param; });

float LargestStep(const std::vector<float>& samples) {
    float largest = 0.f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// A cascade of 200 balls as the board plays it: in half a second, emissions, hits and coin bursts
// come every 2.5 ms, several in the same frame. The mix stays under the ceiling, and it is never
// steeper than the steepest of those clips alone, detuned up and as loud as the limiter lets
// anything be: a clipped sum would step far beyond.
TEST(GameSoundsCascade, TwoHundredBallsNeverClip) {
    const SoundBank bank = GameBank();
    const char* const busiest[] = {GameSounds::emission, GameSounds::damage, GameSounds::coinBurst,
                                   GameSounds::lockedHit};
    AudioSystem audio{false};
    AudioListener listener;
    float steepest = 0.f;
    for (const char* name : busiest) {
        const AudioClip& clip = *bank.Find(name);
        steepest = std::max(steepest, LargestStep(clip.samples) / Peak(clip.samples) *
                                          MixLimiter::ceiling * std::exp2(clip.pitchSpread / 12.f));
    }
    const int frame = AudioClip::sampleRate / 60;
    std::vector<float> heard;
    for (int ball = 0; ball < 200; ball += 7) {
        for (int i = ball; i < std::min(ball + 7, 200); ++i)
            audio.Play(*bank.Find(busiest[i % 4]), listener, 1.f);
        std::vector<float> block(frame);
        audio.Mix(block.data(), frame);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    std::vector<float> tail(AudioClip::sampleRate / 2);
    audio.Mix(tail.data(), static_cast<int>(tail.size()));
    heard.insert(heard.end(), tail.begin(), tail.end());
    EXPECT_LE(Peak(heard), MixLimiter::ceiling + 1e-5f);
    EXPECT_LE(LargestStep(heard), steepest);
}

// The board with the game's sounds and a silent mixer, which never mixes, so every voice a play
// starts stays until its clip's voice limit makes room: what is sounding is what was played.
class GameSoundsOnTheBoard : public ShootingFixture {
protected:
    void LoadWithSounds() {
        LoadBoard();
        GameArt::Register(*world);
    }
    int Sounding(const char* clip) { return audio.Sounding(*world->sounds.Find(clip)); }
    int Limit(const char* clip) { return world->sounds.Find(clip)->voiceLimit; }

    AudioSystem audio{false};  // after the world in the fixture: torn down before it
};

// The six open cubes of a fresh board each emit once, and every ball reaching the fourth row
// knocks a cube down by one: every one of them is heard, none cut short by the next.
TEST_F(GameSoundsOnTheBoard, AFreshTurnSoundsEveryEmissionAndEveryHit) {
    LoadWithSounds();
    BuildAndSettle();
    int powerBefore = 0;
    for (int row = 0; row < PyramidRows; ++row)
        for (int power : Powers(row)) powerBefore += power;
    ASSERT_TRUE(PlayTurn().ended);
    int powerAfter = 0;
    for (int row = 0; row < PyramidRows; ++row)
        for (int power : Powers(row)) powerAfter += power;
    const int hits = powerBefore - powerAfter;  // a ball of damage 1 takes one power a hit
    ASSERT_GT(hits, 1);
    EXPECT_EQ(Sounding(GameSounds::emission), std::min(6, Limit(GameSounds::emission)));
    EXPECT_EQ(Sounding(GameSounds::damage), std::min(hits, Limit(GameSounds::damage)));
}

// Each burst rings from its own source as it shows (a burst is gone again before the next turn).
TEST_F(GameSoundsOnTheBoard, EveryCoinBurstRings) {
    LoadOpenLevelBoard();
    GameArt::Register(*world);
    Hub().StartGame();
    int bursts = 0;
    int rung = 0;
    for (int frame = 0; frame < FramesFor(10.0); ++frame) {
        Step();
        for (const GameObject* root : world->RootObjects()) {
            const auto* burst =
                root->name == "BlastEffect" ? root->GetComponent<ParticleEffect>() : nullptr;
            if (!burst || burst->playedAt != world->time.timeAsDouble()) continue;
            ++bursts;
            if (root->GetComponent<AudioSource>()->isPlaying()) ++rung;
        }
    }
    ASSERT_GT(bursts, 1);
    EXPECT_EQ(rung, bursts);
}

TEST_F(GameSoundsOnTheBoard, EveryLockLandsWithAClunk) {
    UseEndlessMode();
    LoadWithSounds();
    BuildAndSettle();
    int shown = 0;
    for (const Transform* group : Board().locks->Children())
        for (const Transform* lock : group->Children())
            if (lock->gameObject().activeInHierarchy()) ++shown;
    ASSERT_GT(shown, 0);
    EXPECT_EQ(Sounding(GameSounds::lockDrop), std::min(shown, Limit(GameSounds::lockDrop)));
}

TEST_F(GameSoundsOnTheBoard, ACompletedLevelPlaysItsFanfareOnce) {
    LoadWithSounds();
    BuildAndSettle();
    EXPECT_EQ(Sounding(GameSounds::levelCompleted), 0);
    Hub().LevelCompletedLevelVersion();
    EXPECT_EQ(Sounding(GameSounds::levelCompleted), 1);
}

}  // namespace
