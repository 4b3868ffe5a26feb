// The files the game writes where a flag names them, against what may already stand at that name:
// a link, a file of someone else's, a read-only file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string, so comparing with "precious" also notices a file that has
// vanished.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The text is written before the mode is set, because a read-only file could no longer be opened
// for writing.
void MakeFile(const fs::path& file, fs::perms mode) {
    std::ofstream(file) << "precious";
    fs::permissions(file, mode);
}

// "out", a link to the file "target".
void MakeLinkedFile(const fs::path& dir, fs::perms mode) {
    MakeFile(dir / "target", mode);
    fs::create_symlink(dir / "target", dir / "out");
}

// status follows links, so for a link this is the mode of its target.
fs::perms Mode(const fs::path& file) { return fs::status(file).permissions(); }

// A PNG file begins with one byte followed by the letters PNG, hence the three characters from
// position 1. On an empty or missing file substr throws, which fails the test as well.
bool IsPng(const fs::path& file) { return Contents(file).substr(1, 3) == "PNG"; }

// Mode 0600; the one below is 0440, which grants no write permission even to the owner.
constexpr fs::perms privateFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms readOnlyFile = fs::perms::owner_read | fs::perms::group_read;

// One run of the game: before sets the scene, the game runs with one of the two flags, and after
// inspects what is left.
struct LinkCase {
    const char* name;
    std::function<void(const fs::path& dir)> before;  // lays out "out" (and "target")
    bool record;                                      // --record, else --screenshot
    int exitCode;
    const char* error;  // a part of standard error, when refused
    std::function<void(const fs::path& dir)> after;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class WrittenFile : public testing::TestWithParam<LinkCase> {};

TEST_P(WrittenFile, NeverGoesThroughALinkOrOverAFileItMustNotReplace) {
    const TempDir dir;
    // Must come before the run, since the tests are about what already stands at the name.
    GetParam().before(dir.path());
    const std::string flags =
        "--headless --seed 1 --data-dir " + Quoted(dir.path() / "data") +
        (GetParam().record ? " --record " + Quoted(dir.path() / "out") + " --script -"
                           : " --screenshot " + Quoted(dir.path() / "out") + " --after 0.1");
    const ProgramRun run = Pyramid(dir, flags, "quit\n");
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
    // An empty text marks a case that should succeed, so there is no message to look for.
    if (*GetParam().error) {
        EXPECT_NE(run.errors.find(GetParam().error), std::string::npos) << run.errors;
    }
    // Checked for refused runs too: a right exit code is not enough if the file was changed on the
    // way.
    GetParam().after(dir.path());
}

// The two flags follow different rules. A recording takes only a free name: a link, even a
// dangling one, or an existing file ends in exit code 2. A screenshot may replace a writable file,
// also through a link, and keeps its mode, but it refuses a read-only file.
INSTANTIATE_TEST_SUITE_P(
    Game, WrittenFile,
    testing::Values(
        LinkCase{"RecordingThroughALink", [](const fs::path& d) { MakeLinkedFile(d, privateFile); },
                 true, 2, "it is a link",
                 [](const fs::path& d) {
                     EXPECT_EQ(Contents(d / "target"), "precious");
                     // The link must survive as well, so it may not be swapped for a regular file.
                     EXPECT_TRUE(fs::is_symlink(d / "out"));
                 }},
        LinkCase{"RecordingThroughADanglingLink",
                 [](const fs::path& d) { fs::create_symlink(d / "target", d / "out"); }, true, 2,
                 "it is a link", [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "target")); }},
        LinkCase{"RecordingOverAFile", [](const fs::path& d) { MakeFile(d / "out", privateFile); },
                 true, 2, "it exists: a recording never replaces a file",
                 [](const fs::path& d) { EXPECT_EQ(Contents(d / "out"), "precious"); }},
        LinkCase{"RecordingToANewName", [](const fs::path&) {}, true, 0, "",
                 [](const fs::path& d) {
                     // The ten characters {"replay": open the recording's first line.
                     EXPECT_EQ(Contents(d / "out").substr(0, 10), "{\"replay\":");
                 }},
        LinkCase{"ScreenshotOverAPrivateFile",
                 [](const fs::path& d) { MakeFile(d / "out", privateFile); }, false, 0, "",
                 [](const fs::path& d) {
                     EXPECT_TRUE(IsPng(d / "out"));
                     // The new picture must stay as private as the old file was, not take the
                     // default mode of a newly created file.
                     EXPECT_EQ(Mode(d / "out"), privateFile);
                 }},
        LinkCase{"ScreenshotThroughALinkToAPrivateFile",
                 [](const fs::path& d) { MakeLinkedFile(d, privateFile); }, false, 0, "",
                 [](const fs::path& d) {
                     // The picture goes into the target and the link stays a link; renaming a
                     // finished file over out would replace the link itself.
                     EXPECT_TRUE(fs::is_symlink(d / "out"));
                     EXPECT_TRUE(IsPng(d / "target"));
                     EXPECT_EQ(Mode(d / "target"), privateFile);
                 }},
        LinkCase{"ScreenshotOverAReadOnlyFile",
                 [](const fs::path& d) { MakeFile(d / "out", readOnlyFile); }, false, 2,
                 "read-only",
                 [](const fs::path& d) {
                     EXPECT_EQ(Contents(d / "out"), "precious");
                     // The mode is compared too, so making the file writable for a moment and
                     // leaving it so would be noticed.
                     EXPECT_EQ(Mode(d / "out"), readOnlyFile);
                 }},
        LinkCase{"ScreenshotThroughALinkToAReadOnlyFile",
                 [](const fs::path& d) { MakeLinkedFile(d, readOnlyFile); }, false, 2, "read-only",
                 [](const fs::path& d) { EXPECT_EQ(Contents(d / "target"), "precious"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
