/*
 * Sells the three permanent upgrades and draws their buttons. A press reaches IncrementHandler,
 * which buys with coins or asks the hub for an advert; SetScreen then redraws all the buttons from
 * the stored preferences. upgradeTable gives each upgrade's facts and slots the panel members
 * bound to it, so one set of methods serves all three. Awake has to copy the start prices before a
 * price is asked for, as they are zero until then.
 */
#include "progress/UpgradePanelController.h"

#include <cassert>
#include <climits>

#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "progress/StartPanelController.h"
#include "services/RemoteVariables.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/ShortNumber.h"
#include "state/Tags.h"
#include "state/Upgrades.h"
#include "state/Wallet.h"

// The largest balance as a float, as Wallet::CanPay compares it.
int UpgradePanelController::HighestReachableLevel(int base) {
    // The cast rounds 2147483647 up to 2147483648, the nearest float, so a price of exactly that
    // much still counts as payable.
    const float largestBalance = static_cast<float>(INT_MAX);
    // The price at a level buys the next one, so the loop stops at the highest level coins can
    // reach: if 9 is payable and 10 is not, it stops at 10 and the result is 11. It ends only
    // because the price grows, so base must be above 1 and the least start price above zero.
    int level = 1;
    while (UpgradePrice(base, level, RemoteVariables::leastStartPrice) <= largestBalance) ++level;
    return level + 1;
}

void UpgradePanelController::Awake() {
    for (const UpgradeRow& row : upgradeTable) {
        const Slot& slot = SlotOf(row.upgrade);
        assert(this->*slot.button && this->*slot.rewardedIcon && this->*slot.moneyIcon &&
               "the scene sets every upgrade button and its two price icons");
        // Copied once, so a remote value that changes later does not move the prices of a panel
        // already awake.
        startPrices[IndexOf(row.upgrade)] = *slot.startPrice;
    }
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
    for (const UpgradeRow& row : upgradeTable) SetCostText(row.upgrade);
}

// IndexOf picks the row, so the rows must keep the order of the Upgrade values; a swapped pair
// would tie one upgrade's button, price and claim to another's level. The start price is held as a
// pointer so that Awake reads its value at that moment, not at static initialisation.
const UpgradePanelController::Slot UpgradePanelController::slots[] = {
    {&UpgradePanelController::BallCountUpgradeButton, &UpgradePanelController::BallCountRWIcon,
     &UpgradePanelController::BallCountMoneyIcon, &UpgradePanelController::shakeBallCountButton,
     &RemoteVariables::ball_count_start_price,
     OPERATION(UpgradePanelController::IncrementBallCount),
     &ButtonHandler::ClaimBallCountButtonRewarded},
    {&UpgradePanelController::BallDamageUpgradeButton, &UpgradePanelController::BallDamageRWIcon,
     &UpgradePanelController::BallDamageMoneyIcon, &UpgradePanelController::shakeBallDamageButton,
     &RemoteVariables::ball_damage_start_price,
     OPERATION(UpgradePanelController::IncrementBallDamage),
     &ButtonHandler::ClaimBallDamageButtonRewarded},
    {&UpgradePanelController::IncomeUpgradeButton, &UpgradePanelController::IncomeRWIcon,
     &UpgradePanelController::IncomeMoneyIcon, &UpgradePanelController::shakeIncomeButton,
     &RemoteVariables::income_start_price, OPERATION(UpgradePanelController::IncrementIncome),
     &ButtonHandler::ClaimIncomeButtonRewarded},
};

Operation UpgradePanelController::OperationOf(Upgrade upgrade) { return SlotOf(upgrade).operation; }

// To be called before the panel wakes, since Awake asserts that all three fields are set. The
// money icon comes before the rewarded one here, the reverse of their order in Slot.
void UpgradePanelController::SetButton(Upgrade upgrade, GameObject& button, GameObject& moneyIcon,
                                       GameObject& rewardedIcon) {
    const Slot& slot = SlotOf(upgrade);
    this->*slot.button = &button;
    this->*slot.moneyIcon = &moneyIcon;
    this->*slot.rewardedIcon = &rewardedIcon;
}

float UpgradePanelController::PriceOf(const UpgradeRow& row) const {
    // The stored level is the one already held, so this is the cost of the next. With base 2,
    // level 3 and start price 50 it is 8 × 50 = 400 coins for level 4.
    return UpgradePrice(row.base, Prefs().GetInt(row.levelKey), startPrices[IndexOf(row.upgrade)]);
}

int UpgradePanelController::PriceNow(Upgrade upgrade) const {
    return UpgradePriceAsInt(PriceOf(UpgradeOf(upgrade)));
}

// The enum value is the child's index, so reordering a button's children in the scene would send
// the price to another label.
static Text& TextOf(GameObject& button, UpgradePanelController::ButtonChild child) {
    Text* text = button.transform().GetChild(child)->gameObject().GetComponent<Text>();
    assert(text && "an upgrade button carries its price and level labels");
    return *text;
}

void UpgradePanelController::SetCostText(Upgrade upgrade) {
    const UpgradeRow& row = UpgradeOf(upgrade);
    GameObject& button = *ButtonOf(upgrade);
    const int level = Prefs().GetInt(row.levelKey);
    const float price = PriceOf(row);
    const Color white(1.f);
    TextOf(button, PriceText).text = ShortNumber(UpgradePriceAsInt(price));
    TextOf(button, LevelText).text = "LEVEL " + std::to_string(level);

    // Coins are tested first, so the advert is offered only to a player who cannot pay. A set flag
    // means the free level is used up. At a price of 400 and a balance of 300, a clear flag shows
    // "Free" and a set one greys the button out.
    if (Wallet(Prefs()).CanPay(price)) {
        states[IndexOf(upgrade)] = ButtonState::Coin;
        ShowButton(upgrade, true, false, white);
        StartShake(upgrade);
    } else if (Prefs().GetBool(row.freeFlagKey)) {
        states[IndexOf(upgrade)] = ButtonState::Spent;
        ShowButton(upgrade, false, false, disabledColor);
        StopShake(upgrade);
    } else {
        states[IndexOf(upgrade)] = ButtonState::Free;
        ShowButton(upgrade, true, true, white);
        TextOf(button, PriceText).text = "Free";
        StartShake(upgrade);
    }
}

void UpgradePanelController::ShowButton(Upgrade upgrade, bool interactable, bool rewarded,
                                        const Color& tint) {
    const Slot& slot = SlotOf(upgrade);
    GameObject& button = *(this->*slot.button);
    if (auto* pressable = button.GetComponent<Button>()) pressable->interactable = interactable;
    (this->*slot.rewardedIcon)->SetActive(rewarded);
    (this->*slot.moneyIcon)->SetActive(!rewarded);
    TextOf(button, PriceText).color = tint;
    TextOf(button, LevelText).color = tint;
    Transform& icon = *button.transform().GetChild(IconImage);
    if (auto* image = icon.gameObject().GetComponent<Image>()) image->color = tint;
}

// The price is compared unrounded, as a float against the balance as a float. The refresh
// follows either way, also when the press only asked for an advert.
void UpgradePanelController::IncrementHandler(Upgrade upgrade) {
    const UpgradeRow& row = UpgradeOf(upgrade);
    // Read before Buy takes the price, since the counter runs down from this amount.
    const int coinsBefore = Wallet(Prefs()).balance();
    const bool bought = Wallet(Prefs()).CanPay(PriceOf(row));
    if (bought) {
        Buy(row);
    } else if (ButtonHandler::instance) {
        (ButtonHandler::instance->*SlotOf(upgrade).claim)();
    }
    SetScreen();
    // Comes after the refresh, which rewrites the labels and their tint; a SetCollectableText
    // after this point would end the coin count early.
    if (bought) ShowPurchase(upgrade, coinsBefore);
}

// Real time, as the shake: a purchase made behind a paused game still answers.
void UpgradePanelController::ShowPurchase(Upgrade upgrade, int coinsBefore) {
    GameObject& button = *ButtonOf(upgrade);
    // A pulse from Shake may be under way on this button; it is cleared first so that two punches
    // do not work on one scale.
    world().tweens.KillTweensOf(button, true);
    world()
        .tweens
        .PunchScale(button.transform(), glm::vec3(purchasePunch), purchasePunchSeconds, 1, 0.5f)
        .SetRealTime();
    Text& level = TextOf(button, LevelText);
    GameObject& levelObject = level.gameObject();
    world().tweens.KillTweensOf(levelObject, true);
    // Taken before the flash colour goes on; read afterwards, the label would fade from green to
    // green and stay so.
    const Color settled = level.color;
    level.color = purchaseFlashColor;
    world().tweens.ChangeColor(level, settled, levelFlashSeconds).SetRealTime();
    world()
        .tweens
        .PunchScale(levelObject.transform(), glm::vec3(levelPunch), levelFlashSeconds, 1, 0.f)
        .SetRealTime();
    if (ButtonHandler::instance && ButtonHandler::instance->startPanelController)
        ButtonHandler::instance->startPanelController->CountCollectableFrom(coinsBefore);
}

void UpgradePanelController::Buy(const UpgradeRow& row) {
    // Fixed before the level is raised, because PriceOf reads the stored level: with base 2 and
    // start price 50, level 3 costs 400, but asking again after the raise would give 800.
    const float price = PriceOf(row);
    const int newLevel = AddClamped(Prefs().GetInt(row.levelKey), 1);
    if (AnalyticsLog* analytics = world().services.analytics)
        analytics->Event(row.purchaseEvent, Prefs().GetInt(PrefKeys::level),
                         {{"new_level", newLevel}});
    PlayMoneySpentSound();
    if (ButtonHandler::instance) ButtonHandler::instance->VibrateHard();
    // Clearing the flag brings the advert offer back. The flag, the payment and the level are all
    // written before the one Save; saving between them could keep a payment without its level.
    Prefs().SetBool(row.freeFlagKey, false);
    Wallet(Prefs()).Pay(price);
    Prefs().SetInt(row.levelKey, newLevel);
    Prefs().Save();
}

// The board's sound sits on its controller object, under the name the board scene gives it.
void UpgradePanelController::PlayMoneySpentSound() {
    GameObject* board = world().FindWithTag(Tags::gameController);
    // The board, its child or the audio source may be absent, and the purchase is then silent.
    Transform* sound = board ? board->transform().Find("MoneySpentSound") : nullptr;
    if (auto* source = sound ? sound->gameObject().GetComponent<AudioSource>() : nullptr)
        source->Play();
}

// A hidden panel cannot run routines; it starts the shake again when it is shown.
void UpgradePanelController::StartShake(Upgrade upgrade) {
    RoutineHandle& shake = this->*SlotOf(upgrade).shake;
    // Each refresh of a payable or free button calls this, so without the running check every
    // refresh would add another routine to the same button.
    if (shake.IsRunning() || !isActiveAndEnabled()) return;
    shake = StartCoroutine(Shake(HandleOf(ButtonOf(upgrade))));
}

void UpgradePanelController::StopShake(Upgrade upgrade) {
    RoutineHandle& shake = this->*SlotOf(upgrade).shake;
    // Ends the routine only: a pulse already begun is a tween of its own and plays out.
    shake.Stop();
    shake = RoutineHandle();
}

// Real time, so the buttons keep pulsing behind a paused game.
Routine UpgradePanelController::Shake(Handle<GameObject> button) {
    // The handle turns empty if the button is destroyed during the wait, which ends the loop
    // instead of touching a dead object.
    while (button) {
        world()
            .tweens
            .PunchScale(button->transform(), buttonPunchAmount, punchDuration, punchVibrato,
                        punchElasticity)
            .SetEase(Ease::Linear)
            .SetRealTime();
        // The period counts from the start of a pulse: 3 seconds less the 1.25 of the punch leaves
        // 1.75 at rest.
        co_await WaitForSecondsRealtime(shakePeriod);
    }
}

PreferenceStore& UpgradePanelController::Prefs() const { return *world().services.prefs; }
