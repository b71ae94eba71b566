#pragma once
// Tween: the handle through which game code makes, shapes and stops a tween. A tween drives one
// property from the value it has when the tween first steps to a target, over `duration` seconds
// of game time per pass, with an ease; by default one pass, out-quad.
//
//     _tween = Engine::Tween::Move(transform(), target, 0.5f)
//                  .SetEase(Engine::Ease::Linear)
//                  .OnComplete([this] { Arrived(); });
//     _tween.Kill();  // stops where it is; the completion callback does not run
//
// The handle is a copyable value that observes a tween kept by the world's tween system (the
// object's world, else the current one; Tweens.h). It goes stale once the tween ends: completed,
// killed, its target destroyed, or its world gone. On a stale handle every call does nothing
// and IsActive() is false. A handle that has been made reads true even after its tween ended,
// like a reference that was assigned; only an empty (default) handle reads false.
//
// Rotations turn the short way round. Move along x drives only the world x, so other code may
// set y and z meanwhile. Scale is uniform on the local scale.

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/Ease.h"
#include "platform/anim/Tweens.h"

namespace Engine {

class Object;
class Transform;

class Tween {
public:
    Tween() = default;

    static Tween Move(Transform& transform, const glm::vec3& position, float duration);
    static Tween MoveX(Transform& transform, float x, float duration);
    static Tween LocalMove(Transform& transform, const glm::vec3& localPosition, float duration);
    static Tween Rotate(Transform& transform, const glm::quat& rotation, float duration);
    static Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform& transform, const glm::quat& localRotation, float duration);
    static Tween LocalRotate(Transform& transform, const glm::vec3& localEulerDegrees, float duration);
    static Tween Scale(Transform& transform, float uniformScale, float duration);

    // A value read and written through a getter and a setter; `target` is the object the value
    // belongs to: the tween ends quietly once it is destroyed.
    static Tween To(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
    static Tween To(Object& target, std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                    const glm::vec2& end, float duration);
    static Tween To(Object& target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                    const glm::vec3& end, float duration);

    // Kills every running tween of this object (for transform tweens, of its GameObject).
    static int KillAll(const Object& target, bool complete = false);
    static int KillAll(const Transform& transform, bool complete = false);

    Tween& SetEase(Ease ease);
    // `loops` passes in all; -1 repeats without end. Restart jumps back to the start value at
    // each pass, Yoyo plays every other pass backwards. The callback runs after the last pass.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds of game time before the first pass; the start value is taken when it begins.
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);

    // For a running move: stops it where it is and starts a move of the same transform towards
    // `position` over `duration` from where it then stands, with the running move's ease and
    // otherwise the default options, as Kill() and a new Move() with that ease would; this handle
    // then follows the new tween. False, and nothing done, when the tween is not running or drives
    // something else. For code that steers every frame.
    bool Retarget(const glm::vec3& position, float duration);

    // Stops the tween where it is; with `complete` true it first jumps to its end value (an
    // endless tween to its target) and runs its completion callback.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // Running: not completed, killed or left without its target (paused tweens are active).
    bool IsActive() const;
    bool IsPlaying() const;

    explicit operator bool() const { return _id.generation != 0; }

private:
    Tween(std::weak_ptr<TweenPool> pool, TweenId id) : _pool(std::move(pool)), _id(id) {}

    static Tween Make(const Object& owner, TweenSpec spec);
    static Tween OnTransform(Transform& transform, TweenProperty property, const glm::vec4& to, float duration);
    TweenRecord* Record() const;

    std::weak_ptr<TweenPool> _pool;
    TweenId _id;
};

}  // namespace Engine
