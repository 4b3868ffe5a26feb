#include "app/bot/Autoplay.h"

#include <optional>
#include <ostream>
#include <utility>

#include <spdlog/spdlog.h>

#include "app/host/AdvertAnswer.h"
#include "app/host/Game.h"
#include "platform/World.h"
#include "probe/BoardView.h"
#include "probe/HubView.h"
#include "probe/OfferView.h"
#include "probe/WheelView.h"
#include "state/PrefKeys.h"
#include "state/Upgrades.h"
#include "state/Wallet.h"

// Enough for any number of purchases a balance can pay for, and a stop for a purchase that keeps
// looking affordable without ever taking.
static constexpr int maxPurchasesBetweenTurns = 1000;

static bool TappableCoinLock(const BoardView::Lock& lock, int coins) {
    return lock.unlockType == BoardView::UnlockType::Coin && lock.buyable && lock.price <= coins &&
           lock.buttonShown;
}

static bool TappableAdvertLock(const BoardView::Lock& lock) {
    return lock.unlockType == BoardView::UnlockType::Ad && lock.buyable && lock.buttonShown;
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
    Press(HubView::startGame);
    ++turnsPlayed;
    StepFrame();
    WaitUntil([] { return ReadyForTurn() || LevelCompletedShown() || OfferShown(); },
              "the turn to end");
    if (LevelCompletedShown()) GoToNextLevel();
    AnswerOffer();
    OpenGiftBox();
}

void Autoplay::GoToNextLevel() {
    Press(HubView::loadNextLevel);
    ++levelsCompleted;
    WaitUntil(ReadyForTurn, "the next level to offer play");
}

void Autoplay::AnswerOffer() {
    WaitUntil([] { return !OfferView().pending(); }, "the offer popup");
    if (!OfferShown()) return;
    if (style.watchesAdverts) {
        Press(OfferView::claim);
        if (AnswerRewardedAdvert()) ++adsWatched;
    }
    const auto declineShown = [] {
        const std::optional<OfferView::Offer> offer = OfferView().offer();
        return offer && offer->declineShown;
    };
    WaitUntil([declineShown] { return !OfferShown() || declineShown(); },
              "the offer's bonus or its decline button");
    if (OfferShown()) Press(OfferView::decline);
    WaitUntil(ReadyForTurn, "the start panel after the offer");
}

// The first closed gift box from the apex down.
static std::optional<BoardView::Cube> ClosedGiftBox() {
    for (const BoardView::Row& row : BoardView().Rows())
        for (const BoardView::Cube& cube : row.cubes)
            if (cube.gift == BoardView::GiftBox::ClosedGiftBox) return cube;
    return std::nullopt;
}

// A bot that watches no advert leaves the box closed: the spin asks for one.
void Autoplay::OpenGiftBox() {
    if (!style.watchesAdverts) return;
    const std::optional<BoardView::Cube> gift = ClosedGiftBox();
    if (!gift) return;
    if (!gift->giftBoxTarget) throw Stuck("a gift box has nothing to tap");
    Tap(gift->giftBoxTarget, "a gift box");
    if (!WheelView().shown()) throw Stuck("a tap on a gift box did not open the bonus wheel");
    SpinTheWheel();
    WaitUntil(ReadyForTurn, "the start panel after the bonus wheel");
}

// The decline button is back, and pressable, only once no spin runs.
void Autoplay::SpinTheWheel() {
    Press(WheelView::spin);
    if (AnswerRewardedAdvert()) ++adsWatched;
    const auto declinable = [] {
        const std::optional<WheelView::Wheel> wheel = WheelView().wheel();
        return wheel && wheel->declinable;
    };
    const auto resultShown = [] { return WheelView().resultShown(); };
    WaitUntil([resultShown, declinable] { return resultShown() || declinable(); },
              "the wheel's result or its decline button");
    if (!resultShown()) {
        Press(WheelView::decline);
        return;
    }
    Press(WheelView::claimResult);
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
        if (upgrade.state == HubView::UpgradeButton::Coin)
            purchases.push_back({upgrade.price, upgrade.row});
    const int coins = Coins();
    for (const BoardView::Lock& lock : BoardView().Locks())
        if (TappableCoinLock(lock, coins)) purchases.push_back({lock.price, nullptr, lock});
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
    const auto isLock = [](const Purchase& p) { return p.lock.has_value(); };
    const auto isBallCount = [](const Purchase& p) {
        return p.upgrade && p.upgrade->upgrade == Upgrade::BallCount;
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
        if (upgrade.row->upgrade == Upgrade::BallCount) return upgrade.price;
    return 0;
}

void Autoplay::Buy(const Purchase& purchase) {
    if (const std::optional<BoardView::Lock>& lock = purchase.lock) {
        TapLock(*lock);
        const std::optional<BoardView::Lock> after = BoardView().LockAt(lock->row, lock->index);
        if (after && after->buyable)
            throw Stuck("a tap on lock " + std::to_string(lock->row) + " " +
                        std::to_string(lock->index) + " did not open it");
        ++locksBought;
        return;
    }
    const UpgradeRow& upgrade = *purchase.upgrade;
    const Operation increment = HubView::OperationOf(upgrade.upgrade);
    const int levelBefore = Pref(upgrade.levelKey);
    Press(increment);
    if (Pref(upgrade.levelKey) <= levelBefore)
        throw Stuck("pressing " + std::string(increment.name) + " did not raise its level");
    ++upgradesBought;
}

// Once a pause, after the coins are spent: each upgrade the panel offers for an advert, then each
// advert lock on show. A claim the build does not answer with an advert only records what it
// asked for, and the bot goes on.
void Autoplay::ClaimAdvertRewards() {
    for (std::size_t i = 0; i < std::size(upgradeTable); ++i) {
        const std::vector<HubView::Upgrade> upgrades = HubView().Upgrades();
        if (i >= upgrades.size() || upgrades[i].state != HubView::UpgradeButton::Free) continue;
        Press(upgrades[i].operation);
        WaitForAdvertToGo();
    }
    // Each lock as it stands when its turn comes: an opened lock above may have freed it.
    for (const BoardView::Lock& listed : BoardView().Locks()) {
        const std::optional<BoardView::Lock> lock = BoardView().LockAt(listed.row, listed.index);
        if (!lock || !TappableAdvertLock(*lock)) continue;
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
    if (TutorialShown() && Pressable(HubView::tutorialFirstPartCompleted)) FollowTutorial();
    PressNow(operation);
}

bool Autoplay::Pressable(const Operation& operation) const {
    return Finger::CanPress(game.world, operation);
}

// Both steps, then out of the replay they end in and back from the leaderboard.
void Autoplay::FollowTutorial() {
    PressNow(HubView::tutorialFirstPartCompleted);
    PressNow(HubView::tutorialSecondPartCompleted);
    StepFrame();
    PressNow(HubView::closeLeaderboardGameplay);
    PressNow(HubView::closeLeaderboardPanel);
    StepFrame();
}

void Autoplay::PressNow(const Operation& operation) {
    if (finger.Press(operation)) return;
    throw Stuck("nothing pressable is bound to \"" + std::string(operation.name) + "\"");
}

void Autoplay::TapLock(const BoardView::Lock& lock) {
    WaitForAdvertToGo();
    const std::optional<BoardView::Lock> now = BoardView().LockAt(lock.row, lock.index);
    if (!now || !now->target) throw Stuck("a lock has nothing to tap");
    Tap(now->target, "a lock");
}

void Autoplay::Tap(const std::optional<glm::vec3>& target, const std::string& what) {
    if (!target || !finger.Tap(*target)) throw Stuck(what + " is not in front of the camera");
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

bool Autoplay::OfferShown() { return OfferView().shown(); }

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
