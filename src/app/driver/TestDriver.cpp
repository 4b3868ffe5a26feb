/*
 * Reads a script line by line, runs each command against the game and writes its JSON reply. Run
 * reads a line and passes it to Handle, which splits off the command name, looks it up in the
 * command table and turns whatever standard exception the handler throws into an error reply.
 * Commands that simulate time start the game first and then step it frame by frame. The tables of
 * commands, conditions and state fields are filled by the constructor and by other drivers, and
 * must be complete before the lines that use them arrive.
 */
#include "app/driver/TestDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "app/host/Game.h"
#include "platform/files/BoundedText.h"

namespace {

constexpr double defaultWithin = 60;

// Splits at whitespace alone: quotes have no meaning here, so a value with spaces has to be taken
// from the raw rest of the line.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

namespace {

// Three checks are needed: stof throws on text that is no number or out of range, it stops quietly
// at the x in 1.5x, which the used count catches, and it accepts nan and inf, which isfinite
// refuses.
std::optional<float> FiniteFloat(std::string_view text) {
    try {
        std::size_t used = 0;
        const float value = std::stof(std::string(text), &used);
        if (used == text.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {}
    return std::nullopt;
}

// " from MIN to MAX" when the range is narrower than the type's.
template <class T>
std::string RangeText(T min, T max) {
    if (min == std::numeric_limits<T>::lowest() && max == std::numeric_limits<T>::max()) return "";
    return fmt::format(" from {} to {}", min, max);
}

}  // namespace

int TestDriver::ParseInt(std::string_view text, std::string_view what, int min, int max) {
    int value = 0;
    // from_chars takes no leading space or plus sign and reports overflow as an error. Comparing
    // the end pointer refuses trailing text such as 12a.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= min && value <= max)
        return value;
    throw Error(
        fmt::format("{} must be a whole number{}, not \"{}\"", what, RangeText(min, max), text));
}

float TestDriver::ParseFloat(std::string_view text, std::string_view what, float min, float max) {
    const std::optional<float> value = FiniteFloat(text);
    if (value && *value >= min && *value <= max) return *value;
    throw Error(
        fmt::format("{} must be a finite number{}, not \"{}\"", what, RangeText(min, max), text));
}

namespace {

bool ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw TestDriver::Error("\"" + std::string(text) + "\" is not a bool (true, false, 1 or 0)");
}

// Splits at commas and trims each entry. For "1, 2" the first comma is at 1, then the search finds
// none and takes the end, 4, so start becomes 5 and the loop ends. Blank text gives an empty list,
// but a trailing comma leaves an empty entry, which ParseInt and ParseBool refuse.
template <class T, class Parse>
std::vector<T> ParseList(std::string_view text, Parse parse) {
    std::vector<T> values;
    if (Trim(text).empty()) return values;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        values.push_back(parse(Trim(text.substr(start, comma - start))));
        start = comma + 1;
    }
    return values;
}

// Each value is parsed in full before its setter is called, so a refused value, even one bad entry
// in a list, leaves the store as it was.
void WritePreference(PreferenceStore& prefs, const std::string& key, std::string_view type,
                     std::string_view value) {
    if (type == "int") return prefs.SetInt(key, TestDriver::ParseInt(value, "an int preference"));
    if (type == "float")
        return prefs.SetFloat(key, TestDriver::ParseFloat(value, "a float preference"));
    if (type == "string") return prefs.SetString(key, std::string(value));
    if (type == "bool") return prefs.SetBool(key, ParseBool(value));
    if (type == "ints")
        return prefs.SetIntArray(key, ParseList<int>(value, [](std::string_view v) {
                                     return TestDriver::ParseInt(v, "each entry");
                                 }));
    if (type == "bools") return prefs.SetBoolArray(key, ParseList<bool>(value, ParseBool));
    throw TestDriver::Error("unknown preference type \"" + std::string(type) +
                            "\" (int, float, string, bool, ints or bools)");
}

// The rest of the line after `count` words, as typed.
std::string RestAfterWords(std::string_view text, int count) {
    // Walks over the words instead of joining them again, so spaces inside the value survive: with
    // a count of 1, "KEY a  b" gives "a  b". A line that ends with the counted words gives an
    // empty string.
    std::size_t position = 0;
    for (int i = 0; i < count; ++i) {
        position = text.find_first_not_of(" \t", position);
        if (position == std::string_view::npos) return {};
        position = text.find_first_of(" \t", position);
        if (position == std::string_view::npos) return {};
    }
    return std::string(Trim(text.substr(position)));
}

}  // namespace

TestDriver::TestDriver(Game& game) : game(game) { AddCoreCommands(); }

// Adding a name a second time replaces the earlier command.
void TestDriver::AddCommand(std::string name, std::string usage, Command command) {
    commands[std::move(name)] = {std::move(usage), std::move(command)};
}

void TestDriver::AddCondition(std::string name, Condition condition) {
    conditions[std::move(name)] = std::move(condition);
}

// Fields run in the order they were added, and the ordered JSON keeps their keys in that order.
void TestDriver::AddStateField(StateField field) { stateFields.push_back(std::move(field)); }

// The small amount taken off also absorbs float rounding: 0.1 s read as a float gives about
// 6.00000009 steps, which would otherwise be rounded up to 7. A real fraction still counts as a
// frame, so 0.51 s is 30.6 steps and gives 31.
int TestDriver::FramesIn(double seconds) {
    // A hair below a whole frame count still means that count: 0.5 s is 30 frames, not 31.
    return static_cast<int>(std::ceil(seconds / Game::fixedStep - 1e-6));
}

double TestDriver::ParseSeconds(std::string_view text) {
    return ParseFloat(text, "SECONDS", 0, static_cast<float>(maxSeconds));
}

void TestDriver::EnsureStarted() { game.Start(); }

// Starting the game runs a frame of its own that is not counted here, so 3 frames on a fresh game
// step it four times, and 0 frames still start it.
void TestDriver::RunFrames(int frames) {
    EnsureStarted();
    for (int i = 0; i < frames; ++i) game.Step();
}

// The handlers capture this, so the driver must stay at one address for as long as they can be
// called.
void TestDriver::AddCoreCommands() {
    AddCommand("remote", "remote KEY VALUE", [this](const Arguments& a) -> Reply {
        if (a.words.size() < 2) throw Error("usage: remote KEY VALUE");
        if (game.started())
            throw Error("remote values are read once at start: set them before the first frame");
        const std::string value = RestAfterWords(a.rest, 1);
        nlohmann::json parsed;
        // Text that parses as JSON keeps its type, so 3 is stored as a number and true as a bool.
        // Excessive nesting is an error and does not fall back to a string.
        try {
            parsed = RemoteConfig::ParseJson(value);
        } catch (const RemoteConfig::NestedTooDeep& e) {
            throw Error("the value of " + a.words[0] + " is " + e.what());
        } catch (const nlohmann::json::exception&) {
            parsed = value;  // plain words are strings
        }
        game.remoteConfig.Set(a.words[0], std::move(parsed));
        return {{"ok", true}};
    });
    AddCommand("set-pref", "set-pref KEY int|float|string|bool|ints|bools VALUE",
               [this](const Arguments& a) -> Reply {
                   // Two words are enough, as a string may be empty and a list may have no
                   // entries.
                   if (a.words.size() < 2)
                       throw Error("usage: set-pref KEY int|float|string|bool|ints|bools VALUE");
                   WritePreference(game.prefs, a.words[0], a.words[1], RestAfterWords(a.rest, 2));
                   if (preferenceWritten) preferenceWritten(a.words[0]);
                   if (!game.prefs.Save()) throw Error("the preference store could not be saved");
                   return {{"ok", true}};
               });
    AddCommand("start", "start", [this](const Arguments&) -> Reply {
        // Read before the start, since afterwards it would be true in either case.
        const bool already = game.started();
        EnsureStarted();
        return {{"ok", true}, {"alreadyStarted", already}};
    });
    AddCommand("advance", "advance SECONDS", [this](const Arguments& a) -> Reply {
        if (a.words.size() != 1) throw Error("usage: advance SECONDS");
        const int frames = FramesIn(ParseSeconds(a.words[0]));
        RunFrames(frames);
        return {{"ok", true}, {"frames", frames}};
    });
    AddCommand("frames", "frames N", [this](const Arguments& a) -> Reply {
        if (a.words.size() != 1) throw Error("usage: frames N");
        // The upper limit is the frame count of the longest time that advance accepts, so neither
        // command can simulate more than the other.
        const int frames = ParseInt(a.words[0], "N", 0, FramesIn(maxSeconds));
        RunFrames(frames);
        return {{"ok", true}, {"frames", frames}};
    });
    AddCommand("until", "until CONDITION [within SECONDS]",
               [this](const Arguments& a) { return Until(a); });
    // This and the two commands after it only read, and do not start the game.
    AddCommand("state", "state", [this](const Arguments&) { return State(); });
    AddCommand("prefs", "prefs", [this](const Arguments&) -> Reply {
        return {{"ok", true}, {"prefs", game.prefs.ToJson()}};
    });
    AddCommand("events", "events", [this](const Arguments&) -> Reply {
        return {{"ok", true}, {"events", game.analytics.Events()}};
    });
    AddCommand("quit", "quit", [this](const Arguments&) -> Reply {
        // Run looks at the flag before reading the next line, so the reply to quit is still
        // written.
        quit = true;
        return {{"ok", true}};
    });

    AddCondition("scene", [this](std::string_view name) -> std::function<bool()> {
        if (name.empty()) throw Error("usage: until scene NAME [within SECONDS]");
        // A misspelt scene fails at once here, where otherwise the wait would run to its time
        // limit.
        if (!game.world.scenes.BuildIndexOf(name))
            throw Error("scene \"" + std::string(name) + "\" is not in the build");
        return [this, wanted = std::string(name)] {
            return game.world.scenes.activeScene().name == wanted;
        };
    });
}

TestDriver::Reply TestDriver::Until(const Arguments& a) {
    std::string_view text = a.rest;
    double within = defaultWithin;
    // The last " within " is the one that counts, and 8 is its length with both spaces. From
    // "scene Hub within 5" the condition text is "scene Hub" and the limit 5 seconds.
    if (const auto at = text.rfind(" within "); at != std::string_view::npos) {
        within = ParseSeconds(Trim(text.substr(at + 8)));
        text = text.substr(0, at);
    }
    const auto words = SplitWords(text);
    if (words.empty()) throw Error("usage: until CONDITION [within SECONDS]");
    const auto found = conditions.find(words[0]);
    if (found == conditions.end()) {
        std::string known;
        for (const auto& [name, _] : conditions) known += (known.empty() ? "" : ", ") + name;
        throw Error("unknown condition \"" + words[0] + "\" (known: " + known + ")");
    }
    // The rest was trimmed by Handle, so the text begins with the first word and cutting off its
    // length leaves the arguments. The condition may throw here, before the game is started.
    const std::function<bool()> holds = found->second(Trim(text.substr(words[0].size())));

    EnsureStarted();
    const int limit = FramesIn(within);
    // The test is asked before each step, so a condition that already holds answers with 0 frames,
    // and a limit of 0 seconds still asks once. A limit of n frames allows n steps and n + 1
    // questions.
    for (int frames = 0;; ++frames) {
        if (holds()) return {{"ok", true}, {"frames", frames}};
        if (frames >= limit)
            throw Error(fmt::format("\"{}\" did not hold within {:g} s", Trim(text), within));
        game.Step();
    }
}

TestDriver::Reply TestDriver::State() {
    const World& world = game.world;
    Reply state = {{"ok", true},
                   {"scene", world.scenes.activeScene().name},
                   {"frame", world.time.frameCount()},
                   {"time", world.time.timeAsDouble()},
                   {"unscaledTime", world.time.unscaledTimeAsDouble()},
                   {"timeScale", world.time.timeScale}};
    // The fields run after the core values are set, so one that reuses a key such as scene would
    // overwrite it.
    for (const auto& field : stateFields) field(state);
    return state;
}

std::optional<TestDriver::Reply> TestDriver::Handle(std::string_view line) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') return std::nullopt;
    const std::size_t space = text.find_first_of(" \t");
    const std::string_view name = text.substr(0, space);
    const auto found = commands.find(name);
    if (found == commands.end()) {
        std::string known;
        for (const auto& [command, _] : commands) known += (known.empty() ? "" : ", ") + command;
        return Reply{
            {"ok", false},
            {"error", "unknown command \"" + std::string(name) + "\" (known: " + known + ")"}};
    }
    Arguments arguments;
    arguments.rest = space == std::string_view::npos ? "" : std::string(Trim(text.substr(space)));
    arguments.words = SplitWords(arguments.rest);
    try {
        // Error has to be caught before std::exception, its base class; the other way round, usage
        // errors would also get the "failed:" prefix.
        return found->second.run(arguments);
    } catch (const Error& e) {
        return Reply{{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        return Reply{{"ok", false}, {"error", std::string(name) + " failed: " + e.what()}};
    }
}

int TestDriver::Run(std::istream& in, std::ostream& out) {
    // Blank lines and comments are counted too, so the number in the error matches the line's
    // place in the input.
    for (int number = 1; !quit; ++number) {
        std::optional<std::string> line;
        try {
            line = BoundedText::ReadLine(in, maxLineBytes);
        } catch (const BoundedText::TooLong& error) {
            WriteReply({{"ok", false},
                        {"error", fmt::format("line {} is {}: the script stops here", number,
                                              error.what())}},
                       out);
            return 2;
        }
        if (!line) break;
        if (auto reply = Handle(*line)) WriteReply(*reply, out);
    }
    return 0;
}

void TestDriver::WriteReply(const Reply& reply, std::ostream& out) {
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The
    // indent of -1 keeps the reply on one line, as newlines within strings are escaped.
    out << reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
}
