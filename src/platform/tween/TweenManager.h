#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/memory/SmallBlockPool.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tween.h"

class GameObject;
class Image;
class Text;
class Time;
class Transform;
class TweenTrack;
struct TweenState;

// Makes the tweens of a world and steps every live one once a frame, in the tween phase, in the
// order they were made. A tween's clock starts when it is made: its first step comes in the next
// frame (never the frame that made it, like a routine's wait), so a 0.5 s tween made in any phase
// lands on its end in the thirtieth 1/60 s frame after.
//
// Every tween reads its start value when it is made and has a target object. When the target is
// destroyed the tween stops silently: no more writes, no callbacks. Ease defaults to OutQuad.
class TweenManager {
public:
    explicit TweenManager(const Time& time);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Positions are world positions unless the name says local; an axis move writes that one axis
    // and leaves the others to whatever else moves the object.
    Tween Move(Transform& target, const glm::vec3& end, float duration);
    Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
    Tween MoveX(Transform& target, float end, float duration);
    Tween MoveY(Transform& target, float end, float duration);
    Tween MoveZ(Transform& target, float end, float duration);
    // Local scale.
    Tween Scale(Transform& target, const glm::vec3& end, float duration);
    Tween Scale(Transform& target, float uniformEnd, float duration);
    // Euler angles in degrees.
    Tween Rotate(Transform& target, const glm::vec3& endDegrees, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
    // Hops in world space to end; jumpPower is the height of each arc.
    Tween Jump(Transform& target, const glm::vec3& end, float jumpPower, int jumps, float duration);
    // Knocks the local position, local scale or local Euler angles (degrees) by amount and lets
    // them swing back to rest exactly where they were (see PunchTrack for vibrato and elasticity).
    Tween PunchPosition(Transform& target, const glm::vec3& amount, float duration, int vibrato,
                        float elasticity);
    Tween PunchScale(Transform& target, const glm::vec3& amount, float duration, int vibrato,
                     float elasticity);
    Tween PunchRotation(Transform& target, const glm::vec3& amountDegrees, float duration,
                        int vibrato, float elasticity);

    Tween ChangeColor(Image& target, const Color& end, float duration);
    Tween ChangeColor(Text& target, const Color& end, float duration);
    // Alpha only; the colour stays.
    Tween Fade(Image& target, float endAlpha, float duration);
    Tween Fade(Text& target, float endAlpha, float duration);
    Tween Fill(Image& target, float endAmount, float duration);

    // Any float, handed to setter at every step. Name the object the setter writes to as target,
    // or the tween will go on writing to it after it is destroyed.
    Tween Float(float start, float end, float duration, std::function<void(float)> setter,
                GameObject* target = nullptr);

    // Kills every tween of that object (of its transform, image or text alike), not those of its
    // children. Returns how many were running.
    int KillTweensOf(GameObject& target, bool complete = false);

    // The world calls this once a frame, in the tween phase.
    void Update();
    // Tweens made and not yet completed, killed or orphaned.
    std::size_t ActiveCount() const;

private:
    Tween Add(std::unique_ptr<TweenTrack> track, float duration, GameObject* target);
    Tween MoveAxis(Transform& target, int axis, float end, float duration);
    Tween RotateEuler(Transform& target, bool local, const glm::vec3& endDegrees, float duration,
                      RotateMode mode);
    template <class Graphic>
    Tween ChangeColorOf(Graphic& target, const Color& end, float duration);
    template <class Graphic>
    Tween FadeOf(Graphic& target, float endAlpha, float duration);
    void Prefetch(std::size_t index) const;
    void RemoveFinished();
    static void Index(TweenState& tween);
    static void Unindex(TweenState& tween);

    const Time& time;
    std::vector<std::shared_ptr<TweenState>> tweens;  // in the order they were made
};
