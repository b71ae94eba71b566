#include "platform/scene/Component.h"

#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Engine {

Component::~Component() = default;

std::uint32_t Component::TypeTagOf(const std::type_info& type) {
    static std::mutex guard;
    // Never destroyed: a component may still be looked up while other statics are torn down.
    static auto* const tags = new std::unordered_map<std::type_index, std::uint32_t>();
    // A type_info object always names the same class, so its address finds the tag without
    // hashing the class's name (a class may have more than one such object, all with one tag).
    static auto* const byAddress = new std::unordered_map<const std::type_info*, std::uint32_t>();
    const std::lock_guard lock(guard);
    if (const auto known = byAddress->find(&type); known != byAddress->end()) {
        return known->second;
    }
    const std::uint32_t tag =
        tags->try_emplace(std::type_index(type), static_cast<std::uint32_t>(tags->size() + 1)).first->second;
    byAddress->emplace(&type, tag);
    return tag;
}

void Component::Update() {
    _baseHookCalled[0] = true;
}

void Component::LateUpdate() {
    _baseHookCalled[1] = true;
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

World* Component::worldIfAny() const {
    return _gameObject != nullptr ? _gameObject->world() : nullptr;
}

World& Component::world() const {
    World* w = _gameObject ? _gameObject->world() : nullptr;
    if (w == nullptr) {
        throw std::logic_error("Component on " + (_gameObject ? _gameObject->name() : std::string("nothing")) +
                               " is not in a world");
    }
    return *w;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_gameObject != nullptr) {
        _gameObject->SubtreeChanged();
        if (_gameObject->world() != nullptr) {
            _gameObject->world()->HierarchyChanged();
        }
    }
    if (!_awoken || _gameObject == nullptr || !_gameObject->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        world().EnableIfReady(*this);
    } else {
        world().Disable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->activeInHierarchy() && IsAlive();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World& w = world();
    if (!_gameObject->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{0}' is inactive!", _gameObject->name());
        return {};
    }
    return w.routines().Start(*this, std::move(routine), w.time());
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (_gameObject != nullptr && _gameObject->world() != nullptr) {
        world().routines().Stop(handle);
    }
}

void Component::StopAllCoroutines() {
    if (_gameObject != nullptr && _gameObject->world() != nullptr) {
        world().routines().StopAll(*this);
    }
}

}  // namespace Engine
