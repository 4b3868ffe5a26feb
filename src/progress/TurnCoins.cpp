#include "progress/TurnCoins.h"

#include <fmt/format.h>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/TurnPitch.h"
#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "progress/StartPanelController.h"
#include "services/RemoteVariables.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/Wallet.h"

void TurnCoins::CountBall() { CountOnComboLabel(CoinsPerBall()); }

long long TurnCoins::CoinsPerBall() const {
    return static_cast<long long>(Prefs().GetInt(PrefKeys::incomeLevel)) +
           Prefs().GetInt(PrefKeys::extraIncome);
}

// A late coin of the turn just paid is worth what that turn's coins were, its income bonus
// included although the bonus is cleared by now, so the label ends at what the turn paid.
void TurnCoins::CountBallOf(int volley) {
    if (volley > paidVolley) {
        CountBall();
        return;
    }
    const long long perCoin =
        volley == paidVolley ? paidCoinsPerBall : Prefs().GetInt(PrefKeys::incomeLevel);
    if (volley == hub.volleyCount) CountOnComboLabel(perCoin);
    Wallet(Prefs()).Earn(perCoin);
    hub.SetCollectableTexts();
    lateCoinsUnsaved = true;
}

void TurnCoins::SaveLateCoins() {
    if (!lateCoinsUnsaved) return;
    lateCoinsUnsaved = false;
    Prefs().Save();
}

// One more ball on the combo label, at that many coins a ball, with its pulse.
void TurnCoins::CountOnComboLabel(long long coinsPerBall) {
    GamePlayPanelController& panel = *hub.gamePlayPanelController;
    Text& label = *panel.comboTextLabel;
    FlightStart().SetActive(true);
    const int combo = ++panel.comboCount;
    label.text = fmt::format("+{}", ClampToInt(combo * coinsPerBall));
    Transform& shown = label.transform();
    world()
        .tweens.Scale(shown, comboPulseScale, comboPulseTime)
        .SetEase(Ease::Linear)
        .OnComplete([this, &shown] {
            world().tweens.Scale(shown, 1.f, comboPulseTime).SetEase(Ease::Linear);
        });
}

GameObject& TurnCoins::FlightStart() const {
    const Transform& combo = hub.gamePlayPanelController->comboText->transform();
    return combo.GetChild(GamePlayPanelController::ComboDecoration)->gameObject();
}

void TurnCoins::PayOut(GameObject& from) {
    const glm::vec3 start = from.transform().position();
    landed = 0;
    for (int coin = 0; coin < flightCount; ++coin) Fly(start);
    const int combo = hub.gamePlayPanelController->comboCount;
    paidCoinsPerBall = CoinsPerBall();
    Wallet(Prefs()).Earn(combo * paidCoinsPerBall);
    paidVolley = hub.volleyCount;
    hub.startPanelController->SetCollectableText();
}

// Out to a random point near the start, then into the coin icon of the in-turn panel; real time,
// so the coins land even behind a paused game.
void TurnCoins::Fly(const glm::vec3& from) {
    Transform& layer = hub.coinFlightLayer ? *hub.coinFlightLayer : hub.transform();
    GameObject& coin = world().Instantiate(hub.collectableImageTemplate, from,
                                           glm::quat(1.f, 0.f, 0.f, 0.f), &layer);
    coin.transform().localScale = glm::vec3(flightScale);
    const glm::vec3 offset{world().random.Range(-spread, spread),
                           world().random.Range(-spread, spread), 0.f};
    Handle<GameObject> flying = coin.handle();
    world()
        .tweens.Move(coin.transform(), coin.transform().position() + offset, spreadTime)
        .SetRealTime()
        .OnComplete([this, flying] {
            if (!flying) return;
            world()
                .tweens.Move(flying->transform(), CoinIconPosition(), arrivalTime)
                .SetRealTime()
                .OnComplete([this, flying] {
                    if (flying) world().Destroy(flying.Get());
                    Arrived();
                });
        });
}

glm::vec3 TurnCoins::CoinIconPosition() const {
    const Transform& panel = hub.gamePlayPanel->transform();
    return panel.GetChild(TopBar)->GetChild(CoinCounter)->GetChild(CoinIcon)->position();
}

// Each coin that lands rings a step higher: the payout counts up. In level mode the first coin to
// land after the pyramid was completed completes the level, once.
void TurnCoins::Arrived() {
    if (AudioSource* count = hub.coinCountSound) {
        count->pitch = TurnPitch::ForCount(landed++, flightCount);
        count->PlayOneShot(count->clip);
    }
    if (!RemoteVariables::use_level_based_gameplay || hub.levelCompleted) return;
    if (!hub.gameController || !hub.gameController->pyramidCompleted) return;
    hub.levelCompleted = true;
    hub.LevelCompletedLevelVersion();
}

World& TurnCoins::world() const { return hub.world(); }

PreferenceStore& TurnCoins::Prefs() const { return *world().services.prefs; }
