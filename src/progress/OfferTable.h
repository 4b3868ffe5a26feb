#pragma once

#include <iterator>

#include "state/Events.h"
#include "state/PrefKeys.h"

// One kind of one-turn bonus that the offer popup sells for an advert: every fact of it that the
// popup, the hub's grant, the side offer button, the canvas and the driver read. A kind's place in
// the table is its code: the popup's panelCode, the "LastOfferedPopupCode" of a declined offer and
// the child of the side offer button that shows its icon.
struct OfferKind {
    const char* name;        // in the driver's state
    const char* suffix;      // after "+N" on the popup's label
    const char* rewardType;  // what the claim records; every one holds "Extra"
    const char* event;       // analytics, at the grant
    const char* bonusKey;    // the bonus, cleared at the end of every turn
    const char* viewName;    // the popup's view of the kind
    const char* icon;        // the sprite of the view and of the side button's child
};

inline constexpr OfferKind offerTable[] = {
    {.name = "ball",
     .suffix = " Ball",
     .rewardType = "Extra_Ball_RW",
     .event = Events::extraBallOffer,
     .bonusKey = PrefKeys::extraBall,
     .viewName = "ExtraBallPopUp",
     .icon = "Balls"},
    {.name = "income",
     .suffix = " Income",
     .rewardType = "Extra_Income_RW",
     .event = Events::extraIncomeOffer,
     .bonusKey = PrefKeys::extraIncome,
     .viewName = "ExtraIncomePopUp",
     .icon = "Income"},
    {.name = "damage",
     .suffix = " Damage",
     .rewardType = "Extra_Damage_RW",
     .event = Events::extraDamageOffer,
     .bonusKey = PrefKeys::extraDamage,
     .viewName = "ExtraDamagePopUp",
     .icon = "Damage"},
};

inline constexpr int offerKindCount = static_cast<int>(std::size(offerTable));
// "LastOfferedPopupCode" when no declined offer is stored.
inline constexpr int noStoredOffer = -1;

// The kind of that code, or null for a code outside the table (a stored value is outside input).
constexpr const OfferKind* OfferOfCode(int code) {
    return code >= 0 && code < offerKindCount ? &offerTable[code] : nullptr;
}
