/*
 * Turns the words of the command line into a filled Options, or into a text and an exit code when
 * the program should stop at once. CLI11 first matches the flags and stores most values as raw
 * text; ReadFlags then converts them, checks the combinations and looks at the files they name.
 * When a tuning flag is given, TuneCommandLine reads the line instead of ReadFlags. A problem
 * found after matching travels as a thrown BadCommandLine up to ParseCommandLine, which makes one
 * line of it with exit code 2. The manual page comes from the same parser, built but never run.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "app/ManualPage.h"
#include "app/driver/TestDriver.h"
#include "app/replay/ReplayFile.h"
#include "app/tune/run/TuneCommandLine.h"
#include "platform/core/FloatChars.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/LineFile.h"
#include "platform/files/OutsideText.h"

// An empty variable counts as unset, so XDG_DATA_HOME="" falls through to HOME. With only
// HOME=/home/me the answer is /home/me/.local/share/pyramid; with neither it is pyramid-data under
// the current folder. The path is only composed here, nothing is created.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pyramid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pyramid";
    return std::filesystem::current_path() / "pyramid-data";
}

namespace {

// Why the command line cannot run. A misused flag points at --help; a file that cannot be used
// says only what is wrong with it.
struct BadCommandLine {
    std::string message;
    // True by default, so a throw with only a message gets the hint; the checks on files pass
    // false.
    bool pointAtHelp = true;
};

std::string MustBe(std::string_view flag, std::string_view what, std::string_view given) {
    return std::string(flag) + " must be " + std::string(what) + ", not " +
           OutsideText::Quoted(given);
}

// The whole text as a number of type T, or nothing: no sign a T cannot have, no spaces, no
// trailing letters, nothing out of T's range.
template <typename T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = FloatChars::FromChars(text.data(), end, value);
    // A number followed by other text can still be read up to that text, so "12x" is refused only
    // because reading stopped before the end.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The upper bound is the largest 64-bit unsigned value, so the type itself sets the range and no
// comparison is needed after parsing.
std::uint64_t SeedFlag(const std::string& text) {
    if (auto seed = WholeNumber<std::uint64_t>(text)) return *seed;
    throw BadCommandLine{MustBe("--seed", "a whole number from 0 to 18446744073709551615", text)};
}

// Shared by --until-step and --at-step, with the flag's name passed in for the message. The test
// uses ReplayFile::maxStep while the message spells its bound out as text, so a change to one has
// to be carried to the other.
std::int64_t StepFlag(std::string_view flag, const std::string& text) {
    if (auto step = WholeNumber<std::int64_t>(text);
        step && *step >= 1 && *step <= ReplayFile::maxStep)
        return *step;
    throw BadCommandLine{MustBe(flag, "a whole number of steps from 1 to 2147483647", text)};
}

int TurnsFlag(const std::string& text) {
    if (auto turns = WholeNumber<int>(text); turns && *turns >= 1) return *turns;
    throw BadCommandLine{
        MustBe("--autoplay", "a whole number of turns from 1 to 2147483647", text)};
}

// The refusal lists the names from AutoplayStyle::All(), so the message follows that list without
// an edit here.
AutoplayStyle StyleFlag(const std::string& text) {
    if (std::optional<AutoplayStyle> style = AutoplayStyle::Parse(text)) return *style;
    std::string names;
    for (const AutoplayStyle& style : AutoplayStyle::All())
        names += (names.empty() ? "" : ", ") + style.Name();
    throw BadCommandLine{MustBe("--style", "one of " + names, text)};
}

// Seconds of play are capped as the driver caps one command: a typo must not mean a run of years,
// and a finite, bounded double converts to a frame count without overflow.
double SecondsFlag(std::string_view flag, const std::string& text, bool zeroAllowed) {
    const std::optional<double> seconds = WholeNumber<double>(text);
    // Words such as "inf" and "nan" can parse as a double, hence the finite test. Zero is let
    // through for --after, where it means the first moment of play, and refused for --quit-after.
    if (seconds && std::isfinite(*seconds) && *seconds <= TestDriver::maxSeconds &&
        (zeroAllowed ? *seconds >= 0 : *seconds > 0))
        return *seconds;
    const std::string range = std::string(zeroAllowed ? "from 0" : "above 0") + " up to " +
                              std::to_string(static_cast<int>(TestDriver::maxSeconds));
    throw BadCommandLine{MustBe(flag, "a number of seconds " + range, text)};
}

// Four whole numbers of pixels that make a rectangle of its own on the screen the flag speaks of.
glm::ivec4 SafeAreaFlag(const std::string& text) {
    const std::string_view flag = "--safe-area";
    glm::ivec4 area{};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma and the fourth takes the rest of the text. In
        // "0,40,540,880" the commas are at 1, 4 and 8, so the last piece starts at 9 and is "880".
        // A fifth number would leave "880,5" as the last piece, which is not a whole number and is
        // refused. A missing comma gives npos and is turned into no value before substr is
        // reached.
        const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        const std::optional<int> value = comma == std::string::npos
                                             ? std::nullopt
                                             : WholeNumber<int>(text.substr(start, comma - start));
        if (!value || *value < 0)
            throw BadCommandLine{
                MustBe(flag, "X,Y,W,H: four whole numbers of pixels separated by commas", text)};
        area[i] = *value;
        start = comma + 1;
    }
    const glm::ivec2 screen = Options::safeAreaScreen;
    // In the vector x and y are the corner, z is the width and w the height.
    if (area.z < 1 || area.w < 1)
        throw BadCommandLine{MustBe(flag, "at least 1 pixel wide and 1 pixel high", text)};
    // On a screen 540 wide, X = 500 leaves 40, so W = 100 is refused and W = 40 just fits. X and Y
    // are already known to be 0 or more, so the subtraction stays in range, where X + W could pass
    // the largest int.
    if (area.z > screen.x - area.x || area.w > screen.y - area.y)  // no sum to overflow
        throw BadCommandLine{MustBe(flag,
                                    "inside the " + std::to_string(screen.x) + " x " +
                                        std::to_string(screen.y) + " screen (X + W up to " +
                                        std::to_string(screen.x) + ", Y + H up to " +
                                        std::to_string(screen.y) + ")",
                                    text)};
    return area;
}

// A path flag that was given must name something: an empty name would quietly mean the default.
std::optional<std::filesystem::path> PathFlag(const CLI::Option* option, const std::string& text) {
    // The count tells an absent flag from one given as "", since the text is empty in both cases.
    if (option->count() == 0) return std::nullopt;
    if (text.empty()) throw BadCommandLine{option->get_name() + " needs a name, not \"\""};
    return std::filesystem::path(text);
}

// Anything we may read that is not a folder: a file, a pipe, /dev/stdin. Only checked here, not
// opened: opening a pipe would wait for its writer.
void CheckReadable(std::string_view what, const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form does not throw: a name that does not exist gives false here and goes on
    // to access, whose errno supplies the reason shown.
    if (std::filesystem::is_directory(file, error))
        throw BadCommandLine{
            "cannot read " + std::string(what) + " " + file.string() + ": it is a folder", false};
    if (::access(file.c_str(), R_OK) != 0)
        throw BadCommandLine{
            "cannot read " + std::string(what) + " " + file.string() + ": " + std::strerror(errno),
            false};
}

void CheckScript(const std::filesystem::path& script) {
    // A lone "-" stands for stdin, so there is no file to look at.
    if (script != "-") CheckReadable("script", script);
}

// A file the run will write: a regular file or a new name in a folder that exists.
void CheckWritable(std::string_view what, const std::filesystem::path& file) {
    // Reached while the flags are being read, so a bad target ends the launch rather than spoiling
    // a finished run.
    if (FileWriteResult check = AtomicFile::CheckTarget(file); !check)
        throw BadCommandLine{
            "cannot write the " + std::string(what) + " " + file.string() + ": " + check.error,
            false};
}

// A recording never replaces a file nor writes through a link: a typo must not cost a file.
void CheckNewRecording(const std::filesystem::path& file) {
    if (FileWriteResult check = LineFile::CheckNew(file); !check)
        throw BadCommandLine{"cannot write the replay " + file.string() + ": " + check.error,
                             false};
}

// Without the flag the settings are the defaults of Settings. A file that Settings::Load refuses
// becomes a BadCommandLine with the loader's own message and no pointer to --help.
Settings SettingsFlag(const std::optional<std::filesystem::path>& file) {
    if (!file) return Settings{};
    try {
        return Settings::Load(*file);
    } catch (const Settings::Error& error) {
        throw BadCommandLine{error.what(), false};
    }
}

// Callers add " (see --help)" and the final newline themselves, so line breaks inside become
// spaces and those at the end go: "a\nb\n" becomes "a b".
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The raw values of every flag, as typed; read into Options once CLI11 has matched them.
struct RawFlags {
    // Kept as text so that the functions above do the converting and word the refusals. CLI11
    // writes into these strings during the parse, so they must stay where they are until it is
    // over.
    std::string script, autoplay, style, seed, dataDir, remoteConfig, settings, screenshot, after,
        quitAfter, record, replay, untilStep, atStep, safeArea, renderer;
    // Owned by the CLI::App and not set until AddFlags has run; nothing may read them before that.
    CLI::Option *scriptOption, *autoplayOption, *styleOption, *seedOption, *dataDirOption,
        *remoteConfigOption, *settingsOption, *screenshotOption, *afterOption, *quitAfterOption,
        *recordOption, *replayOption, *untilStepOption, *atStepOption, *safeAreaOption,
        *rendererOption;
};

// An option can name only options already added in needs and excludes, which fixes the order here:
// --headless comes first, and --replay, which shuts out most of the others, near the end.
// --headless and --fullscreen write straight into Options because they have no value to convert.
void AddFlags(CLI::App& app, Options& options, RawFlags& raw) {
    CLI::Option* headless =
        app.add_flag("--headless", options.headless, "No window; fixed 1/60 s steps");
    // Needs --headless or --replay: checked once the flags are read.
    raw.scriptOption = app.add_option("--script", raw.script,
                                      "Run the test-driver protocol from FILE, or - for stdin");
    raw.autoplayOption =
        app.add_option("--autoplay", raw.autoplay, "A bot plays TURNS turns and prints a summary")
            ->needs(headless)
            ->excludes(raw.scriptOption);
    raw.styleOption = app.add_option("--style", raw.style,
                                     "How the bot spends: cheapest-first (the default), "
                                     "save-for-ball-count or locks-first, each +adverts or not")
                          ->needs(raw.autoplayOption);
    raw.seedOption = app.add_option("--seed", raw.seed, "Seed of the random generator (0 or more)");
    raw.dataDirOption = app.add_option("--data-dir", raw.dataDir,
                                       "Folder of the saved game (default: the user data folder)");
    raw.remoteConfigOption = app.add_option(
        "--remote-config", raw.remoteConfig,
        "JSON file of remote tuning values (default: remote_config.json in the data folder)");
    raw.settingsOption = app.add_option("--settings", raw.settings, "JSON file of build settings");
    raw.screenshotOption =
        app.add_option("--screenshot", raw.screenshot,
                       "Write a PNG of the frame at --after seconds (headless), at --at-step (a "
                       "window) or where a --replay stops")
            ->excludes(raw.scriptOption)
            ->excludes(raw.autoplayOption);
    raw.afterOption =
        app.add_option("--after", raw.after, "Seconds of play before the screenshot (default 0)")
            ->needs(raw.screenshotOption);
    // The counterpart of --after: this one picks a frame in a window, --after picks one in a
    // headless run, so the two exclude each other.
    raw.atStepOption = app.add_option("--at-step", raw.atStep,
                                      "Window: the step whose frame the screenshot is (1 or more)")
                           ->needs(raw.screenshotOption)
                           ->excludes(headless)
                           ->excludes(raw.afterOption);
    CLI::Option* fullscreen =
        app.add_flag("--fullscreen", options.fullscreen, "Start the window full screen")
            ->excludes(headless);
    raw.quitAfterOption =
        app.add_option("--quit-after", raw.quitAfter,
                       "Close the window after SECONDS and log the frames per second it held")
            ->excludes(headless);
    // The check leaves only three possible words, so ReadFlags can copy the text into the settings
    // without parsing it.
    raw.rendererOption =
        app.add_option("--renderer", raw.renderer,
                       "Who draws the window: auto (a hardware GPU where there is one, the "
                       "default), software or gpu; overrides the renderer setting")
            ->check(CLI::IsMember({"auto", "software", "gpu"}));
    raw.recordOption = app.add_option("--record", raw.record,
                                      "Write the session (window or headless) as a replay file");
    // The list covers the flags that would set up a different run and those that steer a window.
    // --script and --screenshot stay allowed, while --safe-area and --renderer are refused later
    // in ReadFlags with reasons of their own.
    raw.replayOption =
        app.add_option("--replay", raw.replay,
                       "Play a replay file headless in a fresh data folder and print the final "
                       "state and prefs (or hand over to --script)")
            ->excludes(raw.autoplayOption)
            ->excludes(raw.recordOption)
            ->excludes(raw.seedOption)
            ->excludes(raw.dataDirOption)
            ->excludes(raw.remoteConfigOption)
            ->excludes(raw.settingsOption)
            ->excludes(raw.afterOption)
            ->excludes(raw.atStepOption)
            ->excludes(fullscreen)
            ->excludes(raw.quitAfterOption);
    raw.untilStepOption =
        app.add_option("--until-step", raw.untilStep, "Replay: stop right after step N (1 or more)")
            ->needs(raw.replayOption);
    raw.safeAreaOption = app.add_option(
        "--safe-area", raw.safeArea,
        "Try a phone's safe area: X,Y,W,H in pixels of the 540 x 960 screen (default: all of it)");
}

// What each flag's value is, as --help and the manual page show it.
void NameValues(const RawFlags& raw) {
    // Needs the pointers that AddFlags sets, so it runs after it. --renderer has no entry, as its
    // accepted words come from its check.
    const std::pair<CLI::Option*, const char*> values[] = {
        {raw.scriptOption, "FILE"},       {raw.autoplayOption, "TURNS"},
        {raw.styleOption, "STYLE"},       {raw.seedOption, "N"},
        {raw.dataDirOption, "DIR"},       {raw.remoteConfigOption, "FILE"},
        {raw.settingsOption, "FILE"},     {raw.screenshotOption, "FILE"},
        {raw.afterOption, "SECONDS"},     {raw.atStepOption, "N"},
        {raw.quitAfterOption, "SECONDS"}, {raw.recordOption, "FILE"},
        {raw.replayOption, "FILE"},       {raw.untilStepOption, "N"},
        {raw.safeAreaOption, "X,Y,W,H"}};
    for (const auto& [option, value] : values) option->type_name(value);
}

// Works in three stages: convert each value, test the combinations CLI11 was not told about, then
// look at the named files. A wrong combination is therefore reported before a file is examined,
// and the first problem found ends the reading.
void ReadFlags(const RawFlags& raw, Options& options) {
    options.script = PathFlag(raw.scriptOption, raw.script);
    // The count guards the conversion: an absent flag leaves the default in Options, while one
    // given as "" reaches the parser and is refused.
    if (raw.autoplayOption->count() > 0) options.autoplayTurns = TurnsFlag(raw.autoplay);
    if (raw.styleOption->count() > 0) options.autoplayStyle = StyleFlag(raw.style);
    if (raw.seedOption->count() > 0) options.seed = SeedFlag(raw.seed);
    const auto dataDir = PathFlag(raw.dataDirOption, raw.dataDir);
    options.dataDir = dataDir ? *dataDir : DefaultDataDir();
    options.remoteConfig = PathFlag(raw.remoteConfigOption, raw.remoteConfig);
    options.screenshot = PathFlag(raw.screenshotOption, raw.screenshot);
    if (raw.afterOption->count() > 0)
        options.screenshotAfter = SecondsFlag("--after", raw.after, true);
    if (raw.quitAfterOption->count() > 0)
        options.quitAfter = SecondsFlag("--quit-after", raw.quitAfter, false);
    options.record = PathFlag(raw.recordOption, raw.record);
    options.replay = PathFlag(raw.replayOption, raw.replay);
    if (raw.untilStepOption->count() > 0)
        options.untilStep = StepFlag("--until-step", raw.untilStep);
    if (raw.atStepOption->count() > 0) options.screenshotAtStep = StepFlag("--at-step", raw.atStep);
    if (raw.safeAreaOption->count() > 0) options.safeArea = SafeAreaFlag(raw.safeArea);

    if (options.script && !options.headless && !options.replay)
        throw BadCommandLine{"--script requires --headless or --replay"};
    // Has to come before the tests below that ask for headless: it makes --replay with --renderer
    // an error, and lets --replay with --screenshot pass without --at-step.
    if (options.replay) options.headless = true;  // a replay is played headless, always
    // A headless run needs something to play: --headless with only --record is refused, because
    // recording does not say what happens in the session.
    if (options.headless && !options.script && !options.screenshot && !options.autoplayTurns &&
        !options.replay)
        throw BadCommandLine{"--headless needs --script, --screenshot, --autoplay or --replay"};
    if (raw.rendererOption->count() > 0 && options.headless)
        throw BadCommandLine{"--renderer is for the window: headless runs draw in software"};
    if (raw.afterOption->count() > 0 && !options.headless)
        throw BadCommandLine{"--after is for headless runs; a window takes --at-step N"};
    if (options.screenshot && !options.headless && !options.screenshotAtStep)
        throw BadCommandLine{"--screenshot in a window needs --at-step N (headless: --after)"};
    // A replay file keeps the screen's size, not its safe area: the layout would differ.
    if (options.safeArea && (options.replay || options.record))
        throw BadCommandLine{
            "--safe-area cannot be recorded or replayed: a replay lays the "
            "screens out over the whole screen"};
    if (options.script) CheckScript(*options.script);
    if (options.screenshot) CheckWritable("screenshot", *options.screenshot);
    if (options.record) CheckNewRecording(*options.record);
    if (options.replay) CheckReadable("replay", *options.replay);
    options.settings = SettingsFlag(PathFlag(raw.settingsOption, raw.settings));
    // Must follow the line that loads the settings, which would otherwise overwrite the flag's
    // choice.
    if (raw.rendererOption->count() > 0) options.settings.renderer = raw.renderer;
}

// Changes the tuning flags' own error type into BadCommandLine, so that ParseCommandLine has one
// kind of refusal to report.
TuneOptions ReadTuneFlags(const TuneCommandLine& flags, const CLI::App& app) {
    try {
        return flags.Read(app);
    } catch (const TuneCommandLine::Error& bad) {
        throw BadCommandLine{bad.message, bad.pointAtHelp};
    }
}

// What the game is, in a line: after the name in --help and in the manual page's NAME.
constexpr std::string_view summary =
    "a one-finger arcade game of numbered cubes and cascading balls";

// Returns the app so that it can be called inside a member initialiser, which puts the game's
// flags in place before TuneCommandLine receives the app.
CLI::App& WithGameFlags(CLI::App& app, Options& options, RawFlags& raw) {
    app.set_version_flag("--version", std::string("pyramid ") + PYRAMID_VERSION);
    // Words CLI11 does not know are collected so that the error can quote them short.
    app.allow_extras();
    AddFlags(app, options, raw);
    NameValues(raw);
    return app;
}

// The whole command line's parser with the storage it writes into: the game's flags, then the
// tuning flags. --help, the manual page and the parse itself all read this one table.
struct CommandLineParser {
    // Members are initialised in the order written, and the last one uses the three before it, so
    // the order must stay. The app also holds references to options and raw, so a parser is used
    // where it was built and not copied.
    Options options;
    RawFlags raw;
    CLI::App app{"Pyramid: " + std::string(summary) + ".", "pyramid"};
    TuneCommandLine tuneFlags{WithGameFlags(app, options, raw)};
};

}  // namespace

std::variant<Options, CommandLineExit> ParseCommandLine(int argc, const char* const* argv) {
    CommandLineParser parser;
    CLI::App& app = parser.app;
    Options& options = parser.options;
    try {
        app.parse(argc, argv);
        if (!app.remaining().empty())
            throw BadCommandLine{"unknown argument " +
                                 OutsideText::Quoted(app.remaining().front())};
        // With a tuning flag ReadFlags is skipped, so its checks do not run and the fields it
        // fills, the data folder among them, keep their defaults.
        if (parser.tuneFlags.Given())
            options.tune = ReadTuneFlags(parser.tuneFlags, app);
        else
            ReadFlags(parser.raw, options);
    } catch (const CLI::CallForHelp&) {
        // Help and version requests are kinds of ParseError in CLI11, so their handlers must stand
        // before the general one, or asking for help would end with exit code 2.
        return CommandLineExit{app.help(), 0};
    } catch (const CLI::CallForVersion&) {
        return CommandLineExit{std::string("pyramid ") + PYRAMID_VERSION + "\n", 0};
    } catch (const CLI::ParseError& e) {
        return CommandLineExit{"pyramid: " + OneLine(e.what()) + " (see --help)\n", 2};
    } catch (const BadCommandLine& bad) {
        return CommandLineExit{
            "pyramid: " + OneLine(bad.message) + (bad.pointAtHelp ? " (see --help)" : "") + "\n",
            2};
    }
    // The name is a reference into the local parser, so this copies the result out before the
    // parser is destroyed.
    return options;
}

// Builds the parser only for its table of flags and parses nothing, so a flag added in AddFlags
// reaches the manual page without a change here.
std::string CommandLineManual() {
    CommandLineParser parser;
    return ManualPage::Roff(parser.app,
                            {"pyramid", summary, PYRAMID_VERSION, PYRAMID_RELEASE_DATE});
}
