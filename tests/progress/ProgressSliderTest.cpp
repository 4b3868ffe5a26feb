#include "progress/ProgressSlider.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/HubFixture.h"

namespace {

struct SliderCase {
    const char* name;
    int level;
    int character;
    bool shown;
    const char* label;
    float fillFrom, fillTo;
    int characterAfter;
};

void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.name; }

// A slider of five levels a reward, with two rewards: its fill image and the fill's label.
class ProgressSliderTest : public HubFixture, public testing::WithParamInterface<SliderCase> {
protected:
    ProgressSliderTest() {
        World::BuildScope build(world);
        slider = &world.CreateObject("ProgressSlider");
        GameObject& fill = world.CreateObject("Fill", &slider->transform());
        image = &fill.AddComponent<Image>();
        label = &world.CreateObject("Label", &fill.transform()).AddComponent<Text>();
    }

    const std::vector<std::string> rewards{"Balls", "Damage"};
    GameObject* slider = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

// The fill starts one level below and climbs to the level in steps of game time; a full bar
// unlocks the next reward, and past the last reward the slider hides.
TEST_P(ProgressSliderTest, ShowsTheLevelsTowardsTheNextReward) {
    const SliderCase& c = GetParam();
    store->SetInt("Level", c.level);
    store->SetInt("CurrentCharacter", c.character);

    ProgressSlider(*image, *slider, rewards, *store).Fill(5.f);

    EXPECT_EQ(slider->activeSelf(), c.shown);
    EXPECT_EQ(store->GetInt("CurrentCharacter"), c.characterAfter);
    if (!c.shown) return;
    EXPECT_EQ(label->text, c.label);
    EXPECT_EQ(image->sprite, rewards[c.character]);
    EXPECT_NEAR(image->fillAmount, c.fillFrom + 0.01f, 1e-5f) << "the first step comes at once";
    for (int frame = 0; frame < 60; ++frame) world.Step(1.0 / 60);
    EXPECT_GE(image->fillAmount, c.fillTo - 1e-5f);
    EXPECT_LT(image->fillAmount, c.fillTo + 0.01f + 1e-5f) << "no more than one step past it";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ProgressSliderTest,
    testing::Values(SliderCase{"OnTheWay", 7, 0, true, "%40", 0.2f, 0.4f, 0},
                    SliderCase{"Unlocking", 10, 1, true, "UNLOCKED", 0.8f, 1.f, 2},
                    SliderCase{"PastTheLastReward", 7, 2, false, "", 0.f, 0.f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
