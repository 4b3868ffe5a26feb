// A clip registered as its recipe is made when first found: the bank must answer exactly as if
// the clip had been made at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace {

AudioClip Chime() {
    AudioClip clip{"chime", SoundSynth::Silence(0.2f), 3, 1.5f, 0.25f, 0.04f};
    SoundSynth::AddBell(clip.samples, 0.f, 1318.5f, 0.18f, 0.5f);
    SoundSynth::Shape(clip.samples, 0.005f, 0.04f);
    return clip;
}

AudioClip Knock() {
    AudioClip clip{"knock", SoundSynth::Silence(0.1f), 6, 1.f, 0.2f, 0.03f};
    SoundSynth::AddGlide(clip.samples, 0.f, 170.f, 80.f, 0.08f, 35.f, 1.f);
    SoundSynth::AddNoise(clip.samples, 0.04f, 70.f, 0.35f, 0.08f);
    return clip;
}

// The names are left out, because a recipe may be stored under a key that differs from its clip's
// own name. Samples are compared exactly, with no tolerance, so a recipe run twice has to give
// identical floats, the noise of Knock included.
void ExpectSameClip(const AudioClip& made, const AudioClip& eager) {
    EXPECT_EQ(made.samples, eager.samples);
    EXPECT_EQ(made.voiceLimit, eager.voiceLimit);
    EXPECT_EQ(made.pitchSpread, eager.pitchSpread);
    EXPECT_EQ(made.levelSpread, eager.levelSpread);
    EXPECT_EQ(made.spacing, eager.spacing);
}

struct RecipeCase {
    // Serves as the bank key and as the suffix of the test name. It has to equal the name inside
    // the made clip, since the eager bank files the clip under that one.
    const char* name;
    AudioClip (*make)();
};

const RecipeCase recipeCases[] = {{"chime", Chime}, {"knock", Knock}};

class AudioSoundRecipe : public testing::TestWithParam<RecipeCase> {};

TEST_P(AudioSoundRecipe, AClipMadeOnFirstFindIsTheClipMadeAtStartAndIsMadeOnce) {
    const RecipeCase& c = GetParam();
    SoundBank eager;
    eager.Add(c.make());
    SoundBank lazy;
    int made = 0;
    // The recipe captures the counter by reference, so a run at registration or a second run later
    // would show in it.
    lazy.Add(c.name, [&] {
        ++made;
        return c.make();
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(lazy.Names(), eager.Names());  // a clip not made yet is still named
    const AudioClip* first = lazy.Find(c.name);
    ASSERT_NE(first, nullptr);
    ExpectSameClip(*first, *eager.Find(c.name));
    EXPECT_EQ(first->name, c.name);
    EXPECT_EQ(lazy.Find(c.name), first);  // where voices play it, for good
    // The only recipe has already been used up by Find, so nothing is left to make.
    EXPECT_FALSE(lazy.MakeNext());
    EXPECT_EQ(made, 1);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioSoundRecipe, testing::ValuesIn(recipeCases),
                         [](const testing::TestParamInfo<RecipeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AudioSoundBank, MakeNextMakesTheRemainingClipsOneACallInNameOrder) {
    SoundBank bank;
    std::vector<std::string> made;
    // Registered out of alphabetical order, so that the order of making can't be mistaken for the
    // order of adding. Each recipe copies the name pointer, which changes with the loop, but
    // shares the one list.
    for (const char* name : {"thud", "coin", "pop"})
        bank.Add(name, [&made, name] {
            made.emplace_back(name);
            return AudioClip{"anything", SoundSynth::Silence(0.01f)};
        });
    bank.Add(AudioClip{"tick", SoundSynth::Silence(0.01f)});  // made at once: nothing to make
    // Finding "pop" makes it out of turn; the calls to MakeNext then make "coin" and "thud", and
    // the third finds nothing left.
    ASSERT_NE(bank.Find("pop"), nullptr);
    EXPECT_EQ(bank.Find("pop")->name, "pop");  // the bank's name, not the recipe's
    EXPECT_TRUE(bank.MakeNext());
    EXPECT_EQ(made, (std::vector<std::string>{"pop", "coin"}));
    EXPECT_TRUE(bank.MakeNext());
    EXPECT_FALSE(bank.MakeNext());
    EXPECT_EQ(made, (std::vector<std::string>{"pop", "coin", "thud"}));
    EXPECT_EQ(bank.Find("jingle"), nullptr);
}

TEST(AudioSoundBank, ARecipeGivenAgainReplacesTheClipMadeBefore) {
    SoundBank bank;
    bank.Add(Chime());
    // Knock names its clip "knock", yet the key given here decides which entry is replaced.
    bank.Add("chime", Knock);
    ExpectSameClip(*bank.Find("chime"), Knock());
}

}  // namespace
