#pragma once

#include <memory>

// The store's in-app review flow. A request asks the store for a ticket to show its rating dialog;
// a launch with that ticket lets the store show it, if it wants to. Both are asynchronous: the
// operation they return is done later, on the main thread, from the frame loop, never inside the
// call that started it. The store decides whether a dialog is actually shown; a launch that shows
// nothing is done all the same.
class ReviewService {
public:
    enum class ErrorCode { NoError, RequestRefused, InvalidTicket };

    // What the store hands out for one review: good for one launch.
    struct Ticket {
        int id = 0;
    };

    // An operation in progress. Its owner polls `done`; `error` and `ticket` are read once it is.
    struct Operation {
        bool done = false;
        ErrorCode error = ErrorCode::NoError;
        Ticket ticket;  // a request's result
    };

    virtual ~ReviewService() = default;

    virtual std::shared_ptr<const Operation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const Operation> LaunchReviewFlow(const Ticket& ticket) = 0;
};
