/*
 * Refreshes the title on enable and on every frame, with two early exits so that an unchanged
 * store or level costs no new string.
 */
#include "progress/LevelTitleController.h"

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"

void LevelTitleController::Awake() {
    Transform* child = transform().GetChild(Label);
    label = child ? child->gameObject().GetComponent<Text>() : nullptr;
    assert(label && "the level title has its label");
}

void LevelTitleController::Refresh() {
    const PreferenceStore* prefs = world().services.prefs;
    if (shown && prefs == readStore && prefs->Revision() == readRevision) return;
    readStore = prefs;
    readRevision = prefs->Revision();
    const int level = prefs->GetInt(PrefKeys::level, 1);
    // The store's revision also moves when another key changes, so the level itself is compared
    // before the label is rewritten.
    if (shown && level == shownLevel) return;
    label->text = TitleFor(level);
    shownLevel = level;
    shown = true;
}
