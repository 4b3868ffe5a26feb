/*
 * Plays one scripted session through the driver and checks which tutorial step each of its four
 * state commands reports. Replies come back one per command and are gathered in script order, so
 * the steps can be compared as one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// `state.tutorial` is the step on show, 1 or 2, or null; the steps' buttons are pressed like any
// other.
TEST(TutorialDriver, TheStateNamesTheStepOnShow) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "until idle within 5\n"
                                    "press StartGame\n"
                                    "until idle within 60\n"
                                    "state\n"
                                    "press StartGame\n"
                                    "until panel tutorialPanel within 60\n"
                                    "state\n"
                                    "press TutorialFirstPartCompleted\n"
                                    "state\n"
                                    "press TutorialSecondPartCompleted\n"
                                    "state\n");
    ASSERT_EQ(run.replies.size(), 11u) << run.rawOutput;
    for (const Json& reply : run.replies) ASSERT_EQ(reply["ok"], true) << reply;
    std::vector<Json> steps;
    // Eleven commands give eleven replies, yet the list expected below has four entries, one per
    // state command. A null step still counts as a key that is there, so it lands in the list.
    for (const Json& reply : run.replies)
        if (reply.contains("tutorial")) steps.push_back(reply["tutorial"]);
    EXPECT_EQ(steps, (std::vector<Json>{nullptr, 1, 2, nullptr}));
}

}  // namespace
