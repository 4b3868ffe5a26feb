/*
 * Keeps the bonus badge and the upgrade tags in step with the bonuses held in the preference
 * store. Refresh runs on enable and on every update, but does work only when the store has
 * changed. It then sets the tags, composes the text with Describe and passes it to ShowBadge,
 * which also plays the swelling.
 */
#include "progress/BonusBadge.h"

#include <cassert>
#include <cctype>
#include <string_view>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

Text* LabelOf(GameObject& holder) {
    Transform* child = holder.transform().GetChild(0);
    return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

// " Ball" → "BALL", and "BALLS" for more than one.
std::string Named(std::string_view suffix, int amount) {
    std::string name;
    for (char c : suffix)
        if (c != ' ') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (amount != 1 && name == "BALL") name += "S";
    return name;
}

}  // namespace

std::string BonusBadge::Describe(const int (&bonuses)[offerKindCount], bool thisTurn) {
    std::string text;
    for (int code = 0; code < offerKindCount; ++code) {
        // Kinds without a bonus are skipped, and the separator is added only after earlier text,
        // so it never leads or trails.
        if (bonuses[code] <= 0) continue;
        if (!text.empty()) text += " \u00B7 ";
        text += "+" + std::to_string(bonuses[code]) + " " +
                Named(offerTable[code].suffix, bonuses[code]);
    }
    if (!text.empty() && thisTurn) text += " THIS TURN";
    return text;
}

// The label has to be found before the first Refresh, as ShowBadge writes to it unchecked.
void BonusBadge::Awake() {
    label = LabelOf(gameObject());
    assert(label && "the bonus badge carries its label");
    badge = &gameObject();
}

void BonusBadge::Refresh() {
    const PreferenceStore* prefs = world().services.prefs;
    // The store is compared as well as its revision, since another store could happen to have the
    // same number.
    if (prefs == readStore && prefs->Revision() == readRevision) return;
    readStore = prefs;
    readRevision = prefs->Revision();
    int bonuses[offerKindCount] = {};
    for (int code = 0; code < offerKindCount; ++code) {
        bonuses[code] = prefs->GetInt(offerTable[code].bonusKey);
        GameObject* tag = tags[code];
        if (!tag) continue;
        const bool shown = bonuses[code] > 0;
        if (shown) {
            if (Text* text = LabelOf(*tag)) text->text = "+" + std::to_string(bonuses[code]);
        }
        if (tag->activeSelf() != shown) tag->SetActive(shown);
    }
    const std::string text = Describe(bonuses, saysThisTurn);
    // The comparison is made before ShowBadge overwrites shownText. Going from empty to "+2 INCOME
    // THIS TURN" counts as a grant; going back to empty does not.
    ShowBadge(text, !text.empty() && text != shownText);
}

// The badge's own object stays active so that it keeps reading; its picture and label hide.
void BonusBadge::ShowBadge(const std::string& text, bool granted) {
    shownText = text;
    label->text = text;
    if (auto* image = badge->GetComponent<Image>()) image->SetEnabled(!text.empty());
    label->gameObject().SetActive(!text.empty());
    if (!granted) return;
    // An earlier tween on the badge is ended first, so two punches never pull at the same scale.
    world().tweens.KillTweensOf(*badge, true);
    world()
        .tweens.PunchScale(badge->transform(), glm::vec3(grantPunch), grantPunchSeconds, 1, 0.5f)
        .SetRealTime();
}
