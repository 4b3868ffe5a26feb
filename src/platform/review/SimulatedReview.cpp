/*
 * Plays the store's side of a review: requests wait in a queue until Update answers them, and a
 * launch stays open until Rate, Dismiss or the script's timeout in Update reaches Close. A
 * non-null launch is what marks the dialog as showing.
 */
#include "platform/review/SimulatedReview.h"

#include <spdlog/spdlog.h>

std::shared_ptr<const ReviewService::Operation> SimulatedReview::RequestReviewFlow() {
    ++requests;
    auto operation = std::make_shared<Operation>();
    pendingRequests.push_back(operation);
    return operation;
}

// A ticket is good for one launch, and only while no other dialog shows.
std::shared_ptr<const ReviewService::Operation> SimulatedReview::LaunchReviewFlow(
    const Ticket& ticket) {
    auto operation = std::make_shared<Operation>();
    // The zero test matters because unusedTicket is also 0 when there is none. A launch turned
    // away here leaves the unused ticket valid.
    if (ticket.id == 0 || ticket.id != unusedTicket || launch) {
        operation->done = true;
        operation->error = ErrorCode::InvalidTicket;
        return operation;
    }
    unusedTicket = 0;
    launch = operation;
    // This is the time of the last Update: shown after Update(10.0), a script's dialog goes at the
    // first turn at or past 12.0.
    shownAt = now;
    spdlog::info("Store review: the rating dialog shows");
    if (dialogChanged) dialogChanged();
    return operation;
}

void SimulatedReview::Update(double realSeconds) {
    now = realSeconds;
    std::vector<std::shared_ptr<Operation>> answering;
    answering.swap(pendingRequests);
    for (const auto& request : answering) {
        request->done = true;
        if (settings.fails) {
            request->error = ErrorCode::RequestRefused;
            spdlog::info("Store review: the store refused the request");
            continue;
        }
        request->ticket.id = nextTicket++;
        // Only the newest ticket counts: of two requests answered in one turn, the first one's
        // ticket is already stale.
        unusedTicket = request->ticket.id;
    }
    if (launch && settings.viewer == Viewer::Script && now - shownAt >= scriptDialogSeconds)
        Close();
}

bool SimulatedReview::Rate(int stars) {
    if (!launch || stars < 1 || stars > maxStars) return false;
    rating = stars;
    spdlog::info("Store review: rated {} of {} stars", stars, maxStars);
    return Close();
}

bool SimulatedReview::Dismiss() { return Close(); }

bool SimulatedReview::Close() {
    if (!launch) return false;
    launch->done = true;
    // Cleared before the listener runs, so dialogShown already reads false there.
    launch.reset();
    if (dialogChanged) dialogChanged();
    return true;
}
