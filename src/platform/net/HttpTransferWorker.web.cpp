#include "platform/net/HttpTransferWorker.h"

#include <emscripten.h>

#include <map>

#include "platform/net/HttpTransfer.h"

// In a browser there is no thread: each transfer is a fetch, and its outcome comes back through
// pyramid_http_finished on the page's own loop, between two frames.
namespace {

std::map<int, std::shared_ptr<HttpTransfer>>& Pending() {
    static std::map<int, std::shared_ptr<HttpTransfer>> pending;
    return pending;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pyramid_http_finished(int id, int completed, int status,
                                                           const char* error) {
    auto& pending = Pending();
    const auto found = pending.find(id);
    if (found == pending.end()) return;  // stopped meanwhile
    const std::shared_ptr<HttpTransfer> transfer = found->second;
    pending.erase(found);
    if (transfer->cancelled.load()) return transfer->Fail("cancelled");
    if (!completed) return transfer->Fail(error);
    transfer->Finish(true, status,
                     HttpTransfer::IsSuccess(true, status)
                         ? std::string()
                         : "HTTP status " + std::to_string(status));
}

// The desktop's per-transfer curl state; a fetch needs none.
struct HttpTransferWorker::Running {};

HttpTransferWorker::HttpTransferWorker(HttpClientSettings settings)
    : settings(std::move(settings)) {}

HttpTransferWorker::~HttpTransferWorker() { Stop(); }

void HttpTransferWorker::Add(std::shared_ptr<HttpTransfer> transfer) {
    static int nextId = 1;
    const int id = nextId++;
    Pending()[id] = transfer;
    EM_ASM(
        {
            const id = $0;
            fetch(UTF8ToString($1), {
                method : "POST",
                headers : {"Content-Type" : "application/x-www-form-urlencoded"},
                body : UTF8ToString($2),
                redirect : "manual",
                cache : "no-store"
            })
                .then(function(response) {
                    ccall("pyramid_http_finished", null, [ "number", "number", "number", "string" ],
                          [ id, 1, response.status, "" ]);
                })
                .catch(function(error) {
                    ccall("pyramid_http_finished", null, [ "number", "number", "number", "string" ],
                          [ id, 0, 0, String(error) ]);
                });
        },
        id, transfer->url.c_str(), transfer->body.c_str());
}

void HttpTransferWorker::Wake() {}

void HttpTransferWorker::Stop() {
    for (auto& [id, transfer] : Pending()) transfer->Fail("cancelled");
    Pending().clear();
}
