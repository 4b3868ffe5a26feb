#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class CubeController;
class GameController;
class PyramidController;
class GameObject;
class TextMesh;
class Transform;

// A lock over a group of cubes of an endless-mode row, opened with coins or a watched advert.
// Row-6 locks are always buyable; a row-7 lock becomes buyable once a row-6 lock above it opened.
class LockController : public Component {
public:
    enum class UnlockType { Coin = 0, Ad = 1 };
    // The lock's child is the tap target, wired to button; a coin lock's tap target has the price
    // label as its child, found by its place.
    enum Child { Button = 0 };
    enum ButtonChild { Price = 0 };

    // Set in the scene: the price label (a coin lock's only), and the tap target.
    TextMesh* costText = nullptr;
    GameObject* button = nullptr;
    UnlockType unlockType = UnlockType::Coin;

    // Row number, 1-based: its group's place under the lock root + 1.
    mutable int row = 0;
    mutable int index = 0;  // its place in its group

    // The not-enough-money fade, one for all locks: a second refusal restarts it from full.
    static inline Tween fadeTween;

    void Awake() override;
    void OnEnable() override;

    // Its first covered cube is Locked. Only that cube is asked: a lock over cubes that were
    // opened one by one is not shown again.
    bool CanActivate() const;
    // Does nothing on a hidden lock, so a late advert reward cannot open a lock twice.
    void Unlock();
    // Pays and opens, or flashes the not-enough-money image.
    void Buy();

    // Shown, and tappable: an opened lock is hidden and no longer counts.
    bool buyable() const;
    int price() const { return neededCoin; }
    // Prices double with every real row. Halves round to even (real row 2 costs 0); past the int
    // range a price holds at 2147483647.
    static int PriceFor(int realRowNumber, int index);

private:
    static constexpr float punchDegrees = 3.f;
    static constexpr float punchDuration = 4.f;
    static constexpr int punchVibrato = 2;
    static constexpr float punchElasticity = 1.f;
    static constexpr float refusedAlpha = 240.f / 255.f;
    static constexpr float refusedFadeTime = 1.f;
    static constexpr int tappableLayer = 0;
    static constexpr int ignoredLayer = 2;  // ray casts pass through it

    static std::vector<int> GetLockedCubeIndices(int row, int index);
    static std::vector<int> GetUpperLocks(int index);
    static std::vector<int> GetLowerLockes(int index);

    void SetButton();
    void ActivateButton();
    void DeactivateButton();
    void SetCost();
    void SetLowerButtons();
    void ShowNotEnoughMoney();
    void TintButton(float grey);
    LockController* LockAt(int rowIndex, int lockIndex) const;
    // A cube of the row it covers, by its column; null without a pyramid.
    CubeController* CoveredCube(int column) const;
    int RealRowNumber() const;

    // A lock hidden since its scene was built is created only when first shown, after the
    // pyramid has asked whether it is needed: the first question finds its place.
    void FindPlace() const;

    mutable GameController* gameController = nullptr;
    mutable PyramidController* pyramid = nullptr;
    mutable Transform* locks = nullptr;
    mutable bool placed = false;
    int neededCoin = 0;
    bool isBuyable = false;
};
