#pragma once

#include <memory>
#include <string>

struct HttpTransfer;
class HttpTransferWorker;

// A form post started by HttpClient::PostForm, as its starter sees it. Nothing here waits: ask
// Done() once a frame (a timed routine's WaitUntil does exactly that) and read the outcome once it
// is true. Destroying the handle of a request that has not finished abandons it: the transfer is
// aborted, nothing more is sent, and no outcome is delivered.
//
// An empty handle (default-made or moved from) counts as a request that failed, so that a wait on
// it ends at once. Use a handle from one thread only.
class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(std::shared_ptr<HttpTransfer> transfer, std::weak_ptr<HttpTransferWorker> worker);
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept = default;
    // Abandons the request this handle held, if it had not finished.
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // True once the transfer has ended, however it ended.
    bool Done() const;
    // Done, and the transfer ran to its end: the server's whole answer arrived, whatever its
    // status. False for a refused connection, a certificate that was not trusted, a timeout or an
    // abandoned request.
    bool Completed() const;
    // Completed, and the server answered with a 2xx status.
    bool Succeeded() const;
    // The server's HTTP status; 0 while pending or when no answer arrived.
    int Status() const;
    // Why the request failed, for the log: curl's own message ("Failed to connect to ...",
    // "SSL certificate problem: ...", "Operation timed out after ...") or "HTTP status 500". Empty
    // while pending and after a success.
    std::string Error() const;

private:
    void Abandon();

    std::shared_ptr<HttpTransfer> transfer;
    std::weak_ptr<HttpTransferWorker> worker;
};
