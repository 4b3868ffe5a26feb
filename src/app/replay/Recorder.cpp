/*
 * Writes a session to a file as it is played: a header with the state the run begins with, then
 * the inputs, each stamped with the frame it arrived in. The listener callbacks build an input
 * with Arrived and pass it to Record, which keeps the order, thins out pointer moves and hands
 * lines to WriteLine. Inputs that come before the game starts wait in beforeStart, since the
 * header must be the first line. The recorder has to be opened before Game::Start, whose hook
 * writes that header.
 */
#include "app/replay/Recorder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "app/host/Game.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

// When the file cannot be opened, the recorder is destroyed on the way out and its destructor
// takes the hooks off the input and the game again.
std::unique_ptr<Recorder> Recorder::Open(const std::filesystem::path& file, Game& game,
                                         Input& input, std::string& error) {
    std::unique_ptr<Recorder> recorder(new Recorder(file, game, input));
    if (!recorder->out.opened()) {
        error = recorder->out.error();
        return nullptr;
    }
    return recorder;
}

Recorder::Recorder(const std::filesystem::path& file, Game& game, Input& input)
    : file(file), out(file), game(game), input(input) {
    input.SetListener(this);
    game.beforeStart = [this] { WriteHeader(); };
}

// Ending may still write the header, which reads the game and the input, so both must outlive the
// recorder.
Recorder::~Recorder() {
    End();
    input.SetListener(nullptr);
    game.beforeStart = nullptr;
}

void Recorder::WriteHeader() {
    ReplayHeader header;
    header.version = PYRAMID_VERSION;
    header.seed = game.seed;
    header.screen = glm::ivec2(glm::round(input.screen().size));
    header.window = game.ads.viewer() == SimulatedAdvertising::Viewer::Player;
    header.remote = game.remoteConfig.ToJson();
    header.settings = game.settings;
    header.prefs = game.prefs.Entries();
    WriteLine(ReplayFile::HeaderLine(header));
    // Set before the waiting inputs are replayed: otherwise Record would push each one back onto
    // the list this loop is walking.
    started = true;
    for (const ReplayInput& early : beforeStart) Record(early);
    beforeStart.clear();
}

// The caller adds the fields that belong to the kind, such as a position or a path.
ReplayInput Recorder::Arrived(ReplayInput::Kind kind) const {
    ReplayInput arrived;
    arrived.step = game.world.time.frameCount();
    arrived.kind = kind;
    return arrived;
}

// Keeps only the last pointer move of a step by holding it back until something else arrives.
// Moves to 10 and then 20 in step 7 leave only 20 held; a move in step 8 writes it and is held in
// its turn. A pointer up in step 7 would also write the 20 first, so the order of events is kept.
void Recorder::Record(const ReplayInput& arrived) {
    if (ended) return;
    if (!started) {
        beforeStart.push_back(arrived);
        return;
    }
    if (arrived.kind == ReplayInput::Kind::PointerMove &&
        (!heldMove || heldMove->step == arrived.step)) {
        heldMove = arrived;
        return;
    }
    // The exchange empties heldMove as it is written, so the same move cannot be written twice.
    if (heldMove) WriteLine(ReplayFile::InputLine(*std::exchange(heldMove, std::nullopt)));
    if (arrived.kind == ReplayInput::Kind::PointerMove) {
        heldMove = arrived;
        return;
    }
    WriteLine(ReplayFile::InputLine(arrived));
}

// After the first failure no more lines are written, so the file stays an unbroken beginning of
// the session and the error is logged once.
void Recorder::WriteLine(const std::string& line) {
    if (failed || out.WriteLine(line)) return;
    failed = true;
    spdlog::error("Could not write the replay {}: {}; it ends here", file.string(), out.error());
}

void Recorder::PointerQueued(bool down, glm::vec2 windowPixels) {
    ReplayInput arrived =
        Arrived(down ? ReplayInput::Kind::PointerDown : ReplayInput::Kind::PointerUp);
    arrived.position = windowPixels;
    Record(arrived);
}

void Recorder::PointerMoveQueued(glm::vec2 windowPixels) {
    ReplayInput arrived = Arrived(ReplayInput::Kind::PointerMove);
    arrived.position = windowPixels;
    Record(arrived);
}

// Both are recorded because an operation can be empty or shared by several buttons.
void Recorder::ButtonClicked(const Button& button) {
    ReplayInput arrived = Arrived(ReplayInput::Kind::Press);
    arrived.operation = button.boundOperation;
    arrived.path = button.gameObject().Path();
    Record(arrived);
}

void Recorder::ScreenChanged(const ScreenMetrics& screen) {
    ReplayInput arrived = Arrived(ReplayInput::Kind::Screen);
    arrived.screen = glm::ivec2(glm::round(screen.size));
    Record(arrived);
}

void Recorder::Paused(bool paused) {
    Record(Arrived(paused ? ReplayInput::Kind::Pause : ReplayInput::Kind::Resume));
}

// Only the key is passed in, so the value is looked up in the store; a key no longer there records
// nothing.
void Recorder::PreferenceWritten(const std::string& key) {
    if (!started) return;  // the header takes the store as the game starts with it
    for (PrefEntry& entry : game.prefs.Entries()) {
        if (entry.key != key) continue;
        ReplayInput arrived = Arrived(ReplayInput::Kind::Preference);
        arrived.preference = std::move(entry);
        Record(arrived);
        return;
    }
}

// The answer travels in the operation field, which a press uses for the button's operation.
void Recorder::AdvertAnswered(std::string_view answer) {
    ReplayInput arrived = Arrived(ReplayInput::Kind::Advert);
    arrived.operation = std::string(answer);
    Record(arrived);
}

int Recorder::Finish(int exitCode) {
    End();
    if (out.Sync()) return exitCode;
    std::cerr << "pyramid: could not write the replay " << file.string() << ": " << out.error()
              << "; it holds the first " << out.lines() << " lines of the session\n";
    // A failed recording turns a 0 into 1 but leaves a higher code, such as 4, as it was.
    return std::max(exitCode, 1);
}

// Both Finish and the destructor come here, and the second call does nothing.
void Recorder::End() {
    if (ended) return;
    if (!started) WriteHeader();  // a run that never started still says what it began with
    // Recording the end also writes out a move still held back. It must come before ended is set,
    // since Record drops whatever arrives after that.
    Record(Arrived(ReplayInput::Kind::End));
    ended = true;
}
