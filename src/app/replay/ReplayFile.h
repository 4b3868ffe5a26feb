#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <ios>
#include <iosfwd>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/Settings.h"
#include "platform/prefs/PreferenceStore.h"

// What a session began with: enough to start the same game again on another machine.
struct ReplayHeader {
    std::string version;  // the game that recorded it; only the same one replays it exactly
    std::uint64_t seed = 0;
    glm::ivec2 screen{540, 960};  // pixels of the screen the pointer pixels belong to
    // Played at a window: its adverts waited for the player's buttons, where a headless run's
    // interstitials close themselves. Absent from a file: false.
    bool window = false;
    nlohmann::json remote = nlohmann::json::object();  // the remote values as given
    Settings settings;
    std::vector<PrefEntry> prefs;  // the saved state before the first frame
};

// One thing that reached the game from outside, with the step it arrived in: the number of steps
// run before it, so it is taken in by the step after (a pointer sample) or acts at once, between
// the two (a click, a pause, a preference written by the driver).
struct ReplayInput {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        Press,       // the driver's press: a button clicked without the pointer
        Pause,       // the app went to the background...
        Resume,      // ...and came back
        Screen,      // the window changed size
        Preference,  // the driver wrote a preference during the run
        Advert,      // the driver's answer to an advert (finished, skipped, failed, closed)
        End,         // the session ended here
    };
    std::int64_t step = 0;
    Kind kind = Kind::End;
    glm::vec2 position{0.f};  // pointer samples
    glm::ivec2 screen{0};     // Screen
    std::string operation;    // Press: the button's operation; Advert: the answer
    std::string path;         // Press: the button's object path
    PrefEntry preference;     // Preference
};

// The replay file: JSON Lines, a header line and then one line per input, in the order they
// arrived. Small and readable by design, so a bug report can be looked at before it is played:
//
//   {"replay":1,"version":"0.1.0","seed":7,"screen":[540,960],"window":true,"remote":{},
//    "settings":{...},"prefs":{"Level":{"type":"int","value":3}}}
//   {"step":41,"down":[270.0,812.0]}
//   {"step":42,"up":[270.0,812.0]}
//   {"step":300,"pause":true}
//   {"step":300,"pause":false}
//   {"step":905,"end":true}
//
// Reading checks every line at this edge: a file that was cut, edited or is something else is a
// one-line Damaged error naming the line, never a replay that quietly goes its own way. The one
// exception is a last line cut short without its newline, which is what a session killed or
// stopped by a full disk leaves: the replay plays up to the line before it.
//
// A replay may hold hours of play, so its inputs are never held all at once: Read goes through
// them to check them, and ReplayInputs hands them over one at a time as the game reaches them.
class ReplayFile {
public:
    static constexpr int formatVersion = 1;
    // Past a year of play at 60 steps a second: a bigger step is a damaged number.
    static constexpr std::int64_t maxStep = std::numeric_limits<int>::max();
    // A header holds the whole saved state; nothing a game saves comes near these. A longer line
    // is not a replay's.
    static constexpr std::size_t maxLineBytes = 16 << 20;
    static constexpr std::size_t maxPrefs = 10000;

    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Recorded by another version of the game: its steps would not play the same.
    struct OtherVersion : std::runtime_error {
        explicit OtherVersion(std::string recordedBy)
            : std::runtime_error("recorded by pyramid " + recordedBy), version(recordedBy) {}
        std::string version;
    };

    static std::string HeaderLine(const ReplayHeader& header);
    static std::string InputLine(const ReplayInput& input);

    // Reads the header and checks every input after it, keeping none of them. The header's
    // version is checked first, against thisVersion: a file of another version is OtherVersion
    // even where its lines would not read here.
    static ReplayFile Read(std::istream& in, const std::string& thisVersion);

    ReplayHeader header;
    std::streamoff inputsStart = 0;  // where the input lines begin, for ReplayInputs
    std::int64_t inputCount = 0;
    // The step the session ended at: its end line, or else its last input (a killed session).
    std::int64_t lastStep = 0;
    // The number of a last line that was cut short and is left out, 0 when there is none.
    int cutLine = 0;
};

// The inputs of a file that ReplayFile::Read has checked, one at a time, in the order they came.
class ReplayInputs {
public:
    // in stands at the first input line, which is line 2 of the file.
    explicit ReplayInputs(std::istream& in);
    // The next input; nothing after the last one or at a cut last line. Throws Damaged, naming
    // the line, for one that does not read (a file changed since it was checked).
    std::optional<ReplayInput> Next();
    // The number of a last line that was cut short and left out, once Next has reached it; 0
    // when there is none.
    int cutLine() const { return cut; }

private:
    std::istream& in;
    int number = 1;  // of the line read last
    int cut = 0;
    std::optional<ReplayInput> previous;
};
