/*
 * Builds a track for each kind of tween, wraps it in a state in Add and steps the states in
 * creation order in Update. The factories read the start value at once and let their setters or
 * tracks refer to the target directly, so the life token taken in Add is what stops the writes
 * once the target is gone. States with a target also hang on a list that begins at that token,
 * which lets KillTweensOf find them without searching the vector. Ended tweens are only marked;
 * RemoveFinished takes them out of both after the pass, so indices and links hold while callbacks
 * run.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/AxisMoveTrack.h"
#include "platform/tween/JumpTrack.h"
#include "platform/tween/LerpTrack.h"
#include "platform/tween/PunchTrack.h"
#include "platform/tween/RotationTrack.h"
#include "platform/tween/TweenState.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Only a reference is kept, so the clock must outlive the manager.
TweenManager::TweenManager(const Time& time) : time(time) {}

// The targets may outlive the manager: their tokens must not go on naming its tweens.
TweenManager::~TweenManager() {
    // Tweens of one object share its token, so it may be cleared several times over; the repeats
    // change nothing.
    for (const std::shared_ptr<TweenState>& tween : tweens)
        if (tween->targetLife) tween->targetLife->firstTween = nullptr;
}

Tween TweenManager::Move(Transform& target, const glm::vec3& end, float duration) {
    auto set = [&target](const glm::vec3& p) { target.SetPosition(p); };
    // Each step writes all three components from a start fixed here, so whatever else moves the
    // object meanwhile is overwritten.
    auto track = std::make_unique<LerpTrack<glm::vec3>>(target.position(), end, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::LocalMove(Transform& target, const glm::vec3& end, float duration) {
    auto set = [&target](const glm::vec3& p) { target.localPosition = p; };
    auto track = std::make_unique<LerpTrack<glm::vec3>>(target.localPosition, end, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::MoveX(Transform& target, float end, float duration) {
    return MoveAxis(target, 0, end, duration);
}

Tween TweenManager::MoveY(Transform& target, float end, float duration) {
    return MoveAxis(target, 1, end, duration);
}

Tween TweenManager::MoveZ(Transform& target, float end, float duration) {
    return MoveAxis(target, 2, end, duration);
}

Tween TweenManager::MoveAxis(Transform& target, int axis, float end, float duration) {
    // The axis indexes a glm vector here and again at every step, so it must be 0, 1 or 2.
    auto track = std::make_unique<AxisMoveTrack>(target.position()[axis], end, axis, target);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::Scale(Transform& target, const glm::vec3& end, float duration) {
    auto set = [&target](const glm::vec3& s) { target.localScale = s; };
    auto track = std::make_unique<LerpTrack<glm::vec3>>(target.localScale, end, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::Scale(Transform& target, float uniformEnd, float duration) {
    return Scale(target, glm::vec3(uniformEnd), duration);
}

Tween TweenManager::Rotate(Transform& target, const glm::vec3& endDegrees, float duration,
                           RotateMode mode) {
    return RotateEuler(target, false, endDegrees, duration, mode);
}

Tween TweenManager::LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration,
                                RotateMode mode) {
    return RotateEuler(target, true, endDegrees, duration, mode);
}

Tween TweenManager::RotateEuler(Transform& target, bool local, const glm::vec3& endDegrees,
                                float duration, RotateMode mode) {
    auto set = [&target, local](const glm::vec3& degrees) {
        if (local) {
            target.SetLocalEulerAngles(degrees);
        } else {
            target.SetEulerAngles(degrees);
        }
    };
    // The start has to come from the same space the setter writes to, or the first step would make
    // the object jump.
    const glm::vec3 start = local ? target.localEulerAngles() : target.eulerAngles();
    auto track = std::make_unique<RotationTrack>(start, endDegrees, mode, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::Jump(Transform& target, const glm::vec3& end, float jumpPower, int jumps,
                         float duration) {
    auto track = std::make_unique<JumpTrack>(target.position(), end, jumpPower, jumps, target);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::PunchPosition(Transform& target, const glm::vec3& amount, float duration,
                                  int vibrato, float elasticity) {
    // rest is a copy made with the tween, and each step writes rest plus offset instead of adding
    // to the current position, so nothing accumulates and a zero offset restores it. A second
    // punch made in mid-swing takes the displaced position as its rest.
    auto set = [&target, rest = target.localPosition](const glm::vec3& offset) {
        target.localPosition = rest + offset;
    };
    auto track = std::make_unique<PunchTrack>(amount, vibrato, elasticity, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::PunchScale(Transform& target, const glm::vec3& amount, float duration,
                               int vibrato, float elasticity) {
    auto set = [&target, rest = target.localScale](const glm::vec3& offset) {
        target.localScale = rest + offset;
    };
    auto track = std::make_unique<PunchTrack>(amount, vibrato, elasticity, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::PunchRotation(Transform& target, const glm::vec3& amountDegrees, float duration,
                                  int vibrato, float elasticity) {
    // The rest pose is kept in two forms: angles to add the offsets to, and the quaternion to put
    // back at the end.
    auto set = [&target, rest = target.localRotation,
                restDegrees = target.localEulerAngles()](const glm::vec3& offset) {
        // At rest, the very quaternion it started with: an Euler round trip would leave it a
        // hair off.
        if (offset == glm::vec3(0.f)) {
            target.localRotation = rest;
            return;
        }
        target.SetLocalEulerAngles(restDegrees + offset);
    };
    auto track = std::make_unique<PunchTrack>(amountDegrees, vibrato, elasticity, set);
    return Add(std::move(track), duration, &target.gameObject());
}

// Needs a target with a color and a gameObject(), which is how one body serves both Image and
// Text.
template <class Graphic>
Tween TweenManager::ChangeColorOf(Graphic& target, const Color& end, float duration) {
    auto set = [&target](const Color& c) { target.color = c; };
    auto track = std::make_unique<LerpTrack<Color>>(target.color, end, set);
    return Add(std::move(track), duration, &target.gameObject());
}

template <class Graphic>
Tween TweenManager::FadeOf(Graphic& target, float endAlpha, float duration) {
    // Only the alpha is written, while ChangeColor writes the whole colour. If both run on one
    // target, the tween made later steps later and its alpha stands.
    auto set = [&target](const float& alpha) { target.color.a = alpha; };
    auto track = std::make_unique<LerpTrack<float>>(target.color.a, endAlpha, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::ChangeColor(Image& target, const Color& end, float duration) {
    return ChangeColorOf(target, end, duration);
}

Tween TweenManager::ChangeColor(Text& target, const Color& end, float duration) {
    return ChangeColorOf(target, end, duration);
}

Tween TweenManager::Fade(Image& target, float endAlpha, float duration) {
    return FadeOf(target, endAlpha, duration);
}

Tween TweenManager::Fade(Text& target, float endAlpha, float duration) {
    return FadeOf(target, endAlpha, duration);
}

Tween TweenManager::Fill(Image& target, float endAmount, float duration) {
    auto set = [&target](const float& amount) { target.fillAmount = amount; };
    auto track = std::make_unique<LerpTrack<float>>(target.fillAmount, endAmount, set);
    return Add(std::move(track), duration, &target.gameObject());
}

Tween TweenManager::Float(float start, float end, float duration, std::function<void(float)> setter,
                          GameObject* target) {
    auto track = std::make_unique<LerpTrack<float>>(start, end, std::move(setter));
    return Add(std::move(track), duration, target);
}

Tween TweenManager::Add(std::unique_ptr<TweenTrack> track, float duration, GameObject* target) {
    // State and reference count share one allocation, so a handle that outlives the tween still
    // holds on to the memory, though not to the state.
    auto tween = std::allocate_shared<TweenState>(SmallBlockAllocator<TweenState>());
    tween->track = std::move(track);
    tween->duration = duration;
    // Update skips a tween whose stamp equals the current frame; this is what puts off the first
    // step.
    tween->createdFrame = time.frameCount();
    // Without a target there is no token and no list entry: KillTweensOf cannot find such a tween,
    // and only completion or its handle ends it.
    if (target) {
        tween->target = target;
        // Must be set before Index, which reaches the list through the token.
        tween->targetLife = target->lifeToken();
        Index(*tween);
    }
    tweens.push_back(tween);
    return Tween(tween);
}

// Nothing leaves a target's list before the manager's pass is over, and completion callbacks
// may only add to its end: new tweens on the same target, which live on.
int TweenManager::KillTweensOf(GameObject& target, bool complete) {
    TweenState* first = target.lifeToken()->firstTween;
    if (!first) return 0;
    // The first tween's back link names the last one. It is read before any callback can run: if
    // the list is A, B and A's completion adds C, the loop still stops at B and C lives on.
    const TweenState* last = first->previousOfTarget;
    int killed = 0;
    for (TweenState* tween = first;; tween = tween->nextOfTarget) {
        // Tweens that ended earlier may still be linked here; they are passed over and not
        // counted.
        if (tween->IsActive()) {
            tween->Kill(complete);
            ++killed;
        }
        // Tested after the body, so that the last tween is handled too, and a lone one, which is
        // both first and last.
        if (tween == last) break;
    }
    return killed;
}

void TweenManager::Update() {
    const std::int64_t frame = time.frameCount();
    const double gameDelta = time.deltaTime();
    const double realDelta = time.unscaledDeltaTime();
    // Callbacks append new tweens as we go; those were made this frame and are skipped. Nothing
    // leaves the list before the pass is over, so each tween stays put while it runs.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        Prefetch(i);
        // Refers to the state, not to the vector's element: a callback that adds a tween may
        // reallocate the vector, but the state stays where it is.
        TweenState& tween = *tweens[i];
        if (tween.finished) continue;
        // Comes before any write, because the track reaches its target through a plain pointer or
        // reference. It also comes before the pause test, so a paused tween is dropped too when
        // its target dies. Setting the flag directly runs no callback.
        if (!tween.TargetAlive()) {
            tween.finished = true;
            continue;
        }
        if (tween.paused || tween.createdFrame == frame) continue;
        // At time scale 0.5, a real step of 0.02 s moves a game-time tween on by 0.01 s and a
        // real-time one by the full 0.02 s.
        tween.Advance(tween.realTime ? realDelta : gameDelta);
    }
    RemoveFinished();
}

// Thousands of tweens, their tracks and targets lie apart in memory, and stepping one is mostly a
// wait for it. So each tween is asked for some steps of the loop ahead, and what it points to
// (its life token, its track, its target's transform) half as far ahead, once it has arrived.
void TweenManager::Prefetch(std::size_t index) const {
    // At index 0 this asks for state 16 and for what state 8 points to. The pointers inside state
    // 16 are read at index 8, eight steps after it was asked for.
    constexpr std::size_t ahead = 16;
    if (index + ahead < tweens.size()) {
        const char* tween = reinterpret_cast<const char*>(tweens[index + ahead].get());
        __builtin_prefetch(tween);
        __builtin_prefetch(tween + 64);  // the rest of what a step reads (see TweenState)
    }
    if (index + ahead / 2 < tweens.size()) {
        const TweenState& tween = *tweens[index + ahead / 2];
        // A prefetch does not fault on a bad address, so the null token of a tween without a
        // target needs no test.
        __builtin_prefetch(tween.targetLife.get());
        __builtin_prefetch(tween.track.get());
        if (tween.target) __builtin_prefetch(&tween.target->transform());
    }
}

std::size_t TweenManager::ActiveCount() const {
    return std::count_if(tweens.begin(), tweens.end(),
                         [](const auto& tween) { return tween->IsActive(); });
}

void TweenManager::RemoveFinished() {
    // The target's list holds raw pointers, so a state must be unlinked before the vector lets go
    // of it. erase_if keeps the survivors in order, and with it the order of stepping.
    std::erase_if(tweens, [this](const std::shared_ptr<TweenState>& tween) {
        if (!tween->finished) return false;
        Unindex(*tween);
        return true;
    });
}

// Appends in constant time. Forward links end in null, while the first tween's back link points to
// the last. Adding C to A, B finds B through A, links B to C and C back to B, then points A's back
// link at C. The new tween's forward link must already be null.
void TweenManager::Index(TweenState& tween) {
    LifeToken& token = *tween.targetLife;
    TweenState* first = token.firstTween;
    if (!first) {
        token.firstTween = &tween;
        // A lone tween is its own last one.
        tween.previousOfTarget = &tween;
        return;
    }
    TweenState* last = first->previousOfTarget;
    last->nextOfTarget = &tween;
    tween.previousOfTarget = last;
    first->previousOfTarget = &tween;
}

void TweenManager::Unindex(TweenState& tween) {
    if (!tween.targetLife) return;
    LifeToken& token = *tween.targetLife;
    TweenState* first = token.firstTween;
    TweenState* next = tween.nextOfTarget;
    if (&tween == first) {
        // Taking A out of A, B, C makes B the first and hands it A's back link to C. With only A
        // and B, B ends up pointing at itself, as a lone tween must.
        token.firstTween = next;
        if (next) next->previousOfTarget = tween.previousOfTarget;
    } else {
        // Taking B out of A, B, C joins A and C. Taking out C, which has no next, corrects the
        // back link of the first instead, so A names B as the last.
        tween.previousOfTarget->nextOfTarget = next;
        (next ? next : first)->previousOfTarget = tween.previousOfTarget;
    }
    // A locked handle can keep the state alive a little longer, so it must not go on naming
    // neighbours that may be freed before it.
    tween.nextOfTarget = nullptr;
    tween.previousOfTarget = nullptr;
}
