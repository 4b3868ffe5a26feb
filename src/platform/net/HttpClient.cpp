#include "platform/net/HttpClient.h"

#include <fmt/format.h>

#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/HttpTransferWorker.h"

namespace {

// curl's global state is set up once per process, with the first request, and kept until exit:
// tearing it down while another client might still start would pull it from under that client.
// Not at start: it brings up the TLS library, megabytes of a process that may never send.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (Curl().global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
    });
}

// Checked before anything is sent, so that the message names the rule; curl would refuse such a
// URL too, since the transfer allows no protocol but https.
std::optional<std::string> WhyNotHttps(const std::string& url) {
    CURLU* parsed = Curl().url();
    if (!parsed) throw std::bad_alloc();
    std::optional<std::string> problem;
    char* scheme = nullptr;
    if (const CURLUcode result = Curl().url_set(parsed, CURLUPART_URL, url.c_str(), 0);
        result != CURLUE_OK) {
        problem = fmt::format("not a valid https URL: \"{}\" ({})", url, Curl().url_strerror(result));
    } else if (Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               std::string(scheme) != "https") {
        problem = fmt::format("only https URLs are allowed: \"{}\"", url);
    }
    Curl().free(scheme);
    Curl().url_cleanup(parsed);
    return problem;
}

}  // namespace

HttpClient::HttpClient(HttpClientSettings settings) : settings(std::move(settings)) {}

HttpClient::~HttpClient() {
    if (worker) worker->Stop();
}

HttpRequest HttpClient::PostForm(const std::string& url, const HttpFormFields& fields) {
    InitializeCurlOnce();
    if (const auto problem = WhyNotHttps(url)) {
        auto refused = std::make_shared<HttpTransfer>(url, std::string());
        refused->Fail(*problem);
        return HttpRequest(std::move(refused), {});
    }
    if (!worker) worker = std::make_shared<HttpTransferWorker>(settings);
    auto transfer = std::make_shared<HttpTransfer>(url, EncodeForm(fields));
    worker->Add(transfer);
    return HttpRequest(std::move(transfer), worker);
}
