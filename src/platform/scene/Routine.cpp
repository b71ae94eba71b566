#include "platform/scene/Routine.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

void AsyncOperation::Complete() {
    if (_state->done) {
        return;
    }
    _state->done = true;
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (_state->done) {
        callback();
        return;
    }
    _state->callbacks.push_back(std::move(callback));
}

}  // namespace Engine
