#include "platform/os/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Reads until the child closes both pipes, then waits for it.
ChildProcess::Exit RunToTheEnd(ChildProcess& child) {
    while (child.Read()) ChildProcess::WaitForAny({&child}, 1000);
    return child.Wait();
}

struct ChildCase {
    const char* name;
    std::vector<std::string> arguments;  // run with /bin/sh as the program unless it names one
    std::string output;
    std::string errorEnd;  // how standard error ends
    ChildProcess::Exit exit;
};

void PrintTo(const ChildCase& c, std::ostream* out) { *out << c.name; }

class ChildProcessRuns : public testing::TestWithParam<ChildCase> {};

TEST_P(ChildProcessRuns, GiveBackTheirOutputAndHowTheyEnded) {
    const ChildCase& c = GetParam();
    std::string error;
    const std::unique_ptr<ChildProcess> child = ChildProcess::Start("/bin/sh", c.arguments, error);
    ASSERT_NE(child, nullptr) << error;
    const ChildProcess::Exit exit = RunToTheEnd(*child);
    EXPECT_EQ(child->Output(), c.output);
    const std::string& tail = child->ErrorTail();
    EXPECT_LE(tail.size(), ChildProcess::maxErrorBytes);
    EXPECT_GE(tail.size(), c.errorEnd.size());
    EXPECT_EQ(tail.substr(tail.size() - std::min(tail.size(), c.errorEnd.size())), c.errorEnd);
    EXPECT_EQ(exit.code, c.exit.code);
    EXPECT_EQ(exit.signal, c.exit.signal);
    EXPECT_EQ(exit.Succeeded(), c.exit.code == 0 && c.exit.signal == 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, ChildProcessRuns,
    testing::Values(
        ChildCase{"BothStreamsAndAnExitCode",
                  {"sh", "-c", "echo out; echo err >&2; exit 3"},
                  "out\n",
                  "err\n",
                  {3, 0}},
        // An argument reaches the child as one word, never read as shell syntax.
        ChildCase{"ArgumentsStayWhole",
                  {"sh", "-c", "printf '%s|' \"$@\"", "sh", "a b", "$HOME; echo hi", "*"},
                  "a b|$HOME; echo hi|*|",
                  "",
                  {0, 0}},
        ChildCase{
            "KilledBySignal", {"sh", "-c", "echo before; kill -9 $$"}, "before\n", "", {-1, 9}},
        // Its last lines say why a child failed; the front of a long error is dropped.
        ChildCase{"LongErrorKeepsItsEnd",
                  {"sh", "-c", "head -c 100000 /dev/zero | tr '\\0' x >&2; echo why >&2; exit 1"},
                  "",
                  "xxxxwhy\n",
                  {1, 0}},
        ChildCase{"MuchOutputIsKeptWhole",
                  {"sh", "-c", "head -c 300000 /dev/zero | tr '\\0' y"},
                  std::string(300000, 'y'),
                  "",
                  {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChildProcess, AProgramThatCannotRunIsNamed) {
    std::string error;
    EXPECT_EQ(ChildProcess::Start("/no/such/program", {"program"}, error), nullptr);
    EXPECT_NE(error.find("/no/such/program"), std::string::npos) << error;
}

// A run that stops early leaves no worker behind.
TEST(ChildProcess, AChildStillRunningIsKilledWhenItsObjectGoes) {
    std::string error;
    std::unique_ptr<ChildProcess> child = ChildProcess::Start("/bin/sleep", {"sleep", "60"}, error);
    ASSERT_NE(child, nullptr) << error;
    const pid_t pid = child->Pid();
    child.reset();
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}
}  // namespace
