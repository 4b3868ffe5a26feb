#include "app/Autoplay.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "board/LockController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "progress/UpgradePanelController.h"
#include "progress/UpgradeTable.h"
#include "state/PrefKeys.h"
#include "state/Wallet.h"

// Enough for any number of purchases a balance can pay for, and a stop for a purchase that keeps
// looking affordable without ever taking.
static constexpr int maxPurchasesBetweenTurns = 1000;

static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// The price as the button shows it ("150", "1.5K", "2M"): the bot only ranks by it, the game
// itself decides whether the coins are enough.
static long long ShownPrice(GameObject* button) {
    Transform* label =
        button ? button->transform().GetChild(UpgradePanelController::PriceText) : nullptr;
    const Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
    if (!text || text->text.empty()) return 0;
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text->text, &used);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string suffix = text->text.substr(used);
    if (suffix == "K") value *= 1e3;
    if (suffix == "M") value *= 1e6;
    if (suffix == "B") value *= 1e9;
    return static_cast<long long>(value);
}

static UpgradePanelController* UpgradePanel() {
    const ButtonHandler* hub = ButtonHandler::instance;
    return hub && hub->upgradePanel ? hub->upgradePanel->GetComponent<UpgradePanelController>()
                                    : nullptr;
}

static GameObject* LockButton(const LockController& lock) {
    for (Transform* child : lock.transform().Children())
        if (child->gameObject().tag == "Lock") return &child->gameObject();
    return nullptr;
}

// Coin locks only: an advert lock waits for a reward this build cannot give.
static bool TappableCoinLock(const LockController& lock, int coins) {
    return lock.unlockType == LockController::UnlockType::Coin && lock.buyable() &&
           lock.price() <= coins && Shown(LockButton(lock));
}

Autoplay::Autoplay(Game& game, Input& input) : game(game), input(input) {}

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
    while (turnsPlayed < turns) {
        SpendCoins();
        PlayTurn();
        if (turnsPlayed % progressInterval == 0)
            spdlog::info("Autoplay: {} of {} turns played", turnsPlayed, turns);
    }
}

// A completed level-mode pyramid shows its panel only once the turn's coins have landed, after
// the play button is back: so the turn is over at the start panel or at that panel, not before.
void Autoplay::PlayTurn() {
    Press(OPERATION(ButtonHandler::StartGame));
    ++turnsPlayed;
    StepFrame();
    WaitUntil([] { return ReadyForTurn() || LevelCompletedShown(); }, "the turn to end");
    if (LevelCompletedShown()) GoToNextLevel();
}

void Autoplay::GoToNextLevel() {
    Press(OPERATION(ButtonHandler::LoadNextLevel));
    ++levelsCompleted;
    WaitUntil(ReadyForTurn, "the next level to offer play");
}

void Autoplay::SpendCoins() {
    for (int bought = 0; bought < maxPurchasesBetweenTurns; ++bought) {
        const std::vector<Purchase> purchases = AffordablePurchases();
        if (purchases.empty()) return;
        Buy(*std::min_element(
            purchases.begin(), purchases.end(),
            [](const Purchase& a, const Purchase& b) { return a.price < b.price; }));
    }
    throw Stuck("still buying after " + std::to_string(maxPurchasesBetweenTurns) +
                " purchases between two turns");
}

// An upgrade counts only in its coin state: the free state asks for an advert instead.
std::vector<Autoplay::Purchase> Autoplay::AffordablePurchases() const {
    std::vector<Purchase> purchases;
    if (const UpgradePanelController* panel = UpgradePanel()) {
        for (const UpgradeRow& upgrade : upgradeTable)
            if (panel->StateOf(upgrade.upgrade) == UpgradePanelController::ButtonState::Coin)
                purchases.push_back({ShownPrice(panel->ButtonOf(upgrade.upgrade)), &upgrade});
    }
    const ButtonHandler* hub = ButtonHandler::instance;
    const GameController* board = hub ? hub->gameController : nullptr;
    if (!board || !board->locks) return purchases;
    const int coins = Coins();
    for (const Transform* group : board->locks->Children())
        for (const Transform* lockObject : group->Children())
            if (auto* lock = lockObject->gameObject().GetComponent<LockController>())
                if (TappableCoinLock(*lock, coins))
                    purchases.push_back({lock->price(), nullptr, lock});
    return purchases;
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

// An advert on screen takes every tap: the bot waits for it to go, as a player would.
void Autoplay::WaitForAdvertToGo() {
    WaitUntil([this] { return game.ads.showing() == SimulatedAdvertising::Showing::None; },
              "the advert on screen to go");
}

// The click a finger on the button gives, as the driver's `press` does it.
void Autoplay::Press(const Operation& operation) {
    WaitForAdvertToGo();
    for (Button* button : EventSystem::ButtonsFor(game.world, input.screen(), operation.name))
        if (input.Click(*button)) return;
    throw Stuck("nothing pressable is bound to \"" + std::string(operation.name) + "\"");
}

// Down on one frame, up on the next, at the pixel where the camera sees the middle of the lock's
// tap target.
void Autoplay::TapLock(LockController& lock) {
    WaitForAdvertToGo();
    GameObject* button = LockButton(lock);
    const auto* target = button ? button->GetComponent<Collider>() : nullptr;
    if (!target) throw Stuck("a lock has nothing to tap");
    const ColliderShape shape = target->WorldShape();
    const std::optional<glm::vec2> pixel =
        input.WorldToScreenPoint(shape.isSphere() ? shape.sphere().center : shape.box().center);
    if (!pixel) throw Stuck("a lock is not in front of the camera");
    input.InjectPointer(true, *pixel);
    input.InjectPointer(false, *pixel);
    for (int frame = 0; frame < 2; ++frame) StepFrame();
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

bool Autoplay::ReadyForTurn() {
    const ButtonHandler* hub = ButtonHandler::instance;
    if (!hub || !Shown(hub->playButton) || !Shown(hub->startPanel)) return false;
    if (Shown(hub->levelCompletedPanel)) return false;
    return !hub->gameController || !hub->gameController->waitingForTurnEnd;
}

bool Autoplay::LevelCompletedShown() {
    const ButtonHandler* hub = ButtonHandler::instance;
    return hub && Shown(hub->levelCompletedPanel);
}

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
