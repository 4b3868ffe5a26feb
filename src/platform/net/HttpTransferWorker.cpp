#include "platform/net/HttpTransferWorker.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpTransfer.h"

namespace {

// Only a bound on how long an idle worker sleeps: curl shortens the poll for its own timers, and
// every start, abandonment and stop wakes it early.
constexpr int idlePollMilliseconds = 1000;

constexpr const char* shutDownMessage = "cancelled: the HTTP client was shut down";

// The reply body is not used; without a writer of our own curl would print it to stdout.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// curl's message names the detail ("SSL certificate problem: self-signed certificate"), its error
// code the kind of failure ("Timeout was reached"); the log gets both, once.
std::string DescribeFailure(CURLcode result, int status, const char* curlMessage) {
    if (result == CURLE_OK) return fmt::format("HTTP status {}", status);
    const std::string kind = Curl().easy_strerror(result);
    std::string text = curlMessage;
    if (text.empty())
        text = kind;
    else if (text.find(kind) == std::string::npos)
        text += " (" + kind + ")";
    if (status != 0) text += fmt::format(" (HTTP status {})", status);
    return text;
}

}  // namespace

struct HttpTransferWorker::Running {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    std::array<char, CURL_ERROR_SIZE> curlMessage{};  // curl writes it while the transfer runs
};

HttpTransferWorker::HttpTransferWorker(HttpClientSettings settings)
    : settings(std::move(settings)), multi(Curl().multi_init()) {
    if (!multi) throw std::runtime_error("curl_multi_init failed");
    thread = std::thread([this] { Run(); });
}

HttpTransferWorker::~HttpTransferWorker() {
    Stop();
    Curl().multi_cleanup(multi);
}

void HttpTransferWorker::Add(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(queueMutex);
        if (stopping.load()) {
            transfer->Fail(shutDownMessage);
            return;
        }
        queued.push_back(std::move(transfer));
    }
    Wake();
}

void HttpTransferWorker::Wake() { Curl().multi_wakeup(multi); }

void HttpTransferWorker::Stop() {
    if (!thread.joinable()) return;
    {
        // Under the queue's lock, so that an Add either sees the stop or is seen by AbortAll.
        std::lock_guard lock(queueMutex);
        stopping.store(true);
    }
    Wake();
    thread.join();
}

void HttpTransferWorker::Run() {
    while (!stopping.load()) {
        StartQueued();
        DropAbandoned();
        int stillRunning = 0;
        Curl().multi_perform(multi, &stillRunning);
        CollectFinished();
        Curl().multi_poll(multi, nullptr, 0, idlePollMilliseconds, nullptr);
    }
    AbortAll();
}

void HttpTransferWorker::StartQueued() {
    std::vector<std::shared_ptr<HttpTransfer>> starting;
    {
        std::lock_guard lock(queueMutex);
        starting.swap(queued);
    }
    for (auto& transfer : starting) Start(std::move(transfer));
}

void HttpTransferWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    if (transfer->cancelled.load()) return;
    auto entry = std::make_unique<Running>();
    entry->transfer = std::move(transfer);
    entry->easy = Curl().easy_init();
    if (!entry->easy) {
        entry->transfer->Fail("curl_easy_init failed");
        return;
    }
    CURL* easy = entry->easy;
    CURLcode result = CURLE_OK;
    // The first option curl refuses fails the whole transfer: a request must never go out with
    // verification or the https-only rule missing.
    const auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) result = Curl().easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, entry->transfer->url.c_str());
    set(CURLOPT_COPYPOSTFIELDS, entry->transfer->body.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) set(CURLOPT_CAINFO, settings.caFile.c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    // Signals are process-wide; a worker thread must not use them for its timeouts.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_WRITEFUNCTION, DiscardBody);
    set(CURLOPT_ERRORBUFFER, entry->curlMessage.data());
    set(CURLOPT_PRIVATE, static_cast<void*>(entry.get()));
    if (result != CURLE_OK) {
        entry->transfer->Fail(
            fmt::format("could not set up the request: {}", Curl().easy_strerror(result)));
        Curl().easy_cleanup(easy);
        return;
    }
    if (const CURLMcode added = Curl().multi_add_handle(multi, easy); added != CURLM_OK) {
        entry->transfer->Fail(Curl().multi_strerror(added));
        Curl().easy_cleanup(easy);
        return;
    }
    running.push_back(std::move(entry));
}

void HttpTransferWorker::DropAbandoned() {
    std::erase_if(running, [this](const std::unique_ptr<Running>& entry) {
        if (!entry->transfer->cancelled.load()) return false;
        Remove(*entry);
        return true;
    });
}

void HttpTransferWorker::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* entry = nullptr;
        Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &entry);
        // The message points into the handle: read the result before the handle goes.
        Finish(*static_cast<Running*>(entry), message->data.result);
    }
}

void HttpTransferWorker::Finish(Running& entry, CURLcode result) {
    long status = 0;
    Curl().easy_getinfo(entry.easy, CURLINFO_RESPONSE_CODE, &status);
    const int httpStatus = static_cast<int>(status);
    const bool completed = result == CURLE_OK;
    const bool succeeded = HttpTransfer::IsSuccess(completed, httpStatus);
    entry.transfer->Finish(
        completed, httpStatus,
        succeeded ? std::string() : DescribeFailure(result, httpStatus, entry.curlMessage.data()));
    Remove(entry);
    std::erase_if(running,
                  [&entry](const std::unique_ptr<Running>& r) { return r.get() == &entry; });
}

void HttpTransferWorker::AbortAll() {
    std::vector<std::shared_ptr<HttpTransfer>> unstarted;
    {
        std::lock_guard lock(queueMutex);
        unstarted.swap(queued);
    }
    for (auto& transfer : unstarted) transfer->Fail(shutDownMessage);
    for (auto& entry : running) {
        entry->transfer->Fail(shutDownMessage);
        Remove(*entry);
    }
    running.clear();
}

// The transfer's outcome is already delivered or no longer wanted.
void HttpTransferWorker::Remove(Running& entry) {
    Curl().multi_remove_handle(multi, entry.easy);
    Curl().easy_cleanup(entry.easy);
    entry.easy = nullptr;
}
