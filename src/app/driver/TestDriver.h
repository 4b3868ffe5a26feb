#pragma once

#include <functional>
#include <iosfwd>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Game;

// The line protocol that black-box tests and tools speak to the game: one command per line, one
// JSON object per line in reply, flushed at once. A bad line gets {"ok":false,"error":...} and the
// run goes on. Content that arrives with later parts of the game adds its own commands, `until`
// conditions and `state` fields through the Add* calls.
class TestDriver {
public:
    using Reply = nlohmann::ordered_json;
    // The words of the line after the command name, and the raw rest of the line.
    struct Arguments {
        std::vector<std::string> words;
        std::string rest;
    };
    using Command = std::function<Reply(const Arguments&)>;
    // Turns the condition's arguments into a test that is asked after every frame.
    using Condition = std::function<std::function<bool()>(std::string_view arguments)>;
    using StateField = std::function<void(Reply& state)>;

    // What a command throws to answer with an error; the run goes on.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit TestDriver(Game& game);

    void AddCommand(std::string name, std::string usage, Command command);
    void AddCondition(std::string name, Condition condition);
    void AddStateField(StateField field);

    // The reply to one line; nothing for blank lines and comments.
    std::optional<Reply> Handle(std::string_view line);
    // Reads lines until `quit` or the end of input. Returns the process exit code: 0, or 2 after
    // the error reply to a line longer than maxLineBytes, which ends the run there.
    int Run(std::istream& in, std::ostream& out);
    // Far beyond any command and its arguments (a remote value's JSON included); a longer line is
    // not a script's, and one that never ends (a script linked to /dev/zero) must not take all
    // the memory there is.
    static constexpr std::size_t maxLineBytes = 1 << 20;
    bool quitRequested() const { return quit; }
    // One reply line as Run writes it, flushed.
    static void WriteReply(const Reply& reply, std::ostream& out);

    // Told of each preference a `set-pref` wrote (in memory, saved or not): a recording takes it
    // along.
    std::function<void(const std::string& key)> preferenceWritten;
    // Told of each answer the driver gave to an advert ("finished", "closed", ...): a recording
    // takes it along. An advert answered by the pointer on its own buttons is in the pointer's
    // recording already.
    std::function<void(std::string_view answer)> advertAnswered;

    // Longest stretch one command may simulate: a typo like "advance 1e9" must not hang a test.
    static constexpr double maxSeconds = 24 * 60 * 60;

    // Frames of the fixed step in the given seconds, at least one for any positive time.
    static int FramesIn(double seconds);
    static double ParseSeconds(std::string_view text);
    // The words of a command line as numbers within [min, max]; an Error naming the word and the
    // range otherwise, so no outside number reaches the game's arithmetic unchecked.
    static int ParseInt(std::string_view text, std::string_view what,
                        int min = std::numeric_limits<int>::min(),
                        int max = std::numeric_limits<int>::max());
    // Finite numbers only.
    static float ParseFloat(std::string_view text, std::string_view what,
                            float min = std::numeric_limits<float>::lowest(),
                            float max = std::numeric_limits<float>::max());

private:
    struct CommandEntry {
        std::string usage;
        Command run;
    };
    void AddCoreCommands();
    void RunFrames(int frames);
    void EnsureStarted();
    Reply Until(const Arguments& arguments);
    Reply State();

    Game& game;
    std::map<std::string, CommandEntry, std::less<>> commands;
    std::map<std::string, Condition, std::less<>> conditions;
    std::vector<StateField> stateFields;
    bool quit = false;
};
