#include "platform/net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/LocalHttpsServer.h"
#include "platform/net/SelfSignedCertificate.h"
#include "platform/net/SilentServer.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// Polls the request as the frame loop does, until it ends or `wait` runs out.
bool WaitUntilDone(const HttpRequest& request, std::chrono::milliseconds wait = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!request.Done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return request.Done();
}

class HttpClientTest : public testing::Test {
protected:
    // Trusts the local server's certificate and nothing else; short waits, so that a fault shows
    // as a failed test rather than a slow one.
    HttpClientSettings TrustingLocal(std::chrono::milliseconds totalTimeout = 3s) const {
        return {local.CertificateFile(), 2s, totalTimeout};
    }

    TempDir folder;
    SelfSignedCertificate local{folder.path(), "local", "IP:127.0.0.1"};
};

TEST_F(HttpClientTest, EachFieldArrivesOnceWithItsValueAsAUrlencodedForm) {
    LocalHttpsServer server(local, 200);
    HttpClient client(TrustingLocal());

    const HttpRequest request = client.PostForm(
        server.Url("/forms/save"), {{"id", "org.example.app"}, {"note", "a&b=c d+e%/\xC3\xA9"}});

    ASSERT_TRUE(WaitUntilDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.Error(), "");
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/forms/save");
    EXPECT_THAT(received[0].contentType, testing::StartsWith("application/x-www-form-urlencoded"));
    const std::multimap<std::string, std::string> expected = {{"id", "org.example.app"},
                                                              {"note", "a&b=c d+e%/\xC3\xA9"}};
    EXPECT_EQ(received[0].fields, expected) << "body: " << received[0].body;
}

struct StatusCase {
    int status;
    bool succeeds;
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << "status " << c.status; }

class HttpStatusTest : public HttpClientTest, public testing::WithParamInterface<StatusCase> {};

// Only a 2xx answer is a success; a redirect is an answer like any other and is not followed.
TEST_P(HttpStatusTest, OnlyA2xxAnswerSucceeds) {
    const StatusCase& c = GetParam();
    LocalHttpsServer server(local, c.status);
    HttpClient client(TrustingLocal());

    const HttpRequest request = client.PostForm(server.Url("/forms/save"), {{"id", "x"}});

    ASSERT_TRUE(WaitUntilDone(request));
    EXPECT_TRUE(request.Completed()) << "whatever the status, the answer arrived";
    EXPECT_EQ(request.Succeeded(), c.succeeds);
    EXPECT_EQ(request.Status(), c.status);
    EXPECT_EQ(request.Error(), c.succeeds ? "" : "HTTP status " + std::to_string(c.status));
    EXPECT_EQ(server.Received().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpStatusTest,
                         testing::Values(StatusCase{200, true}, StatusCase{204, true},
                                         StatusCase{302, false}, StatusCase{404, false},
                                         StatusCase{500, false}),
                         [](const testing::TestParamInfo<StatusCase>& info) {
                             return "Status" + std::to_string(info.param.status);
                         });

// Where a request is aimed, with whatever must stay alive while it runs.
struct Target {
    std::unique_ptr<LocalHttpsServer> server;  // must see nothing arrive
    std::unique_ptr<SilentServer> silent;
    std::string url;
    HttpClientSettings settings;
};

class TransportFailureTest;

struct TransportFailureCase {
    const char* name;
    Target (*aim)(const TransportFailureTest& test);
    const char* errorPart;  // of curl's message or the name of its error code
};

void PrintTo(const TransportFailureCase& c, std::ostream* out) { *out << c.name; }

class TransportFailureTest : public HttpClientTest,
                             public testing::WithParamInterface<TransportFailureCase> {
public:
    const SelfSignedCertificate& Local() const { return local; }
    SelfSignedCertificate Another(const std::string& label, const std::string& altNames) const {
        return SelfSignedCertificate(folder.path(), label, altNames);
    }
    static HttpClientSettings Trusting(const SelfSignedCertificate& certificate,
                                       std::chrono::milliseconds totalTimeout = 3s) {
        return {certificate.CertificateFile(), 2s, totalTimeout};
    }
};

Target ServedWith(const SelfSignedCertificate& certificate, HttpClientSettings settings) {
    auto server = std::make_unique<LocalHttpsServer>(certificate, 200);
    std::string url = server->Url("/forms/save");
    return {std::move(server), nullptr, std::move(url), std::move(settings)};
}

Target Silent(SilentServer::Mode mode, HttpClientSettings settings) {
    auto silent = std::make_unique<SilentServer>(mode);
    std::string url = silent->Url();
    return {nullptr, std::move(silent), std::move(url), std::move(settings)};
}

const TransportFailureCase transportFailures[] = {
    {"ConnectionRefused",
     [](const TransportFailureTest&) { return Silent(SilentServer::Mode::Closed, {}); },
     "Failed to connect"},
    {"PrivateCertificateWithoutCaFile",
     [](const TransportFailureTest& test) { return ServedWith(test.Local(), {}); },
     "SSL certificate problem"},
    {"CaFileOfAnotherAuthority",
     [](const TransportFailureTest& test) {
         return ServedWith(test.Local(), test.Trusting(test.Another("other", "IP:127.0.0.1")));
     },
     "SSL certificate problem"},
    {"CertificateForAnotherHost",
     [](const TransportFailureTest& test) {
         const auto elsewhere = test.Another("elsewhere", "DNS:elsewhere.invalid");
         return ServedWith(elsewhere, test.Trusting(elsewhere));
     },
     "target host name '127.0.0.1'"},
    {"ServerSilentPastTheTimeout",
     [](const TransportFailureTest& test) {
         return Silent(SilentServer::Mode::Listening, test.Trusting(test.Local(), 200ms));
     },
     "Timeout was reached"},
};

TEST_P(TransportFailureTest, FailsWithCurlsReasonAndNoStatus) {
    const Target target = GetParam().aim(*this);
    HttpClient client(target.settings);

    const HttpRequest request = client.PostForm(target.url, {{"id", "x"}});

    ASSERT_TRUE(WaitUntilDone(request));
    EXPECT_FALSE(request.Completed());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Status(), 0);
    EXPECT_THAT(request.Error(), HasSubstr(GetParam().errorPart));
    if (target.server) {
        EXPECT_TRUE(target.server->Received().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, TransportFailureTest, testing::ValuesIn(transportFailures),
                         [](const testing::TestParamInfo<TransportFailureCase>& info) {
                             return std::string(info.param.name);
                         });

struct RefusedUrlCase {
    const char* name;
    const char* scheme;  // prefixed to the server's "127.0.0.1:port/forms/save"
};

void PrintTo(const RefusedUrlCase& c, std::ostream* out) { *out << c.name; }

class RefusedUrlTest : public HttpClientTest, public testing::WithParamInterface<RefusedUrlCase> {};

// Refused before anything is sent, so the request is over the moment it is made.
TEST_P(RefusedUrlTest, IsRefusedAtOnceAndNothingIsSent) {
    LocalHttpsServer server(local, 200);
    HttpClient client(TrustingLocal());
    const std::string url =
        GetParam().scheme + ("127.0.0.1:" + std::to_string(server.Port()) + "/forms/save");

    const HttpRequest request = client.PostForm(url, {{"id", "x"}});

    EXPECT_TRUE(request.Done());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_THAT(request.Error(), HasSubstr("https"));
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(server.Received().empty());
}

INSTANTIATE_TEST_SUITE_P(Urls, RefusedUrlTest,
                         testing::Values(RefusedUrlCase{"PlainHttp", "http://"},
                                         RefusedUrlCase{"UpperCaseHttp", "HTTP://"},
                                         RefusedUrlCase{"OtherScheme", "ftp://"},
                                         RefusedUrlCase{"NoScheme", ""},
                                         RefusedUrlCase{"Garbage", "::"}),
                         [](const testing::TestParamInfo<RefusedUrlCase>& info) {
                             return std::string(info.param.name);
                         });

// Waits for the server to have read the request, as the frame loop would poll for its outcome.
bool WaitUntilReceived(const LocalHttpsServer& server, std::chrono::milliseconds wait = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (server.Received().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return !server.Received().empty();
}

// Runs frames of about 2 ms for `duration`, as the game loop would while a request is out.
int RunFrames(std::chrono::milliseconds duration, const std::function<void()>& frame) {
    const auto end = std::chrono::steady_clock::now() + duration;
    int frames = 0;
    for (; std::chrono::steady_clock::now() < end; ++frames) {
        frame();
        std::this_thread::sleep_for(2ms);  // the rest of the frame's work
    }
    return frames;
}

// The frame loop polls a request that the server never answers: every poll returns at once, the
// request stays pending, and another request of the same client still completes meanwhile.
TEST_F(HttpClientTest, AHangingRequestHoldsUpNeitherTheCallerNorOtherRequests) {
    LocalHttpsServer answering(local, 200);
    LocalHttpsServer hangingServer(local, LocalHttpsServer::neverAnswers);
    HttpClient client(TrustingLocal(10s));

    const HttpRequest hanging = client.PostForm(hangingServer.Url("/forms/save"), {{"id", "x"}});
    const HttpRequest other = client.PostForm(answering.Url("/forms/save"), {{"id", "y"}});
    const int frames = RunFrames(300ms, [&] { EXPECT_FALSE(hanging.Done()); });

    EXPECT_GT(frames, 10);
    ASSERT_TRUE(WaitUntilDone(other));
    EXPECT_TRUE(other.Succeeded()) << other.Error();
    EXPECT_FALSE(hanging.Done());
    EXPECT_EQ(hangingServer.Received().size(), 1u);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsAHangingRequestAtOnce) {
    LocalHttpsServer server(local, LocalHttpsServer::neverAnswers);
    std::optional<HttpClient> client(std::in_place, TrustingLocal(10s));
    const HttpRequest request = client->PostForm(server.Url("/forms/save"), {{"id", "x"}});
    ASSERT_TRUE(WaitUntilReceived(server));  // sent whole; only the answer is missing
    // Long enough for the worker to settle into waiting for the answer, then the game quits.
    RunFrames(300ms, [] {});

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_LT(took, 500ms) << "the total timeout is 10 s";
    ASSERT_TRUE(request.Done());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_THAT(request.Error(), HasSubstr("cancelled"));
}

// Seen from a server that never finishes the handshake, so that the test can watch the socket.
TEST_F(HttpClientTest, DestroyingTheHandleOfAHangingRequestClosesItsConnection) {
    SilentServer silent(SilentServer::Mode::Listening);
    HttpClient client(TrustingLocal(10s));
    {
        const HttpRequest request = client.PostForm(silent.Url(), {{"id", "x"}});
        ASSERT_TRUE(silent.AcceptAndRead(2s));
    }

    // Long before the 10 s timeout would have closed it.
    EXPECT_TRUE(silent.PeerClosed(500ms));
}

}  // namespace
