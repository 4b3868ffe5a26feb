#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// What a finished session left on disk, read before anything starts.
std::string SavedPrefs(const TempDir& dir, const std::filesystem::path& data) {
    const ProgramRun run =
        Pyramid(dir, "--headless --data-dir " + Quoted(data) + " --script -", "prefs\n");
    return run.lines.empty() ? "" : run.lines.back();
}

// A script that leaves nothing out: remote values and a saved preference before the start, the
// buttons, raw pointer taps, a tap on a cube, a preference written mid-run, and whole turns.
const char* const everyKindOfInput = R"(remote SomeTuning 3
set-pref Collectable int 5000
until idle within 5
press StartGame
until idle within 60
press IncrementBallDamage
press IncrementIncome
pointer down 270 600
pointer up 270 600
tap cube 0 0
set-pref Collectable int 40
press StartGame
advance 1.5
pointer down 100 100
until idle within 60
state
prefs
)";

// An interstitial due a second in, closed by the driver before it would close itself, and whole
// turns after it.
const char* const anAdvertAnswered = R"(remote interstitial_wait_time 1
advance 1.2
ad closed
until idle within 10
press StartGame
until idle within 60
state
prefs
)";

struct SessionCase {
    const char* name;
    std::string flags;  // after --headless --data-dir D --record R
    const char* script;
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

class RecordedSession : public testing::TestWithParam<SessionCase> {};

// The replay, played twice, ends where the session ended: the same final state, and the same
// preferences as the session left in its folder.
TEST_P(RecordedSession, ReplaysTwiceToTheStateAndStoreItLeft) {
    const TempDir dir;
    const auto data = dir.path() / "data";
    const auto replay = dir.path() / "session.replay";
    const ProgramRun session = Pyramid(dir,
                                       "--headless --data-dir " + Quoted(data) + " --record " +
                                           Quoted(replay) + " " + GetParam().flags,
                                       GetParam().script);
    ASSERT_EQ(session.exitCode, 0) << session.errors;
    const std::string saved = SavedPrefs(dir, data);
    ASSERT_FALSE(saved.empty());

    const ProgramRun first = Pyramid(dir, "--replay " + Quoted(replay));
    const ProgramRun second = Pyramid(dir, "--replay " + Quoted(replay));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(first.lines[1], saved);
    if (session.lines.size() >= 2) {  // a script that ends with state and prefs
        EXPECT_EQ(first.lines[0], session.lines[session.lines.size() - 2]);
    }
    EXPECT_EQ(nlohmann::json::parse(first.lines[0])["ok"], true);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, RecordedSession,
    testing::Values(SessionCase{"DriverScript", "--seed 9 --script -", everyKindOfInput},
                    SessionCase{"DriverAnsweringAnAdvert", "--seed 9 --script -", anAdvertAnswered},
                    // No --seed: the replay must play with the seed the session drew.
                    SessionCase{"AutoplayWithADrawnSeed", "--autoplay 5", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class RecordedReplay : public testing::Test {
protected:
    void SetUp() override {
        const ProgramRun session =
            Pyramid(dir, "--headless --seed 4 --data-dir " + Quoted(dir.path() / "data") +
                             " --record " + Quoted(replay) + " --autoplay 3");
        ASSERT_EQ(session.exitCode, 0) << session.errors;
        lines = FileLines(replay);
        ASSERT_GE(lines.size(), 3u);
    }
    // The replay with its lines changed, as another file.
    std::filesystem::path Edited(const std::vector<std::string>& edited) const {
        const auto file = dir.path() / "edited.replay";
        WriteLines(file, edited);
        return file;
    }
    std::int64_t EndStep() const { return nlohmann::json::parse(lines.back())["step"]; }

    TempDir dir;
    std::filesystem::path replay = dir.path() / "session.replay";
    std::vector<std::string> lines;
};

TEST_F(RecordedReplay, StopsAtAStepAndDrawsItTheSameEveryTime) {
    const auto shot = [&](const char* name) {
        const auto file = dir.path() / name;
        const ProgramRun run = Pyramid(
            dir, "--replay " + Quoted(replay) + " --until-step 100 --screenshot " + Quoted(file));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.lines.empty() ? 0 : nlohmann::json::parse(run.lines[0])["frame"].get<int>(),
                  100);
        return file;
    };
    const auto first = shot("first.png");
    const auto second = shot("second.png");
    SDL_Surface* picture = IMG_Load(first.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    EXPECT_TRUE(
        std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b)));
}

TEST_F(RecordedReplay, HandsOverToTheDriverAtTheEnd) {
    const ProgramRun run = Pyramid(dir, "--replay " + Quoted(replay) + " --script -",
                                   "state\nadvance 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(run.lines[0])["frame"], EndStep());
    EXPECT_EQ(nlohmann::json::parse(run.lines[2])["frame"], EndStep() + 60);
}

TEST_F(RecordedReplay, OfAnotherVersionIsRefusedWithExitTwo) {
    std::vector<std::string> other = lines;
    auto header = nlohmann::ordered_json::parse(other[0]);
    header["version"] = "0.0.0-older";
    other[0] = header.dump();
    const ProgramRun run = Pyramid(dir, "--replay " + Quoted(Edited(other)));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("was recorded by pyramid \"0.0.0-older\" and this is pyramid " +
                              std::string(PYRAMID_VERSION)),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

TEST_F(RecordedReplay, ThatIsDamagedIsOneLineAndExitTwo) {
    std::vector<std::string> damaged = lines;
    damaged.insert(damaged.begin() + 2, "{\"step\":12,\"down\":\"here\"}");
    const ProgramRun run = Pyramid(dir, "--replay " + Quoted(Edited(damaged)));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("is damaged: line 3: \"down\" must be [x, y]"), std::string::npos)
        << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

// A press that finds another button than the one recorded means the game went its own way.
TEST_F(RecordedReplay, ThatGoesItsOwnWaySaysSoAndFails) {
    std::vector<std::string> astray = lines;
    auto press = nlohmann::ordered_json::parse(astray[1]);
    ASSERT_TRUE(press.contains("press")) << astray[1];
    press["button"] = "Somewhere/Else";
    astray[1] = press.dump();
    const ProgramRun run = Pyramid(dir, "--replay " + Quoted(Edited(astray)));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines.size(), 2u);
    EXPECT_NE(run.errors.find("no longer follows the recording: step " +
                              std::to_string(press["step"].get<int>())),
              std::string::npos)
        << run.errors;
}

// The app going to the background mid-turn pauses the replayed game as it paused the recorded one.
TEST_F(RecordedReplay, PausesWhereTheSessionWentToTheBackground) {
    const std::int64_t played = nlohmann::json::parse(lines[1])["step"];
    const std::string pausedAt = std::to_string(played + 60);
    std::vector<std::string> paused = lines;
    paused.insert(paused.begin() + 2, "{\"step\":" + pausedAt + ",\"pause\":true}");
    const auto pausePanel = [&](const std::filesystem::path& file) {
        const ProgramRun run = Pyramid(
            dir, "--replay " + Quoted(file) + " --until-step " + std::to_string(played + 61));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.lines.empty() ? nlohmann::json()
                                 : nlohmann::json::parse(run.lines[0])["panels"]["pausePanel"];
    };
    EXPECT_EQ(pausePanel(replay), false);
    EXPECT_EQ(pausePanel(Edited(paused)), true);
}

// At a window an interstitial waits for the player's close, however late; headless it closes
// itself after 2 s, and a close recorded later than that finds nothing to close.
TEST(WindowReplay, KeepsAnInterstitialWaitingForThePlayer) {
    const TempDir dir;
    const auto session = dir.path() / "session.replay";
    ASSERT_EQ(Pyramid(dir,
                      "--headless --seed 2 --data-dir " + Quoted(dir.path() / "data") +
                          " --record " + Quoted(session) + " --script -",
                      "remote interstitial_wait_time 1\nadvance 0.1\nquit\n")
                  .exitCode,
              0);
    auto header = nlohmann::ordered_json::parse(FileLines(session).front());
    EXPECT_EQ(header["window"], false);
    const auto closedLate = [&](bool window) {
        header["window"] = window;
        const auto file = dir.path() / (window ? "window.replay" : "headless.replay");
        WriteLines(file,
                   {header.dump(), R"({"step":330,"ad":"closed"})", R"({"step":340,"end":true})"});
        return Pyramid(dir, "--replay " + Quoted(file));
    };

    const ProgramRun atWindow = closedLate(true);
    EXPECT_EQ(atWindow.exitCode, 0) << atWindow.errors;
    ASSERT_EQ(atWindow.lines.size(), 2u);
    const auto state = nlohmann::json::parse(atWindow.lines[0]);
    EXPECT_EQ(state["ad"]["showing"], nullptr);
    EXPECT_EQ(state["timeScale"], 1.0);

    const ProgramRun headless = closedLate(false);
    EXPECT_EQ(headless.exitCode, 1);
    EXPECT_NE(headless.errors.find("step 330 has the advert answer \"closed\", with no such "
                                   "advert showing"),
              std::string::npos)
        << headless.errors;
}

// A session killed mid-write, or stopped by a full disk, leaves a last line cut short: the whole
// lines before it play, and the replay says where it stopped.
TEST_F(RecordedReplay, WhoseLastLineIsCutPlaysUpToTheLineBeforeAndSaysSo) {
    std::vector<std::string> cut(lines.begin(), lines.end() - 1);  // no end line: killed
    const std::string lastWhole = cut[cut.size() - 2];
    cut.back().resize(cut.back().size() / 2);
    const auto file = dir.path() / "cut.replay";
    WriteLines(file, cut);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);  // no newline either
    const ProgramRun run = Pyramid(dir, "--replay " + Quoted(file));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 2u);
    const std::int64_t stoppedAt = nlohmann::json::parse(lastWhole)["step"];
    EXPECT_EQ(nlohmann::json::parse(run.lines[0])["frame"], stoppedAt);
    EXPECT_NE(run.errors.find("ends in line " + std::to_string(cut.size()) +
                              ", cut short: it plays up to line " + std::to_string(cut.size() - 1) +
                              ", step " + std::to_string(stoppedAt)),
              std::string::npos)
        << run.errors;
}

struct FullDiskCase {
    const char* name;
    std::string limit;      // a shell command run before the game, in its shell
    const char* recording;  // relative to the test's folder, or a device
    const char* error;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class RecordingOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

// A recording the disk has no room for is not a recording: the run says so and fails, and what
// the file holds ends in a whole line, which replays.
TEST_P(RecordingOnAFullDisk, SaysSoFailsAndLeavesAFileThatReplays) {
    const TempDir dir;
    const std::filesystem::path recording =
        GetParam().recording[0] == '/' ? GetParam().recording : dir.path() / GetParam().recording;
    std::string taps;
    for (int i = 0; i < 400; ++i) taps += "pointer down 10 10\npointer up 10 10\n";
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << taps << "quit\n";
    const auto errors = dir.path() / "errors.txt";
    const std::string command = GetParam().limit + "; exec " + std::string(PYRAMID_BINARY) +
                                " --headless --seed 1 --data-dir " + Quoted(dir.path() / "data") +
                                " --record " + Quoted(recording) + " --script " + Quoted(script) +
                                " >/dev/null 2>" + Quoted(errors);
    const ShellRun run = RunShell("(" + command + ")");
    std::ifstream in(errors);
    const std::string said{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(run.exitCode, 1) << said;
    EXPECT_NE(said.find("pyramid: could not write the replay " + recording.string() + ": " +
                        GetParam().error),
              std::string::npos)
        << said;
    if (!std::filesystem::is_regular_file(recording)) return;
    std::ifstream kept(recording, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(kept), {}};
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "cut mid-line";
    const ProgramRun replayed = Pyramid(dir, "--replay " + Quoted(recording));
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.lines.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, RecordingOnAFullDisk,
    testing::Values(FullDiskCase{"NoRoomAtAll", "true", "/dev/full", "No space left on device"},
                    // The kernel's limit on a file's size fails a write as a full disk does, part
                    // of the way through a line; ignored, its signal would end the game instead.
                    FullDiskCase{"RoomForPartOfTheSession", "trap '' XFSZ; ulimit -f 16",
                                 "session.replay", "File too large"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the fresh folder of the replay is used: the player's own saves are never opened.
TEST_F(RecordedReplay, NeverTouchesThePlayersFolder) {
    const auto home = dir.path() / "home";
    const std::string command = "XDG_DATA_HOME=" + Quoted(home) + " " + PYRAMID_BINARY +
                                " --replay " + Quoted(replay) + " --until-step 10 >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(home / "pyramid"));
}

}  // namespace
