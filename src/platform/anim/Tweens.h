#pragma once
// The tween facility's engine side: `TweenPool` keeps every live tween of a world and advances
// them; `Tweens` is the world system that steps the pool once per frame, in the Update phase
// (after the components' updates), on scaled game time. Game code makes and controls tweens
// through the `Tween` handle (Tween.h), not through the pool.
//
// The world owns the system, the system owns the pool (shared, so that handles can watch it
// and read as stale once the world is gone). Records live in slots reused under a new
// generation, so a handle to an ended tween never reaches its successor, and a warm pool
// advances without allocating.
//
// A tween keeps running on an inactive object; it stops quietly, without its completion
// callback, once its target object is destroyed. Tweens are stepped in the order they were made;
// one made during a step (from a completion callback) is first stepped in the next frame.
// Does not: blend several tweens of one property, run on unscaled time, or tween physics bodies.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/Ease.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace Engine {

class Transform;

enum class LoopType { Restart, Yoyo };

// What a tween drives. Rotations are stored as (x, y, z, w) in the record's vectors.
enum class TweenProperty { Position, PositionX, LocalPosition, Rotation, LocalRotation, LocalScale, Value };

// A rotation as the record keeps it, (x, y, z, w).
glm::vec4 PackRotation(const glm::quat& rotation);

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween
};

struct TweenRecord {
    uint32_t generation = 1;
    bool live = false;
    bool paused = false;
    bool started = false;  // the start value has been taken
    TweenProperty property = TweenProperty::Value;
    Ref<Object> target;              // the tween's liveness: it ends quietly with this object
    Transform* transform = nullptr;  // transform properties only; embedded in `target`
    std::function<glm::vec4()> get;  // value tweens only
    std::function<void(const glm::vec4&)> set;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    float duration = 0.0f;  // seconds of one pass
    float delay = 0.0f;     // seconds left before the first pass
    Ease ease = Ease::Default;
    int loops = 1;  // passes; -1 endless
    LoopType loopType = LoopType::Restart;
    double elapsed = 0.0;  // seconds since the first pass began
    std::function<void()> onComplete;
};

// What a new tween drives and where it goes; options are set on the record afterwards.
struct TweenSpec {
    TweenProperty property = TweenProperty::Value;
    Ref<Object> target;
    Transform* transform = nullptr;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    glm::vec4 to{0.0f};
    float duration = 0.0f;
};

class TweenPool {
public:
    TweenId Add(TweenSpec spec);
    // The record of a tween that is still running (its target alive), else nullptr.
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;

    // Stops a tween where it is; with `complete`, first moves it to its end and runs its
    // completion callback. Safe from inside a completion callback.
    void Kill(TweenId id, bool complete);
    // Every running tween whose target is this object; returns how many.
    int KillTarget(const Object& target, bool complete);
    // Stops a running tween where it is and adds one of the same property on the same target
    // towards `to`, with its ease and otherwise the default options: what Kill and a new tween of
    // that kind would do, slot and order alike. The new tween's id, or none (and nothing done)
    // when `id` is not running or drives another property than `property`.
    TweenId Restart(TweenId id, TweenProperty property, const glm::vec4& to, float duration);

    void Step(float deltaSeconds);

    std::size_t ActiveCount() const;

private:
    // A slot for a new record: a freed one, else a new one.
    uint32_t TakeSlot();
    void Advance(uint32_t index, float deltaSeconds);
    void Startup(TweenRecord& record);
    void Apply(TweenRecord& record, float progress);
    void Finish(uint32_t index);
    void Retire(TweenRecord& record);
    void Compact();

    std::deque<TweenRecord> _records;  // a deque: records stay put while callbacks add more
    std::vector<uint32_t> _order;      // live (and freshly retired) slots, in creation order
    std::vector<uint32_t> _free;       // retired slots no longer in `_order`
    int _stepping = 0;
};

class Tweens final : public WorldSystem {
public:
    Tweens() : _pool(std::make_shared<TweenPool>()) {}

    // The world's tween system; a logic error when the world has none (add one with
    // world.AddSystem<Engine::Tweens>() when the world is built).
    static Tweens& Of(World& world);

    TweenPool& pool() { return *_pool; }
    std::weak_ptr<TweenPool> WatchPool() const { return _pool; }

    void Update(World& world) override;

private:
    std::shared_ptr<TweenPool> _pool;
};

}  // namespace Engine
