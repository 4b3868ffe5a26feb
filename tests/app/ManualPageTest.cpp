#include "app/ManualPage.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "app/CommandLine.h"

namespace {

TEST(ManualPage, EscapesWhatRoffWouldReadAsMarkup) {
    struct Case {
        const char* text;
        const char* roff;
    };
    for (const Case& c : {
             Case{"--data-dir DIR", "\\-\\-data-dir DIR"},  // a flag is typed with minus signs
             Case{"one-finger", "one-finger"},              // a hyphen inside a word stays one
             Case{"or - for stdin", "or \\- for stdin"},
             Case{"C:\\saves", "C:\\esaves"},
             Case{".hidden", "\\&.hidden"},  // a leading dot would be a request
             Case{"first\n'quoted", "first\n\\&'quoted"},
             Case{"1.5 s", "1.5 s"},
         })
        EXPECT_EQ(ManualPage::Escaped(c.text), c.roff) << c.text;
}

std::set<std::string> LongFlags(const std::string& text, const std::regex& pattern) {
    std::set<std::string> flags;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        flags.insert((*it)[1]);
    return flags;
}

// The page and --help come from one table: a flag added to the parser shows in both.
TEST(ManualPage, ListsEveryFlagThatHelpShowsAndNoOther) {
    const char* argv[] = {"pyramid", "--help"};
    const auto parsed = ParseCommandLine(2, argv);
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed));
    const std::string help = std::get<CommandLineExit>(parsed).message;
    const std::string page = CommandLineManual();

    const std::set<std::string> inHelp =
        LongFlags(help, std::regex(R"(^  (?:-h,)?--([a-z-]+))", std::regex::multiline));
    // Each flag's own paragraph starts with its bold name.
    std::string unescaped = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const std::set<std::string> inPage = LongFlags(
        unescaped, std::regex(R"(^\.TP\n(?:\\fB-h\\fR, )?\\fB--([a-z-]+))", std::regex::multiline));
    EXPECT_GT(inHelp.size(), 20u);
    EXPECT_EQ(inPage, inHelp);
    EXPECT_EQ(inPage.count("tune-worker"), 0u);  // hidden from --help: for the game's own workers
}

TEST(ManualPage, SaysWhatEachFlagTakesNeedsAndExcludes) {
    const std::string page = CommandLineManual();
    EXPECT_NE(page.find(".TH PYRAMID 6 " PYRAMID_RELEASE_DATE " \"pyramid " PYRAMID_VERSION "\""),
              std::string::npos);
    EXPECT_NE(page.find("\\fB\\-\\-autoplay\\fR \\fITURNS\\fR\n"), std::string::npos);
    EXPECT_NE(page.find("Needs \\fB\\-\\-headless\\fR."), std::string::npos);
    EXPECT_NE(page.find("\\fB\\-\\-tune\\-merge\\fR \\fIDIR\\fR ..."), std::string::npos);
    EXPECT_NE(page.find(".SS \"Tuning"), std::string::npos);
}

}  // namespace
