#include "platform/anim/Animator.h"

namespace Engine {

void Animator::Awake() {
    for (const std::string& name : _startBools) {
        SetBool(name, true);
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto it = _bools.find(name); it != _bools.end()) {
        it->second = value;
    } else {
        _bools.emplace(std::string(name), value);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    if (!_triggers.contains(name)) {
        _triggers.emplace(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = _triggers.find(name); it != _triggers.end()) {
        _triggers.erase(it);
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return _triggers.contains(name);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    const auto it = _triggers.find(name);
    if (it == _triggers.end()) {
        return false;
    }
    _triggers.erase(it);
    return true;
}

}  // namespace Engine
