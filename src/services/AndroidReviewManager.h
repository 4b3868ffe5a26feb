#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/review/ReviewService.h"

// The store review prompt: the hub clones it once per installation, and as it starts it asks the
// store for a review and lets the store show its dialog. A store that refuses is not asked again:
// nothing shows and nothing is retried.
class AndroidReviewManager : public Component {
public:
    void Start() override;

    // The store's review client, taken when the request starts; none in a world without a store.
    ReviewService* _reviewManager = nullptr;
    // The store's ticket for this request, kept from the request until its launch is done.
    std::optional<ReviewService::Ticket> _playReviewInfo;

private:
    Routine RequestReviews();
};
