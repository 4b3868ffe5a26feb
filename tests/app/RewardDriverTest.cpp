#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

// A fresh endless install, two turns in: the second brings "Level" to 3, and the draw at its end
// has one candidate, the inner cube of row 2 (rows 0 to 2 start open).
const std::string twoTurnsToLevelThree =
    "remote use_level_based_gameplay false\n"
    "until idle within 5\n"
    "press StartGame\n"
    "until idle within 60\n"
    "press StartGame\n"
    "until idle within 60\n"
    "state\n";

// The leaderboard tutorial would cover the start panel after the second volley.
void WithoutTutorial(const std::filesystem::path& dataDir) {
    std::ofstream(dataDir / "remote_config.json") << R"({"show_leaderboard_tutorial": false})";
}

std::vector<std::string> GiftCells(const nlohmann::json& state) {
    std::vector<std::string> cells;
    for (std::size_t row = 0; row < state["rows"].size(); ++row)
        for (std::size_t col = 0; col < state["rows"][row]["cubes"].size(); ++col)
            if (const auto& gift = state["rows"][row]["cubes"][col]["gift"]; gift != "NoGiftBox")
                cells.push_back(std::to_string(row) + " " + std::to_string(col) + " " +
                                gift.get<std::string>());
    return cells;
}

std::vector<std::string> Operations(const nlohmann::json& state) {
    std::vector<std::string> operations;
    for (const auto& button : state["buttons"]) operations.push_back(button["operation"]);
    return operations;
}

bool Has(const std::vector<std::string>& operations, const std::string& operation) {
    return std::find(operations.begin(), operations.end(), operation) != operations.end();
}

TEST(RewardDriver, AGiftBoxNotTappedIsGoneWhenTheNextTurnStarts) {
    TempDir dir;
    WithoutTutorial(dir.path());
    const DriverRun run =
        RunDriver(dir.path(), twoTurnsToLevelThree + "press StartGame\nframes 1\nstate\n");
    ASSERT_EQ(run.replies.size(), 10u) << run.rawOutput;
    EXPECT_EQ(GiftCells(run.replies[6]), std::vector<std::string>{"2 1 ClosedGiftBox"});
    EXPECT_TRUE(GiftCells(run.replies[9]).empty());
    EXPECT_EQ(run.replies[9]["rows"][2]["cubes"][1]["status"], "Unlocked");
}

// The tap on the gift box, through the camera, opens the wheel at rest and stops game time; the
// decline shows after two seconds of real time and leaves the gift box closed.
TEST(RewardDriver, ATappedGiftBoxOpensTheWheelAndTheDeclineLeavesItClosed) {
    TempDir dir;
    WithoutTutorial(dir.path());
    const DriverRun run = RunDriver(dir.path(), twoTurnsToLevelThree +
                                                    "tap cube 2 1\n"
                                                    "state\n"
                                                    "advance 2\n"
                                                    "state\n"
                                                    "press CloseSpinPanel\n"
                                                    "state\n");
    ASSERT_EQ(run.replies.size(), 13u) << run.rawOutput;
    const nlohmann::json& open = run.replies[8];
    EXPECT_EQ(open["timeScale"], 0.0);
    EXPECT_EQ(open["panels"]["spinPanel"], true);
    EXPECT_EQ(open["panels"]["startPanel"], false);
    EXPECT_EQ(Operations(open), std::vector<std::string>{"ClaimSpinRewarded"});
    EXPECT_EQ(open["spin"],
              (nlohmann::json{{"angle", 0.0}, {"zone", 0}, {"spinning", false}, {"result", ""}}));
    EXPECT_TRUE(Has(Operations(run.replies[10]), "CloseSpinPanel"));
    const nlohmann::json& declined = run.replies[12];
    EXPECT_EQ(declined["timeScale"], 1.0);
    EXPECT_EQ(declined["panels"]["startPanel"], true);
    EXPECT_EQ(GiftCells(declined), std::vector<std::string>{"2 1 ClosedGiftBox"});
}

// Seed 2 stops the wheel at 119 degrees, "X2". The volley after the claim sends twice the balls
// through cube (2, 1), and every cube below it gets what the two above it pass on: Pascal's
// triangle with that one place doubled. After that turn the cube is a normal opened cube again.
TEST(RewardDriver, AGiftBoxOpenedThroughTheWheelMultipliesTheNextVolley) {
    TempDir dir;
    WithoutTutorial(dir.path());
    const DriverRun run = RunDriver(dir.path(),
                                    twoTurnsToLevelThree +
                                        "tap cube 2 1\n"
                                        "state\n"
                                        "press ClaimSpinRewarded\n"
                                        "state\n"
                                        "ad finished\n"
                                        "frames 1\n"
                                        "state\n"
                                        "advance 6\n"
                                        "state\n"
                                        "press ClaimSpinResult\n"
                                        "state\n"
                                        "press StartGame\n"
                                        "frames 1\n"
                                        "state\n"
                                        "until idle within 60\n"
                                        "state\n",
                                    "", 2);
    ASSERT_EQ(run.replies.size(), 23u) << run.rawOutput;
    const auto at = [&run](int reply, int row, int col) -> const nlohmann::json& {
        return run.replies[reply]["rows"][row]["cubes"][col];
    };
    EXPECT_EQ(GiftCells(run.replies[6]), std::vector<std::string>{"2 1 ClosedGiftBox"});
    EXPECT_EQ(run.replies[8]["timeScale"], 0.0);
    EXPECT_EQ(run.replies[10]["ad"]["showing"], "rewarded");
    EXPECT_EQ(run.replies[10]["ad"]["rewardType"], "Spin_RW");
    EXPECT_EQ(run.replies[13]["spin"]["spinning"], true);
    EXPECT_EQ(run.replies[13]["timeScale"], 0.0) << "the wheel turns on real time";
    EXPECT_EQ(run.replies[15]["spin"]["result"], "X2");
    EXPECT_EQ(run.replies[15]["panels"]["spinRewardPanel"], true);

    const nlohmann::json& claimed = run.replies[17];
    EXPECT_EQ(claimed["timeScale"], 1.0);
    EXPECT_EQ(claimed["panels"]["startPanel"], true);
    EXPECT_EQ(GiftCells(claimed), std::vector<std::string>{"2 1 OpenedGiftBox"});
    EXPECT_EQ(at(17, 2, 1)["giftLabel"], "X2");

    const std::vector<std::vector<int>> doubledAtTwoOne = {{1},
                                                           {1, 1},
                                                           {1, 4, 1},
                                                           {1, 5, 5, 1},
                                                           {1, 6, 10, 6, 1},
                                                           {1, 7, 16, 16, 7, 1},
                                                           {1, 8, 23, 32, 23, 8, 1}};
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col <= row; ++col)
            EXPECT_EQ(at(20, row, col)["maxEnteredBalls"], doubledAtTwoOne[row][col])
                << "cube " << row << " " << col;
    // Row 3 wore down by what went through it: 5 of 6 inside, 1 of 2 at the ends.
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(at(22, 3, col)["power"],
                  at(6, 3, col)["power"].get<int>() - doubledAtTwoOne[3][col])
            << "cube 3 " << col;

    EXPECT_TRUE(GiftCells(run.replies[22]).empty());
    EXPECT_EQ(at(22, 2, 1)["status"], "Unlocked");
    EXPECT_EQ(at(22, 2, 1)["labelShown"], true);
}

// The turn that brings "Level" to 7 is followed by an offer; declined after its delay, it waits
// on the side offer button, which brings it back.
TEST(RewardDriver, AnOfferDeclinedAtLevelSevenComesBackFromTheSideButton) {
    TempDir dir;
    WithoutTutorial(dir.path());
    const DriverRun run = RunDriver(dir.path(),
                                    "remote use_level_based_gameplay false\n"
                                    "until idle within 5\n"
                                    "set-pref Level int 6\n"
                                    "state\n"
                                    "press StartGame\n"
                                    "until panel popupPanel within 60\n"
                                    "state\n"
                                    "advance 2.5\n"
                                    "state\n"
                                    "press RejectPopupDeal\n"
                                    "state\n"
                                    "press ShowLastPopupOffer\n"
                                    "state\n");
    ASSERT_EQ(run.replies.size(), 13u) << run.rawOutput;
    EXPECT_EQ(run.replies[3]["sideOffer"], (nlohmann::json{{"active", false}, {"icon", nullptr}}));
    const nlohmann::json& offered = run.replies[6];
    EXPECT_EQ(offered["panels"]["startPanel"], false);
    EXPECT_EQ(offered["popup"]["noThanksShown"], false);
    EXPECT_EQ(Operations(offered), std::vector<std::string>{"ClaimPopupOffer"});
    const nlohmann::json popup = offered["popup"];
    const std::string suffixes[] = {" Ball", " Income", " Damage"};
    EXPECT_EQ(popup["label"],
              fmt::format("+{}{}", popup["amount"].get<int>(), suffixes[popup["code"].get<int>()]));
    EXPECT_EQ(run.replies[8]["popup"]["noThanksShown"], true);
    const nlohmann::json& declined = run.replies[10];
    EXPECT_EQ(declined["panels"]["popupPanel"], false);
    EXPECT_EQ(declined["sideOffer"], (nlohmann::json{{"active", true}, {"icon", popup["code"]}}));
    EXPECT_EQ(run.replies[12]["panels"]["popupPanel"], true);
    EXPECT_EQ(run.replies[12]["popup"]["label"], popup["label"]);
}

}  // namespace
