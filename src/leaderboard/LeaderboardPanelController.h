#pragma once

#include <optional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class GameObject;
class PreferenceStore;
class Text;
class Transform;

// The rank badge of the menus: "#" and the player's rank, which flashes with an arrow when the
// rank changes, green and up when the player climbs, red and down when pushed back.
class LeaderboardPanelController : public Component {
public:
    static inline LeaderboardPanelController* instance = nullptr;

    enum Child { RankText = 1 };

    static inline const Color upColor{0.f, 1.f, 0.f, 1.f};
    static inline const Color downColor{1.f, 0.f, 0.f, 1.f};
    static inline const Color rankColor{1.f, 1.f, 1.f, 1.f};
    static constexpr float flashTime = 1.f;
    static constexpr float punchTime = 0.1f;

    // Set in the scene: the arrows, hidden but while a change flashes.
    GameObject* increaseIcon = nullptr;
    GameObject* decreaseIcon = nullptr;
    // The last flash. Kept when it ends, so every later change stops it again first (which, once
    // it has ended, only resets the arrows and the scales).
    std::optional<Tween> ChangeColorTween;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // After a growth and after a push-down: shows the saved rank, flashing a change.
    void UpdateLeaderBoardPanel();

private:
    // A new change stops the flash of the last one where it stands.
    void StopLastFlash(GameObject& arrow);
    void Flash(int rank, GameObject& arrow, const Color& color);
    Text& RankLabel() const;
    Transform& RankTransform() const;
    int SavedRank() const;
};
