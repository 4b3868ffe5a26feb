#include <fmt/format.h>
#include <gtest/gtest.h>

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

// The turn that brings "Level" to 7 is followed by an offer; declined after its delay, it waits
// on the side offer button, which brings it back.
TEST(RewardDriver, AnOfferDeclinedAtLevelSevenComesBackFromTheSideButton) {
    TempDir dir;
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
