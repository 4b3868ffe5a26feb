#include "progress/UpgradePanelController.h"

#include <cmath>

#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/ShortNumber.h"
#include "state/Wallet.h"

float UpgradePanelController::Price(int base, int level, int startPrice) {
    return std::pow(static_cast<float>(base), static_cast<float>(level)) *
           static_cast<float>(startPrice);
}

int UpgradePanelController::PriceAsInt(float price) { return TruncateToInt(price); }

void UpgradePanelController::Awake() {
    incomeStartPrice = RemoteVariables::income_start_price;
    ballDamageStartPrice = RemoteVariables::ball_damage_start_price;
    ballCountStartPrice = RemoteVariables::ball_count_start_price;
}

void UpgradePanelController::OnEnable() {
    world().time.timeScale = 1.f;
    SetScreen();
}

void UpgradePanelController::Start() {
    world().time.timeScale = 1.f;
    SetScreen();
}

void UpgradePanelController::SetScreen() {
    if (ButtonHandler::instance) ButtonHandler::instance->SetCollectableTexts();
    SetCountCostText();
    SetDamageCostText();
    SetIncomeCostText();
}

void UpgradePanelController::SetCountCostText() { SetCostText(BallCount); }
void UpgradePanelController::SetDamageCostText() { SetCostText(BallDamage); }
void UpgradePanelController::SetIncomeCostText() { SetCostText(Income); }

void UpgradePanelController::IncrementBallCount() {
    IncrementHandler(BallCount);
    SetScreen();
}

void UpgradePanelController::IncrementBallDamage() {
    IncrementHandler(BallDamage);
    SetScreen();
}

void UpgradePanelController::IncrementIncome() {
    IncrementHandler(Income);
    SetScreen();
}

UpgradePanelController::Row UpgradePanelController::RowOf(Upgrade upgrade) const {
    switch (upgrade) {
        case BallCount:
            return {BallCountUpgradeButton,
                    PrefKeys::ballCountLevel,
                    3,
                    ballCountStartPrice,
                    PrefKeys::ballCountRWUpgrade,
                    "Ball_Count_Incremented",
                    BallCountRWIcon,
                    BallCountMoneyIcon};
        case BallDamage:
            return {BallDamageUpgradeButton,
                    PrefKeys::ballDamageLevel,
                    2,
                    ballDamageStartPrice,
                    PrefKeys::ballDamageRWUpgrade,
                    "Ball_Damage_Incremented",
                    BallDamageRWIcon,
                    BallDamageMoneyIcon};
        case Income:
            break;
    }
    return {IncomeUpgradeButton,
            PrefKeys::incomeLevel,
            2,
            incomeStartPrice,
            PrefKeys::incomeRWUpgrade,
            "Income_Incremented",
            IncomeRWIcon,
            IncomeMoneyIcon};
}

RoutineHandle& UpgradePanelController::ShakeHandle(Upgrade upgrade) {
    if (upgrade == BallCount) return shakeBallCountButton;
    if (upgrade == BallDamage) return shakeBallDamageButton;
    return shakeIncomeButton;
}

float UpgradePanelController::PriceOf(const Row& row) const {
    return Price(row.base, Prefs().GetInt(row.levelKey), row.startPrice);
}

static Text* TextOf(GameObject* button, int child) {
    Transform* label = button ? button->transform().GetChild(child) : nullptr;
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

void UpgradePanelController::SetCostText(Upgrade upgrade) {
    const Row row = RowOf(upgrade);
    const int level = Prefs().GetInt(row.levelKey);
    const float price = PriceOf(row);
    const Color white(1.f);
    if (Text* priceText = TextOf(row.button, 0)) priceText->text = ShortNumber(PriceAsInt(price));
    if (Text* levelText = TextOf(row.button, 1)) levelText->text = "LEVEL " + std::to_string(level);

    if (Wallet(Prefs()).CanPay(price)) {
        states[upgrade] = ButtonState::Coin;
        ShowButton(row, true, false, white);
        StartShake(upgrade);
    } else if (Prefs().GetBool(row.freeFlagKey)) {
        states[upgrade] = ButtonState::Spent;
        ShowButton(row, false, false, disabledColor);
        StopShake(upgrade);
    } else {
        states[upgrade] = ButtonState::Free;
        ShowButton(row, true, true, white);
        if (Text* priceText = TextOf(row.button, 0)) priceText->text = "Free";
        StartShake(upgrade);
    }
}

void UpgradePanelController::ShowButton(const Row& row, bool interactable, bool rewarded,
                                        const Color& tint) {
    if (row.button)
        if (auto* button = row.button->GetComponent<Button>()) button->interactable = interactable;
    if (row.rewardedIcon) row.rewardedIcon->SetActive(rewarded);
    if (row.moneyIcon) row.moneyIcon->SetActive(!rewarded);
    for (int child = 0; child < 2; ++child)
        if (Text* text = TextOf(row.button, child)) text->color = tint;
    Transform* imageObject = row.button ? row.button->transform().GetChild(2) : nullptr;
    if (auto* image = imageObject ? imageObject->gameObject().GetComponent<Image>() : nullptr)
        image->color = tint;
}

// The price is compared unrounded, as a float against the balance as a float.
void UpgradePanelController::IncrementHandler(Upgrade upgrade) {
    const Row row = RowOf(upgrade);
    const int level = Prefs().GetInt(row.levelKey);
    const float price = PriceOf(row);
    Wallet wallet(Prefs());
    if (!wallet.CanPay(price)) {
        ClaimRewarded(upgrade);
        return;
    }
    const int newLevel = AddClamped(level, 1);
    if (AnalyticsLog* analytics = world().services.analytics)
        analytics->Event(row.purchaseEvent, Prefs().GetInt(PrefKeys::level),
                         {{"new_level", newLevel}});
    PlayMoneySpentSound();
    if (ButtonHandler::instance) ButtonHandler::instance->VibrateHard();
    Prefs().SetBool(row.freeFlagKey, false);
    wallet.Pay(price);
    Prefs().SetInt(row.levelKey, newLevel);
    Prefs().Save();
}

void UpgradePanelController::ClaimRewarded(Upgrade upgrade) {
    ButtonHandler* hub = ButtonHandler::instance;
    if (!hub) return;
    if (upgrade == BallCount) hub->ClaimBallCountButtonRewarded();
    if (upgrade == BallDamage) hub->ClaimBallDamageButtonRewarded();
    if (upgrade == Income) hub->ClaimIncomeButtonRewarded();
}

// The board's sound sits on its controller object, under the name the board scene gives it.
void UpgradePanelController::PlayMoneySpentSound() {
    GameObject* board = world().FindWithTag("GameController");
    Transform* sound = board ? board->transform().Find("MoneySpentSound") : nullptr;
    if (auto* source = sound ? sound->gameObject().GetComponent<AudioSource>() : nullptr)
        source->Play();
}

// A hidden panel cannot run routines; it starts the shake again when it is shown.
void UpgradePanelController::StartShake(Upgrade upgrade) {
    RoutineHandle& handle = ShakeHandle(upgrade);
    if (handle.IsRunning() || !isActiveAndEnabled()) return;
    handle = StartCoroutine(Shake(HandleOf(RowOf(upgrade).button)));
}

void UpgradePanelController::StopShake(Upgrade upgrade) {
    RoutineHandle& handle = ShakeHandle(upgrade);
    handle.Stop();
    handle = RoutineHandle();
}

// Real time, so the buttons keep pulsing behind a paused game.
Routine UpgradePanelController::Shake(Handle<GameObject> button) {
    while (button) {
        world()
            .tweens
            .PunchScale(button->transform(), buttonPunchAmount, punchDuration, punchVibrato,
                        punchElasticity)
            .SetEase(Ease::Linear)
            .SetRealTime();
        co_await WaitForSecondsRealtime(shakePeriod);
    }
}

PreferenceStore& UpgradePanelController::Prefs() const { return *world().services.prefs; }
