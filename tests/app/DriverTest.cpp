/*
 * Runs the game on short scripts of driver commands and checks the JSON replies, plus exit codes
 * for bad command lines. RunDriver takes a data folder and a script, and its replies are read by
 * position, so adding or removing a command shifts the indexes used below it. Most tests check the
 * number of replies first, which keeps those indexes within range. Frame counts serve as evidence
 * too: a refused line must not have moved the game on. Tests that need saved state to carry over
 * run the driver twice on one folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/TempDir.h"

TEST(Driver, AnswersEveryCommandAndGoesOnAfterBadLines) {
    TempDir dir;
    // The blank line and the comment are skipped in the count: reply 0 is the first remote, reply
    // 5 is the advance, reply 8 the wait for Level 1 and reply 14 the quit. The second remote,
    // reply 7, is refused because the game has started by then.
    const DriverRun run = RunDriver(dir.path(),
                                    "remote jump_speed 0.07\n"
                                    "\n# comments and blank lines get no reply\n"
                                    "set-pref Coins int 12\n"
                                    "set-pref Flags bools true,0,1\n"
                                    "set-pref Bad int twelve\n"
                                    "no-such-command\n"
                                    "advance 0.5\n"
                                    "frames 2\n"
                                    "remote jump_speed 1\n"
                                    "until scene Level 1 within 5\n"
                                    "until scene Nowhere\n"
                                    "until nothing\n"
                                    "state\n"
                                    "prefs\n"
                                    "events\n"
                                    "quit\n"
                                    "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.rawOutput;
    const std::vector<bool> expectedOk = {true, true,  true,  false, false, true, true, false,
                                          true, false, false, true,  true,  true, true};
    ASSERT_EQ(run.replies.size(), expectedOk.size()) << run.rawOutput;  // nothing after quit
    for (std::size_t i = 0; i < expectedOk.size(); ++i) {
        EXPECT_EQ(run.replies[i]["ok"], expectedOk[i]) << "reply " << i << ": " << run.replies[i];
        if (!expectedOk[i]) {
            EXPECT_TRUE(run.replies[i]["error"].is_string());
        }
    }
    // Half a second makes 30 frames, so the driver steps at 60 frames a second.
    EXPECT_EQ(run.replies[5]["frames"], 30);
    const auto& state = run.replies[11];
    EXPECT_EQ(state["scene"], "Level 1");
    // The first frame comes with the implied start; the loading scene hands over on its own.
    EXPECT_EQ(state["frame"], 1 + 30 + 2 + run.replies[8]["frames"].get<int>());
    // Still 0.07, so the refused later value of 1 left no trace.
    EXPECT_FLOAT_EQ(state["remote"]["jump_speed"].get<float>(), 0.07f);  // set before the start
    const auto& prefs = run.replies[12]["prefs"];
    EXPECT_EQ(prefs["Coins"]["value"], 12);
    // The list was given as true,0,1: digits and words are both read as booleans.
    EXPECT_EQ(prefs["Flags"]["value"], nlohmann::json::parse("[true,false,true]"));
}

TEST(Driver, UntilFailsOnceItsTimeRunsOut) {
    TempDir dir;
    // A limit of zero still lets the first frame run, as the game has to start before the
    // condition can be tested. That is why state reports frame 1 after the failure.
    const DriverRun run = RunDriver(dir.path(), "until scene Level 1 within 0\nstate\n");
    ASSERT_EQ(run.replies.size(), 2u) << run.rawOutput;
    EXPECT_EQ(run.replies[0]["ok"], false);  // the first frame is the loading scene's
    EXPECT_EQ(run.replies[0]["error"], "\"scene Level 1\" did not hold within 0 s");
    EXPECT_EQ(run.replies[1]["frame"], 1);
}

TEST(Driver, PreferencesSetByOneRunAreThereForTheNext) {
    TempDir dir;
    // The name has a space in it, so a string value must run to the end of the line and not stop
    // at the first word.
    RunDriver(dir.path(), "set-pref Name string Ada Lovelace\nset-pref Speed float 1.5\nquit\n");
    const DriverRun second = RunDriver(dir.path(), "prefs\n");
    ASSERT_EQ(second.replies.size(), 1u) << second.rawOutput;
    EXPECT_EQ(second.replies[0]["prefs"]["Name"]["value"], "Ada Lovelace");
    // 1.5 has an exact binary form, so plain equality holds even if the value passes through a
    // float.
    EXPECT_EQ(second.replies[0]["prefs"]["Speed"]["value"], 1.5);
}

TEST(CommandLine, BadFlagsAndFilesGiveOneLineAndANonZeroExit) {
    TempDir dir;
    struct Case {
        std::string flags;
        int exitCode;
    };
    // The usage errors exit with 2, while --version and --help exit with 0. A shell that can't
    // find the binary returns 127, which matches none of the cases.
    for (const Case& c : {Case{"--no-such-flag", 2}, Case{"--headless", 2},
                          Case{"--headless --script /no/such/file", 2},
                          Case{"--headless --script - --seed banana", 2}, Case{"--version", 0},
                          Case{"--help", 0}}) {
        // Input comes from /dev/null, so a case with --script - meets end of file at once and
        // can't wait for a terminal.
        const std::string command = std::string(PYRAMID_BINARY) + " --data-dir '" +
                                    dir.path().string() + "' " + c.flags +
                                    " </dev/null >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.flags;
    }
    // The cases share one folder, so a single check after the loop covers them together.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite"));  // nothing saved touched
}

// A tap at the play button's pixel goes through the same path as `press StartGame`.
TEST(Driver, PointerOnAButtonReachesTheSameOperationAsPress) {
    for (const bool byPointer : {false, true}) {
        TempDir dir;
        // A first run only looks up where the button is; the second run waits the same way on the
        // same folder before it uses that position. No pixel is written into the test, so a
        // changed layout doesn't break it.
        const DriverRun find = RunDriver(dir.path(), "until idle within 5\nstate\n");
        ASSERT_EQ(find.replies.size(), 2u) << find.rawOutput;
        nlohmann::json play;
        for (const auto& button : find.replies[1]["buttons"])
            if (button["operation"] == "StartGame") play = button;
        // play stays null when no button carries the operation, and reading its x and y would then
        // be meaningless.
        ASSERT_FALSE(play.is_null()) << find.replies[1]["buttons"];

        const std::string at = play["x"].dump() + " " + play["y"].dump();
        // Down and up go to the same point, to make a tap and not a drag. Both variants then run
        // two frames before state is read.
        const std::string startTurn =
            byPointer ? "pointer down " + at + "\npointer up " + at + "\nframes 2\n"
                      : "press StartGame\nframes 2\n";
        const DriverRun run =
            RunDriver(dir.path(), "until idle within 5\n" + startTurn + "state\n");
        const nlohmann::json& state = run.replies.back();
        EXPECT_EQ(state["turn"]["waitingForTurnEnd"], true) << (byPointer ? "pointer" : "press");
        EXPECT_EQ(state["panels"]["gamePlayPanel"], true);
        EXPECT_EQ(state["playButton"], false);
    }
}

// Every number a line carries is checked where it enters: out of its range it is an error that
// names it, and the run goes on.
TEST(Driver, NumbersOutsideTheirRangeGetAnErrorNamingThem) {
    struct Case {
        const char* line;
        const char* named;
    };
    // The extremes are chosen to break careless checks. -2147483648 can't be negated or
    // decremented in an int, and 2147483647 can't be incremented. 2147483648 is one too large for
    // an int, and 1e39 fits a double but not a float. Every ordered comparison with nan is false,
    // so a test for too small or too large alone would let it through.
    const Case cases[] = {
        {"tap lock -2147483648 0", "ROW"},
        {"tap lock 0 0", "ROW"},
        {"tap lock 8 0", "ROW"},
        {"tap lock 6 -1", "INDEX"},
        {"tap lock 6 6", "INDEX"},
        {"tap lock 7 -2147483648", "INDEX"},
        {"tap cube -1 0", "R"},
        {"tap cube 7 0", "R"},
        {"tap cube 2147483647 0", "R"},
        {"tap cube 2 3", "C"},
        {"tap cube 0 -2147483648", "C"},
        {"pointer down 1e30 10", "X"},
        {"pointer down -100001 10", "X"},
        {"pointer up 10 nan", "Y"},
        {"pointer up 10 -inf", "Y"},
        {"frames -1", "N"},
        {"frames 2147483647", "N"},
        {"advance -0.1", "SECONDS"},
        {"advance 1e39", "SECONDS"},
        {"until idle within 1e10", "SECONDS"},
        {"set-pref Coins int 2147483648", "int preference"},
        {"set-pref Speed float 1e39", "float preference"},
    };
    std::string script = "until idle within 5\n";
    for (const Case& c : cases) script += std::string(c.line) + "\n";
    script += "tap cube 0 0\nstate\n";
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), script);

    ASSERT_EQ(run.exitCode, 0) << run.rawOutput;
    // Three replies come on top of the cases: the opening until, the tap in range and the state.
    // The 22 cases thus give 25 replies, with case i at i + 1, the tap at 23 and the state at 24.
    ASSERT_EQ(run.replies.size(), std::size(cases) + 3) << run.rawOutput;
    EXPECT_EQ(run.replies.front()["ok"], true);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const nlohmann::json& reply = run.replies[i + 1];
        EXPECT_EQ(reply["ok"], false) << cases[i].line;
        EXPECT_NE(reply["error"].get<std::string>().find(cases[i].named), std::string::npos)
            << cases[i].line << ": " << reply["error"];
    }
    EXPECT_EQ(run.replies[std::size(cases) + 1]["ok"], true) << "a tap in range still lands";
    // Frames are the opening wait, the first frame and two for the accepted tap, so none of the
    // refused lines may have run one.
    EXPECT_EQ(run.replies.back()["frame"], run.replies.front()["frames"].get<int>() + 1 + 2);
}

// Copying a value nested this deep would overflow the stack; it is refused while parsing.
TEST(Driver, ARemoteValueNestedTooDeepIsRefused) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    TempDir dir;
    // Both remote lines must come before start, since remote values are refused once the game is
    // running.
    const DriverRun run = RunDriver(
        dir.path(), "remote jump_speed " + deep + "\nremote launch_speed [[1]]\nstart\nstate\n");
    // Cut to 1000 characters so that a failure can't flood the log with brackets.
    ASSERT_EQ(run.replies.size(), 4u) << run.rawOutput.substr(0, 1000);
    EXPECT_EQ(run.replies[0]["ok"], false);
    EXPECT_NE(run.replies[0]["error"].get<std::string>().find("nested deeper"), std::string::npos)
        << run.replies[0]["error"];
    EXPECT_EQ(run.replies[1]["ok"], true) << "shallow enough to keep, if of the wrong type";
    // The refused line leaves jump_speed at 0.055, the value in force when no other was accepted.
    EXPECT_FLOAT_EQ(run.replies[3]["remote"]["jump_speed"].get<float>(), 0.055f);
    EXPECT_FLOAT_EQ(run.replies[3]["remote"]["launch_speed"].get<float>(), 1.f);
}
