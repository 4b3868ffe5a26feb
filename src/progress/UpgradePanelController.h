#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Operation.h"
#include "state/Upgrades.h"

class ButtonHandler;
class GameObject;
class PreferenceStore;

// The three permanent upgrades of the start panel: ball count, ball damage and income (their
// facts in state/Upgrades). Each next level costs base^level × start price coins; a player who
// cannot pay may take one level for a watched advert, once after each coin purchase of that
// upgrade.
class UpgradePanelController : public Component {
public:
    // How a button stands after a refresh.
    enum class ButtonState { Coin, Spent, Free };
    // Children of an upgrade button that the refresh reads.
    enum ButtonChild { PriceText = 0, LevelText = 1, IconImage = 2 };

    // Set in the scene, each shown or hidden by the refresh.
    GameObject* IncomeUpgradeButton = nullptr;
    GameObject* BallCountUpgradeButton = nullptr;
    GameObject* BallDamageUpgradeButton = nullptr;
    GameObject* BallDamageRWIcon = nullptr;
    GameObject* BallDamageMoneyIcon = nullptr;
    GameObject* BallCountRWIcon = nullptr;
    GameObject* BallCountMoneyIcon = nullptr;
    GameObject* IncomeRWIcon = nullptr;
    GameObject* IncomeMoneyIcon = nullptr;

    RoutineHandle shakeIncomeButton;
    RoutineHandle shakeBallCountButton;
    RoutineHandle shakeBallDamageButton;

    glm::vec3 buttonPunchAmount{0.02f, 0.02f, 0.02f};
    Color disabledColor{0.55f, 0.57f, 0.66f, 1.f};       // set in the scene
    Color purchaseFlashColor{0.23f, 0.82f, 0.44f, 1.f};  // the level just bought, a moment

    // The highest level any player can hold, whatever start price the remote values set: coins
    // buy a level while the largest balance can pay its price at the cheapest start price, and
    // the one free level after the last coin purchase adds one.
    static int HighestReachableLevel(int base);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void SetScreen();

    // Bound to the three buttons.
    void IncrementBallCount() { IncrementHandler(Upgrade::BallCount); }
    void IncrementBallDamage() { IncrementHandler(Upgrade::BallDamage); }
    void IncrementIncome() { IncrementHandler(Upgrade::Income); }
    // What an upgrade's button runs: one of the three above.
    static Operation OperationOf(Upgrade upgrade);

    ButtonState StateOf(Upgrade upgrade) const { return states[IndexOf(upgrade)]; }
    ButtonState BallCountState() const { return StateOf(Upgrade::BallCount); }
    ButtonState BallDamageState() const { return StateOf(Upgrade::BallDamage); }
    ButtonState IncomeState() const { return StateOf(Upgrade::Income); }
    GameObject* ButtonOf(Upgrade upgrade) const { return this->*SlotOf(upgrade).button; }
    // The next level's price in coins, as the refresh shows it before shortening (whatever the
    // button shows now): the tools read the price from here, never back from the label.
    int PriceNow(Upgrade upgrade) const;
    // How the scene sets one upgrade's three fields.
    void SetButton(Upgrade upgrade, GameObject& button, GameObject& moneyIcon,
                   GameObject& rewardedIcon);

private:
    // What the panel binds to one upgrade, in the order of the upgrades: the fields of its
    // button, the remote value of the price of level 0, what the button runs and the hub's claim
    // of the free level, for an advert.
    struct Slot {
        GameObject* UpgradePanelController::*button;
        GameObject* UpgradePanelController::*rewardedIcon;
        GameObject* UpgradePanelController::*moneyIcon;
        RoutineHandle UpgradePanelController::*shake;
        const int* startPrice;
        Operation operation;
        void (ButtonHandler::*claim)();
    };
    static const Slot slots[upgradeCount];
    static const Slot& SlotOf(Upgrade upgrade) { return slots[IndexOf(upgrade)]; }

    static constexpr float punchDuration = 1.25f;
    static constexpr int punchVibrato = 2;
    static constexpr float punchElasticity = 1.f;
    static constexpr float shakePeriod = 3.f;  // real seconds between two pulses
    static constexpr float purchasePunch = 0.14f;
    static constexpr float purchasePunchSeconds = 0.35f;
    static constexpr float levelPunch = 0.5f;
    static constexpr float levelFlashSeconds = 0.6f;

    float PriceOf(const UpgradeRow& row) const;
    void SetCostText(Upgrade upgrade);
    void ShowButton(Upgrade upgrade, bool interactable, bool rewarded, const Color& tint);
    // Pays for the next level or, short of coins, claims it for an advert; then refreshes.
    void IncrementHandler(Upgrade upgrade);
    void Buy(const UpgradeRow& row);
    void PlayMoneySpentSound();
    // What a purchase shows at once: the button jumps, its level flashes green and swells, the
    // coin counter runs down from what the player had.
    void ShowPurchase(Upgrade upgrade, int coinsBefore);

    // One shake routine per button at most: starting keeps the handle, stopping clears it.
    void StartShake(Upgrade upgrade);
    void StopShake(Upgrade upgrade);
    Routine Shake(Handle<GameObject> button);

    PreferenceStore& Prefs() const;

    int startPrices[upgradeCount] = {};  // the remote values, as they were when the panel woke
    ButtonState states[upgradeCount] = {ButtonState::Spent, ButtonState::Spent, ButtonState::Spent};
};
