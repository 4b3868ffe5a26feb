/*
 * Checks the rank lines, the player's place among them and the rank flashes that the hub draws
 * from the PlayerRank preference. A test loads the level scene first, because the fixture reaches
 * the view and the badge through their static instances. It then sets the preference where the
 * case needs one, and shows the view or asks for an update. The fixture reads the result back from
 * the scene's texts and positions. The flash tests also step the clock, since colours and arrows
 * change over about a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "leaderboard/LeaderboardController.h"
#include "leaderboard/LeaderboardPanelController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/BoardSceneFixture.h"

namespace {

// The hub's leaderboard view and rank badge in the real level scene.
class LeaderboardView : public BoardSceneFixture {
protected:
    struct Line {
        float y;
        std::string rank;
        std::string name;
        bool you;
    };

    LeaderboardController& View() { return *LeaderboardController::instance; }
    LeaderboardPanelController& Badge() { return *LeaderboardPanelController::instance; }
    void ShowView(bool shown) { ButtonHandler::instance->leaderboardPanel->SetActive(shown); }

    // Children are looked up by index and dereferenced unchecked, so a line must have a Text at
    // both the RankText and the NameText index.
    static const Text& TextOf(const Transform& line, int child) {
        return *line.GetChild(child)->gameObject().GetComponent<Text>();
    }
    // The six lines from the top of the view down.
    std::vector<Line> Lines() {
        // The player's own line is kept apart from the opponent lines, so it goes in first and is
        // recognised again below by its pointer.
        std::vector<const Transform*> lines{View().playerArea};
        for (GameObject* opponent : View().opponentAreas) lines.push_back(&opponent->transform());
        std::vector<Line> shown;
        for (const Transform* line : lines)
            shown.push_back({line->gameObject().GetComponent<RectTransform>()->anchoredPosition.y,
                             TextOf(*line, LeaderboardController::RankText).text,
                             TextOf(*line, LeaderboardController::NameText).text,
                             line == View().playerArea});
        // A larger y is higher on screen, so descending y gives the order from top to bottom
        // whatever order the lines were collected in: 100 comes before -20.
        std::sort(shown.begin(), shown.end(),
                  [](const Line& a, const Line& b) { return a.y > b.y; });
        return shown;
    }
    std::vector<std::string> Ranks() {
        std::vector<std::string> ranks;
        for (const Line& line : Lines()) ranks.push_back(line.rank);
        return ranks;
    }
    // Counts from 0 at the top. Exactly one line is marked as the player's, so the search cannot
    // run off the end.
    int YourSlot() {
        const std::vector<Line> lines = Lines();
        return static_cast<int>(
            std::find_if(lines.begin(), lines.end(), [](const Line& line) { return line.you; }) -
            lines.begin());
    }
    Text& NameOf(const Transform& line) {
        return *line.GetChild(LeaderboardController::NameText)->gameObject().GetComponent<Text>();
    }
    Text& BadgeRank() {
        return *Badge()
                    .transform()
                    .GetChild(LeaderboardPanelController::RankText)
                    ->gameObject()
                    .GetComponent<Text>();
    }
};

struct LayoutCase {
    const char* name;
    int playerRank;
    std::vector<std::string> ranks;  // top to bottom
    int yourSlot;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// The fixture already brings in testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class LeaderboardLayout : public LeaderboardView, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LeaderboardLayout, PutsThePlayerAmongTheRanksAroundIt) {
    const LayoutCase& c = GetParam();
    LoadBoard();
    // The rank is stored before the view is shown, because showing it is what fills the lines
    // here; no update is asked for.
    prefs->SetInt("PlayerRank", c.playerRank);
    ShowView(true);

    EXPECT_EQ(Ranks(), c.ranks);
    EXPECT_EQ(YourSlot(), c.yourSlot);
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, LeaderboardLayout,
    testing::Values(LayoutCase{"Leader", 1, {"#1", "#2", "#3", "#4", "#5", "#6"}, 0},
                    LayoutCase{"FifthAmongTheTopSix", 5, {"#1", "#2", "#3", "#4", "#5", "#6"}, 4},
                    LayoutCase{"SixthBelowTheTopThree", 6, {"#1", "#2", "#3", "#5", "#6", "#7"}, 4},
                    LayoutCase{"NewPlayer", 100, {"#1", "#2", "#3", "#99", "#100", "#101"}, 4},
                    // A store can hold anything: a rank above the top is the top.
                    LayoutCase{"StoredAboveTheTop", -3, {"#1", "#2", "#3", "#4", "#5", "#6"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardView, ANewPlayerSeesTheTopThreeApartFromTheRanksAround) {
    LoadBoard();
    ShowView(true);

    const std::vector<Line> lines = Lines();
    std::vector<float> ys;
    for (const Line& line : lines) ys.push_back(line.y);
    // Neighbours are 120 apart except the third and fourth lines, which are 160 apart (-140 to
    // -300).
    EXPECT_EQ(ys, (std::vector<float>{100.f, -20.f, -140.f, -300.f, -420.f, -540.f}));
    EXPECT_EQ(lines[4].name, "You");
    EXPECT_EQ(lines[0].name, "Hunter");
}

// Opening the view writes the saved rank first: it never flashes. A change while it shows
// flashes the player green and the passed opponent red, both back to white after a second.
TEST_F(LeaderboardView, FlashesTheNamesOfARankChangeWhileItShows) {
    LoadBoard();
    prefs->SetInt("PlayerRank", 50);
    ShowView(true);
    StepSeconds(0.5);
    const Transform& you = *View().playerArea;
    // Going from 50 to 49 leaves the passed opponent at rank 50, right below the player, and that
    // is the last opponent line, index 4.
    const Transform& passed = View().opponentAreas[4]->transform();
    EXPECT_EQ(NameOf(you).color, LeaderboardController::nameColor);

    prefs->SetInt("PlayerRank", 49);
    View().UpdateLeaderboard();
    StepSeconds(0.5);
    EXPECT_GT(NameOf(you).color.g, NameOf(you).color.r);
    EXPECT_GT(NameOf(passed).color.r, NameOf(passed).color.g);

    StepSeconds(0.6);
    EXPECT_EQ(NameOf(you).color, LeaderboardController::nameColor);
    EXPECT_EQ(NameOf(passed).color, LeaderboardController::nameColor);
}

// The second change stops the first flash where it stands and shows only its own arrow.
TEST_F(LeaderboardView, TheBadgeShowsOnlyTheArrowOfTheLatestChange) {
    LoadBoard();
    prefs->SetInt("PlayerRank", 99);
    Badge().UpdateLeaderBoardPanel();
    StepSeconds(0.5);
    EXPECT_TRUE(Badge().increaseIcon->activeSelf());
    EXPECT_EQ(BadgeRank().text, "#99");

    prefs->SetInt("PlayerRank", 100);
    Badge().UpdateLeaderBoardPanel();
    EXPECT_FALSE(Badge().increaseIcon->activeSelf());
    EXPECT_TRUE(Badge().decreaseIcon->activeSelf());
    EXPECT_EQ(BadgeRank().text, "#100");
    // This is 1.1 s after the first change but only 0.6 s after the second, so a flash still
    // showing now can only be the second one's.
    StepSeconds(0.6);
    EXPECT_FALSE(Badge().increaseIcon->activeSelf());  // the first flash did not finish
    EXPECT_TRUE(Badge().decreaseIcon->activeSelf());
    EXPECT_GT(BadgeRank().color.r, BadgeRank().color.g);

    StepSeconds(0.5);
    EXPECT_FALSE(Badge().decreaseIcon->activeSelf());
    EXPECT_EQ(BadgeRank().color, LeaderboardPanelController::rankColor);
    EXPECT_EQ(BadgeRank().transform().localScale, glm::vec3(1.f));
}

}  // namespace
