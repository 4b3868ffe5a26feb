/*
 * Fills a world through GameArt::Register and checks what arrives there: the board's colours, the
 * sounds, the jump animation, and the names of sprites and meshes. The colour, sound and animation
 * tests work on a bare World. The last test loads the board itself, walks its whole object tree
 * and looks up the names its components hold in the world's registries, once for each game mode.
 */
#include "scenes/GameArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "progress/ButtonHandler.h"
#include "progress/SettingsPanelController.h"
#include "progress/SpinPanelController.h"
#include "scenes/GameSounds.h"
#include "state/RowColors.h"
#include "support/BoardSceneFixture.h"

namespace {

// The tolerance is far below one step of an 8-bit channel (1/255, about 0.0039), so a colour off
// by a single step fails.
void ExpectColor(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

class GameArtBoardTexture : public testing::Test {
protected:
    // Runs after the members below are initialised; texture refers into world, so it shows what is
    // registered here.
    GameArtBoardTexture() { GameArt::Register(world); }

    // Has to stay declared before texture, which binds to a part of it: members are initialised in
    // order of declaration.
    World world;
    const BoardTexture& texture = world.boardTexture;
};

TEST_F(GameArtBoardTexture, ColumnsHoldTheRowColourTable) {
    // The first, a middle and the last column are compared with written-out colours, so a wrong
    // entry there fails even if the texture copies the table faithfully.
    ExpectColor(texture.ColumnColor(0), {224 / 255.f, 31 / 255.f, 67 / 255.f, 1.f});
    ExpectColor(texture.ColumnColor(10), {131 / 255.f, 59 / 255.f, 244 / 255.f, 1.f});
    ExpectColor(texture.ColumnColor(19), {200 / 255.f, 34 / 255.f, 83 / 255.f, 1.f});
    // Column k is what the board paints real row k + 1 with.
    ASSERT_EQ(texture.columnCount(), 20);
    for (int column = 0; column < texture.columnCount(); ++column)
        EXPECT_EQ(texture.ColumnColor(column), RowColors::Of(column)) << column;
}

TEST_F(GameArtBoardTexture, OpenedLookIsLighterThanTheUntouchedOne) {
    for (int column = 0; column < texture.columnCount(); ++column) {
        const Color untouched = texture.ColumnColor(column);
        const Color opened = BoardTexture::OpenedColor(untouched);
        // The three channels together must gain more than 0.6, or 0.2 each on average; alpha is
        // left out. Column 0 sums to 322/255, about 1.26, so its opened colour must sum to more
        // than 1.86.
        EXPECT_GT(opened.r + opened.g + opened.b, untouched.r + untouched.g + untouched.b + 0.6f)
            << column;
    }
}

// Gives 0 for no samples, so an empty clip fails a lower bound. A NaN sample is passed over,
// because a comparison with NaN is false and std::max then keeps the old peak.
float Peak(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(GameArtSounds, EverySoundIsShortAudibleAndInRange) {
    World world;
    GameArt::Register(world);
    // Every name the game plays a sound under is there, each its own sound.
    const char* const played[] = {
        GameSounds::emission,    GameSounds::lockedHit, GameSounds::damage,
        GameSounds::moneySpent,  GameSounds::coinBurst, GameSounds::wheelTick,
        GameSounds::wheelWin,    GameSounds::lockDrop,  GameSounds::levelCompleted,
        GameSounds::buttonPress, GameSounds::launch,    GameSounds::hop,
        GameSounds::coinCount};
    const auto names = world.sounds.Names();
    // With the lookups below this works both ways: each played name is registered, and nothing is
    // registered beyond them.
    EXPECT_EQ(names.size(), std::size(played));
    for (const char* name : played) {
        ASSERT_NE(world.sounds.Find(name), nullptr) << name;
        for (const char* other : played) {
            // Comparing pointers is enough, since both loops walk the same array and an entry
            // equals itself.
            if (other == name) continue;
            EXPECT_NE(world.sounds.Find(name)->samples, world.sounds.Find(other)->samples)
                << name << " and " << other;
        }
    }
    for (std::string_view name : names) {
        const AudioClip* clip = world.sounds.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->seconds(), 0.005f) << name;
        EXPECT_LT(clip->seconds(), 1.5f) << name;
        EXPECT_GT(Peak(clip->samples), 0.1f) << name;
        EXPECT_LE(Peak(clip->samples), 1.f) << name;
        // Needed besides the peak checks, which a NaN would slip through.
        for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s)) << name;
    }
    EXPECT_EQ(world.sounds.Find("jingle"), nullptr);  // a name nothing registered
}

TEST(GameArtAnimation, TheJumpClipSquashesStretchesAndSettles) {
    World world;
    GameArt::Register(world);
    auto& clip = world.CreateObject("Ball").AddComponent<Animation>();
    EXPECT_EQ(clip.ScaleAt(0.0), glm::vec3(1.f));
    clip.Play("Jump");
    // ScaleAt takes a point in time, not an age, so the samples below are offsets from the moment
    // Play recorded.
    const double start = clip.playedAt;
    EXPECT_LT(clip.ScaleAt(start).y, 0.9f);
    EXPECT_GT(clip.ScaleAt(start + GameArt::jumpClipSeconds * 0.5).y, 1.05f);
    EXPECT_EQ(clip.ScaleAt(start + GameArt::jumpClipSeconds), glm::vec3(1.f));
    clip.Play("Spin");
    // The same moment was squashed below 0.9 under "Jump"; another clip name leaves the scale at
    // 1.
    EXPECT_EQ(clip.ScaleAt(start), glm::vec3(1.f));
}

// A name the scenes give that nobody registered would draw a plain rectangle, or nothing.
class GameArtNames : public BoardSceneFixture {
protected:
    // Visits each object before its children, using a stack of its own in place of recursion. No
    // active flag is looked at here, so hidden panels are not filtered out. The stack holds plain
    // pointers, so visit must not destroy objects.
    void ForEachObject(const std::function<void(const GameObject&)>& visit) {
        std::vector<const Transform*> open;
        for (const GameObject* root : world->RootObjects()) open.push_back(&root->transform());
        while (!open.empty()) {
            const Transform* t = open.back();
            open.pop_back();
            visit(t->gameObject());
            for (const Transform* child : t->Children()) open.push_back(child);
        }
    }
};

TEST_F(GameArtNames, EverySpriteMeshAndSoundTheScenesNameIsRegistered) {
    for (bool endless : {false, true}) {
        if (endless) UseEndlessMode();
        LoadBoard();
        BuildAndSettle();
        // Registered after the load, into the same world the walk below looks names up in.
        GameArt::Register(*world);
        std::vector<std::string> sprites;
        int meshes = 0;
        int sounds = 0;
        ForEachObject([&](const GameObject& object) {
            if (const auto* image = object.GetComponent<Image>()) sprites.push_back(image->sprite);
            if (const auto* settings = object.GetComponent<SettingsPanelController>())
                sprites.insert(sprites.end(),
                               {settings->soundOnImage, settings->soundOffImage,
                                settings->vibrationOnImage, settings->vibrationOffImage});
            if (const auto* hub = object.GetComponent<ButtonHandler>())
                sprites.insert(sprites.end(), hub->progressSliderImages.begin(),
                               hub->progressSliderImages.end());
            // The wheel keeps its two sounds as names, so the AudioSource check below would not
            // cover them.
            if (const auto* wheel = object.GetComponent<SpinPanelController>()) {
                for (const std::string& clip : {wheel->spinSound, wheel->winSound}) {
                    EXPECT_NE(world->sounds.Find(clip), nullptr) << object.Path() << ": " << clip;
                }
            }
            if (const auto* source = object.GetComponent<AudioSource>()) {
                ++sounds;
                EXPECT_NE(world->sounds.Find(source->clip), nullptr) << object.Path();
            }
            const auto* mesh = object.GetComponent<MeshRenderer>();
            // Leaves the callback for this object only. The mesh check has to stay last, or the
            // checks after it would be skipped for objects without a mesh.
            if (!mesh || mesh->mesh.empty()) return;
            ++meshes;
            EXPECT_NE(world->meshes.Find(mesh->mesh), nullptr) << object.Path();
        });
        // These lower bounds keep the test from passing on a walk that found nothing to look up.
        EXPECT_GT(meshes, 1);  // the launcher and the gift boxes, and the locks in endless mode
        EXPECT_GT(sprites.size(), 10u);
        EXPECT_GT(sounds, 3);
        // Sprite names are gathered during the walk and checked here; an empty name is allowed and
        // needs no registration.
        for (const std::string& sprite : sprites)
            EXPECT_TRUE(sprite.empty() || world->sprites.Has(sprite)) << sprite;
    }
}

}  // namespace
