/*
 * Compares the rank printed on the badge with the saved one and flashes an arrow and the label
 * when they differ. Awake prints the saved rank as the first value to compare with, and each flash
 * prints the new one, so a repeated update without a change does nothing. One stored colour tween
 * marks the latest flash and ends it.
 */
#include "leaderboard/LeaderboardPanelController.h"

#include <cassert>

#include "leaderboard/LeaderboardTexts.h"
#include "leaderboard/Standings.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"

static const glm::vec3 punch{1.01f, 1.01f, 1.01f};

void LeaderboardPanelController::Awake() {
    assert(increaseIcon && decreaseIcon && "the scene wires both arrows");
    assert(transform().GetChild(RankText) && "the badge's rank text is its child 1");
    if (!instance) instance = this;
    RankLabel().text = LeaderboardTexts::Rank(SavedRank());
}

void LeaderboardPanelController::OnEnable() {
    // Clears what a flash interrupted by hiding the badge could leave: a scaled label or a visible
    // arrow.
    RankTransform().localScale = glm::vec3(1.f);
    increaseIcon->SetActive(false);
    decreaseIcon->SetActive(false);
}

void LeaderboardPanelController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LeaderboardPanelController::UpdateLeaderBoardPanel() {
    const int shown = LeaderboardTexts::ParseRank(RankLabel().text);
    const int rank = SavedRank();
    if (rank < shown) {
        // Goes before Flash, because it hides both arrows and Flash then shows the one it needs.
        StopLastFlash(*increaseIcon);
        Flash(rank, *increaseIcon, upColor);
    } else if (rank > shown) {
        StopLastFlash(*decreaseIcon);
        Flash(rank, *decreaseIcon, downColor);
    }
}

void LeaderboardPanelController::StopLastFlash(GameObject& arrow) {
    // The tween stays stored after it completes, so this returns early only when no flash has been
    // started yet.
    if (!ChangeColorTween) return;
    increaseIcon->SetActive(false);
    decreaseIcon->SetActive(false);
    // Without this, the old tween would go on colouring the label alongside the new one, and its
    // completion would hide its arrow, perhaps the one just shown again.
    ChangeColorTween->Kill();
    ChangeColorTween.reset();
    RankTransform().localScale = glm::vec3(1.f);
    arrow.transform().localScale = glm::vec3(1.f);
}

void LeaderboardPanelController::Flash(int rank, GameObject& arrow, const Color& color) {
    arrow.SetActive(true);
    // From here on this is the shown rank: after 12 becomes 11, another update with 11 saved finds
    // no difference.
    RankLabel().text = LeaderboardTexts::Rank(rank);
    TweenManager& tweens = world().tweens;
    tweens.PunchScale(RankTransform(), punch, punchTime, 1, 1.f);
    tweens.PunchScale(arrow.transform(), punch, punchTime, 1, 1.f);
    Text& label = RankLabel();
    // Only the colour tween closes the flash, hiding the arrow and restoring the label's colour;
    // the punches merely run beside it.
    ChangeColorTween = tweens.ChangeColor(label, color, flashTime)
                           .SetEase(Ease::Linear)
                           .OnComplete([&label, &arrow] {
                               arrow.SetActive(false);
                               label.color = rankColor;
                           });
}

Text& LeaderboardPanelController::RankLabel() const {
    return *RankTransform().gameObject().GetComponent<Text>();
}

Transform& LeaderboardPanelController::RankTransform() const {
    return *transform().GetChild(RankText);
}

int LeaderboardPanelController::SavedRank() const {
    return Standings::SavedRank(*world().services.prefs);
}
