#pragma once
// Turns a touch screen's fingers into the one primary pointer the game reads: the first finger
// down is the pointer until it lifts (or the browser cancels it); fingers that join meanwhile are
// ignored, and a finger down after the primary one lifted becomes the next primary. The mouse is
// a second source for desktop browsers; while a finger is the pointer the mouse is ignored.
// Does not know gestures, pressure or more than one pointer.

#include <optional>

#include <glm/vec2.hpp>

namespace Engine {

// One sample for InputState::SetPointer.
struct PointerSample {
    bool pressed = false;
    glm::vec2 position{0.0f};

    bool operator==(const PointerSample&) const = default;
};

class PrimaryTouch {
public:
    // Each returns the pointer sample the event makes, or nothing when it is not the pointer's.
    std::optional<PointerSample> TouchStart(long identifier, glm::vec2 position);
    std::optional<PointerSample> TouchMove(long identifier, glm::vec2 position);
    // A lift and a cancel both release the pointer where the finger was last.
    std::optional<PointerSample> TouchEnd(long identifier, glm::vec2 position);

    std::optional<PointerSample> MouseButton(bool pressed, glm::vec2 position);
    std::optional<PointerSample> MouseMove(glm::vec2 position);

    bool fingerDown() const { return _finger.has_value(); }

private:
    std::optional<long> _finger;  // the primary finger's identifier while it is down
    bool _mouseHeld = false;
};

}  // namespace Engine
