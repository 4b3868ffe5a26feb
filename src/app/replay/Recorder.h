#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "platform/files/LineFile.h"
#include "platform/input/InputListener.h"

class Game;
class Input;

// Writes a session as a replay file while it is played (window or headless): the header as the
// game starts, then every input with the step it arrived in. Each line is written as it comes,
// so a session that is killed keeps everything up to its last input; a line the disk has no room
// for ends the file at the line before it.
class Recorder : public InputListener {
public:
    // Starts a new file: never over one that exists nor through a link (see LineFile). Null, with
    // the reason, when it cannot be made. The header is written when the game starts, so the game
    // must not have started yet.
    static std::unique_ptr<Recorder> Open(const std::filesystem::path& file, Game& game,
                                          Input& input, std::string& error);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder() override;

    // The app went to the background (true) or came back (false).
    void Paused(bool paused);
    // A preference the driver wrote into the running game (before the start, the header holds it).
    void PreferenceWritten(const std::string& key);
    // The driver answered the advert on screen: "finished", "skipped", "failed" or "closed". The
    // replay hands the answer back to the service at the same step. A player's answer on the
    // advert's own buttons needs no line of its own: it is the pointer's, recorded as such and
    // played back the same way.
    void AdvertAnswered(std::string_view answer);
    // The session ends here: the replay stops at this step. Later calls do nothing; the recorder
    // calls it when it goes, so only a killed session has no end line.
    void End();
    // Ends the session and makes sure the file reached the disk whole. A run that could not
    // record all of it must not end as if it had: the run's exit code, at least 1 then, with a
    // line on standard error that says how much of the session the file holds.
    int Finish(int exitCode);

    void PointerQueued(bool down, glm::vec2 windowPixels) override;
    void PointerMoveQueued(glm::vec2 windowPixels) override;
    void ButtonClicked(const Button& button) override;
    void ScreenChanged(const ScreenMetrics& screen) override;

private:
    Recorder(const std::filesystem::path& file, Game& game, Input& input);
    void WriteHeader();
    ReplayInput Arrived(ReplayInput::Kind kind) const;
    void Record(const ReplayInput& input);
    void WriteLine(const std::string& line);

    std::filesystem::path file;
    LineFile out;
    Game& game;
    Input& input;
    // Moves in one step follow each other with nothing between: only the last one's position
    // counts, so it waits here until something else arrives.
    std::optional<ReplayInput> heldMove;
    std::vector<ReplayInput> beforeStart;  // inputs queued before the header could be written
    bool started = false;
    bool ended = false;
    bool failed = false;
};
