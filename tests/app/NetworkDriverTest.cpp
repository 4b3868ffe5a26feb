/*
 * Checks how the driver's `network` command and a configured backend decide whether the game
 * registers its installation. The first test covers only the command's replies. The others run a
 * whole game against a local HTTPS server and then read what that server received. The command has
 * to come before the first frame, since later ones are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "platform/net/LocalHttpsServer.h"
#include "platform/net/SelfSignedCertificate.h"
#include "state/PrefKeys.h"
#include "support/DriverRun.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;

namespace {

// A reply without an error yields a text holding the whole reply, so a failed comparison shows
// what the driver answered instead.
std::string ErrorOf(const nlohmann::json& reply) {
    return reply.value("error", std::string("(no error: ") + reply.dump() + ")");
}

// Refused commands do not end the run: after two of them `network off` is still accepted, and the
// same command form fails once `start` has run.
TEST(NetworkDriver, SetsTheNetworkBeforeTheFirstFrameOnly) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "network maybe\n"
                                    "network\n"
                                    "network off\n"
                                    "start\n"
                                    "network on\n");
    ASSERT_EQ(run.replies.size(), 5u) << run.rawOutput;
    EXPECT_EQ(ErrorOf(run.replies[0]), "the network is on or off, not \"maybe\"");
    EXPECT_EQ(ErrorOf(run.replies[1]), "usage: network on|off");
    EXPECT_EQ(run.replies[2]["ok"], true);
    EXPECT_EQ(run.replies[3]["ok"], true);
    EXPECT_EQ(ErrorOf(run.replies[4]),
              "the network is looked at once at start: set it before the first frame");
}

// The whole game with a backend in its settings, as the binary runs it, on a local server whose
// certificate the settings trust.
class BackendGameTest : public testing::Test {
protected:
    Options WithBackend() const {
        Options options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = dir.path();
        options.settings.backendUrl = server.Url("");
        // The server's certificate is self-signed, so it is passed as the CA file for the game to
        // trust.
        options.settings.backendCaFile = local.CertificateFile();
        options.settings.applicationId = "org.example.pyramid";
        return options;
    }

    // Steps the game until the condition holds or five seconds of real time pass. The limit is
    // wall-clock time because the reply comes over a real connection, which stepping the game does
    // not hurry; the short sleep leaves the server time to answer.
    static bool RunUntil(Game& game, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            game.Step();
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met by the last step still counts when the deadline has
        // passed.
        return done();
    }

    // Declaration order matters: the certificate is written into the folder and the server is
    // built from the certificate. Destruction runs in reverse, so the server goes first.
    TempDir dir;
    SelfSignedCertificate local{dir.path(), "backend", "IP:127.0.0.1"};
    LocalHttpsServer server{local, 200};
};

// Registered at the run's start; the next level's scene brings its own copy of the registration,
// which gives way to the first and sends nothing.
TEST_F(BackendGameTest, ARunRegistersTheInstallationOnceAcrossSceneLoads) {
    Game game(WithBackend());
    TestDriver driver(game);
    AddGameToDriver(driver, game);
    ASSERT_EQ((*driver.Handle("network on"))["ok"], true);

    game.Start();
    // The first registration must be recorded before the next scene loads; otherwise the later
    // count would not show that the second copy stayed silent.
    ASSERT_TRUE(RunUntil(game, [&] { return game.prefs.GetInt(PrefKeys::playerSaved) == 1; }));
    ASSERT_TRUE(game.world.scenes.LoadScene("Level 2"));
    for (int frame = 0; frame < 30; ++frame) game.Step();
    // Time for a second request to reach the server, which would otherwise be missed by the count
    // below.
    std::this_thread::sleep_for(100ms);

    EXPECT_EQ(game.world.scenes.activeScene().name, "Level 2");
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/toviksdk/save.php");
    EXPECT_EQ(received[0].body, "GameID=org.example.pyramid");
}

TEST_F(BackendGameTest, WithTheNetworkOffNothingIsSent) {
    LogCapture log;
    {
        Game game(WithBackend());
        TestDriver driver(game);
        AddGameToDriver(driver, game);
        ASSERT_EQ((*driver.Handle("network off"))["ok"], true);
        ASSERT_EQ((*driver.Handle("frames 30"))["ok"], true);
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(game.prefs.GetInt(PrefKeys::playerSaved), 0);
    }

    // Read after the game is destroyed at the end of the block, so a request sent during shutdown
    // would count too.
    EXPECT_TRUE(server.Received().empty());
    const auto infos = log.Logged(spdlog::level::info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "No internet connection"), 1);
}

}  // namespace
