#include "platform/os/LinkOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// Stands in for the desktop's opener: writes the number of its arguments and then each one on a
// line of its own, into a file that appears whole.
class RecordingOpener {
public:
    RecordingOpener() {
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\n"
                              << "mv '" << record.string() << ".part' '" << record.string()
                              << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::string Program() const { return script.string(); }
    const std::filesystem::path& Folder() const { return dir.path(); }

    // The lines the opener wrote, once it has run.
    std::vector<std::string> Arguments() const {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    TempDir dir;
    std::filesystem::path script = dir.path() / "opener";
    std::filesystem::path record = dir.path() / "arguments";
};

// No shell stands between the game and the opener: a link full of what a shell would act on
// arrives as the one argument it is.
TEST(LinkOpener, HandsTheLinkOverAsOneArgumentUntouched) {
    const RecordingOpener opener;
    const std::string planted = (opener.Folder() / "planted").string();
    const std::string link = "instagram://user?username=a b;touch " + planted + " $(touch " +
                             planted + ") `touch " + planted + "` 'q' \"dq\" & |";
    LinkOpener links(opener.Program());

    EXPECT_TRUE(links.Open(link));

    EXPECT_EQ(opener.Arguments(), (std::vector<std::string>{"1", link}));
    EXPECT_FALSE(std::filesystem::exists(planted));
}

TEST(LinkOpener, AMissingOpenerIsAWarning) {
    const LogCapture log;
    LinkOpener links("pyramid-no-such-opener");

    EXPECT_FALSE(links.Open("instagram://user?username=studio"));

    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("Could not start pyramid-no-such-opener"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("instagram://user?username=studio"));
}

TEST(LinkOpener, WithoutADesktopTheLinkIsOnlyLogged) {
    const LogCapture log;
    LinkOpener links = LinkOpener::LogOnly();

    EXPECT_TRUE(links.Open("instagram://user?username=studio"));

    EXPECT_EQ(log.Logged(spdlog::level::info),
              std::vector<std::string>{"No desktop to open the link on: "
                                       "instagram://user?username=studio"});
}

}  // namespace
