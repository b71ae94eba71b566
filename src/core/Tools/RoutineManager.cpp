/*
 * Wraps a callback in a coroutine that first waits for a delay or an operation, and starts it on
 * the shared instance. Both entry points go through StartRoutine, so the instance is looked up,
 * and created if necessary, at each start.
 */
#include "core/Tools/RoutineManager.h"

#include <cmath>
#include <stdexcept>

#include "platform/scene/World.h"

namespace Tools {

namespace {
// The action is taken by value, so the coroutine frame keeps it alive after DelayAction has
// returned.
Engine::Routine Delayed(float delay, std::function<void()> action) {
    co_await Engine::WaitForSeconds{delay};
    if (action) {
        action();
    }
}

Engine::Routine Chained(Engine::AsyncOperation operation, std::function<void()> action) {
    co_await Engine::WaitFor{operation};
    if (action) {
        action();
    }
}
}  // namespace

RoutineManager& RoutineManager::Instance() {
    // An instance already marked for destruction counts as gone, because a routine started on it
    // would stop with it.
    if (RoutineManager* existing = _instance.Get(); existing && !existing->IsDestroyRequested()) {
        return *existing;
    }
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        throw std::logic_error("RoutineManager needs a running world");
    }
    auto& created = world->CreateGameObject("RoutineManager").AddComponent<RoutineManager>();
    _instance = Engine::Ref<RoutineManager>(created);
    return created;
}

void RoutineManager::DelayAction(float delay, std::function<void()> action) {
    // No time ever reaches NaN seconds, so the action would silently never run.
    if (std::isnan(delay)) {
        throw std::invalid_argument("RoutineManager::DelayAction: the delay is not a number");
    }
    StartRoutine(Delayed(delay, std::move(action)));
}

void RoutineManager::ChainOfAction(Engine::AsyncOperation operation, std::function<void()> action) {
    StartRoutine(Chained(std::move(operation), std::move(action)));
}

void RoutineManager::StartRoutine(Engine::Routine routine) {
    Instance().StartCoroutine(std::move(routine));
}

}  // namespace Tools
