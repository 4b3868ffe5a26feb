#include "services/AndroidReviewManager.h"

#include <memory>

#include "platform/World.h"

void AndroidReviewManager::Start() { StartCoroutine(RequestReviews()); }

// Launch errors are the store's business: the ticket is dropped all the same. The waits look at
// the operations through plain pointers, kept alive by the routine's own locals: GCC 12 releases a
// shared_ptr copied into a lambda inside a co_await once too often.
Routine AndroidReviewManager::RequestReviews() {
    _reviewManager = world().services.review;
    if (!_reviewManager) co_return;
    const std::shared_ptr<const ReviewService::Operation> request =
        _reviewManager->RequestReviewFlow();
    co_await WaitUntil([operation = request.get()] { return operation->done; });
    if (request->error != ReviewService::ErrorCode::NoError) co_return;
    _playReviewInfo = request->ticket;
    const std::shared_ptr<const ReviewService::Operation> launch =
        _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await WaitUntil([operation = launch.get()] { return operation->done; });
    _playReviewInfo.reset();
}
