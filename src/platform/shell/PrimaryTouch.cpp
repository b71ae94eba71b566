#include "platform/shell/PrimaryTouch.h"

namespace Engine {

std::optional<PointerSample> PrimaryTouch::TouchStart(long identifier, glm::vec2 position) {
    if (_finger || _mouseHeld) {
        return std::nullopt;
    }
    _finger = identifier;
    return PointerSample{true, position};
}

std::optional<PointerSample> PrimaryTouch::TouchMove(long identifier, glm::vec2 position) {
    if (_finger != identifier) {
        return std::nullopt;
    }
    return PointerSample{true, position};
}

std::optional<PointerSample> PrimaryTouch::TouchEnd(long identifier, glm::vec2 position) {
    if (_finger != identifier) {
        return std::nullopt;
    }
    _finger.reset();
    return PointerSample{false, position};
}

std::optional<PointerSample> PrimaryTouch::MouseButton(bool pressed, glm::vec2 position) {
    if (_finger || pressed == _mouseHeld) {
        return std::nullopt;
    }
    _mouseHeld = pressed;
    return PointerSample{pressed, position};
}

std::optional<PointerSample> PrimaryTouch::MouseMove(glm::vec2 position) {
    if (_finger) {
        return std::nullopt;
    }
    return PointerSample{_mouseHeld, position};
}

}  // namespace Engine
