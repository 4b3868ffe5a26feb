/*
 * Checks the replay file format from both sides. One test writes a header and a line for each kind
 * of input, reads the text back and compares the two; the others feed hand-made text to the reader
 * and look at the last step or at the exception it throws. Damage and a file of another version
 * are different exceptions, and each has its own test. All the text goes through one helper that
 * reads it as version 9.9.
 */
#include "app/ReplayFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The smallest header the reader takes, with no line break at its end, so that a test can append
// lines, cut it short, or drop the closing brace and add a field. It leaves out "window" on
// purpose, as one test reads the default from it.
const std::string header =
    R"({"replay":1,"version":"9.9","seed":7,"screen":[540,960],"remote":{},"settings":{},"prefs":{}})";

// The version passed here must match the one in the header above; otherwise the damage cases would
// be refused for their version before the reader got to their fault.
ReplayFile ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReplayFile::Read(in, "9.9");
}

// Sets what all inputs share. The caller fills in the fields that belong to the kind, through
// inputs.back() after the push.
ReplayInput Input(std::int64_t step, ReplayInput::Kind kind) {
    ReplayInput input;
    input.step = step;
    input.kind = kind;
    return input;
}

TEST(ReplayFile, EveryLineReadsBackAsItWasWritten) {
    ReplayHeader written;
    written.version = "9.9";
    // The largest 64-bit unsigned value: it would be lost if the seed passed through a signed
    // integer or a double.
    written.seed = 18446744073709551615u;
    written.screen = {1080, 1920};
    written.window = true;
    written.remote = {{"BallSpeed", 2.5}, {"Deep", {{"a", {1, 2, {3}}}}}};
    written.settings.adsReady = false;
    written.settings.backendUrl = "https://example.invalid:8443";
    // One entry for each preference type, with values at the edges: the lowest int, spelled as a
    // subtraction because 2147483648 does not fit an int, a float with no exact binary form, and a
    // string whose line break and quotes must be escaped, as an input takes exactly one line of
    // the file.
    written.prefs = {{"Coins", PrefType::Int, -2147483647 - 1},
                     {"Version", PrefType::Float, 1.1f},
                     {"Name", PrefType::String, std::string("line\nbreak \"quoted\" é")},
                     {"Powers", PrefType::Ints, std::vector<int>{3, 0, -1}},
                     {"Opened", PrefType::Bools, std::vector<bool>{true, false}}};
    std::vector<ReplayInput> inputs;
    for (auto kind : {ReplayInput::Kind::PointerDown, ReplayInput::Kind::PointerUp,
                      ReplayInput::Kind::PointerMove}) {
        inputs.push_back(Input(3, kind));
        // 0.1f has no exact binary form, so the exact comparison of positions further down holds
        // only if the written digits give back the same float.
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
    // Two steps after the last input before it, so that lastStep() must take the end line into
    // account: 12, not 10.
    inputs.push_back(Input(12, ReplayInput::Kind::End));

    std::string text = ReplayFile::HeaderLine(written) + "\n";
    for (const ReplayInput& input : inputs) text += ReplayFile::InputLine(input) + "\n";
    const ReplayFile read = ReadText(text);

    EXPECT_EQ(read.header.seed, written.seed);
    EXPECT_EQ(read.header.screen, written.screen);
    EXPECT_TRUE(read.header.window);
    EXPECT_FALSE(ReadText(header + "\n").header.window) << "a file without it was played headless";
    EXPECT_EQ(read.header.remote, written.remote);
    EXPECT_EQ(read.header.settings.ToJson(), written.settings.ToJson());
    // The store lists its keys in order, and so does the file when it is read.
    std::sort(written.prefs.begin(), written.prefs.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    // Sorted by key the entries are Coins, Name, Opened, Powers, Version; they were written with
    // Version second.
    EXPECT_EQ(read.header.prefs, written.prefs);
    ASSERT_EQ(read.inputs.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Comparing the inputs as written lines covers the fields of each kind without a case for
        // each. The kind is compared on its own as well.
        EXPECT_EQ(ReplayFile::InputLine(read.inputs[i]), ReplayFile::InputLine(inputs[i])) << i;
        EXPECT_EQ(read.inputs[i].kind, inputs[i].kind) << i;
    }
    EXPECT_EQ(read.inputs[0].position, inputs[0].position);
    EXPECT_EQ(read.lastStep(), 12);
}

// A session that was killed has no end line: it ends with its last input, or at the start.
TEST(ReplayFile, AKilledSessionEndsAtItsLastInput) {
    EXPECT_EQ(ReadText(header + "\n").lastStep(), 0);
    EXPECT_EQ(ReadText(header + "\n{\"step\":40,\"down\":[1,2]}\n").lastStep(), 40);
    // The same line without its line break still counts, as it is whole JSON. A line broken off in
    // the middle is damage instead: see LastLineCutShort.
    EXPECT_EQ(ReadText(header + "\n{\"step\":40,\"down\":[1,2]}").lastStep(), 40);
}

struct DamagedCase {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string text;
    const char* error;  // a part of the message
};

// GoogleTest finds this through the argument's type when it prints a parameter, so it has to stay
// in the same namespace as the struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedReplay : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedReplay, IsRefusedWithTheLineAndWhatIsWrong) {
    try {
        ReadText(GetParam().text);
        FAIL() << "read";
    } catch (const ReplayFile::Damaged& damaged) {
        const std::string message = damaged.what();
        EXPECT_NE(message.find(GetParam().error), std::string::npos) << message;
        // The message has to stay on one line and short even when it quotes the file, because the
        // program prints it as a single line of standard error.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_LT(message.size(), 200u) << message;
    }
}

const std::string at3 = header + "\n{\"step\":3,\"down\":[1,2]}\n";

// Each case carries one fault, and its message shows which check caught it. HeaderCutShort keeps
// 50 characters, which ends inside the screen list, right after "[540". 3000000000 is past the
// largest int, 2147483647, and 1e400 is past the largest double, about 1.8e308. Steps may repeat
// but not go back. In TwoInputsOnOneLine "down" is taken as the input, which leaves "pause" as a
// field that does not belong there.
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
        DamagedCase{"LastLineCutShort", at3 + "{\"step\":4,\"do", "line 3: not JSON"},
        DamagedCase{"NumberBeyondADouble", at3 + "{\"step\":4,\"up\":[1e400,2]}\n",
                    "line 3: a number too large to read"}),
    [](const auto& info) { return std::string(info.param.name); });

// The version is read before anything else, so that a newer file's lines are not called damaged.
TEST(ReplayFile, AnotherVersionIsToldApartFromDamage) {
    // Under version 9.9 this text would be damaged several times over: no seed, a field "what", an
    // input "teleport". Getting OtherVersion shows that the version was judged first.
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
