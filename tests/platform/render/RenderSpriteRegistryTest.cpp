/*
 * Checks which sprite names a new World knows, and what a SpriteRegistry paints for a name before
 * and after a painter is added. A painter gets a box and options and returns shapes made of
 * corners and a colour, so the painters are told apart by corner count: 3 for the triangle, more
 * than 4 for the rounded rectangle.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/render/SpriteRegistry.h"

namespace {

const UiShapes::Box box{{10.f, 20.f}, {110.f, 70.f}};

TEST(RenderSpriteRegistry, AWorldStartsWithThePlainUiSpritesAndNoGameIcons) {
    World world;
    for (const char* plain : {"Rounded", "RoundedPanel", "Button", "Pill", "Circle", "Play",
                              "Pause", "Close", "Check", "Settings", "SoundOn", "VibrationOff"})
        EXPECT_TRUE(world.sprites.Has(plain)) << plain;
    for (const char* icon : {"Coin", "Gift", "Lock", "Trophy", "Balls"})
        EXPECT_FALSE(world.sprites.Has(icon)) << icon;
}

TEST(RenderSpriteRegistry, AnUnknownNameIsAPlainRectangleUntilItIsRegistered) {
    SpriteRegistry sprites;
    const std::vector<UiShape> plain = sprites.Paint("Badge", box, {});
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].corners, UiShapes::Rect(box.min, box.max));
    EXPECT_EQ(plain[0].color, Color(1.f));

    sprites.Add("Badge", [](const UiShapes::Box& b, const UiShapes::Options&) {
        return std::vector<UiShape>{{UiShapes::Triangle(b.min, b.max, {b.min.x, b.max.y}), {}}};
    });
    EXPECT_EQ(sprites.Paint("Badge", box, {}).at(0).corners.size(), 3u);
    // Adding under a name already taken replaces the earlier painter: the count goes from 3 to
    // above 4.
    sprites.Add("Badge", [](const UiShapes::Box& b, const UiShapes::Options& o) {
        return std::vector<UiShape>{{UiShapes::RoundedRect(b, o.cornerRadius), {}}};
    });
    EXPECT_GT(sprites.Paint("Badge", box, {}).at(0).corners.size(), 4u);
}

}  // namespace
