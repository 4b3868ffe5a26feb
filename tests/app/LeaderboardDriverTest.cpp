/*
 * Runs the game from a script of driver commands and compares the `leaderboard` part of two
 * `state` replies, one with the leaderboard open and one after `Clicked:3` starts a replay.
 * Replies are picked by their position in the script, so a command added or removed there shifts
 * the indexes used below. The ranks, names and heights are literals that the run has to reproduce.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// `state.leaderboard` as the driver writes it: the lines with their names' colours as
// "#RRGGBB", the badge, the replay on show by its order and both meters; null where the scene
// has none.
TEST(LeaderboardDriver, TheStateCarriesTheLinesTheBadgeTheReplayAndTheMeters) {
    TempDir dir;
    const DriverRun played = RunDriver(dir.path(),
                                       "until idle within 10\n"
                                       "press OpenLeaderboard\n"
                                       "state\n"
                                       "press Clicked:3\n"
                                       "state\n");
    // One reply per command, counted before any is indexed; a shorter run stops here and prints
    // its raw output.
    ASSERT_EQ(played.replies.size(), 5u) << played.rawOutput;
    for (const Json& reply : played.replies) ASSERT_EQ(reply["ok"], true) << reply;

    const Json& board = played.replies[2]["leaderboard"];
    ASSERT_EQ(board["lines"].size(), 6u) << board;
    EXPECT_EQ(board["lines"][4], (Json{{"slot", 4},
                                       {"rank", "#100"},
                                       {"name", "You"},
                                       {"height", "7m"},
                                       {"you", true},
                                       {"nameColor", "#FFFFFF"}}));
    EXPECT_EQ(board["badge"], (Json{{"text", "#100"}, {"up", false}, {"down", false}}));
    EXPECT_EQ(
        board["replay"],
        (Json{{"selection", nullptr}, {"info", ""}, {"balls", 0}, {"camera", "NormalCamera"}}));
    EXPECT_EQ(board["meter"]["board"]["shown"], false) << "under the leaderboard's card";

    const Json& replay = played.replies[4]["leaderboard"];
    EXPECT_EQ(replay["replay"]["selection"], 3);
    EXPECT_EQ(replay["replay"]["info"], "#99 Aaron");
    EXPECT_EQ(replay["replay"]["camera"], "LeaderboardCamera");
    // Numbers in JSON compare exactly, so the marker is worked out in float: -5.3f times the 9 m
    // of the label, about -47.7. The double literal -47.7 would not be equal.
    EXPECT_EQ(replay["meter"]["replay"], (Json{{"shown", true},
                                               {"top", "0M"},
                                               {"bottom", "100M"},
                                               {"markerY", -5.3f * 9},
                                               {"label", "9m"}}));
}

}  // namespace
