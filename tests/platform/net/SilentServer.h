#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

// A TCP port on 127.0.0.1 whose connections are taken by the kernel but never answered: a
// client's TLS handshake hangs there until the client gives up. Without listening it is a closed
// port, which refuses every connection.
class SilentServer {
public:
    enum class Mode { Listening, Closed };

    explicit SilentServer(Mode mode) : socketFd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socketFd < 0 || bind(socketFd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("could not bind a local port");
        port = ntohs(address.sin_port);
        if (mode == Mode::Closed) {
            // The port stays bound, so nobody else takes it, but nothing listens: connecting fails.
            return;
        }
        if (listen(socketFd, 8) != 0) throw std::runtime_error("could not listen");
    }
    ~SilentServer() {
        if (accepted >= 0) close(accepted);
        close(socketFd);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Origin() const { return "https://127.0.0.1:" + std::to_string(port); }
    std::string Url() const { return Origin() + "/form"; }

    // Takes the first connection and reads what the client sent on it (its TLS hello).
    bool AcceptAndRead(std::chrono::milliseconds wait) {
        if (!Readable(socketFd, wait)) return false;
        accepted = accept4(socketFd, nullptr, nullptr, SOCK_CLOEXEC);
        char hello[4096];
        return accepted >= 0 && Readable(accepted, wait) &&
               recv(accepted, hello, sizeof hello, 0) > 0;
    }

    // True when the client closed the accepted connection within `wait`; whatever it sends on
    // the way out (a TLS alert) is read past.
    bool PeerClosed(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        char buffer[512];
        while (std::chrono::steady_clock::now() < deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (!Readable(accepted, left)) return false;
            if (recv(accepted, buffer, sizeof buffer, 0) <= 0) return true;
        }
        return false;
    }

private:
    static bool Readable(int fd, std::chrono::milliseconds wait) {
        pollfd entry{fd, POLLIN, 0};
        return poll(&entry, 1, static_cast<int>(wait.count())) == 1;
    }

    int socketFd;
    int accepted = -1;
    int port = 0;
};
