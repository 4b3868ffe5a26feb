#include "services/TovikSDK.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/World.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalHttpsServer.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/SelfSignedCertificate.h"
#include "platform/net/SilentServer.h"
#include "state/PrefKeys.h"
#include "support/LogCapture.h"
#include "support/ScratchStore.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

constexpr const char* applicationId = "org.example.game";

// One start of the game on the test's installation: a world of its own with the registration
// object, its own HTTP client (as a new process would have), the installation's store and the
// network as the test sets it. Quitting is destroying it: the world goes before its client.
class Launch {
public:
    Launch(PreferenceStore& prefs, const HttpClientSettings& settings, bool networkUp,
           std::string backend)
        : http(settings) {
        network.Override(networkUp);
        world.services.prefs = &prefs;
        world.services.http = &http;
        world.services.reachability = &network;
        world.services.applicationId = applicationId;
        world.services.backendUrl = std::move(backend);
        world.CreateObject("TovikSDK").AddComponent<TovikSDK>();
    }

    void Frame() { world.Step(1.0 / 60.0); }

    // Frames, as the game loop runs them, until `done` or `wait` has passed.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds wait = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    // Frames for `duration`, each with a little work of its own; how many ran.
    int FramesFor(std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        int frames = 0;
        for (; std::chrono::steady_clock::now() < end; ++frames) {
            Frame();
            std::this_thread::sleep_for(2ms);
        }
        return frames;
    }

private:
    NetworkReachability network;
    HttpClient http;
    World world;
};

class TovikSDKTest : public testing::Test {
protected:
    // Trusts the local server's certificate only; short waits, so a fault shows as a failure
    // rather than a slow test.
    HttpClientSettings TrustingLocal() const { return {local.CertificateFile(), 2s, 3s}; }

    int PlayerSaved() { return store->GetInt(PrefKeys::playerSaved, 0); }

    // What the registration said about its post, once it has said it.
    std::vector<std::string> Outcomes() const {
        std::vector<std::string> lines;
        for (auto level : {spdlog::level::info, spdlog::level::warn})
            for (const std::string& line : log.Logged(level))
                if (line.find("studio backend") != std::string::npos) lines.push_back(line);
        return lines;
    }

    // Starts the game once and runs it until the registration has had its say.
    void StartAndWaitForTheOutcome(const std::string& backend, const HttpClientSettings& settings) {
        const std::size_t before = Outcomes().size();
        Launch launch(*store, settings, true, backend);
        ASSERT_TRUE(launch.RunUntil([&] { return Outcomes().size() > before; }))
            << "the registration never ended";
    }

    TempDir folder;
    SelfSignedCertificate local{folder.path(), "local", "IP:127.0.0.1"};
    ScratchStore store;
    LogCapture log;
};

TEST_F(TovikSDKTest, ANewInstallationPostsItsGameIdOnceAndIsRegistered) {
    LocalHttpsServer server(local, 200);

    StartAndWaitForTheOutcome(server.Url(""), TrustingLocal());
    {
        // The next start finds the player registered.
        Launch again(*store, TrustingLocal(), true, server.Url(""));
        for (int frame = 0; frame < 30; ++frame) again.Frame();
        std::this_thread::sleep_for(100ms);
    }

    EXPECT_EQ(PlayerSaved(), 1);
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/toviksdk/save.php");
    const std::multimap<std::string, std::string> expected{{"GameID", applicationId}};
    EXPECT_EQ(received[0].fields, expected) << "body: " << received[0].body;
    EXPECT_TRUE(log.Warnings().empty());
}

// Where the failing post goes, with what must stay alive while it runs.
struct FailingBackend {
    std::unique_ptr<LocalHttpsServer> server;
    std::unique_ptr<SilentServer> closed;
    std::unique_ptr<SelfSignedCertificate> stranger;
    std::string origin;
};

struct FailureCase {
    const char* name;
    FailingBackend (*make)(const TempDir& folder, const SelfSignedCertificate& local);
    const char* errorPart;  // of the logged warning
    bool reachesServer;     // the post arrived, and was answered with an error
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const FailureCase failures[] = {
    {"ServerError",
     [](const TempDir&, const SelfSignedCertificate& local) {
         FailingBackend backend;
         backend.server = std::make_unique<LocalHttpsServer>(local, 500);
         backend.origin = backend.server->Url("");
         return backend;
     },
     "HTTP status 500", true},
    {"ConnectionRefused",
     [](const TempDir&, const SelfSignedCertificate&) {
         FailingBackend backend;
         backend.closed = std::make_unique<SilentServer>(SilentServer::Mode::Closed);
         backend.origin = backend.closed->Origin();
         return backend;
     },
     "Failed to connect", false},
    {"UntrustedCertificate",
     [](const TempDir& folder, const SelfSignedCertificate&) {
         FailingBackend backend;
         backend.stranger =
             std::make_unique<SelfSignedCertificate>(folder.path(), "stranger", "IP:127.0.0.1");
         backend.server = std::make_unique<LocalHttpsServer>(*backend.stranger, 200);
         backend.origin = backend.server->Url("");
         return backend;
     },
     "SSL certificate problem", false},
};

class FailedRegistrationTest : public TovikSDKTest,
                               public testing::WithParamInterface<FailureCase> {};

// A failure leaves the player unregistered and says why; the next start tries again, and its
// success registers the player.
TEST_P(FailedRegistrationTest, LeavesThePlayerUnregisteredAndTheNextStartSendsAgain) {
    {
        const FailingBackend failing = GetParam().make(folder, local);
        StartAndWaitForTheOutcome(failing.origin, TrustingLocal());
        EXPECT_EQ(PlayerSaved(), 0);
        EXPECT_FALSE(store->HasKey(PrefKeys::playerSaved));
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_THAT(log.Warnings()[0], HasSubstr(GetParam().errorPart));
        if (failing.server) {
            EXPECT_EQ(failing.server->Received().size(), GetParam().reachesServer ? 1u : 0u);
        }
    }

    LocalHttpsServer answering(local, 200);
    StartAndWaitForTheOutcome(answering.Url(""), TrustingLocal());

    EXPECT_EQ(PlayerSaved(), 1);
    EXPECT_EQ(answering.Received().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, FailedRegistrationTest, testing::ValuesIn(failures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

struct SilentStartCase {
    const char* name;
    int playerSaved;  // stored before the start; -1: absent
    bool networkUp;
    bool withBackend;
    const char* said;  // the one info line of the start, or "" for none
};

void PrintTo(const SilentStartCase& c, std::ostream* out) { *out << c.name; }

class SilentStartTest : public TovikSDKTest, public testing::WithParamInterface<SilentStartCase> {};

TEST_P(SilentStartTest, SendsNothing) {
    const SilentStartCase& c = GetParam();
    if (c.playerSaved >= 0) store->SetInt(PrefKeys::playerSaved, c.playerSaved);
    LocalHttpsServer server(local, 200);
    {
        Launch launch(*store, TrustingLocal(), c.networkUp, c.withBackend ? server.Url("") : "");
        for (int frame = 0; frame < 30; ++frame) launch.Frame();
        // Time enough for a post to have reached the server, had one been made.
        std::this_thread::sleep_for(100ms);
    }

    EXPECT_TRUE(server.Received().empty());
    EXPECT_EQ(PlayerSaved(), c.playerSaved < 0 ? 0 : c.playerSaved);
    const auto infos = log.Logged(spdlog::level::info);
    if (*c.said) {
        EXPECT_EQ(infos, std::vector<std::string>{c.said});
    } else {
        EXPECT_TRUE(infos.empty()) << infos.front();
    }
    EXPECT_TRUE(log.Warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SilentStartTest,
    testing::Values(SilentStartCase{"Registered", 1, true, true, ""},
                    SilentStartCase{"RegisteredWithoutNetwork", 1, false, true,
                                    "No internet connection"},
                    SilentStartCase{"NoNetwork", -1, false, true, "No internet connection"},
                    SilentStartCase{"NoBackend", -1, true, false,
                                    "No studio backend is set: this installation is not "
                                    "registered"}),
    [](const testing::TestParamInfo<SilentStartCase>& info) {
        return std::string(info.param.name);
    });

// The frame loop runs on while the backend holds the post unanswered; quitting then abandons the
// post and leaves nothing running behind.
TEST_F(TovikSDKTest, ABackendThatNeverAnswersDoesNotHoldUpTheFrames) {
    LocalHttpsServer hanging(local, LocalHttpsServer::neverAnswers);
    {
        Launch launch(*store, TrustingLocal(), true, hanging.Url(""));
        ASSERT_TRUE(launch.RunUntil([&] { return !hanging.Received().empty(); }));

        const int frames = launch.FramesFor(300ms);

        EXPECT_GT(frames, 10) << "each frame waited on the network";
        EXPECT_TRUE(Outcomes().empty()) << "the post was still out";
    }
    EXPECT_EQ(PlayerSaved(), 0);
    EXPECT_TRUE(Outcomes().empty()) << "an abandoned post has no outcome";
}

}  // namespace
