/*
 * Turns replay lines into checked structures and back, as one JSON object per line. Reading goes
 * through ReadLine and ParseLine to HeaderFrom for the first line and InputFrom for the rest;
 * these throw Bad with a bare message, and ReplayFile::Read or ReplayInputs::Next catches it and
 * throws Damaged with the line number in front. ReplayInputs keeps the state that spans lines: the
 * line number, the previous input and whether the last line was cut. HeaderLine and InputLine
 * write the same keys that the readers accept, so a new field must be added on both sides,
 * CheckKeys lists included.
 */
#include "app/replay/ReplayFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <istream>
#include <set>
#include <string_view>

#include "app/host/AdvertAnswer.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/files/BoundedText.h"
#include "platform/files/OutsideJson.h"
#include "platform/files/OutsideText.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Far off any screen, yet small enough that the camera's and the layout's arithmetic on a pointer
// position stays finite (as the driver's pointer command allows).
constexpr double maxPointerPixels = 100000;
// ScreenSize's message spells this number out, as Pixel's does for maxPointerPixels, so a change
// here must be made there too.
constexpr int maxScreenPixels = 16384;

// The remote values sit two levels down in the header: they may nest as deep as a remote file.
constexpr int maxNesting = RemoteConfig::maxNesting + 2;

// What is wrong with a line, without its number, because the helpers don't know it. It must not
// leave Read or Next, which turn it into Damaged.
struct Bad {
    std::string message;
};

// Every way the parse is expected to fail becomes a Bad, and a line that parses to something else
// than an object is refused here, so the readers below can look up keys without checking the type
// again.
Json ParseLine(const std::string& text) {
    try {
        Json line = OutsideJson::Parse(text, maxNesting);
        if (!line.is_object()) throw Bad{OutsideText::Describe(line) + ", not a JSON object"};
        return line;
    } catch (const OutsideJson::NestedTooDeep& error) {
        throw Bad{error.what()};
    } catch (const Json::parse_error& error) {
        throw Bad{"not JSON (at byte " + std::to_string(error.byte) + ")"};
    } catch (const Json::out_of_range&) {
        // The parser refuses a number beyond a double's range (1e400) with this one instead.
        throw Bad{"a number too large to read"};
    }
}

// The next line without its newline; nothing at the end of the file.
std::optional<std::string> ReadLine(std::istream& in, bool* cut = nullptr) {
    try {
        return BoundedText::ReadLine(in, ReplayFile::maxLineBytes, cut);
    } catch (const BoundedText::TooLong& error) {
        throw Bad{error.what()};
    } catch (const BoundedText::Unreadable&) {
        throw Bad{"cannot be read"};
    }
}

// Looks the key up with find because operator[] on a const object has undefined behaviour for a
// missing key. The reference points into the object and lives no longer than it does.
const Json& Field(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Bad{fmt::format("no \"{}\"", key)};
    return *found;
}

[[noreturn]] void MustBe(const char* key, const char* what, const Json& value) {
    throw Bad{fmt::format("\"{}\" must be {}, not {}", key, what, OutsideText::Describe(value))};
}

// Takes only numbers the parser stored as integers: 3 passes, while 3.0 and "3" are refused with
// what as the description. Both bounds are inclusive, and max must not be negative, as it is
// compared as unsigned.
std::int64_t WholeNumber(const Json& object, const char* key, std::int64_t min, std::int64_t max,
                         const char* what) {
    const Json& value = Field(object, key);
    // The parser stores a number without a minus sign as unsigned. It is compared with max before
    // the cast: 18446744073709551615 would otherwise turn into -1 and be judged as a negative
    // number.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t(max) &&
        std::int64_t(value.get<std::uint64_t>()) >= min)
        return value.get<std::int64_t>();
    // Negative numbers come here. is_number_integer is true for unsigned values too, so those are
    // left out, having been judged above.
    if (value.is_number_integer() && !value.is_number_unsigned() &&
        value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max)
        return value.get<std::int64_t>();
    // MustBe never returns, which is why no return follows it.
    MustBe(key, what, value);
}

std::string Text(const Json& object, const char* key) {
    const Json& value = Field(object, key);
    if (!value.is_string()) MustBe(key, "a string", value);
    return value.get<std::string>();
}

glm::vec2 Pixel(const Json& object, const char* key) {
    const Json& value = Field(object, key);
    const auto inRange = [](const Json& n) {
        return n.is_number() && std::isfinite(n.get<double>()) &&
               std::abs(n.get<double>()) <= maxPointerPixels;
    };
    // The size is checked before the elements are touched, since indexing past the end of a const
    // array is undefined. inRange likewise checks the type before it reads the number, as get
    // throws on another type.
    if (!value.is_array() || value.size() != 2 || !inRange(value[0]) || !inRange(value[1]))
        MustBe(key, "[x, y] with each within 100000 pixels", value);
    return {value[0].get<float>(), value[1].get<float>()};
}

glm::ivec2 ScreenSize(const Json& object, const char* key) {
    const Json& value = Field(object, key);
    const auto inRange = [](const Json& n) {
        // A number too big for int64 wraps to a negative one here and fails the lower bound:
        // 18446744073709551615 reads as -1.
        return n.is_number_integer() && n.get<std::int64_t>() >= 1 &&
               n.get<std::int64_t>() <= maxScreenPixels;
    };
    if (!value.is_array() || value.size() != 2 || !inRange(value[0]) || !inRange(value[1]))
        MustBe(key, "[width, height] in whole pixels from 1 to 16384", value);
    return {value[0].get<int>(), value[1].get<int>()};
}

// A preference as the driver's `prefs` shows it: {"type": NAME, "value": VALUE}.
PrefValue PreferenceValue(const std::string& type, const Json& value) {
    const auto isInt = [](const Json& v) {
        return v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    };
    if (type == "int" && isInt(value)) return value.get<int>();
    // A whole number is accepted as well, so 3 reads as 3.0. The limit keeps a double such as
    // 1e300, which no float can hold, from being converted.
    if (type == "float" && value.is_number() && std::isfinite(value.get<double>()) &&
        std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
        return value.get<float>();
    if (type == "string" && value.is_string()) return value.get<std::string>();
    // An empty array passes all_of and gives an empty list, here and for bools.
    if (type == "ints" && value.is_array() && std::all_of(value.begin(), value.end(), isInt))
        return value.get<std::vector<int>>();
    if (type == "bools" && value.is_array() &&
        std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_boolean(); }))
        return value.get<std::vector<bool>>();
    static const std::set<std::string, std::less<>> types{"int", "float", "string", "ints",
                                                          "bools"};
    if (!types.contains(type))
        throw Bad{"a preference type must be int, float, string, ints or bools, not " +
                  OutsideText::Quoted(type)};
    throw Bad{"a preference of type " + type + " cannot hold " + OutsideText::Describe(value)};
}

PrefEntry Preference(const std::string& key, const Json& entry) {
    // Exactly two fields, and both names are looked up below, so a third or misspelt one cannot
    // slip through.
    if (!entry.is_object() || entry.size() != 2)
        throw Bad{"the preference " + OutsideText::Quoted(key) +
                  " must be {\"type\": ..., \"value\": ...}"};
    const std::string type = Text(entry, "type");
    PrefValue value = PreferenceValue(type, Field(entry, "value"));
    // The type is taken from the alternative the variant holds, so PrefType's values must stay in
    // the same order as PrefValue's alternatives.
    const auto kind = static_cast<PrefType>(value.index());
    return {key, kind, std::move(value)};
}

Json PreferenceJson(const PrefEntry& entry) {
    return std::visit([](const auto& v) { return Json(v); }, entry.value);
}

// Refuses a field the reader would otherwise ignore, so that a misspelt or added key is reported
// instead of changing the replay unnoticed.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            throw Bad{"an unknown field " + OutsideText::Quoted(key)};
}

ReplayHeader HeaderFrom(const Json& line, const std::string& thisVersion) {
    ReplayHeader header;
    // contains comes first because line is const and operator[] needs the key to be there.
    if (!line.contains("replay") || line["replay"] != ReplayFile::formatVersion)
        throw Bad{"not the header of a replay file"};
    header.version = Text(line, "version");
    // Must stay ahead of CheckKeys and the field checks: another version may have other fields,
    // and its file should be reported as OtherVersion, not as damaged. This is no Bad, so it
    // passes through Read's handler as it is.
    if (header.version != thisVersion) throw ReplayFile::OtherVersion(header.version);
    CheckKeys(line,
              {"replay", "version", "seed", "screen", "window", "remote", "settings", "prefs"});
    const Json& seed = Field(line, "seed");
    // The seed may use all 64 bits, more than WholeNumber's signed bounds can express, so it is
    // checked on its own.
    if (!seed.is_number_unsigned()) MustBe("seed", "a whole number from 0", seed);
    header.seed = seed.get<std::uint64_t>();
    header.screen = ScreenSize(line, "screen");
    if (line.contains("window")) {
        if (!line["window"].is_boolean()) MustBe("window", "true or false", line["window"]);
        header.window = line["window"].get<bool>();
    }
    header.remote = Field(line, "remote");
    if (!header.remote.is_object()) MustBe("remote", "an object", header.remote);
    if (header.remote.size() > RemoteConfig::maxKeys)
        throw Bad{fmt::format("more than {} remote values", RemoteConfig::maxKeys)};
    // Settings reports its own error type; as a Bad it gets the line number like the rest.
    try {
        header.settings = Settings::FromJson(Field(line, "settings"), "the settings");
    } catch (const Settings::Error& error) {
        throw Bad{error.what()};
    }
    const Json& prefs = Field(line, "prefs");
    if (!prefs.is_object()) MustBe("prefs", "an object", prefs);
    if (prefs.size() > ReplayFile::maxPrefs)
        throw Bad{fmt::format("more than {} preferences", ReplayFile::maxPrefs)};
    // Json keeps its keys sorted, so the preferences come out in key order, whatever their order
    // in the file.
    for (const auto& [key, entry] : prefs.items()) header.prefs.push_back(Preference(key, entry));
    return header;
}

// The one key besides "step" that names what the line is.
std::string KindKey(const Json& line) {
    // With two kinds in one line the earlier in this list wins, and CheckKeys then refuses the
    // other: {"step":5,"down":[1,2],"up":[1,2]} is read as "down" and fails on "up".
    for (const char* key : {"down", "up", "move", "press", "pause", "screen", "pref", "ad", "end"})
        if (line.contains(key)) return key;
    throw Bad{"no input named (down, up, move, press, pause, screen, pref, ad or end)"};
}

// Checks one line by itself. How it fits with the line before, in step order and after an end, is
// for ReplayInputs::Next to check.
ReplayInput InputFrom(const Json& line) {
    ReplayInput input;
    input.step = WholeNumber(line, "step", 0, ReplayFile::maxStep,
                             "a whole number of steps from 0 to 2147483647");
    const std::string kind = KindKey(line);
    if (kind == "down" || kind == "up" || kind == "move") {
        CheckKeys(line, {"step", kind});
        input.kind = kind == "down" ? ReplayInput::Kind::PointerDown
                     : kind == "up" ? ReplayInput::Kind::PointerUp
                                    : ReplayInput::Kind::PointerMove;
        input.position = Pixel(line, kind.c_str());
    } else if (kind == "press") {
        CheckKeys(line, {"step", "press", "button"});
        input.kind = ReplayInput::Kind::Press;
        input.operation = Text(line, "press");
        input.path = Text(line, "button");
    } else if (kind == "pause") {
        CheckKeys(line, {"step", "pause"});
        const Json& paused = line["pause"];
        if (!paused.is_boolean()) MustBe("pause", "true or false", paused);
        input.kind = paused.get<bool>() ? ReplayInput::Kind::Pause : ReplayInput::Kind::Resume;
    } else if (kind == "screen") {
        CheckKeys(line, {"step", "screen"});
        input.kind = ReplayInput::Kind::Screen;
        input.screen = ScreenSize(line, "screen");
    } else if (kind == "pref") {
        CheckKeys(line, {"step", "pref", "type", "value"});
        input.kind = ReplayInput::Kind::Preference;
        // An input line has type and value beside the key, not nested as in the header. They are
        // packed into the header's form so that one function checks both.
        input.preference = Preference(
            Text(line, "pref"), {{"type", Field(line, "type")}, {"value", Field(line, "value")}});
    } else if (kind == "ad") {
        CheckKeys(line, {"step", "ad"});
        input.kind = ReplayInput::Kind::Advert;
        input.operation = Text(line, "ad");
        // Parsed only to check it. The text itself is kept, and ReplayPlayer parses it again when
        // it gives the answer.
        if (!AdvertAnswer::Parse(input.operation))
            throw Bad{fmt::format("\"ad\" must be {}, not {}", AdvertAnswer::words,
                                  OutsideText::Quoted(input.operation))};
    } else {
        CheckKeys(line, {"step", "end"});
        // Compared with the boolean, so 1, "true" and false are all refused.
        if (line["end"] != true) MustBe("end", "true", line["end"]);
        input.kind = ReplayInput::Kind::End;
    }
    return input;
}

const char* PointerKey(ReplayInput::Kind kind) {
    switch (kind) {
        case ReplayInput::Kind::PointerDown:
            return "down";
        case ReplayInput::Kind::PointerUp:
            return "up";
        default:
            return "move";
    }
}

}  // namespace

// The ordered type keeps the fields as listed here, with format and version first for a reader's
// eye. Two preferences with the same key would leave one entry, holding the later value.
std::string ReplayFile::HeaderLine(const ReplayHeader& header) {
    OrderedJson prefs = OrderedJson::object();
    for (const PrefEntry& entry : header.prefs)
        prefs[entry.key] = {{"type", PreferenceStore::TypeName(entry.type)},
                            {"value", PreferenceJson(entry)}};
    const OrderedJson line = {{"replay", formatVersion},
                              {"version", header.version},
                              {"seed", header.seed},
                              {"screen", {header.screen.x, header.screen.y}},
                              {"window", header.window},
                              {"remote", header.remote},
                              {"settings", header.settings.ToJson()},
                              {"prefs", std::move(prefs)}};
    // An indent of -1 puts everything on one line, which the format depends on. With replace,
    // bytes that are not UTF-8 become the replacement character; the default handler would throw
    // and lose the whole line. The newline is left to the caller.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The counterpart of InputFrom: each kind writes exactly the keys that InputFrom's CheckKeys
// allows for it.
std::string ReplayFile::InputLine(const ReplayInput& input) {
    using Kind = ReplayInput::Kind;
    OrderedJson line = {{"step", input.step}};
    switch (input.kind) {
        case Kind::PointerDown:
        case Kind::PointerUp:
        case Kind::PointerMove:
            // A float is written as the double it equals, so it reads back to the same float: 0.1f
            // goes out as 0.10000000149011612.
            line[PointerKey(input.kind)] = {input.position.x, input.position.y};
            break;
        case Kind::Press:
            line["press"] = input.operation;
            line["button"] = input.path;
            break;
        case Kind::Pause:
        case Kind::Resume:
            line["pause"] = input.kind == Kind::Pause;
            break;
        case Kind::Screen:
            line["screen"] = {input.screen.x, input.screen.y};
            break;
        case Kind::Preference:
            line["pref"] = input.preference.key;
            line["type"] = PreferenceStore::TypeName(input.preference.type);
            line["value"] = PreferenceJson(input.preference);
            break;
        case Kind::Advert:
            line["ad"] = input.operation;
            break;
        case Kind::End:
            line["end"] = true;
            break;
    }
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ReplayFile ReplayFile::Read(std::istream& in, const std::string& thisVersion) {
    ReplayFile file;
    try {
        // No cut flag is asked for, so a header that was cut short is damaged like any other bad
        // line: without it there is nothing to replay.
        const std::optional<std::string> first = ReadLine(in);
        if (!first) throw Bad{"missing: the file is empty"};
        file.header = HeaderFrom(ParseLine(*first), thisVersion);
    } catch (const Bad& bad) {
        throw Damaged("line 1: " + bad.message);
    }
    // Taken before the loop below moves the stream on, so that a second pass can start from here.
    file.inputsStart = in.tellg();
    ReplayInputs inputs(in);
    // Next throws on the first bad line, so reaching the end means all were checked. The end line
    // counts as an input: the example in ReplayFile.h gives an inputCount of 5 and a lastStep of
    // 905. With no inputs both stay 0.
    for (std::optional<ReplayInput> input; (input = inputs.Next()); ++file.inputCount)
        file.lastStep = input->step;
    // Read after the loop, since Next learns of a cut line only when it gets there.
    file.cutLine = inputs.cutLine();
    return file;
}

ReplayInputs::ReplayInputs(std::istream& in) : in(in) {}

std::optional<ReplayInput> ReplayInputs::Next() {
    try {
        bool lastLineCut = false;
        ++number;
        const std::optional<std::string> text = ReadLine(in, &lastLineCut);
        if (!text) {
            // There was no such line, so the count goes back and further calls at the end don't
            // move it.
            --number;
            return std::nullopt;
        }
        Json line;
        try {
            line = ParseLine(*text);
        } catch (const Bad&) {
            // Only a last line that is not a JSON object is forgiven. If it lost just its newline
            // it still parses, and is checked and returned like the others; one that ends at
            // {"step":42,"up":[27 sets cut and ends the inputs.
            if (!lastLineCut) throw;
            cut = number;
            return std::nullopt;
        }
        ReplayInput input = InputFrom(line);
        // Equal steps are allowed, as several inputs can arrive between two steps. ReplayPlayer
        // relies on the order: it holds back at the first input that is not due yet.
        if (previous && input.step < previous->step)
            throw Bad{fmt::format("step {} after step {}: steps never go back", input.step,
                                  previous->step)};
        if (previous && previous->kind == ReplayInput::Kind::End)
            throw Bad{"an input after the end of the session"};
        previous = input;
        return input;
    } catch (const Bad& bad) {
        throw ReplayFile::Damaged(fmt::format("line {}: {}", number, bad.message));
    }
}
