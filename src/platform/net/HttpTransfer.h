#pragma once

#include <atomic>
#include <string>
#include <utility>

// One form post, shared by the worker thread that runs it and the request handle that reads it.
// The worker writes the outcome exactly once and only then raises `done`; the handle reads the
// outcome only after it has seen `done`, so the two never touch the same field at the same time.
struct HttpTransfer {
    HttpTransfer(std::string url, std::string body) : url(std::move(url)), body(std::move(body)) {}

    void Finish(bool succeeded, int status, std::string error) {
        outcomeSucceeded = succeeded;
        outcomeStatus = status;
        outcomeError = std::move(error);
        done.store(true, std::memory_order_release);
    }

    const std::string url;
    const std::string body;  // already urlencoded

    // Raised by the handle when nobody waits for the outcome any more.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};

    // Written by the worker before `done`.
    bool outcomeSucceeded = false;
    int outcomeStatus = 0;
    std::string outcomeError;
};
