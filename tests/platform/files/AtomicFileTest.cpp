/*
 * Checks that a file write either replaces the whole target or changes nothing. Each test builds a
 * temporary folder, calls AtomicFile::Write, then compares the bytes of the files and usually the
 * folder's list of names, so a leftover temporary file shows up as an extra name. Targets that
 * must be refused run through one parameterized test, while success, a failure partway, a symbolic
 * link and a folder without write permission have tests of their own.
 */
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

// Reads in binary so that no byte is translated. A file that can't be opened reads as an empty
// string, which differs from both contents used here.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted because a directory iterator gives entries in no specified order, and the lists are
// compared element by element. Subfolders are named but not entered.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A view and not a copy: the string has to outlive the span.
std::span<const std::byte> AsBytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

const std::string oldContent = "the picture before";
// 65536 bytes, far longer than the old content, so a mixture of the two can't pass for either.
const std::string newContent(64 * 1024, 'n');

struct RefusedCase {
    const char* name;
    // A function, since the temporary folder's path is known only once the test runs.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> target;
    const char* error;  // a part of the reason given
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class AtomicFileRefuses : public testing::TestWithParam<RefusedCase> {};

// Whatever the reason, nothing is left in the folder but what was there.
TEST_P(AtomicFileRefuses, AndLeavesTheFolderAsItWas) {
    TempDir dir;
    // The unnamed stream closes at the end of the statement, so the content is in the file before
    // the write under test begins.
    std::ofstream(dir.path() / "old.png", std::ios::binary) << oldContent;
    const std::filesystem::path target = GetParam().target(dir.path());
    const std::vector<std::string> before = Names(dir.path());

    const FileWriteResult result = AtomicFile::Write(target, AsBytes(newContent));

    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
    EXPECT_EQ(Names(dir.path()), before);
    EXPECT_EQ(Bytes(dir.path() / "old.png"), oldContent);
}

INSTANTIATE_TEST_SUITE_P(
    BadTargets, AtomicFileRefuses,
    testing::Values(
        RefusedCase{"Device", [](const auto&) { return std::filesystem::path("/dev/full"); },
                    "not a regular file"},
        RefusedCase{"Folder", [](const auto& folder) { return folder; }, "not a regular file"},
        RefusedCase{"MissingFolder", [](const auto& folder) { return folder / "no" / "x.png"; },
                    "no folder"},
        // The C library would stop at the NUL and write "old.png" instead.
        RefusedCase{"NulByte",
                    [](const auto& folder) {
                        // The explicit length of 5 keeps the leading NUL; built from the bare
                        // literal, the string would end there and be empty.
                        return std::filesystem::path((folder / "old.png").string() +
                                                     std::string("\0.new", 5));
                    },
                    "NUL"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, WritesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const auto target = dir.path() / "shot.png";
    ASSERT_TRUE(AtomicFile::Write(target, AsBytes(newContent)));
    EXPECT_EQ(Bytes(target), newContent);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"shot.png"});

    // The second round starts from a file that already exists, where the first had none.
    std::ofstream(target, std::ios::binary | std::ios::trunc) << oldContent;
    ASSERT_TRUE(AtomicFile::Write(target, AsBytes(newContent)));
    EXPECT_EQ(Bytes(target), newContent);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"shot.png"});
}

// As on a full disk: the write fails partway, and the old file stays whole.
TEST(AtomicFile, AWriteThatFailsPartwayKeepsTheOldFile) {
    TempDir dir;
    const auto target = dir.path() / "shot.png";
    std::ofstream(target, std::ios::binary) << oldContent;
    // Declared outside the block so that it outlives the limit, which is in force only during the
    // write: 32768 bytes against the 65536 to be written.
    FileWriteResult result;
    {
        FileSizeLimit limit(newContent.size() / 2);
        result = AtomicFile::Write(target, AsBytes(newContent));
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("write"), std::string::npos) << result.error;
    EXPECT_EQ(Bytes(target), oldContent);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"shot.png"});
}

// A link is kept and the file it points at is replaced.
TEST(AtomicFile, WritesThroughALink) {
    TempDir dir;
    std::ofstream(dir.path() / "real.png", std::ios::binary) << oldContent;
    std::filesystem::create_symlink(dir.path() / "real.png", dir.path() / "link.png");
    ASSERT_TRUE(AtomicFile::Write(dir.path() / "link.png", AsBytes(newContent)));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.png"));
    EXPECT_EQ(Bytes(dir.path() / "real.png"), newContent);
}

TEST(AtomicFile, AFolderWeMayNotWriteToIsRefused) {
    // Permission bits don't hold root back, so the refusal couldn't be seen.
    if (geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
    TempDir dir;
    const auto folder = dir.path() / "read-only";
    std::filesystem::create_directory(folder);
    // Without the write bit the folder can still be entered and listed, but no file can be created
    // in it.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const FileWriteResult result = AtomicFile::Write(folder / "x.png", AsBytes(newContent));
    // Restored before the checks, so that even after a failed expectation whatever is in the
    // folder can be deleted.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_FALSE(result);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
