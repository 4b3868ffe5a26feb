#pragma once

#include <optional>
#include <string>

#include "platform/ui/Operation.h"

class ButtonHandler;

// What a player sees of the offers of the hub loaded now: the offer card with the one-turn bonus
// it sells for an advert, and the side offer button that brings back the offer declined last.
// Read-only: the tools act through a Finger. Taken afresh each time it is read.
class OfferView {
public:
    // The offer on the card, or the last one it showed.
    struct Offer {
        int code = 0;  // the kind: its place in the game's offer table
        int amount = 0;
        std::string label;  // as the card shows it ("+2 Damage")
        bool declineShown = false;
    };
    struct SideOffer {
        bool active = false;      // an offer is stored: a press brings it back
        std::optional<int> icon;  // the kind whose icon shows, nothing for none
    };

    // The card's buttons and the side offer button, bound as the game binds them.
    static const Operation claim;
    static const Operation decline;
    static const Operation showLast;

    OfferView();

    // The card is on screen.
    bool shown() const;
    // An offer is on its way: its delay runs, the card is not up yet.
    bool pending() const;
    // Nothing while the hub has no offer card.
    std::optional<Offer> offer() const;
    // Nothing while the start panel has no side offer button.
    std::optional<SideOffer> sideOffer() const;

private:
    const ButtonHandler* hub;
};
