#include "platform/scene/Input.h"

#include <stdexcept>

#include "platform/scene/InputState.h"
#include "platform/scene/World.h"

namespace Engine {

InputState& Input::State() {
    World* world = World::Current();
    if (world == nullptr) {
        throw std::logic_error("Input: there is no current world");
    }
    InputState* state = world->System<InputState>();
    if (state == nullptr) {
        throw std::logic_error("Input: the current world has no InputState system");
    }
    return *state;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().pointerDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && State().pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().pointerUp();
}

glm::vec3 Input::mousePosition() {
    const glm::vec2 p = State().pointerPosition();
    return {p.x, p.y, 0.0f};
}

int Screen::width() {
    return Input::State().screenWidth();
}
int Screen::height() {
    return Input::State().screenHeight();
}

}  // namespace Engine
