#include "progress/LevelCompletedPanelController.h"

#include <string>

#include "platform/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void LevelCompletedPanelController::OnEnable() {
    if (!levelText) return;
    const long long completed = world().services.prefs->GetInt(PrefKeys::level) - 1LL;
    levelText->text = "Level " + std::to_string(ClampToInt(completed));
}
