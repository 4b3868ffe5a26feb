#pragma once

#include <atomic>
#include <string>
#include <utility>

// One form post, shared by the worker thread that runs it and the request handle that reads it.
// The worker writes the outcome exactly once and only then raises `done`; the handle reads the
// outcome only after it has seen `done`, so the two never touch the same field at the same time.
struct HttpTransfer {
    HttpTransfer(std::string url, std::string body) : url(std::move(url)), body(std::move(body)) {}

    // `completed`: the transfer ran to its end and the server's whole answer arrived, whatever
    // its status.
    void Finish(bool completed, int status, std::string error) {
        outcomeCompleted = completed;
        outcomeStatus = status;
        outcomeError = std::move(error);
        done.store(true, std::memory_order_release);
    }
    // Ended before any answer could arrive: refused, cancelled or never set up.
    void Fail(std::string error) { Finish(false, 0, std::move(error)); }

    // A request succeeds only with a whole answer whose status is 2xx.
    static constexpr bool IsSuccess(bool completed, int status) {
        return completed && status >= 200 && status < 300;
    }

    const std::string url;
    const std::string body;  // already urlencoded

    // Raised by the handle when nobody waits for the outcome any more.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};

    // Written by the worker before `done`.
    bool outcomeCompleted = false;
    int outcomeStatus = 0;
    std::string outcomeError;
};
