/*
 * Runs the game binary headless and checks what a screenshot leaves on disk, by the driver's
 * screenshot command and by the --screenshot flag. The first test sends one script of four refused
 * paths and a good one, then compares the replies and the folder. The second starts the binary
 * through the shell twice on the same data folder, first under a file size limit and then with
 * room. A good picture is proved by loading it, a failed one by its error or exit code and by no
 * file left behind.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order, so they are sorted before a test
    // compares them with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPngOfTheScreen(const std::filesystem::path& file) {
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    // IMG_Load gives null for a missing or damaged file; the null test must come first, and
    // SDL_FreeSurface accepts null.
    const bool ok = picture && picture->w == 540 && picture->h == 960;
    SDL_FreeSurface(picture);
    return ok;
}

int RunScreenshotFlag(const std::filesystem::path& dataDir, const std::filesystem::path& shot) {
    const std::string command = std::string(PYRAMID_BINARY) + " --headless --seed 1 --data-dir '" +
                                dataDir.string() + "' --screenshot '" + shot.string() +
                                "' --after 4 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A run ended by a signal gives -1,
    // which matches neither the 0 nor the 1 the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Bigger than a fresh save, smaller than a picture of the board: only the screenshot runs out of
// room.
constexpr std::size_t roomForTheSaveOnly = 20 * 1024;

}  // namespace

TEST(ScreenshotDriver, AScreenshotThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
    TempDir dir;
    const auto shots = dir.path() / "shots";
    std::filesystem::create_directory(shots);
    const std::string shotsPath = shots.string();
    // The NUL is added as a string of its own, since inside a literal it would end the text there.
    // If the path were cut at it, a file named "cut" would appear in the folder.
    const DriverRun run = RunDriver(dir.path(),
                                    "advance 1\n"
                                    "screenshot /dev/full\n"
                                    "screenshot " +
                                        shotsPath +
                                        "/missing/a.png\n"
                                        "screenshot " +
                                        shotsPath + "/cut" + std::string(1, '\0') +
                                        "short.png\n"
                                        "screenshot " +
                                        shotsPath +
                                        "\n"
                                        "screenshot " +
                                        shotsPath + "/board.png\n");
    ASSERT_EQ(run.replies.size(), 6u) << run.rawOutput;
    const char* expectedError[] = {"not a regular file", "no folder", "NUL", "not a regular file"};
    // Reply 0 answers the advance, so refused path i has reply 1 + i.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(run.replies[1 + i]["ok"], false) << run.replies[1 + i];
        EXPECT_NE(run.replies[1 + i]["error"].get<std::string>().find(expectedError[i]),
                  std::string::npos)
            << run.replies[1 + i];
    }
    EXPECT_EQ(run.replies[5]["ok"], true) << run.replies[5];
    EXPECT_EQ(Names(shots), std::vector<std::string>{"board.png"}) << "no temporary, no \"cut\"";
    EXPECT_TRUE(IsPngOfTheScreen(shots / "board.png"));
}

TEST(ScreenshotDriver, TheScreenshotFlagExitsNonZeroWhenThePictureDoesNotFit) {
    TempDir dir;
    const auto shot = dir.path() / "board.png";
    int fullDiskExit = 0;
    {
        // The block keeps the limit to the first run; the second needs room for the whole picture.
        FileSizeLimit limit(roomForTheSaveOnly);
        fullDiskExit = RunScreenshotFlag(dir.path(), shot);
    }
    EXPECT_EQ(fullDiskExit, 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
    for (const std::string& name : Names(dir.path()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;

    EXPECT_EQ(RunScreenshotFlag(dir.path(), shot), 0);
    EXPECT_TRUE(IsPngOfTheScreen(shot));
}
