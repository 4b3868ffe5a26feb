#include "platform/review/ReviewScreen.h"

#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/review/SimulatedReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Operation.h"
#include "platform/ui/OverlayBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace OverlayBuilder;

// The store's own look at the 1080 × 1920 reference: a light card in the neutral greys of a
// system dialog, so nobody takes it for one of the game's screens.
const Color dimColor = ColorFromHex(0x000000, 0.55f);
const Color cardColor = ColorFromHex(0xF7F8FA);
const Color darkInk = ColorFromHex(0x202124);
const Color greyInk = ColorFromHex(0x5F6368);
const Color starColor = ColorFromHex(0xF4B400);
const Color linkColor = ColorFromHex(0x1A73E8);
const glm::vec2 cardSize{900.f, 560.f};
constexpr float starSize = 130.f;
constexpr float starGap = 150.f;

}  // namespace

ReviewScreen& ReviewScreen::Attach(World& world, SimulatedReview& store) {
    GameObject& root = world.CreateObject("StoreReview");
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    auto& screen = root.AddComponent<ReviewScreen>();
    screen.store = &store;
    screen.Build();
    store.SetDialogListener([&screen] { screen.Refresh(); });
    world.DontDestroyOnLoad(root);
    return screen;
}

// The dimmed screen catches every tap; the stars stand in a row across the card's middle.
void ReviewScreen::Build() {
    World& w = world();
    dialog = &Element(w, gameObject(), "Dialog", {{0.f, 0.f}, {1.f, 1.f}});
    Fill(*dialog, dimColor, "", true);
    GameObject& card = Element(w, *dialog, "Card", {.size = cardSize});
    Fill(card, cardColor, "Rounded", true);
    Label(Element(w, card, "Title", {.position = {0.f, 190.f}, .size = {820.f, 80.f}}),
          "Enjoying the app?", 52.f, darkInk);
    Label(Element(w, card, "Hint", {.position = {0.f, 110.f}, .size = {820.f, 60.f}}),
          "Tap a star to rate it on the store.", 32.f, greyInk, false);
    for (int stars = 1; stars <= SimulatedReview::maxStars; ++stars) {
        GameObject& star =
            Element(w, card, "Star " + std::to_string(stars),
                    {.position = {(stars - 3) * starGap, -20.f}, .size = {starSize, starSize}});
        Label(star, "\u2605", starSize, starColor, false);
        Fill(star, glm::vec4(0.f), "", true);  // the whole square takes the tap, not the glyph
        OPERATION_WITH(ReviewScreen::RateStars, stars).BindTo(star.AddComponent<Button>());
    }
    GameObject& notNow =
        Element(w, card, "NotNowButton", {.position = {0.f, -190.f}, .size = {360.f, 100.f}});
    Fill(notNow, glm::vec4(0.f), "", true);
    Label(notNow, "NOT NOW", 40.f, linkColor);
    OPERATION(ReviewScreen::NotNow).BindTo(notNow.AddComponent<Button>());
    dialog->SetActive(false);
    BuildThanks();
}

// The card's look without its dimmed screen, so the game behind plays on.
void ReviewScreen::BuildThanks() {
    World& w = world();
    thanks = &Element(w, gameObject(), "Thanks", {.size = {cardSize.x, 220.f}});
    Fill(*thanks, cardColor, "Rounded");
    thanksLabel = &Label(Element(w, *thanks, "Label", {.size = {820.f, 180.f}}), "", 48.f, darkInk);
    thanks->SetActive(false);
}

void ReviewScreen::Update() { store->Update(world().time.unscaledTimeAsDouble()); }

// The store outlives the world and must not call into a screen that is gone.
void ReviewScreen::OnDestroy() { store->SetDialogListener({}); }

void ReviewScreen::Refresh() { dialog->SetActive(store->dialogShown()); }

void ReviewScreen::RateStars(int stars) {
    if (!store->Rate(stars)) return;
    std::string given;
    for (int star = 0; star < stars; ++star) given += "\u2605";
    thanksLabel->text = "Thanks for rating!\n" + given;
    thanks->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(HideThanks());
}

Routine ReviewScreen::HideThanks() {
    co_await WaitForSecondsRealtime(thanksSeconds);
    thanks->SetActive(false);
}

void ReviewScreen::NotNow() { store->Dismiss(); }
