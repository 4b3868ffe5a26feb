#pragma once

#include <memory>
#include <string>

#include "platform/net/HttpClientSettings.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpRequest.h"

class HttpTransferWorker;

// Posts forms to HTTPS servers without ever blocking its caller. Each post runs on one worker
// thread (started with the first post), and its handle is polled from the frame loop:
//
//     HttpRequest upload = http.PostForm(url, {{"name", "value"}});
//     co_await WaitUntil([&upload] { return upload.Done(); });
//     if (!upload.Succeeded()) spdlog::warn("... {}", upload.Error());
//
// Only https:// URLs are taken; certificates and host names are always verified; redirects are
// not followed (a 3xx answer is a failure). A post sends no header of its own beyond curl's
// defaults, and the reply body is not read.
//
// Destroying the client aborts every post still running and joins its thread before it returns,
// so nothing is left behind at exit. Use a client and its handles from one thread.
class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Returns at once. A URL that is not https:// (or not a URL) gives a request that has already
    // failed and was never sent.
    HttpRequest PostForm(const std::string& url, const HttpFormFields& fields);

private:
    const HttpClientSettings settings;
    std::shared_ptr<HttpTransferWorker> worker;
};
