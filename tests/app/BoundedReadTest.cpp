// Every file and line the game reads from outside has a bound: a file linked to /dev/zero or a
// line that never ends is a clear error in a moment, never all the memory there is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the game is started on it.
    std::ofstream(file, std::ios::binary) << text;
}

const std::string header = R"({"replay":1,"version":")" + std::string(PYRAMID_VERSION) +
                           R"(","seed":7,"screen":[540,960],"remote":{},"settings":{},"prefs":{}})";

struct BoundCase {
    const char* name;
    std::function<void(const fs::path& input)> make;
    // Must end with the option that takes the input file, since the path is appended last.
    std::string flags;  // the input's name follows; DATA stands for a data folder of the test's
    int exitCode;
    const char* said;  // a part of standard output or standard error
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class OutsideInput : public testing::TestWithParam<BoundCase> {};

TEST_P(OutsideInput, PastItsBoundIsRefusedInOneLine) {
    const TempDir dir;
    const fs::path input = dir.path() / "input";
    GetParam().make(input);
    std::string flags = GetParam().flags;
    // Only the first DATA is replaced; the replay cases have none and keep their flags as they
    // are.
    if (const std::size_t data = flags.find("DATA"); data != std::string::npos)
        flags.replace(data, 4, Quoted(dir.path() / "data"));
    const ProgramRun run = Pyramid(dir, flags + " " + Quoted(input));
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
    // Both streams are searched as one text, so a case need not say which of them carries its
    // message.
    std::string said = run.errors;
    for (const std::string& line : run.lines) said += line + "\n";
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
}

// /dev/zero reports no size and never yields a newline, so only a count kept while reading can
// stop those cases.
INSTANTIATE_TEST_SUITE_P(
    Game, OutsideInput,
    testing::Values(
        BoundCase{"ScriptLineThatNeverEnds",
                  [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                  "--headless --data-dir DATA --script", 2,
                  R"({"ok":false,"error":"line 1 is longer than 1 MB: the script stops here"})"},
        BoundCase{"ScriptLineTooLong",
                  [](const fs::path& f) {
                      WriteText(f, "state\n" + std::string((1 << 20) + 1, 'x') + "\nquit\n");
                  },
                  "--headless --data-dir DATA --script", 2, "line 2 is longer than 1 MB"},
        BoundCase{"ReplayLineThatNeverEnds",
                  [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "--replay", 2,
                  "is damaged: line 1: longer than 16 MB"},
        BoundCase{"ReplayInputLineTooLong",
                  [](const fs::path& f) {
                      WriteText(f, header + "\n" + std::string((16 << 20) + 1, ' ') + "\n");
                  },
                  "--replay", 2, "is damaged: line 2: longer than 16 MB"},
        BoundCase{"RemoteConfigLargerThanAnyConfiguration",
                  [](const fs::path& f) {
                      // Well-formed JSON of 1,048,576 characters of padding plus 10 around it, so
                      // size is the only ground for refusal; the run still exits with 0.
                      WriteText(f, "{\"pad\":\"" + std::string(1 << 20, 'x') + "\"}");
                  },
                  "--headless --data-dir DATA --script - --remote-config", 0,
                  "is larger than 1 MB"},
        BoundCase{"SettingsThatNeverEnd",
                  [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                  "--headless --data-dir DATA --script - --settings", 2, "is larger than 1 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
