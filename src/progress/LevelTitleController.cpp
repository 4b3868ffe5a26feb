/*
 * Keeps the title's text in step with the saved level, checked on enabling and on every update. An
 * unchanged store, then an unchanged level, ends the check early. Awake has to find the label
 * first, since Refresh writes to it without a null check.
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
    if (shown && level == shownLevel) return;
    // The first showing never counts as a rise; later, 4 to 5 flashes while 5 to 4 only changes
    // the text.
    const bool rose = shown && level > shownLevel;
    label->text = TitleFor(level);
    shownLevel = level;
    shown = true;
    if (rose) ShowRise();
}

void LevelTitleController::ShowRise() {
    GameObject& title = label->gameObject();
    // Comes before the colour is read: a flash still running would pass its half-green on as the
    // settled colour.
    world().tweens.KillTweensOf(title, true);
    const Color settled = label->color;
    label->color = Color(0.23f, 0.82f, 0.44f, settled.a);
    world().tweens.ChangeColor(*label, settled, riseSeconds);
    world().tweens.PunchScale(title.transform(), glm::vec3(risePunch), riseSeconds, 1, 0.f);
}
