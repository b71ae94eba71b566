#include "platform/anim/Tween.h"

#include <stdexcept>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {

// The owner's world, else the current one (an object still being built has none of its own).
World* FindWorldOf(const Object& owner) {
    World* world = nullptr;
    if (const auto* object = dynamic_cast<const GameObject*>(&owner)) {
        world = object->world();
    } else if (const auto* component = dynamic_cast<const Component*>(&owner)) {
        world = component->gameObject().world();
    }
    return world != nullptr ? world : World::Current();
}

}  // namespace

Tween Tween::Make(const Object& owner, TweenSpec spec) {
    World* world = FindWorldOf(owner);
    if (world == nullptr) {
        throw std::logic_error("A tween of " + owner.name() + " needs a world, and none exists");
    }
    Tweens& tweens = Tweens::Of(*world);
    const TweenId id = tweens.pool().Add(std::move(spec));
    return Tween(tweens.WatchPool(), id);
}

Tween Tween::OnTransform(Transform& transform, TweenProperty property, const glm::vec4& to, float duration) {
    TweenSpec spec;
    spec.property = property;
    spec.target = Ref<Object>(&transform.gameObject());
    spec.transform = &transform;
    spec.to = to;
    spec.duration = duration;
    return Make(transform.gameObject(), std::move(spec));
}

Tween Tween::Move(Transform& transform, const glm::vec3& position, float duration) {
    return OnTransform(transform, TweenProperty::Position, glm::vec4(position, 0.0f), duration);
}

Tween Tween::MoveX(Transform& transform, float x, float duration) {
    return OnTransform(transform, TweenProperty::PositionX, glm::vec4(x, 0.0f, 0.0f, 0.0f), duration);
}

Tween Tween::LocalMove(Transform& transform, const glm::vec3& localPosition, float duration) {
    return OnTransform(transform, TweenProperty::LocalPosition, glm::vec4(localPosition, 0.0f), duration);
}

Tween Tween::Rotate(Transform& transform, const glm::quat& rotation, float duration) {
    return OnTransform(transform, TweenProperty::Rotation, PackRotation(glm::normalize(rotation)), duration);
}

Tween Tween::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return Rotate(transform, EulerToQuat(eulerDegrees), duration);
}

Tween Tween::LocalRotate(Transform& transform, const glm::quat& localRotation, float duration) {
    return OnTransform(transform, TweenProperty::LocalRotation, PackRotation(glm::normalize(localRotation)), duration);
}

Tween Tween::LocalRotate(Transform& transform, const glm::vec3& localEulerDegrees, float duration) {
    return LocalRotate(transform, EulerToQuat(localEulerDegrees), duration);
}

Tween Tween::Scale(Transform& transform, float uniformScale, float duration) {
    return OnTransform(transform, TweenProperty::LocalScale, glm::vec4(glm::vec3(uniformScale), 0.0f), duration);
}

Tween Tween::To(Object& target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    TweenSpec spec;
    spec.target = Ref<Object>(&target);
    spec.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); };
    spec.set = [set = std::move(set)](const glm::vec4& v) { set(v.x); };
    spec.to = glm::vec4(end, 0.0f, 0.0f, 0.0f);
    spec.duration = duration;
    return Make(target, std::move(spec));
}

Tween Tween::To(Object& target, std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                const glm::vec2& end, float duration) {
    TweenSpec spec;
    spec.target = Ref<Object>(&target);
    spec.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f); };
    spec.set = [set = std::move(set)](const glm::vec4& v) { set(glm::vec2(v)); };
    spec.to = glm::vec4(end, 0.0f, 0.0f);
    spec.duration = duration;
    return Make(target, std::move(spec));
}

Tween Tween::To(Object& target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& end, float duration) {
    TweenSpec spec;
    spec.target = Ref<Object>(&target);
    spec.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f); };
    spec.set = [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); };
    spec.to = glm::vec4(end, 0.0f);
    spec.duration = duration;
    return Make(target, std::move(spec));
}

int Tween::KillAll(const Object& target, bool complete) {
    World* world = FindWorldOf(target);
    Tweens* tweens = world != nullptr ? world->System<Tweens>() : nullptr;
    return tweens != nullptr ? tweens->pool().KillTarget(target, complete) : 0;
}

int Tween::KillAll(const Transform& transform, bool complete) {
    return KillAll(transform.gameObject(), complete);
}

TweenRecord* Tween::Record() const {
    const std::shared_ptr<TweenPool> pool = _pool.lock();
    return pool ? pool->Find(_id) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Record(); r && !r->started) {
        r->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) {
        r->onComplete = std::move(callback);
    }
    return *this;
}

bool Tween::Retarget(const glm::vec3& position, float duration) {
    const std::shared_ptr<TweenPool> pool = _pool.lock();
    const TweenId next =
        pool ? pool->Restart(_id, TweenProperty::Position, glm::vec4(position, 0.0f), duration) : TweenId{};
    if (next.generation == 0) {
        return false;
    }
    _id = next;
    return true;
}

void Tween::Kill(bool complete) {
    if (const std::shared_ptr<TweenPool> pool = _pool.lock()) {
        pool->Kill(_id, complete);
    }
}

void Tween::Pause() {
    if (TweenRecord* r = Record()) {
        r->paused = true;
    }
}

void Tween::Play() {
    if (TweenRecord* r = Record()) {
        r->paused = false;
    }
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    return r != nullptr && !r->paused;
}

}  // namespace Engine
