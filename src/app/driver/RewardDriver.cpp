/*
 * Reports the offer popup, the side offer and the wheel as three fields of the driver's state.
 * AddRewardState runs for each state reply and builds its views there, and each helper answers
 * null when its own part is absent.
 */
#include "app/driver/RewardDriver.h"

#include <cmath>
#include <optional>

#include "app/driver/TestDriver.h"
#include "probe/HubView.h"
#include "probe/OfferView.h"
#include "probe/WheelView.h"

namespace {

// A child's place, or null for none.
TestDriver::Reply PlaceOrNull(const std::optional<int>& place) {
    return place ? TestDriver::Reply(*place) : TestDriver::Reply(nullptr);
}

TestDriver::Reply Popup(const OfferView& offers) {
    const std::optional<OfferView::Offer> offer = offers.offer();
    if (!offer) return nullptr;
    return {{"code", offer->code},
            {"amount", offer->amount},
            {"label", offer->label},
            {"noThanksShown", offer->declineShown}};
}

TestDriver::Reply SideOffer(const OfferView& offers) {
    const std::optional<OfferView::SideOffer> side = offers.sideOffer();
    if (!side) return nullptr;
    return {{"active", side->active}, {"icon", PlaceOrNull(side->icon)}};
}

// The angle to a hundredth of a degree: enough to follow the wheel, and short.
TestDriver::Reply Spin(const WheelView& view) {
    const std::optional<WheelView::Wheel> wheel = view.wheel();
    if (!wheel) return nullptr;
    // Scaling, rounding and scaling back keeps two decimals: 123.456 becomes 12345.6, then 12346,
    // then 123.46.
    return {{"angle", std::round(wheel->angle * 100.0) / 100.0},
            {"zone", PlaceOrNull(wheel->zone)},
            {"spinning", wheel->spinning},
            {"result", wheel->result}};
}

void AddRewardState(TestDriver::Reply& state) {
    // Without the hub the three keys are left out entirely; with it they are present, and null
    // means that part is not there.
    if (!HubView().loaded()) return;
    const OfferView offers;
    state["popup"] = Popup(offers);
    state["sideOffer"] = SideOffer(offers);
    state["spin"] = Spin(WheelView());
}

}  // namespace

void AddRewardsToDriver(TestDriver& driver) { driver.AddStateField(AddRewardState); }
