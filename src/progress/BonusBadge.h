#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "progress/OfferTable.h"

class GameObject;
class PreferenceStore;
class Text;

// The one-turn bonuses an offer granted, said while they last: a badge ("+2 INCOME THIS TURN")
// on its panel and a tag ("+2") on the upgrade button of the same kind, swelling in when a bonus
// is granted. It reads the saved bonuses, which the end of a turn clears, so it goes with them.
class BonusBadge : public Component {
public:
    // Set in the scene: the badge's label is its child 0; a kind's tag may be missing (the in-turn
    // panel has no upgrade buttons), and carries its label as child 0 too.
    GameObject* tags[offerKindCount] = {};
    bool saysThisTurn = true;  // the start panel says how long it lasts; in the turn it is clear

    static constexpr float grantPunch = 0.3f;
    static constexpr float grantPunchSeconds = 0.5f;

    // "+2 INCOME" (with " THIS TURN" when asked), the kinds joined by " · "; empty for none.
    static std::string Describe(const int (&bonuses)[offerKindCount], bool thisTurn);

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    void ShowBadge(const std::string& text, bool granted);

    Text* label = nullptr;
    GameObject* badge = nullptr;  // the badge's picture, shown with a bonus
    std::string shownText;
    const PreferenceStore* readStore = nullptr;
    std::uint64_t readRevision = 0;
};
