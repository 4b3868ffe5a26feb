/*
 * Drives a headless game through a recording by alternating two things: feeding the inputs due at
 * the current step count, then running one step. Feed pulls them from ReplayInputs with one read
 * ahead, and Apply sends each to the pointer, the world, the screen, the preferences or the
 * adverts. Presses and advert answers depend on what the game shows at that moment, so they can
 * fail to match; Astray then notes it and play goes on.
 */
#include "app/replay/ReplayPlayer.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "app/host/AdvertAnswer.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/core/GameObject.h"
#include "platform/files/OutsideText.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

ReplayPlayer::ReplayPlayer(Game& game, HeadlessFrontEnd& frontEnd, ReplayInputs& inputs)
    : game(game), frontEnd(frontEnd), inputs(inputs) {}

void ReplayPlayer::PlayTo(std::int64_t step, const std::function<bool()>& goOn) {
    if (!game.started()) {
        // Inputs with step 0 go in before the game starts.
        Feed(0);
        game.Start();
    }
    // To reach step 905 the last feed is at 904, so inputs recorded at 905 stay waiting until
    // FeedArrived or a later PlayTo.
    while (game.world.time.frameCount() < step) {
        // Asked before feeding, so stopping here takes no input out of the queue and a later call
        // carries on at the same point.
        if (goOn && !goOn()) return;
        Feed(game.world.time.frameCount());
        game.Step();
    }
}

void ReplayPlayer::FeedArrived() { Feed(game.world.time.frameCount()); }

void ReplayPlayer::Feed(std::int64_t stepsRun) {
    // An input that is not due stays in next. At 300 steps a pause and a resume of step 300 both
    // go in, in file order, and an end at 905 is read and kept. The exchange empties next before
    // Apply runs, so the following round reads a new one.
    while ((next || (next = inputs.Next())) && next->step <= stepsRun)
        Apply(*std::exchange(next, std::nullopt));
}

void ReplayPlayer::Apply(const ReplayInput& input) {
    Input& pointer = frontEnd.input();
    switch (input.kind) {
        case ReplayInput::Kind::PointerDown:
        case ReplayInput::Kind::PointerUp:
            pointer.InjectPointer(input.kind == ReplayInput::Kind::PointerDown, input.position);
            return;
        case ReplayInput::Kind::PointerMove:
            pointer.InjectPointerMove(input.position);
            return;
        case ReplayInput::Kind::Press:
            return Press(input);
        case ReplayInput::Kind::Pause:
        case ReplayInput::Kind::Resume:
            game.world.SendApplicationPause(input.kind == ReplayInput::Kind::Pause);
            return;
        case ReplayInput::Kind::Screen:
            frontEnd.SetScreen(input.screen);
            return;
        case ReplayInput::Kind::Preference:
            game.prefs.SetValue(input.preference.key, input.preference.value);
            // Saved at once, apart from any saving the game does itself.
            game.prefs.Save();
            return;
        case ReplayInput::Kind::Advert:
            return Answer(input);
        // Nothing to do: how far the game runs is decided by the step given to PlayTo.
        case ReplayInput::Kind::End:
            return;
    }
}

// The driver presses the first pressable button bound to the operation; so does the replay, and
// it must be the same one.
void ReplayPlayer::Press(const ReplayInput& input) {
    Input& pointer = frontEnd.input();
    const std::vector<Button*> buttons =
        EventSystem::ButtonsFor(game.world, pointer.screen(), input.operation);
    // The path is compared because another button may be bound to the same operation. On a
    // mismatch nothing is clicked.
    if (buttons.empty() || buttons.front()->gameObject().Path() != input.path)
        return Astray(input, "a press of " + OutsideText::Quoted(input.operation) + " at " +
                                 OutsideText::Printable(input.path) + ", which is not pressable");
    pointer.Click(*buttons.front());
}

// The file was checked as it was read: the answer is one the service knows.
void ReplayPlayer::Answer(const ReplayInput& input) {
    const std::optional<AdvertAnswer> answer = AdvertAnswer::Parse(input.operation);
    // GiveTo runs only on a parsed answer, and its false result counts as having left the
    // recording.
    if (!answer || !answer->GiveTo(game.ads))
        Astray(input, "the advert answer " + OutsideText::Quoted(input.operation) +
                          ", with no such advert showing");
}

void ReplayPlayer::Astray(const ReplayInput& input, const std::string& what) {
    // Later mismatches mostly follow from the first, so just that one is logged; the flag is never
    // cleared.
    if (astray) return;
    astray = true;
    spdlog::error("The replay no longer follows the recording: step {} has {}", input.step, what);
}
