#include "platform/net/HttpRequest.h"

#include "platform/net/HttpTransfer.h"
#include "platform/net/HttpTransferWorker.h"

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer,
                         std::weak_ptr<HttpTransferWorker> worker)
    : transfer(std::move(transfer)), worker(std::move(worker)) {}

HttpRequest::~HttpRequest() { Abandon(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Abandon();
        transfer = std::move(other.transfer);
        worker = std::move(other.worker);
    }
    return *this;
}

bool HttpRequest::Done() const {
    return !transfer || transfer->done.load(std::memory_order_acquire);
}

bool HttpRequest::Completed() const { return transfer && Done() && transfer->outcomeCompleted; }

bool HttpRequest::Succeeded() const {
    return Completed() && HttpTransfer::IsSuccess(true, transfer->outcomeStatus);
}

int HttpRequest::Status() const { return transfer && Done() ? transfer->outcomeStatus : 0; }

std::string HttpRequest::Error() const {
    if (!transfer) return "no request was started";
    return Done() ? transfer->outcomeError : std::string();
}

// The worker aborts the transfer on its next turn; waking it makes that turn come now rather than
// when its poll times out. A client already gone has aborted everything itself.
void HttpRequest::Abandon() {
    if (!transfer || Done()) return;
    transfer->cancelled.store(true);
    if (const auto running = worker.lock()) running->Wake();
    transfer.reset();
    worker.reset();
}
