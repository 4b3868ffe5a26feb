/*
 * Checks the replay format in both directions: headers and inputs turned to text must read back
 * equal, and text that breaks the format must be refused with a usable message. Reading takes two
 * passes over one stream: ReplayFile::Read checks the whole text and notes where the inputs start,
 * then ReplayInputs hands them out one at a time from there. A last line cut short is tolerated
 * and reported, while other broken lines throw Damaged and a header of another version throws
 * OtherVersion.
 */
#include "app/replay/ReplayFile.h"
#include "platform/analytics/RemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A small valid header that the tests build on. It has no line break, so that a test can cut it
// short, or drop its closing brace and add a field. Its version must equal the one passed to Read
// below, or each text made from it would be refused as another version's.
const std::string header =
    R"({"replay":1,"version":"9.9","seed":7,"screen":[540,960],"remote":{},"settings":{},"prefs":{}})";

ReplayFile ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReplayFile::Read(in, "9.9");
}

// Every input of a checked file, read as a replay reads them.
std::vector<ReplayInput> InputsOf(const std::string& text) {
    std::istringstream in(text);
    // The checking pass comes first and throws on damage, so the loop below runs only over text
    // that Read has accepted.
    const ReplayFile file = ReplayFile::Read(in, "9.9");
    // Read may have run to the end of the stream and left its fail bit set, and a seek on a failed
    // stream does nothing. Without the clear, no input would be read back.
    in.clear();
    in.seekg(file.inputsStart);
    ReplayInputs inputs(in);
    std::vector<ReplayInput> read;
    while (std::optional<ReplayInput> input = inputs.Next()) read.push_back(*input);
    return read;
}

ReplayInput Input(std::int64_t step, ReplayInput::Kind kind) {
    ReplayInput input;
    input.step = step;
    input.kind = kind;
    return input;
}

// One input of each kind goes through text and back. Their steps run 3, 3, 3, 4, 4, 4, 9, 9, 10,
// 12: steps may repeat or jump ahead, but must not go back.
TEST(ReplayFile, EveryLineReadsBackAsItWasWritten) {
    ReplayHeader written;
    written.version = "9.9";
    // The largest 64-bit unsigned value. It would not survive a detour through a signed integer or
    // a double.
    written.seed = 18446744073709551615u;
    written.screen = {1080, 1920};
    written.window = true;
    written.remote = {{"BallSpeed", 2.5}, {"Deep", {{"a", {1, 2, {3}}}}}};
    written.settings.adsReady = false;
    written.settings.backendUrl = "https://example.invalid:8443";
    // The smallest int, spelled as a subtraction because 2147483648 does not fit a 32-bit int and
    // its negation would have a wider type. The other entries are chosen to be awkward as well:
    // 1.1f has no exact binary form, and the line break and quotes in the name must be escaped for
    // the header to stay on one line.
    written.prefs = {{"Coins", PrefType::Int, -2147483647 - 1},
                     {"Version", PrefType::Float, 1.1f},
                     {"Name", PrefType::String, std::string("line\nbreak \"quoted\" é")},
                     {"Powers", PrefType::Ints, std::vector<int>{3, 0, -1}},
                     {"Opened", PrefType::Bools, std::vector<bool>{true, false}}};
    std::vector<ReplayInput> inputs;
    for (auto kind : {ReplayInput::Kind::PointerDown, ReplayInput::Kind::PointerUp,
                      ReplayInput::Kind::PointerMove}) {
        inputs.push_back(Input(3, kind));
        // 0.1f has no exact binary form either, and the position is compared for equality after
        // reading, so the text must carry enough digits to give back the same float.
        inputs.back().position = {270.5f, 0.1f};
    }
    inputs.push_back(Input(4, ReplayInput::Kind::Press));
    inputs.back().operation = "StartGame";
    inputs.back().path = "ButtonHandler/PlayButton";
    inputs.push_back(Input(4, ReplayInput::Kind::Pause));
    inputs.push_back(Input(4, ReplayInput::Kind::Resume));
    inputs.push_back(Input(9, ReplayInput::Kind::Screen));
    inputs.back().screen = {600, 1000};
    inputs.push_back(Input(9, ReplayInput::Kind::Preference));
    inputs.back().preference = {"Level", PrefType::Int, 4};
    inputs.push_back(Input(10, ReplayInput::Kind::Advert));
    inputs.back().operation = "skipped";
    // The end line sets lastStep: 12 is expected below, although the last input before it came at
    // step 10. It also counts as an input, which makes ten.
    inputs.push_back(Input(12, ReplayInput::Kind::End));

    std::string text = ReplayFile::HeaderLine(written) + "\n";
    for (const ReplayInput& input : inputs) text += ReplayFile::InputLine(input) + "\n";
    const ReplayFile read = ReadText(text);
    const std::vector<ReplayInput> readInputs = InputsOf(text);

    EXPECT_EQ(read.header.seed, written.seed);
    EXPECT_EQ(read.header.screen, written.screen);
    EXPECT_TRUE(read.header.window);
    EXPECT_FALSE(ReadText(header + "\n").header.window) << "a file without it was played headless";
    EXPECT_EQ(read.header.remote, written.remote);
    EXPECT_EQ(read.header.settings.ToJson(), written.settings.ToJson());
    // The store lists its keys in order, and so does the file when it is read.
    std::sort(written.prefs.begin(), written.prefs.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    EXPECT_EQ(read.header.prefs, written.prefs);
    ASSERT_EQ(readInputs.size(), inputs.size());
    EXPECT_EQ(read.inputCount, std::int64_t(inputs.size()));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Comparing the written lines covers whatever fields each kind puts in the file, without a
        // comparison per kind. The kind itself is checked separately below.
        EXPECT_EQ(ReplayFile::InputLine(readInputs[i]), ReplayFile::InputLine(inputs[i])) << i;
        EXPECT_EQ(readInputs[i].kind, inputs[i].kind) << i;
    }
    EXPECT_EQ(readInputs[0].position, inputs[0].position);
    EXPECT_EQ(read.lastStep, 12);
    // Lines are counted from 1, so 0 can stand for a file with no line cut short.
    EXPECT_EQ(read.cutLine, 0);
}

// A session that was killed has no end line: it ends with its last input, or at the start.
TEST(ReplayFile, AKilledSessionEndsAtItsLastInput) {
    EXPECT_EQ(ReadText(header + "\n").lastStep, 0);
    EXPECT_EQ(ReadText(header + "\n{\"step\":40,\"down\":[1,2]}\n").lastStep, 40);
    // The last line lacks its line break but is whole JSON, so it still counts. Only a last line
    // that cannot be read is taken as cut short.
    EXPECT_EQ(ReadText(header + "\n{\"step\":40,\"down\":[1,2]}").lastStep, 40);
}

// A session killed mid-write, or stopped by a full disk, leaves its last line cut short: every
// whole line before it plays, and the file says where it stopped.
TEST(ReplayFile, ALastLineCutShortIsLeftOutAndEverythingBeforeItPlays) {
    const std::string cut = header + "\n{\"step\":3,\"down\":[1,2]}\n{\"step\":4,\"do";
    const ReplayFile read = ReadText(cut);
    EXPECT_EQ(read.cutLine, 3);
    EXPECT_EQ(read.inputCount, 1);
    EXPECT_EQ(read.lastStep, 3);
    // The second pass must stop at the cut as well: it returns the one whole input and does not
    // throw on the rest.
    ASSERT_EQ(InputsOf(cut).size(), 1u);
    EXPECT_EQ(InputsOf(cut)[0].step, 3);
    // A line that ends in its newline was written whole: broken, it is damage.
    EXPECT_THROW(ReadText(cut + "\n"), ReplayFile::Damaged);
}

// One text that must be refused. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct DamagedCase {
    const char* name;
    std::string text;
    const char* error;  // a part of the message
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedReplay : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedReplay, IsRefusedWithTheLineAndWhatIsWrong) {
    // Only Damaged is caught. A text that is accepted reaches FAIL, and an exception of an
    // unrelated type leaves the test body, which GoogleTest reports as a failure.
    try {
        ReadText(GetParam().text);
        FAIL() << "read";
    } catch (const ReplayFile::Damaged& damaged) {
        const std::string message = damaged.what();
        EXPECT_NE(message.find(GetParam().error), std::string::npos) << message;
        // The message has to stay one short line even when the refused text is megabytes long or
        // holds line breaks and control characters.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_LT(message.size(), 200u) << message;
    }
}

// Members of a JSON object without its braces: a count of 2 gives "k0":0,"k1":0. The keys differ
// because repeated ones would fall together and the object would hold fewer than count.
std::string ManyValues(std::size_t count) {
    std::string values;
    for (std::size_t i = 0; i < count; ++i)
        values += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return values;
}

// The same numbered keys, each with a typed value as the header's "prefs" needs, so that the
// number of entries is the only thing wrong.
std::string ManyPreferences(std::size_t count) {
    std::string prefs;
    for (std::size_t i = 0; i < count; ++i)
        prefs += (i ? ",\"k" : "\"k") + std::to_string(i) + R"(":{"type":"int","value":0})";
    return prefs;
}

const std::string at3 = header + "\n{\"step\":3,\"down\":[1,2]}\n";

// Several cases sit just past a limit: maxPrefs + 1, maxKeys + 1, maxLineBytes + 1, 3000000000
// against the largest int 2147483647, and 1e400 against a double's limit of about 1.8e308. Others
// mark where tolerance for a cut ends: a header cut at 50 characters is damage, as is a broken
// line with another after it, and an overlong last line is refused although it has no line break.
// The deeply nested header also lacks "settings" and "prefs", yet the nesting is what must be
// reported.
INSTANTIATE_TEST_SUITE_P(
    ReplayFile, DamagedReplay,
    testing::Values(
        DamagedCase{"Empty", "", "line 1: missing"},
        DamagedCase{"NotJson", "PK\x03\x04 a zip file\n", "line 1: not JSON"},
        DamagedCase{"NotAnObject", "[1,2]\n", "line 1: an array, not a JSON object"},
        DamagedCase{"ADriverScriptInstead", "{\"ok\":true}\n", "not the header of a replay file"},
        DamagedCase{"HeaderCutShort", header.substr(0, 50), "line 1: not JSON"},
        DamagedCase{
            "HeaderWithoutSeed",
            R"({"replay":1,"version":"9.9","screen":[1,1],"remote":{},"settings":{},"prefs":{}})",
            "line 1: no \"seed\""},
        DamagedCase{
            "NegativeSeed",
            R"({"replay":1,"version":"9.9","seed":-1,"screen":[1,1],"remote":{},"settings":{},"prefs":{}})",
            "\"seed\" must be"},
        DamagedCase{
            "ScreenOfNoPixels",
            R"({"replay":1,"version":"9.9","seed":1,"screen":[0,960],"remote":{},"settings":{},"prefs":{}})",
            "\"screen\" must be"},
        DamagedCase{
            "BadSettings",
            R"({"replay":1,"version":"9.9","seed":1,"screen":[1,1],"remote":{},"settings":{"ads_ready":"yes"},"prefs":{}})",
            "ads_ready must be true or false"},
        DamagedCase{
            "PreferenceOfAnUnknownType",
            R"({"replay":1,"version":"9.9","seed":1,"screen":[1,1],"remote":{},"settings":{},"prefs":{"a":{"type":"date","value":1}}})",
            "int, float, string, ints or bools, not \"date\""},
        DamagedCase{
            "PreferenceOfTheWrongValue",
            R"({"replay":1,"version":"9.9","seed":1,"screen":[1,1],"remote":{},"settings":{},"prefs":{"a":{"type":"int","value":3000000000}}})",
            "type int cannot hold"},
        DamagedCase{"RemoteNestedTooDeep",
                    R"({"replay":1,"version":"9.9","seed":1,"screen":[1,1],"remote":{"a":)" +
                        std::string(40, '[') + std::string(40, ']') + "}}",
                    "nested deeper than"},
        DamagedCase{"UnknownHeaderField", header.substr(0, header.size() - 1) + ",\"x\":1}\n",
                    "an unknown field \"x\""},
        DamagedCase{"NegativeStep", header + "\n{\"step\":-1,\"down\":[1,2]}\n",
                    "line 2: \"step\" must be a whole number"},
        DamagedCase{"FractionalStep", header + "\n{\"step\":1.5,\"down\":[1,2]}\n",
                    "\"step\" must be"},
        DamagedCase{"StepsGoingBack", at3 + "{\"step\":2,\"up\":[1,2]}\n",
                    "line 3: step 2 after step 3"},
        DamagedCase{"NoInput", at3 + "{\"step\":3}\n", "line 3: no input named"},
        DamagedCase{"PointerFarOffScreen", at3 + "{\"step\":3,\"up\":[1e9,2]}\n",
                    "\"up\" must be [x, y]"},
        DamagedCase{"PointerWithOneNumber", at3 + "{\"step\":3,\"up\":[1]}\n",
                    "\"up\" must be [x, y]"},
        DamagedCase{"TwoInputsOnOneLine", at3 + "{\"step\":3,\"down\":[1,2],\"pause\":true}\n",
                    "an unknown field \"pause\""},
        DamagedCase{"WindowNotABool", header.substr(0, header.size() - 1) + ",\"window\":1}\n",
                    "\"window\" must be true or false"},
        DamagedCase{"AnAnswerNoAdvertTakes", at3 + "{\"step\":3,\"ad\":\"watched\"}\n",
                    "\"ad\" must be finished, skipped, failed or closed, not \"watched\""},
        DamagedCase{"PressWithoutItsButton", at3 + "{\"step\":3,\"press\":\"StartGame\"}\n",
                    "no \"button\""},
        DamagedCase{"InputAfterTheEnd",
                    at3 + "{\"step\":3,\"end\":true}\n{\"step\":4,\"down\":[1,2]}\n",
                    "line 4: an input after the end"},
        DamagedCase{"ABrokenLineBeforeTheLast", at3 + "{\"step\":4,\"do\n{\"step\":5,\"end\":true}",
                    "line 3: not JSON"},
        DamagedCase{
            "MorePreferencesThanAnyStore",
            R"({"replay":1,"version":"9.9","seed":1,"screen":[1,1],"remote":{},"settings":{},"prefs":{)" +
                ManyPreferences(ReplayFile::maxPrefs + 1) + "}}",
            "line 1: more than 10000 preferences"},
        DamagedCase{"MoreRemoteValuesThanAnyFile",
                    R"({"replay":1,"version":"9.9","seed":1,"screen":[1,1],"remote":{)" +
                        ManyValues(RemoteConfig::maxKeys + 1) + R"(},"settings":{},"prefs":{}})",
                    "line 1: more than 1000 remote values"},
        DamagedCase{"ALineThatNeverEnds",
                    header + "\n" + std::string(ReplayFile::maxLineBytes + 1, ' '),
                    "line 2: longer than 16 MB"},
        DamagedCase{"NumberBeyondADouble", at3 + "{\"step\":4,\"up\":[1e400,2]}\n",
                    "line 3: a number too large to read"}),
    [](const auto& info) { return std::string(info.param.name); });

// The version is read before anything else, so that a newer file's lines are not called damaged.
TEST(ReplayFile, AnotherVersionIsToldApartFromDamage) {
    // Under version 9.9 both lines would be damage: the header lacks its seed and screen, and no
    // input is called "teleport". The exception must carry the version found in the file.
    const std::string other =
        R"({"replay":1,"version":"0.0.1","what":"lines this version cannot read"})"
        "\n{\"step\":3,\"teleport\":true}\n";
    try {
        ReadText(other);
        FAIL() << "read";
    } catch (const ReplayFile::OtherVersion& refused) {
        EXPECT_EQ(refused.version, "0.0.1");
    }
}

}  // namespace
