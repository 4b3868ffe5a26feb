/*
 * Lays out small canvases built in code and checks where each element lands, in screen pixels. A
 * test sets anchors, offsets and sizes on elements, then a call to Build turns them into
 * rectangles, updates the canvas scale and writes positions to the transforms. Values read from a
 * canvas or transform are therefore current only after a Build, while PixelRect runs one itself.
 * Expected rectangles count y down from the top edge, but anchors, offsets and transform positions
 * count y up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiLayout.h"

namespace {

struct Placement {
    const char* name;
    glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    glm::vec4 expected;  // pixels from the top-left: left, top, right, bottom
};

// GoogleTest finds this overload by argument type, so a failing case prints its name instead of
// raw bytes.
void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

struct Fixture {
    explicit Fixture(glm::vec2 screen) : metrics(ScreenMetrics::Full(screen)) {
        canvas = &world.CreateObject("Canvas").AddComponent<Canvas>();
    }
    RectTransform& Element(Transform& parent) {
        return world.CreateObject("Element", &parent).AddComponent<RectTransform>();
    }
    // Laid-out rectangle of an element in pixels from the top-left.
    glm::vec4 PixelRect(const RectTransform& rect) {
        // Built afresh on each call, so changes made to the element or metrics just before are
        // included.
        for (const UiElement& e : UiLayout::Build(world, metrics)) {
            if (e.object != &rect.gameObject()) continue;
            // The y axis may flip on the way to the screen, so the corners are sorted to keep left
            // before right and top before bottom.
            const glm::vec2 a = e.ToScreen(e.rectMin), b = e.ToScreen(e.rectMax);
            return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        }
        // An element missing from the layout gives -1 on every edge, which matches no expected
        // rectangle here.
        return glm::vec4(-1.f);
    }
    World world;
    ScreenMetrics metrics;
    Canvas* canvas = nullptr;
};

void ExpectRect(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "edge " << i;
}

class Anchoring : public testing::TestWithParam<Placement> {};

// 540 × 960 shows the 1080 × 1920 reference at half scale.
TEST_P(Anchoring, PlacesTheRectangleOnTheScaledCanvas) {
    const Placement p = GetParam();
    Fixture f({540.f, 960.f});
    RectTransform& rect = f.Element(f.canvas->transform());
    rect.anchorMin = p.anchorMin;
    rect.anchorMax = p.anchorMax;
    rect.anchoredPosition = p.anchoredPosition;
    rect.sizeDelta = p.sizeDelta;
    rect.pivot = p.pivot;
    ExpectRect(f.PixelRect(rect), p.expected);
}

// Sizes are added to the span between the anchors, then halved by the scale: with the 40-unit
// margin, 1080 - 80 = 1000 units make 500 pixels, from 20 to 520. BottomCentre300Up has its centre
// 150 pixels above the bottom, at 810, and reaches 40 pixels either way, 770 to 850.
INSTANTIATE_TEST_SUITE_P(
    UiLayout, Anchoring,
    testing::Values(
        Placement{"Centred200x100",
                  {.5f, .5f},
                  {.5f, .5f},
                  {0, 0},
                  {200, 100},
                  {.5f, .5f},
                  {220, 455, 320, 505}},
        Placement{"WholeScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}, {0, 0, 540, 960}},
        Placement{"StretchedWith40UnitMargin",
                  {0, 0},
                  {1, 1},
                  {0, 0},
                  {-80, -80},
                  {.5f, .5f},
                  {20, 20, 520, 940}},
        // top-left corner, pivot at its own top-left, 100 right and 50 down
        Placement{
            "TopLeftCorner", {0, 1}, {0, 1}, {100, -50}, {300, 100}, {0, 1}, {50, 25, 200, 75}},
        Placement{"TopBar180Tall", {0, 1}, {1, 1}, {0, 0}, {0, 180}, {.5f, 1}, {0, 0, 540, 90}},
        Placement{"BottomCentre300Up",
                  {.5f, 0},
                  {.5f, 0},
                  {0, 300},
                  {500, 160},
                  {.5f, .5f},
                  {145, 770, 395, 850}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiLayout, AnOutputOfAnotherShapeKeepsTheWholeReferenceOnScreen) {
    // The smaller ratio wins: 1080 / 1920 = 0.5625 against 1080 / 1080 = 1, so the canvas becomes
    // 1080 / 0.5625 = 1920 units wide.
    Fixture f({1080.f, 1080.f});  // square: the height decides the scale, the width gains room
    RectTransform& full = f.Element(f.canvas->transform());
    full.SetStretch();
    UiLayout::Build(f.world, f.metrics);
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 1080.f / 1920.f);
    EXPECT_NEAR(f.canvas->size().x, 1920.f, 1e-2f);
    EXPECT_NEAR(f.canvas->size().y, 1920.f, 1e-2f);
    ExpectRect(f.PixelRect(full), {0, 0, 1080, 1080});
}

TEST(UiLayout, ChildrenAreAnchoredInTheirParentsRectangle) {
    Fixture f({540.f, 960.f});
    RectTransform& card = f.Element(f.canvas->transform());
    card.sizeDelta = {900.f, 600.f};
    RectTransform& title = f.Element(card.transform());
    title.anchorMin = {0.f, 1.f};
    title.anchorMax = {1.f, 1.f};
    title.pivot = {0.5f, 1.f};
    title.sizeDelta = {0.f, 100.f};
    // The centred card covers 45 to 495 across and 330 to 630 down; the title hangs from its top
    // edge, 100 units or 50 pixels tall.
    ExpectRect(f.PixelRect(title), {45, 330, 495, 380});
}

TEST(UiLayout, TheTransformCarriesTheElementsScreenPosition) {
    Fixture f({540.f, 960.f});
    RectTransform& badge = f.Element(f.canvas->transform());
    badge.SetAnchor({0.f, 1.f});
    badge.anchoredPosition = {100.f, -100.f};
    UiLayout::Build(f.world, f.metrics);
    // UI world positions are screen pixels with y up, as coin flights between elements expect.
    const glm::vec3 at = badge.transform().position();
    EXPECT_NEAR(at.x, 50.f, 1e-3f);
    EXPECT_NEAR(at.y, 910.f, 1e-3f);
}

TEST(UiLayout, AMovedTransformIsReadBackAsTheAnchoredPosition) {
    Fixture f({540.f, 960.f});
    RectTransform& coin = f.Element(f.canvas->transform());
    // This first pass places the transform, giving the next one a position to tell a move from.
    UiLayout::Build(f.world, f.metrics);
    coin.transform().SetPosition({300.f, 500.f, 0.f});  // a tween or a clone placed at a point
    UiLayout::Build(f.world, f.metrics);
    EXPECT_NEAR(coin.anchoredPosition.x, 60.f, 1e-3f);  // (300 − 270) / 0.5
    EXPECT_NEAR(coin.anchoredPosition.y, 40.f, 1e-3f);
    EXPECT_NEAR(coin.transform().position().x, 300.f, 1e-3f);
    // The transform has not moved since the last pass, so this time the anchored position decides
    // and the coin returns to the centre, 270.
    coin.anchoredPosition = {0.f, 0.f};
    UiLayout::Build(f.world, f.metrics);
    EXPECT_NEAR(coin.transform().position().x, 270.f, 1e-3f);
}

TEST(UiLayout, ASafeAreaElementSpansTheSafeArea) {
    Fixture f({540.f, 960.f});
    // Given as left, top, width and height: 40 + 900 puts the lower edge at 940, leaving 20 pixels
    // below.
    f.metrics.safeArea = {0.f, 40.f, 540.f, 900.f};  // a notch on top, a bar below
    RectTransform& area = f.Element(f.canvas->transform());
    area.gameObject().AddComponent<SafeArea>();
    ExpectRect(f.PixelRect(area), {0, 40, 540, 940});
}

TEST(UiLayout, CanvasesDrawInSortingOrder) {
    World world;
    // Created first yet expected last, so creation order alone cannot pass the test.
    auto& top = world.CreateObject("Popups").AddComponent<Canvas>();
    top.sortingOrder = 5;
    auto& bottom = world.CreateObject("Hud").AddComponent<Canvas>();
    EXPECT_EQ(UiLayout::CanvasesInOrder(world), (std::vector<Canvas*>{&bottom, &top}));
}

}  // namespace
