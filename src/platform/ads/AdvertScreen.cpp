#include "platform/ads/AdvertScreen.h"

#include <cmath>
#include <string>

#include "platform/World.h"
#include "platform/ads/SimulatedAdvertising.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Operation.h"
#include "platform/ui/OverlayBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace OverlayBuilder;

// The placeholder look of an advertising network's own screens, at the 1080 × 1920 reference:
// neutral greys that no screen of a game would use, so nobody takes them for the game.
const Color backdropColor = ColorFromHex(0x0E0F12);
const Color placeholderColor = ColorFromHex(0x2B2E35);
const Color bannerColor = ColorFromHex(0xF1F2F4);
const Color badgeColor = ColorFromHex(0xFFC629);
const Color darkInk = ColorFromHex(0x24262B);
const Color greyInk = ColorFromHex(0xA4A8B1);
const Color finishColor = ColorFromHex(0x2F80ED);
// Light, with dark words: live, and never mistaken for the greyed FINISH of a running countdown.
const Color skipColor = ColorFromHex(0xE6E8EE);
const Color roundColor = ColorFromHex(0x000000, 0.55f);
constexpr float bannerHeight = 100.f;
constexpr float cornerButton = 130.f;
constexpr float cornerMargin = 40.f;
constexpr float faintAlpha = 0.3f;

GameObject& WideButton(World& world, GameObject& parent, std::string name, float y,
                       const Color& color, std::string label, const Operation& operation,
                       const Color& ink = Color(1.f)) {
    // Anchored to the middle of the parent's bottom edge with its pivot in its own centre, so y is
    // the height of the button's middle. At 140 high, FINISH at 330 covers 260 to 400 and SKIP at
    // 160 covers 90 to 230, which leaves 30 between them.
    GameObject& button =
        Element(world, parent, std::move(name),
                {{0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.5f}, {0.f, y}, {600.f, 140.f}});
    Fill(button, color, "Button");
    Label(button, std::move(label), 48.f, ink);
    operation.BindTo(button.AddComponent<Button>());
    return button;
}

}  // namespace

// The service is kept by address, so it must outlive the screen. It is set before the first
// Update, which the world runs only after a Start in one of its frames. The root moves to the
// persistent scene, or the next scene load would destroy it with the rest.
AdvertScreen& AdvertScreen::Attach(World& world, SimulatedAdvertising& service) {
    GameObject& root = world.CreateObject("Advertising");
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    auto& screen = root.AddComponent<AdvertScreen>();
    screen.service = &service;
    screen.Build();
    world.DontDestroyOnLoad(root);
    return screen;
}

void AdvertScreen::Build() {
    // The advert comes before the corners and the two wide buttons because they are made as its
    // children.
    BuildBanner();
    BuildAdvert();
    BuildCorners();
    World& w = world();
    finishButton = &WideButton(w, *advert, "FinishButton", 330.f, finishColor, "FINISH",
                               OPERATION(AdvertScreen::FinishAdvert));
    skipButton = &WideButton(w, *advert, "SkipButton", 160.f, skipColor, "SKIP",
                             OPERATION(AdvertScreen::SkipAdvert), darkInk);
}

// A strip over the whole width of the very bottom; like a real one, it takes its taps.
void AdvertScreen::BuildBanner() {
    World& w = world();
    // The anchors span the parent from left to right, so a width of 0 means exactly the parent's
    // width.
    banner = &Element(w, gameObject(), "Banner",
                      {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {0.f, bannerHeight}});
    Fill(*banner, bannerColor, "", true);
    GameObject& badge = Element(
        w, *banner, "Badge", {{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {70.f, 0.f}, {84.f, 54.f}});
    Fill(badge, badgeColor, "Rounded");
    Label(badge, "Ad", 30.f, darkInk);
    Label(Element(w, *banner, "Label", fill), "Advertisement", 36.f, darkInk, false);
    banner->SetActive(false);
}

// The whole screen, and the video's placeholder in its middle.
void AdvertScreen::BuildAdvert() {
    World& w = world();
    advert = &Element(w, gameObject(), "Advert", fill);
    Fill(*advert, backdropColor, "", true);
    GameObject& placeholder =
        Element(w, *advert, "Placeholder", {.position = {0.f, 60.f}, .size = {900.f, 1150.f}});
    Fill(placeholder, placeholderColor, "Rounded");
    Fill(Element(w, placeholder, "Play", {.position = {0.f, 250.f}, .size = {220.f, 220.f}}),
         glm::vec4(1.f, 1.f, 1.f, 0.35f), "Play");
    Label(Element(w, placeholder, "Title", {.position = {0.f, 20.f}, .size = {860.f, 120.f}}),
          "Advertisement", 80.f, glm::vec4(1.f));
    kind =
        &Label(Element(w, placeholder, "Kind", {.position = {0.f, -80.f}, .size = {860.f, 70.f}}),
               "", 40.f, greyInk, false);
    hint =
        &Label(Element(w, placeholder, "Hint", {.position = {0.f, -420.f}, .size = {860.f, 70.f}}),
               "", 36.f, greyInk, false);
    // Whatever is added below the advert from here on is inactive too, and its components get
    // their Awake only once the advert is shown.
    advert->SetActive(false);
}

// The countdown in the top left corner, the close button in the top right one.
void AdvertScreen::BuildCorners() {
    World& w = world();
    // Anchor and pivot share the corner, so the margin is measured from edge to edge: the box
    // covers 40 to 170 from the left and from the top. The close button mirrors this with a
    // negative x.
    countdown = &Element(w, *advert, "Countdown",
                         {{0.f, 1.f},
                          {0.f, 1.f},
                          {0.f, 1.f},
                          {cornerMargin, -cornerMargin},
                          {cornerButton, cornerButton}});
    Fill(*countdown, roundColor, "Circle");
    countdownText = &Label(*countdown, "", 56.f, glm::vec4(1.f));

    closeButton = &Element(w, *advert, "CloseButton",
                           {{1.f, 1.f},
                            {1.f, 1.f},
                            {1.f, 1.f},
                            {-cornerMargin, -cornerMargin},
                            {cornerButton, cornerButton}});
    Fill(*closeButton, roundColor, "Circle");
    OPERATION(AdvertScreen::CloseAdvert).BindTo(closeButton->AddComponent<Button>());
    closeIcon =
        &Fill(Element(w, *closeButton, "Icon", {.size = {64.f, 64.f}}), glm::vec4(1.f), "Close");
}

void AdvertScreen::Update() {
    // Unscaled time keeps the countdown running whatever the game's time scale. Only the children
    // are ever hidden here: with the root inactive this Update would stop, and the service's clock
    // with it.
    service->Update(world().time.unscaledTimeAsDouble());
    Refresh();
}

void AdvertScreen::Refresh() {
    using Showing = SimulatedAdvertising::Showing;
    banner->SetActive(service->bannerShown());
    const Showing showing = service->showing();
    advert->SetActive(showing != Showing::None);
    // The advert's children keep their last state while hidden; the next showing sets them again
    // in the same call that reveals them.
    if (showing == Showing::None) return;

    const double left = service->CountdownLeft();
    // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1: the number never shows 0 while the
    // buttons are still locked.
    const int seconds = static_cast<int>(std::ceil(left));
    const bool rewarded = showing == Showing::Rewarded;
    // This picks the wording only; nothing here closes the advert by itself.
    const bool closesItself =
        !rewarded && service->viewer() == SimulatedAdvertising::Viewer::Script;
    kind->text = rewarded ? "Rewarded video" : "Interstitial";
    if (left > 0)
        hint->text = rewarded       ? "Reward in " + std::to_string(seconds) + " s"
                     : closesItself ? "Closes in " + std::to_string(seconds) + " s"
                                    : "Close in " + std::to_string(seconds) + " s";
    else
        hint->text = rewarded ? "Reward earned" : "";
    countdown->SetActive(left > 0);
    countdownText->text = std::to_string(seconds);

    // The close button is there from the start, faint until it may be pressed.
    closeButton->SetActive(!rewarded);
    // The exact opposite of the countdown's condition, so the number disappears in the same
    // refresh that unlocks the button.
    closeButton->GetComponent<Button>()->interactable = left <= 0;
    closeIcon->color.a = left <= 0 ? 1.f : faintAlpha;
    finishButton->SetActive(rewarded);
    finishButton->GetComponent<Button>()->interactable = left <= 0;
    // Unlike FINISH, this button is not locked during the countdown, so a rewarded video can be
    // left early.
    skipButton->SetActive(rewarded);
}

void AdvertScreen::CloseAdvert() {
    service->CloseInterstitial();
    Refresh();
}

void AdvertScreen::FinishAdvert() {
    service->AnswerRewarded(RewardedResult::Finished);
    Refresh();
}

void AdvertScreen::SkipAdvert() {
    service->AnswerRewarded(RewardedResult::Skipped);
    Refresh();
}
