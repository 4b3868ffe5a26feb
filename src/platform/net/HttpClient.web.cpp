#include "platform/net/HttpClient.h"

#include <emscripten.h>

#include <string_view>

#include "platform/net/HttpTransfer.h"
#include "platform/net/HttpTransferWorker.h"

// In a browser the post is the browser's fetch: it verifies certificates itself, and the server
// must allow the page's origin (CORS) or the answer never reaches the game.
HttpClient::HttpClient(HttpClientSettings settings) : settings(std::move(settings)) {}

HttpClient::~HttpClient() {
    if (worker) worker->Stop();
}

HttpRequest HttpClient::PostForm(const std::string& url, const HttpFormFields& fields) {
    if (!std::string_view(url).starts_with("https://")) {
        auto refused = std::make_shared<HttpTransfer>(url, std::string());
        refused->Fail("only https URLs are allowed: \"" + url + "\"");
        return HttpRequest(std::move(refused), {});
    }
    if (!worker) worker = std::make_shared<HttpTransferWorker>(settings);
    auto transfer = std::make_shared<HttpTransfer>(url, EncodeForm(fields));
    worker->Add(transfer);
    return HttpRequest(std::move(transfer), worker);
}
