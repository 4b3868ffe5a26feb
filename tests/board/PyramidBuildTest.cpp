#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "support/BoardSceneFixture.h"

class PyramidBuild : public BoardSceneFixture {
protected:
    // The rest place of the cube at row index r, column c.
    static glm::vec3 Place(int row, int col) {
        return {1.372792f * (col - row / 2.f), 6.61f - 0.970711f * (row + 1),
                11.09f - 0.686396f * (row + 1)};
    }
    void ExpectEveryCubeInPlace() {
        for (int row = 0; row < PyramidRows; ++row) {
            for (int col = 0; col < CubeCount(row); ++col) {
                const glm::vec3 at = Cube(row, col).transform().position();
                const glm::vec3 place = Place(row, col);
                EXPECT_NEAR(at.x, place.x, 1e-4) << row << "," << col;
                EXPECT_NEAR(at.y, place.y, 1e-4) << row << "," << col;
                EXPECT_NEAR(at.z, place.z, 1e-4) << row << "," << col;
            }
        }
    }
    // Frames (from now) in which some row found its vibration cleared: the moments the hub's
    // play-button routine started.
    std::vector<int> PlayButtonStarts(int frames) {
        std::vector<int> starts;
        for (int frame = 0; frame < frames; ++frame) {
            for (int row = 0; row < PyramidRows; ++row) Row(row).vibrated = true;
            Step();
            for (int row = 0; row < PyramidRows; ++row) {
                if (Row(row).vibrated) continue;
                starts.push_back(frame + 1);
                break;
            }
        }
        return starts;
    }
};

TEST_F(PyramidBuild, AFreshEndlessBoardOpensThreeRowsAndLocksTheLastTwo) {
    UseEndlessMode();
    LoadBoard();
    BuildAndSettle();

    EXPECT_EQ(RealRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Statuses(row), std::vector<Status>(row + 1, Status::Unlocked)) << row;
        EXPECT_EQ(Powers(row), std::vector<int>(row + 1, 0)) << row;
    }
    EXPECT_EQ(Powers(3), (std::vector<int>{4, 12, 12, 4}));
    EXPECT_EQ(Powers(4), (std::vector<int>{5, 20, 30, 20, 5}));
    EXPECT_EQ(Powers(5), (std::vector<int>{6, 30, 60, 60, 30, 6}));
    EXPECT_EQ(Powers(6), (std::vector<int>{7, 42, 105, 140, 105, 42, 7}));
    for (int row = 3; row < PyramidRows; ++row) {
        const Status status = row < 5 ? Status::CanBeDamaged : Status::Locked;
        EXPECT_EQ(Statuses(row), std::vector<Status>(row + 1, status)) << row;
        for (int col = 0; col <= row; ++col) {
            const CubeController& cube = Cube(row, col);
            EXPECT_EQ(LabelsShown(cube), row < 5) << row << "," << col;
            EXPECT_EQ(Label(cube), std::to_string(cube.cubePower)) << "locked labels hold it too";
        }
    }
    // Opened rows wear the opened look, the others the untouched one, each in its row colour.
    for (int row = 0; row < PyramidRows; ++row) {
        EXPECT_FLOAT_EQ(Look(Cube(row, 0)).x, row * 0.05f) << row;
        EXPECT_FLOAT_EQ(Look(Cube(row, 0)).y, row < 3 ? 0.5f : 0.f) << row;
    }
}

TEST_F(PyramidBuild, CubesRiseIntoPlaceTurned45DegreesWithEvenRowsCentred) {
    LoadBoard();

    const CubeController& apex = Cube(0, 0);
    EXPECT_NEAR(apex.transform().position().x, 0.f, 1e-5);
    EXPECT_NEAR(apex.transform().position().y, 5.639289f - 10.f, 1e-4);
    EXPECT_NEAR(apex.transform().position().z, 10.403604f, 1e-4);
    const glm::quat turned = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(apex.transform().rotation(), turned)), 1.f, 1e-5);

    BuildAndSettle();
    EXPECT_NEAR(apex.transform().position().y, 5.639289f, 1e-4);
    EXPECT_NEAR(Cube(1, 0).transform().position().x, -0.686396f, 1e-5);
    EXPECT_NEAR(Cube(1, 1).transform().position().x, 0.686396f, 1e-5);
    ExpectEveryCubeInPlace();
}

// Row i starts 0.05 × i × (i − 1) / 2 s after the scene starts and gets its values once its i
// cubes are out, 0.05 s apart, and the last has risen; the counts come after the last row.
TEST_F(PyramidBuild, RowsRiseOneAfterAnotherAndTheBallCountsComeAt1_55Seconds) {
    LoadBoard();  // level mode: a fresh pyramid is computed row by row

    std::vector<int> started(PyramidRows, -1), valued(PyramidRows, -1);
    int countedAt = -1;
    for (int frame = 0; frame <= FramesFor(2.0); Step(), ++frame) {
        for (int row = 0; row < PyramidRows; ++row) {
            if (started[row] < 0 && CubeCount(row) > 0) started[row] = frame;
            if (valued[row] < 0 && CubeCount(row) == row + 1 && Cube(row, 0).cubeStartPower != 0)
                valued[row] = frame;
        }
        if (countedAt < 0 && Cube(0, 0).maxEnteredBalls != 0) countedAt = frame;
    }

    for (int n = 1; n <= PyramidRows; ++n) {
        const double start = 0.05 * n * (n - 1) / 2;
        EXPECT_EQ(started[n - 1], FramesFor(start)) << "row " << n;
        EXPECT_EQ(valued[n - 1], FramesFor(start + n * 0.05 + 0.075)) << "row " << n;
    }
    EXPECT_EQ(valued[PyramidRows - 1], FramesFor(1.475));
    EXPECT_EQ(countedAt, FramesFor(1.55));
    EXPECT_EQ(Cube(6, 3).maxEnteredBalls, 20);
}

struct PlayButtonCase {
    const char* name;
    bool endless;
    int totalRows;       // "TotalRowNumber" of the endless modes
    double lastRowDone;  // seconds from the scene start
};

static void PrintTo(const PlayButtonCase& c, std::ostream* out) { *out << c.name; }

class PyramidBuildPlayButton : public PyramidBuild,
                               public ::testing::WithParamInterface<PlayButtonCase> {};

TEST_P(PyramidBuildPlayButton, OnlyTheLastRowOfTheFirstBuildStartsIt) {
    const PlayButtonCase& c = GetParam();
    if (c.endless) UseEndlessMode();
    LoadBoard();
    prefs->SetInt("TotalRowNumber", c.totalRows);
    Reload();

    EXPECT_EQ(PlayButtonStarts(FramesFor(3.0)), std::vector<int>{FramesFor(c.lastRowDone)});
}

INSTANTIATE_TEST_SUITE_P(Modes, PyramidBuildPlayButton,
                         ::testing::Values(PlayButtonCase{"LevelMode", false, 7, 1.475},
                                           PlayButtonCase{"Endless", true, 7, 1.475},
                                           // An even count past seven shows six rows: the sixth is
                                           // the last, done 0.75 + 0.3 + 0.075 s in.
                                           PlayButtonCase{"EndlessSixRows", true, 8, 1.125}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PyramidBuild, ASavedLevelPyramidComesBackExactly) {
    LoadBoard();
    std::vector<int> current(28), start(28);
    for (int i = 0; i < 28; ++i) {
        current[i] = i % 3 == 0 ? 0 : 100 + i;  // every third cube opened in earlier turns
        start[i] = 200 + i;
    }
    prefs->SetIntArray("CubeCurrentPowersLevelVersion", current);
    prefs->SetIntArray("CubeStartPowersLevelVersion", start);
    prefs->SetBool("CubePowersSaved", true);
    prefs->SetInt("TotalRowNumberLevelVersion", 14);
    prefs->SetInt("BallCountLevel", 9);  // a computed pyramid would show it
    Reload();
    BuildAndSettle();

    EXPECT_EQ(RealRows(), (std::vector<int>{8, 9, 10, 11, 12, 13, 14}));
    for (int row = 0; row < PyramidRows; ++row) {
        for (int col = 0; col <= row; ++col) {
            const int i = row * (row + 1) / 2 + col;
            const CubeController& cube = Cube(row, col);
            EXPECT_EQ(cube.cubePower, current[i]) << i;
            EXPECT_EQ(cube.cubeStartPower, start[i]) << i;
            EXPECT_EQ(cube.currentStatus, current[i] == 0 ? Status::Unlocked : Status::CanBeDamaged)
                << i;
            EXPECT_FLOAT_EQ(Look(cube).x, (7 + row) * 0.05f) << i;
            EXPECT_FLOAT_EQ(Look(cube).y, (start[i] - current[i]) * 0.5f / start[i]) << i;
        }
    }
    EXPECT_EQ(prefs->GetIntArray("CubeCurrentPowersLevelVersion"), current);
}

// The growth of a cleared endless window, from the start of its first row routine: the outer
// cubes shatter at once, the pyramid rises from 0.1 to 0.5 s, row 6 is built from 0.5 s and
// valued at 0.875 s, row 7 from 0.95 s and valued at 1.375 s with the row count raised.
TEST_F(PyramidBuild, TheFirstGrowthShowsRealRows3To9) {
    UseEndlessMode();
    LoadBoard();
    BuildAndSettle();
    StepSeconds(0.5);  // the row-7 locks' landing knocks their row until after 2 s
    std::vector<std::vector<GameObject*>> before(PyramidRows);
    for (int row = 0; row < PyramidRows; ++row) {
        for (int col = 0; col <= row; ++col) {
            CubeController& cube = Cube(row, col);
            cube.currentStatus = Status::Unlocked;  // the turn opened them all
            cube.cubePower = 0;
            before[row].push_back(&cube.gameObject());
        }
        Row(row).vibrated = true;
    }

    Pyramid().StartCoroutine(Pyramid().ChangeShape());

    EXPECT_TRUE(Board().willChangePyramidShape);
    for (int row = 0; row < 5; ++row) {
        ASSERT_EQ(CubeCount(row), row + 1) << row;
        for (int col = 0; col <= row; ++col)
            EXPECT_EQ(&Cube(row, col).gameObject(), before[row + 2][col + 1]) << row << "," << col;
    }
    EXPECT_EQ(CubeCount(5), 0);
    EXPECT_EQ(CubeCount(6), 0);
    GameObject& shattered = *before[6][0];
    const Handle<GameObject> shatteredHandle = shattered.handle();
    EXPECT_EQ(shattered.transform().parent(), nullptr);
    EXPECT_FALSE(shattered.activeSelf());
    EXPECT_TRUE(shattered.GetComponent<CubeController>()->brokenCube->activeInHierarchy());
    std::vector<bool> locked(28, false);
    std::fill(locked.begin() + 15, locked.end(), true);
    EXPECT_EQ(prefs->GetBoolArray("LockedCubes"), locked);

    Step(FramesFor(0.1));
    EXPECT_FALSE(shatteredHandle) << "a shattered cube does not stay behind, hidden";
    EXPECT_FLOAT_EQ(Board().pyramid->transform().position().y, 0.f);
    EXPECT_EQ(CubeCount(5), 0);
    Step(FramesFor(0.5) - FramesFor(0.1));
    EXPECT_NEAR(Board().pyramid->transform().position().y, 2 * 0.970711f, 1e-5);
    EXPECT_NEAR(Board().pyramid->transform().position().z, 2 * 0.686396f, 1e-5);
    EXPECT_EQ(CubeCount(5), 1);

    Step(FramesFor(0.875) - FramesFor(0.5) - 1);
    EXPECT_EQ(Cube(5, 5).cubePower, 0);
    Step();
    EXPECT_EQ(Powers(5), (std::vector<int>{8, 40, 80, 80, 40, 8}));

    Step(FramesFor(0.95) - FramesFor(0.875) - 1);
    EXPECT_EQ(CubeCount(6), 0);
    Step();
    EXPECT_EQ(CubeCount(6), 1);

    Step(FramesFor(1.375) - FramesFor(0.95) - 1);
    EXPECT_EQ(prefs->GetInt("TotalRowNumber"), 7);
    Step();
    EXPECT_EQ(prefs->GetInt("TotalRowNumber"), 9);
    EXPECT_EQ(Powers(6), (std::vector<int>{9, 54, 135, 180, 135, 54, 9}));
    EXPECT_EQ(RealRows(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    for (int row = 5; row < PyramidRows; ++row) {
        EXPECT_EQ(Statuses(row), std::vector<Status>(row + 1, Status::Locked)) << row;
        for (int col = 0; col <= row; ++col) EXPECT_FALSE(LabelsShown(Cube(row, col)));
    }
    for (int row = 0; row < PyramidRows; ++row)
        for (int col = 0; col <= row; ++col)
            EXPECT_EQ(Cube(row, col).indexInPyramid, row * (row + 1) / 2 + col);
    ASSERT_FALSE(analytics.Events().empty());
    EXPECT_EQ(analytics.Events().back()["name"], "Unlocked_Row_Number");
    EXPECT_EQ(analytics.Events().back()["level"], 9);

    Step(FramesFor(0.2));
    ExpectEveryCubeInPlace();  // world places: the kept rows rose by exactly two row steps
    for (int row = 0; row < PyramidRows; ++row)
        EXPECT_TRUE(Row(row).vibrated) << "a growth leaves the play button to the turn's end";
}
