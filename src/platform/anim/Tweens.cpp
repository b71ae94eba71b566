#include "platform/anim/Tweens.h"

#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/CallGuarded.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

void RunCallback(const std::function<void()>& callback) {
    CallGuarded(callback, "A tween completion callback");
}

// Marks a walk over the tween list, which must not be compacted under it.
class WalkScope {
public:
    explicit WalkScope(int& depth) : _depth(depth) { ++_depth; }
    ~WalkScope() { --_depth; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    int& _depth;
};

}  // namespace

glm::vec4 PackRotation(const glm::quat& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

uint32_t TweenPool::TakeSlot() {
    if (!_free.empty()) {
        const uint32_t index = _free.back();
        _free.pop_back();
        return index;
    }
    _records.emplace_back();
    return static_cast<uint32_t>(_records.size() - 1);
}

TweenId TweenPool::Add(TweenSpec spec) {
    const uint32_t index = TakeSlot();
    TweenRecord& r = _records[index];
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.live = true;
    r.property = spec.property;
    r.target = std::move(spec.target);
    r.transform = spec.transform;
    r.get = std::move(spec.get);
    r.set = std::move(spec.set);
    r.to = spec.to;
    r.duration = spec.duration;
    _order.push_back(index);
    return {index, generation};
}

TweenRecord* TweenPool::Find(TweenId id) {
    return const_cast<TweenRecord*>(static_cast<const TweenPool*>(this)->Find(id));
}

const TweenRecord* TweenPool::Find(TweenId id) const {
    if (id.generation == 0 || id.index >= _records.size()) {
        return nullptr;
    }
    const TweenRecord& r = _records[id.index];
    if (!r.live || r.generation != id.generation || !r.target) {
        return nullptr;
    }
    return &r;
}

void TweenPool::Kill(TweenId id, bool complete) {
    TweenRecord* r = Find(id);
    if (r == nullptr) {
        return;
    }
    if (!complete) {
        Retire(*r);
        return;
    }
    if (!r->started) {
        Startup(*r);
    }
    Finish(id.index);
}

int TweenPool::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    {
        WalkScope walk(_stepping);  // completion callbacks may add tweens meanwhile
        const std::size_t count = _order.size();
        for (std::size_t i = 0; i < count; ++i) {
            const uint32_t index = _order[i];
            TweenRecord& r = _records[index];
            if (r.live && r.target && r.target.Address() == &target) {
                Kill({index, r.generation}, complete);
                ++killed;
            }
        }
    }
    Compact();
    return killed;
}

TweenId TweenPool::Restart(TweenId id, TweenProperty property, const glm::vec4& to, float duration) {
    TweenRecord* old = Find(id);
    if (old == nullptr || old->property != property) {
        return {};
    }
    // The slot Add would take after the kill: retiring leaves the free slots as they are.
    const uint32_t index = TakeSlot();
    TweenRecord& r = _records[index];  // a deque: `old` stays put
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.live = true;
    r.property = property;
    r.target = std::move(old->target);  // nothing reads a retired record's target
    r.transform = old->transform;
    r.get = old->get;  // copied: a retired record's functions may be running
    r.set = old->set;
    r.to = to;
    r.duration = duration;
    r.ease = old->ease;
    Retire(*old);
    _order.push_back(index);
    return {index, generation};
}

void TweenPool::Step(float deltaSeconds) {
    {
        WalkScope walk(_stepping);
        const std::size_t count = _order.size();
        for (std::size_t i = 0; i < count; ++i) {
            const uint32_t index = _order[i];
            TweenRecord& r = _records[index];
            if (!r.live) {
                continue;
            }
            if (!r.target) {
                Retire(r);  // the target was destroyed: end quietly
                continue;
            }
            if (r.paused) {
                continue;
            }
            // A value tween's getter or setter failed: that tween stops, the others go on.
            const bool advanced = CallGuarded([&] { Advance(index, deltaSeconds); }, "A tween of {0}",
                                              r.target ? r.target->name() : std::string("a destroyed object"));
            if (!advanced && r.live) {
                Retire(r);
            }
        }
    }
    Compact();
}

std::size_t TweenPool::ActiveCount() const {
    std::size_t count = 0;
    for (const uint32_t index : _order) {
        const TweenRecord& r = _records[index];
        if (r.live && r.target) {
            ++count;
        }
    }
    return count;
}

void TweenPool::Advance(uint32_t index, float deltaSeconds) {
    TweenRecord& r = _records[index];
    double step = deltaSeconds;
    if (r.delay > 0.0f) {
        r.delay -= deltaSeconds;
        if (r.delay > 0.0f) {
            return;
        }
        step = -r.delay;
        r.delay = 0.0f;
    }
    if (!r.started) {
        Startup(r);
    }
    r.elapsed += step;
    const double duration = r.duration;
    if (duration <= 0.0) {
        Finish(index);  // a zero-length tween ends at its first step, whatever its loops
        return;
    }
    double passes = std::floor(r.elapsed / duration);
    if (r.loops >= 0 && passes >= r.loops) {
        Finish(index);
        return;
    }
    if (r.loops < 0 && passes >= 2.0) {
        // Endless: keep the clock within one forth-and-back cycle so it never loses precision.
        r.elapsed = std::fmod(r.elapsed, 2.0 * duration);
        passes = std::floor(r.elapsed / duration);
    }
    const float t = static_cast<float>((r.elapsed - passes * duration) / duration);
    const bool backwards = r.loopType == LoopType::Yoyo && static_cast<int64_t>(passes) % 2 == 1;
    // A yoyo pass back plays the forward pass in reverse time.
    Apply(r, backwards ? Evaluate(r.ease, 1.0f - t) : Evaluate(r.ease, t));
}

void TweenPool::Startup(TweenRecord& r) {
    r.started = true;
    if (r.property == TweenProperty::Value) {
        r.from = r.get();
        return;
    }
    const Transform& tf = *r.transform;
    switch (r.property) {
        case TweenProperty::Position:
            r.from = glm::vec4(tf.position(), 0.0f);
            break;
        case TweenProperty::PositionX:
            r.from = glm::vec4(tf.position().x, 0.0f, 0.0f, 0.0f);
            break;
        case TweenProperty::LocalPosition:
            r.from = glm::vec4(tf.localPosition(), 0.0f);
            break;
        case TweenProperty::Rotation:
            r.from = PackRotation(tf.rotation());
            break;
        case TweenProperty::LocalRotation:
            r.from = PackRotation(tf.localRotation());
            break;
        case TweenProperty::LocalScale:
            r.from = glm::vec4(tf.localScale(), 0.0f);
            break;
        case TweenProperty::Value:
            break;
    }
}

void TweenPool::Apply(TweenRecord& r, float progress) {
    const glm::vec4 value = glm::mix(r.from, r.to, progress);
    switch (r.property) {
        case TweenProperty::Position:
            r.transform->SetPosition(glm::vec3(value));
            break;
        case TweenProperty::PositionX: {
            glm::vec3 position = r.transform->position();
            position.x = value.x;
            r.transform->SetPosition(position);
            break;
        }
        case TweenProperty::LocalPosition:
            r.transform->SetLocalPosition(glm::vec3(value));
            break;
        // glm::slerp takes the short way round, whichever of q and -q the target was given as.
        case TweenProperty::Rotation:
            r.transform->SetRotation(glm::slerp(ToQuat(r.from), ToQuat(r.to), progress));
            break;
        case TweenProperty::LocalRotation:
            r.transform->SetLocalRotation(glm::slerp(ToQuat(r.from), ToQuat(r.to), progress));
            break;
        case TweenProperty::LocalScale:
            r.transform->SetLocalScale(glm::vec3(value));
            break;
        case TweenProperty::Value:
            r.set(value);
            break;
    }
}

void TweenPool::Finish(uint32_t index) {
    TweenRecord& r = _records[index];
    const uint32_t generation = r.generation;
    // An even number of yoyo passes ends where it began.
    const bool endsAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    Apply(r, endsAtStart ? 0.0f : 1.0f);
    if (!r.live || r.generation != generation) {
        return;  // the setter killed its own tween
    }
    std::function<void()> callback = std::move(r.onComplete);
    Retire(r);
    if (callback) {
        RunCallback(callback);
    }
}

void TweenPool::Retire(TweenRecord& r) {
    // Functions are released in Compact: one of them may be running right now.
    r.live = false;
    ++r.generation;
    if (r.generation == 0) {
        r.generation = 1;
    }
}

void TweenPool::Compact() {
    if (_stepping > 0) {
        return;
    }
    std::size_t write = 0;
    for (const uint32_t index : _order) {
        TweenRecord& r = _records[index];
        if (r.live) {
            _order[write++] = index;
            continue;
        }
        r.target.Reset();
        r.get = nullptr;
        r.set = nullptr;
        r.onComplete = nullptr;
        _free.push_back(index);
    }
    _order.resize(write);
}

Tweens& Tweens::Of(World& world) {
    Tweens* tweens = world.System<Tweens>();
    if (tweens == nullptr) {
        throw std::logic_error("The world has no tween system: add it with world.AddSystem<Engine::Tweens>()");
    }
    return *tweens;
}

void Tweens::Update(World& world) {
    _pool->Step(world.time().deltaTime());
}

}  // namespace Engine
