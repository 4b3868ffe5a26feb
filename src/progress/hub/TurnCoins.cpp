#include "progress/hub/TurnCoins.h"

#include <fmt/format.h>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "play/TurnPitch.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/Wallet.h"

void TurnCoins::CountBall(const Screens& screens) {
    CountOnComboLabel(CoinsPerBall(Prefs(screens)), screens);
}

long long TurnCoins::CoinsPerBall(const PreferenceStore& prefs) {
    return static_cast<long long>(prefs.GetInt(PrefKeys::incomeLevel)) +
           prefs.GetInt(PrefKeys::extraIncome);
}

// A late coin of the turn just paid is worth what that turn's coins were, its income bonus
// included although the bonus is cleared by now, so the label ends at what the turn paid.
bool TurnCoins::CountBallOf(int volley, int runningVolley, const Screens& screens) {
    if (volley > paidVolley) {
        CountBall(screens);
        return false;
    }
    PreferenceStore& prefs = Prefs(screens);
    const long long perCoin =
        volley == paidVolley ? paidCoinsPerBall : prefs.GetInt(PrefKeys::incomeLevel);
    if (volley == runningVolley) CountOnComboLabel(perCoin, screens);
    Wallet(prefs).Earn(perCoin);
    lateCoinsUnsaved = true;
    return true;
}

void TurnCoins::SaveLateCoins(PreferenceStore& prefs) {
    if (!lateCoinsUnsaved) return;
    lateCoinsUnsaved = false;
    prefs.Save();
}

// One more ball on the combo label, at that many coins a ball, with its pulse.
void TurnCoins::CountOnComboLabel(long long coinsPerBall, const Screens& screens) {
    Text& label = *screens.comboLabel;
    screens.comboDecoration->SetActive(true);
    const int combo = ++*screens.comboCount;
    label.text = fmt::format("+{}", ClampToInt(combo * coinsPerBall));
    Transform& shown = label.transform();
    World& world = *screens.world;
    world.tweens.Scale(shown, comboPulseScale, comboPulseTime)
        .SetEase(Ease::Linear)
        .OnComplete([&world, &shown] {
            world.tweens.Scale(shown, 1.f, comboPulseTime).SetEase(Ease::Linear);
        });
}

void TurnCoins::PayOut(GameObject& from, int volley, const Screens& screens) {
    const glm::vec3 start = from.transform().position();
    landed = 0;
    for (int coin = 0; coin < flightCount; ++coin) Fly(start, screens);
    const int combo = *screens.comboCount;
    paidCoinsPerBall = CoinsPerBall(Prefs(screens));
    Wallet(Prefs(screens)).Earn(combo * paidCoinsPerBall);
    paidVolley = volley;
}

// Out to a random point near the start, then into the coin icon of the in-turn panel; real time,
// so the coins land even behind a paused game.
void TurnCoins::Fly(const glm::vec3& from, const Screens& screens) {
    World& world = *screens.world;
    GameObject& coin = world.Instantiate(*screens.coinTemplate, from, glm::quat(1.f, 0.f, 0.f, 0.f),
                                         screens.flightLayer);
    coin.transform().localScale = glm::vec3(flightScale);
    const glm::vec3 offset{world.random.Range(-spread, spread), world.random.Range(-spread, spread),
                           0.f};
    Handle<GameObject> flying = coin.handle();
    const GameObject* panel = screens.inTurnPanel;
    world.tweens.Move(coin.transform(), coin.transform().position() + offset, spreadTime)
        .SetRealTime()
        .OnComplete([this, &world, flying, panel, sound = screens.countSound] {
            if (!flying) return;
            world.tweens.Move(flying->transform(), CoinIconPosition(*panel), arrivalTime)
                .SetRealTime()
                .OnComplete([this, &world, flying, sound] {
                    if (flying) world.Destroy(flying.Get());
                    Arrived(sound);
                });
        });
}

glm::vec3 TurnCoins::CoinIconPosition(const GameObject& inTurnPanel) {
    const Transform& panel = inTurnPanel.transform();
    return panel.GetChild(TopBar)->GetChild(CoinCounter)->GetChild(CoinIcon)->position();
}

// Each coin that lands rings a step higher: the payout counts up.
void TurnCoins::Arrived(AudioSource* countSound) {
    if (countSound) {
        countSound->pitch = TurnPitch::ForCount(landed++, flightCount);
        countSound->PlayOneShot(countSound->clip);
    }
    coinLanded();
}

PreferenceStore& TurnCoins::Prefs(const Screens& screens) { return *screens.world->services.prefs; }
