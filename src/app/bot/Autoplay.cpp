#include "app/bot/Autoplay.h"

#include <optional>
#include <ostream>
#include <utility>

#include <spdlog/spdlog.h>

#include "app/host/AdvertAnswer.h"
#include "app/host/Game.h"
#include "board/CubeController.h"
#include "board/LockController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "play/GameController.h"
#include "probe/HubView.h"
#include "progress/ButtonHandler.h"
#include "progress/PopupController.h"
#include "progress/SpinPanelController.h"
#include "progress/UpgradePanelController.h"
#include "progress/UpgradeTable.h"
#include "state/PrefKeys.h"
#include "state/Tags.h"
#include "state/Wallet.h"

// Enough for any number of purchases a balance can pay for, and a stop for a purchase that keeps
// looking affordable without ever taking.
static constexpr int maxPurchasesBetweenTurns = 1000;

static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

static GameObject* LockButton(const LockController& lock) {
    for (Transform* child : lock.transform().Children())
        if (child->gameObject().tag == Tags::lock) return &child->gameObject();
    return nullptr;
}

static bool TappableCoinLock(const LockController& lock, int coins) {
    return lock.unlockType == LockController::UnlockType::Coin && lock.buyable() &&
           lock.price() <= coins && Shown(LockButton(lock));
}

static bool TappableAdvertLock(const LockController& lock) {
    return lock.unlockType == LockController::UnlockType::Ad && lock.buyable() &&
           Shown(LockButton(lock));
}

// Every lock of the board on show, row by row.
static std::vector<LockController*> BoardLocks() {
    std::vector<LockController*> locks;
    const ButtonHandler* hub = ButtonHandler::instance;
    const GameController* board = hub ? hub->gameController : nullptr;
    if (!board || !board->locks) return locks;
    for (const Transform* group : board->locks->Children())
        for (const Transform* lockObject : group->Children())
            if (auto* lock = lockObject->gameObject().GetComponent<LockController>())
                locks.push_back(lock);
    return locks;
}

Autoplay::Autoplay(Game& game, Input& input, AutoplayStyle style, AdvertAnswered advertAnswered)
    : game(game),
      finger(input, [this] { StepFrame(); }),
      style(style),
      advertAnswered(std::move(advertAnswered)) {}

int Autoplay::Run(int turns, std::ostream& out) {
    wallStart = std::chrono::steady_clock::now();
    try {
        Play(turns);
    } catch (const Stuck& stuck) {
        PrintSummary(out, stuck.what());
        return 1;
    }
    PrintSummary(out, std::nullopt);
    return 0;
}

// Coins are spent before each turn, so a run always ends on the turn's pay, unspent.
void Autoplay::Play(int turns) {
    if (!game.started()) StepFrame();
    WaitUntil(ReadyForTurn, "the start panel to offer play");
    if (turnEnded) turnEnded();
    while (turnsPlayed < turns) {
        SpendCoins();
        if (style.watchesAdverts) ClaimAdvertRewards();
        PlayTurn();
        if (turnEnded) turnEnded();
        if (turnsPlayed % progressInterval == 0)
            spdlog::info("Autoplay: {} of {} turns played", turnsPlayed, turns);
    }
}

// A completed level-mode pyramid shows its panel only once the turn's coins have landed, after
// the play button is back: so the turn is over at the start panel or at that panel, not before.
// An offer may open over the start panel before the play button is back, after a growth.
void Autoplay::PlayTurn() {
    Press(OPERATION(ButtonHandler::StartGame));
    ++turnsPlayed;
    StepFrame();
    WaitUntil([] { return ReadyForTurn() || LevelCompletedShown() || OfferShown(); },
              "the turn to end");
    if (LevelCompletedShown()) GoToNextLevel();
    AnswerOffer();
    OpenGiftBox();
}

void Autoplay::GoToNextLevel() {
    Press(OPERATION(ButtonHandler::LoadNextLevel));
    ++levelsCompleted;
    WaitUntil(ReadyForTurn, "the next level to offer play");
}

void Autoplay::AnswerOffer() {
    WaitUntil([] { return !ButtonHandler::instance || !ButtonHandler::instance->OfferPending(); },
              "the offer popup");
    if (!OfferShown()) return;
    if (style.watchesAdverts) {
        Press(OPERATION(PopupController::ClaimPopupOffer));
        if (AnswerRewardedAdvert()) ++adsWatched;
    }
    const auto* popup = ButtonHandler::instance->popupPanel->GetComponent<PopupController>();
    WaitUntil([popup] { return !OfferShown() || Shown(popup->noThanksButton); },
              "the offer's bonus or its decline button");
    if (OfferShown()) Press(OPERATION(PopupController::RejectPopupDeal));
    WaitUntil(ReadyForTurn, "the start panel after the offer");
}

static CubeController* ClosedGiftBox() {
    const ButtonHandler* hub = ButtonHandler::instance;
    const GameController* board = hub ? hub->gameController : nullptr;
    if (!board || !board->pyramid) return nullptr;
    for (const Transform* row : board->pyramid->transform().Children())
        for (const Transform* cube : row->Children())
            if (auto* controller = cube->gameObject().GetComponent<CubeController>())
                if (controller->currentGiftStatus == CubeController::GiftBoxStatus::ClosedGiftBox)
                    return controller;
    return nullptr;
}

// A bot that watches no advert leaves the box closed: the spin asks for one.
void Autoplay::OpenGiftBox() {
    if (!style.watchesAdverts) return;
    CubeController* gift = ClosedGiftBox();
    if (!gift) return;
    const auto* target = gift->giftBox->GetComponent<Collider>();
    if (!target) throw Stuck("a gift box has nothing to tap");
    Tap(*target, "a gift box");
    if (!HubView().PanelShown("spinPanel"))
        throw Stuck("a tap on a gift box did not open the bonus wheel");
    SpinTheWheel();
    WaitUntil(ReadyForTurn, "the start panel after the bonus wheel");
}

// The decline button is back, and pressable, only once no spin runs.
void Autoplay::SpinTheWheel() {
    ButtonHandler& hub = *ButtonHandler::instance;
    Press(OPERATION(ButtonHandler::ClaimSpinRewarded));
    if (AnswerRewardedAdvert()) ++adsWatched;
    const auto* wheel = hub.spinPanel->GetComponent<SpinPanelController>();
    const auto declinable = [wheel] {
        const auto* decline = wheel->noThanksButton->GetComponent<Button>();
        return Shown(wheel->noThanksButton) && decline->IsPressable();
    };
    const auto resultShown = [] { return HubView().PanelShown("spinRewardPanel"); };
    WaitUntil([resultShown, declinable] { return resultShown() || declinable(); },
              "the wheel's result or its decline button");
    if (!resultShown()) {
        Press(OPERATION(ButtonHandler::CloseSpinPanel));
        return;
    }
    Press(OPERATION(ButtonHandler::ClaimSpinResult));
    ++giftBoxesOpened;
}

void Autoplay::SpendCoins() {
    for (int bought = 0; bought < maxPurchasesBetweenTurns; ++bought) {
        const std::vector<Purchase> purchases = AffordablePurchases();
        const Purchase* purchase = Choose(purchases);
        if (!purchase) return;
        Buy(*purchase);
    }
    throw Stuck("still buying after " + std::to_string(maxPurchasesBetweenTurns) +
                " purchases between two turns");
}

// An upgrade counts only in its coin state: the free state asks for an advert instead.
std::vector<Autoplay::Purchase> Autoplay::AffordablePurchases() const {
    std::vector<Purchase> purchases;
    for (const HubView::Upgrade& upgrade : HubView().Upgrades())
        if (upgrade.state == UpgradePanelController::ButtonState::Coin)
            purchases.push_back({upgrade.price, upgrade.row});
    const int coins = Coins();
    for (LockController* lock : BoardLocks())
        if (TappableCoinLock(*lock, coins)) purchases.push_back({lock->price(), nullptr, lock});
    return purchases;
}

// What the style buys next of what the coins can pay for; none to keep the coins.
const Autoplay::Purchase* Autoplay::Choose(const std::vector<Purchase>& purchases) const {
    // The cheapest purchase that passes, the first of equals.
    const auto Cheapest = [](const std::vector<Purchase>& all, auto passes) {
        const Purchase* cheapest = nullptr;
        for (const Purchase& purchase : all)
            if (passes(purchase) && (!cheapest || purchase.price < cheapest->price))
                cheapest = &purchase;
        return cheapest;
    };
    const auto any = [](const Purchase&) { return true; };
    const auto isLock = [](const Purchase& p) { return p.lock != nullptr; };
    const auto isBallCount = [](const Purchase& p) {
        return p.upgrade && p.upgrade->upgrade == UpgradePanelController::BallCount;
    };
    switch (style.spending) {
        case AutoplayStyle::Spending::cheapestFirst:
            break;
        case AutoplayStyle::Spending::locksFirst:
            if (const Purchase* lock = Cheapest(purchases, isLock)) return lock;
            break;
        case AutoplayStyle::Spending::saveForBallCount: {
            if (const Purchase* ballCount = Cheapest(purchases, isBallCount)) return ballCount;
            const long long spare = Coins() - BallCountPrice();
            return Cheapest(purchases, [spare](const Purchase& p) { return p.price <= spare; });
        }
    }
    return Cheapest(purchases, any);
}

// The next ball-count level's price as the panel computes it: its button shows "Free" instead
// while the coins fall short, which is when a saver needs to know it.
long long Autoplay::BallCountPrice() {
    for (const HubView::Upgrade& upgrade : HubView().Upgrades())
        if (upgrade.row->upgrade == UpgradePanelController::BallCount) return upgrade.price;
    return 0;
}

void Autoplay::Buy(const Purchase& purchase) {
    if (purchase.lock) {
        TapLock(*purchase.lock);
        if (purchase.lock->buyable())
            throw Stuck("a tap on lock " + std::to_string(purchase.lock->row) + " " +
                        std::to_string(purchase.lock->index) + " did not open it");
        ++locksBought;
        return;
    }
    const UpgradeRow& upgrade = *purchase.upgrade;
    const int levelBefore = Pref(upgrade.levelKey);
    Press(upgrade.operation);
    if (Pref(upgrade.levelKey) <= levelBefore)
        throw Stuck("pressing " + std::string(upgrade.operation.name) + " did not raise its level");
    ++upgradesBought;
}

// Once a pause, after the coins are spent: each upgrade the panel offers for an advert, then each
// advert lock on show. A claim the build does not answer with an advert only records what it
// asked for, and the bot goes on.
void Autoplay::ClaimAdvertRewards() {
    for (std::size_t i = 0; i < std::size(upgradeTable); ++i) {
        const std::vector<HubView::Upgrade> upgrades = HubView().Upgrades();
        if (i >= upgrades.size() || upgrades[i].state != UpgradePanelController::ButtonState::Free)
            continue;
        Press(upgrades[i].row->operation);
        WaitForAdvertToGo();
    }
    for (LockController* lock : BoardLocks()) {
        if (!TappableAdvertLock(*lock)) continue;
        TapLock(*lock);
        WaitForAdvertToGo();
    }
}

// A watcher sits through the countdown and finishes the advert; anyone else skips it at once, as
// its skip button allows. The game hears the answer in the next frame, which the bot steps; a
// recording hears it as it would the driver's.
bool Autoplay::AnswerRewardedAdvert() {
    SimulatedAdvertising& ads = game.ads;
    if (ads.showing() != SimulatedAdvertising::Showing::Rewarded) return false;
    if (style.watchesAdverts)
        WaitUntil([&ads] { return ads.CountdownLeft() <= 0; }, "a rewarded advert's countdown");
    const std::optional<AdvertAnswer> answer =
        AdvertAnswer::Parse(style.watchesAdverts ? "finished" : "skipped");
    answer->GiveTo(ads);
    if (advertAnswered) advertAnswered(answer->name());
    StepFrame();
    return style.watchesAdverts;
}

// An advert or the store's rating dialog on screen takes every tap: the bot answers a rewarded
// advert, waits out an interstitial and the dialog, as a player would.
void Autoplay::WaitForAdvertToGo() {
    AnswerRewardedAdvert();
    WaitUntil(
        [this] {
            return game.ads.showing() == SimulatedAdvertising::Showing::None &&
                   !game.review.dialogShown();
        },
        "the advert or the review dialog on screen to go");
}

// The click a finger on the button gives, as the driver's `press` does it. The leaderboard
// tutorial's card covers every other button: the bot follows it first, as a player must, unless
// a card over it (an offer opened after the same turn) is to be answered first.
void Autoplay::Press(const Operation& operation) {
    WaitForAdvertToGo();
    if (TutorialShown() && Pressable(OPERATION(ButtonHandler::TutorialFirstPartCompleted)))
        FollowTutorial();
    PressNow(operation);
}

bool Autoplay::Pressable(const Operation& operation) const {
    return Finger::CanPress(game.world, operation);
}

// Both steps, then out of the replay they end in and back from the leaderboard.
void Autoplay::FollowTutorial() {
    PressNow(OPERATION(ButtonHandler::TutorialFirstPartCompleted));
    PressNow(OPERATION(ButtonHandler::TutorialSecondPartCompleted));
    StepFrame();
    PressNow(OPERATION(ButtonHandler::CloseLeaderboardGameplay));
    PressNow(OPERATION(ButtonHandler::CloseLeaderboardPanel));
    StepFrame();
}

void Autoplay::PressNow(const Operation& operation) {
    if (finger.Press(operation)) return;
    throw Stuck("nothing pressable is bound to \"" + std::string(operation.name) + "\"");
}

void Autoplay::TapLock(LockController& lock) {
    WaitForAdvertToGo();
    GameObject* button = LockButton(lock);
    const auto* target = button ? button->GetComponent<Collider>() : nullptr;
    if (!target) throw Stuck("a lock has nothing to tap");
    Tap(*target, "a lock");
}

void Autoplay::Tap(const Collider& target, const std::string& what) {
    if (!finger.Tap(target)) throw Stuck(what + " is not in front of the camera");
}

void Autoplay::StepFrame() {
    game.Step();
    ++frames;
}

void Autoplay::WaitUntil(const std::function<bool()>& condition, const std::string& what) {
    const long long limit = static_cast<long long>(patienceSeconds / Game::fixedStep);
    for (long long waited = 0; !condition(); ++waited) {
        if (waited >= limit)
            throw Stuck("waited " + std::to_string(static_cast<int>(patienceSeconds)) + " s for " +
                        what + " in scene " + game.world.scenes.activeScene().name);
        StepFrame();
    }
}

bool Autoplay::ReadyForTurn() { return HubView().ReadyForTurn(); }

bool Autoplay::TutorialShown() { return HubView().PanelShown("tutorialPanel"); }

bool Autoplay::LevelCompletedShown() { return HubView().PanelShown("levelCompletedPanel"); }

bool Autoplay::OfferShown() { return HubView().PanelShown("popupPanel"); }

int Autoplay::Coins() const { return Wallet(game.prefs).balance(); }

int Autoplay::Pref(const char* key) const { return game.prefs.GetInt(key); }

nlohmann::ordered_json Autoplay::Summary() const {
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::object();
    for (const UpgradeRow& upgrade : upgradeTable) upgrades[upgrade.name] = Pref(upgrade.levelKey);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    return {{"turns", turnsPlayed},
            {"launchCount", Pref(PrefKeys::launchCount)},
            {"level", Pref(PrefKeys::level)},
            {"levelsCompleted", levelsCompleted},
            {"coins", Coins()},
            {"upgrades", upgrades},
            {"upgradesBought", upgradesBought},
            {"locksBought", locksBought},
            {"adsWatched", adsWatched},
            {"giftBoxesOpened", giftBoxesOpened},
            {"rows",
             {{PrefKeys::endlessBoard.totalRowNumber, Pref(PrefKeys::endlessBoard.totalRowNumber)},
              {PrefKeys::levelBoard.totalRowNumber, Pref(PrefKeys::levelBoard.totalRowNumber)}}},
            {"scene", game.world.scenes.activeScene().name},
            {"simulatedSeconds", static_cast<double>(frames) * Game::fixedStep},
            {"wallSeconds", wall.count()}};
}

void Autoplay::PrintSummary(std::ostream& out, const std::optional<std::string>& error) const {
    nlohmann::ordered_json summary = {{"ok", !error}};
    if (error) summary["error"] = *error;
    summary.update(Summary());
    out << summary.dump() << std::endl;
}
