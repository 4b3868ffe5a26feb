#pragma once

#include "platform/core/Component.h"
#include "state/Tags.h"

// The canvas of the backdrop behind the advert banner (its child 0, which the hub shows at each
// scene start), kept from the first scene to the end of the program. Every scene brings one; the
// copy of a later scene destroys itself.
class BannerBackgroundController : public Component {
public:
    static inline BannerBackgroundController* instance = nullptr;
    // The tag the hub finds the canvas by.
    static constexpr const char* tag = Tags::bannerBackground;

    void Awake() override;
    void OnDestroy() override;
};
