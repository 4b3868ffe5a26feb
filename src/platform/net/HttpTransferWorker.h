#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/HttpClientSettings.h"

struct HttpTransfer;

// The thread that runs one client's transfers, all in one curl multi handle, so that the frame
// loop never waits on the network. New transfers, abandoned ones and the stop reach it through a
// wake-up of its poll, so it answers at once rather than at the poll's next timeout.
class HttpTransferWorker {
public:
    explicit HttpTransferWorker(HttpClientSettings settings);
    // Stops first if Stop was not called.
    ~HttpTransferWorker();
    HttpTransferWorker(const HttpTransferWorker&) = delete;
    HttpTransferWorker& operator=(const HttpTransferWorker&) = delete;

    void Add(std::shared_ptr<HttpTransfer> transfer);
    // Safe from any thread.
    void Wake();
    // Aborts every transfer not yet finished (each ends failed, as cancelled) and joins the
    // thread. Returns within one turn of the loop, whatever the servers do.
    void Stop();

private:
    struct Running;

    void Run();
    void StartQueued();
    void Start(std::shared_ptr<HttpTransfer> transfer);
    void DropAbandoned();
    void CollectFinished();
    void Finish(Running& running, CURLcode result);
    void AbortAll();
    void Remove(Running& running);

    const HttpClientSettings settings;
    CURLM* multi = nullptr;
    std::mutex queueMutex;
    std::vector<std::shared_ptr<HttpTransfer>> queued;  // guarded by queueMutex
    std::atomic<bool> stopping{false};
    std::vector<std::unique_ptr<Running>> running;  // the worker thread's own
    std::thread thread;
};
