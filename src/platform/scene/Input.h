#pragma once
// The game's view of the pointer and the screen: static calls on the current world's InputState
// (platform/InputState.h). They throw std::logic_error when there is no current world or it has
// no InputState. Only button 0, the primary pointer, exists; other buttons are never pressed.

#include <glm/vec3.hpp>

namespace Engine {

class InputState;

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner; z is 0.
    static glm::vec3 mousePosition();

    static InputState& State();
};

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace Engine
