#include "app/ManualPage.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "app/WindowRun.h"

namespace {

// CLI11 files the flags it makes itself (--help, --version) and those given no group under this.
constexpr std::string_view mainGroup = "Options";

// What the game is and how it is played, before the flags.
constexpr std::string_view description = R"(.SH DESCRIPTION
A pyramid of numbered cubes, laid out as Pascal's triangle, stands seven rows high. Press play:
a launcher throws a volley of balls at the apex, open cubes send ball pairs down left and right,
balls wear down the cubes' power and open them, and balls that leave the bottom row become coins.
Spend the coins on upgrades, open locked rows, spin the bonus wheel for gift boxes and climb the
leaderboard.
.PP
Without flags the game opens a portrait window; the mouse is the single finger. With
.B \-\-headless
it runs without a window in fixed steps of 1/60 s, for a script of the test driver, a bot's
autoplay or a screenshot.
)";

std::string AfterTable() {
    return std::string(R"(.SH FILES
.TP
.I $XDG_DATA_HOME/pyramid/
The player's data folder (when XDG_DATA_HOME is unset:
.IR ~/.local/share/pyramid/ ),
or the folder given with
.BR \-\-data\-dir .
It holds the saved game
.RI ( prefs.sqlite ),
the analytics log
.RI ( analytics.jsonl ),
the lock that keeps a second game off the same folder
.RI ( pyramid.lock )
and, when the player puts one there, the remote values
.RI ( remote_config.json ).
Removing the game leaves this folder alone.
.TP
.I /usr/share/fonts/truetype/dejavu/
The DejaVu Sans fonts every label is drawn in.
.SH EXIT STATUS
.TP
.B 0
The game, script, autoplay or screenshot ran to its end.
.TP
.B 1
A screenshot or replay file could not be written, or a bot or script found the game not answering.
.TP
.B 2
A flag or a file named by one cannot be used; nothing saved was touched.
.TP
.B )") + std::to_string(noDisplayExitCode) +
           R"(
There is no display to open a window on.
.TP
.B 4
Another game is using the data folder.
)";
}

// A flag's name, every dash a minus so that it can be copied from the page and typed.
std::string Flag(std::string_view name) {
    std::string out = "\\fB";
    for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out + "\\fR";
}
std::string Italic(std::string_view text) { return "\\fI" + ManualPage::Escaped(text) + "\\fR"; }

// "-h, --help" or "--script FILE" as the tag of the flag's paragraph.
std::string FlagTag(const CLI::Option& option) {
    std::string tag;
    for (const std::string& name : option.get_snames())
        tag += (tag.empty() ? "" : ", ") + Flag("-" + name);
    for (const std::string& name : option.get_lnames())
        tag += (tag.empty() ? "" : ", ") + Flag("--" + name);
    if (option.get_type_size() != 0 && !option.get_type_name().empty()) {
        tag += " " + Italic(option.get_type_name());
        if (option.get_expected_max() > 1) tag += " ...";
    }
    return tag;
}

// The flags of a set in the order the table lists them, so the page reads the same every build.
std::string FlagList(const CLI::App& app, const std::set<CLI::Option*>& flags) {
    std::string list;
    for (const CLI::Option* option : app.get_options())
        if (flags.count(const_cast<CLI::Option*>(option)))
            list += (list.empty() ? "" : ", ") + Flag(option->get_name());
    return list;
}

std::string FlagParagraph(const CLI::App& app, const CLI::Option& option) {
    std::string text = ".TP\n" + FlagTag(option) + "\n";
    std::string said = ManualPage::Escaped(option.get_description());
    if (!said.empty() && said.back() != '.') said += '.';
    text += said + "\n";
    if (!option.get_needs().empty()) text += "Needs " + FlagList(app, option.get_needs()) + ".\n";
    if (!option.get_excludes().empty())
        text += "Not with " + FlagList(app, option.get_excludes()) + ".\n";
    return text;
}

std::string GroupFlags(const CLI::App& app, const std::string& group) {
    std::string text;
    for (const CLI::Option* option : app.get_options())
        if (option->get_group() == group && option->nonpositional())
            text += FlagParagraph(app, *option);
    return text;
}

}  // namespace

std::string ManualPage::Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool lineStart = out.empty() || out.back() == '\n';
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        // A dash that starts a word is a flag's, typed as a minus; one inside a word stays a
        // hyphen.
        const bool inWord = !out.empty() && std::isalnum(static_cast<unsigned char>(out.back()));
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && !inWord)
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string ManualPage::Roff(const CLI::App& app, const Program& program) {
    std::string name(program.name), upper(program.name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string page =
        ".\\\" Made from the game's command line at build time: edit the flags, not "
        "this page.\n";
    page += ".TH " + upper + " 6 " + std::string(program.releaseDate) + " \"" + name + " " +
            std::string(program.version) + "\" \"Games\"\n";
    page += ".SH NAME\n" + name + " \\- " + Escaped(program.summary) + "\n";
    page += ".SH SYNOPSIS\n.B " + name + "\n.RI [ OPTIONS ]\n";
    page += description;
    page += ".SH OPTIONS\n" + GroupFlags(app, std::string(mainGroup));
    // A flag of the empty group is hidden from --help: it is for the game's own processes.
    for (const std::string& group : app.get_groups()) {
        if (group.empty() || group == mainGroup) continue;
        page += ".SS \"" + Escaped(group) + "\"\n" + GroupFlags(app, group);
    }
    return page + AfterTable();
}
