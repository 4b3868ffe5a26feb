/*
 * Checks how the launcher throws a volley and how one shot moves the ball and the piston. The
 * volley tests save the ball counts, press play and watch the ball parent frame by frame, noting
 * when each unfamiliar ball appears. The hits are then counted on a locked apex. The last test
 * samples positions at two moments of a single shot.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "support/ShootingFixture.h"

// The expected size is the sum of both saved counts, but at least 1: 2 and 1 give 3 balls, while
// -5 and 0 still give 1.
struct VolleyCase {
    const char* name;
    int ballCountLevel;
    int extraBall;
    int balls;
};

static void PrintTo(const VolleyCase& c, std::ostream* out) { *out << c.name; }

// A locked apex swallows every thrown ball, so each ball of the volley shows as one hit flash of
// the apex and no cascade follows.
class Volley : public ShootingFixture, public ::testing::WithParamInterface<VolleyCase> {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
        Cube(0, 0).currentStatus = Status::Locked;
    }
};

TEST_P(Volley, ThrowsItsBallsALaunchDelayApartAndEachReachesTheApex) {
    const VolleyCase& c = GetParam();
    prefs->SetInt("BallCountLevel", c.ballCountLevel);
    prefs->SetInt("ExtraBall", c.extraBall);
    const int launches = Pref("LaunchCount");
    const int flashes = HitFlashes(Cube(0, 0));

    // The waiting ball exists before play is pressed, so it starts out as seen and is not taken
    // for a new throw.
    std::vector<Handle<GameObject>> seen{Launcher().firstBall};
    auto isNew = [&seen](GameObject& ball) {
        return std::find(seen.begin(), seen.end(), ball.handle()) == seen.end();
    };
    Hub().StartGame();
    std::vector<int> newBallFrames;
    // Step runs after the body, so frame 0 is looked at before any step and a recorded number
    // equals the steps taken. Three balls are watched for 4.5 seconds, well past the last throw at
    // 2 seconds.
    for (int frame = 0; frame <= FramesFor(c.balls + 1.5); Step(), ++frame)
        for (Transform* ball : BallParent().Children())
            if (isNew(ball->gameObject())) {
                newBallFrames.push_back(frame);
                seen.push_back(ball->gameObject().handle());
            }

    std::vector<int> expectedFrames;
    // Three balls give two entries, at one and two seconds' worth of frames.
    for (int ball = 1; ball < c.balls; ++ball) expectedFrames.push_back(ball * FramesFor(1.0));
    EXPECT_EQ(newBallFrames, expectedFrames) << "the waiting ball is the first of the volley";
    EXPECT_EQ(HitFlashes(Cube(0, 0)), flashes + c.balls);
    EXPECT_EQ(BallsOnBoard(), 0);
    EXPECT_EQ(Pref("LaunchCount"), launches + 1) << "one launch, however many balls";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Volley,
                         ::testing::Values(VolleyCase{"WaitingBallAlone", 1, 0, 1},
                                           VolleyCase{"TwoExtraBalls", 1, 2, 3},
                                           VolleyCase{"CountLevelAndExtra", 2, 1, 3},
                                           // No volley is empty: its last ball ends the turn.
                                           VolleyCase{"NoCountLevel", 0, 0, 1},
                                           VolleyCase{"NegativeCountLevel", -5, 0, 1},
                                           VolleyCase{"MostNegativeExtra", 1, INT_MIN, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball drops into the mouth, the piston kicks up to it and back.
TEST_F(ShootingFixture, AShotLoadsTheBallIntoTheMouthAndKicksThePiston) {
    LoadBoard();
    BuildAndSettle();
    Transform& ball = Launcher().firstBall->transform();
    Transform& piston = *Launcher().transform().GetChild(0);
    // Copied before the shot, since the piston moves away and has to come back to this point.
    const glm::vec3 rest = piston.position();
    const glm::vec3 mouth = Launcher().launchPoint->position() + glm::vec3(0, -0.1f, -0.1f);

    Hub().StartGame();
    Step(FramesFor(0.1));
    EXPECT_NEAR(glm::distance(ball.position(), mouth), 0.f, 1e-5);
    EXPECT_NEAR(glm::distance(piston.position(), mouth), 0.f, 1e-5);
    // The second tenth of a second returns the piston while the ball flies on.
    Step(FramesFor(0.1));
    EXPECT_NEAR(glm::distance(piston.position(), rest), 0.f, 1e-5);
    EXPECT_GT(ball.position().y, mouth.y) << "on its way to the apex";
}
