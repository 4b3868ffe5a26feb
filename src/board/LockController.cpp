/*
 * Covers groups of cubes in rows 6 and 7 until the player opens them, for coins or by another
 * unlock type. Enabling a lock decides whether it can be tapped and prices it; Buy takes the coins
 * and hands over to Unlock, which makes the covered cubes damageable, saves their row, wakes the
 * locks below and hides the lock. Here `row` counts from 1, while the pyramid and the lock groups
 * are addressed from 0, so most calls shift it.
 */
#include "board/LockController.h"

#include <cassert>
#include <cmath>

#include "board/CubeController.h"
#include "board/PyramidController.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/Events.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"
#include "state/ShortNumber.h"
#include "state/Tags.h"
#include "state/Wallet.h"

void LockController::Awake() {
    assert(button && "the scene wires the lock's tap target");
    assert((unlockType != UnlockType::Coin || costText) && "a coin lock shows its price");
    FindPlace();
}

// The place is read from the hierarchy: locks root, one group per row, then the locks. The group
// at sibling index 5 is row 6. It is const because CanActivate also calls it, for a lock whose
// Awake has not filled these fields yet.
void LockController::FindPlace() const {
    placed = true;
    const Transform* group = transform().parent();
    locks = group ? group->parent() : nullptr;
    row = group ? group->GetSiblingIndex() + 1 : 0;
    index = transform().GetSiblingIndex();
    if (GameObject* found = world().FindWithTag(Tags::gameController))
        gameController = found->GetComponent<GameController>();
    pyramid = gameController ? gameController->pyramidController : nullptr;
}

// Both tests are needed: Unlock hides the lock but leaves isBuyable set.
bool LockController::buyable() const { return isBuyable && gameObject().activeSelf(); }

void LockController::OnEnable() {
    SetButton();
    if (unlockType == UnlockType::Coin) SetCost();
}

// The groups split a row without gaps or overlap: the six cubes of row 6 as 3 + 3, the seven of
// row 7 as 2 + 2 + 3.
std::vector<int> LockController::GetLockedCubeIndices(int row, int index) {
    if (row == 6) return index == 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{3, 4, 5};
    if (row == 7) {
        if (index == 0) return {0, 1};
        if (index == 1) return {2, 3};
        return {4, 5, 6};
    }
    return {0, 1};
}

std::vector<int> LockController::GetUpperLocks(int index) {
    if (index == 0) return {0};
    if (index == 1) return {0, 1};
    if (index == 2) return {1};
    return {};
}

// The inverse of GetUpperLocks, so the two tables must change together: row-6 lock 0 lies above
// row-7 locks 0 and 1, and row-7 lock 1 lies below both row-6 locks.
std::vector<int> LockController::GetLowerLockes(int index) {
    if (index == 0) return {0, 1};
    if (index == 1) return {1, 2};
    return {};
}

CubeController* LockController::CoveredCube(int column) const {
    return pyramid ? pyramid->CubeAt(row - 1, column) : nullptr;
}

int LockController::RealRowNumber() const { return pyramid ? pyramid->RealRowNumber(row - 1) : 0; }

bool LockController::CanActivate() const {
    if (!placed) FindPlace();
    // The first covered cube stands for the whole group, since Unlock changes the group together.
    const CubeController* cube = CoveredCube(GetLockedCubeIndices(row, index)[0]);
    return cube && cube->currentStatus == CubeController::Status::Locked;
}

// rowIndex counts from 0, so LockAt(row, …) reaches the row below this lock and LockAt(row − 2, …)
// the row above.
LockController* LockController::LockAt(int rowIndex, int lockIndex) const {
    const Transform* group = locks ? locks->GetChild(rowIndex) : nullptr;
    const Transform* lock = group ? group->GetChild(lockIndex) : nullptr;
    return lock ? lock->gameObject().GetComponent<LockController>() : nullptr;
}

// A hidden lock above has been opened.
void LockController::SetButton() {
    if (RemoteVariables::use_free_rows) {
        // Unlock returns early when the lock is not active in the hierarchy, so the lock is also
        // hidden here.
        Unlock();
        gameObject().SetActive(false);
        return;
    }
    // One opened lock above is enough, even for the middle lock, which has two.
    if (row == 7) {
        for (int upper : GetUpperLocks(index)) {
            const LockController* above = LockAt(row - 2, upper);
            if (above && !above->gameObject().activeSelf()) {
                ActivateButton();
                return;
            }
        }
    }
    if (row == 6) {
        ActivateButton();
        return;
    }
    DeactivateButton();
}

// A second start (a row-6 lock opening above a lock that already sways) restarts the sway
// instead of laying a second one over it.
void LockController::ActivateButton() {
    isBuyable = true;
    world().tweens.KillTweensOf(*button, true);
    world()
        .tweens
        .PunchRotation(button->transform(), {0.f, 0.f, punchDegrees}, punchDuration, punchVibrato,
                       punchElasticity)
        .SetLoops(-1)
        .SetEase(Ease::Linear);
    TintButton(1.f);
    button->SetLayer(tappableLayer);
}

void LockController::DeactivateButton() {
    isBuyable = false;
    world().tweens.KillTweensOf(*button, true);
    TintButton(175.f / 255.f);
    button->SetLayer(ignoredLayer);
}

// Only a coin lock has its price label tinted along with the model.
void LockController::TintButton(float grey) {
    const Color tint{grey, grey, grey, 1.f};
    if (auto* model = button->GetComponent<MeshRenderer>()) model->material.color = tint;
    if (unlockType != UnlockType::Coin) return;
    Transform* label = button->transform().GetChild(Price);
    if (auto* text = label ? label->gameObject().GetComponent<TextMesh>() : nullptr)
        text->color = tint;
}

int LockController::PriceFor(int realRowNumber, int index) {
    // Real row 6 gives 2^3 × 10 = 80, and each further lock in the row adds a tenth: index 1 costs
    // 88. Below row 3 the power is a fraction that rounds to 0, so the price is 0.
    const float power = std::nearbyint(std::pow(2.f, static_cast<float>(realRowNumber - 3)));
    const float base = power * 10.f;
    // From real row 31 on the base no longer fits an int. It is capped while still a float,
    // because converting an oversized float to an integer is undefined, and the surcharge is added
    // in long long before the final clamp.
    const long long basePrice = base < 2147483648.f ? static_cast<long long>(base) : 1LL << 31;
    const long long clampedBase = ClampToInt(basePrice);
    return ClampToInt(clampedBase + index * clampedBase / 10);
}

void LockController::SetCost() {
    neededCoin = PriceFor(RealRowNumber(), index);
    costText->text = ShortNumber(neededCoin);
}

// Without the hub nothing is paid or opened. The hub's texts and upgrade panel are refreshed after
// the payment, so they can show the new balance.
void LockController::Buy() {
    ButtonHandler* hub = ButtonHandler::instance;
    if (!hub) return;
    Wallet wallet(*world().services.prefs);
    if (!wallet.CanPay(neededCoin)) {
        ShowNotEnoughMoney();
        return;
    }
    wallet.Pay(neededCoin);
    Unlock();
    hub->SetCollectableTexts();
    hub->RefreshUpgradePanel();
}

void LockController::ShowNotEnoughMoney() {
    GameObject* object = ButtonHandler::instance->notEnoughMoneyObject;
    auto* image = object ? object->GetComponent<Image>() : nullptr;
    if (!image) return;
    // A fade left from an earlier refusal would hide the message when it ended, in the middle of
    // the new one.
    if (fadeTween.IsActive()) fadeTween.Kill();
    object->SetActive(true);
    image->color = Color{1.f, 1.f, 1.f, refusedAlpha};
    Handle<GameObject> shown = object->handle();
    fadeTween =
        world().tweens.Fade(*image, 0.f, refusedFadeTime).SetEase(Ease::Linear).OnComplete([shown] {
            if (shown) shown->SetActive(false);
        });
}

void LockController::Unlock() {
    // Keeps a lock that is already open from being reported and applied again.
    if (!gameObject().activeInHierarchy()) return;
    if (AnalyticsLog* analytics = world().services.analytics)
        analytics->Event(Events::zoneUnlocked, world().services.prefs->GetInt(PrefKeys::level),
                         {{"Row", row}, {"Real_Row", RealRowNumber()}, {"Index", index}});
    for (int column : GetLockedCubeIndices(row, index)) {
        CubeController* cube = CoveredCube(column);
        if (!cube) continue;
        cube->currentStatus = CubeController::Status::CanBeDamaged;
        cube->ActivateTexts();
    }
    // Saved after the loop, so that the row is stored with its new statuses.
    if (pyramid) pyramid->SaveCubesActivationSituation(row - 1);
    SetLowerButtons();
    gameObject().SetActive(false);
    // A damageable cube can pass on fewer balls, so the counts are worked out again once the
    // statuses have changed.
    if (!RemoteVariables::use_free_rows && pyramid) pyramid->FindEnterBallCounts();
}

void LockController::SetLowerButtons() {
    if (row != 6) return;
    // Calls ActivateButton directly: this lock is still visible at this point, so SetButton on the
    // lower lock would not yet count it as opened. A lower lock that is already hidden stays
    // unbuyable through buyable().
    for (int lower : GetLowerLockes(index))
        if (LockController* below = LockAt(row, lower)) below->ActivateButton();
}
