#include "platform/scene/InputState.h"

#include <stdexcept>
#include <string>

namespace Engine {

void InputState::SetPointer(bool pressed, float x, float y) {
    _pending.push_back({pressed, {x, y}});
}

void InputState::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    _screenWidth = width;
    _screenHeight = height;
}

void InputState::BeginFrame(World&) {
    _down = false;
    _up = false;
    bool changed = false;
    while (!_pending.empty()) {
        const Sample& sample = _pending.front();
        if (sample.pressed != _held) {
            if (changed) {
                break;  // one change of the button per frame; the rest wait
            }
            changed = true;
            _held = sample.pressed;
            (_held ? _down : _up) = true;
        }
        _position = sample.position;
        _pending.pop_front();
    }
}

}  // namespace Engine
