// The studio backend's reply: whatever bytes a server sends back to the registration post, over
// a real TLS connection on 127.0.0.1, are read by the game's HTTP client and judged the way the
// registration judges them (only a whole answer with a 2xx status registers the player). Any
// reply ends the post one way or another; nothing crashes, nothing hangs past the timeout.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SelfSignedCertificate.h"
#include "services/RegistrationReply.h"
#include "services/TovikSDK.h"
#include "support/FuzzInput.h"

namespace {

// One server for the whole run: a listening socket and a TLS context with a certificate made at
// start, trusted by the client through its CA file.
struct ReplyServer {
    TemporaryFolder folder{"pyramid-fuzz-backend"};
    SelfSignedCertificate certificate{folder.path(), "backend", "IP:127.0.0.1"};
    SSL_CTX* context = nullptr;
    int listener = -1;
    int port = 0;

    ReplyServer() {
        context = SSL_CTX_new(TLS_server_method());
        if (!context ||
            SSL_CTX_use_certificate_file(context, certificate.CertificateFile().c_str(),
                                         SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, certificate.KeyFile().c_str(),
                                        SSL_FILETYPE_PEM) != 1)
            FuzzInput::Broken("no TLS context for the reply server");
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener, 4) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            FuzzInput::Broken("no listening socket for the reply server");
        port = ntohs(address.sin_port);
    }

    // Takes one connection, reads the request up to the end of its body, sends the reply bytes
    // and closes. A client that gave up early only makes the writes fail.
    void AnswerOnce(const std::string& reply) const {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        timeval wait{2, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        SSL* tls = SSL_new(context);
        SSL_set_fd(tls, connection);
        if (SSL_accept(tls) == 1) {
            std::string request;
            char buffer[4096];
            while (request.find("GameID=") == std::string::npos) {
                const int read = SSL_read(tls, buffer, sizeof buffer);
                if (read <= 0) break;
                request.append(buffer, static_cast<std::size_t>(read));
            }
            if (!reply.empty()) SSL_write(tls, reply.data(), static_cast<int>(reply.size()));
            SSL_shutdown(tls);
        }
        SSL_free(tls);
        close(connection);
        ERR_clear_error();
    }
};

const ReplyServer* server = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::SilenceLog();
    server = new ReplyServer();  // lives for the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(FuzzInput::Text(data, size));
    std::thread answer([&reply] { server->AnswerOnce(reply); });
    {
        HttpClientSettings settings;
        settings.caFile = server->certificate.CertificateFile();
        settings.connectTimeout = std::chrono::milliseconds(2000);
        settings.totalTimeout = std::chrono::milliseconds(3000);
        HttpClient http(settings);
        const std::string url =
            "https://127.0.0.1:" + std::to_string(server->port) + TovikSDK::savePath;
        const HttpRequest request =
            http.PostForm(url, {{TovikSDK::gameIdField, "org.pyramid.fuzz"}});
        while (!request.Done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const TransferOutcome outcome =
            request.Completed() ? TransferOutcome::Completed : TransferOutcome::Failed;
        (void)ReplyRegistersPlayer(outcome, request.Status());
        (void)request.Error();
    }
    answer.join();
    return 0;
}
