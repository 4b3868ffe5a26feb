#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GameObject;
class PreferenceStore;

// The three permanent upgrades of the start panel: ball count, ball damage and income. Each next
// level costs base^level × start price coins; a player who cannot pay may take one level for a
// watched advert, once after each coin purchase of that upgrade.
class UpgradePanelController : public Component {
public:
    // How a button stands after a refresh.
    enum class ButtonState { Coin, Spent, Free };

    // Set in the scene. Each button has its price label as child 0, its level label as child 1
    // and its image as child 2.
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
    int incomeStartPrice = 0;
    int ballDamageStartPrice = 0;
    int ballCountStartPrice = 0;
    Color disabledColor{0.55f, 0.57f, 0.66f, 1.f};  // set in the scene

    // Single precision on purpose: the game compares and shows the float product, so ball-count
    // level 13 costs 797161472, not 797161500.
    static float Price(int base, int level, int startPrice);
    // The price as shown: truncated, and 2147483647 for a price past the int range.
    static int PriceAsInt(float price);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void SetScreen();
    void SetCountCostText();
    void SetDamageCostText();
    void SetIncomeCostText();

    // Bound to the three buttons.
    void IncrementBallCount();
    void IncrementBallDamage();
    void IncrementIncome();

    ButtonState BallCountState() const { return states[BallCount]; }
    ButtonState BallDamageState() const { return states[BallDamage]; }
    ButtonState IncomeState() const { return states[Income]; }

private:
    enum Upgrade { BallCount = 0, BallDamage = 1, Income = 2 };
    struct Row {
        GameObject* button;
        const char* levelKey;
        int base;
        int startPrice;
        const char* freeFlagKey;
        const char* purchaseEvent;
        GameObject* rewardedIcon;
        GameObject* moneyIcon;
    };
    static constexpr float punchDuration = 1.25f;
    static constexpr int punchVibrato = 2;
    static constexpr float punchElasticity = 1.f;
    static constexpr float shakePeriod = 3.f;  // real seconds between two pulses

    Row RowOf(Upgrade upgrade) const;
    RoutineHandle& ShakeHandle(Upgrade upgrade);
    float PriceOf(const Row& row) const;
    void SetCostText(Upgrade upgrade);
    void ShowButton(const Row& row, bool interactable, bool rewarded, const Color& tint);
    void IncrementHandler(Upgrade upgrade);
    void ClaimRewarded(Upgrade upgrade);
    void PlayMoneySpentSound();

    // One shake routine per button at most: starting keeps the handle, stopping clears it.
    void StartShake(Upgrade upgrade);
    void StopShake(Upgrade upgrade);
    Routine Shake(Handle<GameObject> button);

    PreferenceStore& Prefs() const;

    ButtonState states[3] = {ButtonState::Spent, ButtonState::Spent, ButtonState::Spent};
};
