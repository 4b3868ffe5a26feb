#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/SelfSignedCertificate.h"

// A real HTTPS server on 127.0.0.1 for one test: answers every POST with the status it was given
// and remembers what arrived, so that a test can check the body the server actually read.
class LocalHttpsServer {
public:
    // The status of a server that reads the request and then never answers it (until it is
    // destroyed itself).
    static constexpr int neverAnswers = 0;

    struct ReceivedPost {
        std::string path;
        std::string contentType;
        std::string body;
        std::multimap<std::string, std::string> fields;  // the body as the server decoded it
    };

    LocalHttpsServer(const SelfSignedCertificate& certificate, int status)
        : server(certificate.CertificateFile().c_str(), certificate.KeyFile().c_str()) {
        if (!server.is_valid())
            throw std::runtime_error("the test server has no usable certificate");
        // One request per connection: a connection kept open would hold the server's stop back
        // for its keep-alive wait.
        server.set_keep_alive_max_count(1);
        server.Post(".*", [this, status](const httplib::Request& request,
                                         httplib::Response& reply) {
            Record(request);
            if (status == neverAnswers) {
                std::unique_lock lock(mutex);
                released.wait(lock, [this] { return closing; });
            }
            reply.status = status == neverAnswers ? 503 : status;
            // A redirect to plain http, which the client must not follow.
            if (status >= 300 && status < 400)
                reply.set_header("Location", "http://127.0.0.1:" + std::to_string(port) + "/moved");
            if (status != 204) reply.set_content("reply body", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("the test server could not bind");
        listener = std::thread([this] { server.listen_after_bind(); });
        // Stopping a server that has not begun to listen would leave the listener waiting.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalHttpsServer() {
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        released.notify_all();
        server.stop();
        listener.join();
    }
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }

    std::vector<ReceivedPost> Received() const {
        std::lock_guard lock(mutex);
        return received;
    }

private:
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        received.push_back({request.path,
                            request.get_header_value("Content-Type"),
                            request.body,
                            {request.params.begin(), request.params.end()}});
    }

    httplib::SSLServer server;
    int port = 0;
    std::thread listener;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool closing = false;                // guarded by mutex
    std::vector<ReceivedPost> received;  // guarded by mutex
};
