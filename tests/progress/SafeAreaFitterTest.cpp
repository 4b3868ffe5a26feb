/*
 * A panel's anchors are compared with the safe area as fractions of the screen, and the screen's
 * own scaling of that area is checked apart from the UI. The screen gets its area and size before
 * the fitter is added, because the anchors are read straight afterwards with no frame stepped in
 * between.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progress/SafeAreaFitter.h"

namespace {

struct SafeAreaCase {
    const char* name;
    glm::vec4 area;  // x, y, width, height from the top-left of the 540 x 960 screen
    glm::vec2 outputSize;
    // The vertical axis is flipped against the area. In NotchAndHomeBar, 48 above and 864 of
    // height leave 48 below, so the minimum is 48/960 = 0.05 and the maximum 912/960 = 0.95.
    glm::vec2 anchorMin;  // y up from the bottom, as the UI counts
    glm::vec2 anchorMax;
};

void PrintTo(const SafeAreaCase& c, std::ostream* out) { *out << c.name; }

class SafeAreaAnchors : public testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaAnchors, SpanExactlyTheSafeArea) {
    const SafeAreaCase& c = GetParam();
    World world;
    world.screen.SetSafeArea(c.area, {540.f, 960.f});
    world.screen.SetSize(c.outputSize);
    GameObject& panel = world.CreateObject("Panel");
    auto& rect = panel.AddComponent<RectTransform>();
    // Both offsets start away from zero so the test can see the fitter clear them; left in place,
    // they would move the panel's edges off its anchors.
    rect.anchoredPosition = {12.f, 34.f};
    rect.sizeDelta = {56.f, 78.f};

    panel.AddComponent<SafeAreaFitter>();

    EXPECT_FLOAT_EQ(rect.anchorMin.x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, c.anchorMax.y);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(0.f));
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.f));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaAnchors,
    testing::Values(
        SafeAreaCase{"WholeScreen", {0, 0, 540, 960}, {540, 960}, {0, 0}, {1, 1}},
        SafeAreaCase{"NotchOnTop", {0, 48, 540, 912}, {540, 960}, {0, 0}, {1, 0.95f}},
        SafeAreaCase{"NotchAndHomeBar", {0, 48, 540, 864}, {540, 960}, {0, 0.05f}, {1, 0.95f}},
        SafeAreaCase{"SideNotch", {27, 0, 486, 960}, {540, 960}, {0.05f, 0}, {0.95f, 1}},
        SafeAreaCase{"NotchOnADoubledWindow", {0, 48, 540, 912}, {1080, 1920}, {0, 0},
                     {1, 0.95f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceScreen, ScalesItsSafeAreaWithTheOutput) {
    DeviceScreen screen;
    EXPECT_EQ(screen.metrics().safeArea, glm::vec4(0, 0, 540, 960)) << "the whole screen at first";
    screen.SetSafeArea({0, 48, 540, 864}, {540, 960});
    // Twice the reference size doubles each number: 48 becomes 96 and 864 becomes 1728.
    EXPECT_EQ(screen.MetricsFor({1080, 1920}).safeArea, glm::vec4(0, 96, 1080, 1728));
    screen.ClearSafeArea();
    EXPECT_EQ(screen.MetricsFor({1080, 1920}).safeArea, glm::vec4(0, 0, 1080, 1920));
}

}  // namespace
