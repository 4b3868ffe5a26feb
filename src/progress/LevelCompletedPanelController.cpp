/*
 * Writes the card's title each time the card is enabled, from the saved level less one.
 */
#include "progress/LevelCompletedPanelController.h"

#include <cassert>
#include <string>

#include "platform/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void LevelCompletedPanelController::Awake() {
    assert(levelText && "the scene sets the card's title");
}

void LevelCompletedPanelController::OnEnable() {
    // A saved 8 gives "Level 7"; the wider type keeps the subtraction from overflowing.
    const long long completed = world().services.prefs->GetInt(PrefKeys::level) - 1LL;
    levelText->text = "Level " + std::to_string(ClampToInt(completed));
}
